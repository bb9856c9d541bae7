// The curve as the exports measure it, sampled with the curve settings' steps: its size and
// base line, which the mapping scales by, and the faults the POV-Ray export checks for.
#pragma once

#include "core/curve/CurveSettings.h"
#include "core/model/Curve.h"

#include <cstdint>

struct CurveMeasure {
    bool orderFault = false;   // a node lies lower in the window than the node before it
    bool axisFault = false;    // a sampled point has x < 0 or y < 0
    float extent = 0;          // the larger side of the sampled curve's bounding box
    std::int64_t baseLine = 0; // the sampled curve's largest y, rounded
};

CurveMeasure MeasureCurve(CurveView curve, const CurveSettings& sampling);
