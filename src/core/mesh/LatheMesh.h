// The lathe: the curve turned about the editor's left edge (x = 0) into a grid of meridians,
// with a normal at every grid point. Needs an open curve of four nodes or more or a closed
// one of three.
#pragma once

#include "core/mesh/BuildMemory.h"
#include "core/mesh/Mesh.h"
#include "core/model/Curve.h"

struct LatheParameters {
    int sections;     // meridians round the axis
    int steps;        // samples per curve piece
    bool flipNormals; // turns the faces about
};

// Where the lathe stands in the mesh's frame: the axis is the third coordinate, the height
// from the middle of the points strictly between the first and the last one, up, divided by
// the scale, as is the radius.
struct LatheFrame {
    double midHeight;
    double scale;
};
LatheFrame LatheFrameOf(CurveView curve);

// Fills `mesh` with one surface of `sections` quad strips, meridian j to meridian j + 1 (the
// last one back to the first), over rows × sections shared vertices stored meridian by
// meridian. The mesh is left as it was unless the result is Built.
BuildResult BuildLatheMesh(CurveView curve, const LatheParameters& parameters, Mesh& mesh,
                           MemoryLimit limit = {});
