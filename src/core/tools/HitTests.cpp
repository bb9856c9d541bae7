/*
 * Picking runs in two independent searches that share the document's current node as their result:
 * the first hit sets it and ends the search, and a miss leaves it as it was. The node search
 * compares coordinates along the axes. The segment search branches on whether the curve is closed,
 * walks the chain piece by piece, turns each piece into short straight chords between rounded
 * samples, and leaves the verdict on each chord to NearSegment.
 */
#include "core/tools/HitTests.h"

#include "core/curve/SplineStepper.h"
#include "core/doc/VorlanEditorDoc.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// The square of a difference of two ints, which 64 unsigned bits hold exactly.
std::uint64_t SquaredDifference(std::int32_t a, std::int32_t b) {
    // Widened before subtracting, as the difference of two ints can need 33 bits. The square is
    // taken unsigned because (2^32 - 1)^2 exceeds the signed 64-bit range.
    const std::int64_t difference = std::int64_t{a} - b;
    const auto size = static_cast<std::uint64_t>(difference < 0 ? -difference : difference);
    return size * size;
}

// The squared length is rounded to float from its exact value, as it always was; only the
// sum of two squares near 2^64 (nodes at opposite ends of the int range) is summed in double.
float Distance(Point from, Point to) {
    const std::uint64_t xx = SquaredDifference(to.x, from.x);
    const std::uint64_t yy = SquaredDifference(to.y, from.y);
    // Each square fits in 64 bits but their sum may not, so the comparison asks whether the sum
    // would wrap before it is formed.
    const float squared =
        xx <= UINT64_MAX - yy
            ? static_cast<float>(xx + yy)
            : static_cast<float>(static_cast<double>(xx) + static_cast<double>(yy));
    return std::sqrt(squared);
}

bool Near(const CNode& node, Point point, int tolerance) {
    // The subtraction is done in 64 bits, so nodes far apart cannot overflow it. The area is a
    // square including its border: with tolerance 3, a node at x = 10 is hit from 7 to 13.
    return std::llabs(std::int64_t{node.x} - point.x) <= tolerance &&
           std::llabs(std::int64_t{node.y} - point.y) <= tolerance;
}

Point At(const CNode& node) {
    return {node.x, node.y};
}

// Nearest integer, halves upward; a sample beyond the integer range stops at its edge.
std::int32_t RoundSample(float value) {
    // The largest float below 2^31. Converting a float outside the int range is undefined, so the
    // limits and NaN are handled before the cast.
    constexpr float kLimit = 2147483520.0f;
    const float rounded = std::floor(value + 0.5f);
    if (std::isnan(rounded))
        return 0;
    if (rounded >= kLimit)
        return static_cast<std::int32_t>(kLimit);
    if (rounded <= -kLimit)
        return -static_cast<std::int32_t>(kLimit);
    return static_cast<std::int32_t>(rounded);
}

// Every piece is tested, also after a hit, as the drawing samples them.
bool NearPiece(const CNode& p0, const CNode& p1, const CNode& p2, const CNode& p3, Point q,
               int steps, int tolerance) {
    SplineStepper<float> stepper(p0, p1, p2, p3, steps);
    // The stepper stands at the start of the piece before its first Advance, so `steps` advances
    // give `steps` chords. Two samples that round to the same point form a chord of length 0,
    // which NearSegment never hits.
    Point earlier{RoundSample(stepper.X()), RoundSample(stepper.Y())};
    bool near = false;
    for (int i = 0; i < steps; ++i) {
        stepper.Advance();
        const Point later{RoundSample(stepper.X()), RoundSample(stepper.Y())};
        near = NearSegment(later, earlier, q, tolerance) || near;
        earlier = later;
    }
    return near;
}

bool HitOpenCurve(CVorlanEditorDoc& doc, Point q, int steps, int tolerance) {
    CNode* first = doc.First();
    CNode* last = doc.Last();
    const int n = doc.NodeCount();
    // The end lines are tested before the curve pieces and so win where both are near. With two
    // nodes there is just this one line.
    if (n >= 2 && NearSegment(At(*first), At(*first->next), q, tolerance)) {
        doc.SetCurrent(first->next);
        return true;
    }
    if (n < 3)
        return false;
    if (NearSegment(At(*last), At(*last->previous), q, tolerance)) {
        doc.SetCurrent(last);
        return true;
    }
    // The condition reads three nodes ahead, which the check for n < 3 above makes valid. Three
    // nodes give no piece; five give two, with p0 at N1 and N2.
    for (CNode* p0 = first; p0->next->next->next != nullptr; p0 = p0->next) {
        CNode* p1 = p0->next;
        if (NearPiece(*p0, *p1, *p1->next, *p1->next->next, q, steps, tolerance)) {
            doc.SetCurrent(p1->next);
            return true;
        }
    }
    return false;
}

bool HitClosedCurve(CVorlanEditorDoc& doc, Point q, int steps, int tolerance) {
    // Wraps from the last node to the first, so each node starts one piece, even with fewer than
    // four nodes. With three nodes and p0 = N3, the others are N1, N2 and N3 again.
    const auto after = [&doc](CNode* node) {
        return node->next != nullptr ? node->next : doc.First();
    };
    for (CNode* p0 = doc.First(); p0 != nullptr; p0 = p0->next) {
        CNode* p1 = after(p0);
        CNode* p2 = after(p1);
        if (NearPiece(*p0, *p1, *p2, *after(p2), q, steps, tolerance)) {
            doc.SetCurrent(p2);
            return true;
        }
    }
    return false;
}

} // namespace

bool NearSegment(Point a, Point b, Point q, int tolerance) {
    const float ab = Distance(a, b);
    const float aq = Distance(a, q);
    const float bq = Distance(b, q);
    // Strict comparisons also turn away a segment whose ends coincide, since its length 0 exceeds
    // nothing.
    if (!(ab > aq && ab > bq))
        return false;
    const float side = ab * static_cast<float>(tolerance);
    // Heron's formula gives 16 times the squared area of triangle ABQ, and the area is also ab ×
    // height / 2, so comparing squared areas compares the height with the tolerance without a root
    // or a division by ab. For A (0,0), B (10,0), Q (5,3) and tolerance 5, heron / 16 is about 225
    // and side * side / 4 is 625: a hit.
    const float heron = (ab + aq + bq) * (aq + bq - ab) * (ab + bq - aq) * (ab + aq - bq);
    return side * side / 4 >= heron / 16;
}

bool HitTestNode(CVorlanEditorDoc& doc, Point point, const HitTolerance& tolerance) {
    if (doc.NodeCount() < 1)
        return false;
    // Both pointers run the whole chain, so past the middle they meet nodes that have already
    // missed; this changes nothing in the result.
    for (CNode *forward = doc.First(), *backward = doc.Last();
         forward != nullptr && backward != nullptr;
         forward = forward->next, backward = backward->previous) {
        if (Near(*forward, point, tolerance.node)) {
            doc.SetCurrent(forward);
            return true;
        }
        if (Near(*backward, point, tolerance.node)) {
            doc.SetCurrent(backward);
            return true;
        }
    }
    return false;
}

bool HitTestSegment(CVorlanEditorDoc& doc, Point point, int steps, const HitTolerance& tolerance) {
    return doc.IsClosed() ? HitClosedCurve(doc, point, steps, tolerance.segment)
                          : HitOpenCurve(doc, point, steps, tolerance.segment);
}
