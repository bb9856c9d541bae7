// How finely the pane draws a solid. A software renderer draws some eight million triangles a
// second and a pane holds far fewer pixels than that, so past a budget the pane samples each
// spline piece fewer times (every node stays on the solid) and, where even one sample a piece
// is too many, draws nothing and says so. The exports and measurements always use the settings.
#pragma once

#include "core/model/Curve.h"
#include "core/model/Solid.h"

#include <cstdint>
#include <string>

inline constexpr std::uint64_t kPreviewTriangleBudget = 8'000'000;

struct PreviewDetail {
    // The samples a piece the pane draws with, at most the setting's.
    int steps = 0;
    // Too large for the pane even at one sample a piece: nothing is built.
    bool tooLarge = false;
    // Then, for a lathe, the most sections it would be drawn with; 0 when none would do.
    int sectionsThatFit = 0;
};

// About how many triangles the solid has at `steps` samples a piece.
std::uint64_t SolidTriangles(Solid solid, CurveView curve, int steps, int sections);

PreviewDetail PreviewDetailFor(Solid solid, CurveView curve, int steps, int sections,
                               std::uint64_t budget = kPreviewTriangleBudget);

// What the pane says about the detail it draws with; empty when it follows the settings.
std::string PreviewDetailNote(const PreviewDetail& detail, int steps);
