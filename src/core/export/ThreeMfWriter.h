// 3MF, the format slicers prefer: one mesh object in millimetres with one build item, made by
// lib3mf into its zip package.
#pragma once

#include "core/mesh/TriangleMesh.h"

#include <string>
#include <vector>

struct ThreeMfPackage {
    std::vector<unsigned char> bytes;
    std::string failure; // empty when made; otherwise what the library said
};

// The same mesh gives the same bytes: the identifiers the package must carry come from the
// mesh, not from chance.
ThreeMfPackage ThreeMfBytes(const TriangleMesh& mesh);
