// Every adjustable setting in one place: its profile key, its default for a fresh profile, the
// range the settings pages accept, the range their spin buttons step through and the
// command-line option that sets it. Profile loading, the pages' validation, the command-line
// options and their usage text all read these entries.
#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The range a spin button steps through. Past an end it stops there, or starts again at the
// other end when it wraps; one that accelerates steps by 5 once it has been held a second.
struct SpinRange {
    int min;
    int max;
    bool wraps = false;
    bool accelerates = false;
};

// The option of the `vorlan` tool that sets a setting, and what its usage text says of it.
struct CommandLineFlag {
    std::string_view name;     // "--steps"; empty when no command takes the setting
    std::string_view argument; // the value as the usage text calls it, "N"
    std::string_view meaning;
};

struct IntSetting {
    std::string_view section{};
    std::string_view key{};
    int fallback;
    int min;
    int max;
    std::optional<SpinRange> spin{};
    CommandLineFlag flag{};

    int Clamp(int value) const { return value < min ? min : (value > max ? max : value); }
    bool Accepts(int value) const { return value >= min && value <= max; }
};

struct RealSetting {
    std::string_view section{};
    std::string_view key{};
    double fallback;
    double min;
    double max;
    std::optional<SpinRange> spin{};
    CommandLineFlag flag{};
    // The profile keeps the value as a whole number of these parts of one.
    int storedParts = 0;

    bool Accepts(double value) const { return value >= min && value <= max; }
    // The value as the profile keeps it, to the nearest part.
    int Stored(double value) const { return static_cast<int>(std::lround(value * storedParts)); }
};

namespace settings {

inline constexpr std::string_view kSection = "Settings";

// Document settings kept in the profile.
inline constexpr IntSetting PropMapping{kSection, "PropMapping", 1, 0, 1};
// The spin goes on to 1000; factors above 500 are refused when the page is checked.
inline constexpr IntSetting ProportionalFactor{
    .section = kSection,
    .key = "ProportionalFactor",
    .fallback = 1,
    .min = 1,
    .max = 500,
    .spin = SpinRange{1, 1000, false, true},
    .flag = {"--proportional", "FACTOR", "1000 units become FACTOR, the default mapping"}};
inline constexpr IntSetting EditorSteps{
    .section = kSection,
    .key = "EditorSteps",
    .fallback = 10,
    .min = 1,
    .max = 20,
    .spin = SpinRange{1, 20},
    .flag = {"--steps", "N", "samples per spline piece when measuring"}};
inline constexpr IntSetting PreviewSteps{.section = kSection,
                                         .key = "PreviewSteps",
                                         .fallback = 5,
                                         .min = 1,
                                         .max = 40,
                                         .spin = SpinRange{1, 40},
                                         .flag = {"--steps", "N", "samples per spline piece"}};
inline constexpr IntSetting Sections{.section = kSection,
                                     .key = "Sections",
                                     .fallback = 24,
                                     .min = 3,
                                     .max = 200,
                                     .spin = SpinRange{3, 200},
                                     .flag = {"--sections", "N", "sections around the axis"}};
// How many changes Undo goes back over.
inline constexpr IntSetting UndoLevels{.section = kSection,
                                       .key = "UndoLevels",
                                       .fallback = 4,
                                       .min = 1,
                                       .max = 1000,
                                       .spin = SpinRange{1, 1000}};
// Stored in hundred-thousandths; see CVorlanEditorDoc for the conversions. The spin reaches
// 0, which the page then refuses like a typed 0.
inline constexpr RealSetting ExtrusionHeight{.section = kSection,
                                             .key = "ExtrusionHeight",
                                             .fallback = 0.5,
                                             .min = 0.001,
                                             .max = 20.0,
                                             .spin = SpinRange{0, 20},
                                             .flag = {"--height", "H", "the prism's height"},
                                             .storedParts = 100000};
// The POV-Ray export's prism height, kept until the program ends.
inline constexpr RealSetting SweepHeight{
    .fallback = 1.0,
    .min = 0.001,
    .max = 5000.0,
    .spin = SpinRange{1, 1000},
    .flag = {"--sweep-height", "H", "the prism's upper height"}};

// Editor view settings kept in the profile. Colours are 0x00BBGGRR values.
inline constexpr int kColourMax = 0xFFFFFF;
inline constexpr IntSetting BackgroundColour{kSection, "BGcolor", 0xFFFFFF, 0, kColourMax};
inline constexpr IntSetting PenColour{kSection, "PENcolor", 0x000000, 0, kColourMax};
inline constexpr IntSetting GridColour{kSection, "GRIDcolor", 0x777777, 0, kColourMax};
inline constexpr IntSetting DrawPolygon{kSection, "DrawPolygon", 1, 0, 1};
inline constexpr IntSetting PenSize{kSection, "PenSize", 2, 1, 10, SpinRange{1, 10}};
inline constexpr IntSetting GridSize{kSection, "GridSize", 10, 3, 500, SpinRange{3, 500}};

// The preview's colours.
inline constexpr IntSetting PreviewBackgroundColour{kSection, "PreviewBGcolor", 0x000000, 0,
                                                    kColourMax};
inline constexpr IntSetting PreviewGridColour{kSection, "PreviewGRIDcolor", 0x777777, 0,
                                              kColourMax};
inline constexpr IntSetting PreviewObjectColour{kSection, "PreviewOBJECTcolor", 0xF3BF0C, 0,
                                                kColourMax};
inline constexpr IntSetting PreviewFrontLightColour{kSection, "PreviewFRONTLIGHTcolor", 0xFFFFFF, 0,
                                                    kColourMax};
inline constexpr IntSetting PreviewBackLightColour{kSection, "PreviewBACKLIGHTcolor", 0x888888, 0,
                                                   kColourMax};

// The "Object Name" box of the POV page takes no more characters than this, and POV-Ray reads
// no longer identifier.
inline constexpr std::size_t kObjectNameMaxLength = 255;

// The mesh export's settings, kept in the profile. A new export starts from the preview's
// steps and sections, which have the same ranges.
namespace mesh {
inline constexpr IntSetting Steps{
    .section = kSection,
    .key = "MeshSteps",
    .fallback = 5,
    .min = 1,
    .max = 40,
    .flag = {"--steps", "N", "samples per spline piece, as the preview's"}};
inline constexpr IntSetting Sections{
    .section = kSection,
    .key = "MeshSections",
    .fallback = 24,
    .min = 3,
    .max = 200,
    .flag = {"--sections", "N", "sections around the axis, as the preview's"}};
// Stored in thousandths.
inline constexpr RealSetting Scale{
    .section = kSection,
    .key = "MeshScale",
    .fallback = 1.0,
    .min = 0.001,
    .max = 10000.0,
    .flag = {"--scale", "F", "scene units per unit of the POV-Ray export"},
    .storedParts = 1000};
} // namespace mesh

// The import's presets, not profile settings: the size a Normalize text's curve comes back at
// and how far a fitted curve may stray, both in editor units.
namespace import {
inline constexpr IntSetting Size{
    .fallback = 1000,
    .min = 1,
    .max = 100000,
    .flag = {"--size", "N", "the larger side of a normalized or listed curve, in units"}};
inline constexpr RealSetting Tolerance{
    .fallback = 0.5,
    .min = 0.01,
    .max = 100.0,
    .flag = {"--tolerance", "T", "how far a fitted curve may stray, in units"}};
} // namespace import

// The VRML export dialog's values: presets, not profile settings, so without section or key.
// The spins reach further than the dialog accepts; Export refuses what lies outside.
namespace vrml {
inline constexpr IntSetting Sections{.fallback = 16,
                                     .min = 3,
                                     .max = 500,
                                     .spin = SpinRange{0, 500},
                                     .flag = {"--sections", "N", "points around the axis"}};
inline constexpr IntSetting Steps{.fallback = 6,
                                  .min = 1,
                                  .max = 50,
                                  .spin = SpinRange{0, 50},
                                  .flag = {"--steps", "N", "samples per spline piece"}};
inline constexpr RealSetting Shininess{.fallback = 0.3,
                                       .min = 0.0,
                                       .max = 1.0,
                                       .flag = {"--shininess", "F", "the material's shininess"}};
inline constexpr RealSetting Transparency{
    .fallback = 0.0,
    .min = 0.0,
    .max = 1.0,
    .flag = {"--transparency", "F", "the material's transparency"}};
inline constexpr IntSetting SmoothingAngle{
    .fallback = 30,
    .min = 0,
    .max = 90,
    .spin = SpinRange{0, 90, true},
    .flag = {"--smoothing-angle", "DEG", "the crease angle"}};
inline constexpr IntSetting HoleRadius{
    .fallback = 0,
    .min = 0,
    .max = 1000,
    .spin = SpinRange{0, 10000, true},
    .flag = {"--hole-radius", "R", "the hole around the axis, in editor units"}};
// Colour references, 0x00BBGGRR; the command line takes them as RRGGBB.
inline constexpr IntSetting Pigment{.fallback = 0xD25032,
                                    .min = 0,
                                    .max = kColourMax,
                                    .flag = {"--pigment", "RRGGBB", "the diffuse colour"}};
inline constexpr IntSetting Emissive{.fallback = 0x000000,
                                     .min = 0,
                                     .max = kColourMax,
                                     .flag = {"--emissive", "RRGGBB", "the emitted colour"}};
inline constexpr IntSetting Specular{.fallback = 0xFFFFFF,
                                     .min = 0,
                                     .max = kColourMax,
                                     .flag = {"--specular", "RRGGBB", "the highlights' colour"}};
} // namespace vrml

// `vorlan picture`: the size it draws at, which it must be told (so the sizes have no default
// that counts), and how far the view is turned and tilted from the pane's start, as a drag
// with the left button moves it.
namespace picture {
inline constexpr IntSetting Width{.fallback = 0,
                                  .min = 1,
                                  .max = 8192,
                                  .flag = {"--width", "W", "the picture's width in pixels"}};
inline constexpr IntSetting Height{.fallback = 0,
                                   .min = 1,
                                   .max = 8192,
                                   .flag = {"--height", "H", "the picture's height in pixels"}};
inline constexpr RealSetting Turn{
    .fallback = 0.0,
    .min = -360.0,
    .max = 360.0,
    .flag = {"--turn", "DEG", "degrees about the vertical, as a drag to the right"}};
inline constexpr RealSetting Tilt{
    .fallback = 0.0,
    .min = -360.0,
    .max = 360.0,
    .flag = {"--tilt", "DEG", "degrees about the horizontal, as a drag downwards"}};
} // namespace picture

} // namespace settings

// Up to six significant digits, as the pages show floats (0.001, 20, 5000), whatever the
// process locale.
std::string ShortNumber(double value);

// The settings pages' messages for a value outside its range.
std::string IntegerRangeMessage(int min, int max);
std::string NumberRangeMessage(double min, double max);
// For a text longer than its box takes.
std::string TooLongMessage(std::size_t maxLength);
// The values a message offers, as "a, b or c".
std::string Alternatives(std::span<const std::string> values);
inline std::string RangeMessage(const IntSetting& setting) {
    return IntegerRangeMessage(setting.min, setting.max);
}
inline std::string RangeMessage(const RealSetting& setting) {
    return NumberRangeMessage(setting.min, setting.max);
}
