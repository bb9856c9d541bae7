// The turn of three nodes decides which way the solids and the VRML world face; file
// coordinates are unbounded, so its sign must hold at the ends of the 32-bit range.
#include "core/curve/NodeGeometry.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

TEST(NodeGeometry, TurnSignHoldsAcrossTheWholeRange) {
    struct Row {
        CurvePoint a, b, c;
        std::int64_t turn;
    } const rows[] = {
        {{0, 0}, {10, 0}, {10, 10}, 1},
        {{0, 0}, {10, 0}, {10, -10}, -1},
        {{0, 0}, {10, 10}, {20, 20}, 0},
        // Each product is near 2^64: beyond 64 bits, whose overflow flipped the sign.
        {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, 1},
        {{INT_MIN, INT_MAX}, {INT_MAX, INT_MAX}, {INT_MAX, INT_MIN}, -1},
        {{INT_MIN, INT_MIN}, {0, 0}, {INT_MAX, INT_MAX}, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(TurnCross(row.a, row.b, row.c), row.turn)
            << row.a.x << "," << row.a.y << " " << row.b.x << "," << row.b.y;
}

} // namespace
