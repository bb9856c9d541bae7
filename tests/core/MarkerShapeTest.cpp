// The pixels of a node's marker: a disc in the square from (x - r, y - r) to (x + r, y + r),
// right and bottom edges left out, and the fill inside its one-pixel outline.
#include "core/editor/MarkerShape.h"

#include <gtest/gtest.h>

namespace {

TEST(MarkerShape, TheDiscFillsItsSquareAndTheFillLiesInsideTheOutline) {
    const struct {
        int radius;
        std::vector<MarkerRow> disc, inside;
    } cases[] = {
        {1, {{-1, -1, 0}, {0, -1, 0}}, {}},
        {3,
         {{-3, -2, 1}, {-2, -3, 2}, {-1, -3, 2}, {0, -3, 2}, {1, -3, 2}, {2, -2, 1}},
         {{-2, -2, 1}, {-1, -2, 1}, {0, -2, 1}, {1, -2, 1}}},
        {4,
         {{-4, -2, 1},
          {-3, -3, 2},
          {-2, -4, 3},
          {-1, -4, 3},
          {0, -4, 3},
          {1, -4, 3},
          {2, -3, 2},
          {3, -2, 1}},
         {{-3, -2, 1}, {-2, -3, 2}, {-1, -3, 2}, {0, -3, 2}, {1, -3, 2}, {2, -2, 1}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MarkerDisc(c.radius), c.disc) << c.radius;
        EXPECT_EQ(MarkerInside(c.radius), c.inside) << c.radius;
    }
    // The largest marker (pen size 10) still fills its square's rows and columns.
    const std::vector<MarkerRow> large = MarkerDisc(12);
    ASSERT_EQ(large.size(), 24u);
    EXPECT_EQ(large.front().dy, -12);
    EXPECT_EQ(large.back().dy, 11);
    EXPECT_EQ(large[12].left, -12);
    EXPECT_EQ(large[12].right, 11);
}

} // namespace
