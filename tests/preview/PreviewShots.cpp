// Writes pictures of the preview pane for a person to look at: the vase as lathe and the
// star as prism, flat and smooth, with the grid plane, seen from the start and turned; the vase
// while a node is dragged, before the release; a prism whose cap is still being filled; and
// the pane's two cursors.
// Usage: preview_shots OUTPUT_FOLDER (under an X display).
#include "PreviewHarness.h"
#include "core/preview/PreviewDetail.h"
#include "core/tools/EditorTools.h"
#include "core/tools/ToolFeedback.h"
#include "gui/preview/PreviewCursors.h"

#include <QApplication>
#include <QDir>
#include <cstdint>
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

struct NoFeedback : ToolFeedback {
    void ShowStatus(std::string_view) override {}
    void MoveSnapMarker(Point) override {}
    void MoveRubberBand(const Rect&, const Rect&) override {}
    void DrawGroupMarkers(const GroupRecord&) override {}
    void DrawDragFeedback(const DragFeedback&) override {}
};

bool Save(const QImage& image, const QDir& out, const char* name) {
    const QString path = out.filePath(QString(name) + ".png");
    if (image.save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

// The vase turned to the side, then its third node pulled outwards by the Translate tool, the
// button still down.
bool DragShot(const QDir& out) {
    PreviewHarness pane(480, 480);
    pane.Open(VORLAN_EXAMPLES "/vase.vor");
    const QPoint centre(240, 240);
    pane.Drag(Qt::LeftButton, centre, centre + QPoint(100, 250));
    if (!Save(pane.Grab(), out, "vase-lathe-before-drag"))
        return false;
    pane.doc->AddObserver(*pane.view);
    NoFeedback feedback;
    EditorTools tools(*pane.doc, feedback, pane.prompt);
    tools.SetTool(Tool::Translate);
    const CNode* node = pane.doc->First()->next->next;
    const Point from{node->x, node->y};
    tools.Press(from);
    tools.Move({from.x + 120, from.y});
    tools.Move({from.x + 240, from.y + 20});
    while (pane.view->DragBuilds() == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const bool saved = Save(pane.Grab(), out, "vase-lathe-during-drag");
    tools.Release({from.x + 240, from.y + 20});
    pane.doc->RemoveObserver(*pane.view);
    return saved;
}

// Random nodes closed into an outline that crosses itself everywhere, as the prism: the walls
// and the note while the cap is filled. The note is a widget over the picture, so the whole
// pane is grabbed.
bool FillingCapShot(const QDir& out) {
    PreviewHarness pane(480, 480);
    Curve curve{{}, true};
    std::uint32_t seed = 7;
    for (int i = 0; i < 800; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const int x = static_cast<int>((seed >> 8) % 1000);
        seed = seed * 1664525u + 1013904223u;
        curve.points.push_back({x, static_cast<int>((seed >> 8) % 1000), 0});
    }
    pane.doc->ReplaceCurve(curve);
    pane.doc->UpdateAllViews();
    pane.view->Run(PreviewCommand::Prism);
    QCoreApplication::processEvents();
    return Save(pane.view->grab().toImage(), out, "crossing-prism-filling-cap");
}

// The vase past a lowered triangle budget: drawn with fewer steps, then too large, each with
// the pane's note.
bool DetailShots(const QDir& out) {
    PreviewHarness pane(240, 320);
    pane.Open(VORLAN_EXAMPLES "/vase.vor");
    const CVorlanEditorDoc& doc = *pane.doc;
    const auto trianglesAt = [&](int steps) {
        return SolidTriangles(Solid::Lathe, doc.CurveValue(), steps, doc.solidSettings.sections);
    };
    pane.view->SetTriangleBudget(trianglesAt(2));
    pane.view->OnUpdate();
    QCoreApplication::processEvents();
    if (!Save(pane.view->grab().toImage(), out, "vase-lathe-simplified"))
        return false;
    pane.view->SetTriangleBudget(trianglesAt(1) - 1);
    pane.view->OnUpdate();
    QCoreApplication::processEvents();
    return Save(pane.view->grab().toImage(), out, "vase-lathe-too-large");
}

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
        if (!Save(pane.Grab(), out, shot.name))
            return 1;
    }
    if (!DragShot(out) || !FillingCapShot(out) || !DetailShots(out))
        return 1;
    const std::pair<const char*, QCursor> cursors[] = {{"cursor-rotation", RotationCursor()},
                                                       {"cursor-distance", DistanceCursor()}};
    for (const auto& [name, cursor] : cursors)
        if (!cursor.pixmap().save(out.filePath(QString(name) + ".png")))
            return 1;
    return 0;
}
