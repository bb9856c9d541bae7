// What the document asks of the views showing it. The GUI's main frame implements it over
// the editor, while the preview follows the document as one of its observers; without views
// (the command-line tool, tests) nothing happens.
#pragma once

class CNode;

class DocumentViews {
public:
    virtual ~DocumentViews() = default;
    virtual void RedrawEditor() {}
    virtual void RedrawPreview() {}
    virtual void UpdateAllViews() {}
    // The editor's record of the selected nodes, which it keeps for group transformations.
    virtual void DiscardGroupRecord() {}
    virtual void BuildGroupRecordFromAll(int /*groupCount*/) {}
    // A node was moved to typed coordinates, outside the tools: a group record that holds it
    // takes its new position, or the group's next move would put it back.
    virtual void NodeMoved(const CNode& /*node*/) {}
    // Undo, Redo and ReplaceCurve are about to free every node: nothing the editor keeps may
    // point at one.
    virtual void ChainReplaced() { DiscardGroupRecord(); }
    // New sets the preview back to showing the lathe.
    virtual void ResetPreviewSolid() {}
    // New and Open: the solids of the curve before are not shown again.
    virtual void ForgetPreviewLists() {}
};
