// Writes pictures of the Help menu's windows for a person to look at: the about box, the
// about box with a link's tool tip, the error box of a link that cannot be opened, the
// keyboard reference and the manual window. Run it at QT_SCALE_FACTOR=1 and 2.
// Usage: help_shots OUTPUT_FOLDER (under an X display).
#include "gui/help/AboutDialog.h"
#include "gui/help/KeyboardHelpDlg.h"
#include "gui/help/LinkLabel.h"
#include "gui/help/ManualWindow.h"
#include "gui/help/OpenUrl.h"
#include "gui/platform/MessageBoxPrompt.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMessageBox>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <QToolTip>
#include <cstdio>

namespace {

class NothingOpens : public UrlOpener {
public:
    bool OpenWithDesktop(const QUrl&) override { return false; }
    int Launch(const QString&, const QStringList&) override { return 2; }
    QString BrowserCommand() const override { return {}; }
};

void Settle() {
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
}

bool Save(QWidget& widget, const QDir& out, const char* name) {
    widget.show();
    Settle();
    return widget.grab().save(out.filePath(QString(name) + ".png"));
}

// The screen around `widget`, for what lives in windows of its own (tool tips).
bool SaveAround(const QWidget& widget, const QDir& out, const char* name) {
    Settle();
    const QRect around = widget.frameGeometry().adjusted(-10, -10, 450, 250);
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, around.x(), around.y(), around.width(), around.height())
        .save(out.filePath(QString(name) + ".png"));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: help_shots OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    out.mkpath(".");
    NothingOpens opener;
    MessageBoxPrompt prompt;
    CAboutDialog about(opener, prompt);
    bool saved = Save(about, out, "about");
    for (CLinkLabel* link : {about.MailLink(), about.HomePageLink()}) {
        const QPoint inside(4, 4);
        QHelpEvent hover(QEvent::ToolTip, inside, link->mapToGlobal(inside));
        QApplication::sendEvent(link, &hover);
        saved = SaveAround(about, out,
                           link == about.MailLink() ? "about-mail-tip" : "about-home-tip") &&
                saved;
        QToolTip::hideText();
    }
    prompt.SetParent(&about);
    QTimer::singleShot(300, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            saved = box->grab().save(out.filePath("open-error.png")) && saved;
            box->accept();
        }
    });
    about.HomePageLink()->Click();
    Settle();
    saved = Save(about, out, "about-after-failed-click") && saved;
    CKeyboardHelpDlg keys;
    saved = Save(keys, out, "keyboard") && saved;
    ManualWindow manual;
    saved = Save(manual, out, "manual") && saved;
    manual.Browser()->scrollToAnchor("the-tools");
    saved = Save(manual, out, "manual-tools") && saved;
    return saved ? 0 : 1;
}
