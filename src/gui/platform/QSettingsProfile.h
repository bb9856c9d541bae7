// The user's profile in QSettings (~/.config/Kestrali/VorlanEditor.conf), one group per
// section.
#pragma once

#include "core/platform/Profile.h"

#include <QSettings>

class QSettingsProfile : public Profile {
public:
    QSettingsProfile();

    // The file QSettings reads and writes, found as QSettings finds it but without reading it.
    static QString FileName();

    int GetInt(std::string_view section, std::string_view key, int fallback) const override;
    void WriteInt(std::string_view section, std::string_view key, int value) override;
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view fallback) const override;
    void WriteString(std::string_view section, std::string_view key,
                     std::string_view value) override;
    void Remove(std::string_view section, std::string_view key) override;

private:
    mutable QSettings m_settings;
};
