#include "core/curve/CurveWindows.h"

int CurveWindows::PieceCount(const CurveRef& curve) {
    if (curve.closed)
        return curve.count >= 3 ? curve.count : 0;
    return curve.count >= 4 ? curve.count - 3 : 0;
}

CurveWindows::CurveWindows(const CurveRef& curve, Direction direction)
    : m_start(direction == Direction::Forward ? curve.first : curve.last), m_closed(curve.closed),
      m_forward(direction == Direction::Forward) {
    if (PieceCount(curve) == 0 || m_start == nullptr)
        return;
    m_refs.p0 = m_start;
    m_refs.p1 = Step(m_refs.p0);
    m_refs.p2 = Step(m_refs.p1);
    m_refs.p3 = Step(m_refs.p2);
    m_done = m_refs.p1 == nullptr || m_refs.p2 == nullptr || m_refs.p3 == nullptr;
}

// In a closed curve a reference that steps past the end starts again at the beginning.
const CNode* CurveWindows::Step(const CNode* node) const {
    if (node == nullptr)
        return nullptr;
    const CNode* following = m_forward ? node->next : node->previous;
    return following == nullptr && m_closed ? m_start : following;
}

bool CurveWindows::Next(CurveWindow& window) {
    if (m_done)
        return false;
    window = m_refs;
    m_refs.p0 = Step(m_refs.p0);
    m_refs.p1 = Step(m_refs.p1);
    m_refs.p2 = Step(m_refs.p2);
    m_refs.p3 = Step(m_refs.p3);
    m_done = m_closed ? m_refs.p0 == m_start : m_refs.p3 == nullptr;
    return true;
}
