// Makes the manual's pictures and its web page: screenshots of the window with the sample
// documents and of the help dialogs, and the manual as HTML beside them.
// Usage: make_manual MANUAL.md EXAMPLES OUTPUT_FOLDER (under an X display).
#include "core/platform/Prompt.h"
#include "gui/app/FileDialogs.h"
#include "gui/platform/QSettingsProfile.h"
#include "gui/app/VorlanEditorApp.h"
#include "gui/frame/MainFrame.h"
#include "gui/help/AboutDialog.h"
#include "gui/help/KeyboardHelpDlg.h"
#include "gui/help/ManualWindow.h"
#include "gui/help/OpenUrl.h"
#include "gui/preview/GLView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

using Command = CommandId;

class StderrPrompt : public Prompt {
public:
    PromptAnswer Show(std::string_view text, PromptIcon, PromptButtons) override {
        std::fprintf(stderr, "make_manual: %.*s\n", static_cast<int>(text.size()), text.data());
        return PromptAnswer::NotShown;
    }
};

class NoUrls : public UrlOpener {
public:
    bool OpenWithDesktop(const QUrl&) override { return false; }
    int Launch(const QString&, const QStringList&) override { return 0; }
    QString BrowserCommand() const override { return {}; }
};

void Settle() {
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
}

bool Save(QWidget& widget, const QDir& folder, const QString& name) {
    widget.show();
    Settle();
    const QString path = folder.filePath(name);
    if (widget.grab().save(path))
        return true;
    std::fprintf(stderr, "make_manual: cannot write %s\n", qPrintable(path));
    return false;
}

struct WindowShot {
    const char* name;
    const char* example;
    std::vector<Command> commands;
    // A left drag in the 3D pane from its centre, in pixels, that turns the solid.
    QPoint turn;
};

const WindowShot kWindowShots[] = {
    {"window-vase.png", "vase.vor", {Command::SmoothShading}, {0, -150}},
    {"window-star.png",
     "star.vor",
     {Command::ToggleGrid, Command::Prism, Command::SmoothShading, Command::GridPlane},
     {80, 70}},
};

// Sent to the window as the window system would, so that the pane's own handlers run.
void SendMouse(QWidget& pane, QEvent::Type type, Qt::MouseButtons held, QPoint at) {
    QWidget* top = pane.window();
    const QPointF inWindow(pane.mapTo(top, at));
    QMouseEvent event(type, inWindow, inWindow, QPointF(pane.mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, {});
    QApplication::sendEvent(top->windowHandle(), &event);
}

void Turn(QWidget& pane, QPoint by) {
    const QPoint centre = pane.rect().center();
    SendMouse(pane, QEvent::MouseButtonPress, Qt::LeftButton, centre);
    for (int i = 1; i <= 4; ++i)
        SendMouse(pane, QEvent::MouseMove, Qt::LeftButton, centre + by * i / 4);
    SendMouse(pane, QEvent::MouseButtonRelease, Qt::NoButton, centre + by);
}

bool SaveWindows(const QString& examples, const QDir& shots) {
    QSettingsProfile profile;
    StderrPrompt prompt;
    FileDialogs dialogs;
    for (const WindowShot& shot : kWindowShots) {
        CVorlanEditorApp app(profile, prompt, dialogs);
        if (!app.InitInstance({examples + '/' + shot.example}))
            return false;
        CMainFrame& frame = *app.Frame();
        frame.resize(900, 580);
        frame.show();
        Settle();
        for (Command command : shot.commands)
            frame.Action(command)->trigger();
        Turn(*frame.PreviewPane(), shot.turn);
        if (!Save(frame, shots, shot.name))
            return false;
        frame.close();
    }
    return true;
}

bool SaveDialogs(const QDir& shots) {
    NoUrls opener;
    StderrPrompt prompt;
    CAboutDialog about(opener, prompt);
    CKeyboardHelpDlg keys;
    return Save(about, shots, "about.png") && Save(keys, shots, "keyboard.png");
}

bool SaveHtml(const QString& manualPath, const QDir& out) {
    QFile source(manualPath);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QTextDocument document;
    LoadManual(document, QString::fromUtf8(source.readAll()),
               QUrl::fromLocalFile(out.absolutePath() + '/'));
    document.setMetaInformation(QTextDocument::DocumentTitle, "VorlanEditor User Manual");
    QFile page(out.filePath("manual.html"));
    return page.open(QIODevice::WriteOnly) && page.write(document.toHtml().toUtf8()) > 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_manual MANUAL.md EXAMPLES OUTPUT_FOLDER\n");
        return 2;
    }
    // The shots must not read or change the user's own profile, desktop files and recovery
    // files (one left by a killed editor would be offered, and the dialog would wait).
    QTemporaryDir home;
    setenv("XDG_CONFIG_HOME", qPrintable(home.filePath("config")), 1);
    setenv("XDG_DATA_HOME", qPrintable(home.filePath("data")), 1);
    setenv("XDG_STATE_HOME", qPrintable(home.filePath("state")), 1);
    QApplication application(argc, argv);
    QApplication::setOrganizationName("Kestrali");
    QApplication::setApplicationName("VorlanEditor");
    const QDir out(QString::fromLocal8Bit(argv[3]));
    const QDir shots(out.filePath("shots"));
    if (!QDir().mkpath(shots.path()))
        return 1;
    const bool made = SaveWindows(QString::fromLocal8Bit(argv[2]), shots) && SaveDialogs(shots) &&
                      SaveHtml(QString::fromLocal8Bit(argv[1]), out);
    return made ? 0 : 1;
}
