// Meshes that a printer, a slicer and a viewer take as they are: each format's up axis and
// unit, the solid standing on its lowest point with a lathe's axis through the origin and its
// size in millimetres by scale, height or width. The slicer reads the STL and 3MF files in
// the consumer tests.
#include "DocFixture.h"
#include "core/export/MeshExport.h"
#include "core/mesh/WatertightBuilder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Box {
    std::array<double, 3> lowest{std::numeric_limits<double>::max(),
                                 std::numeric_limits<double>::max(),
                                 std::numeric_limits<double>::max()};
    std::array<double, 3> highest{-std::numeric_limits<double>::max(),
                                  -std::numeric_limits<double>::max(),
                                  -std::numeric_limits<double>::max()};
    void Add(const float* p) {
        for (std::size_t axis = 0; axis < 3; ++axis) {
            lowest[axis] = std::min<double>(lowest[axis], p[axis]);
            highest[axis] = std::max<double>(highest[axis], p[axis]);
        }
    }
    double Size(std::size_t axis) const { return highest[axis] - lowest[axis]; }
    double Centre(std::size_t axis) const { return (highest[axis] + lowest[axis]) / 2; }
};

std::vector<unsigned char> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

Box StlBox(const std::vector<unsigned char>& bytes) {
    Box box;
    std::uint32_t count = 0;
    std::memcpy(&count, bytes.data() + 80, 4);
    for (std::uint32_t t = 0; t < count; ++t)
        for (int corner = 0; corner < 3; ++corner) {
            float p[3];
            std::memcpy(p, bytes.data() + 84 + 50 * t + 12 + 12 * corner, 12);
            box.Add(p);
        }
    return box;
}

Box ObjBox(const std::vector<unsigned char>& bytes) {
    Box box;
    std::istringstream text(std::string(bytes.begin(), bytes.end()));
    std::string tag;
    for (std::string line; std::getline(text, line);) {
        std::istringstream fields(line);
        float p[3];
        if (fields >> tag && tag == "v" && fields >> p[0] >> p[1] >> p[2])
            box.Add(p);
    }
    return box;
}

// The positions' accessor bounds, which glTF requires and its readers trust.
Box GlbBox(const std::vector<unsigned char>& bytes) {
    std::uint32_t length = 0;
    std::memcpy(&length, bytes.data() + 12, 4);
    const auto json = nlohmann::json::parse(bytes.begin() + 20, bytes.begin() + 20 + length);
    Box box;
    const auto& positions = json["accessors"][0];
    float low[3], high[3];
    for (std::size_t axis = 0; axis < 3; ++axis) {
        low[axis] = positions["min"][axis].get<float>();
        high[axis] = positions["max"][axis].get<float>();
    }
    box.Add(low);
    box.Add(high);
    return box;
}

MeshSource SourceOf(const CVorlanEditorDoc& doc) {
    return {doc.CurveValue(), doc.curveSettings, doc.povOptions};
}

struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("vorlan_mesh_print_" + std::to_string(::getpid()));
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
};

// Where each format's file puts the solid: its up axis, its unit and how far it lies off the
// ground and the axis.
TEST(MeshPrint, EachFormatLiesAsItsReadersTakeIt) {
    DocFixture f;
    ASSERT_TRUE(f.doc->OnOpenDocument(VORLAN_EXAMPLES "/vase.vor"));
    const MeshExportSettings fresh; // sized by height, 100 mm
    const SolidMeasurement measured = MeasureSolid(SourceOf(*f.doc), fresh);
    ASSERT_EQ(measured.refusal, "");
    TempFolder folder;
    const struct {
        const char* name;
        std::size_t up;
        double unit; // per millimetre
        std::function<Box(const fs::path&)> box;
    } cases[] = {
        {"vase.stl", 2, 1, [](const fs::path& path) { return StlBox(FileBytes(path)); }},
        {"vase.obj", 1, 1, [](const fs::path& path) { return ObjBox(FileBytes(path)); }},
        {"vase.glb", 1, 0.001, [](const fs::path& path) { return GlbBox(FileBytes(path)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder.path / c.name;
        ASSERT_TRUE(WriteMeshFile(SourceOf(*f.doc), path.string(), fresh, f.prompt));
        const Box box = c.box(path);
        EXPECT_NEAR(box.Size(c.up), 100 * c.unit, 1e-4 * c.unit);
        EXPECT_EQ(box.lowest[c.up], 0) << "the foot stands on the ground";
        for (std::size_t axis = 0; axis < 3; ++axis)
            if (axis != c.up) {
                EXPECT_NEAR(box.Centre(axis), 0, 1e-4 * c.unit) << "the axis through the origin";
                EXPECT_NEAR(box.Size(axis), measured.meshFootprint.width * c.unit, 1e-3 * c.unit);
            }
    }
}

// A seeded set of vases, each drawn foot first as the README asks: every one stands on its
// lowest point, whether that is its first sample or one of the curve's swings below it.
TEST(MeshPrint, RandomVasesStandOnTheirLowestPoint) {
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> across(40, 450);
    std::uniform_int_distribution<int> rise(40, 160);
    int built = 0;
    for (int vase = 0; vase < 135; ++vase) {
        std::vector<Point> points;
        for (int y = 950; y > 50; y -= rise(random))
            points.push_back({across(random), y});
        if (points.size() < 4)
            continue;
        DocFixture f(points, false);
        std::string refusal;
        const auto options = MeshOptionsFor(SourceOf(*f.doc), MeshExportSettings{}, refusal);
        ASSERT_TRUE(options);
        const MeshBuild build = BuildWatertightMesh(f.doc->CurveValue(), *options);
        if (!build.refusal.empty())
            continue; // a profile that crosses itself
        ++built;
        float lowest = std::numeric_limits<float>::max(), highest = -lowest;
        for (const Vec3f& p : build.mesh.positions) {
            lowest = std::min(lowest, p[1]);
            highest = std::max(highest, p[1]);
        }
        EXPECT_EQ(lowest, 0) << "vase " << vase;
        EXPECT_NEAR(highest, 100, 1e-4) << "vase " << vase;
    }
    EXPECT_GT(built, 100);
}

// Each way of sizing the solid gives it the size asked for, in millimetres.
TEST(MeshPrint, TakesAScaleAHeightOrAWidthInMillimetres) {
    DocFixture f;
    ASSERT_TRUE(f.doc->OnOpenDocument(VORLAN_EXAMPLES "/star.vor"));
    const auto measure = [&f](Solid solid, MeshSizeBy by, double value) {
        MeshExportSettings settings;
        settings.solid = solid;
        settings.sizeBy = by;
        (by == MeshSizeBy::Scale    ? settings.scale
         : by == MeshSizeBy::Height ? settings.heightMm
                                    : settings.widthMm) = value;
        return MeasureSolid(SourceOf(*f.doc), settings);
    };
    const SolidMeasurement unit = measure(Solid::Lathe, MeshSizeBy::Scale, 1);
    ASSERT_EQ(unit.refusal, "");
    const struct {
        const char* name;
        Solid solid;
        MeshSizeBy by;
        double value;
        double height;
        double width; // a lathe's diameter
    } cases[] = {
        {"a lathe by height", Solid::Lathe, MeshSizeBy::Height, 120, 120,
         120 * unit.exact.diameter / unit.exact.height},
        {"a lathe by width", Solid::Lathe, MeshSizeBy::Width, 80,
         80 * unit.exact.height / unit.exact.diameter, 80},
        {"a lathe by scale", Solid::Lathe, MeshSizeBy::Scale, 25.4, 25.4 * unit.exact.height,
         25.4 * unit.exact.diameter},
        {"a prism by height", Solid::Prism, MeshSizeBy::Height, 30, 30, 0},
        {"a prism by width", Solid::Prism, MeshSizeBy::Width, 50, 0, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SolidMeasurement m = measure(c.solid, c.by, c.value);
        ASSERT_EQ(m.refusal, "");
        const bool lathe = c.solid == Solid::Lathe;
        if (c.height > 0) {
            EXPECT_NEAR(m.exact.height, c.height, 1e-6 * c.height);
            EXPECT_NEAR(m.mesh.height, c.height, 1e-6 * c.height);
        }
        const double width = lathe ? m.exact.diameter : m.exactFootprint.width;
        if (c.width > 0) {
            EXPECT_NEAR(width, c.width, 1e-6 * c.width);
        }
        EXPECT_NEAR(lathe ? m.mesh.diameter : m.meshFootprint.width, width, 1e-3 * width);
    }
}

// The faults a user met before meshes were made for printing, each as a slicer would find it.
TEST(MeshPrint, TheFaultsOfTheFirstMeshesAreGone) {
    // A vase drawn foot first whose curve rises from its start: the POV-Ray export's measure,
    // which passes over the first sample, puts its base line above the foot.
    DocFixture f({{120, 980}, {200, 900}, {160, 600}, {260, 300}, {220, 120}, {200, 60}}, false);
    TempFolder folder;
    const auto written = [&](const char* name) {
        const fs::path path = folder.path / name;
        EXPECT_TRUE(WriteMeshFile(SourceOf(*f.doc), path.string(), MeshExportSettings{}, f.prompt));
        return path;
    };
    const struct {
        const char* fault;
        std::function<void()> check;
    } cases[] = {
        {"an STL lay on its side: y up",
         [&] {
             const Box box = StlBox(FileBytes(written("side.stl")));
             EXPECT_GT(box.Size(2), box.Size(0)) << "the vase is taller than wide, along z";
         }},
        {"the foot hung below the ground",
         [&] { EXPECT_EQ(StlBox(FileBytes(written("foot.stl"))).lowest[2], 0); }},
        {"a fresh profile's vase was 0.7 mm tall",
         [&] { EXPECT_NEAR(StlBox(FileBytes(written("tall.stl"))).Size(2), 100, 1e-4); }},
        {"two exports of one solid differ",
         [&] { EXPECT_EQ(FileBytes(written("once.3mf")), FileBytes(written("twice.3mf"))); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        c.check();
    }
}

TEST(MeshPrint, RemembersTheSizeInNewProfileKeys) {
    MemoryProfile profile;
    MeshExportSettings fresh;
    fresh.Load(profile);
    EXPECT_EQ(fresh.sizeBy, MeshSizeBy::Height) << "a profile without the keys sizes by height";
    EXPECT_DOUBLE_EQ(fresh.heightMm, 100);
    MeshExportSettings settings;
    settings.sizeBy = MeshSizeBy::Width;
    settings.widthMm = 82.5;
    settings.heightMm = 150;
    settings.Save(profile);
    EXPECT_EQ(profile.Stored("Settings", "MeshSizeBy"), "2");
    EXPECT_EQ(profile.Stored("Settings", "MeshWidthMm"), "82500");
    EXPECT_EQ(profile.Stored("Settings", "MeshHeightMm"), "150000");
    MeshExportSettings loaded;
    loaded.Load(profile);
    EXPECT_EQ(loaded.sizeBy, MeshSizeBy::Width);
    EXPECT_DOUBLE_EQ(loaded.widthMm, 82.5);
    EXPECT_DOUBLE_EQ(loaded.heightMm, 150);
    profile.WriteInt("Settings", "MeshSizeBy", 7);
    profile.WriteInt("Settings", "MeshHeightMm", 0);
    loaded.Load(profile);
    EXPECT_EQ(loaded.sizeBy, MeshSizeBy::Width) << "brought into the range";
    EXPECT_DOUBLE_EQ(loaded.heightMm, 0.01);
}

} // namespace
