#include "gui/platform/UserProfile.h"

#include "core/platform/MemoryProfile.h"
#include "core/platform/ProfileFile.h"
#include "gui/platform/QSettingsProfile.h"

#include <QFile>
#include <iostream>

// Decided before QSettings is made, which reads the file at once.
std::unique_ptr<Profile> OpenUserProfile() {
    if (const auto refusal =
            ProfileFileRefusal(QFile::encodeName(QSettingsProfile::FileName()).toStdString())) {
        std::cerr << "vorlan-editor: " << *refusal << '\n';
        return std::make_unique<MemoryProfile>();
    }
    return std::make_unique<QSettingsProfile>();
}
