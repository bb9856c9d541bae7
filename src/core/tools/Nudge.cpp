/*
 * Moves the selection in two passes over the chain: the first measures the selected nodes' extent
 * and shortens the step on each axis separately, the second applies the same step to all of them,
 * which keeps their arrangement.
 */
#include "core/tools/Nudge.h"

#include "core/doc/VorlanEditorDoc.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Starts inverted, so high < low means that no node was counted.
struct Extent {
    std::int64_t low = std::numeric_limits<std::int64_t>::max();
    std::int64_t high = std::numeric_limits<std::int64_t>::min();
};

// A node already left of the axis or above the top edge (read from a file) keeps the group
// from moving further that way.
int Allowed(int step, const Extent& extent) {
    // With low = 3 a step of -10 becomes -3; with low = -4 it becomes 0.
    if (step < 0)
        return static_cast<int>(
            std::max<std::int64_t>(step, std::min<std::int64_t>(0, -extent.low)));
    const std::int64_t room = std::numeric_limits<std::int32_t>::max() - extent.high;
    return static_cast<int>(std::min<std::int64_t>(step, std::max<std::int64_t>(0, room)));
}

} // namespace

bool NudgeSelection(CVorlanEditorDoc& doc, int dx, int dy) {
    Extent x;
    Extent y;
    for (const CNode* node = doc.First(); node != nullptr; node = node->next)
        if (node->selected != 0) {
            x = {std::min<std::int64_t>(x.low, node->x), std::max<std::int64_t>(x.high, node->x)};
            y = {std::min<std::int64_t>(y.low, node->y), std::max<std::int64_t>(y.high, node->y)};
        }
    // Must come before Allowed, whose subtraction would overflow on the empty extent's starting
    // values.
    if (x.high < x.low)
        return false;
    dx = Allowed(dx, x);
    dy = Allowed(dy, y);
    if (dx == 0 && dy == 0)
        return false;
    for (CNode* node = doc.First(); node != nullptr; node = node->next)
        if (node->selected != 0) {
            node->x += dx;
            node->y += dy;
        }
    doc.CommitEdit();
    doc.UpdateAllViews();
    return true;
}
