// Catmull-Rom nodes for a curve given only as dense samples: the nodes lie on the samples, more
// of them where the curve bends, until every sample lies within the tolerance of the curve
// through them and every point of that curve within it of the samples.
#pragma once

#include "core/model/Curve.h"

#include <cstddef>
#include <vector>

struct FitPoint {
    double x;
    double y;
    friend bool operator==(const FitPoint&, const FitPoint&) = default;
};

// What the curve's samples are and where to start: the breaks are samples that must be nodes
// (the original's corners and joins). A closed run lists each sample once.
struct FitInput {
    std::vector<FitPoint> samples;
    std::vector<std::size_t> breaks;
    bool closed = false;
};

// The curve, in editor units, within `tolerance` of the samples before its nodes are rounded to
// whole units; the rounding moves it by at most 0.625 units more in x and in y (the Catmull-Rom
// weights' magnitudes add up to 1.25 at most). An open curve's first and last nodes are its
// end controls, set so that it leaves its ends along the samples. Two samples at least (three
// for a closed run).
Curve FitCatmullRom(const FitInput& input, double tolerance);

// The point of the uniform Catmull-Rom piece from b to c at t in [0, 1].
FitPoint CatmullRom(const FitPoint& a, const FitPoint& b, const FitPoint& c, const FitPoint& d,
                    double t);

// Moves and scales the samples, y downward, so that their box starts at the area's top left
// (with `fromAxis`, x keeps its distance from the axis where none is negative, as a profile's
// does) and its larger side is `size` units; false, and the samples as they were, when they
// have no size.
bool PlaceInArea(std::vector<FitPoint>& samples, double size, bool fromAxis);
