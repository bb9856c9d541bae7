// A seeded random walk through the real window, built with AddressSanitizer and UBSan: clicks
// and drags in both panes (Tab, Delete and Escape in the middle of some), the wheel, every
// accelerator, the tool keys, the menus from the keyboard, storms of Undo and Redo, resizes,
// and documents opened from a pool of good, random and hostile files; every dialog and menu
// that comes up is answered at random. A watchdog ends the walk when the window has not come
// back from one event within 5 seconds; a sanitizer ends it at its first report; the leak
// check runs when the program ends.
//   gui_walk (under an X display), with VORLAN_WALK_SEED, VORLAN_WALK_EVENTS (default 3000)
//   and VORLAN_WALK_SECONDS (default no limit) in the environment.
#include "TemporaryHome.h"
#include "WalkDocuments.h"
#include "core/doc/VorlanEditorDoc.h"
#include "gui/app/FileDialogs.h"
#include "gui/app/VorlanEditorApp.h"
#include "gui/editor/VorlanEditorView.h"
#include "gui/frame/MainFrame.h"
#include "gui/platform/MessageBoxPrompt.h"
#include "gui/platform/QSettingsProfile.h"
#include "gui/preview/GLView.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QOpenGLWidget>
#include <QPointer>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <random>
#include <sanitizer/common_interface_defs.h>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kAnswerLimit = std::chrono::seconds(5);

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
        .count();
}

// The last events, for the report of a window that stopped answering.
class EventLog {
public:
    void Add(std::string text) {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(std::move(text));
        if (m_lines.size() > 30)
            m_lines.pop_front();
    }
    void Print() {
        std::lock_guard lock(m_mutex);
        for (const std::string& line : m_lines)
            std::fprintf(stderr, "  %s\n", line.c_str());
    }

private:
    std::mutex m_mutex;
    std::deque<std::string> m_lines;
};

void PrintStackOfThisThread(int) {
    __sanitizer_print_stack_trace();
}

// Ends the program when the window has not come back from an event within the limit: it
// does not answer. The dialogs an event opens are answered meanwhile, so a modal dialog is no
// excuse. The report names the last events and where the window's thread is.
class Watchdog {
public:
    explicit Watchdog(EventLog& log)
        : m_log(log), m_window(pthread_self()), m_thread([this] { Watch(); }) {
        std::signal(SIGUSR1, PrintStackOfThisThread);
    }
    ~Watchdog() {
        m_stop = true;
        m_thread.join();
    }
    // The window came back from one event.
    void Beat() { m_beat = Now(); }
    // Between two events the walk may rest (the window's start, a session's end).
    void Rest() { m_beat = 0; }

private:
    void Watch() {
        while (!m_stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const std::int64_t beat = m_beat;
            if (beat != 0 && Now() - beat > std::chrono::milliseconds(kAnswerLimit).count()) {
                std::fprintf(stderr,
                             "gui walk: the window did not answer within 5 s; last events:\n");
                m_log.Print();
                std::fprintf(stderr, "the window's thread is at:\n");
                pthread_kill(m_window, SIGUSR1);
                std::this_thread::sleep_for(std::chrono::seconds(2));
                std::fflush(stderr);
                std::abort();
            }
        }
    }
    EventLog& m_log;
    pthread_t m_window;
    std::atomic<bool> m_stop = false;
    std::atomic<std::int64_t> m_beat = 0;
    std::thread m_thread;
};

// The Open dialog picks from the pool, or is cancelled; Save As writes into the walk's folder.
class WalkDialogs : public FileDialogs {
public:
    WalkDialogs(std::mt19937& random, const WalkDocuments& documents, EventLog& log)
        : m_random(random), m_documents(documents), m_log(log) {}
    std::optional<QString> OpenDocumentName(QWidget*) override {
        if (m_random() % 8 == 0)
            return std::nullopt;
        const QString path = m_documents.Pick(m_random);
        m_log.Add("open " + path.toStdString());
        return path;
    }
    std::optional<QString> SaveDocumentName(QWidget*, const QString&) override {
        if (m_random() % 4 == 0)
            return std::nullopt;
        return m_documents.SavePath(m_random);
    }

private:
    std::mt19937& m_random;
    const WalkDocuments& m_documents;
    EventLog& m_log;
};

// Answers whatever modal window or menu shows, a little while after it showed.
class Answerer {
public:
    Answerer(std::mt19937& random, const WalkDocuments& documents, EventLog& log)
        : m_random(random), m_documents(documents), m_log(log) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Answer(); });
        m_timer.start(30);
    }
    int Answered() const { return m_answered; }

private:
    void Answer() {
        QWidget* popup = QApplication::activePopupWidget();
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* shown = popup != nullptr ? popup : modal;
        if (shown != m_seen) {
            m_seen = shown;
            m_since.start();
            m_wait = 30 + static_cast<int>(m_random() % 200);
            return;
        }
        if (shown == nullptr || m_since.elapsed() < m_wait)
            return;
        m_seen = nullptr;
        // Later, from the event loop: an answer may open the next dialog, whose own loop must
        // find this timer free to answer that one too.
        QTimer::singleShot(
            0, &m_timer,
            [this, popup = QPointer<QWidget>(popup), modal = QPointer<QWidget>(modal)] {
                if (popup != QApplication::activePopupWidget() ||
                    modal != QApplication::activeModalWidget())
                    return;
                Act(popup, modal);
            });
    }

    void Act(QWidget* popup, QWidget* modal) {
        ++m_answered;
        if (auto* menu = qobject_cast<QMenu*>(popup)) {
            AnswerMenu(*menu);
        } else if (popup != nullptr) {
            popup->close();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            const QList<QAbstractButton*> buttons = box->buttons();
            m_log.Add("answer message box \"" + box->text().left(40).toStdString() + "\"");
            if (buttons.isEmpty())
                box->reject();
            else
                buttons[static_cast<qsizetype>(m_random() % buttons.size())]->click();
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            m_log.Add("answer file dialog");
            if (m_random() % 3 == 0) {
                files->reject();
            } else {
                files->selectFile(m_documents.ExportPath(m_random));
                static_cast<QDialog*>(files)->accept();
            }
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            m_log.Add(std::string("answer dialog ") + dialog->metaObject()->className());
            if (m_random() % 2 == 0)
                dialog->accept();
            else
                dialog->reject();
        } else {
            modal->close();
        }
    }

    void AnswerMenu(QMenu& menu) {
        m_log.Add("answer menu " + menu.title().toStdString());
        if (m_random() % 3 == 0) {
            QTest::keyClick(&menu, Qt::Key_Escape);
            return;
        }
        const int downs = static_cast<int>(m_random() % 8);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(&menu, Qt::Key_Down);
        QTest::keyClick(&menu, m_random() % 4 == 0 ? Qt::Key_Right : Qt::Key_Return);
    }

    std::mt19937& m_random;
    const WalkDocuments& m_documents;
    EventLog& m_log;
    QTimer m_timer;
    QWidget* m_seen = nullptr;
    QElapsedTimer m_since;
    int m_wait = 0;
    int m_answered = 0;
};

// One event of the walk after another, against the window of one session.
class Walker {
public:
    Walker(std::mt19937& random, CVorlanEditorApp& app, EventLog& log, Watchdog& watchdog)
        : m_random(random), m_app(app), m_frame(*app.Frame()), m_log(log), m_watchdog(watchdog) {
        for (QAction* action : m_frame.actions())
            for (const QKeySequence& keys : action->shortcuts())
                m_accelerators.push_back(keys);
    }

    void Step() {
        switch (m_random() % 16) {
        case 0:
        case 1:
            EditorClick();
            break;
        case 2:
        case 3:
            EditorDrag();
            break;
        case 4:
            PaneDrag();
            break;
        case 5:
            PaneWheel();
            break;
        case 6:
        case 7:
            Accelerator();
            break;
        case 8:
            ToolKey();
            break;
        case 9:
            MenuKeys();
            break;
        case 10:
            UndoRedoStorm();
            break;
        case 11:
            Resize();
            break;
        case 12:
            OpenDocument();
            break;
        case 13:
            TriggerAnyCommand();
            break;
        case 14:
            PaneKeys();
            break;
        default:
            ContextMenu();
            break;
        }
    }

private:
    int Below(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }

    QWindow* Window() { return m_frame.windowHandle(); }

    // One key of a run of them, each an event of its own for the watchdog.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(Window(), key, modifiers);
        m_watchdog.Beat();
    }

    // A point of `widget`, now and then a little outside it.
    QPoint Somewhere(QWidget& widget) {
        return {Below(widget.width() + 40) - 20, Below(widget.height() + 40) - 20};
    }

    void Mouse(QEvent::Type type, QWidget& widget, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* top = widget.window();
        const QPointF inWindow(widget.mapTo(top, at));
        QMouseEvent event(type, inWindow, inWindow, QPointF(widget.mapToGlobal(at)), button, held,
                          modifiers);
        QApplication::sendEvent(top->windowHandle(), &event);
    }

    Qt::KeyboardModifiers SomeModifiers() {
        switch (Below(8)) {
        case 0:
            return Qt::ShiftModifier;
        case 1:
            return Qt::ControlModifier;
        case 2:
            return Qt::AltModifier;
        default:
            return Qt::NoModifier;
        }
    }

    void Drag(QWidget& surface, Qt::MouseButton button, bool keysMidway) {
        const Qt::KeyboardModifiers modifiers = SomeModifiers();
        QPoint at = Somewhere(surface);
        Mouse(QEvent::MouseButtonPress, surface, at, button, button, modifiers);
        const int moves = 1 + Below(12);
        for (int i = 0; i < moves; ++i) {
            at += QPoint(Below(81) - 40, Below(81) - 40);
            Mouse(QEvent::MouseMove, surface, at, Qt::NoButton, button, modifiers);
            m_watchdog.Beat();
            if (keysMidway && Below(4) == 0) {
                static constexpr Qt::Key kKeys[] = {Qt::Key_Tab, Qt::Key_Delete, Qt::Key_Escape,
                                                    Qt::Key_Z, Qt::Key_Home};
                const Qt::Key key = kKeys[Below(5)];
                Key(key, key == Qt::Key_Z ? Qt::ControlModifier : modifiers);
            }
        }
        Mouse(QEvent::MouseButtonRelease, surface, at, button, Qt::NoButton, modifiers);
    }

    QWidget& EditorSurface() { return *m_frame.Editor()->viewport(); }
    QWidget& PaneSurface() {
        CGLView& pane = *m_frame.PreviewPane();
        if (QWidget* canvas = pane.Canvas())
            return *canvas;
        return pane;
    }

    void EditorClick() {
        m_log.Add("editor click");
        QWidget& surface = EditorSurface();
        const QPoint at = Somewhere(surface);
        const Qt::MouseButton button = Below(6) == 0 ? Qt::RightButton : Qt::LeftButton;
        Mouse(QEvent::MouseButtonPress, surface, at, button, button);
        Mouse(QEvent::MouseButtonRelease, surface, at, button, Qt::NoButton);
    }

    void EditorDrag() {
        m_log.Add("editor drag");
        Drag(EditorSurface(), Qt::LeftButton, true);
    }

    void PaneDrag() {
        m_log.Add("pane drag");
        Drag(PaneSurface(), Below(3) == 0 ? Qt::RightButton : Qt::LeftButton, Below(3) == 0);
    }

    void PaneWheel() {
        m_log.Add("pane wheel");
        QWidget& surface = PaneSurface();
        const QPointF at = Somewhere(surface);
        const int delta = (Below(2) == 0 ? 1 : -1) * (Below(4) == 0 ? 15 : 120) * (1 + Below(5));
        QWheelEvent event(at, surface.mapToGlobal(at), {}, {0, delta}, Qt::NoButton,
                          SomeModifiers(), Qt::NoScrollPhase, false);
        QApplication::sendEvent(&surface, &event);
    }

    void Accelerator() {
        const QKeySequence& keys = m_accelerators[static_cast<std::size_t>(
            Below(static_cast<int>(m_accelerators.size())))];
        m_log.Add("accelerator " + keys.toString().toStdString());
        QTest::keySequence(Window(), keys);
    }

    void ToolKey() {
        static constexpr Qt::Key kKeys[] = {Qt::Key_D, Qt::Key_I, Qt::Key_C,   Qt::Key_T,
                                            Qt::Key_R, Qt::Key_S, Qt::Key_X,   Qt::Key_Y,
                                            Qt::Key_N, Qt::Key_A, Qt::Key_Tab, Qt::Key_Delete};
        const Qt::Key key = kKeys[Below(12)];
        m_log.Add("key " + QKeySequence(key).toString().toStdString());
        QTest::keyClick(Window(), key);
    }

    void MenuKeys() {
        static constexpr Qt::Key kMenus[] = {Qt::Key_F, Qt::Key_E, Qt::Key_V, Qt::Key_T, Qt::Key_H};
        m_log.Add("menu keys");
        QTest::keyClick(Window(), kMenus[Below(5)], Qt::AltModifier);
    }

    void UndoRedoStorm() {
        const int count = 10 + Below(90);
        m_log.Add("undo and redo storm of " + std::to_string(count));
        for (int i = 0; i < count; ++i)
            Key(Below(3) == 0 ? Qt::Key_Y : Qt::Key_Z, Qt::ControlModifier);
    }

    void Resize() {
        m_log.Add("resize");
        switch (Below(6)) {
        case 0:
            m_frame.showMaximized();
            break;
        case 1:
            m_frame.showNormal();
            break;
        default:
            m_frame.resize(120 + Below(1400), 80 + Below(1000));
            break;
        }
    }

    void OpenDocument() {
        m_log.Add("open");
        m_app.OnFileOpen();
    }

    void TriggerAnyCommand() {
        const QList<QAction*> actions = m_frame.actions();
        QAction* action = actions[static_cast<qsizetype>(Below(static_cast<int>(actions.size())))];
        m_log.Add("command " + action->text().toStdString());
        action->trigger();
    }

    void PaneKeys() {
        static constexpr Qt::Key kKeys[] = {Qt::Key_Left,   Qt::Key_Right, Qt::Key_Up,
                                            Qt::Key_Down,   Qt::Key_Home,  Qt::Key_End,
                                            Qt::Key_PageUp, Qt::Key_F6,    Qt::Key_Q};
        m_log.Add("pane keys");
        const int count = 1 + Below(20);
        for (int i = 0; i < count; ++i)
            Key(kKeys[Below(9)], SomeModifiers());
    }

    void ContextMenu() {
        m_log.Add("context menu");
        QWidget& surface = EditorSurface();
        const QPoint at = Somewhere(surface);
        QContextMenuEvent event(Below(2) == 0 ? QContextMenuEvent::Mouse
                                              : QContextMenuEvent::Keyboard,
                                at, surface.mapToGlobal(at));
        QApplication::sendEvent(&surface, &event);
    }

    std::mt19937& m_random;
    CVorlanEditorApp& m_app;
    CMainFrame& m_frame;
    EventLog& m_log;
    Watchdog& m_watchdog;
    std::vector<QKeySequence> m_accelerators;
};

long EnvironmentNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

void Settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Closes the window as the user would; when the user keeps cancelling the question about
// saving, the document is let go.
void EndSession(std::unique_ptr<CVorlanEditorApp>& app) {
    for (int attempt = 0; attempt < 4 && app->Frame() != nullptr && app->Frame()->isVisible();
         ++attempt) {
        app->Frame()->close();
        Settle();
    }
    if (app->Frame() != nullptr && app->Frame()->isVisible()) {
        app->Document().SetModifiedFlag(false);
        app->Frame()->close();
    }
    Settle();
    app.reset();
}

} // namespace

// Libraries stay loaded to the end, so that the leak check at the exit can name the library a
// leak comes from (Qt's plugins and Mesa's driver are unloaded before it, and their leaks would
// come from unknown modules, beyond the reach of the suppressions).
extern "C" int dlclose(void*) {
    return 0;
}

int main(int argc, char** argv) {
    const TemporaryHome home;
    if (!home.Made())
        return 2;
    UseAnswerableWindows();
    QApplication application(argc, argv);
    QApplication::setOrganizationName("Kestrali");
    QApplication::setApplicationName("VorlanEditor");

    const unsigned seed = static_cast<unsigned>(EnvironmentNumber("VORLAN_WALK_SEED", 1));
    const long events = EnvironmentNumber("VORLAN_WALK_EVENTS", 3000);
    const long seconds = EnvironmentNumber("VORLAN_WALK_SECONDS", 0);
    std::mt19937 random(seed);
    WalkDocuments documents(random);
    if (!documents.Made()) {
        std::fprintf(stderr, "gui walk: cannot write the documents\n");
        return 2;
    }
    // A file dialog that cannot take the name it is given (in a folder that does not exist)
    // keeps the name it suggested, in the working folder: that is the walk's own.
    const QString startFolder = QDir::currentPath();
    QDir::setCurrent(documents.Folder());
    EventLog log;
    Watchdog watchdog(log);
    Answerer answerer(random, documents, log);
    QElapsedTimer clock;
    clock.start();

    long done = 0;
    int sessions = 0;
    while (done < events && (seconds == 0 || clock.elapsed() < seconds * 1000)) {
        QSettingsProfile profile;
        MessageBoxPrompt prompt;
        WalkDialogs dialogs(random, documents, log);
        auto app = std::make_unique<CVorlanEditorApp>(profile, prompt, dialogs);
        QStringList arguments;
        if (random() % 2 == 0)
            arguments << documents.Pick(random);
        log.Add("session " + std::to_string(sessions + 1) + " " +
                (arguments.isEmpty() ? std::string("new") : arguments[0].toStdString()));
        watchdog.Beat();
        const bool started = app->InitInstance(arguments);
        watchdog.Rest();
        ++sessions;
        if (!started) {
            app.reset();
            continue;
        }
        prompt.SetParent(app->Frame());
        (void)QTest::qWaitForWindowExposed(app->Frame());
        Walker walker(random, *app, log, watchdog);
        const long length = 100 + static_cast<long>(random() % 400);
        for (long i = 0; i < length && done < events; ++i, ++done) {
            watchdog.Beat();
            walker.Step();
            Settle();
            if (app->Frame() == nullptr || !app->Frame()->isVisible())
                break; // Exit, or the window closed
            if (seconds != 0 && clock.elapsed() >= seconds * 1000)
                break;
        }
        watchdog.Beat();
        EndSession(app);
        watchdog.Rest();
    }
    std::printf("gui walk: seed %u, %ld events in %d sessions, %d dialogs and menus answered, "
                "%d documents, %.0f s\n",
                seed, done, sessions, answerer.Answered(), documents.Count(),
                static_cast<double>(clock.elapsed()) / 1000);
    std::fflush(stdout);
    // Back before the walk's folder goes, which the leak check's symbolizer would miss.
    QDir::setCurrent(startFolder);
    return 0;
}
