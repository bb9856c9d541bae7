// The rules of the settings sheet's pages and of the VRML export dialog that need no window:
// which boxes a page checks and in what order, how their text is read and refused, how their
// spin buttons step, and which POV controls the primitive and the mapping leave enabled.
#pragma once

#include "core/export/PovOptions.h"
#include "core/export/VrmlOptions.h"
#include "core/platform/NumberText.h"
#include "core/settings/SettingsTable.h"
#include "core/sheet/SheetValues.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

inline constexpr const char* kNotAnIntegerMessage = "Please enter an integer.";
inline constexpr const char* kNotANumberMessage = "Please enter a number.";

// How far an accelerating spin steps once held (see SpinRange).
inline constexpr int kAcceleratedStep = 5;
inline constexpr int kAccelerationDelayMs = 1000;

// Where a spin starts from: the whole part of its box's number, kept within its range, or
// its last position when the box holds no number.
int SpinStart(std::string_view text, int lastPosition, const SpinRange& range);
// The position after `steps` arrow steps (negative: down) from `position`.
int SpinStepped(int position, int steps, bool heldASecond, const SpinRange& range);

enum class BoxKind { Integer, Number, Text };

// One edit box: the value it edits in `Values`, and the setting whose range checks its text
// and whose spin range its spin steps through.
template <class Values> struct BoxRule {
    std::string_view control; // the name the window gives the box
    BoxKind kind;
    IntSetting integer{};
    RealSetting number{};
    std::size_t maxLength = 0;
    int* (*integerField)(Values&) = nullptr;
    float* (*numberField)(Values&) = nullptr;
    std::string* (*textField)(Values&) = nullptr;
    // A further check of a text box's contents.
    std::optional<std::string> (*textProblem)(std::string_view) = nullptr;

    std::optional<SpinRange> Spin() const {
        switch (kind) {
        case BoxKind::Integer:
            return integer.spin;
        case BoxKind::Number:
            return number.spin;
        case BoxKind::Text:
            break;
        }
        return std::nullopt;
    }
};

// The text a box shows for its value: floats with up to six significant digits.
template <class Values> std::string BoxText(const BoxRule<Values>& rule, Values values);
// Reads the box's text into its value, or says why it is refused and changes nothing.
template <class Values>
std::optional<std::string> TakeBoxText(const BoxRule<Values>& rule, std::string_view text,
                                       Values& values);

enum class SheetPage { Editor, Object, Environment, Pov };
inline constexpr int kSheetPageCount = 4;

// A page's edit boxes in the order the page checks them; the first refusal wins.
std::span<const BoxRule<SheetValues>> SheetBoxes(SheetPage page);
std::span<const BoxRule<VrmlOptions>> VrmlBoxes();

// Which of the POV page's controls the chosen primitive leaves enabled; nothing for no
// primitive, which changes nothing.
using PovEnabling = PovSwitches;
std::optional<PovEnabling> PrimitiveEnabling(int primitive);
// The factor box and its spin are enabled only with "Proportional" (index 0).
inline bool FactorEnabled(int mappingIndex) {
    return mappingIndex == 0;
}

// The fields are reached through the same accessors that TakeBoxText writes through, so
// `values` is a copy.
template <class Values> std::string BoxText(const BoxRule<Values>& rule, Values values) {
    switch (rule.kind) {
    case BoxKind::Integer:
        return std::to_string(*rule.integerField(values));
    case BoxKind::Number:
        return ShortNumber(*rule.numberField(values));
    case BoxKind::Text:
        return *rule.textField(values);
    }
    return {};
}

template <class Values>
std::optional<std::string> TakeBoxText(const BoxRule<Values>& rule, std::string_view text,
                                       Values& values) {
    switch (rule.kind) {
    case BoxKind::Integer: {
        const auto value = ParseInteger(text);
        if (!value)
            return kNotAnIntegerMessage;
        if (!rule.integer.Accepts(*value))
            return RangeMessage(rule.integer);
        *rule.integerField(values) = *value;
        return std::nullopt;
    }
    case BoxKind::Number: {
        const auto value = ParseNumber(text);
        if (!value)
            return kNotANumberMessage;
        if (!rule.number.Accepts(*value))
            return RangeMessage(rule.number);
        *rule.numberField(values) = static_cast<float>(*value);
        return std::nullopt;
    }
    case BoxKind::Text:
        if (text.size() > rule.maxLength)
            return TooLongMessage(rule.maxLength);
        if (rule.textProblem != nullptr)
            if (auto problem = rule.textProblem(text))
                return problem;
        *rule.textField(values) = std::string(text);
        return std::nullopt;
    }
    return std::nullopt;
}
