/*
 * Turns mouse presses, moves and releases into edits of the document, one captured drag at a time.
 * Add and Insert act at the press; the other tools capture the mouse, give feedback at each move
 * and do their work at the release. Until then the new positions live in the drag window or the
 * group record and the nodes keep theirs. Whether a group exists decides if Translate moves one
 * node or many. A drag cut short stays captured until the button comes up, but is marked spent and
 * changes nothing more.
 */
#include "core/tools/EditorTools.h"

#include "core/doc/VorlanEditorDoc.h"
#include "core/editor/EditorViewport.h"
#include "core/editor/Snap.h"
#include "core/platform/Prompt.h"
#include "core/tools/HitTests.h"
#include "core/tools/Nudge.h"
#include "core/tools/ToolFeedback.h"

#include <algorithm>
#include <string>

namespace {

Rect Band(Point first, Point second) {
    return {first.x, first.y, second.x, second.y};
}

} // namespace

EditorTools::EditorTools(CVorlanEditorDoc& doc, ToolFeedback& feedback, Prompt& prompt)
    : EditorTools(doc, feedback, prompt, EditorViewport::Identity()) {}

// The document, feedback, prompt and viewport are held by reference and must outlive the tools.
EditorTools::EditorTools(CVorlanEditorDoc& doc, ToolFeedback& feedback, Prompt& prompt,
                         const EditorViewport& viewport)
    : m_doc(doc), m_prompt(prompt), m_feedback(feedback), m_viewport(viewport) {}

// ShowDragged hands this object to the document, so it is withdrawn before it goes away.
EditorTools::~EditorTools() {
    EndDragged();
}

void EditorTools::SetGrid(bool on, int gridSize) {
    m_gridOn = on;
    m_gridSize = gridSize;
}

// A grid size below 1 cannot be snapped to; such a profile value leaves points as they are.
Point EditorTools::Snap(Point point) const {
    return m_gridOn && m_gridSize >= 1 ? SnapPoint(point, m_gridSize) : point;
}

// Clears the spent mark too, so that a drag cut short cannot silence the next one.
void EditorTools::Capture(ToolState state) {
    m_captured = true;
    m_state = state;
    m_dragSpent = false;
}

void EditorTools::Press(Point point) {
    if (m_captured)
        return;
    const Point m = Snap(point);
    switch (m_tool) {
    case Tool::Add:
        if (m_doc.IsClosed())
            m_feedback.ShowStatus(kAddOnClosedCurve);
        else
            m_doc.AddNode(m);
        break;
    case Tool::Translate:
        PressTranslate(m);
        break;
    case Tool::Insert:
        if (HitTestSegment(m_doc, m, m_doc.curveSettings.steps, m_viewport.Tolerance()))
            m_doc.InsertNode(m);
        break;
    case Tool::Select:
        // The press point stays as left and top while moves change right and bottom, so a band
        // pulled up or to the left has right below left.
        m_band = Band(m, m);
        // The old group goes at the press already; a band that then catches fewer than two nodes
        // leaves no group.
        m_group.DiscardGroupRecord();
        Capture(ToolState::RubberBand);
        break;
    case Tool::Rotate:
    case Tool::Scale:
        if (!HasGroup())
            break;
        // For the whole rotation or scaling this stays the press point, and the centre is fixed
        // here as well, so that it cannot wander with the rounded positions.
        m_lastMouse = m;
        m_centre = m_group.GroupCentroid();
        Capture(m_tool == Tool::Rotate ? ToolState::Rotating : ToolState::Scaling);
        break;
    }
}

void EditorTools::PressTranslate(Point m) {
    // The code below reads the node through Current(), so the hit test has to leave the node it
    // found as the current one.
    if (!HitTestNode(m_doc, m, m_viewport.Tolerance())) {
        m_doc.DeselectAll();
        return;
    }
    // Pressing on a marked node drags the group; pressing on an unmarked one drops the group and
    // drags that node alone.
    if (HasGroup() && m_doc.Current()->selected != 0) {
        m_lastMouse = m;
        Capture(ToolState::GroupDrag);
        return;
    }
    // Selecting the hit node alone clears every other mark and so ends the group.
    m_doc.DeselectAll();
    m_doc.SelectCurrentNode(true);
    LoadDragWindow(m_window, m_doc.Chain(), m_doc.Current());
    Capture(ToolState::SingleNodeDrag);
}

void EditorTools::Move(Point point) {
    const Point m = Snap(point);
    m_feedback.ShowStatus("X:" + std::to_string(m.x) + " ; Y:" + std::to_string(m.y));
    // Limited to moves without capture, because during a drag m_lastMouse is the reference from
    // which offsets are measured.
    if (m_gridOn && !m_captured) {
        m_feedback.MoveSnapMarker(m);
        m_lastMouse = m;
    }
    if (m_captured && !m_dragSpent)
        MoveCaptured(m);
}

// Only the drags whose release moves nodes are shown; the rubber band changes no curve.
void EditorTools::ShowDragged(Point m) {
    // Stored first, since CurveAtRelease reads it when the document asks for the curve. The spent
    // flag is tested again because FeedDrag may have set it during this very move.
    m_draggedTo = m;
    if (m_showDragged && !m_dragSpent)
        m_doc.ShowDraggedCurve(*this);
}

// Also called when no curve was shown, as after a rubber band or from the destructor.
void EditorTools::EndDragged() {
    m_doc.EndDraggedCurve(*this);
}

// What ReleaseCaptured would write, at the last point moved to.
void EditorTools::CurveAtRelease(Curve& curve) const {
    const bool group = HasGroup();
    // A group takes precedence over the current node, just as in ReleaseCaptured.
    const bool single = !group && m_tool == Tool::Translate;
    const CNode* current = m_doc.Current();
    auto entry = m_group.Entries().begin();
    const auto end = m_group.Entries().end();
    curve.points.clear();
    curve.closed = m_doc.IsClosed();
    for (const CNode* node = m_doc.First(); node != nullptr; node = node->next) {
        CurvePoint point{node->x, node->y, node->selected};
        // One pass is enough because BuildGroupRecord stores its entries in chain order. With the
        // chain A, B, C, D and the group B, D, the iterator waits at B while A is copied, then at
        // D while C is. Entries in another order would be passed over.
        if (group && entry != end && entry->node == node) {
            // The same floor of 0 as in ApplyGroupRecord; if the two differed, the curve would
            // jump at the release.
            point.x = std::max(entry->position.x, 0);
            point.y = std::max(entry->position.y, 0);
            ++entry;
        } else if (single && node == current) {
            Point to = m_draggedTo;
            CVorlanEditorDoc::ClampPoint(to);
            point.x = to.x;
            point.y = to.y;
        }
        curve.points.push_back(point);
    }
}

void EditorTools::MoveCaptured(Point m) {
    switch (m_tool) {
    case Tool::Translate:
        if (HasGroup()) {
            // The offset covers one move and adds up in the record: a press at x 100 and moves to
            // 103 and 107 give 3 and 4, together 7. Hence m_lastMouse must advance each time.
            m_group.OffsetGroup(m.x - m_lastMouse.x, m.y - m_lastMouse.y);
            m_feedback.DrawGroupMarkers(m_group);
            m_lastMouse = m;
        } else {
            FeedDrag(m);
        }
        ShowDragged(m);
        break;
    case Tool::Select: {
        const Rect old = m_band;
        m_band.right = m.x;
        m_band.bottom = m.y;
        m_feedback.MoveRubberBand(old, m_band);
        break;
    }
    case Tool::Rotate:
    case Tool::Scale:
        if (!HasGroup())
            break;
        // Here the offset is the whole way since the press, because RotateGroup and ScaleGroup
        // start afresh from the nodes' own coordinates. Advancing m_lastMouse would leave just the
        // last small step.
        if (m_tool == Tool::Rotate)
            m_group.RotateGroup(m_centre, m.x - m_lastMouse.x, m.y - m_lastMouse.y);
        else
            m_group.ScaleGroup(m_centre, m.x - m_lastMouse.x, m.y - m_lastMouse.y);
        m_feedback.DrawGroupMarkers(m_group);
        ShowDragged(m);
        break;
    case Tool::Add:
    case Tool::Insert:
        break;
    }
}

// A window out of step with the curve used to bring its message back at every move, a box
// the user could not leave while holding the button: it now shows once and ends the drag.
void EditorTools::FeedDrag(Point m) {
    const DragFeedback plan = PlanDragFeedback(m_window, m_doc.NodeCount(), m);
    if (plan.mismatchCase) {
        // Set before the message appears, so that a move arriving while it is open finds the drag
        // already spent.
        m_dragSpent = true;
        m_prompt.Warn(DragMismatchText(*plan.mismatchCase));
        return;
    }
    if (m_doc.NodeCount() > 0)
        m_feedback.DrawDragFeedback(plan);
}

void EditorTools::Release(Point point) {
    if (!m_captured)
        return;
    const Point m = Snap(point);
    // A spent drag skips the commit but still runs through the clean-up below, which is what frees
    // the tools for the next press.
    const bool updated = !m_dragSpent && ReleaseCaptured(m);
    m_window.Clear();
    m_captured = false;
    m_state = ToolState::Idle;
    m_dragSpent = false;
    // A release whose commit already updated the views does not rebuild the preview twice.
    if (!updated)
        m_doc.UpdateAllViews();
    EndDragged();
}

bool EditorTools::ReleaseCaptured(Point m) {
    switch (m_tool) {
    case Tool::Translate:
        if (HasGroup()) {
            // Applies the positions of the last move; the release point itself counts only for a
            // single node. The result stays false, so Release updates the views.
            m_group.ApplyGroupRecord(m_doc);
            m_lastMouse = {};
        } else if (m_doc.Current() != nullptr) {
            m_doc.MoveCurrentNode(m);
            return true;
        }
        break;
    case Tool::Select:
        m_band.right = m.x;
        m_band.bottom = m.y;
        // A single node caught is merely selected, and Translate then drags it as a single node.
        if (m_doc.SelectInRect(m_band) >= 2)
            m_group.BuildGroupRecord(m_doc.First());
        break;
    case Tool::Rotate:
    case Tool::Scale:
        if (HasGroup()) {
            m_group.ApplyGroupRecord(m_doc);
            m_lastMouse = {};
        }
        break;
    case Tool::Add:
    case Tool::Insert:
        break;
    }
    return false;
}

void EditorTools::Key(ToolKey key) {
    switch (key) {
    case ToolKey::Tab:
        m_doc.SelectNextNode();
        m_doc.RedrawEditor();
        break;
    case ToolKey::Delete:
        m_doc.DeleteSelectedNodes();
        break;
    }
}

// A group built before keeps its members, now where their nodes stand.
void EditorTools::Nudge(int dx, int dy) {
    if (!m_captured && NudgeSelection(m_doc, dx, dy))
        m_group.FollowNodes();
}

void EditorTools::CancelDrag() {
    // The capture stays on because the button is still down; Release ends it.
    if (m_captured)
        m_dragSpent = true;
    m_window.Clear();
    EndDragged();
}

void EditorTools::OnInitialUpdate() {
    ChainReplaced();
}

void EditorTools::ChainReplaced() {
    // The group's entries point straight at nodes of the old chain, so none may be left once that
    // chain is replaced.
    CancelDrag();
    m_group.DiscardGroupRecord();
}

// A group drag whose group is gone (Select None, Delete) has nothing left to move.
void EditorTools::DiscardGroupRecord() {
    // A single-node drag or a rubber band does not use the record and goes on.
    if (m_state == ToolState::GroupDrag || m_state == ToolState::Rotating ||
        m_state == ToolState::Scaling)
        CancelDrag();
    m_group.DiscardGroupRecord();
}

void EditorTools::BuildGroupRecord() {
    m_group.BuildGroupRecord(m_doc.First());
}

void EditorTools::Mirror(bool horizontal) {
    // A lone member is its own centre, so mirroring would not move it.
    if (m_group.Count() > 1)
        m_group.MirrorGroup(m_doc, horizontal);
}
