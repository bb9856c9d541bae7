// Starts of the real program whose profile file is not a plain file: a link to a regular file
// is written through and kept, and a FIFO or a device (also one a link names) is left alone
// without blocking the start, said once on standard error.
#include "EditorProcesses.h"
#include "gui/platform/QSettingsProfile.h"

#include <QSettings>
#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

constexpr const char* kRefused = "vorlan-editor: the profile ";

struct FileState {
    mode_t type = 0;
    ino_t inode = 0;
    dev_t device = 0;
};

FileState StateOf(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {info.st_mode & S_IFMT, info.st_ino, info.st_rdev};
}

class ProfileStart : public EditorProcesses {
protected:
    void SetUp() override {
        EditorProcesses::SetUp();
        ASSERT_TRUE(QDir(root.path()).mkpath("config/Kestrali"));
    }
    // A char device of our own where root may make one, else the system's null device: both
    // take writes that are lost, but only the own one could be replaced by the writer's rename.
    QString CharDevice() const {
        const QString own = root.filePath("null");
        if (::geteuid() == 0 &&
            ::mknod(QFile::encodeName(own).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
            return own;
        return "/dev/null";
    }
};

TEST_F(ProfileStart, AProfileThatIsNotARegularFileIsLeftAloneAndALinkIsWrittenThrough) {
    const QString target = root.filePath("docs/profile.conf");
    struct Row {
        const char* what;
        std::function<QString()> make; // the file that must survive the run
        bool refused;
    } const rows[] = {
        {"a link to a regular file",
         [&] {
             QFile file(target);
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("[Settings]\nGrid=1\n");
             return target;
         },
         false},
        {"a link to a character device", [this] { return CharDevice(); }, true},
        {"a FIFO",
         [this] {
             EXPECT_EQ(::mkfifo(QFile::encodeName(ProfilePath()).constData(), 0600), 0);
             return ProfilePath();
         },
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QFile::remove(ProfilePath());
        const QString survivor = row.make();
        if (survivor != ProfilePath()) {
            ASSERT_TRUE(QFile::link(survivor, ProfilePath()));
        }
        const FileState before = StateOf(survivor);
        const FileState link = StateOf(ProfilePath());

        QProcess& editor = Start({});
        const QString window = WindowOf(editor);
        ASSERT_FALSE(window.isEmpty()) << "the start blocks";
        Exit(window, editor);

        const FileState after = StateOf(survivor);
        EXPECT_EQ(after.type, before.type);
        EXPECT_EQ(StateOf(ProfilePath()).type, link.type) << "the link is kept";
        const QString errors = QString::fromUtf8(editor.readAllStandardError());
        EXPECT_EQ(errors.count(kRefused), row.refused ? 1 : 0) << errors.toStdString();
        if (row.refused) {
            EXPECT_EQ(after.inode, before.inode) << "replaced by the settings writer";
            EXPECT_EQ(after.device, before.device);
        } else {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray text = file.readAll();
            EXPECT_TRUE(text.contains("Grid=1")) << text.toStdString();
            EXPECT_TRUE(text.contains("[WindowPos]")) << "the run's settings are written";
        }
    }
}

// The check looks at the file QSettings would read, which QSettings cannot name unread.
TEST(ProfileFileName, IsTheFileQSettingsReadsAndWrites) {
    EXPECT_EQ(QSettingsProfile::FileName(), QSettings("Kestrali", "VorlanEditor").fileName());
}

} // namespace
