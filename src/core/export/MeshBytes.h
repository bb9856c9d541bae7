// Little-endian bytes for the binary mesh formats, whatever the machine's own order.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

inline void AppendUint32(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

// Stores the floats at `at` and returns the end; a plain copy where the machine is
// little-endian, which the large meshes' writing depends on for its speed.
inline unsigned char* StoreFloats(unsigned char* at, const float* values, std::size_t count) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(at, values, count * sizeof(float));
        return at + count * sizeof(float);
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            const auto bits = std::bit_cast<std::uint32_t>(values[i]);
            for (int shift = 0; shift < 32; shift += 8)
                *at++ = static_cast<unsigned char>(bits >> shift);
        }
        return at;
    }
}
