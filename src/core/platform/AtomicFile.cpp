#include "core/platform/AtomicFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

FileFault g_fault;

std::string Reason(int error) {
    return std::strerror(error);
}

int Injected(FileStep step, int chunk = 0) {
    return g_fault ? g_fault(step, chunk) : 0;
}

// Runs one step: the injected error if the test chose one, else the call's own errno.
template <class Call> int Step(FileStep step, Call call, int chunk = 0) {
    if (const int error = Injected(step, chunk))
        return error;
    return call() ? 0 : errno;
}

int WriteAll(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

// The sink a file's bytes go to: each full chunk is one Write step, the last one the Flush.
// A failed step ends the writing at once, through SinkFailure, whatever the writer was doing.
struct SinkFailure {
    int error;
};

class FileSink : public ByteSink {
public:
    explicit FileSink(int fd) : m_fd(fd) {}

protected:
    void Take(std::span<const unsigned char> chunk, bool last) override {
        const auto write = [&] {
            return (errno = WriteAll(m_fd, chunk.data(), chunk.size())) == 0;
        };
        if (const int error =
                last ? Step(FileStep::Flush, write) : Step(FileStep::Write, write, m_chunk++))
            throw SinkFailure{error};
        m_written += chunk.size();
        StartWriteBack();
    }

private:
    // A large file goes to the disk while the rest of it is still being made, instead of all
    // at once when it is synced. Only a hint: where the file cannot take it, nothing changes.
    void StartWriteBack() {
        constexpr off_t kWriteBackStep = 8 << 20;
        if (m_written - m_started < kWriteBackStep)
            return;
        ::sync_file_range(m_fd, m_started, m_written - m_started, SYNC_FILE_RANGE_WRITE);
        m_started = m_written;
    }

    int m_fd;
    int m_chunk = 0;
    off_t m_written = 0;
    off_t m_started = 0;
};

int WriteBytes(int fd, const ByteWriter& write) {
    FileSink sink(fd);
    try {
        write(sink);
        sink.Finish();
    } catch (const SinkFailure& failure) {
        return failure.error;
    }
    return 0;
}

// A FIFO without a reader refuses at once (ENXIO) instead of blocking for ever.
std::optional<std::string> WriteDirectly(const std::string& path, const ByteWriter& write) {
    int fd = -1;
    if (const int error = Step(FileStep::Create, [&] {
            fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            return fd >= 0 && ::fcntl(fd, F_SETFL, 0) == 0;
        })) {
        if (fd >= 0)
            ::close(fd);
        return Reason(error);
    }
    // Closed also when the writer throws.
    struct Closer {
        int fd;
        ~Closer() {
            if (fd >= 0)
                ::close(fd);
        }
    } closer{fd};
    int error = WriteBytes(fd, write);
    const int closeError =
        Step(FileStep::Close, [&] { return ::close(std::exchange(closer.fd, -1)) == 0; });
    if (error == 0)
        error = closeError;
    return error == 0 ? std::nullopt : std::optional(Reason(error));
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

constexpr std::string_view kTemporaryPrefix = ".vorlan-";
constexpr std::size_t kPidDigits = 7; // pid_max is at most 4194304

// Short and of fixed length whatever the target's name, so any legal name can be saved; the
// saving process's id in it lets a later save remove what a killed one left.
std::string TemporaryName(const std::string& folder) {
    static std::mt19937 random{std::random_device{}()};
    constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string pid = std::to_string(::getpid());
    pid.insert(0, kPidDigits - std::min(kPidDigits, pid.size()), '0');
    std::string name = folder + "/" + std::string(kTemporaryPrefix) + pid + "-";
    for (int i = 0; i < 4; ++i)
        name += letters[random() % letters.size()];
    return name;
}

// A save killed between naming its temporary file and renaming it leaves that name behind;
// the next save into the folder removes such files of processes that no longer exist.
void RemoveAbandonedTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    const std::size_t length = kTemporaryPrefix.size() + kPidDigits + 1 + 4;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() != length || !name.starts_with(kTemporaryPrefix) ||
            name[kTemporaryPrefix.size() + kPidDigits] != '-')
            continue;
        const std::string_view digits = name.substr(kTemporaryPrefix.size(), kPidDigits);
        pid_t pid = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
        if (ec != std::errc() || end != digits.data() + digits.size() || pid <= 0)
            continue;
        if (::kill(pid, 0) != 0 && errno == ESRCH)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// The temporary file beside the target: unnamed (O_TMPFILE) where the file system allows it,
// so that a killed save leaves nothing behind; otherwise a named one.
struct Temporary {
    int fd = -1;
    std::string name; // empty while unnamed

    ~Temporary() {
        if (fd >= 0)
            ::close(fd);
        if (!name.empty())
            ::unlink(name.c_str());
    }

    bool Create(const std::string& folder, mode_t mode) {
        // An unnamed file can be given a name only through /proc (without privileges).
        static const bool canLink = ::access("/proc/self/fd", F_OK) == 0;
        if (canLink) {
            fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
            if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
                return fd >= 0;
        }
        std::string pattern = folder + "/.vorlan-tmp-XXXXXX";
        fd = ::mkstemp(pattern.data());
        if (fd >= 0)
            name = std::move(pattern);
        return fd >= 0;
    }

    // Gives an unnamed file a name, so that it can be renamed over the target.
    bool Link(const std::string& folder) {
        if (!name.empty())
            return true;
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string candidate = TemporaryName(folder);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) ==
                    0 ||
                (errno == ENOENT &&
                 ::linkat(fd, "", AT_FDCWD, candidate.c_str(), AT_EMPTY_PATH) == 0)) {
                name = std::move(candidate);
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    bool Close() { return ::close(std::exchange(fd, -1)) == 0; }

    bool RenameOver(const std::string& target) {
        if (::rename(name.c_str(), target.c_str()) != 0)
            return false;
        name.clear();
        return true;
    }
};

mode_t DefaultMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Replaces the regular file `target` (or creates it). An existing file keeps its mode, and,
// when root saves it, its owner and group: saving must not hand a user's file to root.
std::optional<std::string> ReplaceRegularFile(const std::string& target, const struct stat* old,
                                              const ByteWriter& write) {
    // The rename would replace a file the user may not write; refuse it as the system would.
    if (old != nullptr && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return Reason(errno);
    const std::string folder = FolderOf(target);
    const mode_t mode = old != nullptr ? old->st_mode & 07777 : DefaultMode();
    Temporary temp;
    if (const int error = Step(FileStep::Create, [&] {
            return temp.Create(folder, mode) &&
                   (old == nullptr || ::geteuid() != 0 ||
                    ::fchown(temp.fd, old->st_uid, old->st_gid) == 0) &&
                   ::fchmod(temp.fd, mode) == 0;
        }))
        return Reason(error);
    if (const int error = WriteBytes(temp.fd, write))
        return Reason(error);
    if (const int error = Step(FileStep::Sync, [&] { return ::fsync(temp.fd) == 0; }))
        return Reason(error);
    if (const int error = Step(FileStep::Link, [&] { return temp.Link(folder); }))
        return Reason(error);
    if (const int error = Step(FileStep::Close, [&] { return temp.Close(); }))
        return Reason(error);
    if (const int error = Step(FileStep::Rename, [&] { return temp.RenameOver(target); }))
        return Reason(error);
    // The rename itself lasts only once the folder is on disk; the file is already complete.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    RemoveAbandonedTemporaries(folder);
    return std::nullopt;
}

} // namespace

ScopedFileFault::ScopedFileFault(FileFault fault) {
    g_fault = std::move(fault);
}

ScopedFileFault::~ScopedFileFault() {
    g_fault = nullptr;
}

std::optional<std::string> WriteFileAtomically(const std::string& path, const ByteWriter& write) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) {
        if (errno != ENOENT)
            return Reason(errno);
        return ReplaceRegularFile(path, nullptr, write);
    }
    struct stat info = link;
    if (S_ISLNK(link.st_mode) && ::stat(path.c_str(), &info) != 0)
        return Reason(errno);
    if (S_ISDIR(info.st_mode))
        return Reason(EISDIR);
    if (!S_ISREG(info.st_mode))
        return WriteDirectly(path, write);
    if (!S_ISLNK(link.st_mode))
        return ReplaceRegularFile(path, &info, write);
    // Through a symbolic link the file it names is replaced; the link stays.
    std::array<char, PATH_MAX> resolved{};
    if (::realpath(path.c_str(), resolved.data()) == nullptr)
        return Reason(errno);
    return ReplaceRegularFile(resolved.data(), &info, write);
}

std::optional<std::string> WriteFileAtomically(const std::string& path,
                                               std::span<const unsigned char> bytes) {
    return WriteFileAtomically(path, [bytes](ByteSink& sink) { sink.Append(bytes); });
}

std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view text) {
    return WriteFileAtomically(
        path, std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
}

std::string QuotedFileName(const std::string& path) {
    return path == "/dev/stdout" ? "standard output" : "\"" + path + "\"";
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string& error,
                                         std::uint64_t maxBytes) {
    // Non-blocking, so that opening a FIFO returns at once and can be refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = Reason(errno);
        return std::nullopt;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = Reason(errno);
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
        error = Reason(EISDIR);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "Not a regular file";
        return std::nullopt;
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        error = Reason(EFBIG);
        return std::nullopt;
    }
    std::string contents;
    contents.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    for (;;) {
        // A file that grows while it is read is still held to the limit.
        if (filled > maxBytes) {
            error = Reason(EFBIG);
            return std::nullopt;
        }
        if (filled == contents.size())
            contents.resize(contents.size() + 4096);
        const ssize_t got = ::read(fd, contents.data() + filled, contents.size() - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = Reason(errno);
            return std::nullopt;
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    contents.resize(filled);
    return contents;
}
