/*
 * Measures a curve in one of two ways: from its nodes when it has no spline piece, otherwise from
 * the samples taken along its pieces. MeasureCurve picks the way and hands the same result
 * structure to the helper, which fills in the size and base line; the order of the nodes is tested
 * separately.
 */
#include "core/export/CurveMeasure.h"

#include "core/curve/NodeGeometry.h"
#include "core/curve/SampleCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace {

// Window y grows downward, so a larger y is lower; two nodes at the same height are no fault.
bool HasNodeBelowPredecessor(std::span<const CurvePoint> points) {
    return std::adjacent_find(points.begin(), points.end(),
                              [](const CurvePoint& node, const CurvePoint& next) {
                                  return next.y > node.y;
                              }) != points.end();
}

// An open curve without a spline piece: the bounds come from its nodes.
void MeasureNodeExtent(CurveView curve, CurveMeasure& measure) {
    const NodeBounds bounds = MeasureNodes(curve.Points());
    measure.baseLine = bounds.largestY;
    // The bounds become floats before they are subtracted, so the difference is not taken in their
    // own type.
    measure.extent =
        std::max(static_cast<float>(bounds.largestX) - static_cast<float>(bounds.smallestX),
                 static_cast<float>(bounds.largestY) - static_cast<float>(bounds.smallestY));
}

// Every sample after the curve's start, which is tested again as the end of the last piece
// of a closed curve and never for an open one.
void MeasureSamples(CurveView curve, int steps, CurveMeasure& measure) {
    float largestX = 0;
    float largestY = 0;
    float smallestX = std::numeric_limits<float>::max();
    float smallestY = std::numeric_limits<float>::max();
    bool start = true;
    SampleCurve<float>(curve, steps, Direction::Forward, SampleMode::EndInclusive,
                       [&](float x, float y) {
                           // The callback sees one point after another without an index, so this
                           // flag is what drops the first.
                           if (start) {
                               start = false;
                               return;
                           }
                           if (x < 0 || y < 0)
                               measure.axisFault = true;
                           if (y > largestY)
                               largestY = y;
                           if (x > largestX)
                               largestX = x;
                           if (y < smallestY)
                               smallestY = y;
                           if (x < smallestX)
                               smallestX = x;
                       });
    measure.extent = std::max(largestX - smallestX, largestY - smallestY);
    // Rounds to the nearest whole number, a half going up: 12.5 gives 13 and 12.4 gives 12.
    measure.baseLine = static_cast<std::int64_t>(std::floor(largestY + 0.5f));
}

} // namespace

CurveMeasure MeasureCurve(CurveView curve, const CurveSettings& sampling) {
    CurveMeasure measure;
    // An empty curve keeps the defaults: no faults, and zero for extent and base line.
    if (curve.Empty())
        return measure;
    if (!curve.Closed())
        measure.orderFault = HasNodeBelowPredecessor(curve.Points());
    // Without a piece nothing is sampled, so axisFault stays false on this path.
    if (CurveWindows::PieceCount(curve) == 0)
        MeasureNodeExtent(curve, measure);
    else
        MeasureSamples(curve, sampling.steps, measure);
    return measure;
}
