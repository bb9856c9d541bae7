// Small pieces of geometry that the lathe and the prism builders share.
#pragma once

#include "doc/Node.h"

#include <cstdint>

// The turn of the first three nodes in chain order: positive when N0, N1, N2 turn one way,
// negative the other, 0 when they lie on a line. Formed in 64 bits so that no coordinate a
// file may hold overflows it.
inline std::int64_t FirstTurnCross(const CNode& n0) {
    const CNode& n1 = *n0.next;
    const CNode& n2 = *n1.next;
    return (std::int64_t{n1.x} - n0.x) * (std::int64_t{n2.y} - n1.y) -
           (std::int64_t{n1.y} - n0.y) * (std::int64_t{n2.x} - n1.x);
}

// A curve whose measured extent is nothing would be divided by zero; it keeps its size
// instead, so that every coordinate stays finite.
inline double ScaleOrOne(std::int64_t extent) {
    return extent > 0 ? static_cast<double>(extent) : 1.0;
}
