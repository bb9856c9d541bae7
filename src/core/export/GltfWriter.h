// glTF 2.0 binary (.glb): one mesh of one triangle primitive with positions, normals and
// indices, and a material in the given colour.
#pragma once

#include "core/mesh/TriangleMesh.h"

#include <cstdint>
#include <vector>

// `colour` is a colour reference 0x00BBGGRR, as the preview's object colour.
std::vector<unsigned char> GlbBytes(const TriangleMesh& mesh, std::uint32_t colour);

// A glTF vertex carries its own normal: one per distinct position and normal of a corner.
std::size_t GltfVertexCount(const TriangleMesh& mesh);
