// Which profile files the program may read and write: a regular file or a link to one, and
// nothing that a read would block on or a write would destroy.
#include "core/platform/ProfileFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Creates one file system entry of each kind in a temporary folder and asks for each path whether
// it may serve as the profile. An accepted path yields no text, while a refused one yields a full
// sentence with the path and the reason. The folder object makes the directory when constructed
// and removes it with everything inside when the test ends, also after a failed assertion.
struct Folder {
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path path = fs::temp_directory_path() / ("vorlan-profile-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() {
        // The overload with an error code does not throw, which a destructor must not do.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

void Put(const fs::path& path) {
    std::ofstream(path) << "[WindowPos]\n";
}

// A socket file at `path`; the descriptor is closed, the name stays.
void MakeSocket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A socket path has a small fixed limit. Strictly less leaves room for the terminating zero,
    // which the zeroed address already holds.
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    path.string().copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

TEST(ProfileFile, OnlyARegularFileOrALinkToOneIsReadAndWritten) {
    Folder folder;
    const fs::path& d = folder.path;
    Put(d / "regular");
    fs::create_symlink(d / "regular", d / "link");
    // A relative target is resolved from the link's own folder, not from the working directory.
    fs::create_symlink("regular", d / "relative");
    fs::create_symlink(d / "link", d / "chain");
    ASSERT_EQ(::mkfifo((d / "fifo").c_str(), 0600), 0);
    fs::create_symlink(d / "fifo", d / "to-fifo");
    fs::create_directory(d / "folder");
    fs::create_symlink(d / "folder", d / "to-folder");
    fs::create_symlink("/dev/null", d / "to-null");
    // An absent file is accepted because it can still be created, but a link to an absent one is
    // refused.
    fs::create_symlink(d / "absent", d / "dangling");
    // The link names itself, so following it never ends and the system gives up with its own
    // error.
    fs::create_symlink(d / "loop", d / "loop");
    MakeSocket(d / "socket");
    struct Row {
        fs::path path;
        const char* refusal; // empty: the file is used
    } const rows[] = {
        {d / "absent", ""},
        {d / "new-folder" / "VorlanEditor.conf", ""},
        {d / "regular", ""},
        {d / "link", ""},
        {d / "relative", ""},
        {d / "chain", ""},
        {d / "fifo", "is a FIFO"},
        {d / "to-fifo", "is a symbolic link to a FIFO"},
        {d / "folder", "is a folder"},
        {d / "to-folder", "is a symbolic link to a folder"},
        {"/dev/null", "is a character device"},
        {d / "to-null", "is a symbolic link to a character device"},
        {d / "dangling", "is a symbolic link that leads nowhere: No such file or directory"},
        {d / "loop", "is a symbolic link that leads nowhere: Too many levels of symbolic links"},
        {d / "socket", "is a socket"},
        {d / "regular" / "VorlanEditor.conf", "cannot be examined: Not a directory"},
    };
    for (const Row& row : rows) {
        const std::optional<std::string> refusal = ProfileFileRefusal(row.path.string());
        // An empty reason marks a path that must be accepted; the text comparison below is only
        // for refusals.
        if (*row.refusal == '\0') {
            EXPECT_FALSE(refusal) << row.path << ": " << refusal.value_or("");
            continue;
        }
        // Stops here if there is no refusal, since the next check dereferences it.
        ASSERT_TRUE(refusal) << row.path;
        EXPECT_EQ(*refusal, "the profile " + row.path.string() + " " + row.refusal +
                                "; it is left alone and this run's settings are not kept");
    }
}

} // namespace
