// Where the preview's camera looks from and how the mouse moves it: the left button turns
// and tilts the solid, the right button moves the camera along the view axis.
#pragma once

// The one button of a drag step, or Other for no button, several buttons or any modifier key.
enum class DragButton { Left, Right, Other };

// What a mouse move asks of the pane.
enum class MoveEffect {
    None,      // not captured: nothing happens
    Repaint,   // turn or tilt changed, or the move did nothing but the pane repaints
    Reproject, // the distance changed: the projection must be set again, then repaint
};

class PreviewCamera {
public:
    // Degrees per pixel of a left drag: a drag across 1296 pixels turns the solid once.
    static constexpr float kDegreesPerPixel = 0.2777778f;
    // Distance per pixel of a right drag.
    static constexpr float kDistancePerPixel = 0.05f;
    static constexpr float kNearestDistance = 0.01f;
    static constexpr float kStartDistance = 4.0f;

    float Distance() const { return m_distance; }
    float Turn() const { return m_turn; }
    float Tilt() const { return m_tilt; }
    bool Captured() const { return m_captured; }
    int LastX() const { return m_lastX; }
    int LastY() const { return m_lastY; }

    // A button went down: the pane captures the mouse and drags start from here.
    void Press(int x, int y);
    // A button went up. Returns whether the pane held the capture (and releases it).
    bool Release();
    // A mouse move to (x, y) with the given button state.
    MoveEffect Move(int x, int y, DragButton button);
    // Turns and tilts the solid further by these degrees, as a left drag does.
    void TurnBy(float turn, float tilt);
    // Home: back to the starting view. The distance stays.
    void ResetTurnAndTilt();

private:
    float m_distance = kStartDistance;
    float m_turn = 0.0f;
    float m_tilt = 0.0f;
    int m_lastX = -1;
    int m_lastY = -1;
    bool m_captured = false;
};
