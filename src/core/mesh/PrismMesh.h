// The prism of a closed curve: the outline, centred and scaled into -0.5 ... 0.5, extruded
// along z from -height/2 to height/2 with flat caps.
#pragma once

#include "core/curve/NodeGeometry.h"
#include "core/mesh/BuildMemory.h"
#include "core/mesh/CapTriangulator.h"
#include "core/mesh/Mesh.h"
#include "core/model/Curve.h"

#include <vector>

struct PrismParameters {
    int steps;        // samples per curve piece
    float height;     // the extrusion's length
    bool flipNormals; // swaps which winding faces out

    double HalfHeight() const { return static_cast<double>(height) / 2.0; }
};

// The outline's centre and the scale that brings its larger side to 1, from every point.
NodeFrame<double> PrismFrameOf(CurveView curve);

// The surfaces of a prism mesh, in this order.
enum PrismSurface : std::size_t { kPrismWalls = 0, kPrismTopCap = 1, kPrismBottomCap = 2 };

// Fills `mesh` with three surfaces: the walls, one quad strip round the ring (bottom and top
// vertex of each sample, the last pair back to the first) with one normal per pair; the top
// cap, the tessellator's triangles over the ring at +height/2 and the crossing points it added;
// the bottom cap, the same triangles at -height/2, facing the other way. The mesh is left as
// it was unless the result is Built.
BuildResult BuildPrismMesh(CurveView curve, const PrismParameters& parameters, Mesh& mesh,
                           MemoryLimit limit = {});
// The same prism over a cap filled before (TriangulateOutline of PrismCapOutline's ring): a cap
// of no primitives leaves the walls alone, with two empty cap surfaces.
BuildResult BuildPrismMeshOverCap(CurveView curve, const PrismParameters& parameters,
                                  const CapTriangulation& cap, Mesh& mesh, MemoryLimit limit = {});
// The ring the caps are filled over, at +height/2: one point per sample; empty when the curve
// has no outline.
std::vector<OutlinePoint> PrismCapOutline(CurveView curve, const PrismParameters& parameters);
