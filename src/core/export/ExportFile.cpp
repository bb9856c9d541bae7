/*
 * Passes finished export data to the atomic file writer and turns a failure into a warning. The
 * three write functions differ in the form of their input, and just the text one converts line
 * ends; all of them end in Reported, which makes the result a bool.
 */
#include "core/export/ExportFile.h"

#include "core/platform/AtomicFile.h"
#include "core/platform/Prompt.h"
#include "core/platform/SameFile.h"

bool RefuseExportOverDocument(const std::string& document, const std::string& target,
                              Prompt& prompt) {
    if (!IsSameFile(document, target))
        return false;
    prompt.Warn("Cannot export over the open document \"" + document + "\". Choose another file.");
    return true;
}

std::string WithCrLf(std::string_view text) {
    std::string result;
    // Room for one line feed in 16 characters; text with shorter lines merely makes the string
    // grow.
    result.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        // A carriage return already there is not noticed, so the text must come with plain line
        // feeds.
        if (c == '\n')
            result += '\r';
        result += c;
    }
    return result;
}

namespace {

// An empty optional means the write succeeded; otherwise it holds the reason shown to the user.
bool Reported(const std::optional<std::string>& failure, const std::string& path, Prompt& prompt) {
    if (!failure)
        return true;
    prompt.Warn("Cannot write " + QuotedFileName(path) + ": " + *failure + ".");
    return false;
}

} // namespace

bool WriteExportFile(const std::string& path, std::string_view text, Prompt& prompt) {
    return Reported(WriteFileAtomically(path, WithCrLf(text)), path, prompt);
}

bool WriteExportBytes(const std::string& path, std::span<const unsigned char> bytes,
                      Prompt& prompt) {
    return Reported(WriteFileAtomically(path, bytes), path, prompt);
}

bool WriteExportStream(const std::string& path, const ByteWriter& write, Prompt& prompt) {
    return Reported(WriteFileAtomically(path, write), path, prompt);
}
