// How finely the pane draws a solid: the settings' steps while the solid fits the budget, fewer
// samples a piece past it, nothing (and a note) where even one a piece is too many.
#include "core/preview/PreviewDetail.h"

#include "core/mesh/LatheMesh.h"
#include "core/mesh/PrismMesh.h"

#include <gtest/gtest.h>
#include <string>

namespace {

Curve Ring(int count, bool closed) {
    Curve curve{{}, closed};
    for (int i = 0; i < count; ++i)
        curve.points.push_back({100 + (i % 7) * 40, 10 + i, 0});
    return curve;
}

TEST(PreviewDetail, StepsComeDownToTheBudgetAndStopAtOneSampleAPiece) {
    // A lathe of 103 open nodes (100 pieces) at 24 sections: 4,800 triangles a step.
    const struct {
        Solid solid;
        bool closed;
        int steps;
        std::uint64_t budget;
        int drawnSteps;
        bool tooLarge;
        const char* note;
    } cases[] = {
        {Solid::Lathe, false, 5, 24'000, 5, false, ""}, // exactly at the budget
        {Solid::Lathe, false, 5, 23'999, 4, false, "drawn with 4 of 5 steps a piece"},
        {Solid::Lathe, false, 40, 10'000, 2, false, "drawn with 2 of 40 steps a piece"},
        {Solid::Lathe, false, 5, 4'800, 1, false, "drawn with 1 of 5 steps a piece"},
        // 200 triangles a section at one step: 23 sections fit 4,799, fewer than 3 do not count.
        {Solid::Lathe, false, 5, 4'799, 1, true,
         "too large for the preview: 23 sections or fewer would show it"},
        {Solid::Lathe, false, 1, 600, 1, true,
         "too large for the preview: 3 sections or fewer would show it"},
        {Solid::Lathe, false, 1, 599, 1, true, "too large for the preview"},
        // 103 closed nodes are 103 pieces; a prism has about four triangles a sample.
        {Solid::Prism, true, 5, 4 * 103 * 5, 5, false, ""},
        {Solid::Prism, true, 5, 4 * 103 * 3, 3, false, "drawn with 3 of 5 steps a piece"},
        {Solid::Prism, true, 5, 4 * 103 - 1, 1, true, "too large for the preview"},
    };
    for (const auto& c : cases) {
        const Curve curve = Ring(103, c.closed);
        const PreviewDetail detail = PreviewDetailFor(c.solid, curve, c.steps, 24, c.budget);
        const std::string row =
            std::to_string(c.steps) + " steps, budget " + std::to_string(c.budget);
        EXPECT_EQ(detail.tooLarge, c.tooLarge) << row;
        if (!c.tooLarge) {
            EXPECT_EQ(detail.steps, c.drawnSteps) << row;
            EXPECT_LE(SolidTriangles(c.solid, curve, detail.steps, 24), c.budget) << row;
        }
        EXPECT_EQ(PreviewDetailNote(detail, c.steps), c.note) << row;
    }
}

std::uint64_t Triangles(const Mesh& mesh) {
    std::uint64_t triangles = 0;
    for (const MeshSurface& surface : mesh.Surfaces())
        mesh.ForEachTriangle(surface,
                             [&](std::uint32_t, std::uint32_t, std::uint32_t) { ++triangles; });
    return triangles;
}

TEST(PreviewDetail, CountsTheTrianglesTheBuildersMake) {
    for (const int steps : {1, 5, 40}) {
        Mesh lathe, prism;
        ASSERT_EQ(BuildLatheMesh(Ring(53, false), {24, steps, false}, lathe), BuildResult::Built);
        ASSERT_EQ(BuildPrismMesh(Ring(53, true), {steps, 0.5f, false}, prism), BuildResult::Built);
        const auto within = [](std::uint64_t counted, std::uint64_t built) {
            return counted >= built * 9 / 10 && counted <= built * 11 / 10;
        };
        EXPECT_PRED2(within, SolidTriangles(Solid::Lathe, Ring(53, false), steps, 24),
                     Triangles(lathe))
            << steps;
        EXPECT_PRED2(within, SolidTriangles(Solid::Prism, Ring(53, true), steps, 24),
                     Triangles(prism))
            << steps;
    }
}

TEST(PreviewDetail, ACurveWithoutASolidIsDrawnAsSet) {
    const PreviewDetail detail = PreviewDetailFor(Solid::Lathe, Ring(3, false), 5, 24, 1);
    EXPECT_FALSE(detail.tooLarge);
    EXPECT_EQ(detail.steps, 5);
}

} // namespace
