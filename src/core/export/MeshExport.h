// The mesh export: a curve as a watertight STL, OBJ or glTF mesh in the
// POV-Ray export's scale (mapping and factor) with y up, and the solid's measurements.
#pragma once

#include "core/curve/CurveSettings.h"
#include "core/export/PovOptions.h"
#include "core/mesh/MeshOptions.h"
#include "core/mesh/SolidMeasures.h"
#include "core/model/Curve.h"
#include "core/settings/SettingsTable.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class Profile;
class Prompt;

struct MeshExportSettings;
struct TriangleMesh;

// A mesh file format: the extension that names it, what the save dialog calls such files
// and its writer. A new format is one row of MeshFormats().
struct MeshFormat {
    std::string_view extension; // lower case, without the dot
    std::string_view fileType;
    bool (*write)(const std::string& path, const TriangleMesh& mesh,
                  const MeshExportSettings& settings, Prompt& prompt);

    // The save dialog's filter, "STL Files (*.stl)".
    std::string Filter() const;
};

// In the order the save dialog offers them; the first is its choice for a name without one
// of their extensions.
std::span<const MeshFormat> MeshFormats();
// By the file's extension, in any case: ".stl", ".obj" or ".glb"; nothing for another.
const MeshFormat* MeshFormatForPath(const std::string& path);
// The extensions as the messages list them: ".stl, .obj or .glb".
std::string MeshExtensionList();

struct MeshExportSettings {
    Solid solid = Solid::Lathe;
    int steps = settings::mesh::Steps.fallback;
    int sections = settings::mesh::Sections.fallback;
    double scale = settings::mesh::Scale.fallback; // on top of the document's mapping
    std::uint32_t colour = static_cast<std::uint32_t>(settings::PreviewObjectColour.fallback);

    // A lathe at the scale 1 with these steps and sections (the preview's, for a start).
    static MeshExportSettings WithDensity(int steps, int sections);
    void Load(const Profile& profile);
    void Save(Profile& profile) const;
};

// What the mesh export reads of a document: its curve (held whole, as the document hands out
// a copy), the sampling the POV-Ray export measures it with, and that export's mapping,
// factor and sweep height.
struct MeshSource {
    Curve curve;
    const CurveSettings& sampling;
    const PovOptions& pov;
};

// The builder's options for the curve, or the reason the mapping cannot apply.
std::optional<MeshOptions> MeshOptionsFor(const MeshSource& source,
                                          const MeshExportSettings& settings, std::string& refusal);

struct SolidMeasurement {
    SolidMeasures exact; // the solid the sampled outline generates
    SolidMeasures mesh;  // the mesh as it would be written
    std::size_t triangles = 0;
    std::size_t vertices = 0; // each with its own normal, as glTF and most viewers count them
    std::string refusal;      // empty when measured
};

SolidMeasurement MeasureSolid(const MeshSource& source, const MeshExportSettings& settings);

// Builds and writes the mesh in the format the path's extension names, replacing the file in
// one piece; false, after telling the user why, when refused or not written.
bool WriteMeshFile(const MeshSource& source, const std::string& path,
                   const MeshExportSettings& settings, Prompt& prompt);
