#include "gui/app/DesktopIntegration.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Copies a resource to `folder`/`name` unless that file exists; true when it was written.
bool CopyWhenMissing(const QString& resource, const QString& folder, const QString& name) {
    const QString target = folder + '/' + name;
    if (QFile::exists(target) || !QDir().mkpath(folder))
        return false;
    QFile source(resource);
    QFile out(target);
    if (!source.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = source.readAll();
    if (out.write(bytes) != bytes.size()) {
        out.remove();
        return false;
    }
    return true;
}

} // namespace

void InstallDesktopFilesForUser() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return;
    CopyWhenMissing(":/res/vorlan-editor.desktop", data + "/applications", "vorlan-editor.desktop");
    CopyWhenMissing(":/res/vorlan-editor.svg", data + "/icons/hicolor/scalable/apps",
                    "vorlan-editor.svg");
    CopyWhenMissing(":/res/application-x-vorlan-document.svg",
                    data + "/icons/hicolor/scalable/mimetypes",
                    "application-x-vorlan-document.svg");
    if (CopyWhenMissing(":/res/vorlan-editor-mime.xml", data + "/mime/packages",
                        "vorlan-editor.xml"))
        QProcess::startDetached("update-mime-database", {data + "/mime"});
}
