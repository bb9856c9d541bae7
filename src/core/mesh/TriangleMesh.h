// An indexed triangle mesh of a closed solid, as the mesh exports write it and the
// measurements read it: positions shared by every triangle that meets them, and normals
// indexed per corner, so that a crease (a cap's rim) keeps one position with two normals.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

using Vec3f = std::array<float, 3>;

struct MeshCorner {
    std::uint32_t position;
    std::uint32_t normal;
};

struct TriangleMesh {
    std::vector<Vec3f> positions;
    std::vector<Vec3f> normals; // unit vectors
    // Three corners per triangle, counter-clockwise seen from outside the solid.
    std::vector<std::array<MeshCorner, 3>> triangles;
};
