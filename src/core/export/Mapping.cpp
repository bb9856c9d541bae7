/*
 * Converts editor coordinates to scene units by one of two rules fixed at construction: division
 * by the curve's extent, or multiplication by a constant factor. The factory refuses an unusable
 * extent first, so the conversions divide without checking.
 */
#include "core/export/Mapping.h"

std::optional<Mapping> Mapping::For(const PovOptions& options, const CurveMeasure& measure) {
    // Written as a negation so that a NaN extent is refused too.
    if (options.mapping == PovMapping::Normalize && !(measure.extent > 0))
        return std::nullopt;
    return Mapping(options, measure);
}

Mapping::Mapping(const PovOptions& options, const CurveMeasure& measure)
    : m_normalize(options.mapping == PovMapping::Normalize), m_extent(measure.extent),
      m_baseLine(measure.baseLine),
      m_factor(static_cast<float>(options.proportionalFactor * 0.001)) {}

float Mapping::PovX(std::int32_t x) const {
    return m_normalize ? static_cast<float>(x) / m_extent : static_cast<float>(x) * m_factor;
}

float Mapping::PovY(std::int32_t y) const {
    // With the base line at 300 and an extent of 400, y = 100 gives 200 / 400 = 0.5. The
    // subtraction runs in 64 bits, so it cannot overflow for 32-bit nodes.
    return m_normalize ? static_cast<float>(m_baseLine - y) / m_extent
                       : static_cast<float>(y) * m_factor;
}

double Mapping::MeshScale(double scale) const {
    return m_normalize ? scale / m_extent : scale * m_factor;
}
