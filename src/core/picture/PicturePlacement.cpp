/*
 * Converts between picture pixels and curve units, and works out placements. Calibrate carries
 * both clicks back to pixels through the placement shown, divides the known distance by the pixels
 * between them to get the scale, and then shifts the picture so that the first point lands where
 * it was asked to. Each refusal returns before a placement is made, with a text for the user.
 */
#include "core/picture/PicturePlacement.h"

#include "core/editor/EditorPicture.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// Four significant digits, whatever the process locale.
std::string Short(double value) {
    char text[32];
    return {text,
            std::to_chars(text, text + sizeof text, value, std::chars_format::general, 4).ptr};
}

} // namespace

PicturePoint PicturePlacement::ToCurve(PicturePoint pixel) const {
    return {left + pixel.x * unitsPerPixel, top + pixel.y * unitsPerPixel};
}

PicturePoint PicturePlacement::ToPicture(PicturePoint curve) const {
    assert(unitsPerPixel > 0 && "a placed picture has a size");
    return {(curve.x - left) / unitsPerPixel, (curve.y - top) / unitsPerPixel};
}

PicturePlacement FitToArea(int width, int height) {
    assert(width > 0 && height > 0 && "a loaded picture has pixels");
    // The longer side spans the whole area: at 800 by 400 pixels the height takes half of it.
    return {0, 0, static_cast<double>(kDrawingAreaSize) / std::max(width, height)};
}

Calibrated Calibrate(const PicturePlacement& shown, const Calibration& calibration) {
    // Equal clicks would leave zero pixels between them to divide by below.
    if (calibration.first == calibration.second)
        return {std::nullopt,
                "The two points are the same: click two different points of the picture."};
    // The negated comparison refuses a NaN distance too.
    if (!(calibration.distance > 0) || !std::isfinite(calibration.distance))
        return {std::nullopt, "The distance must be a number greater than 0."};
    if (std::abs(calibration.firstAt.x) > kFarthestPlacement ||
        std::abs(calibration.firstAt.y) > kFarthestPlacement)
        return {std::nullopt, "The first point must lie within " +
                                  std::to_string(kFarthestPlacement) +
                                  " units of the area's corner along each axis."};
    const PicturePoint a = shown.ToPicture(
        {static_cast<double>(calibration.first.x), static_cast<double>(calibration.first.y)});
    const PicturePoint b = shown.ToPicture(
        {static_cast<double>(calibration.second.x), static_cast<double>(calibration.second.y)});
    const double pixels = std::hypot(b.x - a.x, b.y - a.y);
    const double unitsPerPixel = calibration.distance / pixels;
    if (unitsPerPixel < kFewestUnitsPerPixel)
        return {std::nullopt, "That distance would make a pixel of the picture " +
                                  Short(unitsPerPixel) + " units wide, less than " +
                                  Short(kFewestUnitsPerPixel) + ": check the distance."};
    if (unitsPerPixel > kMostUnitsPerPixel)
        return {std::nullopt, "That distance would make a pixel of the picture " +
                                  Short(unitsPerPixel) + " units wide, more than " +
                                  Short(kMostUnitsPerPixel) +
                                  ": click points farther apart, or check the distance."};
    // With 0, 0, 0.5 shown, clicks at (100, 100) and (400, 100) are pixels (200, 200) and (800,
    // 200). A distance of 1200 over 600 pixels gives 2 units per pixel; to put the first point at
    // (50, 60), left becomes 50 - 400 = -350 and top 60 - 400 = -340.
    return {PicturePlacement{calibration.firstAt.x - a.x * unitsPerPixel,
                             calibration.firstAt.y - a.y * unitsPerPixel, unitsPerPixel},
            {}};
}
