/*
 * Slides a four-point window along a curve, one point per call of Next, wrapping round when the
 * curve is closed and counting from the far end in reverse.
 */
#include "core/curve/CurveWindows.h"

int CurveWindows::PieceCount(CurveView curve) {
    const int count = curve.Count();
    if (curve.Closed())
        return count >= 3 ? count : 0;
    return count >= 4 ? count - 3 : 0;
}

CurveWindows::CurveWindows(CurveView curve, Direction direction)
    : m_curve(curve), m_forward(direction == Direction::Forward),
      m_pieces(static_cast<std::size_t>(PieceCount(curve))) {}

const CurvePoint* CurveWindows::Along(std::size_t k) const {
    const std::size_t count = m_curve.Points().size();
    // One subtraction is enough, as k reaches at most count + 2 and a closed curve with pieces has
    // at least three points.
    const std::size_t wrapped = k < count ? k : k - count;
    return &m_curve[m_forward ? wrapped : count - 1 - wrapped];
}

bool CurveWindows::Next(CurveWindow& window) {
    if (m_next == m_pieces)
        return false;
    window = {Along(m_next), Along(m_next + 1), Along(m_next + 2), Along(m_next + 3)};
    ++m_next;
    return true;
}
