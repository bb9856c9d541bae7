// The watertight builder, its refusals, the measurements and the three mesh writers.
#include "DocFixture.h"
#include "core/export/GltfWriter.h"
#include "core/export/MeshExport.h"
#include "core/export/ObjWriter.h"
#include "core/export/PovWriter.h"
#include "core/export/StlWriter.h"
#include "core/mesh/SolidMeasures.h"
#include "core/mesh/WatertightBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kR = 0.4;    // sphere
constexpr double kRc = 0.3;   // cylinder radius, height 0.4
constexpr double kRing = 0.5; // torus: ring radius and tube radius
constexpr double kTube = 0.2;

Curve Reversed(Curve curve) {
    std::reverse(curve.points.begin(), curve.points.end());
    return curve;
}

std::vector<Point> Line(Point from, Point step, int count) {
    std::vector<Point> points;
    for (int i = 0; i < count; ++i)
        points.push_back({from.x + i * step.x, from.y + i * step.y});
    return points;
}

// Nodes on a circle arc, from `from` to `to` degrees (0 points right, 90 down the window).
std::vector<Point> Arc(double cx, double cy, double radius, double from, double to, int count) {
    std::vector<Point> points;
    for (int i = 0; i < count; ++i) {
        const double angle = (from + (to - from) * i / (count - 1)) * kPi / 180;
        points.push_back({static_cast<std::int32_t>(std::lround(cx + radius * std::cos(angle))),
                          static_cast<std::int32_t>(std::lround(cy + radius * std::sin(angle)))});
    }
    return points;
}

MeshOptions Options(Solid solid, int sections = 24, int steps = 5) {
    MeshOptions options;
    options.solid = solid;
    options.sections = sections;
    options.steps = steps;
    options.scale = 0.001;
    options.baseLine = 1000;
    options.prismHeight = 0.25;
    return options;
}

// A sphere of radius 400 from pole to pole, a cylinder, a cone with its apex on the axis, a
// torus from a closed circle, a wavy vase and a five-pointed star; values, not documents, so
// that control points may lie left of the axis as the document would never store them.
const Curve& Sphere() {
    static const Curve curve =
        CurveOf(Arc(0, 500, 400, -90 - 180.0 / 39, 90 + 180.0 / 39, 42), false);
    return curve;
}
const Curve& Cylinder() {
    static const Curve curve = CurveOf(Line({300, 0}, {0, 100}, 7), false);
    return curve;
}
const Curve& Cone() {
    static const Curve curve = CurveOf(Line({-100, 0}, {100, 100}, 6), false);
    return curve;
}
const Curve& Torus() {
    static const Curve curve = CurveOf(Arc(500, 500, 200, 0, 360 - 360.0 / 48, 48), true);
    return curve;
}
const Curve& Vase() {
    static const Curve curve = CurveOf(
        {{200, 50}, {150, 100}, {250, 300}, {120, 500}, {300, 800}, {250, 900}, {200, 950}}, false);
    return curve;
}
const Curve& Star() {
    static const Curve curve = CurveOf({{500, 100},
                                        {580, 380},
                                        {880, 380},
                                        {640, 560},
                                        {730, 850},
                                        {500, 670},
                                        {270, 850},
                                        {360, 560},
                                        {120, 380},
                                        {420, 380}},
                                       true);
    return curve;
}

void ExpectWatertight(const TriangleMesh& mesh) {
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
    std::set<std::array<std::uint32_t, 3>> seen;
    for (const auto& t : mesh.triangles) {
        const std::uint32_t a = t[0].position, b = t[1].position, c = t[2].position;
        ASSERT_TRUE(a != b && b != c && a != c) << "degenerate triangle";
        std::array<std::uint32_t, 3> key{a, b, c};
        std::sort(key.begin(), key.end());
        ASSERT_TRUE(seen.insert(key).second) << "duplicate triangle";
        ++edges[{a, b}];
        ++edges[{b, c}];
        ++edges[{c, a}];
    }
    for (const auto& [edge, count] : edges) {
        ASSERT_EQ(count, 1) << "an edge is used twice the same way";
        ASSERT_TRUE(edges.contains({edge.second, edge.first})) << "an open edge";
    }
    std::set<Vec3f> distinct(mesh.positions.begin(), mesh.positions.end());
    EXPECT_EQ(distinct.size(), mesh.positions.size()) << "positions are shared, not repeated";
}

// Twice the triangle's area along its normal, from the single-precision positions.
std::array<double, 3> FaceNormal(const TriangleMesh& mesh, const std::array<MeshCorner, 3>& t) {
    const Vec3f& a = mesh.positions[t[0].position];
    const Vec3f& b = mesh.positions[t[1].position];
    const Vec3f& c = mesh.positions[t[2].position];
    return {double(b[1] - a[1]) * (c[2] - a[2]) - double(b[2] - a[2]) * (c[1] - a[1]),
            double(b[2] - a[2]) * (c[0] - a[0]) - double(b[0] - a[0]) * (c[2] - a[2]),
            double(b[0] - a[0]) * (c[1] - a[1]) - double(b[1] - a[1]) * (c[0] - a[0])};
}

// Every corner's normal is a unit vector on the outer side of its face.
void ExpectOutwardNormals(const TriangleMesh& mesh) {
    for (const Vec3f& n : mesh.normals)
        ASSERT_NEAR(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1.0, 1e-6);
    for (const auto& t : mesh.triangles) {
        const std::array<double, 3> face = FaceNormal(mesh, t);
        for (const MeshCorner& corner : t) {
            const Vec3f& n = mesh.normals[corner.normal];
            ASSERT_GT(face[0] * n[0] + face[1] * n[1] + face[2] * n[2], 0);
        }
    }
}

// No triangle is flat where the mesh keeps its points, in single precision.
void ExpectNoFlatTriangle(const TriangleMesh& mesh) {
    for (const auto& t : mesh.triangles) {
        const std::array<double, 3> face = FaceNormal(mesh, t);
        ASSERT_TRUE(face[0] != 0 || face[1] != 0 || face[2] != 0) << "a triangle of no area";
    }
}

// The position and normal pairs of the corners, as a format counts its vertices where each
// carries its own normal.
std::size_t DistinctCorners(const TriangleMesh& mesh) {
    std::set<std::pair<std::uint32_t, std::uint32_t>> pairs;
    for (const auto& t : mesh.triangles)
        for (const MeshCorner& corner : t)
            pairs.insert({corner.position, corner.normal});
    return pairs.size();
}

// The builder's count of them and the glTF writer's numbering agree with the pairs, and the
// build for measurements, which keeps no triangles, gives the whole mesh's figures exactly.
void ExpectCountsAndMeasures(CurveView curve, const MeshOptions& options, const std::string& row) {
    const MeshBuild build = BuildWatertightMesh(curve, options);
    const std::size_t distinct = DistinctCorners(build.mesh);
    EXPECT_EQ(build.splitVertices, distinct) << row;
    EXPECT_EQ(GltfVertexCount(build.mesh), distinct) << row;
    const MeshMeasureBuild measured = MeasureWatertightMesh(curve, options);
    const SolidMeasures whole = MeasureMesh(build.mesh, options.solid);
    EXPECT_EQ(measured.triangles, build.mesh.triangles.size()) << row;
    EXPECT_EQ(measured.build.splitVertices, distinct) << row;
    const double got[] = {measured.mesh.height, measured.mesh.diameter, measured.mesh.volume,
                          measured.mesh.area};
    const double expected[] = {whole.height, whole.diameter, whole.volume, whole.area};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(got[i], expected[i]) << row << " figure " << i;
}

struct Shape {
    const char* name;
    const Curve& curve;
    Solid solid;
};

class SolidShapes : public testing::TestWithParam<Shape> {};

TEST_P(SolidShapes, AreClosedOutwardAndTheSameWhicheverWayDrawn) {
    const Shape& shape = GetParam();
    const MeshOptions options = Options(shape.solid);
    const MeshBuild forward = BuildWatertightMesh(shape.curve, options);
    ASSERT_EQ(forward.refusal, "");
    ExpectWatertight(forward.mesh);
    ExpectNoFlatTriangle(forward.mesh);
    ExpectOutwardNormals(forward.mesh);
    const SolidMeasures measures = MeasureMesh(forward.mesh, shape.solid);
    EXPECT_GT(measures.volume, 0);

    const MeshBuild backward = BuildWatertightMesh(Reversed(shape.curve), options);
    ASSERT_EQ(backward.refusal, "");
    ExpectWatertight(backward.mesh);
    // At one step a piece most points turn sharply and keep two normals.
    for (const int steps : {1, 5})
        for (const Curve& curve : {shape.curve, Reversed(shape.curve)})
            ExpectCountsAndMeasures(curve, Options(shape.solid, 7, steps),
                                    std::to_string(steps) + " steps");
    EXPECT_NEAR(MeasureMesh(backward.mesh, shape.solid).volume, measures.volume,
                2e-3 * measures.volume);
}

INSTANTIATE_TEST_SUITE_P(Watertight, SolidShapes,
                         testing::Values(Shape{"sphere", Sphere(), Solid::Lathe},
                                         Shape{"cylinder", Cylinder(), Solid::Lathe},
                                         Shape{"cone", Cone(), Solid::Lathe},
                                         Shape{"torus", Torus(), Solid::Lathe},
                                         Shape{"vase", Vase(), Solid::Lathe},
                                         Shape{"starPrism", Star(), Solid::Prism},
                                         Shape{"torusPrism", Torus(), Solid::Prism}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WatertightMesh, PolesAreSingleVerticesAndCapsFlat) {
    const int sections = 24;
    // Profile samples 1 ... 5 steps * 3 pieces + 1: the sphere's two ends are poles.
    const MeshBuild sphere = BuildWatertightMesh(Sphere(), Options(Solid::Lathe));
    const std::size_t samples = 39 * 5 + 1;
    EXPECT_EQ(sphere.mesh.positions.size(), (samples - 2) * sections + 2);
    EXPECT_EQ(sphere.mesh.triangles.size(), (samples - 3) * 2 * sections + 2 * sections);
    // The cylinder: two rims and two cap centres besides the side's rings.
    const MeshBuild cylinder = BuildWatertightMesh(Cylinder(), Options(Solid::Lathe));
    const std::size_t rows = 4 * 5 + 1;
    EXPECT_EQ(cylinder.mesh.positions.size(), rows * sections + 2);
    EXPECT_EQ(cylinder.mesh.triangles.size(), (rows - 1) * 2 * sections + 2 * sections);
}

MeshSource SourceOf(const CVorlanEditorDoc& doc) {
    return {doc.CurveValue(), doc.curveSettings, doc.povOptions};
}

struct Refusal {
    const char* name;
    std::vector<Point> nodes;
    bool closed;
    Solid solid;
    std::string message;
};

class Refusals : public testing::TestWithParam<Refusal> {};

TEST_P(Refusals, SayWhatToFix) {
    const Refusal& refusal = GetParam();
    const MeshBuild build =
        BuildWatertightMesh(CurveOf(refusal.nodes, refusal.closed), Options(refusal.solid));
    EXPECT_EQ(build.refusal, refusal.message);
    EXPECT_TRUE(build.mesh.triangles.empty());
}

constexpr const char* kLeft = "   The profile reaches left of the rotation axis!\nMove the nodes "
                              "near the axis to the right: the mesh would not be a solid.";
constexpr const char* kTouches =
    "   The profile touches the rotation axis between its ends!\nMove the nodes there off the "
    "axis: the mesh would not be a solid.";
// Followed by the nodes next to the place.
const std::string kLatheCrosses =
    "   The profile crosses itself or a flat cap that closes it!\nMove the nodes apart where it "
    "does: the mesh would not be a solid.\nIt does near ";
const std::string kPrismCrosses = "   The outline crosses itself!\nMove the nodes apart where "
                                  "it does: the prism would not be a solid.\nIt does near ";
constexpr const char* kNoArea =
    "   The curve encloses no area!\nSpread its nodes out: there is no solid to mesh.";

INSTANTIATE_TEST_SUITE_P(
    WatertightMesh, Refusals,
    testing::Values(
        Refusal{"noPiece",
                {{100, 100}, {200, 200}, {300, 300}},
                false,
                Solid::Lathe,
                "No spline to export!"},
        Refusal{"prismOfOpenCurve", Line({100, 0}, {0, 100}, 5), false, Solid::Prism,
                "   A prism needs a closed curve!\nClose the curve first."},
        Refusal{"overshootsTheAxis",
                {{900, 0}, {0, 100}, {300, 300}, {300, 600}, {300, 700}},
                false,
                Solid::Lathe,
                kLeft},
        Refusal{"touchesTheAxisMidway",
                {{300, 0}, {300, 100}, {0, 300}, {300, 500}, {300, 600}},
                false,
                Solid::Lathe,
                kTouches},
        Refusal{"closedProfileOnTheAxis",
                {{0, 300}, {200, 100}, {400, 300}, {200, 500}},
                true,
                Solid::Lathe,
                kTouches},
        Refusal{"capCrossesTheProfile",
                {{300, 500}, {300, 400}, {500, 500}, {400, 700}, {100, 200}, {100, 100}},
                false,
                Solid::Lathe,
                // The cap from node 2 to the axis meets the piece from node 4 to 5.
                kLatheCrosses + "nodes 2, 4 and 5."},
        Refusal{"figureEightProfile",
                {{200, 100}, {600, 500}, {600, 100}, {200, 500}},
                true,
                Solid::Lathe,
                // The pieces from node 1 to 2 and from node 3 to 4 cross.
                kLatheCrosses + "nodes 1, 2, 3 and 4."},
        Refusal{"figureEightPrism",
                {{200, 100}, {600, 500}, {600, 100}, {200, 500}},
                true,
                Solid::Prism,
                kPrismCrosses + "nodes 1, 2, 3 and 4."},
        Refusal{"capsAtOneHeight", Line({100, 300}, {100, 0}, 5), false, Solid::Lathe, kNoArea},
        Refusal{"allNodesInOnePlace",
                {{300, 300}, {300, 300}, {300, 300}},
                true,
                Solid::Prism,
                kNoArea}),
    [](const auto& info) { return std::string(info.param.name); });

// Curves that touch themselves only once their samples are rounded to single precision, and a
// prism whose cap ran an edge through a point lying on it; each at every steps value from the
// fewest that make the fault. The place the refusal names (which edges next to the touch it
// found first) may vary with the steps; it is checked at the export's default.
struct Fault {
    const char* name;
    std::vector<Point> nodes;
    bool closed;
    Solid solid;
    int fewestSteps;
    std::string refusal; // empty: a closed mesh with no flat triangle
    std::string place;   // where, at the default steps
};

class Faults : public testing::TestWithParam<Fault> {};

TEST_P(Faults, AreDecidedTheSameAtEveryStepsValue) {
    const Fault& fault = GetParam();
    const Curve curve = CurveOf(fault.nodes, fault.closed);
    for (int steps = fault.fewestSteps; steps <= settings::mesh::Steps.max; ++steps) {
        const MeshBuild build = BuildWatertightMesh(curve, Options(fault.solid, 24, steps));
        ASSERT_EQ(build.refusal.substr(0, fault.refusal.size()), fault.refusal)
            << steps << " steps";
        if (fault.refusal.empty()) {
            ExpectWatertight(build.mesh);
            ExpectNoFlatTriangle(build.mesh);
        }
    }
    if (fault.refusal.empty())
        return;
    // The window and the command line write through WriteMeshFile, the measurements come
    // from MeasureSolid: one decision for all three.
    DocFixture f(fault.nodes, fault.closed);
    MeshExportSettings settings;
    settings.solid = fault.solid;
    const std::string refusal = fault.refusal + fault.place;
    EXPECT_EQ(MeasureSolid(SourceOf(*f.doc), settings).refusal, refusal);
    const auto path = std::filesystem::temp_directory_path() / "vorlan_fault_test.stl";
    EXPECT_FALSE(WriteMeshFile(SourceOf(*f.doc), path.string(), settings, f.prompt));
    EXPECT_EQ(f.prompt.Texts().back(), refusal);
    EXPECT_FALSE(std::filesystem::exists(path));
}

INSTANTIATE_TEST_SUITE_P(
    WatertightMesh, Faults,
    testing::Values(
        // Three nodes on the line x = 800: the cap once joined the outer two past the third.
        Fault{"gridPrismWithThreeNodesInLine",
              {{800, 100}, {800, 200}, {800, 900}, {100, 100}},
              true,
              Solid::Prism,
              1,
              "",
              ""},
        // The piece from node 2 to its double is a loop that comes back to node 2 from the
        // other side: a touch at the node, which double precision saw at some steps only.
        Fault{"doubledNode",
              {{300, 400}, {200, 500}, {200, 500}, {200, 200}, {200, 100}},
              false,
              Solid::Lathe,
              2,
              kLatheCrosses,
              "nodes 2 and 3."},
        // Node 3 is the highest point of its pieces, at the height of the top cap from node 5:
        // the ring of vertices turned from it lay in the cap, a wall of no thickness.
        Fault{"nodeOnTheTopCap",
              {{300, 900}, {300, 700}, {250, 200}, {350, 700}, {400, 200}, {400, 100}},
              false,
              Solid::Lathe,
              1,
              kLatheCrosses,
              "nodes 2, 3 and 5."}),
    [](const auto& info) { return std::string(info.param.name); });

// Outlines as the snapping grid lays them: corners on the grid and a node every `spacing`
// units along each side (none between the corners for 0), so that samples run on one line.
std::vector<Point> GridOutline(const std::vector<Point>& corners, int spacing) {
    std::vector<Point> nodes;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Point a = corners[i];
        const Point b = corners[(i + 1) % corners.size()];
        const int length = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
        const int count = spacing == 0 ? 1 : length / spacing;
        for (int k = 0; k < count; ++k)
            nodes.push_back({a.x + (b.x - a.x) * k / count, a.y + (b.y - a.y) * k / count});
    }
    return nodes;
}

struct GridFamily {
    const char* name;
    std::vector<Point> corners;
};

class GridPrisms : public testing::TestWithParam<GridFamily> {};

// Every edge of the written mesh has exactly two faces and no triangle is flat, at the
// document's own mapping, whatever the spacing of the nodes, the steps and the scale.
TEST_P(GridPrisms, AreClosedWithoutFlatTriangles) {
    for (const int spacing : {0, 10, 20, 50})
        for (const int steps : {1, 2, 5, 40})
            for (const double scale : {1.0, 25.4}) {
                DocFixture f(GridOutline(GetParam().corners, spacing), true);
                MeshExportSettings settings;
                settings.solid = Solid::Prism;
                settings.steps = steps;
                settings.scale = scale;
                std::string refusal;
                const auto options = MeshOptionsFor(SourceOf(*f.doc), settings, refusal);
                ASSERT_TRUE(options) << refusal;
                const MeshBuild build = BuildWatertightMesh(f.doc->CurveValue(), *options);
                SCOPED_TRACE(testing::Message() << "spacing " << spacing << ", " << steps
                                                << " steps, scale " << scale);
                ASSERT_EQ(build.refusal, "");
                ExpectWatertight(build.mesh);
                ExpectNoFlatTriangle(build.mesh);
            }
}

INSTANTIATE_TEST_SUITE_P(
    WatertightMesh, GridPrisms,
    testing::Values(
        GridFamily{"rectangle", {{200, 200}, {800, 200}, {800, 700}, {200, 700}}},
        GridFamily{"stairs",
                   {{100, 900},
                    {100, 700},
                    {300, 700},
                    {300, 500},
                    {500, 500},
                    {500, 300},
                    {700, 300},
                    {700, 100},
                    {900, 100},
                    {900, 900}}},
        GridFamily{"letterE",
                   {{200, 100},
                    {800, 100},
                    {800, 300},
                    {400, 300},
                    {400, 400},
                    {700, 400},
                    {700, 600},
                    {400, 600},
                    {400, 700},
                    {800, 700},
                    {800, 900},
                    {200, 900}}},
        GridFamily{"letterH",
                   {{100, 100},
                    {300, 100},
                    {300, 400},
                    {700, 400},
                    {700, 100},
                    {900, 100},
                    {900, 900},
                    {700, 900},
                    {700, 600},
                    {300, 600},
                    {300, 900},
                    {100, 900}}},
        GridFamily{"letterL",
                   {{200, 100}, {400, 100}, {400, 700}, {800, 700}, {800, 900}, {200, 900}}},
        GridFamily{"letterT",
                   {{100, 100},
                    {900, 100},
                    {900, 300},
                    {600, 300},
                    {600, 900},
                    {400, 900},
                    {400, 300},
                    {100, 300}}},
        // A diamond and a chevron: runs along diagonals of the grid.
        GridFamily{"diamond", {{500, 100}, {900, 500}, {500, 900}, {100, 500}}},
        GridFamily{"chevron",
                   {{100, 100}, {500, 500}, {900, 100}, {900, 500}, {500, 900}, {100, 500}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClosedForm {
    const char* name;
    const Curve& curve;
    SolidMeasures expected;
    double tolerance; // relative, for the node positions' rounding to whole units
};

class ClosedForms : public testing::TestWithParam<ClosedForm> {};

// The exact figure of the sampled profile agrees with the formula, and the mesh's with the
// exact figure, the closer the more sections.
TEST_P(ClosedForms, MatchPappusAndTheMeshConverges) {
    const ClosedForm& form = GetParam();
    const auto relative = [](double value, double expected) {
        return std::abs(value - expected) / expected;
    };
    double previous = 1;
    for (const int sections : {24, 200}) {
        const MeshOptions options = Options(Solid::Lathe, sections, 8);
        const MeshBuild build = BuildWatertightMesh(form.curve, options);
        ASSERT_EQ(build.refusal, "");
        const SolidMeasures exact = MeasureOutlineSolid(build.outline, options);
        EXPECT_LT(relative(exact.height, form.expected.height), form.tolerance);
        EXPECT_LT(relative(exact.diameter, form.expected.diameter), form.tolerance);
        EXPECT_LT(relative(exact.volume, form.expected.volume), form.tolerance);
        EXPECT_LT(relative(exact.area, form.expected.area), form.tolerance);
        const SolidMeasures mesh = MeasureMesh(build.mesh, Solid::Lathe);
        const double error = relative(mesh.volume, exact.volume);
        EXPECT_LT(error, 0.02);
        EXPECT_LT(error, previous / 50) << "more sections, closer to the exact solid";
        EXPECT_LT(relative(mesh.area, exact.area), 0.02);
        EXPECT_NEAR(mesh.height, exact.height, 1e-6);
        previous = sections == 24 ? error * 50 : previous;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Measurements, ClosedForms,
    testing::Values(
        ClosedForm{"cylinder",
                   Cylinder(),
                   {0.4, 2 * kRc, kPi* kRc* kRc * 0.4, 2 * kPi* kRc * 0.4 + 2 * kPi* kRc* kRc},
                   1e-9},
        ClosedForm{"cone",
                   Cone(),
                   {0.3, 0.6, kPi * 0.09 * 0.3 / 3, kPi * 0.3 * (0.3 + std::sqrt(0.18))},
                   1e-9},
        ClosedForm{
            "sphere", Sphere(), {2 * kR, 2 * kR, 4 * kPi* kR* kR* kR / 3, 4 * kPi* kR* kR}, 2e-3},
        ClosedForm{"torus",
                   Torus(),
                   {2 * kTube, 2 * (kRing + kTube), 2 * kPi* kPi* kRing* kTube* kTube,
                    4 * kPi* kPi* kRing* kTube},
                   2e-3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WatertightMesh, PrismMeasuresAreTheOutlineExtruded) {
    // The torus's circle of radius 0.2, extruded to 0.25: a cylinder lying on its side.
    const MeshOptions options = Options(Solid::Prism);
    const MeshBuild build = BuildWatertightMesh(Torus(), options);
    ASSERT_EQ(build.refusal, "");
    const SolidMeasures exact = MeasureOutlineSolid(build.outline, options);
    const SolidMeasures mesh = MeasureMesh(build.mesh, Solid::Prism);
    for (const SolidMeasures& m : {exact, mesh}) {
        EXPECT_NEAR(m.height, 0.25, 1e-7);
        EXPECT_NEAR(m.diameter, 2 * kTube, 1e-2 * kTube);
        EXPECT_NEAR(m.volume, kPi * kTube * kTube * 0.25, 2e-3 * m.volume);
        EXPECT_NEAR(m.area, 2 * kPi * kTube * (kTube + 0.25), 2e-3 * m.area);
    }
    EXPECT_NEAR(mesh.volume, exact.volume, 1e-6 * exact.volume);
}

std::uint32_t Uint32At(const std::vector<unsigned char>& bytes, std::size_t at) {
    std::uint32_t value;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

TEST(MeshWriters, WriteEveryTriangleInTheirFormats) {
    const MeshBuild build = BuildWatertightMesh(Vase(), Options(Solid::Lathe));
    const TriangleMesh& mesh = build.mesh;
    const auto stl = StlBytes(mesh);
    ASSERT_EQ(stl.size(), 84 + 50 * mesh.triangles.size());
    EXPECT_NE(std::string(stl.begin(), stl.begin() + 5), "solid");
    EXPECT_EQ(Uint32At(stl, 80), mesh.triangles.size());

    const std::string obj = ObjText(mesh);
    std::size_t v = 0, vn = 0, f = 0;
    for (std::size_t at = 0; at < obj.size(); at = obj.find('\n', at) + 1) {
        v += obj.compare(at, 2, "v ") == 0;
        vn += obj.compare(at, 3, "vn ") == 0;
        f += obj.compare(at, 2, "f ") == 0;
    }
    EXPECT_EQ(v, mesh.positions.size());
    EXPECT_EQ(vn, mesh.normals.size());
    EXPECT_EQ(f, mesh.triangles.size());
    EXPECT_EQ(obj.find(','), std::string::npos);

    const auto glb = GlbBytes(mesh, 0x0CBFF3);
    ASSERT_GT(glb.size(), 20u);
    EXPECT_EQ(Uint32At(glb, 0), 0x46546C67u);
    EXPECT_EQ(Uint32At(glb, 8), glb.size());
    const std::uint32_t jsonLength = Uint32At(glb, 12);
    EXPECT_EQ(jsonLength % 4, 0u);
    const auto json = nlohmann::json::parse(glb.begin() + 20, glb.begin() + 20 + jsonLength);
    EXPECT_EQ(json["accessors"][0]["count"], GltfVertexCount(mesh));
    EXPECT_EQ(json["accessors"][2]["count"], 3 * mesh.triangles.size());
    const auto colour = json["materials"][0]["pbrMetallicRoughness"]["baseColorFactor"];
    EXPECT_NEAR(colour[0].get<double>(), 0.9, 0.01); // 0xF3 in linear light
    EXPECT_NEAR(colour[2].get<double>(), 0.0037, 0.001);
}

// By scale, a millimetre per unit of the POV-Ray export's mapping.
TEST(MeshExport, FollowsThePovRayMappingWithYUp) {
    DocFixture f;
    f.Lay({{300, 0}, {300, 100}, {300, 500}, {300, 600}});
    MeshExportSettings settings;
    settings.sizeBy = MeshSizeBy::Scale;
    f.doc->povOptions.mapping = PovMapping::Proportional;
    f.doc->povOptions.proportionalFactor = 2;
    std::string refusal;
    auto options = MeshOptionsFor(SourceOf(*f.doc), settings, refusal);
    ASSERT_TRUE(options);
    MeshBuild build = BuildWatertightMesh(f.doc->CurveValue(), *options);
    SolidMeasures measures = MeasureMesh(build.mesh, Solid::Lathe);
    EXPECT_NEAR(measures.height, 0.8, 1e-6);
    EXPECT_NEAR(measures.diameter, 1.2, 1e-6);
    // The window's lowest point sits on y = 0 and its top above it.
    float lowest = 1, highest = -1;
    for (const Vec3f& p : build.mesh.positions) {
        lowest = std::min(lowest, p[1]);
        highest = std::max(highest, p[1]);
    }
    EXPECT_NEAR(lowest, 0, 1e-6);
    EXPECT_NEAR(highest, 0.8, 1e-6);

    f.doc->povOptions.mapping = PovMapping::Normalize;
    settings.scale = 10;
    options = MeshOptionsFor(SourceOf(*f.doc), settings, refusal);
    ASSERT_TRUE(options);
    build = BuildWatertightMesh(f.doc->CurveValue(), *options);
    measures = MeasureMesh(build.mesh, Solid::Lathe);
    // Normalize sizes the sampled curve's larger side to 1, as the POV-Ray export does.
    EXPECT_NEAR(measures.height,
                10 * 400 / MeasureCurve(f.doc->CurveValue(), f.doc->curveSettings).extent, 1e-5);
}

TEST(MeshExport, RefusesAndFailsWithMessagesLeavingFilesAlone) {
    DocFixture f;
    f.Lay({{300, 0}, {300, 100}, {300, 500}, {300, 600}});
    const MeshExportSettings settings;
    const auto dir = std::filesystem::temp_directory_path() / "vorlan_mesh_export_test";
    std::filesystem::create_directories(dir);
    EXPECT_FALSE(WriteMeshFile(SourceOf(*f.doc), (dir / "solid.ply").string(), settings, f.prompt));
    EXPECT_EQ(f.prompt.Texts().back(),
              "   Mesh files end in .stl, .obj, .glb or .3mf!\nChoose one of these names.");
    const std::string missing = (dir / "no such folder" / "solid.stl").string();
    EXPECT_FALSE(WriteMeshFile(SourceOf(*f.doc), missing, settings, f.prompt));
    EXPECT_EQ(f.prompt.Texts().back(),
              "Cannot write \"" + missing + "\": No such file or directory.");
    for (const char* name : {"solid.stl", "solid.OBJ", "solid.glb", "solid.3mf"})
        EXPECT_TRUE(WriteMeshFile(SourceOf(*f.doc), (dir / name).string(), settings, f.prompt))
            << name;
    std::filesystem::remove_all(dir);
}

TEST(MeshFormats, AreNamedByTheirExtensionInAnyCaseAndKeepTheDialogsFilters) {
    std::vector<std::string> filters;
    for (const MeshFormat& format : MeshFormats())
        filters.push_back(format.Filter());
    EXPECT_EQ(filters,
              (std::vector<std::string>{"STL Files (*.stl)", "Wavefront OBJ Files (*.obj)",
                                        "glTF Binary Files (*.glb)", "3MF Files (*.3mf)"}));
    EXPECT_EQ(MeshExtensionList(), ".stl, .obj, .glb or .3mf");
    const struct {
        const char* path;
        std::string_view extension;
    } cases[] = {
        {"vase.stl", "stl"},      {"/tmp/a.b/VASE.Obj", "obj"},
        {"vase.GLB", "glb"},      {"vase.3MF", "3mf"},
        {"vase.stl.bak", "none"}, {"folder.stl/vase", "none"},
        {"stl", "none"},          {"vase.", "none"},
    };
    for (const auto& c : cases) {
        const MeshFormat* format = MeshFormatForPath(c.path);
        EXPECT_EQ(format ? format->extension : "none", c.extension) << c.path;
    }
}

TEST(MeshExport, RemembersItsOptionsInTheProfile) {
    MemoryProfile profile;
    MeshExportSettings settings;
    settings.steps = 12;
    settings.sections = 90;
    settings.scale = 25.4;
    settings.Save(profile);
    MeshExportSettings loaded;
    loaded.Load(profile);
    EXPECT_EQ(loaded.steps, 12);
    EXPECT_EQ(loaded.sections, 90);
    EXPECT_DOUBLE_EQ(loaded.scale, 25.4);
    // The keys and the scale's thousandths are what earlier versions stored.
    EXPECT_EQ(profile.Stored("Settings", "MeshSteps"), "12");
    EXPECT_EQ(profile.Stored("Settings", "MeshSections"), "90");
    EXPECT_EQ(profile.Stored("Settings", "MeshScale"), "25400");

    // A hand-edited profile is brought into the ranges the options dialog accepts.
    profile.WriteInt("Settings", "MeshSteps", 0);
    profile.WriteInt("Settings", "MeshSections", 201);
    profile.WriteInt("Settings", "MeshScale", 0);
    loaded.Load(profile);
    EXPECT_EQ(loaded.steps, 1);
    EXPECT_EQ(loaded.sections, 200);
    EXPECT_DOUBLE_EQ(loaded.scale, 0.001);
    profile.WriteInt("Settings", "MeshScale", 20000000);
    loaded.Load(profile);
    EXPECT_DOUBLE_EQ(loaded.scale, 10000.0);
}

// A cup from the cylinder's wall, a wavy vase, a goblet on a thick foot.
const Curve& Goblet() {
    static const Curve curve = CurveOf({{250, 990},
                                        {250, 980},
                                        {250, 930},
                                        {40, 910},
                                        {30, 800},
                                        {40, 700},
                                        {200, 600},
                                        {250, 400},
                                        {260, 300},
                                        {260, 280}},
                                       false);
    return curve;
}

MeshOptions Hollow(double wall, double bottom, Solid solid = Solid::Lathe) {
    MeshOptions options = Options(solid, 48);
    options.wall = wall;
    options.bottom = bottom;
    return options;
}

double Distance(const Point2& p, const Point2& a, const Point2& b) {
    const double du = b.u - a.u, dv = b.v - a.v;
    const double t =
        std::clamp(((p.u - a.u) * du + (p.v - a.v) * dv) / (du * du + dv * dv), 0.0, 1.0);
    return std::hypot(p.u - a.u - t * du, p.v - a.v - t * dv);
}

// The least distance from a point to the profile's own edges: the caps and the axis are not
// surfaces the wall is kept from.
double DistanceToProfile(const Point2& p, const std::vector<Point2>& outline) {
    double least = INFINITY;
    for (std::size_t i = 0, n = outline.size(); i < n; ++i) {
        const Point2& a = outline[i];
        const Point2& b = outline[(i + 1) % n];
        if (a.u != 0 && b.u != 0 && a.v != b.v)
            least = std::min(least, Distance(p, a, b));
    }
    return least;
}

struct Vessel {
    const char* name;
    const Curve& curve;
    double wall;
    double bottom;
};

class Vessels : public testing::TestWithParam<Vessel> {};

TEST_P(Vessels, AreClosedFaceOutwardInsideTooAndKeepTheWall) {
    const Vessel& vessel = GetParam();
    const MeshBuild solid = BuildWatertightMesh(vessel.curve, Options(Solid::Lathe, 48));
    const MeshBuild hollow = BuildWatertightMesh(vessel.curve, Hollow(vessel.wall, vessel.bottom));
    ASSERT_EQ(hollow.refusal, "");
    ExpectWatertight(hollow.mesh);
    ExpectOutwardNormals(hollow.mesh);
    const double volume = MeasureMesh(hollow.mesh, Solid::Lathe).volume;
    EXPECT_GT(volume, 0);
    EXPECT_LT(volume, 0.9 * MeasureMesh(solid.mesh, Solid::Lathe).volume);

    // The cavity's points keep the wall from the profile; the rest are the profile's own.
    const std::vector<Point2>& outer = solid.outline.points;
    double floor = INFINITY;
    for (const Point2& p : hollow.outline.points) {
        double onOuter = INFINITY;
        for (std::size_t i = 0; i < outer.size(); ++i)
            onOuter = std::min(onOuter, Distance(p, outer[i], outer[(i + 1) % outer.size()]));
        if (onOuter < 1e-7)
            continue;
        EXPECT_GE(DistanceToProfile(p, outer), vessel.wall * (1 - 1e-4)) << p.u << ' ' << p.v;
        floor = std::min(floor, p.v);
    }
    double bottom = INFINITY;
    for (const Point2& p : outer)
        if (p.u == 0)
            bottom = std::min(bottom, p.v);
    EXPECT_GE(floor - bottom, vessel.bottom * (1 - 1e-6));
}

INSTANTIATE_TEST_SUITE_P(Hollow, Vessels,
                         testing::Values(Vessel{"cup", Cylinder(), 0.02, 0.03},
                                         Vessel{"thinBottom", Cylinder(), 0.02, 0.005},
                                         Vessel{"vase", Vase(), 0.015, 0.02},
                                         Vessel{"goblet", Goblet(), 0.008, 0.01}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Hollow, CupHoldsWhatItsWallsLeave) {
    // Radius 0.3 and height 0.4 less a cavity of radius 0.28 above a bottom of 0.03.
    const MeshBuild cup = BuildWatertightMesh(Cylinder(), Hollow(0.02, 0.03));
    ASSERT_EQ(cup.refusal, "");
    const double expected = kPi * (kRc * kRc * 0.4 - 0.28 * 0.28 * 0.37);
    EXPECT_NEAR(MeasureOutlineSolid(cup.outline, Hollow(0.02, 0.03)).volume, expected,
                1e-6 * expected);
    // Drawn the other way round, the opening is still at the top.
    const MeshBuild reversed = BuildWatertightMesh(Reversed(Cylinder()), Hollow(0.02, 0.03));
    ASSERT_EQ(reversed.refusal, "");
    EXPECT_NEAR(MeasureOutlineSolid(reversed.outline, Hollow(0.02, 0.03)).volume, expected,
                1e-6 * expected);
}

TEST(Hollow, RefusesWhatCannotHoldAHollow) {
    const Curve bottle = CurveOf({{300, 950},
                                  {300, 900},
                                  {300, 700},
                                  {300, 500},
                                  {60, 400},
                                  {40, 300},
                                  {40, 200},
                                  {40, 150}},
                                 false);
    const struct {
        const char* name;
        const Curve& curve;
        MeshOptions options;
        const char* message;
    } cases[] = {
        {"ring", Torus(), Hollow(0.02, 0.02),
         "   Only an open profile can be hollowed!\nA closed profile has no top to open: export "
         "it without a wall."},
        {"closedTop", Sphere(), Hollow(0.02, 0.02),
         "   The profile has no opening to hollow through!\nEnd it off the axis at the top: the "
         "flat cap there becomes the opening."},
        {"neckTooNarrow", bottle, Hollow(0.05, 0.02),
         "   The wall does not fit inside the profile!\nMake the wall thinner or the opening "
         "wider: there is no room left for a hollow."},
        {"wallWiderThanTheCup", Cylinder(), Hollow(0.31, 0.02),
         "   The wall does not fit inside the profile!\nMake the wall thinner or the opening "
         "wider: there is no room left for a hollow."},
        {"prism", Star(), Hollow(0.02, 0.02, Solid::Prism),
         "   Only a lathe can be hollowed!\nExport the prism without a wall."},
    };
    for (const auto& c : cases) {
        const MeshBuild build = BuildWatertightMesh(c.curve, c.options);
        EXPECT_EQ(build.refusal, c.message) << c.name;
        EXPECT_TRUE(build.mesh.triangles.empty()) << c.name;
    }
    // A bottle whose neck takes the wall is hollowed.
    EXPECT_EQ(BuildWatertightMesh(bottle, Hollow(0.01, 0.02)).refusal, "");
}

} // namespace
