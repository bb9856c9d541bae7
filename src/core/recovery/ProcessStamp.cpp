/*
 * Names a process by boot id, pid and start time, all read from /proc, and later tells whether
 * that same process still runs. A stamp and a process table get their facts through the same two
 * readers, so the stamp of a living process matches what the table says of it. The parser works on
 * text alone and opens no file, so it can be given a line from elsewhere.
 */
#include "core/recovery/ProcessStamp.h"

#include "core/platform/AtomicFile.h"

#include <charconv>
#include <unistd.h>

namespace {

// The start time is field 22 of the line; fields 3 on follow the command name.
constexpr int kStartTimeAfterName = 20;

std::optional<std::string> ReadSmallFile(const std::string& path) {
    std::string error;
    return ReadWholeFile(path, error, 64 * 1024);
}

std::string ReadBootId() {
    std::optional<std::string> text = ReadSmallFile("/proc/sys/kernel/random/boot_id");
    if (!text)
        return {};
    // The id goes into file names and is compared byte for byte, so the line end the kernel writes
    // must go.
    while (!text->empty() && (text->back() == '\n' || text->back() == ' '))
        text->pop_back();
    return *text;
}

std::optional<ProcessStatus> StatusOfProcess(long long pid) {
    if (pid <= 0)
        return std::nullopt;
    const auto line = ReadSmallFile("/proc/" + std::to_string(pid) + "/stat");
    return line ? ParseProcessStatus(*line) : std::nullopt;
}

} // namespace

std::optional<ProcessStatus> ParseProcessStatus(std::string_view line) {
    const std::size_t close = line.rfind(')');
    if (close == std::string_view::npos || line.find('(') > close)
        return std::nullopt;
    std::string_view rest = line.substr(close + 1);
    ProcessStatus status;
    // Counted from the state as 1, the start time is 20, since 20 + 2 is the line's field 22. Each
    // field needs exactly one space before it; two in a row leave an empty word and the line is
    // refused. What follows the start time is not looked at.
    for (int field = 1; field <= kStartTimeAfterName; ++field) {
        if (!rest.starts_with(' '))
            return std::nullopt;
        rest.remove_prefix(1);
        // For the last word find gives npos, which min cuts to the length left.
        const std::size_t end = std::min(rest.find(' '), rest.size());
        const std::string_view word = rest.substr(0, end);
        if (word.empty())
            return std::nullopt;
        if (field == 1) {
            if (word.size() != 1)
                return std::nullopt;
            status.state = word[0];
        } else if (field == kStartTimeAfterName) {
            const auto [ptr, ec] =
                std::from_chars(word.data(), word.data() + word.size(), status.startTime);
            // A number followed by anything else, such as "12x", stops from_chars early and is
            // refused.
            if (ec != std::errc() || ptr != word.data() + word.size())
                return std::nullopt;
        }
        rest.remove_prefix(end);
    }
    return status;
}

std::optional<ProcessStamp> ProcessStamp::OfThisProcess() {
    const long long pid = ::getpid();
    const auto status = StatusOfProcess(pid);
    const std::string bootId = ReadBootId();
    if (!status || bootId.empty())
        return std::nullopt;
    return ProcessStamp{bootId, pid, status->startTime};
}

ProcessTable ProcessTable::OfThisSystem() {
    return {ReadBootId(), StatusOfProcess};
}

bool IsRunning(const ProcessStamp& writer, const ProcessTable& now) {
    // Pids and start times count afresh in each boot, so without this check a chance match could
    // pass for the writer.
    if (writer.bootId != now.bootId)
        return false;
    const auto status = now.statusOf(writer.pid);
    return status && !status->Ended() && status->startTime == writer.startTime;
}
