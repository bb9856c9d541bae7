// Writes pictures of the main window while a new user draws and edits a vase profile with
// the mouse tools: Add, Translate, Insert, the rubber band, Rotate, Scale, the mirrors and
// Undo, with the feedback of the drags caught before their releases; then zoomed in with the
// wheel, out from the menu, fitted to the curve and scrolled into the margin before the axis;
// and the tools' cursors.
// Usage: editor_shots OUTPUT_FOLDER (under an X display, with a throw-away XDG_CONFIG_HOME and
// XDG_STATE_HOME).
#include "GuiSession.h"
#include "gui/editor/ToolCursors.h"
#include "gui/editor/VorlanEditorView.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <cstdio>

namespace {

using Command = CommandId;

class Tour {
public:
    Tour(GuiSession& session, QString folder) : m_session(session), m_folder(std::move(folder)) {}

    void Use(Command command) {
        m_session.Frame()->RefreshCommands();
        m_session.Frame()->Action(command)->trigger();
        GuiSession::Settle();
    }
    void Click(QPoint at) {
        QTest::mouseClick(Surface(), Qt::LeftButton, {}, at);
        GuiSession::Settle();
    }
    void Press(QPoint at) { QTest::mousePress(Surface(), Qt::LeftButton, {}, at); }
    void MoveTo(QPoint at, bool held) {
        QMouseEvent move(QEvent::MouseMove, at, Surface()->mapToGlobal(at), Qt::NoButton,
                         held ? Qt::LeftButton : Qt::NoButton, {});
        QCoreApplication::sendEvent(Surface(), &move);
        GuiSession::Settle();
    }
    void Release(QPoint at) {
        QTest::mouseRelease(Surface(), Qt::LeftButton, {}, at);
        GuiSession::Settle();
    }
    void Wheel(QPoint at, int notches) { CtrlWheel(Surface(), at, notches); }
    void Shot(const char* name) {
        GuiSession::Settle();
        m_session.Frame()->grab().save(m_folder + "/" + name + ".png");
    }

private:
    QWidget* Surface() const { return m_session.Frame()->Editor()->viewport(); }

    GuiSession& m_session;
    QString m_folder;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: editor_shots OUTPUT_FOLDER\n");
        return 2;
    }
    QDir().mkpath(argv[1]);
    ClearProfile();
    GuiSession session;
    if (!session.Start())
        return 1;
    session.Frame()->resize(1000, 720);
    GuiSession::Settle();
    Tour tour(session, argv[1]);

    // The vase's right half, from the foot up to the lip, with Add.
    const QPoint vase[] = {{60, 560},  {150, 540}, {190, 470}, {140, 380},
                           {120, 300}, {170, 200}, {210, 120}, {190, 80}};
    for (QPoint p : vase)
        tour.Click(p);
    tour.MoveTo({260, 300}, false);
    tour.Shot("01-added");

    tour.Use(Command::ToolTranslate);
    tour.Press({140, 380});
    tour.MoveTo({120, 390}, true);
    tour.MoveTo({100, 400}, true);
    tour.Shot("02-translate-dragging");
    tour.Release({100, 400});

    tour.Use(Command::ToolInsert);
    tour.Click({162, 250});
    tour.Shot("03-inserted");

    tour.Use(Command::ToolSelect);
    tour.Press({40, 40});
    tour.MoveTo({150, 150}, true);
    tour.MoveTo({260, 310}, true);
    tour.Shot("04-rubber-band");
    tour.Release({260, 310});
    tour.Shot("05-selected");

    tour.Use(Command::ToolRotate);
    tour.Press({400, 300});
    tour.MoveTo({420, 300}, true);
    tour.Shot("06-rotating");
    tour.Release({420, 300});

    tour.Use(Command::ToolScale);
    tour.Press({400, 300});
    tour.MoveTo({410, 300}, true);
    tour.Shot("07-scaling");
    tour.Release({410, 300});

    tour.Use(Command::XMirror);
    tour.Shot("08-mirrored");
    tour.Use(Command::EditUndo);
    tour.Use(Command::EditUndo);
    tour.Shot("09-undone-twice");

    tour.Use(Command::ToggleGrid);
    tour.Use(Command::ToolAdd);
    tour.MoveTo({333, 333}, false);
    tour.Shot("10-grid-snap-marker");

    tour.Wheel({190, 470}, 2);
    tour.MoveTo({230, 430}, false);
    tour.Shot("11-zoom-4-grid");
    tour.Use(Command::ToggleGrid);
    tour.Use(Command::ToolTranslate);
    tour.Press({190, 470});
    tour.MoveTo({260, 520}, true);
    tour.MoveTo({300, 560}, true);
    tour.Shot("12-zoom-4-dragging");
    tour.Release({300, 560});
    tour.Use(Command::EditUndo);
    tour.Use(Command::ActualSize);
    tour.Use(Command::ZoomOut);
    tour.Use(Command::ZoomOut);
    tour.Use(Command::ZoomOut);
    tour.Use(Command::ToggleGrid);
    tour.Shot("13-zoom-eighth-grid");
    tour.Use(Command::ToggleGrid);
    tour.Use(Command::ZoomIn);
    tour.Use(Command::ZoomIn);
    tour.Shot("13-zoom-half");
    tour.Use(Command::FitCurve);
    tour.Shot("14-fit-curve");
    tour.Use(Command::ActualSize);
    session.Frame()->Editor()->horizontalScrollBar()->setValue(-100);
    session.Frame()->Editor()->verticalScrollBar()->setValue(-100);
    tour.Shot("15-margin-before-the-axis");
    for (auto [tool, name] : {std::pair{Tool::Add, "add"},
                              {Tool::Translate, "translate"},
                              {Tool::Insert, "insert"},
                              {Tool::Rotate, "rotate"},
                              {Tool::Scale, "scale"}})
        ToolCursor(tool, app.devicePixelRatio())
            .pixmap()
            .save(QString("%1/cursor-%2.png").arg(argv[1], name));
    session.Doc().SetModifiedFlag(false);
    session.Close();
    return 0;
}
