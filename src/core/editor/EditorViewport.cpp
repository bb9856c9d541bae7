/*
 * Converts between curve units and window pixels by scaling first and then shifting by the scroll
 * offset, which is itself in pixels. The conversions of whole points use 64-bit integers, round
 * down and saturate to 32 bits, while the scroll calculations work on the middles of pixels in
 * floating point. SetScale also refreshes the hit tolerances but leaves the scroll alone. When
 * zooming about a pixel, ask ScrollKeeping before SetScale, since it reads the old scale;
 * ScrollCentring reads the current one and so comes after.
 */
#include "core/editor/EditorViewport.h"

#include "core/editor/EditorPicture.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

namespace {

// Rounds toward minus infinity where / rounds toward zero: -7 / 2 gives -3, and since -6 > -7 the
// result is -4. The divisor must be positive.
std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

// Negating before and after turns the floor into a ceiling: 7 over 2 becomes -7 over 2, floored to
// -4, hence 4.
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
    // Rounding up also keeps the tolerance from reaching 0: at scale 16, 3 pixels still give 1
    // unit.
    return static_cast<int>(CeilDivide(std::int64_t{pixels} * scale.units, scale.pixels));
}

std::int32_t CoordinateToScreen(std::int32_t curve, std::int32_t scroll,
                                EditorViewport::Scale scale) {
    // The floor keeps pixels evenly filled across the axis: at 1/2, units 0 and 1 share pixel 0
    // and unit -1 goes to pixel -1. Truncation would put -1 in pixel 0 too.
    return Saturate(FloorDivide(std::int64_t{curve} * scale.pixels, scale.units) - scroll);
}

std::int32_t CoordinateToCurve(std::int32_t screen, std::int32_t scroll,
                               EditorViewport::Scale scale) {
    // Adds the scroll before scaling, the reverse order of CoordinateToScreen. Unscrolled at scale
    // 4, pixels 20 to 23 all give unit 5; at 1/4, pixel 5 gives unit 20.
    return Saturate(FloorDivide((std::int64_t{screen} + scroll) * scale.units, scale.pixels));
}

} // namespace

EditorViewport::EditorViewport() {
    // Goes through SetScale so that the tolerances are worked out; their own defaults are 0.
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

namespace {

constexpr EditorViewport::Scale kZoomSteps[] = {{1, 8}, {1, 4}, {1, 2}, {1, 1},
                                                {2, 1}, {4, 1}, {8, 1}, {16, 1}};

// Every scale the viewport allows, smallest first.
std::vector<EditorViewport::Scale> AllScales() {
    std::vector<EditorViewport::Scale> scales;
    // Stops at 2 because the next loop supplies 1:1; the result is 1/8 to 1/2, then 1 to 16, in
    // ascending order as FittingScale needs.
    for (int units = 8; units >= 2; --units)
        scales.push_back({1, units});
    for (int pixels = 1; pixels <= 16; ++pixels)
        scales.push_back({pixels, 1});
    return scales;
}

// Curve units compared in whole numbers: a / b against c / d.
bool Smaller(EditorViewport::Scale a, EditorViewport::Scale b) {
    // Cross-multiplied, which is valid because units are positive: 1/4 against 1/2 compares 1 * 2
    // with 1 * 4.
    return a.pixels * b.units < b.pixels * a.units;
}

// The pixels from the first that shows `low` to the last that shows `high`.
std::int64_t Span(std::int32_t low, std::int32_t high, EditorViewport::Scale scale) {
    // Each end is floored separately, as ToScreen does it: at 1/2, units 1 and 4 fall in pixels 0
    // and 2, a span of 3.
    return FloorDivide(std::int64_t{high} * scale.pixels, scale.units) -
           FloorDivide(std::int64_t{low} * scale.pixels, scale.units) + 1;
}

int AreaPixelsAt(EditorViewport::Scale scale) {
    // At 1/3 the 1000 units need 334 pixels, the last one partly filled.
    return static_cast<int>(CeilDivide(std::int64_t{kDrawingAreaSize} * scale.pixels, scale.units));
}

std::int32_t ScrollKeepingCoordinate(std::int32_t pixel, std::int32_t scroll,
                                     EditorViewport::Scale from, EditorViewport::Scale to) {
    // The 0.5 aims at the pixel's middle. From scale 1 to 2 at pixel 100, unscrolled, the middle
    // 100.5 becomes 201 and the scroll 101; pixel 100 then still shows unit 100. Going back gives
    // 100.75 - 100, floored to 0, the old scroll.
    const long double middle = (static_cast<long double>(pixel) + scroll + 0.5L) * from.units /
                               from.pixels * to.pixels / to.units;
    return Saturate(static_cast<std::int64_t>(std::floor(middle - pixel)));
}

std::int32_t ScrollCentringCoordinate(std::int32_t low, std::int32_t high, int size,
                                      EditorViewport::Scale scale) {
    // The 1 counts the far unit in full: 0 to 99 has its middle at 50, and a window of 300 pixels
    // at scale 1 gets scroll -100. The result is not limited to the scroll bars' range.
    const long double middle = (static_cast<long double>(low) + high + 1) / 2;
    return Saturate(
        static_cast<std::int64_t>(std::floor(middle * scale.pixels / scale.units - size / 2.0L)));
}

EditorViewport::ScrollRange RangeOf(int size, EditorViewport::Scale scale) {
    // A window wider than the area keeps a maximum of 0: at scale 1, 600 pixels give -16 to 400
    // and 1200 give -16 to 0.
    return {-EditorViewport::kMarginPixels, std::max(0, AreaPixelsAt(scale) - size)};
}

} // namespace

EditorViewport::Scale EditorViewport::ZoomedIn(Scale scale) {
    // The first larger step is the nearest because the table ascends: 3 goes to 4, while 16 finds
    // none and stays.
    for (const Scale step : kZoomSteps)
        if (Smaller(scale, step))
            return step;
    return scale;
}

EditorViewport::Scale EditorViewport::ZoomedOut(Scale scale) {
    // Walks the table from its large end, so 3 goes to 2 and 1/3 to 1/4.
    for (auto step = std::rbegin(kZoomSteps); step != std::rend(kZoomSteps); ++step)
        if (Smaller(*step, scale))
            return *step;
    return scale;
}

EditorViewport::Scale EditorViewport::FittingScale(const Rect& bounds, int width, int height,
                                                   int border) {
    const std::vector<Scale> scales = AllScales();
    // Tries the in-between scales too: units 0 to 99 in 350 pixels with a border of 10 need 417 at
    // scale 4 but 318 at 3, so 3 is chosen if the height agrees.
    for (auto scale = scales.rbegin(); scale != scales.rend(); ++scale)
        if (Span(bounds.left, bounds.right, *scale) + 2 * border <= width &&
            Span(bounds.top, bounds.bottom, *scale) + 2 * border <= height)
            return *scale;
    return scales.front();
}

ScreenPoint EditorViewport::ToScreenMiddle(Point curve) const {
    const ScreenPoint corner = ToScreen(curve);
    // Scale 4 adds 2, so the square of pixels 20 to 23 is drawn at 22; reductions add 0. The sum
    // is widened because the corner may already sit at the integer edge.
    const int middle = m_scale.pixels / 2;
    return {Saturate(std::int64_t{corner.x} + middle), Saturate(std::int64_t{corner.y} + middle)};
}

double EditorViewport::ToScreenX(double curveX) const {
    // The half is an integer division on purpose of agreement with ToScreenMiddle: magnified,
    // whole units land on the same pixel. Reduced, the fraction stays: unit 3 at 1/2 gives 1.5,
    // not 1.
    return curveX * m_scale.Factor() - m_scroll.x + m_scale.pixels / 2;
}

double EditorViewport::ToScreenY(double curveY) const {
    return curveY * m_scale.Factor() - m_scroll.y + m_scale.pixels / 2;
}

ScreenPoint EditorViewport::ScrollKeeping(ScreenPoint pixel, Scale scale) const {
    return {ScrollKeepingCoordinate(pixel.x, m_scroll.x, m_scale, scale),
            ScrollKeepingCoordinate(pixel.y, m_scroll.y, m_scale, scale)};
}

ScreenPoint EditorViewport::ScrollCentring(const Rect& bounds, int width, int height) const {
    return {ScrollCentringCoordinate(bounds.left, bounds.right, width, m_scale),
            ScrollCentringCoordinate(bounds.top, bounds.bottom, height, m_scale)};
}

EditorViewport::ScrollRange EditorViewport::HorizontalRange(int width) const {
    return RangeOf(width, m_scale);
}

EditorViewport::ScrollRange EditorViewport::VerticalRange(int height) const {
    return RangeOf(height, m_scale);
}

int EditorViewport::AreaPixels() const {
    return AreaPixelsAt(m_scale);
}

int EditorViewport::DrawnGridSize(int gridSize) const {
    constexpr int kClosestReducedPixels = 8;
    if (m_scale.units == 1)
        return gridSize;
    // The number of grid steps between drawn lines, rounded up: size 10 at 1/4 gives 32 / 10, so 4
    // steps or 40 units, 10 pixels apart. gridSize must be at least 1, as it is part of the
    // divisor.
    const std::int64_t apart = CeilDivide(std::int64_t{kClosestReducedPixels} * m_scale.units,
                                          std::int64_t{gridSize} * m_scale.pixels);
    return static_cast<int>(std::min<std::int64_t>(std::max<std::int64_t>(apart, 1) * gridSize,
                                                   std::numeric_limits<int>::max()));
}
