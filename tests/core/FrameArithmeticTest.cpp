// The main frame's arithmetic: splitter shares, the stored window placement and the texts of
// the status panes.
#include "core/frame/SplitterShare.h"
#include "core/frame/StatusPanes.h"
#include "core/frame/WindowPlacement.h"
#include "core/model/Rect.h"
#include "core/platform/MemoryProfile.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Checks pure calculations against fixed numbers, mostly by running tables of cases through one
// function and comparing the result. Splitter tests go from widths to a percentage and back, where
// truncation loses a pixel or a per cent. Placement tests follow a rectangle from its stored text
// through parsing, the cut to the desktop and the move onto a screen, and then through a profile
// held in memory. ScreenCase, kMin and kMax are shared by the tests that push rectangles to the
// ends of the integer range. The last tests compare whole pane texts.
TEST(SplitterShare, KeepsTheShareThatTheLastLayoutLeft) {
    EXPECT_EQ(PaneShare(600, 393), 60);
    // The bar's 7 pixels come off first, leaving 1393. 60 per cent of that is 835.8 and 40 per
    // cent is 557.2, and each is truncated by itself, so the two panes add up to 1392 and one
    // pixel goes to neither.
    EXPECT_EQ(PaneSizes(60, 1400, 7, kMinimumPaneWidth), (std::pair{835, 557}));
    EXPECT_EQ(PaneShare(699, 300), 69) << "truncated, not rounded";
    EXPECT_EQ(PaneShare(0, 500), 0);
    EXPECT_EQ(PaneSizes(70, 1000, 6, kMinimumPaneWidth), (std::pair{695, 298}));
    // One per cent of the remaining 94 pixels truncates to 0 and is raised to 20. The other pane
    // still gets its 93, so in a very narrow frame the two sizes together exceed the space.
    EXPECT_EQ(PaneSizes(1, 100, 6, kMinimumPaneWidth), (std::pair{20, 93}))
        << "each pane keeps its minimum width";
}

// Recomputing the share on every resize would let it creep down, since 695 of 993 truncates to 69.
// The old share is therefore kept as long as the current sizes equal the ones last laid out, and
// is computed anew only when they differ.
TEST(SplitterShare, OnlyAMovedBarGivesANewShare) {
    // The splitter laid out 695 and 298 from a share of 70, which they would give back as 69.
    EXPECT_EQ(ShareBeforeResize(70, {695, 298}, 695, 298), 70);
    EXPECT_EQ(ShareBeforeResize(70, {695, 298}, 600, 393), 60) << "the user moved the bar";
    EXPECT_EQ(ShareBeforeResize(70, {-1, -1}, 699, 300), 69) << "nothing laid out yet";
}

struct RectCase {
    Rect rect;
    // Serves both as the expected output of formatting and as the input for parsing, so each case
    // is checked in both directions.
    const char* text;
};

// The minus sign counts as one of the four characters, so -8 becomes -008 and the columns stay in
// place.
TEST(WindowPlacement, RectIsPrintedWithFourDigitsAndReadAtFixedOffsets) {
    const RectCase cases[] = {
        {{10, 10, 610, 410}, "0010 0010 0610 0410"},
        {{-8, -8, 1288, 1032}, "-008 -008 1288 1032"},
        {{0, 0, 9999, 9999}, "0000 0000 9999 9999"},
    };
    for (const RectCase& c : cases) {
        EXPECT_EQ(FormatPlacementRect(c.rect), c.text);
        const Rect back = ParsePlacementRect(c.text);
        EXPECT_EQ(back.left, c.rect.left);
        EXPECT_EQ(back.top, c.rect.top);
        EXPECT_EQ(back.right, c.rect.right);
        EXPECT_EQ(back.bottom, c.rect.bottom);
    }
    // A number wider than four characters shifts the others, which are still read at 5, 10
    // and 15.
    const std::string wide = FormatPlacementRect({-1000, 20, 300, 400});
    EXPECT_EQ(wide, "-1000 0020 0300 0400");
    // With -1000 taking five characters, offsets 5, 10 and 15 each land on the space before a
    // number. Parsing skips that space, so a shift of one character still gives the right values.
    const Rect shifted = ParsePlacementRect(wide);
    EXPECT_EQ(shifted.left, -1000);
    EXPECT_EQ(shifted.top, 20);
    EXPECT_EQ(shifted.right, 300);
    EXPECT_EQ(shifted.bottom, 400);
    // The text ends before offset 10, so right and bottom have nothing to read and become 0.
    const Rect cut = ParsePlacementRect("0010 0020");
    EXPECT_EQ(cut.right, 0);
    EXPECT_EQ(cut.bottom, 0);
    // A number too large for an int stops at the largest int instead of wrapping round.
    EXPECT_EQ(ParsePlacementRect("99999999999999999999").left, 2147483647);
}

struct ScreenCase {
    Rect stored;
    Rect placed;
    const char* why;
};

// A rectangle that shows on some screen is left alone, even if it sticks out. Otherwise it moves
// just far enough to lie on the first screen: 3000 to 3600 becomes 680 to 1280, keeping its width
// of 600. If it is larger than that screen, its left and top edges win and go to 0.
TEST(WindowPlacement, AWindowOffEveryScreenIsBroughtOntoTheFirst) {
    const std::vector<Rect> screens = {{0, 0, 1280, 900}, {1280, 0, 2560, 1024}};
    const ScreenCase cases[] = {
        {{10, 10, 610, 410}, {10, 10, 610, 410}, "on the first screen"},
        {{2000, 100, 2600, 500}, {2000, 100, 2600, 500}, "partly on the second"},
        {{-8, -8, 1288, 908}, {-8, -8, 1288, 908}, "a maximized window's border"},
        {{3000, 200, 3600, 600}, {680, 200, 1280, 600}, "right of both screens"},
        {{-900, -700, -300, -300}, {0, 0, 600, 400}, "above and left of them"},
        {{100, 1500, 1700, 2600},
         {0, 0, 1600, 1024},
         "taller than the desktop: cut, its top left shows"},
    };
    for (const ScreenCase& c : cases) {
        const Rect placed = KeepOnScreen(c.stored, screens);
        EXPECT_EQ(FormatPlacementRect(placed), FormatPlacementRect(c.placed)) << c.why;
    }
}

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The desktop is the box around both screens, 2560 by 1024. The size is cut before visibility is
// judged: -100000 to 2000 keeps its left edge and shrinks to 2560 wide, which ends at -97440, off
// the screens, so it is then moved to 0. A right edge left of the left edge counts as width 0.
TEST(WindowPlacement, AWindowIsNeverLargerThanTheDesktop) {
    const std::vector<Rect> screens = {{0, 0, 1280, 900}, {1280, 0, 2560, 1024}};
    const ScreenCase cases[] = {
        {{0, 0, kMax, kMax}, {0, 0, 2560, 1024}, "the whole integer range from the corner"},
        {{0, 0, 20000, 20000}, {0, 0, 2560, 1024}, "twenty thousand pixels square"},
        {{kMin, kMin, kMax, kMax}, {0, 0, 2560, 1024}, "from edge to edge of the integers"},
        {{-100000, 100, 2000, 500}, {0, 100, 2560, 500}, "cut, it has left the screens"},
        {{kMax - 10, kMax - 10, kMax, kMax}, {1270, 890, 1280, 900}, "at the far corner"},
        {{kMin, 0, kMin + 100, 100}, {0, 0, 100, 100}, "at the near edge"},
        {{kMax, kMax, kMin, kMin}, {1280, 900, 1280, 900}, "inside out: no size at all"},
    };
    for (const ScreenCase& c : cases) {
        const Rect placed = KeepOnScreen(c.stored, screens);
        EXPECT_EQ(FormatPlacementRect(placed), FormatPlacementRect(c.placed)) << c.why;
    }
}

// Every corner of the integers, with and without screens: the width and height an int holds
// and the desktop allows, and with screens a window that shows on one of them.
TEST(WindowPlacement, AnyStoredValuesGiveAWindowTheScreensCanShow) {
    // Eight values for each of four edges give 4096 rectangles, tried once with the two screens
    // and once with none.
    const std::int32_t values[] = {kMin, kMin + 1, -1, 0, 1, 1000, kMax - 1, kMax};
    const std::vector<Rect> screens = {{0, 0, 1280, 900}, {1280, 0, 2560, 1024}};
    for (const auto& shown : {screens, std::vector<Rect>{}})
        for (const std::int32_t left : values)
            for (const std::int32_t top : values)
                for (const std::int32_t right : values)
                    for (const std::int32_t bottom : values) {
                        const Rect r = KeepOnScreen({left, top, right, bottom}, shown);
                        // Subtracted in 64 bits, because kMax - kMin is 4294967295 and would
                        // overflow an int.
                        const std::int64_t width = std::int64_t{r.right} - r.left;
                        const std::int64_t height = std::int64_t{r.bottom} - r.top;
                        // The assertions show only the computed numbers, so the trace adds the
                        // stored rectangle that led to them.
                        SCOPED_TRACE(FormatPlacementRect({left, top, right, bottom}));
                        ASSERT_GE(width, 0);
                        ASSERT_GE(height, 0);
                        ASSERT_LE(width, kMax);
                        ASSERT_LE(height, kMax);
                        if (shown.empty())
                            continue;
                        ASSERT_LE(width, 2560);
                        ASSERT_LE(height, 1024);
                        // An empty window is left out because it covers no pixel: one at 0 0 0 0
                        // has right equal to 0 and would fail the strict comparison.
                        if (width > 0 && height > 0) {
                            ASSERT_TRUE(r.left < 2560 && r.right > 0 && r.top < 1024 &&
                                        r.bottom > 0);
                        }
                    }
    // The left and top edges stay and the far edges are pulled in: -1 - kMin is exactly kMax, the
    // widest extent an int can hold.
    EXPECT_EQ(FormatPlacementRect(KeepOnScreen({kMin, kMin, kMax, kMax}, {})),
              FormatPlacementRect({kMin, kMin, -1, -1}))
        << "without a screen, only what an int holds";
}

TEST(WindowPlacement, AbsentOrUnusableValuesGiveTheDefaultNormalWindow) {
    MemoryProfile profile;
    WindowPlacement p = WindowPlacement::Read(profile);
    EXPECT_EQ(FormatPlacementRect(p.normal), "0010 0010 0610 0410");
    EXPECT_FALSE(p.iconized);
    EXPECT_FALSE(p.maximized);
    // This text parses without trouble, but right lies left of left. Read replaces such a
    // rectangle with the default, whereas KeepOnScreen turns one into a window of no size.
    profile.WriteString("WindowPos", "Rect", "0500 0500 0100 0100");
    p = WindowPlacement::Read(profile);
    EXPECT_EQ(FormatPlacementRect(p.normal), "0010 0010 0610 0410");
}

TEST(WindowPlacement, RoundTripsThroughTheProfile) {
    MemoryProfile profile;
    WindowPlacement p;
    p.normal = {-8, 30, 1200, 900};
    p.iconized = true;
    p.maximized = true;
    p.Write(profile);
    // The stored texts are checked as well as the values read back, since a format changed in both
    // Write and Read would still round-trip but no longer match profiles already saved.
    EXPECT_EQ(profile.Stored("WindowPos", "Rect"), "-008 0030 1200 0900");
    EXPECT_EQ(profile.Stored("WindowPos", "iconized"), "1");
    EXPECT_EQ(profile.Stored("WindowPos", "maximized"), "1");
    const WindowPlacement back = WindowPlacement::Read(profile);
    EXPECT_EQ(FormatPlacementRect(back.normal), "-008 0030 1200 0900");
    EXPECT_TRUE(back.iconized);
    EXPECT_TRUE(back.maximized);
}

struct PolygonCase {
    // Kept as an int so that a case can hold 2, for which the pane text is empty.
    int solid;
    int steps;
    int nodes;
    int sections;
    const char* text;
};

TEST(StatusPanes, TextsOfTheIndicatorPanes) {
    EXPECT_EQ(StepsPaneText(10), "Steps: 10");
    EXPECT_EQ(NodesPaneText(0), "Nodes: 0");
    // For solid 0 the count is (nodes - 3) * steps * (sections - 1): 1 * 5 * 23 = 115, and three
    // nodes give 0. The last case, 99999997 * 40 * 199, is far beyond 32 bits, so the product must
    // be formed in a wider type. For solid 1 the text carries a tilde.
    const PolygonCase cases[] = {
        {0, 5, 4, 24, "Polygons: 115"},
        {1, 5, 4, 24, "Polygons: ~15"},
        {0, 5, 3, 24, "Polygons: 0"},
        {1, 5, 0, 24, "Polygons: ~0"},
        {2, 5, 9, 24, ""},
        {0, 40, 100000000, 200, "Polygons: 795999976120"},
    };
    for (const PolygonCase& c : cases)
        EXPECT_EQ(PolygonsPaneText(static_cast<Solid>(c.solid), c.steps, c.nodes, c.sections),
                  c.text);
}

// The value is 100 * pixels / units, rounded and not truncated: 1 to 6 is 16.66 and shows as 16.7.
// A decimal of zero is dropped, so 1 to 2 reads 50%.
TEST(StatusPanes, ScaleIsInPerCentWithAtMostOneDecimal) {
    const struct {
        int pixels, units;
        const char* text;
    } cases[] = {{1, 1, "Zoom: 100%"},  {16, 1, "Zoom: 1600%"}, {3, 1, "Zoom: 300%"},
                 {1, 2, "Zoom: 50%"},   {1, 8, "Zoom: 12.5%"},  {1, 3, "Zoom: 33.3%"},
                 {1, 6, "Zoom: 16.7%"}, {1, 7, "Zoom: 14.3%"}};
    for (const auto& c : cases)
        EXPECT_EQ(ScalePaneText(c.pixels, c.units), c.text);
}

} // namespace
