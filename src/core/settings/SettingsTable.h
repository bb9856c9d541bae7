// Every adjustable setting in one place: its profile key, its default for a fresh profile and
// the range the settings pages accept. Profile loading, the pages' validation and the
// command-line options all read these entries.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct IntSetting {
    std::string_view section;
    std::string_view key;
    int fallback;
    int min;
    int max;

    int Clamp(int value) const { return value < min ? min : (value > max ? max : value); }
    bool Accepts(int value) const { return value >= min && value <= max; }
};

struct RealSetting {
    double min;
    double max;
    bool Accepts(double value) const { return value >= min && value <= max; }
};

namespace settings {

inline constexpr std::string_view kSection = "Settings";

// Document settings kept in the profile.
inline constexpr IntSetting PropMapping{kSection, "PropMapping", 1, 0, 1};
inline constexpr IntSetting ProportionalFactor{kSection, "ProportionalFactor", 1, 1, 500};
inline constexpr IntSetting EditorSteps{kSection, "EditorSteps", 10, 1, 20};
inline constexpr IntSetting PreviewSteps{kSection, "PreviewSteps", 5, 1, 40};
inline constexpr IntSetting Sections{kSection, "Sections", 24, 3, 200};
// How many changes Undo goes back over.
inline constexpr IntSetting UndoLevels{kSection, "UndoLevels", 4, 1, 1000};
// Editor view settings kept in the profile. Colours are 0x00BBGGRR values.
inline constexpr IntSetting BackgroundColour{kSection, "BGcolor", 0xFFFFFF, 0, 0xFFFFFF};
inline constexpr IntSetting PenColour{kSection, "PENcolor", 0x000000, 0, 0xFFFFFF};
inline constexpr IntSetting GridColour{kSection, "GRIDcolor", 0x777777, 0, 0xFFFFFF};
inline constexpr IntSetting DrawPolygon{kSection, "DrawPolygon", 1, 0, 1};
inline constexpr IntSetting PenSize{kSection, "PenSize", 2, 1, 10};
inline constexpr IntSetting GridSize{kSection, "GridSize", 10, 3, 500};
// Stored in hundred-thousandths; see CVorlanEditorDoc for the conversions.
inline constexpr std::string_view kExtrusionHeightKey = "ExtrusionHeight";
inline constexpr int kExtrusionHeightFallback = 50000;

// The preview's colours, colour references 0x00BBGGRR (red in the lowest byte).
inline constexpr int kColourMax = 0xFFFFFF;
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

// Ranges of the real-valued settings.
inline constexpr RealSetting ExtrusionHeight{0.001, 20.0};
inline constexpr RealSetting SweepHeight{0.001, 5000.0};

// The "Object Name" box of the POV page takes no more characters than this, and POV-Ray reads
// no longer identifier.
inline constexpr std::size_t kObjectNameMaxLength = 255;

// The VRML export dialog's values: presets, not profile settings, so without section or key.
namespace vrml {
inline constexpr IntSetting Sections{{}, {}, 16, 3, 500};
inline constexpr IntSetting Steps{{}, {}, 6, 1, 50};
inline constexpr IntSetting SmoothingAngle{{}, {}, 30, 0, 90};
inline constexpr IntSetting HoleRadius{{}, {}, 0, 0, 1000};
inline constexpr RealSetting Shininess{0.0, 1.0};
inline constexpr RealSetting Transparency{0.0, 1.0};
} // namespace vrml

} // namespace settings

// Up to six significant digits, as the pages show floats (0.001, 20, 5000), whatever the
// process locale.
std::string ShortNumber(double value);

// The settings pages' messages for a value outside its range.
std::string IntegerRangeMessage(int min, int max);
std::string NumberRangeMessage(double min, double max);
// For a text longer than its box takes.
std::string TooLongMessage(std::size_t maxLength);
inline std::string RangeMessage(const IntSetting& setting) {
    return IntegerRangeMessage(setting.min, setting.max);
}
inline std::string RangeMessage(const RealSetting& setting) {
    return NumberRangeMessage(setting.min, setting.max);
}
