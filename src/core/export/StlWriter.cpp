/*
 * Serialises a triangle mesh into a byte sink, computing each facet's normal from its corner
 * positions. WriteStl asks the sink for room, fills it and reports how far it got, once for the
 * header with the count and once per triangle. StlBytes runs the same writer into memory.
 */
#include "core/export/StlWriter.h"

#include "core/export/MeshBytes.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

// The header must not begin with "solid", or readers take the file for ASCII STL.
constexpr std::string_view kHeader = "VorlanEditor mesh, binary STL";

// The cross product of two edges, so the corner order decides the side: (0,0,0), (1,0,0), (0,1,0)
// gives (0,0,1). The differences are taken in double to keep precision between close corners.
Vec3f FacetNormal(const Vec3f& a, const Vec3f& b, const Vec3f& c) {
    const double ab[3] = {double{b[0]} - a[0], double{b[1]} - a[1], double{b[2]} - a[2]};
    const double ac[3] = {double{c[0]} - a[0], double{c[1]} - a[1], double{c[2]} - a[2]};
    const double n[3] = {ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2],
                         ab[0] * ac[1] - ab[1] * ac[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // A triangle without area has no direction. The zero normal avoids a division that would write
    // NaN.
    if (length == 0)
        return {0, 0, 0};
    return {static_cast<float>(n[0] / length), static_cast<float>(n[1] / length),
            static_cast<float>(n[2] / length)};
}

} // namespace

void WriteStl(const TriangleMesh& mesh, ByteSink& sink) {
    unsigned char* at = sink.Room(84);
    at = std::fill_n(std::copy(kHeader.begin(), kHeader.end(), at), 80 - kHeader.size(), ' ');
    const auto count = static_cast<std::uint32_t>(mesh.triangles.size());
    // Shifting puts the lowest byte first on any host.
    for (int i = 0; i < 4; ++i)
        *at++ = static_cast<unsigned char>(count >> (8 * i));
    sink.Used(at);
    for (const auto& triangle : mesh.triangles) {
        const Vec3f& a = mesh.positions[triangle[0].position];
        const Vec3f& b = mesh.positions[triangle[1].position];
        const Vec3f& c = mesh.positions[triangle[2].position];
        const Vec3f normal = FacetNormal(a, b, c);
        // Twelve floats of 4 bytes and the 2 attribute bytes.
        at = sink.Room(50);
        at = StoreFloats(at, normal.data(), 3);
        at = StoreFloats(at, a.data(), 3);
        at = StoreFloats(at, b.data(), 3);
        at = StoreFloats(at, c.data(), 3);
        *at++ = 0; // attribute byte count
        *at++ = 0;
        sink.Used(at);
    }
}

std::vector<unsigned char> StlBytes(const TriangleMesh& mesh) {
    return CollectBytes([&mesh](ByteSink& sink) { WriteStl(mesh, sink); });
}
