/*
 * Parses typed text with std::from_chars, which ignores the locale, after trimming spaces and
 * tabs.
 */
#include "core/platform/NumberText.h"

#include <charconv>
#include <cmath>

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Text such as "+-5" keeps its plus sign, so that from_chars rejects it instead of reading -5.
template <class Number> std::optional<Number> ParseWhole(std::string_view text) {
    text = Trimmed(text);
    // from_chars takes no sign but "-"; a typed "+5" is still a number.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    Number value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "12abc" is refused by the
    // check on end.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<int> ParseInteger(std::string_view text) {
    return ParseWhole<int>(text);
}

std::optional<double> ParseNumber(std::string_view text) {
    const auto value = ParseWhole<double>(text);
    // from_chars also reads "inf" and "nan" as doubles.
    if (value && !std::isfinite(*value))
        return std::nullopt;
    return value;
}
