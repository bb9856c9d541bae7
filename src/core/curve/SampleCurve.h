// Samples a whole curve piece by piece and hands each point to the caller as it comes; it
// stores nothing and allocates nothing.
#pragma once

#include "core/curve/CurveWindows.h"
#include "core/curve/SplineStepper.h"

// EndInclusive: the curve's start once, then t = 1/s ... 1 of every piece.
// StartInclusive: t = 0 ... (s-1)/s of every piece, never reaching a piece's end node.
enum class SampleMode { EndInclusive, StartInclusive };

// The exports' refusal of a curve without a spline piece (SamplePointCount 0).
inline constexpr const char* kNoSplineMessage = "No spline to export!";

// The number of points SampleCurve gives for a curve.
inline int SamplePointCount(CurveView curve, int steps, SampleMode mode) {
    const int pieces = CurveWindows::PieceCount(curve);
    if (pieces == 0)
        return 0;
    return pieces * steps + (mode == SampleMode::EndInclusive ? 1 : 0);
}

// Calls emit(x, y) with each sample in Real precision.
template <class Real, class Emit>
void SampleCurve(CurveView curve, int steps, Direction direction, SampleMode mode, Emit&& emit) {
    CurveWindows windows(curve, direction);
    CurveWindow window{};
    bool first = true;
    while (windows.Next(window)) {
        SplineStepper<Real> stepper(*window.p0, *window.p1, *window.p2, *window.p3, steps);
        if (mode == SampleMode::EndInclusive) {
            if (first)
                emit(stepper.X(), stepper.Y());
            for (int i = 0; i < steps; ++i) {
                stepper.Advance();
                emit(stepper.X(), stepper.Y());
            }
        } else {
            for (int i = 0; i < steps; ++i) {
                emit(stepper.X(), stepper.Y());
                stepper.Advance();
            }
        }
        first = false;
    }
}
