// Which process wrote a recovery file, told apart from every other process the machine has
// run: a pid comes back after the process has ended, but not with the same start time within
// one boot, and the boot's own id tells boots apart.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct ProcessStamp {
    std::string bootId;          // /proc/sys/kernel/random/boot_id
    long long pid = 0;           // positive
    std::uint64_t startTime = 0; // clock ticks after the boot, as /proc/<pid>/stat says

    friend bool operator==(const ProcessStamp&, const ProcessStamp&) = default;

    // Nothing where /proc cannot tell.
    static std::optional<ProcessStamp> OfThisProcess();
};

// A process as its /proc/<pid>/stat line describes it.
struct ProcessStatus {
    char state = '?';
    std::uint64_t startTime = 0;
    // A process that has ended but is not yet reaped, or is being torn down.
    bool Ended() const { return state == 'Z' || state == 'X' || state == 'x'; }
};
// The command name in the line may hold spaces and brackets; the fields come after its last
// ')'. Nothing for a line of another shape.
std::optional<ProcessStatus> ParseProcessStatus(std::string_view statLine);

// What the system says of its processes now.
struct ProcessTable {
    std::string bootId;
    // Nothing for a pid that no process has.
    std::function<std::optional<ProcessStatus>(long long pid)> statusOf;

    static ProcessTable OfThisSystem();
};

// The writer runs while this boot is its boot and its pid is held by a process that started
// when it did and has not ended.
bool IsRunning(const ProcessStamp& writer, const ProcessTable& now);
