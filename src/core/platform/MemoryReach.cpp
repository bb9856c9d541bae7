/*
 * Takes the smaller of two bounds, the system's available memory with free swap and the rest of
 * the process's address-space limit, each read afresh on every call.
 */
#include "core/platform/MemoryReach.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The largest value, so that std::min passes over a bound that could not be read; when both are
// unknown, the result sets no limit.
constexpr std::uint64_t kUnknown = std::numeric_limits<std::uint64_t>::max();

// The sum of the named /proc/meminfo lines, in bytes; unknown when none is there.
std::uint64_t AvailableToAll() {
    std::ifstream meminfo("/proc/meminfo");
    std::string name;
    std::uint64_t kilobytes = 0, total = 0;
    bool found = false;
    std::string unit;
    while (meminfo >> name >> kilobytes) {
        // Skips the unit, which would otherwise be read as the next line's name.
        std::getline(meminfo, unit);
        if (name == "MemAvailable:" || name == "SwapFree:") {
            total += kilobytes * 1024;
            found = true;
        }
    }
    return found ? total : kUnknown;
}

std::uint64_t LeftUnderAddressLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return kUnknown;
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    if (!(statm >> pages))
        return kUnknown;
    const std::uint64_t used = pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    // The subtraction is unsigned and would wrap to a huge value if usage were above the limit.
    return limit.rlim_cur > used ? limit.rlim_cur - used : 0;
}

} // namespace

std::uint64_t MemoryWithinReach() {
    return std::min(AvailableToAll(), LeftUnderAddressLimit());
}
