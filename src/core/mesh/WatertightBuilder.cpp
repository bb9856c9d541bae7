#include "core/mesh/WatertightBuilder.h"

#include "core/curve/FullTurn.h"
#include "core/mesh/BuildMemory.h"
#include "core/mesh/CapTriangulation.h"
#include "core/mesh/HollowOutline.h"
#include "core/mesh/SolidMeasures.h"

#include <cassert>
#include <cmath>
#include <cstddef>

namespace {

constexpr const char* kCapsUnfilled = "   The outline's caps cannot be filled!\nMove the nodes "
                                      "apart where the outline nearly meets itself.";
constexpr const char* kPrismNotHollow =
    "   Only a lathe can be hollowed!\nExport the prism without a wall.";

// A run of vertices or normals around the axis: one per meridian, or a single one for a
// point on the axis (a pole) or a normal along it.
struct Ring {
    std::uint32_t base;
    bool varies;
    std::uint32_t At(std::size_t meridian) const {
        return base + (varies ? static_cast<std::uint32_t>(meridian) : 0);
    }
};

Vec3f Vector(double x, double y, double z) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// Builds the lathe's mesh; given `faces`, it adds each triangle there as it is made instead of
// keeping it, for measurements that need no more.
class LatheMesher {
public:
    LatheMesher(const SolidOutline& outline, int sections, SolidMeasures* faces = nullptr)
        : m_outline(outline), m_faces(faces) {
        m_cos.resize(static_cast<std::size_t>(sections));
        m_sin.resize(static_cast<std::size_t>(sections));
        // The preview's meridians: the same turn, stepped the same way.
        const double angleStep = kFullTurn / static_cast<double>(sections);
        for (int j = 0; j < sections; ++j) {
            const double angle = static_cast<double>(j) * angleStep;
            m_cos[static_cast<std::size_t>(j)] = std::cos(angle);
            m_sin[static_cast<std::size_t>(j)] = std::sin(angle);
        }
    }

    TriangleMesh Build() {
        const std::vector<Point2>& points = m_outline.points;
        const std::size_t n = points.size();
        std::vector<Ring> positions(n);
        std::vector<Ring> smooth(n);
        std::vector<bool> counted(n);
        const std::size_t sections = m_cos.size();
        // A ring of normals per smooth point and one per edge that meets a crease.
        std::size_t normalRings = 0;
        for (std::size_t i = 0; i < n; ++i)
            normalRings += (m_outline.crease[i] ? 0 : 1) +
                           (m_outline.crease[i] || m_outline.crease[(i + 1) % n] ? 1 : 0);
        ReserveLarge(m_mesh.positions, n * sections);
        ReserveLarge(m_mesh.normals, normalRings * sections);
        if (m_faces == nullptr)
            ReserveLarge(m_mesh.triangles, 2 * n * sections);
        for (std::size_t i = 0; i < n; ++i) {
            positions[i] = PositionRing(points[i]);
            if (!m_outline.crease[i])
                smooth[i] = NormalRing(SmoothNormal(points, i));
        }
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t k = (i + 1) % n;
            if (points[i].u == 0 && points[k].u == 0)
                continue; // along the axis: revolves into nothing
            const bool creased = m_outline.crease[i] || m_outline.crease[k];
            const Ring flat = creased ? NormalRing(EdgeNormal(points[i], points[k])) : Ring{};
            const Ring& from = m_outline.crease[i] ? flat : smooth[i];
            const Ring& to = m_outline.crease[k] ? flat : smooth[k];
            RevolveEdge(positions[i], positions[k], from, to);
            CountVertices(i, positions[i], from, counted);
            CountVertices(k, positions[k], to, counted);
        }
        return std::move(m_mesh);
    }

    std::size_t SplitVertices() const { return m_split; }
    std::size_t Triangles() const { return m_triangles; }

private:
    // A band's edge pairs every meridian's position with that meridian's normal: one pair
    // per meridian, or a single one where neither ring varies. A smooth point's pair is the
    // same for both its edges; a crease's edges each have their own normals.
    void CountVertices(std::size_t point, const Ring& position, const Ring& normal,
                       std::vector<bool>& counted) {
        if (!m_outline.crease[point]) {
            if (counted[point])
                return;
            counted[point] = true;
        }
        m_split += position.varies || normal.varies ? m_cos.size() : 1;
    }

    Ring PositionRing(const Point2& p) {
        const Ring ring{static_cast<std::uint32_t>(m_mesh.positions.size()), p.u != 0};
        for (std::size_t j = 0; j < (ring.varies ? m_cos.size() : 1); ++j)
            m_mesh.positions.push_back(Vector(p.u * m_cos[j], p.v, -p.u * m_sin[j]));
        return ring;
    }

    Ring NormalRing(const Point2& n) {
        const Ring ring{static_cast<std::uint32_t>(m_mesh.normals.size()), n.u != 0};
        for (std::size_t j = 0; j < (ring.varies ? m_cos.size() : 1); ++j)
            m_mesh.normals.push_back(Vector(n.u * m_cos[j], n.v, -n.u * m_sin[j]));
        return ring;
    }

    // The band an outline edge sweeps, as two triangles per meridian, or one where an end is a
    // pole. Outward for a counter-clockwise outline.
    void RevolveEdge(const Ring& a, const Ring& b, const Ring& na, const Ring& nb) {
        const std::size_t sections = m_cos.size();
        for (std::size_t j = 0; j < sections; ++j) {
            const std::size_t k = (j + 1) % sections;
            const MeshCorner aj{a.At(j), na.At(j)}, ak{a.At(k), na.At(k)};
            const MeshCorner bj{b.At(j), nb.At(j)}, bk{b.At(k), nb.At(k)};
            if (a.varies)
                Add({aj, ak, bk});
            if (b.varies)
                Add({aj, bk, bj});
        }
    }

    void Add(const std::array<MeshCorner, 3>& triangle) {
        ++m_triangles;
        if (m_faces == nullptr) {
            m_mesh.triangles.push_back(triangle);
            return;
        }
        const std::vector<Vec3f>& at = m_mesh.positions;
        AddFace(*m_faces, at[triangle[0].position], at[triangle[1].position],
                at[triangle[2].position]);
    }

    const SolidOutline& m_outline;
    SolidMeasures* m_faces;
    std::size_t m_triangles = 0;
    std::vector<double> m_cos;
    std::vector<double> m_sin;
    TriangleMesh m_mesh;
    std::size_t m_split = 0;
};

// The outline (u, v) lies in the ground plane as (u, -v), seen unmirrored from above, and
// rises from y = 0 to the height.
std::optional<TriangleMesh> PrismMesh(const SolidOutline& outline, double height,
                                      std::size_t& splitVertices) {
    const auto caps = TriangulatePolygon(outline.points);
    if (!caps)
        return std::nullopt;
    const std::vector<Point2>& points = outline.points;
    const auto n = static_cast<std::uint32_t>(points.size());
    TriangleMesh mesh;
    mesh.positions.reserve(2 * n);
    for (const double y : {0.0, height})
        for (const Point2& p : points)
            mesh.positions.push_back(Vector(p.u, y, -p.v));
    const auto normalOf = [&mesh](const Point2& n2) {
        mesh.normals.push_back(Vector(n2.u, 0, -n2.v));
        return static_cast<std::uint32_t>(mesh.normals.size() - 1);
    };
    std::vector<std::uint32_t> smooth(n);
    for (std::uint32_t i = 0; i < n; ++i)
        if (!outline.crease[i])
            smooth[i] = normalOf(SmoothNormal(points, i));
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t k = (i + 1) % n;
        const bool creased = outline.crease[i] || outline.crease[k];
        const std::uint32_t flat = creased ? normalOf(EdgeNormal(points[i], points[k])) : 0;
        const std::uint32_t ni = outline.crease[i] ? flat : smooth[i];
        const std::uint32_t nk = outline.crease[k] ? flat : smooth[k];
        const MeshCorner bottomI{i, ni}, bottomK{k, nk}, topI{i + n, ni}, topK{k + n, nk};
        mesh.triangles.push_back({bottomI, bottomK, topK});
        mesh.triangles.push_back({bottomI, topK, topI});
    }
    const std::uint32_t down = static_cast<std::uint32_t>(mesh.normals.size());
    mesh.normals.push_back({0, -1, 0});
    mesh.normals.push_back({0, 1, 0});
    // Per point of each cap: one vertex per side normal (two at a crease), and one with the
    // cap's normal where the cap's triangles reach the point.
    std::vector<bool> inCap(n);
    for (const PointTriangle& t : *caps)
        for (const std::uint32_t corner : t)
            inCap[corner] = true;
    splitVertices = 0;
    for (std::uint32_t i = 0; i < n; ++i)
        splitVertices += 2 * ((outline.crease[i] ? 2 : 1) + (inCap[i] ? 1 : 0));
    for (const PointTriangle& t : *caps) {
        mesh.triangles.push_back({MeshCorner{t[0] + n, down + 1}, MeshCorner{t[1] + n, down + 1},
                                  MeshCorner{t[2] + n, down + 1}});
        mesh.triangles.push_back(
            {MeshCorner{t[0], down}, MeshCorner{t[2], down}, MeshCorner{t[1], down}});
    }
    return mesh;
}

// The outline the curve's solid is made from, or the build's refusal.
bool TraceInto(MeshBuild& build, CurveView curve, const MeshOptions& options) {
    assert(options.steps >= 1 && options.sections >= 3 && options.scale > 0 &&
           "mesh options come from the settings' ranges");
    OutlineTrace trace = TraceOutline(curve, options);
    if (!trace.refusal.empty()) {
        build.refusal = std::move(trace.refusal);
        return false;
    }
    build.outline = std::move(trace.outline);
    if (options.wall > 0) {
        build.refusal = options.solid == Solid::Prism
                            ? kPrismNotHollow
                            : HollowOutline(build.outline, {options.wall, options.bottom});
        if (!build.refusal.empty())
            return false;
    }
    return true;
}

void BuildPrism(MeshBuild& build, const MeshOptions& options) {
    auto mesh = PrismMesh(build.outline, options.prismHeight, build.splitVertices);
    if (!mesh)
        build.refusal = kCapsUnfilled;
    else
        build.mesh = std::move(*mesh);
}

} // namespace

MeshBuild BuildWatertightMesh(CurveView curve, const MeshOptions& options) {
    MeshBuild build;
    if (!TraceInto(build, curve, options))
        return build;
    if (options.solid == Solid::Lathe) {
        LatheMesher mesher(build.outline, options.sections);
        build.mesh = mesher.Build();
        build.splitVertices = mesher.SplitVertices();
        return build;
    }
    BuildPrism(build, options);
    return build;
}

MeshMeasureBuild MeasureWatertightMesh(CurveView curve, const MeshOptions& options) {
    MeshMeasureBuild measured;
    MeshBuild& build = measured.build;
    if (!TraceInto(build, curve, options))
        return measured;
    if (options.solid == Solid::Lathe) {
        SolidMeasures faces;
        LatheMesher mesher(build.outline, options.sections, &faces);
        build.mesh = mesher.Build();
        build.splitVertices = mesher.SplitVertices();
        measured.triangles = mesher.Triangles();
        measured.mesh = MeasureExtent(build.mesh.positions, Solid::Lathe);
        measured.mesh.area = faces.area;
        measured.mesh.volume = faces.volume;
        return measured;
    }
    BuildPrism(build, options);
    measured.triangles = build.mesh.triangles.size();
    measured.mesh = MeasureMesh(build.mesh, Solid::Prism);
    return measured;
}
