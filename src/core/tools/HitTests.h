// Which node or curve piece lies under the mouse. A hit makes the node found the document's
// current node, which the tools then act on.
#pragma once

#include "core/editor/EditorViewport.h"
#include "core/model/Point.h"

class CVorlanEditorDoc;

// True when Q lies within `tolerance` of the segment AB and nearer to each end than the ends
// are to each other; held in single precision, as the picking has always been.
bool NearSegment(Point a, Point b, Point q, int tolerance);

// The tolerances are the viewport's, in curve units; without one, those of a window that
// neither scrolls nor zooms (3 and 5 units).

// A node within `tolerance.node` units along each axis; of several, the first in the order
// N1, Nn, N2, N(n-1), N3, ...
bool HitTestNode(CVorlanEditorDoc& doc, Point point,
                 const HitTolerance& tolerance = EditorViewport::Identity().Tolerance());

// A drawn curve piece, or a dotted end line of an open curve, within `tolerance.segment`
// units; the node that ends the piece becomes current, so that Insert puts the new node
// inside it.
bool HitTestSegment(CVorlanEditorDoc& doc, Point point, int steps,
                    const HitTolerance& tolerance = EditorViewport::Identity().Tolerance());
