// A profile held in memory: a fresh user's profile for the command-line tool, and the
// tests' profile, which they can preload and inspect.
#pragma once

#include "core/platform/Profile.h"

#include <map>
#include <optional>
#include <string>

class MemoryProfile : public Profile {
public:
    int GetInt(std::string_view section, std::string_view key, int fallback) const override;
    void WriteInt(std::string_view section, std::string_view key, int value) override;
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view fallback) const override;
    void WriteString(std::string_view section, std::string_view key,
                     std::string_view value) override;
    void Remove(std::string_view section, std::string_view key) override;

    // The stored text of a key, integers in decimal; nothing when the key is absent.
    std::optional<std::string> Stored(std::string_view section, std::string_view key) const;

private:
    static std::string PathOf(std::string_view section, std::string_view key);
    std::map<std::string, std::string> m_values;
};
