// How tall, how wide and how large a solid is, in scene units: exactly for the solid the
// sampled outline generates (Pappus' theorems for a lathe), and for a mesh as written.
#pragma once

#include "core/mesh/MeshOptions.h"
#include "core/mesh/SolidOutline.h"
#include "core/mesh/TriangleMesh.h"

struct SolidMeasures {
    double height = 0;
    double diameter = 0; // a lathe's largest; a prism's widest span across its outline
    double volume = 0;
    double area = 0;
};

SolidMeasures MeasureOutlineSolid(const SolidOutline& outline, const MeshOptions& options);
SolidMeasures MeasureMesh(const TriangleMesh& mesh, Solid solid);
