// Writes pictures of the preview pane for a person to look at: the vase as lathe and the
// star as prism, flat and smooth, with the grid plane, seen from the start and turned; and
// the pane's two cursors.
// Usage: preview_shots OUTPUT_FOLDER (under an X display).
#include "PreviewHarness.h"
#include "gui/preview/PreviewCursors.h"

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <optional>

namespace {

struct Shot {
    const char* name;
    const char* example;
    PreviewCommand solid;
    bool smooth;
    bool grid;
    // A left drag from the pane's centre, in pixels.
    QPoint drag;
    // A view of the View > Preview menu first, and whether the drag holds Shift, then Fit.
    std::optional<CameraView> view = {};
    bool turntable = false;
    bool fit = false;
};

constexpr Shot kShots[] = {
    {"vase-lathe-flat-grid", "vase.vor", PreviewCommand::Lathe, false, true, {0, 0}},
    {"vase-lathe-flat-grid-turned", "vase.vor", PreviewCommand::Lathe, false, true, {100, 250}},
    {"vase-lathe-smooth-grid-turned", "vase.vor", PreviewCommand::Lathe, true, true, {100, 250}},
    {"goblet-lathe-smooth-turned", "goblet.vor", PreviewCommand::Lathe, true, false, {60, 280}},
    {"star-prism-flat-grid", "star.vor", PreviewCommand::Prism, false, true, {0, 0}},
    {"star-prism-flat-grid-turned", "star.vor", PreviewCommand::Prism, false, true, {120, 90}},
    {"star-prism-smooth-grid-turned", "star.vor", PreviewCommand::Prism, true, true, {120, 90}},
    {"star-lathe-smooth-turned", "star.vor", PreviewCommand::Lathe, true, false, {60, 200}},
    {"vase-front", "vase.vor", PreviewCommand::Lathe, true, true, {0, 0}, CameraView::Front},
    {"vase-side", "vase.vor", PreviewCommand::Lathe, false, true, {0, 0}, CameraView::Side},
    {"vase-top", "vase.vor", PreviewCommand::Lathe, true, true, {0, 0}, CameraView::Top},
    {"vase-front-spun",
     "vase.vor",
     PreviewCommand::Lathe,
     false,
     true,
     {150, 40},
     CameraView::Front,
     true},
    {"goblet-front-fit",
     "goblet.vor",
     PreviewCommand::Lathe,
     true,
     false,
     {0, 0},
     CameraView::Front,
     false,
     true},
    {"star-prism-side-spun",
     "star.vor",
     PreviewCommand::Prism,
     true,
     true,
     {90, -60},
     CameraView::Side,
     true},
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: preview_shots OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    out.mkpath(".");
    for (const Shot& shot : kShots) {
        PreviewHarness pane(480, 480);
        pane.Open(std::string(VORLAN_EXAMPLES "/") + shot.example);
        pane.view->Run(shot.solid);
        if (shot.smooth)
            pane.view->Run(PreviewCommand::SmoothShading);
        if (shot.grid)
            pane.view->Run(PreviewCommand::GridPlane);
        if (shot.view)
            pane.view->Look(*shot.view);
        const QPoint centre(240, 240);
        if (shot.turntable) {
            pane.Press(Qt::LeftButton, centre);
            pane.MoveTo(Qt::LeftButton, centre + shot.drag, Qt::ShiftModifier);
            pane.Release(Qt::LeftButton, centre + shot.drag);
        } else {
            pane.Drag(Qt::LeftButton, centre, centre + shot.drag);
        }
        if (shot.fit)
            pane.view->Fit();
        const QString path = out.filePath(QString(shot.name) + ".png");
        if (!pane.Grab().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    const std::pair<const char*, QCursor> cursors[] = {{"cursor-rotation", RotationCursor()},
                                                       {"cursor-distance", DistanceCursor()}};
    for (const auto& [name, cursor] : cursors)
        if (!cursor.pixmap().save(out.filePath(QString(name) + ".png")))
            return 1;
    return 0;
}
