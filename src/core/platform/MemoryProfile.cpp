/*
 * Keeps settings as text in one map, keyed by section and key joined with a slash. Integers are
 * turned into decimal text on writing and parsed on reading, so a number can also be read as a
 * string, and a later write of either kind replaces the earlier one.
 */
#include "core/platform/MemoryProfile.h"

#include <charconv>

std::string MemoryProfile::PathOf(std::string_view section, std::string_view key) {
    std::string path(section);
    path += '/';
    path += key;
    return path;
}

int MemoryProfile::GetInt(std::string_view section, std::string_view key, int fallback) const {
    const auto found = m_values.find(PathOf(section, key));
    if (found == m_values.end())
        return fallback;
    int value = 0;
    const std::string& text = found->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits an int: "12" gives 12, while "12px", an empty text
    // or "99999999999" gives the fallback.
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

void MemoryProfile::WriteInt(std::string_view section, std::string_view key, int value) {
    m_values[PathOf(section, key)] = std::to_string(value);
}

std::string MemoryProfile::GetString(std::string_view section, std::string_view key,
                                     std::string_view fallback) const {
    const auto found = m_values.find(PathOf(section, key));
    // Only an absent key gives the fallback; a stored empty string comes back empty.
    return found == m_values.end() ? std::string(fallback) : found->second;
}

void MemoryProfile::WriteString(std::string_view section, std::string_view key,
                                std::string_view value) {
    m_values[PathOf(section, key)] = std::string(value);
}

void MemoryProfile::Remove(std::string_view section, std::string_view key) {
    m_values.erase(PathOf(section, key));
}

std::optional<std::string> MemoryProfile::Stored(std::string_view section,
                                                 std::string_view key) const {
    const auto found = m_values.find(PathOf(section, key));
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}
