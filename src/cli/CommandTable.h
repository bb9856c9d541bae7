// The subcommands of `vorlan`: what each takes and does, and its options, which its parser
// accepts and its usage text lists. The options that set a setting come from the settings
// table, with its name for them, its words and its default.
#pragma once

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "core/settings/SettingsTable.h"

#include <span>
#include <string>
#include <string_view>

inline constexpr Option kPrismOption = Switch("--prism", "the prism instead of the lathe");
inline constexpr Option kFlipNormalsOption =
    Switch("--flip-normals", "turn the normals inside out");
inline constexpr Option kYesOption =
    Switch("--yes", "answer Yes to the question about the rotation axis");

// The name of a fresh document's primitive.
std::string DefaultPrimitiveName();

// The choices in the order of PovPrimitive's values.
inline constexpr Option kPrimitiveOption{"--primitive", "lathe|prism|sor", "the object",
                                         DefaultPrimitiveName};
inline constexpr Option kNameOption{"--name", "NAME",
                                    "the identifier after #declare (OUT's file name)"};
inline constexpr Option kNormalizeOption =
    Switch("--normalize", "lowest point at 0, larger side 1");
inline constexpr Option kConicSweepOption = Switch("--conic-sweep", {});
inline constexpr Option kOpenOption = Switch("--open", {});
inline constexpr Option kSturmOption =
    Switch("--sturm", "the object's switches (prism; sor: open, sturm; lathe: sturm)");

inline constexpr Option kSceneOption =
    Switch("--scene", "also write the scene OUT.pov: the object on a floor");

inline constexpr Option kGlCallsOptions[] = {
    kPrismOption,
    IntegerOption<settings::Sections>(),
    IntegerOption<settings::PreviewSteps>(),
    NumberOption<settings::ExtrusionHeight>(),
    kFlipNormalsOption,
};

inline constexpr Option kPovOptions[] = {
    kPrimitiveOption,
    kNameOption,
    kNormalizeOption,
    IntegerOption<settings::ProportionalFactor>(),
    kConicSweepOption,
    kOpenOption,
    kSturmOption,
    NumberOption<settings::SweepHeight>(),
    IntegerOption<settings::EditorSteps>(),
    kSceneOption,
    kYesOption,
};

inline constexpr Option kCopyOptions[] = {kPrismOption, kYesOption};

inline constexpr Option kVrmlOptions[] = {
    IntegerOption<settings::vrml::Sections>(),
    IntegerOption<settings::vrml::Steps>(),
    NumberOption<settings::vrml::Shininess>(),
    NumberOption<settings::vrml::Transparency>(),
    IntegerOption<settings::vrml::SmoothingAngle>(),
    IntegerOption<settings::vrml::HoleRadius>(),
    kFlipNormalsOption,
    ColourOption<settings::vrml::Pigment>(),
    ColourOption<settings::vrml::Emissive>(),
    ColourOption<settings::vrml::Specular>(),
};

// `mesh` and `measure` take the same.
inline constexpr Option kMeshOptions[] = {
    kPrismOption,
    IntegerOption<settings::mesh::Steps>(),
    IntegerOption<settings::mesh::Sections>(),
    NumberOption<settings::mesh::HeightMm>(),
    AlternativeOption<settings::mesh::WidthMm>(),
    AlternativeOption<settings::mesh::Scale>(),
    NumberOption<settings::mesh::WallMm>(),
    NumberOption<settings::mesh::BottomMm>(),
};

inline constexpr Option kPaperOption{"--paper", "A4|Letter",
                                     "the PDF's pages, tiled when the drawing is larger",
                                     [] { return std::string("A4"); }};
// `drawing` sizes the profile as `mesh` sizes the solid.
inline constexpr Option kDrawingOptions[] = {
    kPrismOption,
    IntegerOption<settings::mesh::Steps>(),
    NumberOption<settings::mesh::HeightMm>(),
    AlternativeOption<settings::mesh::WidthMm>(),
    AlternativeOption<settings::mesh::Scale>(),
    kPaperOption,
};

inline constexpr Option kPictureOptions[] = {
    RequiredOption<settings::picture::Width>(),
    RequiredOption<settings::picture::Height>(),
    NumberOption<settings::picture::Turn>(),
    NumberOption<settings::picture::Tilt>(),
    kPrismOption,
};

inline constexpr Option kImportNameOption{"--name", "NAME",
                                          "the object to read when the text holds several"};
inline constexpr Option kImportOptions[] = {
    kImportNameOption,
    IntegerOption<settings::ProportionalFactor>(),
    Switch("--normalize", "the text was written normalized (a sor always is)"),
    IntegerOption<settings::import::Size>(),
    NumberOption<settings::import::Tolerance>(),
};

struct Command {
    std::string_view name;
    std::string operands; // as the usage text names them, "IN.vor OUT"
    // What it does, in lines as the usage text breaks them.
    std::string_view description;
    std::span<const Option> options;
    // It writes the file its last operand names, where "-" is standard output.
    bool writesFile;
    int (*run)(const Arguments& args);
};

// In the order the usage text lists them.
std::span<const Command> Commands();
