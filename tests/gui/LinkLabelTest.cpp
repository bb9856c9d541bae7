// The hyperlink label and the opening of its URL, with an opener that launches nothing.
#include "gui/help/LinkLabel.h"

#include "ScriptedPrompt.h"
#include "gui/help/OpenUrl.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QUrl>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

// Answers from a script and records every attempt.
class FakeOpener : public UrlOpener {
public:
    // Records the URL before answering, so a refused attempt is counted too.
    bool OpenWithDesktop(const QUrl& url) override {
        desktopUrls << url.toString();
        return desktopOpens;
    }
    int Launch(const QString& program, const QStringList& arguments) override {
        // One flat list per attempt, program first: {"xdg-open", url}.
        launches << QStringList{program} + arguments;
        // 0 means the program started, anything else is an errno value. A program the test doesn't
        // list counts as missing, so an empty map is a system with nothing installed.
        const int error = errors.value(program, ENOENT);
        return error;
    }
    QString BrowserCommand() const override { return browser; }

    // Opening succeeds unless a test says otherwise, and then no program should be launched.
    bool desktopOpens = true;
    QMap<QString, int> errors;
    QString browser;
    QStringList desktopUrls;
    QList<QStringList> launches;
};

const QString kUrl = "mailto:someone@example.org";

class LinkLabel : public ::testing::Test {
protected:
    // Sets the URL before Attach, which fills whichever of text and URL is empty from the other.
    // The size makes sure that the clicks at (5, 5) land inside. A second call destroys the label
    // of the first, so a pointer from before must not be used again.
    CLinkLabel* Label(const QString& text, const QString& url) {
        label = std::make_unique<CLinkLabel>(text, opener, prompt);
        label->SetUrl(url);
        label->Attach();
        label->resize(200, 20);
        label->show();
        return label.get();
    }
    // Opener and prompt are declared ahead of the label that is given them: members are destroyed
    // in reverse order, so the label goes first.
    FakeOpener opener;
    ScriptedPrompt prompt;
    std::unique_ptr<CLinkLabel> label;
};

TEST_F(LinkLabel, ColoursUnderlineCursorAndToolTip) {
    CLinkLabel* link = Label("Home", "file:///tmp/page.html");
    EXPECT_EQ(link->TextColour(), QColor(0, 0, 238));
    // The palette is checked besides TextColour() because it is what the label is drawn with.
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 238));
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->cursor().shape(), Qt::ArrowCursor);
    link->SetVisited(true);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(85, 26, 139));
    link->SetUnderline(false);
    EXPECT_FALSE(link->font().underline());
    EXPECT_FALSE(link->Underlined());
    link->SetVisited(false);
    // Going back to unvisited restores the first colour, so the visited one isn't permanent.
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 238));

    // Resting the mouse on the label shows its URL.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(link));
    const QPoint inside(5, 5);
    // Sent straight to the label, which spares the test the delay before a real tooltip appears.
    QHelpEvent hover(QEvent::ToolTip, inside, link->mapToGlobal(inside));
    QApplication::sendEvent(link, &hover);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "file:///tmp/page.html");
    // The tooltip is shared by the whole application and would otherwise stay up into later tests.
    QToolTip::hideText();
}

TEST_F(LinkLabel, AttachingFillsAnEmptyUrlOrAnEmptyText) {
    struct Case {
        QString text, url, shownText, target;
    };
    // The first case lacks a URL, the second a text. The third has both, and neither may overwrite
    // the other.
    const Case cases[] = {
        {"http://example.org/", "", "http://example.org/", "http://example.org/"},
        {"", kUrl, kUrl, kUrl},
        {"Write to us", kUrl, "Write to us", kUrl},
    };
    for (const Case& c : cases) {
        CLinkLabel* link = Label(c.text, c.url);
        EXPECT_EQ(link->text(), c.shownText) << c.text.toStdString();
        EXPECT_EQ(link->Url(), c.target) << c.text.toStdString();
        // The tooltip gives the target even where the label shows different words.
        EXPECT_EQ(link->toolTip(), c.target) << c.text.toStdString();
    }
}

TEST_F(LinkLabel, AClickThatOpensTurnsTheLinkVisited) {
    CLinkLabel* link = Label("Write to us", kUrl);
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(opener.desktopUrls, QStringList{kUrl});
    // Once the desktop has taken the URL, no program is tried.
    EXPECT_TRUE(opener.launches.isEmpty());
    EXPECT_TRUE(link->Visited());
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(85, 26, 139));
    EXPECT_TRUE(prompt.shown.empty());
    // The count below stays at the 1 of the left click.
    QTest::mouseClick(link, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(opener.desktopUrls.size(), 1) << "only the left button opens";
}

TEST_F(LinkLabel, AFailedOpenShowsWhyAndLeavesTheLinkUnvisited) {
    CLinkLabel* link = Label("Write to us", kUrl);
    // Starts from visited, so that the failed click has to clear the mark. On a new link the check
    // would pass without any change.
    link->SetVisited(true);
    // With no errors listed and no browser set, xdg-open is missing too and every way of opening
    // fails.
    opener.desktopOpens = false;
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(link->Visited());
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Unable to open hyperlink:\n\nThere is no application "
                                    "associated\nwith the given filename extension.");
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Exclamation);
    EXPECT_EQ(prompt.shown[0].buttons, PromptButtons::Ok);
}

struct OpenCase {
    const char* what;
    bool desktopOpens;
    QMap<QString, int> errors;
    QString browser;
    // The attempts expected, in order. An empty list means that the desktop took the URL.
    QList<QStringList> launches;
    int result;
};

TEST_F(LinkLabel, OpeningFallsBackToXdgOpenThenTheBrowser) {
    // 33 is the result whenever something opened the URL; otherwise it follows from the error of
    // the last attempt, and EIO, which has no number of its own here, comes back negated. Quotes
    // keep "/opt/web browser/run" one program despite its space. The URL takes the place of %1,
    // and --new-window after it isn't passed on. Without a placeholder the URL goes last, as in
    // lynx -dump url.
    const OpenCase cases[] = {
        {"the desktop opens it", true, {}, "", {}, 33},
        {"xdg-open starts", false, {{"xdg-open", 0}}, "firefox", {{"xdg-open", kUrl}}, 33},
        {"no opener, no browser", false, {}, "", {{"xdg-open", kUrl}}, 31},
        {"xdg-open not executable", false, {{"xdg-open", EACCES}}, "", {{"xdg-open", kUrl}}, 5},
        {"the browser with a quoted placeholder starts",
         false,
         {{"/opt/web browser/run", 0}},
         "\"/opt/web browser/run\" \"%1\" --new-window",
         {{"xdg-open", kUrl}, {"/opt/web browser/run", kUrl}},
         33},
        {"the browser is missing",
         false,
         {},
         "lynx -dump",
         {{"xdg-open", kUrl}, {"lynx", "-dump", kUrl}},
         2},
        {"the browser fails oddly",
         false,
         {{"lynx", EIO}},
         "lynx %1",
         {{"xdg-open", kUrl}, {"lynx", kUrl}},
         -EIO},
        {"the browser cannot fork",
         false,
         {{"lynx", ENOMEM}},
         "lynx",
         {{"xdg-open", kUrl}, {"lynx", kUrl}},
         8},
    };
    for (const OpenCase& c : cases) {
        // A new opener for each case, since launches would otherwise carry over from the one
        // before.
        FakeOpener fake;
        fake.desktopOpens = c.desktopOpens;
        fake.errors = c.errors;
        fake.browser = c.browser;
        EXPECT_EQ(OpenUrl(kUrl, fake), c.result) << c.what;
        // Compares order and arguments as well, so a browser tried after xdg-open had started
        // would fail here.
        EXPECT_EQ(fake.launches, c.launches) << c.what;
    }
}

} // namespace
