// Wavefront OBJ: the shared positions, the normals, and each face as position//normal
// indices, numbers in the shortest form that reads back as the same float.
#pragma once

#include "core/mesh/TriangleMesh.h"

#include <string>

std::string ObjText(const TriangleMesh& mesh);
