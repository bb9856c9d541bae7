// FNV-1a with 64 bits: a hash that is the same across runs, builds and machines, which
// std::hash is not required to be. Fed piece by piece, it hashes the pieces' concatenation.
#pragma once

#include <cstdint>
#include <string_view>

class Fnv1a64 {
public:
    Fnv1a64& Add(std::string_view bytes) {
        for (const char c : bytes) {
            m_hash ^= static_cast<unsigned char>(c);
            m_hash *= 0x100000001b3u;
        }
        return *this;
    }
    std::uint64_t Value() const { return m_hash; }

private:
    std::uint64_t m_hash = 0xcbf29ce484222325u;
};
