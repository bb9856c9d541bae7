// What the tools draw between repaints and say in the status bar. The GUI draws on its
// surface with the raster operations that make a second drawing undo the first; the tests
// record the calls.
#pragma once

#include "core/model/Point.h"
#include "core/model/Rect.h"

#include <string_view>

class GroupRecord;
struct DragFeedback;

class ToolFeedback {
public:
    virtual ~ToolFeedback() = default;
    // The first pane of the status bar.
    virtual void ShowStatus(std::string_view text) = 0;
    // The grid's snap marker follows the mouse to `to`.
    virtual void MoveSnapMarker(Point to) = 0;
    // The rubber band from `from` (removed) to `to` (shown).
    virtual void MoveRubberBand(const Rect& from, const Rect& to) = 0;
    // An inverted disc at every member's drawn and at its new position.
    virtual void DrawGroupMarkers(const GroupRecord& group) = 0;
    virtual void DrawDragFeedback(const DragFeedback& plan) = 0;
};
