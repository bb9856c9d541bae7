#include "core/editor/Snap.h"

#include "core/model/Point.h"

#include <cassert>
#include <limits>

int SnapCoordinate(int value, int grid) {
    assert(grid >= 1 && "the grid size must be at least 1; the profile values are clamped");
    const int remainder = value % grid; // takes the sign of value
    const int below = value - remainder;
    // Within half a grid of the largest int the grid line above lies beyond it.
    if (remainder > grid / 2 && below <= std::numeric_limits<int>::max() - grid)
        return below + grid;
    return below;
}

Point SnapPoint(Point point, int grid) {
    return {SnapCoordinate(point.x, grid), SnapCoordinate(point.y, grid)};
}
