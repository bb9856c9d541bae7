#include "core/editor/EditorViewport.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace {

std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

std::int64_t CeilDivide(std::int64_t value, std::int64_t divisor) {
    return -FloorDivide(-value, divisor);
}

// A node far outside the drawing area, magnified, stops at the edge of the integer range.
std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Rounded up: every pixel within the tolerance of a node's or a piece's pixel hits it, at
// the price of a little more at scales where a pixel is not a whole number of units.
int ToleranceInUnits(int pixels, EditorViewport::Scale scale) {
    return static_cast<int>(CeilDivide(std::int64_t{pixels} * scale.units, scale.pixels));
}

std::int32_t CoordinateToScreen(std::int32_t curve, std::int32_t scroll,
                                EditorViewport::Scale scale) {
    return Saturate(FloorDivide(std::int64_t{curve} * scale.pixels, scale.units) - scroll);
}

std::int32_t CoordinateToCurve(std::int32_t screen, std::int32_t scroll,
                               EditorViewport::Scale scale) {
    return Saturate(FloorDivide((std::int64_t{screen} + scroll) * scale.units, scale.pixels));
}

} // namespace

EditorViewport::EditorViewport() {
    SetScale({});
}

const EditorViewport& EditorViewport::Identity() {
    static const EditorViewport identity;
    return identity;
}

void EditorViewport::SetScale(Scale scale) {
    assert((scale.pixels == 1 || scale.units == 1) && scale.pixels >= 1 && scale.pixels <= 16 &&
           scale.units >= 1 && scale.units <= 8 &&
           "the editor zooms in whole steps from 1/8 to 16");
    m_scale = scale;
    m_tolerance = {ToleranceInUnits(kNodeTolerancePixels, scale),
                   ToleranceInUnits(kSegmentTolerancePixels, scale)};
}

ScreenPoint EditorViewport::ToScreen(Point curve) const {
    return {CoordinateToScreen(curve.x, m_scroll.x, m_scale),
            CoordinateToScreen(curve.y, m_scroll.y, m_scale)};
}

Point EditorViewport::ToCurve(ScreenPoint screen) const {
    return {CoordinateToCurve(screen.x, m_scroll.x, m_scale),
            CoordinateToCurve(screen.y, m_scroll.y, m_scale)};
}
