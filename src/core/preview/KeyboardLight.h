// The light direction that the arrow keys swing: an azimuth about the view axis and an
// elevation away from it, in steps of 5 degrees, with the back light opposite the front one.
#pragma once

#include <array>

enum class PreviewKey { Home, Left, Right, Up, Down, Other };

class KeyboardLight {
public:
    static constexpr int kAzimuthSteps = 72;
    static constexpr int kMaxElevation = 18;
    // 5 degrees in radians.
    static constexpr double kStep = 0.08726646259972;

    int Azimuth() const { return m_azimuth; }
    int Elevation() const { return m_elevation; }

    // Left and Right swing the azimuth round (-71 ... 71), Up and Down the elevation within
    // -18 ... 18; other keys leave the direction as it is.
    void Press(PreviewKey key);

    // (sin e cos a, sin e sin a, cos e): straight from the front at the start.
    std::array<double, 3> FrontDirection() const;
    // The GL_POSITION vectors of the two directional lights.
    std::array<float, 4> FrontPosition() const;
    std::array<float, 4> BackPosition() const;

private:
    int m_azimuth = 0;
    int m_elevation = 0;
};
