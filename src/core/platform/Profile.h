// The per-user store of named settings: integers and strings by section and key.
// The GUI backs it with QSettings; the command-line tool and the tests use MemoryProfile.
#pragma once

#include <string>
#include <string_view>

class Profile {
public:
    virtual ~Profile() = default;
    virtual int GetInt(std::string_view section, std::string_view key, int fallback) const = 0;
    virtual void WriteInt(std::string_view section, std::string_view key, int value) = 0;
    virtual std::string GetString(std::string_view section, std::string_view key,
                                  std::string_view fallback) const = 0;
    virtual void WriteString(std::string_view section, std::string_view key,
                             std::string_view value) = 0;
    // Forgets the key; nothing happens when it is absent.
    virtual void Remove(std::string_view section, std::string_view key) = 0;
};
