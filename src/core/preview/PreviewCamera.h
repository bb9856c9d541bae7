// Where the preview's camera looks from and how the mouse moves it: the left button turns
// and tilts the solid, with Shift it spins the solid about its own axis as a turntable does,
// the right button and the wheel move the camera along the view axis; and the views the
// commands ask for.
#pragma once

#include "core/mesh/Mesh.h"

#include <array>
#include <optional>

// The one button of a drag step (Shift held with the left one), or Other for no button,
// several buttons or any other modifier key.
enum class DragButton { Left, ShiftLeft, Right, Other };

// What a mouse move asks of the pane.
enum class MoveEffect {
    None,      // not captured: nothing happens
    Repaint,   // turn or tilt changed, or the move did nothing but the pane repaints
    Reproject, // the distance changed: the projection must be set again, then repaint
};

// Where the pane starts, and where Home brings it back: along the solid's axis (the lathe's
// axis, the prism's depth) or from the side with the axis upright.
enum class StartView { EndOn = 0, Side = 1 };

// The views of the View > Preview menu. The solid's axis is its up: Front looks at it from
// the front with the axis upright, Side from its right, Top down the axis from above.
enum class CameraView { Front, Side, Top };

// The box of the drawn solid in its own coordinates.
struct SolidBox {
    MeshVector min;
    MeshVector max;
};
// The box of a mesh's positions; none for a mesh without vertices.
std::optional<SolidBox> BoxOf(const Mesh& mesh);

// One glRotatef of the frame.
struct CameraRotation {
    float degrees;
    float x, y, z;
};

class PreviewCamera {
public:
    // Degrees per pixel of a left drag: a drag across 1296 pixels turns the solid once.
    static constexpr float kDegreesPerPixel = 0.2777778f;
    // Distance per pixel of a right drag.
    static constexpr float kDistancePerPixel = 0.05f;
    static constexpr float kNearestDistance = 0.01f;
    static constexpr float kStartDistance = 4.0f;
    // The distance each notch of the wheel forwards multiplies by.
    static constexpr double kWheelStep = 0.9;
    // The projection's vertical angle, its near and far planes.
    static constexpr double kFieldOfView = 40.0;
    static constexpr double kNearPlane = 0.1;
    static constexpr double kFarPlane = 200.0;
    // The part of the pane's half width and half height a fitted solid's box reaches.
    static constexpr double kFitMargin = 0.9;

    PreviewCamera() = default;
    explicit PreviewCamera(StartView start) : m_start(start) { Home(); }

    float Distance() const { return m_distance; }
    float Turn() const { return m_turn; }
    float Tilt() const { return m_tilt; }
    // About the solid's own axis, before the turn and the tilt.
    float Spin() const { return m_spin; }
    bool Captured() const { return m_captured; }
    int LastX() const { return m_lastX; }
    int LastY() const { return m_lastY; }

    StartView Start() const { return m_start; }
    // The view Home goes back to; the present view stays.
    void SetStart(StartView start) { m_start = start; }
    // The plain left drag spins as a turntable and the Shift drag turns and tilts, the other
    // way round from the usual.
    bool TurntableDrag() const { return m_turntableDrag; }
    void SetTurntableDrag(bool turntable) { m_turntableDrag = turntable; }

    // A button went down: the pane captures the mouse and drags start from here.
    void Press(int x, int y);
    // A button went up. Returns whether the pane held the capture (and releases it).
    bool Release();
    // A mouse move to (x, y) with the given button state.
    MoveEffect Move(int x, int y, DragButton button);
    // Turns and tilts the solid further by these degrees, as a left drag does.
    void TurnBy(float turn, float tilt);
    // Spins the solid about its own axis and tilts it, as a turntable drag does.
    void SpinBy(float spin, float tilt);
    // Home: back to the start view. The distance stays.
    void Home();
    // One of the menu's views. The distance stays.
    void Look(CameraView view);

    // The wheel: `notches` forwards (negative: backwards) bring the camera nearer by
    // kWheelStep each, but never so near that the solid's box reaches the near plane nor so
    // far that the solid shrinks to a speck; from outside those bounds the wheel only moves
    // towards them. Returns whether the distance changed.
    bool Wheel(double notches, const SolidBox& box);
    // The wheel's bounds for a box.
    static double NearestWheelDistance(const SolidBox& box);
    static double FarthestWheelDistance(const SolidBox& box);
    // The nearest distance at which the whole box shows in a pane of this width over height.
    void Fit(const SolidBox& box, double aspect);

    // The frame's rotations of the solid, outermost first, as glRotatef takes them.
    std::array<CameraRotation, 3> Rotations() const;
    // How many of Rotations() the frame applies: the spin is left out while there is none.
    int RotationCount() const { return m_spin != 0.0f ? 3 : 2; }
    // A vector of the solid's frame in the camera's (before the distance), and back.
    MeshVector ToView(MeshVector v) const;
    MeshVector ToSolid(MeshVector v) const;
    // Where a point of the solid shows in the pane, from -1 to 1 across its width and height,
    // and how far before the camera it lies.
    struct Projected {
        double x, y, depth;
    };
    Projected Project(MeshVector solidPoint, double aspect) const;

private:
    float m_distance = kStartDistance;
    float m_turn = 0.0f;
    float m_tilt = 0.0f;
    float m_spin = 0.0f;
    int m_lastX = -1;
    int m_lastY = -1;
    bool m_captured = false;
    bool m_turntableDrag = false;
    StartView m_start = StartView::EndOn;
};
