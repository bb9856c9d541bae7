// A prism whose outline crosses itself: the tessellator takes seconds over its cap, so the pane
// shows the walls with a note while the cap is filled in the background, and answers meanwhile.
#include "PreviewHarness.h"
#include "core/mesh/PrismMesh.h"

#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Random nodes all over the area, closed: the outline crosses itself everywhere.
Curve RandomCrossing(int count, std::uint32_t seed) {
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % 1000);
    };
    Curve curve{{}, true};
    for (int i = 0; i < count; ++i)
        curve.points.push_back({next(), next(), 0});
    return curve;
}

std::vector<MeshVector> PositionsOf(const Mesh& mesh) {
    std::vector<MeshVector> positions;
    for (std::uint32_t v = 0; v < mesh.VertexCount(); ++v)
        positions.push_back(mesh.Position(v));
    return positions;
}

bool OneColour(const QImage& image) {
    const QRgb corner = image.pixel(0, 0);
    return CountPixels(image, [corner](QRgb pixel) { return pixel == corner; }) ==
           image.width() * image.height();
}

TEST(CrossingCap, TheWallsShowAtOnceThePaneAnswersAndOnlyTheNewestCurvesCapArrives) {
    PreviewHarness pane;
    pane.doc->ReplaceCurve(RandomCrossing(800, 1));
    pane.doc->UpdateAllViews();
    EXPECT_FALSE(pane.view->FillingCap()) << "the lathe is shown: no cap is filled";
    EXPECT_EQ(pane.view->Lists().prism, 0u);

    pane.view->Run(PreviewCommand::Prism);
    ASSERT_TRUE(pane.view->FillingCap());
    auto* note = pane.view->findChild<QLabel*>("PaneNote");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), "filling the cap...");
    bool answered = false;
    QTimer::singleShot(0, pane.view, [&answered] { answered = true; });
    QTRY_VERIFY(answered);
    EXPECT_TRUE(pane.view->FillingCap()) << "the pane answered while the cap was filled";
    EXPECT_FALSE(OneColour(pane.Grab())) << "the walls are drawn";
    pane.view->Run(PreviewCommand::Lathe);
    EXPECT_FALSE(note->isVisible());
    pane.view->Run(PreviewCommand::Prism);
    EXPECT_TRUE(note->isVisible());

    // The curve changes before the first cap is done: that one is dropped when it comes, before
    // the newest one.
    const Curve newest = RandomCrossing(100, 2);
    pane.doc->ReplaceCurve(newest);
    pane.doc->UpdateAllViews();
    EXPECT_TRUE(pane.view->FillingCap());
    QTRY_VERIFY_WITH_TIMEOUT(!pane.view->FillingCap(), 120000);
    EXPECT_FALSE(note->isVisible());
    Mesh whole;
    ASSERT_EQ(BuildPrismMesh(newest, pane.doc->solidSettings.Prism(), whole), BuildResult::Built);
    const Mesh& shown = pane.view->Lists().prismMesh;
    EXPECT_EQ(PositionsOf(shown), PositionsOf(whole));
    EXPECT_EQ(shown.Indices(), whole.Indices());
}

} // namespace
