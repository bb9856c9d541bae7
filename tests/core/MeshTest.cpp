// The meshes the lathe and prism builders fill: their layout, the facing of their surfaces,
// and a prism closed all round with every triangle facing out.
#include "DocFixture.h"
#include "core/mesh/LatheMesh.h"
#include "core/mesh/PrismMesh.h"
#include "core/model/Point.h"
#include "core/preview/SolidSettings.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <map>
#include <utility>
#include <vector>

namespace {

// Small lathe and prism meshes are built from fixture curves and checked for index layout, winding
// and closure. Built turns a document's curve and solid settings into a fresh mesh, so a test sets
// sections, steps or flipNormals on the document before calling it. ExpectSameMesh holds a reused
// mesh against such a fresh one, and SignedVolume reduces a mesh's triangles to one signed number.
// The prism tests share this convex pentagon.
const std::vector<Point> kPentagon{{500, 100}, {800, 300}, {700, 700}, {300, 800}, {150, 400}};

// A failed build is reported but the mesh is still returned, since GoogleTest's ASSERT macros
// cannot be used in a function that returns a value.
Mesh Built(const DocFixture& f, bool prism) {
    Mesh mesh;
    const SolidSettings& solid = f.doc->solidSettings;
    const BuildResult result = prism ? BuildPrismMesh(f.doc->Curve(), solid.Prism(), mesh)
                                     : BuildLatheMesh(f.doc->Curve(), solid.Lathe(), mesh);
    EXPECT_EQ(result, BuildResult::Built);
    return mesh;
}

// An open curve of five nodes has two pieces, one for each run of four nodes. With three steps
// that makes 7 rows, and seven sections make 49 vertices, stored meridian by meridian, so meridian
// j starts at index j * rows.
TEST(LatheMesh, OneSharedGridAndOneQuadStripPerMeridianPair) {
    DocFixture f({{10, 0}, {100, 100}, {150, 300}, {20, 400}, {30, 500}}, false);
    f.doc->solidSettings.sections = 7;
    f.doc->solidSettings.steps = 3;
    const Mesh mesh = Built(f, false);
    const std::size_t rows = 2 * 3 + 1; // two pieces of three steps, and the start
    ASSERT_EQ(mesh.VertexCount(), rows * 7);
    EXPECT_EQ(mesh.Precision(), MeshPrecision::Single) << "the lathe computes in floats";
    ASSERT_EQ(mesh.Surfaces().size(), 1u);
    ASSERT_EQ(mesh.Primitives().size(), 7u);
    for (std::size_t j = 0; j < 7; ++j) {
        const MeshPrimitive& strip = mesh.Primitives()[j];
        EXPECT_EQ(strip.kind, PrimitiveKind::QuadStrip);
        // Each row gives the strip two indices, one on either meridian: 14 here.
        ASSERT_EQ(strip.indexCount, 2 * rows);
        // Meridian j beside meridian j + 1, the last beside the first.
        EXPECT_EQ(mesh.Indices()[strip.firstIndex], j * rows);
        // For the last strip, j = 6, the modulo gives (6 + 1) % 7 = 0, so it closes on the first
        // meridian's own vertices instead of on a second copy of them.
        EXPECT_EQ(mesh.Indices()[strip.firstIndex + 1], (j + 1) % 7 * rows);
    }
    std::size_t triangles = 0;
    mesh.ForEachTriangle(mesh.Surfaces()[0], [&](auto, auto, auto) { ++triangles; });
    // A strip of 7 rows holds 6 quads of two triangles each, so seven strips give 84.
    EXPECT_EQ(triangles, 2 * (rows - 1) * 7);
}

// Positions and normals must match exactly, with no tolerance: both meshes come from the same
// computation. A failed ASSERT leaves only this helper, and the calling test goes on.
void ExpectSameMesh(const Mesh& mesh, const Mesh& fresh) {
    ASSERT_EQ(mesh.VertexCount(), fresh.VertexCount());
    for (std::uint32_t v = 0; v < fresh.VertexCount(); ++v) {
        ASSERT_EQ(mesh.Position(v), fresh.Position(v)) << v;
        ASSERT_EQ(mesh.Normal(v), fresh.Normal(v)) << v;
    }
    // The form of std::equal with both ends also fails when the lengths differ.
    EXPECT_TRUE(std::equal(mesh.Indices().begin(), mesh.Indices().end(), fresh.Indices().begin(),
                           fresh.Indices().end()));
    ASSERT_EQ(mesh.Primitives().size(), fresh.Primitives().size());
    for (std::size_t p = 0; p < fresh.Primitives().size(); ++p) {
        EXPECT_EQ(mesh.Primitives()[p].firstIndex, fresh.Primitives()[p].firstIndex);
        EXPECT_EQ(mesh.Primitives()[p].indexCount, fresh.Primitives()[p].indexCount);
    }
    EXPECT_EQ(mesh.Surfaces().size(), fresh.Surfaces().size());
}

// A kept mesh filled again, by another curve of the same size or by other settings, ends up
// as a fresh one would, its strips kept or laid anew.
TEST(LatheMesh, RefilledMeshEqualsAFreshOne) {
    DocFixture first({{10, 0}, {100, 100}, {150, 300}, {20, 400}, {30, 500}}, false);
    DocFixture second({{0, 50}, {200, 120}, {90, 310}, {40, 420}, {0, 600}}, false);
    DocFixture longer({{0, 50}, {200, 120}, {90, 310}, {40, 420}, {60, 500}, {0, 600}}, false);
    Mesh kept;
    // The kept mesh lives outside both loops, so every build starts from the last one's contents.
    // Going from second to longer adds a piece and going back to first drops one, while the
    // sections alternate between 5 and 9, so the mesh both grows and shrinks.
    for (DocFixture* f : {&first, &second, &longer, &first}) {
        for (const int sections : {5, 9}) {
            f->doc->solidSettings.sections = sections;
            ASSERT_EQ(BuildLatheMesh(f->doc->Curve(), f->doc->solidSettings.Lathe(), kept),
                      BuildResult::Built);
            ExpectSameMesh(kept, Built(*f, false));
        }
    }
}

// A lathe needs four open nodes for its first piece, and a prism needs a closed curve, so three
// nodes fail the one and an open curve the other.
TEST(LatheMesh, CurvesWithoutAPieceHaveNoSolid) {
    Mesh mesh;
    DocFixture three({{10, 0}, {100, 100}, {150, 300}}, false);
    EXPECT_EQ(BuildLatheMesh(three.doc->Curve(), SolidSettings{}.Lathe(), mesh),
              BuildResult::NoSolid);
    EXPECT_EQ(mesh.VertexCount(), 0u);
    DocFixture open({{10, 0}, {100, 100}, {150, 300}, {20, 400}}, false);
    EXPECT_EQ(BuildPrismMesh(open.doc->Curve(), SolidSettings{}.Prism(), mesh),
              BuildResult::NoSolid);
    // The same four open nodes do have a piece for the lathe, so it is the last argument, {0},
    // that ends this build with OutOfMemory.
    EXPECT_EQ(BuildLatheMesh(open.doc->Curve(), SolidSettings{}.Lathe(), mesh, {0}),
              BuildResult::OutOfMemory);
}

TEST(PrismMesh, WallsAndTwoCapsFacingAsTheFlagSays) {
    for (const bool flip : {false, true}) {
        DocFixture f(kPentagon, true);
        f.doc->solidSettings.flipNormals = flip;
        const Mesh mesh = Built(f, true);
        ASSERT_EQ(mesh.Surfaces().size(), 3u);
        // The caps are compared with the walls' winding, not with a fixed one, so the same two
        // checks hold for both values of flip.
        const FrontWinding walls = mesh.Surfaces()[kPrismWalls].front;
        EXPECT_NE(mesh.Surfaces()[kPrismTopCap].front, walls);
        EXPECT_EQ(mesh.Surfaces()[kPrismBottomCap].front, walls);
        const MeshPrimitive& strip = mesh.Primitives()[0];
        EXPECT_EQ(strip.kind, PrimitiveKind::QuadStrip);
        // The walls have 25 pairs of vertices, and repeating the first pair at the end makes 52
        // indices.
        EXPECT_EQ(strip.indexCount, 2 * 25u + 2) << "the first pair closes the strip";
        // The first 50 vertices are the walls', in pairs: even ones at z = -0.25, odd ones at
        // 0.25. Both values are exact in binary, so plain equality will do.
        for (std::uint32_t v = 0; v < 50; ++v)
            EXPECT_EQ(mesh.Positions()[v].z, v % 2 == 0 ? -0.25 : 0.25) << v;
    }
}

// The volume the triangles enclose, positive when they all face out.
double SignedVolume(const Mesh& mesh) {
    double volume = 0;
    const auto& p = mesh.Positions();
    for (const MeshSurface& surface : mesh.Surfaces())
        mesh.ForEachTriangle(surface, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
            // One sixth of a · (b × c) is the signed volume of the tetrahedron from the origin to
            // the triangle. Corners (1,0,0), (0,1,0), (0,0,1) give 1/6, and swapping two of them
            // gives -1/6. Over a closed mesh the parts outside the solid cancel, wherever the
            // origin lies.
            volume += (p[a].x * (p[b].y * p[c].z - p[b].z * p[c].y) -
                       p[a].y * (p[b].x * p[c].z - p[b].z * p[c].x) +
                       p[a].z * (p[b].x * p[c].y - p[b].y * p[c].x)) /
                      6;
        });
    return volume;
}

// The prism of a simple outline is closed: welded by position, every edge of its triangles
// runs once each way, so its triangles, wound to face the viewer counter-clockwise, all face
// out, or with flipped normals all in.
TEST(PrismMesh, SimpleOutlineIsClosedAndFacesOneWay) {
    double volumes[2] = {};
    for (const bool flip : {false, true}) {
        DocFixture f(kPentagon, true);
        f.doc->solidSettings.flipNormals = flip;
        const Mesh mesh = Built(f, true);
        std::map<std::array<double, 3>, int> welded;
        std::vector<int> weld;
        // A position seen for the first time gets the map's size before the insertion as its
        // number: 0, 1, 2 and so on. For a known position emplace inserts nothing and returns the
        // entry with the earlier number. Positions weld only when their coordinates are equal to
        // the last bit.
        for (const MeshVector& p : mesh.Positions())
            weld.push_back(welded.emplace(std::array{p.x, p.y, p.z}, welded.size()).first->second);
        std::map<std::pair<int, int>, int> edges;
        for (const MeshSurface& surface : mesh.Surfaces())
            mesh.ForEachTriangle(surface, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
                // Edges are keyed with their direction, so a-b and b-a are separate entries.
                ++edges[{weld[a], weld[b]}];
                ++edges[{weld[b], weld[c]}];
                ++edges[{weld[c], weld[a]}];
            });
        // With no edges the loop below would pass without checking anything.
        ASSERT_FALSE(edges.empty());
        for (const auto& [edge, count] : edges) {
            // A count of 2 would mean that two triangles run along the edge the same way, so one
            // of them is wound against its neighbour or the surface overlaps itself.
            EXPECT_EQ(count, 1) << "flip " << flip << ": edge " << edge.first << "-" << edge.second;
            EXPECT_EQ(edges.count({edge.second, edge.first}), 1u)
                << "flip " << flip << ": edge " << edge.first << "-" << edge.second;
        }
        volumes[flip ? 1 : 0] = SignedVolume(mesh);
    }
    EXPECT_GT(volumes[0], 0.01);
    // Flipping reverses the winding but moves no vertex, so the volume changes its sign and keeps
    // its size.
    EXPECT_DOUBLE_EQ(volumes[1], -volumes[0]);
}

} // namespace
