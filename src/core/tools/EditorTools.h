// The six mouse tools as a plain state machine: the editor view feeds it the presses, moves
// and releases of the left button (in curve coordinates, before snapping), the Tab and Delete
// keys and the current tool; it edits the document and tells a ToolFeedback what to draw.
// The "mouse capture" of a drag is its own flag: each message acts on the tool current at
// that time, also when the tool changed during the drag.
#pragma once

#include "core/doc/DraggedCurve.h"
#include "core/model/Point.h"
#include "core/model/Rect.h"
#include "core/tools/DragWindow.h"
#include "core/tools/GroupRecord.h"
#include "core/tools/Tool.h"

class CVorlanEditorDoc;
class EditorViewport;
class Prompt;
class ToolFeedback;

enum class ToolState { Idle, SingleNodeDrag, GroupDrag, RubberBand, Rotating, Scaling };
enum class ToolKey { Tab, Delete };

class EditorTools : private DraggedCurve {
public:
    static constexpr const char* kAddOnClosedCurve =
        "You can't create new isolated points. Use Insert to add points to a closed spline!";

    // The drag-mismatch message goes through `prompt`; the hit tests take their tolerances
    // from `viewport`, which the view keeps up to date.
    EditorTools(CVorlanEditorDoc& doc, ToolFeedback& feedback, Prompt& prompt);
    EditorTools(CVorlanEditorDoc& doc, ToolFeedback& feedback, Prompt& prompt,
                const EditorViewport& viewport);
    ~EditorTools() override;
    EditorTools(const EditorTools&) = delete;
    EditorTools& operator=(const EditorTools&) = delete;

    Tool CurrentTool() const { return m_tool; }
    void SetTool(Tool tool) { m_tool = tool; }
    // The grid snaps every mouse point while it is on.
    void SetGrid(bool on, int gridSize);
    bool GridOn() const { return m_gridOn; }
    // While on, every move of a Translate, Rotate or Scale drag shows the document the curve
    // its release would leave (ShowDraggedCurve), for the solid to follow before the release.
    void SetShowDraggedCurve(bool on) { m_showDragged = on; }

    void Press(Point point);
    void Move(Point point);
    void Release(Point point);
    void Key(ToolKey key);
    // The selected nodes move by (dx, dy) as one edit, kept within the area's range; not
    // while the tools hold the mouse.
    void Nudge(int dx, int dy);

    // After New and Open, and whenever the document replaces its chain (undo, redo): no
    // drag and no group may keep a node that is gone.
    void OnInitialUpdate();
    void ChainReplaced();

    void XMirror() { Mirror(true); }
    void YMirror() { Mirror(false); }

    // The document's group hooks: Select None, Delete and Select All reach the record here.
    void DiscardGroupRecord();
    void BuildGroupRecord();
    // A node moved to typed coordinates: the group keeps its new position.
    void NodeMoved(const CNode& node) { m_group.FollowNode(node); }

    bool Captured() const { return m_captured; }
    ToolState State() const { return m_captured ? m_state : ToolState::Idle; }
    const GroupRecord& Group() const { return m_group; }
    int GroupCount() const { return m_group.Count(); }
    const DragWindow& Window() const { return m_window; }
    const Rect& RubberBand() const { return m_band; }
    Point LastMouse() const { return m_lastMouse; }
    Point Snap(Point point) const;

private:
    void CurveAtRelease(Curve& curve) const override;
    void ShowDragged(Point m);
    void EndDragged();
    void PressTranslate(Point m);
    void MoveCaptured(Point m);
    // True when it committed through the document, which updated the views.
    bool ReleaseCaptured(Point m);
    void FeedDrag(Point m);
    void Capture(ToolState state);
    void CancelDrag();
    void Mirror(bool horizontal);
    bool HasGroup() const { return m_group.Count() > 0; }

    CVorlanEditorDoc& m_doc;
    Prompt& m_prompt;
    ToolFeedback& m_feedback;
    const EditorViewport& m_viewport;
    Tool m_tool = Tool::Add;
    bool m_gridOn = false;
    int m_gridSize = 10;
    bool m_captured = false;
    ToolState m_state = ToolState::Idle;
    // The drag was cut short (its nodes were replaced, or its feedback found the window out
    // of step with the curve): the rest of it draws and moves nothing.
    bool m_dragSpent = false;
    DragWindow m_window;
    Point m_lastMouse;
    bool m_showDragged = true;
    // The last move of the drag shown, where a single node's release would put it.
    Point m_draggedTo;
    Point m_centre;
    Rect m_band;
    GroupRecord m_group;
};
