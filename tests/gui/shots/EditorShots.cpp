// Writes pictures of the main window while a new user draws and edits a vase profile with
// the mouse tools: Add, Translate, Insert, the rubber band, Rotate, Scale, the mirrors and
// Undo, with the feedback of the drags caught before their releases; then zoomed in with the
// wheel, out from the menu, fitted to the curve and scrolled into the margin before the axis;
// the Nodes panel beside the editor, and a photo-like picture traced under the curve; and the
// tools' cursors.
// Usage: editor_shots OUTPUT_FOLDER (under an X display, with a throw-away XDG_CONFIG_HOME and
// XDG_STATE_HOME).
#include "GuiSession.h"
#include "gui/editor/ToolCursors.h"
#include "gui/editor/VorlanEditorView.h"
#include "gui/nodes/NodesPanel.h"
#include "gui/nodes/PositionField.h"
#include "gui/picture/BackgroundPictureCommands.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTableView>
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

// A stand-in for a photo of a vase: a shaded body on a mottled wall, 600 × 800 pixels.
QString WriteVasePhoto(const QString& folder) {
    QImage photo(600, 800, QImage::Format_RGB32);
    photo.fill(QColor(214, 206, 190));
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 40; ++i)
        painter.fillRect(QRect((i * 97) % 600, (i * 61) % 800, 60, 40), QColor(205, 196, 180));
    QPainterPath body;
    body.moveTo(300, 760);
    body.cubicTo(520, 740, 560, 520, 420, 380);
    body.cubicTo(340, 300, 360, 180, 430, 90);
    body.lineTo(170, 90);
    body.cubicTo(240, 180, 260, 300, 180, 380);
    body.cubicTo(40, 520, 80, 740, 300, 760);
    QLinearGradient shade(60, 0, 540, 0);
    shade.setColorAt(0, QColor(40, 70, 120));
    shade.setColorAt(0.35, QColor(120, 160, 210));
    shade.setColorAt(1, QColor(20, 40, 80));
    painter.fillPath(body, shade);
    painter.end();
    const QString path = folder + "/vase-photo.jpg";
    photo.save(path, "JPEG", 90);
    return path;
}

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

    // The Nodes panel, a node chosen there and one typed in its table.
    tour.Use(Command::ViewNodes);
    QTableView* table = session.Frame()->Nodes()->Table();
    table->selectRow(3);
    GuiSession::Settle();
    tour.Shot("16-nodes-panel");
    // A y being typed in the table, and a position in the status bar.
    session.Frame()->activateWindow();
    if (!QTest::qWaitForWindowActive(session.Frame()))
        std::fprintf(stderr, "editor_shots: the window did not become active\n");
    table->setFocus();
    table->setCurrentIndex(table->model()->index(5, 1));
    QTest::keyClick(table, Qt::Key_F2);
    GuiSession::Settle();
    if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        box->selectAll();
        QTest::keyClicks(box, "215");
    }
    tour.Shot("17-nodes-typing-in-table");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    PositionField* field = session.Frame()->PositionPane();
    QTest::mouseClick(field, Qt::LeftButton, {}, {5, 5});
    field->selectAll();
    QTest::keyClicks(field, "120, 340");
    tour.Shot("18-position-typed-in-status-bar");
    QTest::keyClick(field, Qt::Key_Escape);

    // A photo to trace, faint under the curve, placed by its foot and its lip.
    const QString photo = WriteVasePhoto(argv[1]);
    BackgroundPictureCommands& picture = *session.Frame()->Picture();
    picture.TakeChoice({photo, 45, false});
    tour.Shot("19-background-picture");
    picture.StartPlacing();
    tour.Click({225, 570});
    tour.MoveTo({300, 400}, false);
    tour.Shot("20-placing-picture");
    picture.RemovePicture();
    tour.Use(Command::ViewNodes);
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
