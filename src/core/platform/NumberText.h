// Numbers typed by the user, read the same whatever the process locale: Qt sets it from the
// environment, and a comma decimal separator must not change what a box accepts.
#pragma once

#include <optional>
#include <string_view>

// The whole text as a number, blanks around it allowed; a leading "+" is taken as a sign.
std::optional<int> ParseInteger(std::string_view text);
// Finite numbers only.
std::optional<double> ParseNumber(std::string_view text);
