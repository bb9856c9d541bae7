// Wavefront OBJ: the shared positions, the normals, and each face as position//normal
// indices, numbers in the shortest form that reads back as the same float.
#pragma once

#include "core/mesh/TriangleMesh.h"
#include "core/platform/ByteSink.h"

#include <string>

// Writes the text into `sink` line by line.
void WriteObj(const TriangleMesh& mesh, ByteSink& sink);
std::string ObjText(const TriangleMesh& mesh);
