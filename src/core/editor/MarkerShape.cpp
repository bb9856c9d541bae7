#include "core/editor/MarkerShape.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace {

// The half-width of the disc's row `dy`, in pixels left of the centre; 0 when the row is
// empty. A pixel dx belongs when (dx + 1/2)² + (dy + 1/2)² <= r², in whole numbers
// (2dx + 1)² + (2dy + 1)² <= 4r².
int HalfWidth(int dy, int radius) {
    const std::int64_t limit = 4 * std::int64_t{radius} * radius;
    const std::int64_t row = (2 * std::int64_t{dy} + 1) * (2 * std::int64_t{dy} + 1);
    int half = 0;
    while (half < radius &&
           (2 * std::int64_t{half} + 1) * (2 * std::int64_t{half} + 1) + row <= limit)
        ++half;
    return half;
}

} // namespace

std::vector<MarkerRow> MarkerDisc(int radius) {
    assert(radius >= 1 && "a marker has a radius of at least one pixel");
    std::vector<MarkerRow> rows;
    for (int dy = -radius; dy < radius; ++dy)
        if (const int half = HalfWidth(dy, radius); half > 0)
            rows.push_back({dy, -half, half - 1});
    return rows;
}

std::vector<MarkerRow> MarkerInside(int radius) {
    const std::vector<MarkerRow> disc = MarkerDisc(radius);
    std::vector<MarkerRow> inside;
    for (std::size_t i = 1; i + 1 < disc.size(); ++i) {
        const int left = std::max({disc[i].left + 1, disc[i - 1].left, disc[i + 1].left});
        const int right = std::min({disc[i].right - 1, disc[i - 1].right, disc[i + 1].right});
        if (left <= right)
            inside.push_back({disc[i].dy, left, right});
    }
    return inside;
}
