// A rectangle in the editor's curve space.
#pragma once

#include <cstdint>

// Left and top inclusive, right and bottom exclusive once normalised.
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};
