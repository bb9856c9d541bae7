/*
 * Examines the path itself first and, when it is a symbolic link, what it leads to. Both looks
 * read only the file's status and never open it, so a FIFO cannot block the check.
 */
#include "core/platform/ProfileFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// Called only once a regular file has been ruled out; the last return covers whatever no test
// matches.
const char* KindOf(mode_t mode) {
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISDIR(mode))
        return "a folder";
    return "a special file";
}

std::string Refusal(const std::string& path, const std::string& what) {
    return "the profile " + path + " " + what + "; it is left alone and this run's settings " +
           "are not kept";
}

} // namespace

std::optional<std::string> ProfileFileRefusal(const std::string& path) {
    struct stat link {};
    // lstat does not follow a link, so ENOENT here means that the name itself is free.
    if (::lstat(path.c_str(), &link) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        return Refusal(path, std::string("cannot be examined: ") + std::strerror(errno));
    }
    if (!S_ISLNK(link.st_mode)) {
        if (S_ISREG(link.st_mode))
            return std::nullopt;
        return Refusal(path, std::string("is ") + KindOf(link.st_mode));
    }
    // stat follows the link. A link to a missing file is refused, although a plain missing file is
    // accepted above.
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0)
        return Refusal(path, std::string("is a symbolic link that leads nowhere: ") +
                                 std::strerror(errno));
    if (S_ISREG(target.st_mode))
        return std::nullopt;
    return Refusal(path, std::string("is a symbolic link to ") + KindOf(target.st_mode));
}
