/*
 * Formats numbers with std::to_chars, which ignores the locale, in a stack buffer and appends them
 * to what the caller's string already holds.
 */
#include "core/platform/CFormat.h"

#include <cassert>
#include <charconv>
#include <cmath>

void AppendFixed(std::string& out, double value) {
    assert(std::isfinite(value) && "exported numbers must be finite: check for a zero divisor");
    // The largest double takes 309 digits before the point.
    char text[400];
    // to_chars writes no terminating zero, so result.ptr alone marks the end.
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    assert(result.ec == std::errc() && "the buffer holds any finite double");
    out.append(text, result.ptr);
}

std::string FormatFixed(double value) {
    std::string text;
    AppendFixed(text, value);
    return text;
}

void AppendInteger(std::string& out, std::int64_t value) {
    // The longest value takes 20 characters, a minus sign and 19 digits, so the conversion cannot
    // run out of room.
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}
