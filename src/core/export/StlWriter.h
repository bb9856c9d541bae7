// Binary STL: an 80-byte header, the triangle count and, per triangle, its facet normal and
// three corners as little-endian floats.
#pragma once

#include "core/mesh/TriangleMesh.h"
#include "core/platform/ByteSink.h"

#include <vector>

// Writes the file into `sink` triangle by triangle.
void WriteStl(const TriangleMesh& mesh, ByteSink& sink);
std::vector<unsigned char> StlBytes(const TriangleMesh& mesh);
