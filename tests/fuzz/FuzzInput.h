// The fuzz targets' reading of their input: option values taken from the front of the bytes,
// each brought into the range it is for, and the rest left for the document.
#pragma once

#include "core/settings/SettingsTable.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

inline void Check(bool condition) {
    if (!condition)
        std::abort();
}

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_bytes(data, size) {}

    // A value from min to max; min once the bytes run out.
    int Between(int min, int max) {
        std::uint32_t raw = 0;
        for (int i = 0; i < 4 && !m_bytes.empty(); ++i) {
            raw = raw << 8 | m_bytes.front();
            m_bytes = m_bytes.subspan(1);
        }
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
        return static_cast<int>(min + static_cast<std::int64_t>(raw % span));
    }

    // A value the setting accepts.
    int Within(const IntSetting& setting) { return Between(setting.min, setting.max); }

    bool Flag() {
        if (m_bytes.empty())
            return false;
        const bool on = (m_bytes.front() & 1) != 0;
        m_bytes = m_bytes.subspan(1);
        return on;
    }

    // Up to `maxLength` bytes as text, the length chosen by the input.
    std::string_view Text(int maxLength) {
        const auto wanted = static_cast<std::size_t>(Between(0, maxLength));
        const std::size_t length = std::min(m_bytes.size(), wanted);
        const std::string_view text(reinterpret_cast<const char*>(m_bytes.data()), length);
        m_bytes = m_bytes.subspan(length);
        return text;
    }

    std::span<const std::uint8_t> Rest() const { return m_bytes; }

private:
    std::span<const std::uint8_t> m_bytes;
};
