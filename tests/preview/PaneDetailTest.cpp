// The pane past its triangle budget: fewer samples a piece and a note, or no solid and a note
// saying it is too large; and a paint with nothing new to show, which draws no frame.
#include "PreviewHarness.h"
#include "core/mesh/LatheMesh.h"
#include "core/mesh/PrismMesh.h"
#include "core/preview/PreviewDetail.h"

#include <QLabel>
#include <QOpenGLWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Opens an example document in a pane, sets the pane's triangle budget and compares the mesh it
// then shows with one built here at the expected step count. The budgets are computed with
// SolidTriangles from the document's own curve, so they follow the example. After each new budget
// OnUpdate runs before the mesh, the note and the picture are read. The second test counts frames
// instead, around a repaint that has nothing new to show.
std::vector<MeshVector> PositionsOf(const Mesh& mesh) {
    std::vector<MeshVector> positions;
    for (std::uint32_t v = 0; v < mesh.VertexCount(); ++v)
        positions.push_back(mesh.Position(v));
    return positions;
}

// Sections, height and normal direction come from the document and the steps from the caller, so
// the result differs from the document's full mesh in its steps alone.
Mesh BuiltAt(Solid solid, const CVorlanEditorDoc& doc, int steps) {
    Mesh mesh;
    const SolidSettings& settings = doc.solidSettings;
    if (solid == Solid::Lathe)
        BuildLatheMesh(doc.CurveValue(), {settings.sections, steps, settings.flipNormals}, mesh);
    else
        BuildPrismMesh(doc.CurveValue(), {steps, settings.extrusionHeight, settings.flipNormals},
                       mesh);
    return mesh;
}

// A missing label and a hidden one both give "", so that value means the user sees no note.
std::string NoteOf(const PreviewHarness& pane) {
    const auto* note = pane.view->findChild<QLabel*>("PaneNote");
    return note != nullptr && note->isVisible() ? note->text().toStdString() : "";
}

TEST(PaneDetail, PastTheBudgetThePaneDrawsFewerStepsOrNothingAndSaysSo) {
    for (const auto& [example, solid] :
         {std::pair{"vase.vor", Solid::Lathe}, std::pair{"star.vor", Solid::Prism}}) {
        SCOPED_TRACE(example);
        PreviewHarness pane;
        pane.Open(std::string(VORLAN_EXAMPLES "/") + example);
        pane.view->Run(solid == Solid::Lathe ? PreviewCommand::Lathe : PreviewCommand::Prism);
        const CVorlanEditorDoc& doc = *pane.doc;
        ASSERT_EQ(doc.solidSettings.steps, 5);
        // Bound by reference, because the checks below expect it to follow each OnUpdate.
        const Mesh& shown =
            solid == Solid::Lathe ? pane.view->Lists().latheMesh : pane.view->Lists().prismMesh;
        const auto trianglesAt = [&](int steps) {
            return SolidTriangles(solid, doc.CurveValue(), steps, doc.solidSettings.sections);
        };
        EXPECT_EQ(NoteOf(pane), "");
        const QImage whole = pane.Grab();

        // Exactly the cost of 2 steps: a solid that just meets the budget is still drawn, while
        // the document's 5 steps are too many.
        pane.view->SetTriangleBudget(trianglesAt(2));
        pane.view->OnUpdate();
        EXPECT_EQ(PositionsOf(shown), PositionsOf(BuiltAt(solid, doc, 2)));
        EXPECT_EQ(NoteOf(pane), "drawn with 2 of 5 steps a piece");

        // One triangle short of a single step, so no step count fits.
        pane.view->SetTriangleBudget(trianglesAt(1) - 1);
        pane.view->OnUpdate();
        EXPECT_FALSE(pane.view->ShowsSolid());
        EXPECT_EQ(shown.VertexCount(), 0u) << "the mesh's memory goes with its list";
        EXPECT_TRUE(NoteOf(pane).starts_with("too large for the preview")) << NoteOf(pane);
        const QImage empty = pane.Grab();
        const QRgb corner = empty.pixel(0, 0);
        EXPECT_EQ(CountPixels(empty, [corner](QRgb pixel) { return pixel == corner; }),
                  empty.width() * empty.height());

        pane.view->SetTriangleBudget(kPreviewTriangleBudget);
        pane.view->OnUpdate();
        EXPECT_EQ(NoteOf(pane), "");
        EXPECT_EQ(pane.Grab(), whole);
    }
}

TEST(PaneDetail, APaintWithNothingNewDrawsNoFrameAndKeepsThePicture) {
    PreviewHarness pane;
    pane.Open(VORLAN_EXAMPLES "/vase.vor");
    const QImage drawn = pane.Grab();
    const int frames = pane.view->Frames();
    pane.view->Canvas()->repaint();
    EXPECT_EQ(pane.view->Frames(), frames);
    EXPECT_EQ(pane.Grab(), drawn);

    pane.Key(Qt::Key_Left);
    EXPECT_NE(pane.Grab(), drawn) << "a change draws the next frame";
    // The repaint and the second grab added no frame, so the key's change accounts for the one
    // extra.
    EXPECT_EQ(pane.view->Frames(), frames + 1);

    pane.window->resize(300, 200);
    // The new size may arrive through later events, so this polls; the framebuffer is measured in
    // device pixels, hence the ratio.
    QTRY_COMPARE(pane.Grab().size(), QSize(300, 200) * pane.view->devicePixelRatio());
}

} // namespace
