// The only translation unit that sees CGAL: its constrained Delaunay triangulation, with exact
// predicates, fills the caps. Its triangles are never flat and it adds no point, so every
// edge of the outline is one edge of a cap, however many points lie on one line.
#include "core/mesh/CapTriangulation.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Constrained_triangulation_face_base_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <deque>
#include <exception>
#include <utility>

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<std::uint32_t, Kernel>;
// The face's nesting: how many outline edges a walk from outside crosses to reach it.
using FaceInfo = CGAL::Triangulation_face_base_with_info_2<int, Kernel>;
using FaceBase = CGAL::Constrained_triangulation_face_base_2<Kernel, FaceInfo>;
using Structure = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
// The outline was found simple before: two of its edges meeting is a fault, not a point to add.
using Triangulation =
    CGAL::Constrained_Delaunay_triangulation_2<Kernel, Structure,
                                               CGAL::No_constraint_intersection_tag>;
using Face = Triangulation::Face_handle;
using Vertex = Triangulation::Vertex_handle;

constexpr int kUnvisited = -1;

// The points as the mesh writes them: its caps must not be flat in single precision.
std::vector<std::pair<Kernel::Point_2, std::uint32_t>>
StoredPoints(const std::vector<Point2>& points) {
    std::vector<std::pair<Kernel::Point_2, std::uint32_t>> stored;
    stored.reserve(points.size());
    for (std::uint32_t i = 0; i < points.size(); ++i)
        stored.push_back({{static_cast<float>(points[i].u), static_cast<float>(points[i].v)}, i});
    return stored;
}

// Nesting levels by flood fill from the infinite face, one level further across each
// outline edge.
void MarkNesting(Triangulation& triangulation) {
    for (const Face face : triangulation.all_face_handles())
        face->info() = kUnvisited;
    std::deque<std::pair<Face, int>> border{{triangulation.infinite_face(), 0}};
    while (!border.empty()) {
        const auto [start, level] = border.front();
        border.pop_front();
        if (start->info() != kUnvisited)
            continue;
        std::deque<Face> region{start};
        start->info() = level;
        while (!region.empty()) {
            const Face face = region.front();
            region.pop_front();
            for (int i = 0; i < 3; ++i) {
                const Face next = face->neighbor(i);
                if (next->info() != kUnvisited)
                    continue;
                if (face->is_constrained(i)) {
                    border.push_back({next, level + 1});
                } else {
                    next->info() = level;
                    region.push_back(next);
                }
            }
        }
    }
}

bool KeepsEveryEdge(const Triangulation& triangulation, const std::vector<Vertex>& vertices) {
    for (std::size_t i = 0, n = vertices.size(); i < n; ++i)
        if (!triangulation.is_edge(vertices[i], vertices[(i + 1) % n]))
            return false;
    return true;
}

} // namespace

std::optional<std::vector<PointTriangle>> TriangulatePolygon(const std::vector<Point2>& points) {
    const std::size_t n = points.size();
    if (n < 3)
        return std::nullopt;
    try {
        const auto stored = StoredPoints(points);
        Triangulation triangulation;
        triangulation.insert(stored.begin(), stored.end());
        // Two points the same in single precision would be one vertex of the cap.
        if (triangulation.number_of_vertices() != n || triangulation.dimension() != 2)
            return std::nullopt;
        std::vector<Vertex> vertices(n);
        for (const Vertex vertex : triangulation.finite_vertex_handles())
            vertices[vertex->info()] = vertex;
        for (std::size_t i = 0; i < n; ++i)
            triangulation.insert_constraint(vertices[i], vertices[(i + 1) % n]);
        // An edge split at a point lying on it would leave the wall's edge without a cap.
        if (!KeepsEveryEdge(triangulation, vertices))
            return std::nullopt;
        MarkNesting(triangulation);
        std::vector<PointTriangle> triangles;
        triangles.reserve(n - 2);
        for (const Face face : triangulation.finite_face_handles())
            if (face->info() % 2 == 1)
                triangles.push_back(
                    {face->vertex(0)->info(), face->vertex(1)->info(), face->vertex(2)->info()});
        // A simple polygon of n points is n - 2 triangles over its own points.
        if (triangles.size() != n - 2)
            return std::nullopt;
        return triangles;
    } catch (const std::exception&) {
        // Memory ran out or two edges met after all: the caller refuses the caps.
        return std::nullopt;
    }
}
