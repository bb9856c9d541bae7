#include "core/editor/Snap.h"

#include "core/model/Point.h"

#include <cassert>

int SnapCoordinate(int value, int grid) {
    assert(grid >= 1 && "the grid size must be at least 1; the profile values are clamped");
    const int remainder = value % grid; // takes the sign of value
    return remainder > grid / 2 ? value - remainder + grid : value - remainder;
}

Point SnapPoint(Point point, int grid) {
    return {SnapCoordinate(point.x, grid), SnapCoordinate(point.y, grid)};
}
