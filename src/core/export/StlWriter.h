// Binary STL: an 80-byte header, the triangle count and, per triangle, its facet normal and
// three corners as little-endian floats.
#pragma once

#include "core/mesh/TriangleMesh.h"

#include <vector>

std::vector<unsigned char> StlBytes(const TriangleMesh& mesh);
