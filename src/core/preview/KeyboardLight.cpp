/*
 * Keeps the light as two whole step counts and works the vectors out afresh on each call, so
 * repeated presses gather no rounding error. Press changes the counts; both position methods start
 * from FrontDirection, which keeps the two lights exactly opposite.
 */
#include "core/preview/KeyboardLight.h"

#include <cmath>

void KeyboardLight::Press(PreviewKey key) {
    switch (key) {
    case PreviewKey::Left:
        m_azimuth = (m_azimuth + 1) % kAzimuthSteps;
        break;
    case PreviewKey::Right:
        // The remainder takes the dividend's sign: from 0 this goes to -1, and from -71 back to 0.
        m_azimuth = (m_azimuth - 1) % kAzimuthSteps;
        break;
    case PreviewKey::Up:
        if (m_elevation < kMaxElevation)
            ++m_elevation;
        break;
    case PreviewKey::Down:
        if (m_elevation > -kMaxElevation)
            --m_elevation;
        break;
    case PreviewKey::Home:
    case PreviewKey::Other:
        break;
    }
}

std::array<double, 3> KeyboardLight::FrontDirection() const {
    const double e = m_elevation * kStep;
    const double a = m_azimuth * kStep;
    return {std::sin(e) * std::cos(a), std::sin(e) * std::sin(a), std::cos(e)};
}

std::array<float, 4> KeyboardLight::FrontPosition() const {
    const auto d = FrontDirection();
    // The fourth component, 0, makes OpenGL take the vector as a direction and not as a place.
    return {static_cast<float>(d[0]), static_cast<float>(d[1]), static_cast<float>(d[2]), 0.0f};
}

std::array<float, 4> KeyboardLight::BackPosition() const {
    const auto d = FrontDirection();
    return {static_cast<float>(-d[0]), static_cast<float>(-d[1]), static_cast<float>(-d[2]), 0.0f};
}
