// The mesh export: a curve as a watertight STL, OBJ or glTF mesh in the
// POV-Ray export's scale (mapping and factor) with y up, and the solid's measurements.
#pragma once

#include "core/curve/CurveRef.h"
#include "core/curve/CurveSettings.h"
#include "core/export/PovOptions.h"
#include "core/mesh/MeshOptions.h"
#include "core/mesh/SolidMeasures.h"
#include "core/settings/SettingsTable.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class Profile;
class Prompt;

enum class MeshFormat { Stl, Obj, Glb };

// By the file's extension, in any case: ".stl", ".obj" or ".glb".
std::optional<MeshFormat> MeshFormatForPath(const std::string& path);

namespace settings::mesh {
inline constexpr IntSetting Steps{kSection, "MeshSteps", 5, 1, 40};
inline constexpr IntSetting Sections{kSection, "MeshSections", 24, 3, 200};
// Stored in thousandths.
inline constexpr IntSetting ScaleThousandths{kSection, "MeshScale", 1000, 1, 10000000};
inline constexpr RealSetting Scale{0.001, 10000.0};
} // namespace settings::mesh

struct MeshExportSettings {
    MeshSolid solid = MeshSolid::Lathe;
    int steps = settings::mesh::Steps.fallback;
    int sections = settings::mesh::Sections.fallback;
    double scale = 1.0; // on top of the document's mapping
    std::uint32_t colour = static_cast<std::uint32_t>(settings::PreviewObjectColour.fallback);

    // A lathe at the scale 1 with these steps and sections (the preview's, for a start).
    static MeshExportSettings WithDensity(int steps, int sections);
    void Load(const Profile& profile);
    void Save(Profile& profile) const;
};

// What the mesh export reads of a document: its curve, the sampling the POV-Ray export
// measures it with, and that export's mapping, factor and sweep height.
struct MeshSource {
    CurveRef curve;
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
