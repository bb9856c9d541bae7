// Colour references, the program's one colour format: 0x00BBGGRR, red in the lowest byte.
// OpenGL and VRML take each component as a fraction of 255.
#pragma once

#include <cstdint>

enum class Channel { Red = 0, Green = 8, Blue = 16 };

// A component as 0 ... 255.
inline float ColourByte(std::uint32_t colour, Channel channel) {
    return static_cast<float>((colour >> static_cast<int>(channel)) & 0xFFu);
}

// A component as 0 ... 1, multiplied by the single-precision constant the program has always
// used for 1/255.
inline float ColourUnit(std::uint32_t colour, Channel channel) {
    return ColourByte(colour, channel) * 0.003921569f;
}
