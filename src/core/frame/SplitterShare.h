// The arithmetic of the proportional splitter: the share of the first pane in percent, taken
// from the panes' sizes before a resize and applied to the new size after it.
#pragma once

#include <utility>

inline constexpr int kMinimumPaneWidth = 20;

// first × 100 / (first + second), truncated toward zero.
int PaneShare(int first, int second);

// The share to carry through a resize, given the pane sizes the splitter last set. Only sizes
// that the user changed by moving the bar give a new share: recomputing it from the splitter's
// own truncated layout would lose up to one percent at every resize, and a window dragged
// wider or narrower would wear the first pane away.
int ShareBeforeResize(int share, std::pair<int, int> laidOut, int first, int second);

// The two panes' sizes for a client extent, a bar size and the first pane's share, each at
// least `minimum`: share × (extent − bar) / 100 and (100 − share) × (extent − bar) / 100.
std::pair<int, int> PaneSizes(int share, int extent, int bar, int minimum);
