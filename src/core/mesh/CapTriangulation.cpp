#include "core/mesh/CapTriangulation.h"

#include "core/mesh/CapTriangulator.h"
#include "core/mesh/Mesh.h"

#include <cmath>
#include <utility>

namespace {

// The triangulator's strips and fans as separate triangles, read through the mesh that splits
// them for everyone else.
Mesh CapMesh(const CapTriangulation& cap, std::size_t pointCount) {
    Mesh mesh;
    mesh.AddVertices(pointCount);
    mesh.BeginSurface(FrontWinding::CounterClockwise);
    for (const MeshPrimitive& primitive : cap.primitives) {
        mesh.BeginPrimitive(primitive.kind);
        for (std::uint32_t i = 0; i < primitive.indexCount; ++i)
            mesh.AddIndex(cap.indices[primitive.firstIndex + i]);
    }
    return mesh;
}

} // namespace

std::optional<std::vector<PointTriangle>> TriangulatePolygon(const std::vector<Point2>& points) {
    std::vector<OutlinePoint> outline;
    outline.reserve(points.size());
    for (const Point2& p : points)
        outline.push_back({p.u, p.v, 0.0});
    CapTriangulation cap;
    // A simple outline needs no new points; needing one means it is not what it seemed.
    if (!TriangulateOutline(outline, cap) || !cap.added.empty())
        return std::nullopt;
    const Mesh mesh = CapMesh(cap, points.size());
    std::vector<PointTriangle> triangles;
    triangles.reserve(points.size());
    double coveredTwice = 0;
    mesh.ForEachTriangle(mesh.Surfaces().front(),
                         [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
                             const double cross = TwiceSignedArea(points[a], points[b], points[c]);
                             // Three points on a line cover nothing and would be degenerate.
                             if (cross == 0)
                                 return;
                             if (cross < 0)
                                 std::swap(b, c);
                             coveredTwice += std::abs(cross);
                             triangles.push_back({a, b, c});
                         });
    // The tessellator keeps quiet about a cap it stopped filling half-way.
    const double wanted = std::abs(TwiceSignedArea(points));
    if (std::abs(coveredTwice - wanted) > 1e-9 * wanted)
        return std::nullopt;
    return triangles;
}
