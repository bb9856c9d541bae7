// The prism solid of a closed curve: the outline sampled into a ring, filled into a cap by the
// tessellator, and extruded into side walls between the top cap and the bottom one.
#include "core/mesh/PrismMesh.h"

#include "core/curve/NodeGeometry.h"
#include "core/curve/SampleCurve.h"
#include "core/mesh/BuilderGeometry.h"
#include "core/mesh/CapTriangulator.h"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>

namespace {

using RingPoint = OutlinePoint;

// Whether the side walls and the bottom cap count counter-clockwise faces as front.
bool WallsFrontCounterClockwise(CurveView curve, bool flipNormals) {
    const bool turnsNegative = TurnCross(curve[0], curve[1], curve[2]) < 0;
    return turnsNegative == flipNormals;
}

void SampleRing(CurveView curve, int steps, const NodeFrame<double>& frame, double halfHeight,
                std::span<RingPoint> ring) {
    std::size_t i = 0;
    SampleCurve<double>(curve, steps, Direction::Forward, SampleMode::StartInclusive,
                        [&](double x, double y) {
                            ring[i++] = {(x - frame.centreX) / frame.scale,
                                         (frame.centreY - y) / frame.scale, halfHeight};
                        });
    assert(i == ring.size() && "the prism ring has one point per sample");
}
struct SideNormal {
    double x;
    double y;
};

// The outward normal of the edge from s to r, a quarter turn of its direction; none for an
// edge of no length.
bool EdgeNormal(const RingPoint& s, const RingPoint& r, SideNormal& normal) {
    const double length = std::hypot(r[0] - s[0], r[1] - s[1]);
    if (!(length > 0.0) || !std::isfinite(length))
        return false;
    normal = {(s[1] - r[1]) / length, (r[0] - s[0]) / length};
    return true;
}

// An edge of no length takes the normal of the nearest edge before it round the ring; a ring
// whose points all coincide gets a zero normal.
SideNormal NormalBeforeRingStart(const RingPoint* ring, std::size_t count) {
    SideNormal normal{0.0, 0.0};
    for (std::size_t i = count; i-- > 0;)
        if (EdgeNormal(ring[i], ring[(i + 1) % count], normal))
            break;
    return normal;
}

void AddWalls(Mesh& mesh, std::span<const RingPoint> ring, double halfHeight, FrontWinding front) {
    const std::size_t count = ring.size();
    mesh.BeginSurface(front);
    mesh.BeginPrimitive(PrimitiveKind::QuadStrip);
    SideNormal normal = NormalBeforeRingStart(ring.data(), count);
    std::uint32_t first = 0;
    for (std::size_t i = 0; i < count; ++i) {
        EdgeNormal(ring[i], ring[(i + 1) % count], normal);
        const RingPoint& s = ring[i];
        const MeshVector side{normal.x, normal.y, 0.0};
        const std::uint32_t bottom = mesh.AddVertex({s[0], s[1], -halfHeight}, side);
        mesh.AddVertex({s[0], s[1], halfHeight}, side);
        if (i == 0)
            first = bottom;
        mesh.AddIndex(bottom);
        mesh.AddIndex(bottom + 1);
    }
    // The closing pair is the first one, normal included.
    mesh.AddIndex(first);
    mesh.AddIndex(first + 1);
}

// One cap over the ring's points and the crossing points, lowered by `drop`.
void AddCap(Mesh& mesh, std::span<const RingPoint> ring, const CapTriangulation& cap, double drop,
            double normalZ, FrontWinding front) {
    const auto base = static_cast<std::uint32_t>(mesh.VertexCount());
    const MeshVector normal{0.0, 0.0, normalZ};
    for (const RingPoint& p : ring)
        mesh.AddVertex({p[0], p[1], p[2] - drop}, normal);
    for (const OutlinePoint& p : cap.added)
        mesh.AddVertex({p[0], p[1], p[2] - drop}, normal);
    mesh.BeginSurface(front);
    for (const MeshPrimitive& primitive : cap.primitives) {
        mesh.BeginPrimitive(primitive.kind);
        const std::uint32_t* from = cap.indices.data() + primitive.firstIndex;
        std::uint32_t* to = mesh.AddIndices(primitive.indexCount);
        for (std::uint32_t k = 0; k < primitive.indexCount; ++k)
            to[k] = base + from[k];
    }
}

FrontWinding Opposite(FrontWinding front) {
    return front == FrontWinding::CounterClockwise ? FrontWinding::Clockwise
                                                   : FrontWinding::CounterClockwise;
}

// The ring of one point per sample, or nothing when the curve has no outline or the ring would
// not fit in memory.
std::unique_ptr<RingPoint[]> SampleRingWithin(CurveView curve, const PrismParameters& parameters,
                                              BuildMemory& memory, std::size_t& count) {
    // A closed flag on fewer than three points (the document never keeps one) has no outline.
    const auto pieces = static_cast<std::size_t>(CurveWindows::PieceCount(curve));
    count = 0;
    if (!curve.Closed() || pieces == 0)
        return nullptr;
    assert(parameters.steps >= 1 && "the prism needs at least one step per piece");
    count = pieces * static_cast<std::size_t>(parameters.steps);
    auto ring = memory.Allocate<RingPoint>(count, 1);
    if (ring)
        SampleRing(curve, parameters.steps, PrismFrameOf(curve), parameters.HalfHeight(),
                   std::span<RingPoint>(ring.get(), count));
    return ring;
}

BuildResult AssemblePrism(CurveView curve, const PrismParameters& parameters,
                          std::span<const RingPoint> ring, const CapTriangulation& cap,
                          Mesh& mesh) {
    const std::size_t count = ring.size();
    const double halfHeight = parameters.HalfHeight();
    const std::size_t capIndices = cap.indices.size();
    const std::size_t capVertices = count + cap.added.size();
    // Indices are 32 bits wide.
    if (2 * count + 2 * capVertices > std::numeric_limits<std::uint32_t>::max())
        return BuildResult::OutOfMemory;
    if (!mesh.Prepare(2 * count + 2 * capVertices, 2 * count + 2 + 2 * capIndices,
                      1 + 2 * cap.primitives.size()))
        return BuildResult::OutOfMemory;

    const FrontWinding walls = WallsFrontCounterClockwise(curve, parameters.flipNormals)
                                   ? FrontWinding::CounterClockwise
                                   : FrontWinding::Clockwise;
    AddWalls(mesh, ring, halfHeight, walls);
    // The top cap faces the other way from the walls and the bottom cap.
    AddCap(mesh, ring, cap, 0.0, 1.0, Opposite(walls));
    AddCap(mesh, ring, cap, 2.0 * halfHeight, -1.0, walls);
    return BuildResult::Built;
}

// Samples the ring, takes the cap `capOf` fills over it (none for want of memory) and puts the
// prism together.
template <class CapOf>
BuildResult BuildOverRing(CurveView curve, const PrismParameters& parameters, Mesh& mesh,
                          MemoryLimit limit, CapOf capOf) {
    BuildMemory memory(limit);
    std::size_t count = 0;
    const auto ring = SampleRingWithin(curve, parameters, memory, count);
    if (count == 0)
        return BuildResult::NoSolid;
    if (!ring)
        return BuildResult::OutOfMemory;
    const std::span<const RingPoint> points(ring.get(), count);
    const CapTriangulation* cap = capOf(points);
    if (cap == nullptr)
        return BuildResult::OutOfMemory;
    return AssemblePrism(curve, parameters, points, *cap, mesh);
}

} // namespace

NodeFrame<double> PrismFrameOf(CurveView curve) {
    const NodeBounds bounds = MeasureNodes(curve.Points());
    return FrameOf(bounds, ScaleOrOne(bounds.LargerSide()));
}

BuildResult BuildPrismMesh(CurveView curve, const PrismParameters& parameters, Mesh& mesh,
                           MemoryLimit limit) {
    CapTriangulation cap;
    return BuildOverRing(curve, parameters, mesh, limit,
                         [&cap](std::span<const RingPoint> ring) -> const CapTriangulation* {
                             return TriangulateOutline(ring, cap) ? &cap : nullptr;
                         });
}

BuildResult BuildPrismMeshOverCap(CurveView curve, const PrismParameters& parameters,
                                  const CapTriangulation& cap, Mesh& mesh, MemoryLimit limit) {
    return BuildOverRing(curve, parameters, mesh, limit,
                         [&cap](std::span<const RingPoint>) { return &cap; });
}

std::vector<OutlinePoint> PrismCapOutline(CurveView curve, const PrismParameters& parameters) {
    BuildMemory memory({});
    std::size_t count = 0;
    const auto ring = SampleRingWithin(curve, parameters, memory, count);
    if (!ring)
        return {};
    return {ring.get(), ring.get() + count};
}
