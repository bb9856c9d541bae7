// Where a background picture lies under the curve, and how two clicks on it and the distance
// between them, typed in curve units, place it. The picture is never turned, only moved and
// scaled alike in both directions, so its pixels stay square on the area.
#pragma once

#include "core/model/Point.h"

#include <optional>
#include <string>

// A position in curve units or in picture pixels, not rounded.
struct PicturePoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const PicturePoint&, const PicturePoint&) = default;
};

struct PicturePlacement {
    // The curve position of the picture's top-left corner.
    double left = 0;
    double top = 0;
    // The curve units one pixel of the picture spans.
    double unitsPerPixel = 1;

    PicturePoint ToCurve(PicturePoint pixel) const;
    PicturePoint ToPicture(PicturePoint curve) const;
    friend bool operator==(const PicturePlacement&, const PicturePlacement&) = default;
};

// A freshly loaded picture of width × height pixels, shown whole in the drawing area from its
// top-left corner, so that the two points to click are in sight.
PicturePlacement FitToArea(int width, int height);

// The scales a calibration may give: coarser or finer pictures cannot be traced on the area.
inline constexpr double kFewestUnitsPerPixel = 0.001;
inline constexpr double kMostUnitsPerPixel = 1000;
// How far from the area the first point may be put, in curve units along each axis.
inline constexpr int kFarthestPlacement = 100000;

struct Calibration {
    // The two clicks, in curve units, on the picture as it is shown.
    Point first;
    Point second;
    // The curve units between the two points, as the user knows them.
    double distance = 0;
    // Where the first point is to lie; the picture is scaled about it.
    Point firstAt;
};

struct Calibrated {
    std::optional<PicturePlacement> placement;
    std::string refusal;
};

// The placement under which the two clicked points of the picture lie `distance` units apart,
// the first one at `firstAt`; or why there is none.
Calibrated Calibrate(const PicturePlacement& shown, const Calibration& calibration);
