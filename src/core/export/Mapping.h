// How the exports turn editor coordinates into scene units, as the "POV Export" page's
// mapping says: Normalize puts the sampled curve's base line (its lowest point) at height 0,
// turns y upward and sizes the curve's larger side to 1; Proportional scales by the factor in
// thousandths. The POV-Ray text keeps y as it is under Proportional, while a mesh always turns
// it upward: a prism about the base line, a lathe about its own lowest sample.
#pragma once

#include "core/export/CurveMeasure.h"
#include "core/export/PovOptions.h"

#include <cstdint>
#include <optional>

// The one refusal, in each route's own words: the mesh export's dialog does not show the
// mapping, so its text names it.
inline constexpr const char* kPovNoExtent = "   The curve has no size: Normalize cannot scale it!";
inline constexpr const char* kMeshNoExtent =
    "   The curve has no size: the Normalize mapping cannot scale it!";

class Mapping {
public:
    // The options' mapping for a curve of this measure; nothing when Normalize meets a curve of
    // no size, which it would divide by zero (and write "nan").
    static std::optional<Mapping> For(const PovOptions& options, const CurveMeasure& measure);

    // A node as a POV-Ray control point, in single precision as the text has always been.
    float PovX(std::int32_t x) const;
    float PovY(std::int32_t y) const;
    // Scene units per editor unit for a mesh with its own `scale` on top, in double precision.
    double MeshScale(double scale) const;
    std::int64_t BaseLine() const { return m_baseLine; }
    // Whether the POV-Ray text's y grows upward (Normalize) or, as the editor's, downward.
    bool TurnsYUp() const { return m_normalize; }

private:
    Mapping(const PovOptions& options, const CurveMeasure& measure);

    bool m_normalize;
    float m_extent;
    std::int64_t m_baseLine;
    float m_factor;
};
