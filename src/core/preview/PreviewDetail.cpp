/*
 * Fits the preview's cost to a triangle budget. PreviewDetailFor asks SolidTriangles for the cost
 * of one sample a piece, then keeps the steps, lowers them or gives up, and PreviewDetailNote puts
 * that outcome into words.
 */
#include "core/preview/PreviewDetail.h"

#include "core/curve/CurveWindows.h"
#include "core/settings/SettingsTable.h"

namespace {

constexpr int kLeastSections = settings::Sections.min;

} // namespace

std::uint64_t SolidTriangles(Solid solid, CurveView curve, int steps, int sections) {
    const auto samples =
        static_cast<std::uint64_t>(CurveWindows::PieceCount(curve)) * static_cast<unsigned>(steps);
    if (solid == Solid::Lathe)
        return 2 * samples * static_cast<unsigned>(sections);
    // Two triangles a sample on the walls and about one on each cap.
    return 4 * samples;
}

PreviewDetail PreviewDetailFor(Solid solid, CurveView curve, int steps, int sections,
                               std::uint64_t budget) {
    const std::uint64_t perStep = SolidTriangles(solid, curve, 1, sections);
    // A zero cost, as from a curve without pieces, returns here, so the divisions below have no
    // zero divisor.
    if (perStep == 0 || perStep * static_cast<unsigned>(steps) <= budget)
        return {steps, false};
    if (perStep > budget) {
        const std::uint64_t perSection = SolidTriangles(solid, curve, 1, 1);
        const std::uint64_t sectionsThatFit = solid == Solid::Lathe ? budget / perSection : 0;
        return {1, true, sectionsThatFit >= kLeastSections ? static_cast<int>(sectionsThatFit) : 0};
    }
    // Here one step fits but all do not, so the quotient is at least 1 and below steps: a lathe of
    // 100 pieces and 50 sections costs 10,000 a step, and a budget of 8,000,000 allows 800.
    return {static_cast<int>(budget / perStep), false};
}

std::string PreviewDetailNote(const PreviewDetail& detail, int steps) {
    if (detail.tooLarge && detail.sectionsThatFit > 0)
        return "too large for the preview: " + std::to_string(detail.sectionsThatFit) +
               " sections or fewer would show it";
    if (detail.tooLarge)
        return "too large for the preview";
    if (detail.steps < steps)
        return "drawn with " + std::to_string(detail.steps) + " of " + std::to_string(steps) +
               " steps a piece";
    return "";
}
