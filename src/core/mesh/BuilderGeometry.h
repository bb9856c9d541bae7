// What the lathe and the prism builders share beyond the chain's own measures.
#pragma once

#include "core/curve/NodeGeometry.h"

#include <cstdint>

// A curve whose measured extent is nothing would be divided by zero; it keeps its size
// instead, so that every coordinate stays finite.
inline double ScaleOrOne(std::int64_t extent) {
    return extent > 0 ? static_cast<double>(extent) : 1.0;
}
