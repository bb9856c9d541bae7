// What an editor keeps of its modified document, so that the next start after a crash or a
// kill can offer it back: the document's path, the time of its last change and its ".vor"
// bytes. The file is text lines, then the bytes:
//
//     VorlanEditor recovery
//     version 1
//     path <length in bytes> <the path's bytes>      (length 0: Untitled)
//     changed <seconds since 1970, UTC>
//     length <the document's length in bytes>
//     checksum <FNV-1a 64 of every byte of the file but this line, 16 hex digits>
//     <the document's bytes>
//
// The path is counted rather than escaped, since any byte but '/' and NUL may be in a name.
// A file cut short, grown or changed anywhere fails the length or the checksum.
#pragma once

#include "core/recovery/ProcessStamp.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class RecoveryTrouble {
    None,
    // Not one this editor wrote whole: cut short, changed, or not a recovery file at all.
    Damaged,
    // A version this editor does not know, which a newer one may read.
    UnknownVersion,
};

struct RecoveryFile {
    static constexpr std::string_view kMagic = "VorlanEditor recovery";
    static constexpr int kVersion = 1;

    std::string documentPath;
    std::int64_t changedAt = 0;
    std::vector<unsigned char> bytes;

    friend bool operator==(const RecoveryFile&, const RecoveryFile&) = default;

    std::string Encode() const;
    // Fills `file` only when the contents are a whole recovery file of this version.
    static RecoveryTrouble Decode(std::string_view contents, RecoveryFile& file);
};

// The name of the file that one document of one running editor keeps: the writer's stamp and
// the document's number in that editor, "<pid>-<start time>-<boot id>-<number>.recovery".
std::string RecoveryFileName(const ProcessStamp& writer, int document);

// The writer of a file so named; nothing for any other name.
std::optional<ProcessStamp> RecoveryFileWriter(std::string_view name);
