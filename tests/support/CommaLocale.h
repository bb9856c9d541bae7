// Runs a test's body under a locale whose decimal separator is a comma, generating the
// German locale into a private folder when the machine has none, and back to "C" after.
#pragma once

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class CommaLocale {
public:
    // Fails loudly through `ok()` rather than letting a test pass in the C locale.
    CommaLocale() {
        m_ok = TrySet();
        if (!m_ok && Generate())
            m_ok = TrySet();
    }
    ~CommaLocale() {
        std::setlocale(LC_ALL, "C");
        if (!m_dir.empty()) {
            ::unsetenv("LOCPATH");
            std::error_code ignored;
            std::filesystem::remove_all(m_dir, ignored);
        }
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool ok() const { return m_ok; }

private:
    static constexpr const char* kName = "de_DE.UTF-8";

    static bool TrySet() {
        if (std::setlocale(LC_ALL, kName) == nullptr)
            return false;
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", 1.5);
        return std::string(text) == "1,5";
    }

    // localedef needs no privileges when it writes to a folder of its own, which LOCPATH
    // then names; each test process makes its own, so parallel runs never share one.
    bool Generate() {
        std::string dir =
            (std::filesystem::temp_directory_path() / "vorlan-locale-XXXXXX").string();
        if (::mkdtemp(dir.data()) == nullptr)
            return false;
        m_dir = dir;
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + dir + "/" + kName + "' >/dev/null 2>&1";
        return std::system(command.c_str()) == 0 && ::setenv("LOCPATH", dir.c_str(), 1) == 0;
    }

    bool m_ok = false;
    std::string m_dir;
};
