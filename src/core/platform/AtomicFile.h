// Replacing a file's contents all at once: the bytes go to a temporary file beside the
// target, which is flushed and then renamed over it, so a crash or a full disk never
// leaves a half-written document or export behind.
#pragma once

#include <optional>
#include <span>
#include <string>

// Returns nothing on success, otherwise the system's reason ("Permission denied", ...);
// on failure the target is untouched and no temporary file is left.
std::optional<std::string> WriteFileAtomically(const std::string& path,
                                               std::span<const unsigned char> bytes);
std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view text);

// Reads a whole file; nothing and the system's reason in `error` when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string& error);
