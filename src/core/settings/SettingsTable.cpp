/*
 * Formats numbers and puts together the refusal messages, where real limits go through ShortNumber
 * and whole ones through plain integer conversion.
 */
#include "core/settings/SettingsTable.h"

#include <charconv>

std::string ShortNumber(double value) {
    char text[32];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    // to_chars writes no terminating null, so the text's end is taken from result.ptr.
    return std::string(text, result.ptr);
}

std::string IntegerRangeMessage(int min, int max) {
    return "Please enter an integer between " + std::to_string(min) + " and " +
           std::to_string(max) + ".";
}

std::string NumberRangeMessage(double min, double max) {
    return "Please enter a number between " + ShortNumber(min) + " and " + ShortNumber(max) + ".";
}

std::string TooLongMessage(std::size_t maxLength) {
    return "Please enter no more than " + std::to_string(maxLength) + " characters.";
}

std::string Alternatives(std::span<const std::string> values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Two values give "a or b", one stands alone and none gives an empty text.
        if (i > 0)
            text += i + 1 == values.size() ? " or " : ", ";
        text += values[i];
    }
    return text;
}
