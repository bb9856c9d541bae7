// Turns a curve into a closed, outward-facing triangle mesh of the solid it generates: a
// lathe (the region between an open profile and the axis, or a closed profile's ring,
// revolved) or a prism (a closed outline extruded, with triangulated caps).
#pragma once

#include "core/mesh/MeshOptions.h"
#include "core/mesh/SolidOutline.h"
#include "core/mesh/TriangleMesh.h"
#include "core/model/Curve.h"

#include <cstddef>
#include <string>

struct MeshBuild {
    TriangleMesh mesh;
    SolidOutline outline; // what the mesh was made from
    // The distinct position and normal pairs of the triangles' corners: the vertices of a
    // format where each carries its own normal (glTF), counted without making them.
    std::size_t splitVertices = 0;
    std::string refusal; // empty when the mesh was built; otherwise what the user must fix
};

MeshBuild BuildWatertightMesh(CurveView curve, const MeshOptions& options);
