// The selected nodes moved from the keyboard: by one unit, or by one grid step.
#pragma once

class CVorlanEditorDoc;

// Moves every selected node by (dx, dy) as one edit, and updates the views. The nodes move
// together, so the step stops short where one of them would leave the area's range (no
// coordinate below 0, none beyond the int range); nothing selected, or no room left in that
// direction, leaves the document as it was and takes no undo step. True when nodes moved.
bool NudgeSelection(CVorlanEditorDoc& doc, int dx, int dy);
