// A document with the editor's tools over it: the document's view hooks reach the tools'
// group record as the editor view passes them on, and the feedback is recorded.
#pragma once

#include "DocFixture.h"
#include "core/doc/DocumentViews.h"
#include "core/tools/DragWindow.h"
#include "core/tools/EditorTools.h"
#include "core/tools/ToolFeedback.h"

#include <string>
#include <vector>

struct RecordingFeedback : ToolFeedback {
    // Only the latest text is kept, while markers, bands and plans pile up in call order.
    void ShowStatus(std::string_view text) override { status = std::string(text); }
    void MoveSnapMarker(Point to) override { snapMarkers.push_back(to); }
    void MoveRubberBand(const Rect&, const Rect& to) override { bands.push_back(to); }
    void DrawGroupMarkers(const GroupRecord&) override { ++groupMarkerDrawings; }
    void DrawDragFeedback(const DragFeedback& plan) override { plans.push_back(plan); }

    std::string status;
    std::vector<Point> snapMarkers;
    std::vector<Rect> bands;
    int groupMarkerDrawings = 0;
    std::vector<DragFeedback> plans;
};

struct ToolViews : DocumentViews {
    void RedrawEditor() override { ++editorRedraws; }
    void UpdateAllViews() override { ++updates; }
    void DiscardGroupRecord() override { tools->DiscardGroupRecord(); }
    // The int argument is dropped, since BuildGroupRecord takes none.
    void BuildGroupRecordFromAll(int) override { tools->BuildGroupRecord(); }
    void ChainReplaced() override { tools->ChainReplaced(); }
    void NodeMoved(const CNode& node) override { tools->NodeMoved(node); }

    // Null until the ToolsFixture constructor sets it; the forwarding hooks use it unchecked, so
    // it must be set before SetViews.
    EditorTools* tools = nullptr;
    int editorRedraws = 0;
    int updates = 0;
};

struct ToolsFixture : DocFixture {
    RecordingFeedback feedback;
    ToolViews views;
    // Declared after feedback because members are built in order and this one needs it.
    EditorTools tools{*doc, feedback, prompt};

    ToolsFixture() {
        views.tools = &tools;
        doc->SetViews(&views);
    }
    // The document belongs to the base and outlives views and tools, so the link is cut before
    // they go.
    ~ToolsFixture() { doc->SetViews(nullptr); }

    // The end point goes only to Release: moves {b} and end c give Press(from), Move(b),
    // Release(c), and an empty list gives no Move.
    void Drag(Tool tool, Point from, std::initializer_list<Point> moves, Point to) {
        tools.SetTool(tool);
        tools.Press(from);
        for (Point m : moves)
            tools.Move(m);
        tools.Release(to);
    }
};
