/*
 * Keeps, for each selected node, the position it is to take, apart from the node itself until
 * ApplyGroupRecord writes it. OffsetGroup builds on the recorded position, while rotation, scaling
 * and mirroring compute from the node's own coordinates. Entries hold plain pointers to nodes, so
 * the record must be discarded or rebuilt before a member is deleted. Sums are made in 64 bits and
 * then limited to the 32-bit range.
 */
#include "core/tools/GroupRecord.h"

#include "core/doc/VorlanEditorDoc.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr long double kRadiansPerUnit = 0.01570796326795L;

// Nodes read from a file are unbounded, so results beyond the 32-bit range stop at its edge
// instead of overflowing.
template <class Real> std::int32_t TruncateToInt32(Real value) {
    constexpr Real kLow = static_cast<Real>(std::numeric_limits<std::int32_t>::min());
    constexpr Real kHigh = static_cast<Real>(2147483520.0f); // a value that fits in every Real
    // NaN needs its own test first: both range comparisons are false for it, and it would reach
    // the cast.
    if (std::isnan(value))
        return 0;
    if (value <= kLow)
        return std::numeric_limits<std::int32_t>::min();
    if (value >= kHigh)
        return static_cast<std::int32_t>(kHigh);
    return static_cast<std::int32_t>(value);
}

std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace

void GroupRecord::BuildGroupRecord(CNode* first) {
    // Starting empty keeps a second call from listing members twice. The walk gives chain order,
    // on which EditorTools::CurveAtRelease depends.
    DiscardGroupRecord();
    for (CNode* node = first; node != nullptr; node = node->next)
        if (node->selected != 0)
            m_entries.push_back({{-5, -5}, {node->x, node->y}, node});
}

void GroupRecord::FollowNode(const CNode& node) {
    for (GroupEntry& entry : m_entries)
        if (entry.node == &node)
            entry.position = {node.x, node.y};
}

void GroupRecord::OffsetGroup(int dx, int dy) {
    for (GroupEntry& entry : m_entries) {
        // Saved before the position changes, so `drawn` is where the member stood one step
        // earlier.
        entry.drawn = entry.position;
        entry.position = {Saturate(std::int64_t{entry.position.x} + dx),
                          Saturate(std::int64_t{entry.position.y} + dy)};
    }
}

void GroupRecord::FollowNodes() {
    for (GroupEntry& entry : m_entries)
        entry.position = {entry.node->x, entry.node->y};
}

void GroupRecord::RotateGroup(Point centre, int dx, int) {
    // Only the horizontal move turns the group: 100 units give 1.5708 radians, a quarter turn.
    // With the centre at (100, 100), a node at (150, 100) then goes to (100, 150).
    const long double angle = static_cast<long double>(dx) * kRadiansPerUnit;
    const long double s = std::sin(angle);
    const long double k = std::cos(angle);
    for (GroupEntry& entry : m_entries) {
        entry.drawn = entry.position;
        // Measured from the node, which does not move during the drag, so the fractions cut off at
        // one move are not carried into the next.
        const long double x = static_cast<long double>(std::int64_t{entry.node->x} - centre.x);
        const long double y = static_cast<long double>(std::int64_t{entry.node->y} - centre.y);
        entry.position = {Saturate(centre.x + std::int64_t{TruncateToInt32(k * x - s * y)}),
                          Saturate(centre.y + std::int64_t{TruncateToInt32(s * x + k * y)})};
    }
}

void GroupRecord::ScaleGroup(Point centre, int dx, int) {
    // A move of 25 gives the factor 1.5, so a member 40 from the centre goes to 60. At -50 the
    // factor is 0 and the group falls together on its centre; further left it comes out on the
    // other side.
    const float factor = 1.0f + 0.02f * static_cast<float>(dx);
    for (GroupEntry& entry : m_entries) {
        entry.drawn = entry.position;
        const float x = static_cast<float>(std::int64_t{entry.node->x} - centre.x);
        const float y = static_cast<float>(std::int64_t{entry.node->y} - centre.y);
        entry.position = {Saturate(centre.x + std::int64_t{TruncateToInt32(x * factor)}),
                          Saturate(centre.y + std::int64_t{TruncateToInt32(y * factor)})};
    }
}

Point GroupRecord::GroupCentroid() const {
    // Without members the division below would be by zero. It cuts towards zero: x values of 10
    // and 11 give 10.
    assert(!m_entries.empty() && "the centroid of a group needs members");
    std::int64_t x = 0;
    std::int64_t y = 0;
    for (const GroupEntry& entry : m_entries) {
        x += entry.position.x;
        y += entry.position.y;
    }
    const auto count = static_cast<std::int64_t>(m_entries.size());
    return {static_cast<std::int32_t>(x / count), static_cast<std::int32_t>(y / count)};
}

void GroupRecord::ApplyGroupRecord(CVorlanEditorDoc& doc) {
    for (GroupEntry& entry : m_entries) {
        // The floor of 0 applies to the nodes, not to the record, so members pushed past the edge
        // during a drag keep their spacing when pulled back.
        entry.node->x = std::max(entry.position.x, 0);
        entry.node->y = std::max(entry.position.y, 0);
    }
    // Called once after the loop, so the whole group is committed together.
    doc.CommitEdit();
}

void GroupRecord::MirrorGroup(CVorlanEditorDoc& doc, bool horizontal) {
    const Point centre = GroupCentroid();
    if (centre.x > 0)
        for (GroupEntry& entry : m_entries) {
            // Reflects the node about the centre: with the centre at 100, a node at 130 goes to
            // 70. The other coordinate keeps its recorded value.
            if (horizontal)
                entry.position.x = Saturate(2 * std::int64_t{centre.x} - entry.node->x);
            else
                entry.position.y = Saturate(2 * std::int64_t{centre.y} - entry.node->y);
        }
    ApplyGroupRecord(doc);
    // After a drag EditorTools::Release updates the views; a mirror has no release, so it does so
    // itself.
    doc.UpdateAllViews();
}
