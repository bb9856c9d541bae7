// The part of curve space that the editor's picture of a curve covers, for Fit Curve.
#pragma once

#include "core/model/Curve.h"
#include "core/model/Rect.h"

#include <optional>

// The smallest rectangle (right and bottom included) around every node and every drawn
// sample of the curve's pieces, which may swing outside the nodes; none for an empty curve.
std::optional<Rect> PictureBounds(CurveView curve, int steps);
