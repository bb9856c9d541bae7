// SVG drawings read back as curves: the shapes and their transforms, the choice among several,
// the fit's tolerance and the refusals.
#include "core/import/SvgImport.h"

#include "core/curve/SampleCurve.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Imports a drawing that is expected to be good. A failure is reported with the importer's own
// message and gives an empty curve, so the caller's checks go on without reading a missing value.
Curve Imported(std::string_view text, std::string name = {}) {
    ImportOptions options;
    options.name = std::move(name);
    auto curve = ImportSvgText(text, options);
    EXPECT_TRUE(curve) << curve.error.Text();
    return curve ? *curve.value : Curve{};
}

// The coordinates must match exactly, since a curve's nodes are whole units after placing.
bool HasNode(const Curve& curve, int x, int y) {
    return std::any_of(curve.points.begin(), curve.points.end(),
                       [&](const CurvePoint& p) { return p.x == x && p.y == y; });
}

TEST(SvgImport, FollowsACircleThroughItsGroupsTransforms) {
    // Centre (110, 120) and radius 80 once transformed; placed, its box fills the 1000 units.
    const Curve circle = Imported(R"svg(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 300 300">
  <g transform="translate(10,20)"><g transform="scale(2)">
    <circle cx="50" cy="50" r="40"/>
  </g></g>
</svg>)svg");
    // The box 160 wide is scaled to 1000, which puts the centre at (500, 500) with a radius of
    // 500.
    ASSERT_TRUE(circle.closed);
    double farthest = 0;
    SampleCurve<double>(
        circle, 8, Direction::Forward, SampleMode::StartInclusive, [&](double x, double y) {
            // Keeps the largest distance between a sample and the ideal circle, whether the sample
            // lies inside or outside it.
            farthest = std::max(farthest, std::abs(std::hypot(x - 500, y - 500) - 500));
        });
    // Half a unit of tolerance, the nodes' rounding and the samples' chords.
    EXPECT_LT(farthest, 1.5);
    EXPECT_LT(circle.points.size(), 80U) << "a circle wants few nodes";
}

TEST(SvgImport, KeepsTheCornersOfASkewedRectangleAsNodes) {
    // The matrix adds y to x, so the corners become (0,0), (10,0), (20,10) and (10,10). The box is
    // then 20 by 10, and scaling its longer side to 1000 multiplies by 50, which gives the four
    // nodes below.
    const Curve skewed = Imported(R"svg(<svg xmlns="http://www.w3.org/2000/svg">
<rect width="10" height="10" transform="matrix(1 0 1 1 0 0)"/></svg>)svg");
    ASSERT_TRUE(skewed.closed);
    for (const auto& [x, y] : {std::pair{0, 0}, {500, 0}, {1000, 500}, {500, 500}})
        EXPECT_TRUE(HasNode(skewed, x, y)) << x << ' ' << y;
}

TEST(SvgImport, PicksOneShapeOfSeveralByItsName) {
    constexpr std::string_view drawing = R"svg(<svg xmlns="http://www.w3.org/2000/svg">
<path id="profile" d="M 0 0 C 50 0 0 100 50 100 L 50 200"/>
<path d="M 0 0 L 10 0 L 10 10 Z M 20 20 h 10 v 10 z"/>
<polyline points="0,0 10,5 20,0"/>
</svg>)svg";
    const auto names = SvgShapeNames(drawing);
    // Shapes without an id are numbered among themselves, so the second path is shape 1 although
    // it comes second in the drawing. Its further subpath gets #2 added, and the polyline is shape
    // 2.
    ASSERT_TRUE(names);
    EXPECT_EQ(*names.value,
              (std::vector<std::string>{"profile", "shape 1", "shape 1#2", "shape 2"}));
    ImportOptions options;
    // Without a name the importer does not pick one of several shapes itself but lists the names
    // to choose from.
    const auto several = ImportSvgText(drawing, options);
    EXPECT_EQ(several.error.Text(), "the drawing holds several shapes, choose one by its name: "
                                    "profile, shape 1, shape 1#2, shape 2");
    const Curve profile = Imported(drawing, "profile");
    EXPECT_FALSE(profile.closed);
    // The profile's box is 50 by 200: its foot at the top left, its end 250 units across.
    EXPECT_TRUE(HasNode(profile, 250, 1000));
    // The z closes the subpath; the polyline has nothing that closes it and stays open.
    EXPECT_TRUE(Imported(drawing, "shape 1#2").closed);
    EXPECT_FALSE(Imported(drawing, "shape 2").closed);
    options.name = "vase";
    EXPECT_EQ(ImportSvgText(drawing, options).error.Text(),
              "the drawing holds no shape named vase (it holds profile, shape 1, shape 1#2, "
              "shape 2)");
}

TEST(SvgImport, RefusesWhatItCannotRead) {
    const struct {
        std::string_view text;
        const char* error;
    } cases[] = {
        {"<svg>\n  <path d=\"M 0 0 L 1 1\">\n</svg>",
         "line 3, column 7: not XML: unexpected end of data"},
        {"<html/>", "the file holds no <svg> element"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\"><text>hi</text></svg>",
         "the drawing holds no path or shape"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\"><path id=\"dot\" d=\"M 5 5 L 5 5\"/></svg>",
         "the drawing holds no path or shape"},
    };
    for (const auto& c : cases) {
        const auto curve = ImportSvgText(c.text, ImportOptions{});
        EXPECT_FALSE(curve) << c.text;
        EXPECT_EQ(curve.error.Text(), c.error) << c.text;
    }
    // The XML is sound here, but x is no coordinate. Just the opening words of the message are
    // checked, so its details may change.
    const auto bad = ImportSvgText(
        "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M 0 0 L 1 x\"/></svg>", {});
    EXPECT_FALSE(bad);
    EXPECT_NE(bad.error.Text().find("the drawing cannot be read"), std::string::npos)
        << bad.error.Text();
}

} // namespace
