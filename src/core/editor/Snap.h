// The editor's grid snap: while the grid is on, every mouse point is moved to a grid point.
#pragma once

#include "core/model/Node.h"
#include "core/model/Point.h"

// One coordinate: to the nearest multiple of `grid`, an exact half going down; a negative
// coordinate moves toward zero, and one whose multiple above lies beyond the int range goes
// down to the last one within it. `grid` must be at least 1.
int SnapCoordinate(int value, int grid);
Point SnapPoint(Point point, int grid);
