// The VRML worlds seen beside the meshes of the same curves, for vrml_views.sh:
//   vrml_views profiles DIR COUNT STEPS  writes COUNT seeded open profiles, DIR/NN.vor, each
//                                        one the lathe mesh accepts at STEPS samples a piece
//   vrml_views unwrap IN.vor OUT.vor     an open curve over every piece of a closed one
//   vrml_views worlds WORLD.wrl MESH.obj WORLD.wrl.x3dv and MESH.obj.x3dv beside them, the
//                                        same side view and light on each
//   vrml_views differ A.png B.png LIMIT  how many of the solid's pixels differ: exits 1 above
//                                        LIMIT percent, 2 when the pictures show no solid
#include "DocFixture.h"
#include "core/mesh/SolidOutline.h"
#include "core/model/Point.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Fixed, so that the table of profiles is the same on every machine: mt19937's sequence is
// defined by the standard, the library's distributions are not.
constexpr std::uint32_t kSeed = 20240611;
// A channel may differ by this much between two right pictures: the two surfaces interpolate
// their normals over slightly different triangles.
constexpr int kChannelTolerance = 40;

// The side view: the light comes from the upper left in front, so that a surface turned
// inside out, culled where it faces away, shows its far half lit from the other side.
constexpr const char* kViewHeader = "#X3D V3.2 utf8\nPROFILE Immersive\n"
                                    "NavigationInfo { headlight FALSE type \"NONE\" }\n"
                                    "Background { skyColor 0 0.6 0 }\n"
                                    "DirectionalLight { direction 1 -1 -1 ambientIntensity 0.5 }\n";

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteAll(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// --- profiles ---------------------------------------------------------------------------

class Draw {
public:
    explicit Draw(std::mt19937& random) : m_random(random) {}
    int Below(int n) { return static_cast<int>(m_random() % static_cast<std::uint32_t>(n)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }

private:
    std::mt19937& m_random;
};

// Integer nodes in the area, their heights rising, falling or wandering, the ends on the axis
// or off it.
std::vector<Point> RandomProfile(Draw& draw) {
    const int count = draw.Between(4, 10);
    std::vector<int> heights(static_cast<std::size_t>(count));
    for (int& height : heights)
        height = draw.Between(0, 999);
    const int order = draw.Below(3);
    if (order == 0)
        std::sort(heights.begin(), heights.end());
    else if (order == 1)
        std::sort(heights.begin(), heights.end(), std::greater<>());
    std::vector<Point> points;
    for (int i = 0; i < count; ++i) {
        const bool end = i == 0 || i == count - 1;
        const int x = end && draw.Below(2) == 0 ? 0 : draw.Between(1, 999);
        points.push_back({x, heights[static_cast<std::size_t>(i)]});
    }
    return points;
}

int WriteProfiles(const std::string& dir, int count, int steps) {
    std::mt19937 random(kSeed);
    Draw draw(random);
    MeshOptions options;
    options.steps = steps;
    for (int written = 0; written < count;) {
        const std::vector<Point> points = RandomProfile(draw);
        if (!TraceOutline(CurveOf(points), options).refusal.empty())
            continue;
        const std::string number = std::to_string(written);
        DocFixture fixture;
        fixture.SetCurve(points);
        if (!fixture.doc->OnSaveDocument(dir + (written < 10 ? "/0" : "/") + number + ".vor"))
            return 1;
        ++written;
    }
    return 0;
}

// --- unwrap -----------------------------------------------------------------------------

// The open curve of the closed one's last node, all its nodes and its first two has a piece
// for each of the closed curve's pieces, in the same order, and ends where it starts.
int Unwrap(const std::string& in, const std::string& out) {
    DocFixture fixture;
    if (!fixture.doc->OnOpenDocument(in))
        return 1;
    const Curve closed = fixture.doc->CurveValue();
    if (!closed.closed || closed.points.size() < 3) {
        std::cerr << in << " is not a closed curve\n";
        return 1;
    }
    Curve open{{closed.points.back()}, false};
    open.points.insert(open.points.end(), closed.points.begin(), closed.points.end());
    open.points.insert(open.points.end(), closed.points.begin(), closed.points.begin() + 2);
    fixture.doc->ReplaceCurve(open);
    return fixture.doc->OnSaveDocument(out) ? 0 : 1;
}

// --- worlds -----------------------------------------------------------------------------

std::string Number(double value) {
    std::ostringstream out;
    out.precision(9);
    out << value;
    return out.str();
}

// The numbers of the bracketed field after the key, e.g. "crossSection[".
std::vector<double> FieldNumbers(const std::string& text, const std::string& key) {
    std::vector<double> numbers;
    std::size_t at = text.find(key);
    if (at == std::string::npos)
        return numbers;
    at = text.find('[', at) + 1;
    const std::size_t end = text.find(']', at);
    std::string body = text.substr(at, end - at);
    std::replace(body.begin(), body.end(), ',', ' ');
    std::istringstream in(body);
    for (double value; in >> value;)
        numbers.push_back(value);
    return numbers;
}

// The three numbers after the key, e.g. "diffuseColor"; fewer when the text has none.
std::vector<double> Triple(const std::string& text, const std::string& key) {
    std::vector<double> numbers;
    const std::size_t at = text.find(key);
    if (at == std::string::npos)
        return numbers;
    std::istringstream in(text.substr(at + key.size()));
    for (double value; numbers.size() < 3 && in >> value;)
        numbers.push_back(value);
    return numbers;
}

struct Extent {
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    double radius = 0;

    void Add(double height, double fromAxis) {
        low = std::min(low, height);
        high = std::max(high, height);
        radius = std::max(radius, std::abs(fromAxis));
    }
    double Height() const { return high - low; }
};

// The Extrusion's extent: the cross-section's x runs out from the spine's circle, its y down.
Extent WorldExtent(const std::string& world) {
    const std::vector<double> section = FieldNumbers(world, "crossSection[");
    const std::vector<double> spine = FieldNumbers(world, "spine [");
    Extent extent;
    if (spine.size() < 3)
        return extent;
    const double ring = std::hypot(spine[0], spine[2]);
    for (std::size_t i = 0; i + 1 < section.size(); i += 2)
        extent.Add(-section[i + 1], ring + section[i]);
    return extent;
}

struct ObjMesh {
    std::string points;
    std::string normals;
    std::string coordIndex;
    std::string normalIndex;
    Extent extent;
};

ObjMesh ReadObj(const std::string& path) {
    ObjMesh mesh;
    std::istringstream lines(ReadAll(path));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "v" || kind == "vn") {
            double x = 0, y = 0, z = 0;
            in >> x >> y >> z;
            std::string& to = kind == "v" ? mesh.points : mesh.normals;
            to += Number(x) + ' ' + Number(y) + ' ' + Number(z) + ",\n";
            if (kind == "v")
                mesh.extent.Add(y, std::hypot(x, z));
        } else if (kind == "f") {
            for (std::string corner; in >> corner;) {
                const std::size_t slash = corner.rfind('/');
                mesh.coordIndex += std::to_string(std::stol(corner) - 1) + ' ';
                mesh.normalIndex += std::to_string(std::stol(corner.substr(slash + 1)) - 1) + ' ';
            }
            mesh.coordIndex += "-1,\n";
            mesh.normalIndex += "-1,\n";
        }
    }
    return mesh;
}

// An orthographic view from the front, level with the solid's middle: the flat caps the mesh
// has and the Extrusion lacks are seen edge on, so the two solids look the same.
std::string View(const Extent& extent) {
    const double half = 1.05 * std::max(extent.radius, extent.Height() / 2);
    const std::string h = Number(half);
    return "OrthoViewpoint { position 0 " + Number((extent.low + extent.high) / 2) + ' ' +
           Number(4 * half) + " fieldOfView [-" + h + " -" + h + ' ' + h + ' ' + h + "] }\n";
}

int WriteWorlds(const std::string& worldPath, const std::string& meshPath) {
    const std::string world = ReadAll(worldPath);
    const Extent extent = WorldExtent(world);
    const ObjMesh mesh = ReadObj(meshPath);
    const std::string name = worldPath + ", " + meshPath;
    const std::vector<double> colour = Triple(world, "diffuseColor");
    if (extent.Height() <= 0 || mesh.extent.Height() <= 0 || colour.size() < 3) {
        std::cerr << name << ": no Extrusion with a colour, or no mesh, to show\n";
        return 1;
    }
    // The mesh is in the POV-Ray export's units: scaled and lifted into the world's.
    const double scale = extent.Height() / mesh.extent.Height();
    if (std::abs(scale * mesh.extent.radius - extent.radius) > 0.01 * extent.radius) {
        std::cerr << name << ": the mesh and the Extrusion are not of one solid\n";
        return 1;
    }
    const std::string view = kViewHeader + View(extent);
    const std::size_t slash = worldPath.rfind('/');
    const std::string file = worldPath.substr(slash == std::string::npos ? 0 : slash + 1);
    const std::string s = Number(scale);
    const std::string diffuse =
        Number(colour[0]) + ' ' + Number(colour[1]) + ' ' + Number(colour[2]);
    const std::string solid =
        "Transform { scale " + s + ' ' + s + ' ' + s + " translation 0 " +
        Number(extent.low - scale * mesh.extent.low) +
        " 0 children Shape {\n appearance Appearance { material Material { diffuseColor " +
        diffuse + " } }\n geometry IndexedFaceSet { solid TRUE ccw TRUE normalPerVertex TRUE\n" +
        "  coord Coordinate { point [\n" + mesh.points + "] }\n  normal Normal { vector [\n" +
        mesh.normals + "] }\n  coordIndex [\n" + mesh.coordIndex + "]\n  normalIndex [\n" +
        mesh.normalIndex + "] } } }\n";
    const bool ok = WriteAll(worldPath + ".x3dv", view + "Inline { url \"" + file + "\" }\n") &&
                    WriteAll(meshPath + ".x3dv", view + solid);
    return ok ? 0 : 1;
}

// --- differ -----------------------------------------------------------------------------

// Whether at least a hundredth of the picture is not the background of its corner.
bool ShowsSolid(const QImage& picture) {
    const QRgb background = picture.pixel(0, 0);
    long solid = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            solid += picture.pixel(x, y) != background;
    return solid * 100 >= static_cast<long>(picture.width()) * picture.height();
}

int Differ(const std::string& first, const std::string& second, double limit) {
    const QImage a = QImage(QString::fromStdString(first)).convertToFormat(QImage::Format_RGB32);
    const QImage b = QImage(QString::fromStdString(second)).convertToFormat(QImage::Format_RGB32);
    if (a.isNull() || b.isNull() || a.size() != b.size()) {
        std::cerr << first << ", " << second << ": unreadable or of different sizes\n";
        return 2;
    }
    const QRgb background = a.pixel(0, 0);
    long object = 0;
    long differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (p == background && q == background)
                continue;
            ++object;
            const int channel =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
            if (channel > kChannelTolerance)
                ++differing;
        }
    const double share = object == 0 ? 0 : 100.0 * static_cast<double>(differing) / object;
    std::cout << differing << " of " << object << " pixels differ (" << Number(share) << " %)\n";
    if (b.pixel(0, 0) != background || !ShowsSolid(a) || !ShowsSolid(b)) {
        std::cerr << "the pictures show no solid\n";
        return 2;
    }
    return share <= limit ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "profiles")
        return WriteProfiles(args[1], std::stoi(args[2]), std::stoi(args[3]));
    if (args.size() == 3 && args[0] == "unwrap")
        return Unwrap(args[1], args[2]);
    if (args.size() == 3 && args[0] == "worlds")
        return WriteWorlds(args[1], args[2]);
    if (args.size() == 4 && args[0] == "differ")
        return Differ(args[1], args[2], std::stod(args[3]));
    std::cerr << "usage: vrml_views profiles DIR COUNT STEPS | unwrap IN.vor OUT.vor | worlds "
                 "WORLD.wrl MESH.obj | differ A.png B.png LIMIT\n";
    return 2;
}
