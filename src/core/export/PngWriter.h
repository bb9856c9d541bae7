// A picture as PNG bytes, encoded by libpng: 8-bit RGB, no chunk that changes from one run to
// the next, so the same pixels always give the same file.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

// `rgb` holds the rows from the top, red, green and blue per pixel. Nothing, and the reason in
// `problem`, when libpng refuses or memory runs out.
std::optional<std::vector<unsigned char>>
EncodePng(int width, int height, std::span<const unsigned char> rgb, std::string& problem);
