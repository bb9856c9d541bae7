// The one path by which documents and exports reach the disk. A regular file is replaced
// all at once: the bytes go to a temporary file beside the target (unnamed where the file
// system allows it), which is synced and then renamed over the target, so a crash, a kill or
// a full disk never leaves a half-written or stray file behind. A device or a FIFO is written
// directly, and a symbolic link is written through to the file it names. A large file is
// written as it is made, chunk by chunk, never held whole.
#pragma once

#include "core/platform/ByteSink.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Returns nothing on success, otherwise the system's reason ("Permission denied", ...);
// on failure the target is untouched and no temporary file is left.
std::optional<std::string> WriteFileAtomically(const std::string& path,
                                               std::span<const unsigned char> bytes);
std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view text);
// The bytes `write` makes, written as it makes them. When the writer throws (memory ran out),
// the exception passes on with the target untouched and no temporary file left.
std::optional<std::string> WriteFileAtomically(const std::string& path, const ByteWriter& write);

// How a message names the file at `path`: in double quotes, or as "standard output" for
// /dev/stdout, which the command line writes when it is given "-".
std::string QuotedFileName(const std::string& path);

// Reads a whole regular file of at most `maxBytes`; nothing and the reason in `error` when it
// cannot be read. Anything but a regular file is refused before a byte is read, so a FIFO or
// a device can neither block nor fill the memory.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string& error,
                                         std::uint64_t maxBytes = UINT64_MAX);

// The steps of a write, in the order they happen (Link only for an unnamed temporary file).
enum class FileStep { Create, Write, Flush, Sync, Link, Close, Rename };

// A test's hook into the write path: called before each step with the step and, for Write,
// the index of the chunk (a file takes one Write per full chunk of ByteSink and one Flush for
// the rest); returning an errno value makes that step fail with it.
using FileFault = std::function<int(FileStep step, int chunk)>;

// Installs `fault` for as long as the object lives.
class ScopedFileFault {
public:
    explicit ScopedFileFault(FileFault fault);
    ~ScopedFileFault();
    ScopedFileFault(const ScopedFileFault&) = delete;
    ScopedFileFault& operator=(const ScopedFileFault&) = delete;
};
