/*
 * Converts between pane sizes and a percentage, truncating both ways.
 */
#include "core/frame/SplitterShare.h"

#include <algorithm>
#include <cassert>

int PaneShare(int first, int second) {
    assert(first + second > 0 && "a share needs panes of some size");
    // The product is taken in double so that it cannot overflow; 1 and 2 give 33.
    return static_cast<int>(first * 100.0 / (first + second));
}

int ShareBeforeResize(int share, std::pair<int, int> laidOut, int first, int second) {
    if (std::pair{first, second} == laidOut)
        return share;
    return PaneShare(first, second);
}

std::pair<int, int> PaneSizes(int share, int extent, int bar, int minimum) {
    // Extent 305, bar 5 and share 33 give 99 and 201. The minimum can push the sum past the room.
    const long long room = static_cast<long long>(extent) - bar;
    const int first = static_cast<int>(share * room / 100);
    const int second = static_cast<int>((100 - share) * room / 100);
    return {std::max(first, minimum), std::max(second, minimum)};
}
