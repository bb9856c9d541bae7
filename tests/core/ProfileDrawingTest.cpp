// The full-size profile drawing's plan: its size, the pages it takes and how they tile it.
#include "core/export/ProfileDrawing.h"

#include "CurveOf.h"
#include "core/export/DrawingWriter.h"

#include <gtest/gtest.h>

namespace {

// A profile 300 units tall and 200 units from the axis, drawn at `scale` millimetres a unit.
ProfileDrawing Plan(double scale, const DrawingPaper& paper, Solid solid = Solid::Lathe) {
    const Curve curve =
        CurveOf({{200, 0}, {200, 100}, {100, 250}, {200, 400}, {200, 500}}, solid == Solid::Prism);
    MeshOptions options;
    options.solid = solid;
    options.scale = scale;
    options.baseLine = 400;
    return PlanProfileDrawing(curve, options, paper, "cup.vor");
}

TEST(ProfileDrawing, TakesAPageWhereItFitsAndTilesOtherwise) {
    const DrawingPaper& a4 = DrawingPapers()[0];
    const struct {
        double scale;
        std::size_t pages;
        double pageWidth;
    } cases[] = {
        {0.2, 1, 210},  // 60 mm tall: one upright page
        {0.6, 1, 210},  // 180 mm tall and the bar below still fit upright
        {1.0, 2, 297},  // 350 by 208 mm with the bar: two lying pages, not four upright
        {3.0, 15, 297}, // 950 by 608 mm: 3 by 5 lying pages, not 4 by 4 upright
    };
    for (const auto& c : cases) {
        const ProfileDrawing drawing = Plan(c.scale, a4);
        ASSERT_EQ(drawing.refusal, "");
        EXPECT_EQ(drawing.pages.size(), c.pages) << c.scale;
        EXPECT_EQ(drawing.pageWidth, c.pageWidth) << c.scale;
        // The tiles lie edge to edge from the sheet's top left and cover all of it.
        double right = 0, bottom = 0;
        for (const DrawingPage& page : drawing.pages) {
            EXPECT_DOUBLE_EQ(page.shown.width, drawing.pageWidth - 20);
            EXPECT_DOUBLE_EQ(page.shown.height, drawing.pageHeight - 20);
            EXPECT_EQ(page.label.empty(), c.pages == 1);
            EXPECT_EQ(page.marks.empty(), c.pages == 1);
            right = std::max(right, page.shown.left + page.shown.width);
            bottom = std::max(bottom, page.shown.top + page.shown.height);
        }
        EXPECT_GE(right, drawing.sheetWidth) << c.scale;
        EXPECT_GE(bottom, drawing.sheetHeight) << c.scale;
        EXPECT_LT(right - drawing.sheetWidth, drawing.pageWidth - 20) << "a column too many";
        EXPECT_LT(bottom - drawing.sheetHeight, drawing.pageHeight - 20) << "a row too many";
    }
    EXPECT_EQ(Plan(1.0, a4).pages.back().label, "Page 2 of 2, row 2, column 1");
}

// Each page holds the stretches of line that reach it, not the whole sheet clipped.
TEST(ProfileDrawing, ATiledPdfDrawsEachSegmentOnlyOnThePagesItReaches) {
    const ProfileDrawing drawing = Plan(15.0, DrawingPapers()[0]);
    ASSERT_GT(drawing.pages.size(), 200u);
    std::size_t segments = 0, marks = 0;
    for (const DrawingLine& line : drawing.lines)
        segments += line.points.size();
    for (const DrawingPage& page : drawing.pages)
        for (const DrawingLine& mark : page.marks)
            marks += mark.points.size() - 1; // a move, then a line to each further point
    const std::string pdf = DrawingPdf(drawing);
    std::size_t drawn = 0;
    for (std::size_t at = pdf.find(" l\n"); at != std::string::npos; at = pdf.find(" l\n", at + 1))
        ++drawn;
    // Every segment once at least; on every page (as a whole sheet per page would) is far more.
    EXPECT_GE(drawn - marks, segments - drawing.lines.size() * 2);
    EXPECT_LT(drawn - marks, drawing.pages.size() * segments / 20);
}

TEST(ProfileDrawing, LaysOutNoPagesPastTheMostAnyonePrints) {
    const ProfileDrawing drawing = Plan(10000.0, DrawingPapers()[0]);
    EXPECT_GT(drawing.pageCount, 1e7) << "3 by 5 km";
    EXPECT_TRUE(drawing.pages.empty());
    EXPECT_EQ(drawing.refusal, "") << "the sheet itself is still drawn, as an SVG";
    EXPECT_EQ(Plan(3.0, DrawingPapers()[0]).pageCount, 15);
}

TEST(ProfileDrawing, DrawsTheProfileAtFullSizeWithItsAxisAndA100MillimetreBar) {
    const ProfileDrawing drawing = Plan(0.5, *DrawingPaperNamed("letter"));
    ASSERT_EQ(drawing.lines.front().stroke, DrawingStroke::Profile);
    double top = 1e9, bottom = -1e9, left = 1e9, right = -1e9;
    for (const DrawingPoint& p : drawing.lines.front().points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    // The curve runs from y = 100 to 400 and lies 100 to 200 units from the axis.
    EXPECT_NEAR(bottom - top, 150, 1e-9);
    const DrawingLine& axis = drawing.lines[1];
    ASSERT_EQ(axis.stroke, DrawingStroke::Axis);
    EXPECT_NEAR(right - axis.points[0].x, 100, 1e-9);
    EXPECT_NEAR(left - axis.points[0].x, 50, 0.5);
    EXPECT_EQ(drawing.pageWidth, 215.9);
    ASSERT_EQ(drawing.filled.size(), 1U);
    EXPECT_EQ(drawing.filled[0].width, kScaleBarLength);
    EXPECT_EQ(drawing.texts.back().text, "cup.vor: 150.0 mm high, 200.0 mm across, full size");
    // A prism's outline has no axis and says how wide it is.
    const ProfileDrawing prism = Plan(0.5, DrawingPapers()[0], Solid::Prism);
    EXPECT_EQ(prism.lines[1].stroke, DrawingStroke::Fine);
    EXPECT_TRUE(prism.lines.front().closed);
}

TEST(ProfileDrawing, RefusesACurveWithoutAPieceAndUnknownPaper) {
    MeshOptions options;
    EXPECT_EQ(PlanProfileDrawing(CurveOf({{1, 2}, {3, 4}}, false), options, DrawingPapers()[0], "x")
                  .refusal,
              "No spline to export!");
    EXPECT_EQ(DrawingPaperNamed("A3"), nullptr);
    EXPECT_EQ(DrawingPaperNamed("a4"), &DrawingPapers()[0]);
}

} // namespace
