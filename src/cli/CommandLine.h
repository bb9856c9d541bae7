// The command line of the `vorlan` subcommands: options by name, and settings read from
// their text with the settings pages' checks.
#pragma once

#include "cli/Commands.h"
#include "cli/StderrPrompt.h"
#include "core/model/Solid.h"
#include "core/settings/SettingsTable.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CVorlanEditorDoc;

// One option of a subcommand, as its parser takes it and its usage text shows it.
struct Option {
    std::string_view name;
    // The value as the usage text calls it; empty for a switch.
    std::string_view argument;
    // What the usage text says of it; empty when it shares the next option's line.
    std::string_view meaning;
    // The default the usage text shows; none when it shows none.
    std::string (*shownDefault)() = nullptr;

    bool TakesValue() const { return !argument.empty(); }
};

constexpr Option Switch(std::string_view name, std::string_view meaning) {
    return {name, {}, meaning};
}

// A real number as the usage text shows a default: at least one decimal ("1.0", "0.3").
std::string ShownNumber(double value);
// A colour reference 0x00BBGGRR as the command line takes it: RRGGBB in hexadecimal.
std::string ColourText(int colour);

// The options that set a setting, named and explained by its entry in the settings table and
// showing its default.
template <const IntSetting& setting> constexpr Option IntegerOption() {
    return {setting.flag.name, setting.flag.argument, setting.flag.meaning,
            [] { return std::to_string(setting.fallback); }};
}
template <const RealSetting& setting> constexpr Option NumberOption() {
    return {setting.flag.name, setting.flag.argument, setting.flag.meaning,
            [] { return ShownNumber(setting.fallback); }};
}
// An option the command cannot do without, so it shows no default.
template <const IntSetting& setting> constexpr Option RequiredOption() {
    return {setting.flag.name, setting.flag.argument, setting.flag.meaning};
}
// One of options that each choose another way (the mesh's size by scale or by width, where
// the height is the default), so that a default it showed would be a change of way.
template <const RealSetting& setting> constexpr Option AlternativeOption() {
    return {setting.flag.name, setting.flag.argument, setting.flag.meaning};
}
template <const IntSetting& setting> constexpr Option ColourOption() {
    return {setting.flag.name, setting.flag.argument, setting.flag.meaning,
            [] { return ColourText(setting.fallback); }};
}

// The values of a choice as the usage text writes them, "lathe|prism|sor".
std::vector<std::string_view> Choices(std::string_view alternatives);

// A command line split into its positional arguments, its switches and its valued options.
struct CommandLine {
    std::vector<std::string> positional;
    std::set<std::string, std::less<>> switches;
    std::map<std::string, std::string, std::less<>> values;

    bool Has(std::string_view name) const {
        return switches.contains(name) || values.contains(name);
    }
    const std::string* Value(std::string_view name) const {
        const auto found = values.find(name);
        return found == values.end() ? nullptr : &found->second;
    }
    bool Has(const Option& option) const { return Has(option.name); }
    const std::string* Value(const Option& option) const { return Value(option.name); }
};

// Splits `args` by the options given; nothing, and the problem, for an option not among them
// or one missing its value.
std::optional<CommandLine> ParseCommandLine(const Arguments& args, std::span<const Option> options,
                                            std::string& problem);

// Settings read from the command line: a usage problem for text that is no number at all, the
// settings page's range message for a number it would refuse.
class SettingReader {
public:
    explicit SettingReader(const CommandLine& line) : m_line(line) {}

    // Each reads the option the settings table names for the setting.
    void Integer(const IntSetting& setting, std::int32_t& target) {
        Read<long long>(setting, target, "Please enter an integer.");
    }

    void Number(const RealSetting& setting, float& target) {
        Read<double>(setting, target, "Please enter a number.");
    }

    // RRGGBB in hexadecimal, kept as a colour reference 0x00BBGGRR.
    void Colour(const IntSetting& setting, std::uint32_t& target) {
        const std::string_view name = setting.flag.name;
        const std::string* text = m_line.Value(name);
        if (text == nullptr || Failed())
            return;
        std::uint32_t rgb = 0;
        const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), rgb, 16);
        if (text->size() != 6 || ec != std::errc() || end != text->data() + text->size()) {
            m_usage = std::string(name) + " takes a colour as RRGGBB in hexadecimal";
            return;
        }
        target = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    }

    void Refuse(std::string message) {
        if (!Failed())
            m_refusal = std::move(message);
    }

    bool Failed() const { return !m_usage.empty() || !m_refusal.empty(); }

    // The exit code of a failure, after its message.
    int Report() const {
        if (!m_usage.empty())
            return UsageError(m_usage);
        StderrPrompt().Warn(m_refusal);
        return kExitFailed;
    }

private:
    template <class Parsed, class Setting, class Target>
    void Read(const Setting& setting, Target& target, const char* notANumber) {
        const std::string_view name = setting.flag.name;
        const std::string* text = m_line.Value(name);
        if (text == nullptr || Failed())
            return;
        Parsed value{};
        const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
        if (end != text->data() + text->size() || ec == std::errc::invalid_argument)
            m_usage = std::string(name) + ": " + notANumber;
        // A number beyond the type's range is still a number, only one out of range.
        else if (ec == std::errc::result_out_of_range ||
                 !(value >= setting.min && value <= setting.max))
            m_refusal = std::string(name) + ": " + RangeMessage(setting);
        else
            target = static_cast<Target>(value);
    }

    const CommandLine& m_line;
    std::string m_usage;
    std::string m_refusal;
};

// The usage problem when the line gives both --normalize and --proportional.
std::optional<std::string> MappingConflict(const CommandLine& line);

// The file an output argument names: "-" is standard output.
std::string OutputPath(const std::string& argument);

// Says that `output` would replace the input document (IsSameFile), and returns the failure
// exit code.
int RefuseOverwritingInput(const std::string& output);

// Flushes standard output; a failure to write it (a full disk, a closed pipe) is reported and
// becomes the command's failure.
int FinishStandardOutput(int exitCode);

// New, then Open of `path`, as the program does at start-up; false when the file cannot be
// opened. Whether it was read without complaint the caller learns from its prompt.
bool OpenDocument(CVorlanEditorDoc& doc, const std::string& path);

// OpenDocument for the commands that use a document: a file that is not one, or one read with
// a complaint, is not used.
bool OpenWithoutComplaint(CVorlanEditorDoc& doc, const StderrPrompt& prompt,
                          const std::string& path);

// Whether the document's curve makes the solid (a prism needs a closed curve, the lathe of an
// open one four nodes); says what it lacks when not.
bool HasSolid(const CVorlanEditorDoc& doc, Solid solid);
