/*
 * Installs the program's desktop files from its built-in resources. At the start the data folder
 * and the program's location are determined, the launcher entry is made from the built-in text and
 * that location, and each file is then compared with the one on disk and written if it differs. A
 * successful write of the entry or the document type triggers its index builder, which is passed
 * in as a function.
 */
#include "gui/app/DesktopIntegration.h"

#include "core/platform/AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Names the built-in resource, the file written for the user and the installed entry that
// LocateProgram looks for, so the three must stay the same.
const QString kEntryName = "vorlan-editor.desktop";

// Follows symbolic links to the real file; a path that does not exist gives an empty string.
QString Resolved(const QString& path) {
    return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
}

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QByteArray Resource(const QString& name) {
    QFile file(name);
    const bool opened = file.open(QIODevice::ReadOnly);
    Q_ASSERT_X(opened, "Resource", "the desktop files are built into the program");
    return file.readAll();
}

// Unchanged files are left alone, so that a start touches neither their times nor the
// indexes built from them. Returns whether the file was written.
bool WriteWhenDifferent(const QString& path, const QByteArray& bytes) {
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return false;
    // False also when the folder cannot be made or the write fails, so no index is rebuilt for a
    // file that did not change. WriteFileAtomically returns a reason on failure and nothing on
    // success, hence the negation.
    return QDir().mkpath(QFileInfo(path).absolutePath()) &&
           !WriteFileAtomically(LocalPath(path), std::string_view(bytes.constData(), bytes.size()));
}

// Detached and silent, as the program neither waits for them nor minds their failing.
void StartDetached(const QString& program, const QStringList& arguments) {
    // The member startDetached is used because it honours the redirections set here. The started
    // program outlives this object.
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.startDetached();
}

} // namespace

ProgramLocation LocateProgram(const QString& binary) {
    ProgramLocation program;
    const QString running = Resolved(binary);
    program.running = LocalPath(running);
    const QString name = QString::fromUtf8(kInstalledProgramName);
    program.foundOnPath = LocalPath(Resolved(QStandardPaths::findExecutable(name)));
    // For a binary in /usr/bin this looks in /usr/share/applications. The resolved path is used,
    // so a link to the binary leads to the real folder; without a resolved path there is no folder
    // to look beside.
    program.besideInstalledEntry =
        !running.isEmpty() &&
        QFileInfo(QFileInfo(running).absolutePath() + "/../share/applications/" + kEntryName)
            .isFile();
    return program;
}

void RefreshDesktopFiles(const QString& dataFolder, const ProgramLocation& program,
                         const DesktopTool& run) {
    const QByteArray installedEntry = Resource(":/res/" + kEntryName);
    const std::string entry = DesktopEntryText(
        std::string_view(installedEntry.constData(), installedEntry.size()), program);
    if (WriteWhenDifferent(dataFolder + "/applications/" + kEntryName,
                           QByteArray::fromStdString(entry)))
        run("update-desktop-database", {dataFolder + "/applications"});
    if (WriteWhenDifferent(dataFolder + "/mime/packages/vorlan-editor.xml",
                           Resource(":/res/vorlan-editor-mime.xml")))
        run("update-mime-database", {dataFolder + "/mime"});
    // The icons' results are dropped, as no index builder is run for them.
    WriteWhenDifferent(dataFolder + "/icons/hicolor/scalable/apps/vorlan-editor.svg",
                       Resource(":/res/vorlan-editor.svg"));
    WriteWhenDifferent(dataFolder + "/icons/hicolor/scalable/mimetypes/"
                                    "application-x-vorlan-document.svg",
                       Resource(":/res/application-x-vorlan-document.svg"));
}

void InstallDesktopFilesForUser() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // An empty folder would turn the paths below into ones at the root of the file system.
    if (data.isEmpty())
        return;
    RefreshDesktopFiles(data, LocateProgram(QCoreApplication::applicationFilePath()),
                        StartDetached);
}
