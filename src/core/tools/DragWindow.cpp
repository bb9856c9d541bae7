/*
 * Keeps copies of the points around a dragged node and turns each mouse move into a plan of what
 * to erase and what to draw. LoadDragWindow reads the node chain once, at the start of a drag;
 * PlanDragFeedback then works on the copies alone, so the nodes stay where they are. Each plan
 * also writes the mouse point into the window, which makes the next plan erase what this one drew.
 * The node count passed to the plan must still fit the window that was loaded.
 */
#include "core/tools/DragWindow.h"

#include <cassert>
#include <initializer_list>

namespace {

Point At(const CNode* node) {
    return {node->x, node->y};
}

// Stepping back from the first node goes on at the last, which is what a closed curve needs. On an
// open curve the callers start far enough in that the wrap is not reached.
const CNode* Back(const CNode* node, int steps, const CurveRef& curve) {
    for (; steps > 0; --steps)
        node = node->previous != nullptr ? node->previous : curve.last;
    return node;
}

void Fill(DragWindow& window, const CNode* from, int count, const CurveRef& curve) {
    for (int place = 1; place <= count; ++place) {
        window.W(place) = At(from);
        from = from->next != nullptr ? from->next : curve.first;
    }
}

// `current` must be on the curve: reaching it is the only thing that ends the loop.
int PlaceInShortCurve(const CurveRef& curve, const CNode* current) {
    int place = 1;
    for (const CNode* node = curve.first; node != current; node = node->next)
        ++place;
    return place;
}

// Takes at most three points, the room in DragPath; the count is not checked.
DragPath Path(std::initializer_list<Point> points) {
    DragPath path;
    for (Point point : points)
        path.points[static_cast<std::size_t>(path.count++)] = point;
    return path;
}

int HighestIndex(int nodeCount) {
    return nodeCount >= 5 ? 5 : nodeCount;
}

} // namespace

void LoadDragWindow(DragWindow& window, const CurveRef& curve, const CNode* current) {
    if (current == nullptr)
        return;
    const int n = curve.count;
    if (n == 1) {
        window.W(1) = At(current);
        window.index = 1;
        return;
    }
    // Up to four nodes fit the window whole, so a node's place is simply its position in the
    // chain, closed curve or not.
    if (n <= 4) {
        Fill(window, curve.first, n, curve);
        window.index = PlaceInShortCurve(curve, current);
        return;
    }
    // A closed curve has no ends, so the dragged node always sits in the middle. With six nodes
    // and the first one dragged, the window holds nodes 5, 6, 1, 2, 3.
    if (curve.closed) {
        Fill(window, Back(current, 2, curve), 5, curve);
        window.index = 3;
        return;
    }
    // Near an end of an open curve the window stays flush with that end and the index shifts
    // instead. Of seven nodes with the sixth dragged, it holds nodes 3 to 7 and the index is 4.
    if (current == curve.first || current == curve.first->next) {
        Fill(window, curve.first, 5, curve);
        window.index = current == curve.first ? 1 : 2;
    } else if (current == curve.last || current == curve.last->previous) {
        Fill(window, Back(curve.last, 4, curve), 5, curve);
        window.index = current == curve.last ? 5 : 4;
    } else {
        Fill(window, Back(current, 2, curve), 5, curve);
        window.index = 3;
    }
}

DragFeedback PlanDragFeedback(DragWindow& window, int nodeCount, Point mouse) {
    DragFeedback plan;
    const int n = nodeCount;
    const int k = window.index;
    const DragWindow& w = window;
    // Catches a window that was cleared (index 0) or loaded for a longer curve, such as index 5
    // with four nodes. A single node needs no index to be drawn, so it is not checked.
    if (n >= 2 && (k < 1 || k > HighestIndex(n)))
        plan.mismatchCase = n >= 5 ? 5 : n;
    else if (n == 1) {
        plan.singleNode = true;
        plan.from = w.W(1);
        // Two or three nodes have dotted lines but no curve piece, so `segments` stays 0. The
        // middle one of three bends both lines, hence the paths of three points.
        plan.to = mouse;
    } else if (n == 2 || n == 3) {
        if (k == 1) {
            plan.erase = Path({w.W(2), w.W(1)});
            plan.line = Path({w.W(2), mouse});
        } else if (k == 3) {
            plan.erase = Path({w.W(2), w.W(3)});
            plan.line = Path({w.W(2), mouse});
        } else if (n == 2) {
            plan.erase = Path({w.W(1), w.W(2)});
            plan.line = Path({w.W(1), mouse});
        } else {
            plan.erase = Path({w.W(1), w.W(2), w.W(3)});
            plan.line = Path({w.W(1), mouse, w.W(3)});
        }
    } else if (n == 4) {
        switch (k) {
        case 1:
            plan.erase = Path({w.W(2), w.W(1)});
            plan.line = Path({w.W(2), mouse});
            break;
        case 2:
            plan.erase = Path({w.W(2), w.W(1)});
            plan.line = Path({w.W(1), mouse});
            plan.segments = 1;
            break;
        case 3:
            plan.erase = Path({w.W(3), w.W(4)});
            plan.line = Path({w.W(4), mouse});
            plan.segments = 1;
            break;
        default:
            plan.erase = Path({w.W(3), w.W(4)});
            plan.line = Path({w.W(3), mouse});
            break;
        }
    } else if (n >= 5) {
        plan.segments = 2;
        switch (k) {
        case 1:
            plan.erase = Path({w.W(2), w.W(1)});
            plan.line = Path({w.W(2), mouse});
            break;
        case 2:
            plan.erase = Path({w.W(2), w.W(1)});
            plan.line = Path({w.W(1), mouse});
            break;
        case 4:
            plan.erase = Path({w.W(4), w.W(5)});
            plan.line = Path({w.W(5), mouse});
            break;
        case 5:
            plan.erase = Path({w.W(4), w.W(5)});
            plan.line = Path({w.W(4), mouse});
            break;
        default:
            break;
        }
    }
    // The order matters: `before` and the erase paths above need the dragged point's old position,
    // and `w` is the same window, so the mouse point may go in only after them.
    plan.before = window;
    if (k >= 1 && k <= 5)
        window.W(k) = mouse;
    plan.after = window;
    return plan;
}

const char* DragMismatchText(int mismatchCase) {
    static constexpr const char* kTexts[] = {
        "   Error in function disegnaspostnodo()!\nCase 2",
        "   Error in function disegnaspostnodo()!\nCase 3",
        "   Error in function disegnaspostnodo()!\nCase 4",
        "   Error in function disegnaspostnodo()!\nCase 5",
    };
    assert(mismatchCase >= 2 && mismatchCase <= 5 && "the mismatch cases are 2 to 5");
    // The table starts at case 2, so case 5 reads entry 3. PlanDragFeedback reports the node count
    // up to 4 and 5 for everything above, which keeps the index in range.
    return kTexts[mismatchCase - 2];
}
