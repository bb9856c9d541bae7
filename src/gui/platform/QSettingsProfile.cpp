/*
 * Keeps the profile's numbers and texts in QSettings under paths made of section and key. A read
 * that finds nothing returns the caller's fallback.
 */
#include "gui/platform/QSettingsProfile.h"

#include <QStandardPaths>

namespace {

// The constructor and FileName share these two names so that both mean the same file; changing one
// would leave the users' saved settings behind.
constexpr const char* kOrganization = "Kestrali";
constexpr const char* kApplication = "VorlanEditor";

// Section "View" and key "Scale" give "View/Scale", which QSettings files as Scale in the group
// View.
QString PathOf(std::string_view section, std::string_view key) {
    return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) + '/' +
           QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

} // namespace

QSettingsProfile::QSettingsProfile() : m_settings(kOrganization, kApplication) {}

QString QSettingsProfile::FileName() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' +
           kOrganization + '/' + kApplication + ".conf";
}

int QSettingsProfile::GetInt(std::string_view section, std::string_view key, int fallback) const {
    bool ok = false;
    // A missing key and a text that is no number both leave `ok` false and so give the fallback.
    const int value = m_settings.value(PathOf(section, key)).toInt(&ok);
    return ok ? value : fallback;
}

void QSettingsProfile::WriteInt(std::string_view section, std::string_view key, int value) {
    m_settings.setValue(PathOf(section, key), value);
}

std::string QSettingsProfile::GetString(std::string_view section, std::string_view key,
                                        std::string_view fallback) const {
    const QVariant value = m_settings.value(PathOf(section, key));
    // Only a missing key gives the fallback; a text stored empty comes back empty.
    return value.isValid() ? value.toString().toStdString() : std::string(fallback);
}

void QSettingsProfile::WriteString(std::string_view section, std::string_view key,
                                   std::string_view value) {
    m_settings.setValue(PathOf(section, key),
                        QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
}

void QSettingsProfile::Remove(std::string_view section, std::string_view key) {
    m_settings.remove(PathOf(section, key));
}
