// The mouse cursor of each tool: the pictures under res/cursors, drawn for the screen's
// pixel ratio, with their hot spots; the Select tool has the system's cross.
#pragma once

#include "core/tools/Tool.h"

#include <QCursor>
#include <QPoint>

QCursor ToolCursor(Tool tool, qreal devicePixelRatio);
// The hot spot in the picture's 32 × 32 units.
QPoint ToolCursorHotSpot(Tool tool);
