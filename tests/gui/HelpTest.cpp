// The Help menu: the about box, the keyboard reference and the user manual, from the menu
// and on their own.
#include "GuiSession.h"
#include "gui/help/AboutDialog.h"
#include "gui/help/HelpPictures.h"
#include "gui/help/KeyboardHelpDlg.h"
#include "gui/help/LinkLabel.h"
#include "gui/help/ManualWindow.h"
#include "gui/help/OpenUrl.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

using Command = CommandId;

// Reports success for any link without starting a browser or mail program, so clicking links in
// these tests has no effect outside them.
class OpensEverything : public UrlOpener {
public:
    bool OpenWithDesktop(const QUrl&) override { return true; }
    int Launch(const QString&, const QStringList&) override { return 0; }
    QString BrowserCommand() const override { return {}; }
};

// The texts of the dialog's labels, links included, in the order they were made.
QStringList LabelTexts(const QWidget& dialog) {
    QStringList texts;
    // Labels without text are skipped, such as one that shows a pixmap, so the result holds just
    // the wording.
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->text();
    return texts;
}

// Runs `trigger`, which must open a modal dialog, and returns what `look` found in it before
// it was closed with its OK button.
template <typename Look> void WithModalDialog(const std::function<void()>& trigger, Look look) {
    // Proves that the callback ran to its end. The ASSERT inside the lambda leaves only the
    // lambda, so without this flag a dialog that failed to appear could not be told from one that
    // was examined.
    bool seen = false;
    // The timer has to be set before trigger is called, because trigger blocks in the dialog's own
    // event loop; the callback fires inside that loop.
    QTimer::singleShot(100, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        look(*dialog);
        seen = true;
        // Closing the dialog is what lets trigger return, so it comes after look has finished with
        // the dialog.
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    trigger();
    EXPECT_TRUE(seen);
}

TEST(HelpDialogs, AboutBoxShowsVersionAndTwoLinks) {
    OpensEverything opener;
    ScriptedPrompt prompt;
    CAboutDialog about(opener, prompt);
    EXPECT_EQ(about.windowTitle(), "About VorlanEditor...");
    const QStringList texts = LabelTexts(about);
    for (const char* text : {"version 1.2", "Made by :", "Web :", "Vorlan Editor Home Page"})
        EXPECT_TRUE(texts.contains(text)) << text;

    CLinkLabel* mail = about.MailLink();
    const QUrl mailUrl(mail->Url());
    EXPECT_EQ(mailUrl.scheme(), "mailto");
    EXPECT_TRUE(mailUrl.path().isEmpty()) << "no invented address";
    // The subject and body are percent-encoded in the link, so they are decoded before being
    // compared with plain text.
    const QUrlQuery query(mailUrl);
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "VorlanEditor bug report");
    const QString body = query.queryItemValue("body", QUrl::FullyDecoded);
    EXPECT_TRUE(body.contains("VorlanEditor 1.2\n")) << body.toStdString();
    // Compared with the Qt version in use at run time, so the test does not need changing when Qt
    // is updated.
    EXPECT_TRUE(body.contains(QString("Qt ") + qVersion())) << body.toStdString();
    EXPECT_TRUE(body.contains("OpenGL renderer: ")) << body.toStdString();
    EXPECT_FALSE(mail->Underlined());
    // The mail link has a cursor made from a bitmap with its own hot spot, while the home page
    // link uses the system's pointing hand.
    EXPECT_EQ(mail->cursor().hotSpot(), QPoint(4, 1));
    EXPECT_EQ(mail->cursor().shape(), Qt::BitmapCursor);

    CLinkLabel* home = about.HomePageLink();
    EXPECT_TRUE(home->Underlined());
    EXPECT_EQ(home->cursor().shape(), Qt::PointingHandCursor);
    const QUrl page(home->Url());
    // Fatal on a mismatch, since the check that the page exists makes sense just for a local file.
    ASSERT_TRUE(page.isLocalFile()) << home->Url().toStdString();
    EXPECT_TRUE(QFileInfo::exists(page.toLocalFile())) << "the manual's page leads somewhere";
    EXPECT_EQ(home->toolTip(), page.toString());
    // The tooltip shows the decoded mail with real line breaks, whereas the home page's tooltip is
    // simply its address.
    EXPECT_TRUE(mail->toolTip().contains("\nQt ")) << "the prepared mail reads as lines";
}

TEST(HelpDialogs, LinksStartUnvisitedAtEachOpening) {
    OpensEverything opener;
    ScriptedPrompt prompt;
    {
        CAboutDialog about(opener, prompt);
        // With an opener that reports success, a click marks the link as visited.
        about.HomePageLink()->Click();
        about.MailLink()->Click();
        EXPECT_TRUE(about.HomePageLink()->Visited());
        EXPECT_TRUE(about.MailLink()->Visited());
    }
    // The first box has been destroyed by now; a fresh one must not inherit its marks, so the
    // visited state may not be kept in the profile or in anything shared.
    CAboutDialog again(opener, prompt);
    EXPECT_FALSE(again.HomePageLink()->Visited());
    EXPECT_FALSE(again.MailLink()->Visited());
}

TEST(HelpDialogs, AskingForTheRendererLeavesTheCurrentContextCurrent) {
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext ours;
    // Makes a context of the test's own current, in the way a 3D view would have one while the
    // user opens the about box.
    ASSERT_TRUE(ours.create() && ours.makeCurrent(&surface));
    const QString body = QUrlQuery(QUrl(BugReportUrl())).queryItemValue("body", QUrl::FullyDecoded);
    // Requires a renderer name that is not empty, followed by a version that begins with a digit.
    EXPECT_TRUE(body.contains(QRegularExpression("OpenGL renderer: .+, OpenGL \\d")))
        << body.toStdString();
    // Building the report has to ask OpenGL for its renderer. If it left another context current,
    // or none, later drawing by the code that called it would go astray.
    EXPECT_EQ(QOpenGLContext::currentContext(), &ours);
    ours.doneCurrent();
}

TEST(HelpDialogs, TheLogoIsDrawnAtTheScreensDensity) {
    for (const qreal ratio : {1.0, 2.0}) {
        const QPixmap logo = LogoPicture(ratio);
        // At a ratio of 2 the picture has 400 by 126 pixels, and the ratio it carries keeps its
        // size on the screen at 200 by 63.
        EXPECT_EQ(logo.size(), QSize(200, 63) * ratio);
        EXPECT_EQ(logo.devicePixelRatio(), ratio);
        EXPECT_FALSE(logo.toImage().allGray()) << "the logo has colour";
    }
}

TEST(HelpDialogs, KeyboardReferenceTexts) {
    CKeyboardHelpDlg keys;
    EXPECT_EQ(keys.windowTitle(), "Keyboard Reference");
    EXPECT_EQ(LabelTexts(keys),
              (QStringList{"Key", "Function", "CANC", "Deletes the currently selected nodes.",
                           "TAB", "Selects the next node circularly."}));
    const QList<QPushButton*> buttons = keys.findChildren<QPushButton*>();
    // Fatal on a mismatch, because the next line takes the first button.
    ASSERT_EQ(buttons.size(), 1);
    // The platform may put a mnemonic ampersand into the button's text, so it is removed before
    // comparing.
    EXPECT_EQ(buttons[0]->text().remove('&'), "OK");
}

TEST(HelpDialogs, BothRunFromTheHelpMenu) {
    ClearProfile();
    GuiSession session;
    ASSERT_TRUE(session.Start());
    for (const Command command : {Command::AppAbout, Command::KeyboardHelp})
        EXPECT_TRUE(session.Enabled(command));
    WithModalDialog([&] { session.Frame()->Action(Command::AppAbout)->trigger(); },
                    [&](QDialog& dialog) {
                        EXPECT_NE(qobject_cast<CAboutDialog*>(&dialog), nullptr);
                        // Being a child of the main frame keeps the dialog above its window and
                        // ties its lifetime to it.
                        EXPECT_EQ(dialog.parentWidget(), session.Frame());
                    });
    WithModalDialog([&] { session.Frame()->Action(Command::KeyboardHelp)->trigger(); },
                    [&](QDialog& dialog) {
                        EXPECT_EQ(dialog.windowTitle(), "Keyboard Reference");
                        EXPECT_EQ(dialog.parentWidget(), session.Frame());
                    });
    session.Close();
}

// Every "](target)" of the Markdown source: pictures and links alike.
QStringList ManualTargets() {
    QFile file(VORLAN_MANUAL_SOURCE);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QStringList targets;
    // The target ends at the closing bracket and may hold no white space: "![Star](star.png)"
    // yields "star.png", while a link with a title after the target is not matched.
    const QRegularExpression target(R"(\]\(([^)\s]+)\))");
    for (auto match = target.globalMatch(text); match.hasNext();)
        targets << match.next().captured(1);
    return targets;
}

// Collects the anchor names from the character format of each text fragment, which is where a
// QTextDocument keeps them, by walking the blocks and the fragments inside them.
QStringList AnchorNames(const QTextDocument& document) {
    QStringList names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            names << it.fragment().charFormat().anchorNames();
    return names;
}

TEST(Manual, EveryPictureAndLinkItNamesExists) {
    ASSERT_FALSE(ManualMarkdown().isEmpty()) << "the manual is in the program's resources";
    QTextDocument document;
    LoadManual(document, ManualMarkdown(), QUrl("qrc:/manual/"));
    const QStringList anchors = AnchorNames(document);
    int pictures = 0;
    // The targets come from the Markdown source and the anchors from the loaded document, so a
    // section link fails if loading gives its heading a different name.
    for (const QString& target : ManualTargets()) {
        if (target.startsWith('#')) {
            EXPECT_TRUE(anchors.contains(target.mid(1))) << target.toStdString();
            continue;
        }
        ASSERT_TRUE(target.endsWith(".png")) << target.toStdString() << ": the manual links only "
                                             << "to its own sections and pictures";
        ++pictures;
        // The picture is needed twice: in the program's resources for the manual window, and as a
        // file beside the built web page.
        EXPECT_FALSE(QImage(":/manual/" + target).isNull()) << target.toStdString();
        EXPECT_TRUE(QFileInfo::exists(QString(VORLAN_MANUAL_BUILT "/") + target))
            << target.toStdString() << " beside the web page";
    }
    // Guards against an empty pass: if the pattern stopped matching, the loop would check nothing
    // and still succeed.
    EXPECT_GE(pictures, 4);
    EXPECT_TRUE(QFileInfo::exists(VORLAN_MANUAL_BUILT "/manual.html"));
}

TEST(Manual, HeadingAnchors) {
    // The cases spell out the rule: letters become lower case, punctuation goes, a run of spaces
    // becomes one hyphen, outer spaces vanish and existing hyphens stay. So "  Files,  and
    // settings! " becomes "files-and-settings".
    const std::pair<const char*, const char*> cases[] = {
        {"Drawing a profile", "drawing-a-profile"},
        {"A POV-Ray scene", "a-pov-ray-scene"},
        {"The command-line tool", "the-command-line-tool"},
        {"  Files,  and settings! ", "files-and-settings"},
    };
    for (const auto& [heading, anchor] : cases)
        EXPECT_EQ(HeadingAnchor(heading), anchor) << heading;
}

TEST(Manual, F1OpensTheWindowWithItsPictures) {
    ClearProfile();
    GuiSession session;
    ASSERT_TRUE(session.Start());
    session.Frame()->activateWindow();
    // A shortcut is delivered to the active window, so the key press has to wait until the frame
    // is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(session.Frame()));
    EXPECT_EQ(session.Frame()->Action(Command::UserManual)->shortcut(), QKeySequence(Qt::Key_F1));
    QTest::keyClick(session.Frame(), Qt::Key_F1);
    GuiSession::Settle();
    const QList<ManualWindow*> windows = session.Frame()->findChildren<ManualWindow*>();
    ASSERT_EQ(windows.size(), 1);
    ManualWindow* manual = windows[0];
    EXPECT_TRUE(manual->isVisible());
    // The manual is found among the frame's children yet has to be a window of its own, not a pane
    // inside the frame.
    EXPECT_TRUE(manual->isWindow());
    QTextDocument* document = manual->Browser()->document();
    EXPECT_TRUE(document->toPlainText().startsWith("VorlanEditor User Manual"));
    int shown = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QTextCharFormat format = it.fragment().charFormat(); format.isImageFormat()) {
                const QString name = format.toImageFormat().name();
                const QVariant picture =
                    document->resource(QTextDocument::ImageResource, QUrl(name));
                // The document may hold the picture as an image or as a pixmap, so it counts as
                // missing when neither form can be obtained.
                EXPECT_FALSE(picture.value<QImage>().isNull() && picture.value<QPixmap>().isNull())
                    << name.toStdString();
                ++shown;
            }
    EXPECT_GE(shown, 4);
    // A link to a section scrolls there.
    EXPECT_EQ(manual->Browser()->verticalScrollBar()->value(), 0) << "it opens at the top";
    // The signal is emitted directly, which tests the handling of the link without having to find
    // its place on the page and click there.
    emit manual->Browser()->anchorClicked(QUrl("#the-command-line-tool"));
    EXPECT_GT(manual->Browser()->verticalScrollBar()->value(), 0);
    // Asking again brings the same window back.
    manual->hide();
    session.Frame()->Action(Command::UserManual)->trigger();
    // The count stays at one because the hidden window is shown again; a second one would leave
    // the first behind as an unused child.
    EXPECT_EQ(session.Frame()->findChildren<ManualWindow*>().size(), 1);
    EXPECT_TRUE(manual->isVisible());
    session.Close();
}

} // namespace
