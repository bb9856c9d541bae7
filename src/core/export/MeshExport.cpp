/*
 * Builds a solid from a curve and either measures it or writes it to a mesh file whose format
 * follows from the path's extension. Both routes first turn the settings into builder options,
 * where the mapping and the requested size become one scale in millimetres per editor unit. The
 * builder's mesh is then measured as it lies, or turned and scaled for the format and handed to
 * that format's writer. Refusals travel as text: measuring returns them, writing shows them
 * through the prompt. Running out of memory while building is caught and reported the same way.
 */
#include "core/export/MeshExport.h"

#include "core/curve/SampleCurve.h"
#include "core/export/ExportFile.h"
#include "core/export/GltfWriter.h"
#include "core/export/Mapping.h"
#include "core/export/ObjWriter.h"
#include "core/export/StlWriter.h"
#include "core/export/ThreeMfWriter.h"
#include "core/mesh/WatertightBuilder.h"
#include "core/platform/AtomicFile.h"
#include "core/platform/Profile.h"
#include "core/platform/Prompt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <new>
#include <vector>

namespace {

std::string LowerExtension(const std::string& path) {
    // Searching for either character keeps a dot in a directory from counting: in "a.d/vase" the
    // last match is the "/", so there is no extension. "vase.STL" gives "stl".
    const auto dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.')
        return {};
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// Slicers and printers take STL and 3MF standing on z; viewers and 3D tools take OBJ on y, and
// glTF asks for y up and metres.
constexpr MeshFormat kMeshFormats[] = {
    {"stl", "STL Files", UpAxis::Z, 1.0,
     [](const std::string& path, const TriangleMesh& mesh, const MeshExportSettings&,
        Prompt& prompt) {
         // STL and OBJ are written into a sink by a callback, while GLB and 3MF below are first
         // built as bytes in memory.
         return WriteExportStream(
             path, [&mesh](ByteSink& sink) { WriteStl(mesh, sink); }, prompt);
     }},
    {"obj", "Wavefront OBJ Files", UpAxis::Y, 1.0,
     [](const std::string& path, const TriangleMesh& mesh, const MeshExportSettings&,
        Prompt& prompt) {
         return WriteExportStream(
             path, [&mesh](ByteSink& sink) { WriteObj(mesh, sink); }, prompt);
     }},
    {"glb", "glTF Binary Files", UpAxis::Y, 0.001,
     [](const std::string& path, const TriangleMesh& mesh, const MeshExportSettings& settings,
        Prompt& prompt) {
         // Of the settings, only the colour matters to a writer, and only to this one.
         return WriteExportBytes(path, GlbBytes(mesh, settings.colour), prompt);
     }},
    {"3mf", "3MF Files", UpAxis::Z, 1.0,
     [](const std::string& path, const TriangleMesh& mesh, const MeshExportSettings&,
        Prompt& prompt) {
         const ThreeMfPackage package = ThreeMfBytes(mesh);
         // A package that could not be made is reported here, before anything is written to the
         // path.
         if (!package.failure.empty()) {
             prompt.Warn("Cannot write " + QuotedFileName(path) + ": " + package.failure + ".");
             return false;
         }
         return WriteExportBytes(path, package.bytes, prompt);
     }},
};

// The builder makes every solid with y up, in millimetres; a format that stands on z turns
// it a quarter about x, which keeps the winding and a prism's outline as seen from above.
void PlaceForFormat(TriangleMesh& mesh, const MeshFormat& format) {
    // For z up, (1, 2, 3) becomes (1, -3, 2): height moves from y to z, and the minus sign makes
    // this a rotation rather than a mirroring, which would turn the triangles inside out.
    const auto place = [&format](Vec3f& p, float scale) {
        if (format.up == UpAxis::Z)
            p = {p[0], -p[2], p[1]};
        for (float& coordinate : p)
            coordinate *= scale;
    };
    const auto scale = static_cast<float>(format.unitsPerMillimetre);
    for (Vec3f& p : mesh.positions)
        place(p, scale);
    // Normals turn with the solid but are not scaled, so they keep their length.
    for (Vec3f& n : mesh.normals)
        place(n, 1.0f);
}

// The sampled curve's bounds in editor units, as the builder samples it.
struct SampleBounds {
    double smallestX = 0, largestX = 0, smallestY = 0, largestY = 0;
    bool any = false;
};

SampleBounds BoundsOfSamples(CurveView curve, int steps) {
    SampleBounds bounds;
    const SampleMode mode = curve.Closed() ? SampleMode::StartInclusive : SampleMode::EndInclusive;
    SampleCurve<double>(curve, steps, Direction::Forward, mode, [&bounds](double x, double y) {
        // The first sample seeds all four bounds; starting from the zeros would pull the origin
        // into the bounds of a curve that lies away from it.
        if (!bounds.any) {
            bounds = {x, x, y, y, true};
            return;
        }
        bounds.smallestX = std::min(bounds.smallestX, x);
        bounds.largestX = std::max(bounds.largestX, x);
        bounds.smallestY = std::min(bounds.smallestY, y);
        bounds.largestY = std::max(bounds.largestY, y);
    });
    return bounds;
}

// Millimetres per scene unit: the scale, or what brings the asked dimension to its size.
// Measured at one millimetre per scene unit, `height` and `width` are the solid's own.
double MillimetresPerSceneUnit(const MeshExportSettings& settings, double height, double width) {
    // A dimension that measures 0 cannot be brought to a size, so the plain scale serves instead
    // of a division by zero. A measured height of 2.5 with 100 mm wanted gives 40.
    const auto sized = [&settings](double wanted, double measured) {
        return measured > 0 ? wanted / measured : settings.scale;
    };
    switch (settings.sizeBy) {
    case MeshSizeBy::Height:
        return sized(settings.heightMm, height);
    case MeshSizeBy::Width:
        return sized(settings.widthMm, width);
    case MeshSizeBy::Scale:
        break;
    }
    return settings.scale;
}

Footprint FootprintOf(const std::vector<Point2>& points, Solid solid) {
    // The first point seeds the bounds; no points leave them at 0, and so the footprint too.
    double smallestU = points.empty() ? 0 : points[0].u, largestU = smallestU;
    double smallestV = points.empty() ? 0 : points[0].v, largestV = smallestV;
    for (const Point2& p : points) {
        smallestU = std::min(smallestU, p.u);
        largestU = std::max(largestU, p.u);
        smallestV = std::min(smallestV, p.v);
        largestV = std::max(largestV, p.v);
    }
    // Turned about the axis, the largest u is the radius both across and front to back: 30 gives
    // 60 by 60.
    if (solid == Solid::Lathe)
        return {2 * largestU, 2 * largestU};
    return {largestU - smallestU, largestV - smallestV};
}

// The mesh as the builder lays it: across on x, front to back on z.
Footprint FootprintOf(const TriangleMesh& mesh) {
    // Reading the first position needs this check; an empty mesh has the default footprint.
    if (mesh.positions.empty())
        return {};
    Vec3f smallest = mesh.positions[0], largest = smallest;
    for (const Vec3f& p : mesh.positions)
        for (std::size_t axis = 0; axis < 3; ++axis) {
            smallest[axis] = std::min(smallest[axis], p[axis]);
            largest[axis] = std::max(largest[axis], p[axis]);
        }
    // Axis 1 is the height and is left out. This holds only before PlaceForFormat, which for a
    // z-up format moves the height to axis 2.
    return {double{largest[0]} - smallest[0], double{largest[2]} - smallest[2]};
}

} // namespace

std::string MeshFormat::Filter() const {
    return std::string(fileType) + " (*." + std::string(extension) + ")";
}

std::span<const MeshFormat> MeshFormats() {
    return kMeshFormats;
}

// The pointer leads into the constant table, so it stays valid and is not the caller's to free. It
// is null for a missing or unknown extension.
const MeshFormat* MeshFormatForPath(const std::string& path) {
    const std::string extension = LowerExtension(path);
    for (const MeshFormat& format : kMeshFormats)
        if (format.extension == extension)
            return &format;
    return nullptr;
}

std::string MeshExtensionList() {
    std::vector<std::string> extensions;
    for (const MeshFormat& format : kMeshFormats)
        extensions.push_back("." + std::string(format.extension));
    return Alternatives(extensions);
}

MeshExportSettings MeshExportSettings::WithDensity(int steps, int sections) {
    MeshExportSettings settings;
    settings.steps = steps;
    settings.sections = sections;
    return settings;
}

// The present values serve as fallbacks, so a key missing from the profile leaves its setting as
// it was, within the allowed range. The solid and the colour are neither loaded nor saved.
void MeshExportSettings::Load(const Profile& profile) {
    namespace mesh = settings::mesh;
    const auto read = [&profile](const IntSetting& setting, int fallback) {
        return setting.Clamp(profile.GetInt(setting.section, setting.key, fallback));
    };
    const auto readReal = [&profile](const RealSetting& kept, double fallback) {
        // Reals are kept as whole numbers of parts, so the clamp also works in parts and the
        // division comes last, in double: with 100 parts to the unit, a stored 250 reads as 2.5.
        const int stored = profile.GetInt(kept.section, kept.key, kept.Stored(fallback));
        return std::clamp(stored, kept.Stored(kept.min), kept.Stored(kept.max)) /
               static_cast<double>(kept.storedParts);
    };
    steps = read(mesh::Steps, steps);
    sections = read(mesh::Sections, sections);
    // The clamp inside `read` comes before the cast, so a stray number in the profile is limited
    // to the setting's range first.
    sizeBy = static_cast<MeshSizeBy>(read(mesh::SizeBy, static_cast<int>(sizeBy)));
    scale = readReal(mesh::Scale, scale);
    heightMm = readReal(mesh::HeightMm, heightMm);
    widthMm = readReal(mesh::WidthMm, widthMm);
    wallMm = readReal(mesh::WallMm, wallMm);
    bottomMm = readReal(mesh::BottomMm, bottomMm);
}

void MeshExportSettings::Save(Profile& profile) const {
    namespace mesh = settings::mesh;
    const auto writeReal = [&profile](const RealSetting& kept, double value) {
        profile.WriteInt(kept.section, kept.key, kept.Stored(value));
    };
    profile.WriteInt(mesh::Steps.section, mesh::Steps.key, steps);
    profile.WriteInt(mesh::Sections.section, mesh::Sections.key, sections);
    profile.WriteInt(mesh::SizeBy.section, mesh::SizeBy.key, static_cast<int>(sizeBy));
    writeReal(mesh::Scale, scale);
    writeReal(mesh::HeightMm, heightMm);
    writeReal(mesh::WidthMm, widthMm);
    writeReal(mesh::WallMm, wallMm);
    writeReal(mesh::BottomMm, bottomMm);
}

// `refusal` is written only when nothing is returned; on success it keeps what the caller had in
// it.
std::optional<MeshOptions>
MeshOptionsFor(const MeshSource& source, const MeshExportSettings& settings, std::string& refusal) {
    const std::optional<Mapping> mapping =
        Mapping::For(source.pov, MeasureCurve(source.curve, source.sampling));
    if (!mapping) {
        refusal = kMeshNoExtent;
        return std::nullopt;
    }
    MeshOptions options;
    options.solid = settings.solid;
    options.steps = settings.steps;
    options.sections = settings.sections;
    // Sampled at the mesh's own steps, not at the source's sampling that the mapping uses, so a
    // requested height or width refers to the solid that gets built.
    const SampleBounds bounds = BoundsOfSamples(source.curve, settings.steps);
    const double sceneUnit = mapping->MeshScale(1.0);
    const bool lathe = settings.solid == Solid::Lathe;
    // A lathe stands on its lowest sample; a prism's outline keeps the mapping's place in its
    // plane and rises from 0.
    options.baseLine =
        lathe && bounds.any ? bounds.largestY : static_cast<double>(mapping->BaseLine());
    // Both dimensions are in scene units. Editor y grows downward, so a lathe's height is the span
    // of its samples, while a prism's is the sweep height, which needs no conversion.
    const double height =
        lathe ? (bounds.largestY - bounds.smallestY) * sceneUnit : source.pov.sweepHeight;
    // A lathe is as wide as twice its largest radius; a curve wholly left of the axis counts as
    // width 0, which makes sizing by width fall back to the scale.
    const double width =
        (lathe ? 2 * std::max(bounds.largestX, 0.0) : bounds.largestX - bounds.smallestX) *
        sceneUnit;
    const double millimetres = MillimetresPerSceneUnit(settings, height, width);
    options.prismHeight = source.pov.sweepHeight * millimetres;
    // The builder works in millimetres, so the walls go to it as they are.
    options.wall = settings.wallMm;
    options.bottom = settings.bottomMm;
    // Traced for a lathe with samples from y = 100 to 500 and 0.0025 scene units per editor unit:
    // the height is 1, a requested 80 mm gives 80 mm per scene unit, and the scale is 0.2 mm per
    // editor unit. The 400 units then come to 80 mm.
    options.scale = mapping->MeshScale(millimetres);
    return options;
}

namespace {

// A mesh too large for the memory, as a message says what was asked: "the lathe of 40 steps a
// piece and 200 sections".
std::string NoMemoryFor(const std::string& asked, const MeshExportSettings& settings) {
    // A prism has no sections, so both the count and the advice to lower it are left out for one.
    const bool lathe = settings.solid == Solid::Lathe;
    return "   Not enough memory to " + asked + " the " + (lathe ? "lathe" : "prism") + " of " +
           std::to_string(settings.steps) + " steps a piece" +
           (lathe ? " and " + std::to_string(settings.sections) + " sections" : "") +
           "!\nChoose fewer " + (lathe ? "steps or sections." : "steps.");
}

} // namespace

// Shows no message itself: a non-empty `refusal` in the result means that the other fields hold
// only their defaults.
SolidMeasurement MeasureSolid(const MeshSource& source, const MeshExportSettings& settings) {
    SolidMeasurement measurement;
    const auto options = MeshOptionsFor(source, settings, measurement.refusal);
    if (!options)
        return measurement;
    try {
        const MeshMeasureBuild measured = MeasureWatertightMesh(source.curve, *options);
        measurement.refusal = measured.build.refusal;
        if (!measurement.refusal.empty())
            return measurement;
        // The exact figures come from the outline, the mesh figures from the triangles built from
        // it, so the two can differ.
        measurement.exact = MeasureOutlineSolid(measured.build.outline, *options);
        measurement.mesh = measured.mesh;
        measurement.exactFootprint = FootprintOf(measured.build.outline.points, options->solid);
        measurement.meshFootprint = FootprintOf(measured.build.mesh);
        measurement.triangles = measured.triangles;
        measurement.vertices = measured.build.splitVertices;
    } catch (const std::bad_alloc&) {
        // Clears whatever was filled in before the memory ran out, so that no partial figures
        // accompany the refusal.
        measurement = {};
        measurement.refusal = NoMemoryFor("measure", settings);
    }
    return measurement;
}

bool WriteMeshFile(const MeshSource& source, const std::string& path,
                   const MeshExportSettings& settings, Prompt& prompt) {
    // The extension is checked before any geometry, so a wrong name costs no build.
    const auto format = MeshFormatForPath(path);
    if (!format) {
        prompt.Warn("   Mesh files end in " + MeshExtensionList() +
                    "!\nChoose one of these names.");
        return false;
    }
    std::string refusal;
    const auto options = MeshOptionsFor(source, settings, refusal);
    if (!options) {
        prompt.Warn(refusal);
        return false;
    }
    // The file is replaced only once it is complete, so running out of memory while it is
    // written leaves the old one.
    try {
        MeshBuild build = BuildWatertightMesh(source.curve, *options);
        if (!build.refusal.empty()) {
            prompt.Warn(build.refusal);
            return false;
        }
        // Changes the mesh in place and must run exactly once, between building and writing: a
        // second call would turn and scale it again.
        PlaceForFormat(build.mesh, *format);
        return format->write(path, build.mesh, settings, prompt);
    } catch (const std::bad_alloc&) {
        prompt.Warn(NoMemoryFor("export " + QuotedFileName(path) + " as", settings));
        return false;
    }
}
