// Enumerates the four-point windows of a curve, one per spline piece, in the direction of
// travel: n - 3 windows for an open curve of n >= 4 points, n for a closed one (n >= 3).
#pragma once

#include "core/model/Curve.h"

#include <cstddef>

enum class Direction { Forward, Reverse };

struct CurveWindow {
    const CurvePoint* p0;
    const CurvePoint* p1;
    const CurvePoint* p2;
    const CurvePoint* p3;
};

class CurveWindows {
public:
    CurveWindows(CurveView curve, Direction direction);
    // The windows point into the curve, which a temporary would not outlive.
    CurveWindows(Curve&& curve, Direction direction) = delete;

    // Fills `window` with the next window; false once every window has been given.
    bool Next(CurveWindow& window);

    // How many windows a curve has: the number of its spline pieces.
    static int PieceCount(CurveView curve);

private:
    // The point `k` places along the direction of travel from the start; a closed curve's
    // windows run past its end into its beginning, never by more than one round.
    const CurvePoint* Along(std::size_t k) const;

    CurveView m_curve;
    bool m_forward = true;
    std::size_t m_next = 0;
    std::size_t m_pieces = 0;
};
