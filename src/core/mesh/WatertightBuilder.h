// Turns a curve into a closed, outward-facing triangle mesh of the solid it generates: a
// lathe (the region between an open profile and the axis, or a closed profile's ring,
// revolved) or a prism (a closed outline extruded, with triangulated caps).
#pragma once

#include "core/mesh/MeshOptions.h"
#include "core/mesh/SolidMeasures.h"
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

// The same build for its measurements: a lathe's triangles are measured as they are made
// and never kept (build.mesh holds its positions and normals only), which spares most of the
// memory and the time it takes to fill it. The figures are MeasureMesh's of the whole mesh.
struct MeshMeasureBuild {
    MeshBuild build;
    SolidMeasures mesh;
    std::size_t triangles = 0;
};
MeshMeasureBuild MeasureWatertightMesh(CurveView curve, const MeshOptions& options);
