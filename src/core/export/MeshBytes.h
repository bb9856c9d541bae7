// Little-endian bytes for the binary mesh formats, whatever the machine's own order.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

inline void AppendUint32(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

inline void AppendFloat(std::vector<unsigned char>& out, float value) {
    AppendUint32(out, std::bit_cast<std::uint32_t>(value));
}
