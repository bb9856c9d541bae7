// The mesh export: a curve as a watertight STL, OBJ, glTF or 3MF mesh in millimetres, sized
// by a scale on top of the POV-Ray export's mapping or to a height or width, standing on its
// lowest point with a lathe's axis through the origin; and the solid's measurements.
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

// Which axis points up in a format's file: each takes the one the programs that read it
// expect.
enum class UpAxis { Y, Z };

// A mesh file format: the extension that names it, what the save dialog calls such files,
// how its file lies and its writer. A new format is one row of MeshFormats().
struct MeshFormat {
    std::string_view extension; // lower case, without the dot
    std::string_view fileType;
    UpAxis up;
    double unitsPerMillimetre; // 1, or 0.001 for a format in metres
    bool (*write)(const std::string& path, const TriangleMesh& mesh,
                  const MeshExportSettings& settings, Prompt& prompt);

    // The save dialog's filter, "STL Files (*.stl)".
    std::string Filter() const;
};

// In the order the save dialog offers them; the first is its choice for a name without one
// of their extensions.
std::span<const MeshFormat> MeshFormats();
// By the file's extension, in any case: ".stl", ".obj", ".glb" or ".3mf"; nothing for another.
const MeshFormat* MeshFormatForPath(const std::string& path);
// The extensions as the messages list them: ".stl, .obj, .glb or .3mf".
std::string MeshExtensionList();

// How the solid gets its size; the values are the profile's.
enum class MeshSizeBy { Scale = 0, Height = 1, Width = 2 };

struct MeshExportSettings {
    Solid solid = Solid::Lathe;
    int steps = settings::mesh::Steps.fallback;
    int sections = settings::mesh::Sections.fallback;
    MeshSizeBy sizeBy = static_cast<MeshSizeBy>(settings::mesh::SizeBy.fallback);
    // Millimetres per unit of the document's mapping, when the size is by scale.
    double scale = settings::mesh::Scale.fallback;
    double heightMm = settings::mesh::HeightMm.fallback;
    double widthMm = settings::mesh::WidthMm.fallback; // a lathe's diameter
    // Above 0, a lathe is hollowed into a vessel with walls and a bottom this thick.
    double wallMm = settings::mesh::WallMm.fallback;
    double bottomMm = settings::mesh::BottomMm.fallback;
    std::uint32_t colour = static_cast<std::uint32_t>(settings::PreviewObjectColour.fallback);

    // A fresh profile's lathe with these steps and sections (the preview's, for a start).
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

// The builder's options for the curve, in millimetres, or the reason the mapping cannot apply.
std::optional<MeshOptions> MeshOptionsFor(const MeshSource& source,
                                          const MeshExportSettings& settings, std::string& refusal);

// How much room a solid takes on the printer's bed, in millimetres: across the window and
// from front to back.
struct Footprint {
    double width = 0;
    double depth = 0;
};

// In millimetres, whatever unit the format writes.
struct SolidMeasurement {
    SolidMeasures exact; // the solid the sampled outline generates
    SolidMeasures mesh;  // the mesh as it would be written
    Footprint exactFootprint;
    Footprint meshFootprint;
    std::size_t triangles = 0;
    std::size_t vertices = 0; // each with its own normal, as glTF and most viewers count them
    std::string refusal;      // empty when measured
};

SolidMeasurement MeasureSolid(const MeshSource& source, const MeshExportSettings& settings);

// Builds and writes the mesh in the format the path's extension names, replacing the file in
// one piece; false, after telling the user why, when refused or not written.
bool WriteMeshFile(const MeshSource& source, const std::string& path,
                   const MeshExportSettings& settings, Prompt& prompt);
