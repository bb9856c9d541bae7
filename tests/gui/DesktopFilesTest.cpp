// The desktop files the program keeps in the user's data folder: rewritten at each start
// only where they differ, their indexes rebuilt only then, and a launcher entry that the
// desktop's own validator accepts and that opens a document with the program that wrote it,
// wherever that lies.
#include "gui/app/DesktopIntegration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Runs RefreshDesktopFiles on a temporary data folder and checks the files it leaves and the
// commands it asks for. The fixture passes a callback that records each command line and starts
// the tool only when runTools is set, so commands can be compared as plain text. To detect a
// rewrite, a test calls AgeFiles, refreshes, then asks Rewritten which file times have moved.
// Where the launcher is tested, a shell script stands in for the editor and reports how it was
// started.
const QString kEntry = "applications/vorlan-editor.desktop";
const QString kMime = "mime/packages/vorlan-editor.xml";
// Copies kEntry and kMime, so it has to stay below them: globals of one file are initialised in
// order. Rewritten lists names in this order.
const QStringList kFiles = {kEntry, kMime, "icons/hicolor/scalable/apps/vorlan-editor.svg",
                            "icons/hicolor/scalable/mimetypes/application-x-vorlan-document.svg"};

// A file that cannot be opened reads as empty, so a test can poll for one that does not exist yet.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE returns from this helper alone; the calling test is marked as failed but goes on.
void Write(const QString& path, const QByteArray& bytes, bool executable = false) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner);
}

// A stand-in for the program that writes the arguments it was started with to the file
// named by $VORLAN_LAUNCHED, one a line.
void WriteRecordingProgram(const QString& path) {
    // The shell creates the output file before printf fills it, so a reader has to wait for the
    // closing newline. printf repeats its format, so one document argument gives two lines: the
    // program's path, then the document.
    Write(path, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$VORLAN_LAUNCHED\"\n", true);
}

class DesktopFiles : public ::testing::Test {
protected:
    QString Data() const { return dir.filePath("data"); }
    QString DataFile(const QString& name) const { return Data() + '/' + name; }
    void Refresh(const ProgramLocation& program) {
        RefreshDesktopFiles(Data(), program, [this](const QString& tool, const QStringList& args) {
            runs << tool + ' ' + args.join(' ');
            QProcess process;
            if (runTools) {
                process.start(tool, args);
                // Without the wait, the QProcess would leave its scope and kill a tool that is
                // still running.
                process.waitForFinished();
            }
        });
    }
    // Sets every file's time well into the past, so that a rewrite shows.
    void AgeFiles() {
        for (const QString& name : kFiles) {
            QFile file(DataFile(name));
            // The time can be set only on an open file. ReadWrite keeps the contents, where
            // WriteOnly would empty them. A missing file fails here, so a Refresh has to come
            // first.
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(kOld, QFileDevice::FileModificationTime));
        }
    }
    // The files written since AgeFiles, joined by spaces.
    std::string Rewritten() const {
        // A missing file has an invalid time, which differs from kOld, so it is listed as well.
        QStringList names;
        for (const QString& name : kFiles)
            if (QFileInfo(DataFile(name)).lastModified() != kOld)
                names << name;
        return names.join(' ').toStdString();
    }
    // Hidden files are included so that a leftover temporary file with a leading dot would show.
    std::string Listing(const QString& folder) const {
        return QDir(DataFile(folder)).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
    }
    // Clears the record, so the next call reports just the commands run since this one.
    std::string Runs() {
        const std::string text = runs.join('|').toStdString();
        runs.clear();
        return text;
    }

    const QDateTime kOld = QDateTime::fromSecsSinceEpoch(1000000000);
    QTemporaryDir dir;
    QStringList runs;
    bool runTools = false;
};

TEST_F(DesktopFiles, OnlyFilesThatDifferAreRewrittenAndOnlyTheirIndexesRebuilt) {
    const ProgramLocation build{"/home/ann/build/bin/vorlan-editor", "", false};
    Refresh(build);
    // Four new files give two commands, one for each index; the icons ask for none.
    EXPECT_EQ(Runs(), ("update-desktop-database " + Data() + "/applications|" +
                       "update-mime-database " + Data() + "/mime")
                          .toStdString());
    for (const QString& name : kFiles)
        EXPECT_FALSE(Contents(DataFile(name)).isEmpty()) << name.toStdString();
    EXPECT_TRUE(
        Contents(DataFile(kEntry)).contains("\nExec=/home/ann/build/bin/vorlan-editor %f\n"));
    AgeFiles();

    Refresh(build);
    EXPECT_EQ(Runs(), "") << "a start that changes nothing";
    EXPECT_EQ(Rewritten(), "");

    Write(DataFile(kMime), "<mime-info/>\n");
    // Ages the files after the test's own write, which would otherwise be counted as a rewrite.
    AgeFiles();
    Refresh(build);
    EXPECT_EQ(Runs(), ("update-mime-database " + Data() + "/mime").toStdString());
    EXPECT_EQ(Rewritten(), kMime.toStdString());
    EXPECT_TRUE(Contents(DataFile(kMime)).contains("<glob pattern=\"*.vor\"/>"));

    AgeFiles();
    Refresh({"/home/ann/other/vorlan-editor", "", false});
    EXPECT_EQ(Runs(), ("update-desktop-database " + Data() + "/applications").toStdString());
    EXPECT_EQ(Rewritten(), kEntry.toStdString());
    EXPECT_TRUE(Contents(DataFile(kEntry)).contains("\nExec=/home/ann/other/vorlan-editor %f\n"));

    EXPECT_EQ(Listing("applications"), "vorlan-editor.desktop") << "no temporary file is left";
    EXPECT_EQ(Listing("mime/packages"), "vorlan-editor.xml");
}

// The file manager's way: the document's type from the MIME database, the program from the
// entry that claims the type, started through the desktop's launcher.
TEST_F(DesktopFiles, TheEntryIsValidAndOpensADocumentWithTheProgramThatWroteIt) {
    // The folder's name holds spaces, both kinds of quote, a dollar sign and a final backslash, so
    // the path survives only if the entry's Exec line escapes them all.
    const QString program = dir.filePath(R"(it's a "test" $build\/vorlan-editor)");
    WriteRecordingProgram(program);
    runTools = true;
    Refresh(LocateProgram(program));

    QProcess validator;
    validator.setProcessChannelMode(QProcess::MergedChannels);
    validator.start(VORLAN_DESKTOP_FILE_VALIDATE, {DataFile(kEntry)});
    ASSERT_TRUE(validator.waitForFinished());
    EXPECT_EQ(validator.exitCode(), 0);
    // The validator can print warnings and still exit with 0, so its output has to be empty too.
    EXPECT_EQ(validator.readAll().toStdString(), "");

    const QString document = dir.filePath("my star.vor");
    ASSERT_TRUE(QFile::copy(VORLAN_EXAMPLES "/star.vor", document));
    const QString launched = dir.filePath("launched");
    QProcess opener;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", Data());
    environment.insert("VORLAN_LAUNCHED", launched);
    opener.setProcessEnvironment(environment);
    opener.setProcessChannelMode(QProcess::MergedChannels);
    opener.start(VORLAN_GIO, {"open", document});
    ASSERT_TRUE(opener.waitForFinished());
    EXPECT_EQ(opener.exitCode(), 0) << opener.readAll().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Contents(launched).endsWith('\n'); }, 5000));
    EXPECT_EQ(QString::fromUtf8(Contents(launched)), program + '\n' + document + '\n');
}

TEST_F(DesktopFiles, TheInstalledNameStaysOnlyForTheInstalledCopyOnThePath) {
    const QString prefix = dir.filePath("prefix");
    const QString binary = prefix + "/bin/vorlan-editor";
    WriteRecordingProgram(binary);
    ASSERT_TRUE(QFile::link(binary, dir.filePath("link")));
    const QByteArray path = qgetenv("PATH");
    // Puts the prefix first in the search. The variable belongs to the whole test process, so
    // nothing between here and its restoring may return early, as an ASSERT would.
    qputenv("PATH", QFile::encodeName(prefix + "/bin:") + path);
    const ProgramLocation beforeInstall = LocateProgram(dir.filePath("link"));
    // This file is the one difference between the two LocateProgram calls through the link.
    Write(prefix + "/share/" + kEntry, "[Desktop Entry]\n");
    const ProgramLocation installed = LocateProgram(dir.filePath("link"));
    qputenv("PATH", path);
    const ProgramLocation offThePath = LocateProgram(binary);

    // Resolved in full, because the temporary folder may itself be reached through a link.
    const std::string resolved =
        QFile::encodeName(QFileInfo(binary).canonicalFilePath()).toStdString();
    EXPECT_EQ(installed.running, resolved) << "the link is followed";
    EXPECT_EQ(installed.foundOnPath, resolved);
    EXPECT_TRUE(installed.besideInstalledEntry);
    EXPECT_FALSE(beforeInstall.besideInstalledEntry) << "a build folder holds no entry";
    // Not compared with an empty string, since the machine's own PATH may hold another copy.
    EXPECT_NE(offThePath.foundOnPath, resolved);
    Refresh(installed);
    EXPECT_TRUE(Contents(DataFile(kEntry)).contains("\nExec=vorlan-editor %f\n"));
    Refresh(offThePath);
    EXPECT_TRUE(Contents(DataFile(kEntry))
                    .contains("\nExec=" + QByteArray::fromStdString(resolved) + " %f\n"));
}

} // namespace
