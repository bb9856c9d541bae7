// Numbers in exported text, printed exactly as the C library's "%f" and "%d" print them in
// the C locale, whatever locale the process runs in: a comma decimal separator must never
// reach a POV-Ray or VRML file.
#pragma once

#include <cstdint>
#include <string>

// "%f": fixed notation, six digits after the point, correctly rounded. The value must be
// finite; the writers never hand over a NaN or an infinity.
void AppendFixed(std::string& out, double value);
std::string FormatFixed(double value);

// "%d".
void AppendInteger(std::string& out, std::int64_t value);
