/*
 * Keeps the view as three angles and a distance: a point of the solid is spun, turned and tilted,
 * and then seen from a camera on the positive z axis that looks towards the origin. Mouse moves
 * count from the last position, so a Move without a Press before it does nothing. Fit, Wheel and
 * Project share this geometry; Fit depends on the present angles, while the wheel's bounds hold
 * for every view.
 */
#include "core/preview/PreviewCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The turntable's tilt that stands the solid's axis upright on the screen.
constexpr float kAxisUpright = -90.0f;
// How much nearer than the near plane the wheel keeps the box's bounding sphere.
constexpr double kWheelClearance = 1.05;
// The farthest the wheel goes, in radii of the box's bounding sphere: the solid still
// covers about a seventh of the pane's height there.
constexpr double kFarthestRadii = 20.0;

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// The three rotations turn the same way as glRotatef, here y towards z for a positive angle;
// otherwise ToView would disagree with the drawn frame.
MeshVector RotateX(MeshVector v, double degrees) {
    const double c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
    return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
}

MeshVector RotateY(MeshVector v, double degrees) {
    const double c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
    return {c * v.x + s * v.z, v.y, c * v.z - s * v.x};
}

MeshVector RotateZ(MeshVector v, double degrees) {
    const double c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
    return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

std::array<MeshVector, 8> Corners(const SolidBox& box) {
    std::array<MeshVector, 8> corners;
    // Bits 0, 1 and 2 of `i` choose max over min in x, y and z: corner 5 is (max.x, min.y, max.z).
    for (int i = 0; i < 8; ++i)
        corners[static_cast<std::size_t>(i)] = {(i & 1) ? box.max.x : box.min.x,
                                                (i & 2) ? box.max.y : box.min.y,
                                                (i & 4) ? box.max.z : box.min.z};
    return corners;
}

// The solid turns about the origin, so this sphere holds it in every view.
double BoundingRadius(const SolidBox& box) {
    double radius = 0.0;
    for (const MeshVector& c : Corners(box))
        radius = std::max(radius, std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z));
    return radius;
}

double FocalLength() {
    // For 40 degrees this is 1 / tan 20 = 2.747: a point at depth 2.747 reaches the pane's upper
    // edge at height 1.
    return 1.0 / std::tan(Radians(PreviewCamera::kFieldOfView / 2));
}

} // namespace

std::optional<SolidBox> BoxOf(const Mesh& mesh) {
    const std::uint32_t count = static_cast<std::uint32_t>(mesh.VertexCount());
    if (count == 0)
        return std::nullopt;
    // Starts from a vertex and not from zero, which would draw the origin into the box of a mesh
    // that lies away from it.
    SolidBox box{mesh.Position(0), mesh.Position(0)};
    for (std::uint32_t i = 1; i < count; ++i) {
        const MeshVector p = mesh.Position(i);
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
    }
    return box;
}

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
    const float dx = static_cast<float>(x - m_lastX) * kDegreesPerPixel;
    const float dy = static_cast<float>(y - m_lastY) * kDegreesPerPixel;
    if (button == DragButton::Left || button == DragButton::ShiftLeft) {
        // True when exactly one of Shift and the turntable setting is on, so each of them swaps
        // the two kinds of drag.
        if ((button == DragButton::ShiftLeft) != m_turntableDrag)
            SpinBy(dx, dy);
        else
            TurnBy(dx, dy);
    } else if (button == DragButton::Right) {
        // Dragging down moves the camera away, 20 pixels by 1.0. Only the near side is limited, so
        // the distance may end up outside the wheel's bounds.
        const float distance = m_distance + static_cast<float>(y - m_lastY) * kDistancePerPixel;
        m_distance = distance < kNearestDistance ? kNearestDistance : distance;
        effect = MoveEffect::Reproject;
    }
    // Done for every button state, so that the next step measures from here and does not jump.
    m_lastX = x;
    m_lastY = y;
    return effect;
}

void PreviewCamera::TurnBy(float turn, float tilt) {
    m_turn += turn;
    m_tilt += tilt;
}

void PreviewCamera::SpinBy(float spin, float tilt) {
    m_spin += spin;
    m_tilt += tilt;
}

void PreviewCamera::Home() {
    m_turn = 0.0f;
    m_spin = 0.0f;
    m_tilt = m_start == StartView::Side ? kAxisUpright : 0.0f;
}

void PreviewCamera::Look(CameraView view) {
    m_turn = 0.0f;
    // With the tilt of -90, this spin brings the solid's +x side to face the camera and leaves its
    // z axis pointing up.
    m_spin = view == CameraView::Side ? -90.0f : 0.0f;
    m_tilt = view == CameraView::Top ? 0.0f : kAxisUpright;
}

double PreviewCamera::NearestWheelDistance(const SolidBox& box) {
    return kWheelClearance * BoundingRadius(box) + kNearPlane;
}

double PreviewCamera::FarthestWheelDistance(const SolidBox& box) {
    const double radius = BoundingRadius(box);
    // A radius of 1 gives 20; a radius of 10 gives 189.5 and not 200, as the far plane would
    // otherwise cut the back of the sphere.
    const double farthest = std::min(kFarthestRadii * radius, kFarPlane - kWheelClearance * radius);
    // A big box can turn the bounds round: a radius of 100 gives 95 here, but 105.1 as the nearest
    // distance.
    return std::max(farthest, NearestWheelDistance(box));
}

bool PreviewCamera::Wheel(double notches, const SolidBox& box) {
    const double now = m_distance;
    // Widening the bounds to the present distance avoids a jump from outside them. With a nearest
    // distance of 1.15 and the camera at 1.0, a notch forwards changes nothing and one backwards
    // gives 1.11. It also keeps `lower` at or below `upper`, as std::clamp requires.
    const double lower = std::min(now, NearestWheelDistance(box));
    const double upper = std::max(now, FarthestWheelDistance(box));
    const float next =
        static_cast<float>(std::clamp(now * std::pow(kWheelStep, notches), lower, upper));
    if (next == m_distance)
        return false;
    m_distance = next;
    return true;
}

void PreviewCamera::Fit(const SolidBox& box, double aspect) {
    // Dividing by the margin makes a corner at 0.9 of the half height count as if it touched the
    // edge.
    const double f = FocalLength() / kFitMargin;
    double distance = kNearestDistance;
    for (const MeshVector& corner : Corners(box)) {
        const MeshVector v = ToView(corner);
        // A corner is inside while f * |y| is at most distance - z, so it asks for z + f * |y|,
        // and likewise across the width; the last term keeps it beyond the near plane. The
        // greatest demand wins: a corner seen at (0, 1, 1) needs 1 + 3.053 = 4.053.
        distance = std::max({distance, v.z + f * std::abs(v.y), v.z + f * std::abs(v.x) / aspect,
                             v.z + kWheelClearance * kNearPlane});
    }
    // Rounded up, so that the single-precision distance keeps every corner inside.
    m_distance = std::nextafter(static_cast<float>(distance), static_cast<float>(kFarPlane));
}

std::array<CameraRotation, 3> PreviewCamera::Rotations() const {
    // Each glRotatef acts before those already issued, so the spin, given last, reaches the solid
    // first, as in ToView. Its place at the end also lets RotationCount drop it.
    return {{{m_tilt, 1.0f, 0.0f, 0.0f}, {m_turn, 0.0f, 1.0f, 0.0f}, {m_spin, 0.0f, 0.0f, 1.0f}}};
}

MeshVector PreviewCamera::ToView(MeshVector v) const {
    return RotateX(RotateY(RotateZ(v, m_spin), m_turn), m_tilt);
}

MeshVector PreviewCamera::ToSolid(MeshVector v) const {
    // Undoes ToView: the opposite angles, in the reverse order.
    return RotateZ(RotateY(RotateX(v, -m_tilt), -m_turn), -m_spin);
}

PreviewCamera::Projected PreviewCamera::Project(MeshVector solidPoint, double aspect) const {
    const MeshVector v = ToView(solidPoint);
    // Zero or negative for a point level with the camera or behind it; x and y show a place in the
    // pane only when this is positive.
    const double depth = m_distance - v.z;
    const double f = FocalLength();
    return {f / aspect * v.x / depth, f * v.y / depth, depth};
}
