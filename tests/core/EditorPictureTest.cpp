// The editor's snap rule, its profile values and the picture it draws, recorded call by call.
#include "core/editor/EditorPicture.h"

#include "CurveOf.h"
#include "ScriptedPrompt.h"
#include "core/doc/VorlanEditorDoc.h"
#include "core/editor/EditorSettings.h"
#include "core/editor/Snap.h"
#include "core/model/Point.h"
#include "core/platform/MemoryProfile.h"
#include "core/settings/SettingsTable.h"

#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks how the editor rounds points to its grid, keeps its settings in a profile, and draws the
// curve and the grid. The drawing code works on a canvas interface; a recording canvas turns each
// call into a line of text, so that order, pens and coordinates can be compared exactly. The
// fixture puts a curve into a document, clears the record, draws, and returns the calls without
// the curve's own steps, while canvas.calls keeps the full list. Order matters, because later
// marks cover earlier ones.
struct SnapCase {
    int value;
    int grid;
    int expected;
};

// A value goes up only when its remainder is more than half the grid: 16 leaves 6 and goes to 20,
// 15 leaves 5 and drops to 10, and on a grid of 11 the turn is between 5 and 6. Negative values
// just lose their remainder, so -17 goes to -10 and not to -20.
TEST(Snap, RoundsToTheNearestGridLineWithHalvesDownAndNegativesTowardZero) {
    const SnapCase cases[] = {
        {0, 10, 0},      {14, 10, 10},   {15, 10, 10},   {16, 10, 20}, {20, 10, 20}, {26, 10, 30},
        {-3, 10, 0},     {-17, 10, -10}, {-15, 10, -10}, {7, 3, 6},    {8, 3, 9},    {250, 500, 0},
        {251, 500, 500}, {999, 1, 999},  {5, 11, 0},     {6, 11, 11},
    };
    for (const SnapCase& c : cases)
        EXPECT_EQ(SnapCoordinate(c.value, c.grid), c.expected)
            << c.value << " on a grid of " << c.grid;
}

// Rounding up must not leave the int range. The largest int ends in 7 and would go to 2147483650,
// which does not fit, so it drops to 2147483640. Eleven less ends in 6 and does go up, to the same
// number. At the lower end, moving toward zero cannot overflow.
TEST(Snap, AtTheEndsOfTheIntRangeStaysWithinIt) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const SnapCase cases[] = {
        {kMax, 10, 2147483640},
        {kMax - 4, 10, 2147483640},
        {kMax - 11, 10, 2147483640},
        {kMax, 1000, 2147483000},
        {kMax, 1, kMax},
        {kMax, kMax, kMax},
        {kMin, 10, -2147483640},
        {kMin, 1, kMin},
        {kMin, kMax, -kMax},
        {kMin + 5, 10, -2147483640},
    };
    for (const SnapCase& c : cases)
        EXPECT_EQ(SnapCoordinate(c.value, c.grid), c.expected)
            << c.value << " on a grid of " << c.grid;
}

TEST(Snap, SnapsEachAxisOnItsOwn) {
    EXPECT_EQ(SnapPoint({14, 26}, 10), (Point{10, 30}));
    EXPECT_EQ(SnapPoint({15, 25}, 10), (Point{10, 20}));
}

// Colours are stored as decimal text: 0xFFFFFF is 16777215 and 0x777777 is 7829367.
TEST(EditorSettings, FreshProfileGivesTheDefaultsAndTheyAreWrittenBackUnderTheirKeys) {
    MemoryProfile profile;
    const EditorSettings s = EditorSettings::Read(profile);
    EXPECT_EQ(s.backgroundColour, 0xFFFFFFu);
    EXPECT_EQ(s.penColour, 0u);
    EXPECT_EQ(s.gridColour, 0x777777u);
    EXPECT_EQ(s.drawPolygon, 1);
    EXPECT_EQ(s.dragPreview, 1);
    EXPECT_EQ(s.penSize, 2);
    EXPECT_EQ(s.gridSize, 10);
    s.Write(profile);
    EXPECT_EQ(profile.Stored("Settings", "BGcolor"), "16777215");
    EXPECT_EQ(profile.Stored("Settings", "GRIDcolor"), "7829367");
    EXPECT_EQ(profile.Stored("Settings", "PENcolor"), "0");
    EXPECT_EQ(profile.Stored("Settings", "DrawPolygon"), "1");
    EXPECT_EQ(profile.Stored("Settings", "DragPreview"), "1");
    EXPECT_EQ(profile.Stored("Settings", "PenSize"), "2");
    EXPECT_EQ(profile.Stored("Settings", "GridSize"), "10");
}

// Switches are clamped like numbers, so 7 becomes 1 and -3 becomes 0. A stored colour of -1 gives
// 0, where a plain conversion to unsigned would give 0xFFFFFFFF.
TEST(EditorSettings, ValuesOutsideThePagesRangesAreBroughtIntoThem) {
    MemoryProfile profile;
    profile.WriteInt("Settings", "GridSize", 0);
    profile.WriteInt("Settings", "PenSize", 99);
    profile.WriteInt("Settings", "DrawPolygon", 7);
    profile.WriteInt("Settings", "DragPreview", -3);
    profile.WriteInt("Settings", "BGcolor", -1);
    profile.WriteInt("Settings", "PENcolor", 0x123456);
    const EditorSettings s = EditorSettings::Read(profile);
    EXPECT_EQ(s.gridSize, settings::GridSize.min);
    EXPECT_EQ(s.penSize, settings::PenSize.max);
    EXPECT_EQ(s.drawPolygon, 1);
    EXPECT_EQ(s.dragPreview, 0);
    EXPECT_EQ(s.backgroundColour, 0u);
    EXPECT_EQ(s.penColour, 0x123456u);
    EXPECT_EQ(s.MarkerRadius(), 12);
}

// Writes each call as a short line: "pen dotted", "fill last", "move 1 2", "line 3 4",
// "marker 5 6 4".
class RecordingCanvas : public EditorCanvas {
public:
    void SelectPen(EditorPen pen) override {
        // Indexed by the enum's value, so the names must stand in the order of EditorPen's
        // members, and a new pen needs its name here or the index runs past the array.
        const char* names[] = {"grid", "dotted", "curve"};
        calls.push_back(std::string("pen ") + names[static_cast<int>(pen)]);
    }
    void SelectFill(EditorFill fill) override {
        const char* names[] = {"node", "selected", "last"};
        calls.push_back(std::string("fill ") + names[static_cast<int>(fill)]);
    }
    void MoveTo(Point p) override { calls.push_back(Point("move", p)); }
    void LineTo(Point p) override { calls.push_back(Point("line", p)); }
    void Marker(Point c, int r) override {
        calls.push_back(Point("marker", c) + " " + std::to_string(r));
    }

    // The calls without the curve's own line steps, which are checked separately.
    std::vector<std::string> Outline() const {
        std::vector<std::string> kept;
        // Set by each pen call for the moves and lines after it. The pen call itself, fills and
        // markers are kept, so "pen curve", "move", "line", "fill last" becomes "pen curve", "fill
        // last".
        bool inCurve = false;
        for (const std::string& call : calls) {
            if (call.starts_with("pen"))
                inCurve = call == "pen curve";
            if (inCurve && (call.starts_with("line") || call.starts_with("move")))
                continue;
            kept.push_back(call);
        }
        return kept;
    }

    std::vector<std::string> calls;

private:
    static std::string Point(const char* what, Point p) {
        return std::string(what) + " " + std::to_string(p.x) + " " + std::to_string(p.y);
    }
};

class EditorPicture : public ::testing::Test {
protected:
    void Build(std::initializer_list<Point> points, bool close = false) {
        doc.OnNewDocument();
        doc.ReplaceCurve(CurveOf(points, close));
    }
    std::vector<std::string> Draw(bool polygon = true) {
        canvas.calls.clear();
        DrawEditorCurve(canvas, doc.CurveValue(), {doc.curveSettings.steps, polygon, 4});
        return canvas.Outline();
    }

    // The document writes to the profile when it is destroyed, so the profile must be declared
    // before it.
    MemoryProfile profile;
    ScriptedPrompt prompt;
    CVorlanEditorDoc doc{profile, prompt};
    RecordingCanvas canvas;
};

TEST_F(EditorPicture, EmptyCurveDrawsNothing) {
    Build({});
    EXPECT_TRUE(Draw().empty());
}

// The only node is both first and last. It is drawn twice in the same place, and the fill of the
// last node is the one that stays visible.
TEST_F(EditorPicture, OneNodeIsASingleGreenMarker) {
    Build({{5, 6}});
    EXPECT_EQ(Draw(),
              (std::vector<std::string>{"fill node", "marker 5 6 4", "fill last", "marker 5 6 4"}));
}

// An open curve gets its end lines even with the polygon off: N1 to N2, then N3 back to N2. The
// curve itself needs four nodes, so no curve pen is chosen.
TEST_F(EditorPicture, ThreeNodesShowMarkersAndBothEndLinesButNoCurve) {
    Build({{10, 10}, {20, 20}, {30, 10}});
    EXPECT_EQ(Draw(false), (std::vector<std::string>{
                               "fill node", "marker 10 10 4", "pen dotted", "move 10 10",
                               "line 20 20", "pen dotted", "move 30 10", "line 20 20", "fill node",
                               "marker 20 20 4", "fill last", "marker 30 10 4"}));
}

// A segment runs between the inner two of four neighbouring nodes, which leaves N1 to N2 and N3 to
// N4 to the dotted end lines. The marker of N4 comes after the curve.
TEST_F(EditorPicture, OpenCurveOfFourRunsFromTheSecondToTheThirdNodeOverThePolygon) {
    Build({{10, 100}, {100, 100}, {200, 200}, {300, 200}});
    const std::vector<std::string> expected = {
        "fill node",  "marker 10 100 4",  "pen dotted",      "move 10 100",  "line 100 100",
        "pen dotted", "move 300 200",     "line 200 200",    "fill node",    "marker 200 200 4",
        "fill node",  "marker 100 100 4", "pen dotted",      "move 100 100", "line 200 200",
        "pen curve",  "fill last",        "marker 300 200 4"};
    EXPECT_EQ(Draw(true), expected);
    // One segment of EditorSteps lines from N2 that ends on N3.
    const auto curveStart = std::find(canvas.calls.begin(), canvas.calls.end(), "pen curve");
    ASSERT_NE(curveStart, canvas.calls.end());
    EXPECT_EQ(*(curveStart + 1), "move 100 100");
    // With 10 steps, the curve is one move and ten lines, so its last line stands 11 places after
    // the pen call. The count below is these ten and the three dotted lines.
    EXPECT_EQ(*(curveStart + 1 + doc.curveSettings.steps), "line 200 200");
    EXPECT_EQ(std::count_if(canvas.calls.begin(), canvas.calls.end(),
                            [](const std::string& c) { return c.starts_with("line"); }),
              3 + doc.curveSettings.steps);
}

TEST_F(EditorPicture, WithoutThePolygonAnOpenCurveKeepsOnlyItsEndLines) {
    Build({{10, 100}, {100, 100}, {200, 200}, {300, 200}, {400, 100}});
    const auto outline = Draw(false);
    EXPECT_EQ(std::count(outline.begin(), outline.end(), "pen dotted"), 2);
}

// The polygon is one path from N1 round and back, with the markers drawn on the way and no fill
// for a last node. The curve follows as N2 to N3, N3 to N1 and N1 to N2, each with a move of its
// own; the first of the four moves is the polygon's.
TEST_F(EditorPicture, ClosedCurveOfThreeDrawsThreeSegmentsStartingAtTheSecondNode) {
    Build({{100, 100}, {300, 100}, {200, 300}}, true);
    const std::vector<std::string> expected = {"pen dotted",       "move 100 100", "fill node",
                                               "marker 100 100 4", "line 300 100", "fill node",
                                               "marker 300 100 4", "line 200 300", "fill node",
                                               "marker 200 300 4", "line 100 100", "pen curve"};
    EXPECT_EQ(Draw(true), expected);
    std::vector<std::string> moves;
    for (const std::string& call : canvas.calls)
        if (call.starts_with("move"))
            moves.push_back(call);
    EXPECT_EQ(moves, (std::vector<std::string>{"move 100 100", "move 300 100", "move 200 300",
                                               "move 100 100"}));
    EXPECT_EQ(canvas.calls.back(), "line 299 100")
        << "the last segment ends on N2, its rounding error truncated toward zero";
}

// The move to N1 and the closing line back to it stay when the sides between them are dropped, so
// that line begins and ends at (100, 100).
TEST_F(EditorPicture, ClosedCurveWithoutThePolygonLeavesOnlyALineOfNoLength) {
    Build({{100, 100}, {300, 100}, {200, 300}}, true);
    const auto outline = Draw(false);
    EXPECT_EQ(std::count_if(outline.begin(), outline.end(),
                            [](const std::string& c) { return c.starts_with("line"); }),
              1);
    EXPECT_EQ(outline[1], "move 100 100");
}

TEST_F(EditorPicture, SelectedNodesGetRedMarkersLastInChainOrder) {
    Build({{10, 10}, {20, 20}, {30, 30}});
    doc.SelectAll();
    const auto outline = Draw();
    // The last six calls are three pairs of fill and marker, drawn at the end so that nothing
    // covers them.
    const std::vector<std::string> tail(outline.end() - 6, outline.end());
    EXPECT_EQ(tail,
              (std::vector<std::string>{"fill selected", "marker 10 10 4", "fill selected",
                                        "marker 20 20 4", "fill selected", "marker 30 30 4"}));
}

// Each position gives four calls: a vertical line at x = s, then a horizontal one at y = s. A grid
// of 3 has 334 positions, and no line at 1000 because 3 does not divide it.
TEST(EditorGrid, LinesEveryGridSizeFromZeroToAThousandInclusive) {
    RecordingCanvas canvas;
    DrawEditorGrid(canvas, 250);
    std::vector<std::string> expected = {"pen grid"};
    for (int s = 0; s <= 1000; s += 250) {
        const std::string v = std::to_string(s);
        expected.insert(expected.end(), {"move " + v + " 0", "line " + v + " 1000", "move 0 " + v,
                                         "line 1000 " + v});
    }
    EXPECT_EQ(canvas.calls, expected);
    canvas.calls.clear();
    DrawEditorGrid(canvas, 3);
    EXPECT_EQ(canvas.calls.size(), 1 + 4 * 334u) << "0, 3, ..., 999";
}

// The last step lands on p2, whose 2147483647 becomes 2147483648 as a float and does not fit an
// int. The result stops at 2147483520, the largest float below that. One move and four steps make
// the five calls.
TEST(CurveSegment, HugeCoordinatesStopAtTheIntegerRange) {
    RecordingCanvas canvas;
    const CurvePoint p0{0, 0}, p1{0, 0}, p2{2147483647, 2147483647}, p3{2147483647, 2147483647};
    DrawCurveSegment(canvas, p0, p1, p2, p3, 4);
    ASSERT_EQ(canvas.calls.size(), 5u);
    EXPECT_EQ(canvas.calls.back(), "line 2147483520 2147483520");
}

} // namespace
