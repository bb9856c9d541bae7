#include "core/export/ExportFile.h"

#include "core/platform/AtomicFile.h"
#include "core/platform/Prompt.h"

std::string WithCrLf(std::string_view text) {
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n')
            result += '\r';
        result += c;
    }
    return result;
}

bool WriteExportFile(const std::string& path, std::string_view text, Prompt& prompt) {
    const auto failure = WriteFileAtomically(path, WithCrLf(text));
    if (!failure)
        return true;
    prompt.Warn("   Cannot write the file\n" + path + "\n" + *failure + ".");
    return false;
}
