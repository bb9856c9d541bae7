// Everything the editor draws on a repaint: the grid, the control polygon, the curve and the
// node markers, in the order and with the pens and fills of the editor's picture.
#pragma once

#include "core/editor/EditorCanvas.h"
#include "core/model/Curve.h"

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
void DrawCurveSegment(EditorCanvas& canvas, const CurvePoint& p0, const CurvePoint& p1,
                      const CurvePoint& p2, const CurvePoint& p3, int steps);

void DrawEditorCurve(EditorCanvas& canvas, CurveView curve, const EditorPictureStyle& style);
