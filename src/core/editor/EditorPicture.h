// Everything the editor draws on a repaint: the grid, the control polygon, the curve and the
// node markers, in the order and with the pens and fills of the editor's picture.
#pragma once

#include "core/curve/CurveRef.h"
#include "core/editor/EditorCanvas.h"

inline constexpr int kDrawingAreaSize = 1000;

struct EditorPictureStyle {
    int steps;        // the document's EditorSteps
    bool drawPolygon; // the whole control polygon, or only the end lines of an open curve
    int markerRadius; // pen size + 2
};

// Lines every `gridSize` units across the drawing area, from 0 up to 1000 inclusive.
void DrawEditorGrid(EditorCanvas& canvas, int gridSize);

// One spline piece from p1 to p2, sampled in single precision with `steps` steps, each point
// truncated toward zero; drawn with the pen selected at the time.
void DrawCurveSegment(EditorCanvas& canvas, const CNode& p0, const CNode& p1, const CNode& p2,
                      const CNode& p3, int steps);

void DrawEditorCurve(EditorCanvas& canvas, const CurveRef& curve, const EditorPictureStyle& style);
