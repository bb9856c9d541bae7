#include "core/export/MeshExport.h"

#include "core/export/ExportFile.h"
#include "core/export/GltfWriter.h"
#include "core/export/Mapping.h"
#include "core/export/ObjWriter.h"
#include "core/export/StlWriter.h"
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
    const auto dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.')
        return {};
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

constexpr MeshFormat kMeshFormats[] = {
    {"stl", "STL Files",
     [](const std::string& path, const TriangleMesh& mesh, const MeshExportSettings&,
        Prompt& prompt) {
         return WriteExportStream(
             path, [&mesh](ByteSink& sink) { WriteStl(mesh, sink); }, prompt);
     }},
    {"obj", "Wavefront OBJ Files",
     [](const std::string& path, const TriangleMesh& mesh, const MeshExportSettings&,
        Prompt& prompt) {
         return WriteExportStream(
             path, [&mesh](ByteSink& sink) { WriteObj(mesh, sink); }, prompt);
     }},
    {"glb", "glTF Binary Files",
     [](const std::string& path, const TriangleMesh& mesh, const MeshExportSettings& settings,
        Prompt& prompt) {
         return WriteExportBytes(path, GlbBytes(mesh, settings.colour), prompt);
     }},
};

} // namespace

std::string MeshFormat::Filter() const {
    return std::string(fileType) + " (*." + std::string(extension) + ")";
}

std::span<const MeshFormat> MeshFormats() {
    return kMeshFormats;
}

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

void MeshExportSettings::Load(const Profile& profile) {
    namespace mesh = settings::mesh;
    const auto read = [&profile](const IntSetting& setting, int fallback) {
        return setting.Clamp(profile.GetInt(setting.section, setting.key, fallback));
    };
    steps = read(mesh::Steps, steps);
    sections = read(mesh::Sections, sections);
    const RealSetting& kept = mesh::Scale;
    const int stored = profile.GetInt(kept.section, kept.key, kept.Stored(scale));
    scale = std::clamp(stored, kept.Stored(kept.min), kept.Stored(kept.max)) /
            static_cast<double>(kept.storedParts);
}

void MeshExportSettings::Save(Profile& profile) const {
    namespace mesh = settings::mesh;
    profile.WriteInt(mesh::Steps.section, mesh::Steps.key, steps);
    profile.WriteInt(mesh::Sections.section, mesh::Sections.key, sections);
    profile.WriteInt(mesh::Scale.section, mesh::Scale.key, mesh::Scale.Stored(scale));
}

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
    options.baseLine = static_cast<double>(mapping->BaseLine());
    options.prismHeight = source.pov.sweepHeight * settings.scale;
    options.scale = mapping->MeshScale(settings.scale);
    return options;
}

namespace {

// A mesh too large for the memory, as a message says what was asked: "the lathe of 40 steps a
// piece and 200 sections".
std::string NoMemoryFor(const std::string& asked, const MeshExportSettings& settings) {
    const bool lathe = settings.solid == Solid::Lathe;
    return "   Not enough memory to " + asked + " the " + (lathe ? "lathe" : "prism") + " of " +
           std::to_string(settings.steps) + " steps a piece" +
           (lathe ? " and " + std::to_string(settings.sections) + " sections" : "") +
           "!\nChoose fewer " + (lathe ? "steps or sections." : "steps.");
}

} // namespace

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
        measurement.exact = MeasureOutlineSolid(measured.build.outline, *options);
        measurement.mesh = measured.mesh;
        measurement.triangles = measured.triangles;
        measurement.vertices = measured.build.splitVertices;
    } catch (const std::bad_alloc&) {
        measurement = {};
        measurement.refusal = NoMemoryFor("measure", settings);
    }
    return measurement;
}

bool WriteMeshFile(const MeshSource& source, const std::string& path,
                   const MeshExportSettings& settings, Prompt& prompt) {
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
        const MeshBuild build = BuildWatertightMesh(source.curve, *options);
        if (!build.refusal.empty()) {
            prompt.Warn(build.refusal);
            return false;
        }
        return format->write(path, build.mesh, settings, prompt);
    } catch (const std::bad_alloc&) {
        prompt.Warn(NoMemoryFor("export " + QuotedFileName(path) + " as", settings));
        return false;
    }
}
