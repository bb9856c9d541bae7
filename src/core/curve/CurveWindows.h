// Enumerates the four-node windows of a curve, one per spline piece, in the direction of
// travel: n - 3 windows for an open curve of n >= 4 nodes, n for a closed one (n >= 3).
#pragma once

#include "core/curve/CurveRef.h"

struct CurveWindow {
    const CNode* p0;
    const CNode* p1;
    const CNode* p2;
    const CNode* p3;
};

class CurveWindows {
public:
    CurveWindows(const CurveRef& curve, Direction direction);

    // Fills `window` with the next window; false once every window has been given.
    bool Next(CurveWindow& window);

    // How many windows a curve has: the number of its spline pieces.
    static int PieceCount(const CurveRef& curve);

private:
    const CNode* Step(const CNode* node) const;

    CurveWindow m_refs{};
    const CNode* m_start = nullptr;
    bool m_closed = false;
    bool m_forward = true;
    bool m_done = true;
};
