#include "core/preview/PreviewCamera.h"

void PreviewCamera::Press(int x, int y) {
    m_captured = true;
    m_lastX = x;
    m_lastY = y;
}

bool PreviewCamera::Release() {
    if (!m_captured)
        return false;
    m_captured = false;
    m_lastX = -1;
    m_lastY = -1;
    return true;
}

MoveEffect PreviewCamera::Move(int x, int y, DragButton button) {
    if (!m_captured)
        return MoveEffect::None;
    MoveEffect effect = MoveEffect::Repaint;
    if (button == DragButton::Left) {
        TurnBy(static_cast<float>(x - m_lastX) * kDegreesPerPixel,
               static_cast<float>(y - m_lastY) * kDegreesPerPixel);
    } else if (button == DragButton::Right) {
        const float distance = m_distance + static_cast<float>(y - m_lastY) * kDistancePerPixel;
        m_distance = distance < kNearestDistance ? kNearestDistance : distance;
        effect = MoveEffect::Reproject;
    }
    m_lastX = x;
    m_lastY = y;
    return effect;
}

void PreviewCamera::TurnBy(float turn, float tilt) {
    m_turn += turn;
    m_tilt += tilt;
}

void PreviewCamera::ResetTurnAndTilt() {
    m_turn = 0.0f;
    m_tilt = 0.0f;
}
