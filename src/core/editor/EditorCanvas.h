// What the editor's drawing needs of a drawing surface, in the manner of a device context:
// a selected pen and fill, a current position and circles. The GUI paints through it; the
// tests record the calls.
#pragma once

#include "core/model/Node.h"
#include "core/model/Point.h"

enum class EditorPen {
    Grid,   // solid, 1 pixel, grid colour
    Dotted, // dotted, 1 pixel, grid colour, gaps in the background colour
    Curve,  // solid, pen size wide, pen colour
};

enum class EditorFill {
    Node,     // grid colour: an ordinary node
    Selected, // red: a selected node
    Last,     // green: the last node of an open curve
};

class EditorCanvas {
public:
    virtual ~EditorCanvas() = default;
    virtual void SelectPen(EditorPen pen) = 0;
    virtual void SelectFill(EditorFill fill) = 0;
    virtual void MoveTo(Point point) = 0;
    // A line from the current position to `point`, which becomes the current position.
    // A line of no length draws nothing.
    virtual void LineTo(Point point) = 0;
    // A line to a sample of a curve piece. A device context takes it truncated toward zero,
    // as the editor has always drawn it; a canvas that magnifies or reduces may keep it exact.
    virtual void LineToSample(float x, float y);
    // A circle in the bounding square (x - r, y - r) to (x + r, y + r), right and bottom
    // edges excluded, outlined in black and filled with the selected fill. It leaves the
    // current position and the pen as they were.
    virtual void Marker(Point centre, int radius) = 0;
};
