// While one node is dragged, the picture that hangs on it (its dotted end lines and up to two
// curve pieces) is redrawn straight onto the surface at every mouse move. The drag window
// holds copies of the node and of up to two neighbours on each side; the feedback plan says
// what one move erases and draws, and the GUI draws it.
#pragma once

#include "core/curve/CurveRef.h"
#include "core/model/Point.h"

#include <array>
#include <optional>

struct DragWindow {
    std::array<Point, 5> points{}; // W1 to W5
    int index = 0;                 // the dragged node's place, 1 to 5; 0: no drag

    Point& W(int place) { return points[static_cast<std::size_t>(place - 1)]; }
    Point W(int place) const { return points[static_cast<std::size_t>(place - 1)]; }
    void Clear() { *this = {}; }
};

// Loads the window around `current` (nothing when it is null). Points beyond the node count
// keep what they held.
void LoadDragWindow(DragWindow& window, const CurveRef& curve, const CNode* current);

// A path of up to three points: a move to the first and lines on to the others.
struct DragPath {
    std::array<Point, 3> points{};
    int count = 0;
};

struct DragFeedback {
    // The "Case N" of a drag index that does not fit the node count; nothing is drawn then.
    std::optional<int> mismatchCase;
    // A one-node curve: a small circle painted out at `from` and drawn at `to`.
    bool singleNode = false;
    Point from;
    Point to;
    DragPath erase; // in the background colour with the curve pen's width
    DragPath line;  // dotted, one pixel, grid colour
    // The first `segments` pieces of `before` are painted out, then those of `after` drawn.
    int segments = 0;
    DragWindow before;
    DragWindow after;
};

// The plan of one mouse move to `mouse` with `nodeCount` nodes; the dragged place of the
// window takes the mouse point (also on a mismatch).
DragFeedback PlanDragFeedback(DragWindow& window, int nodeCount, Point mouse);

// The text of a mismatch's message box.
const char* DragMismatchText(int mismatchCase);
