/*
 * Works out the path of the Unix socket on which one user's editor is reached on one display.
 * OfThisProcess collects the environment, InstanceDisplayKey reduces the display to a word fit for
 * a file name, and InstanceSocketPath joins that word to the first folder that passes the privacy
 * and length checks. Starts meet only if they derive the same path, so equal environments must
 * give equal names. Nothing is kept between calls, though InstanceSocketPath may create the
 * fallback folder.
 */
#include "core/app/InstanceAddress.h"

#include "core/platform/Fnv1a.h"

#include <cstdint>
#include <cstdlib>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr std::string_view kSocketPrefix = "vorlan-editor-";
// A longer display name is replaced by its hash, to keep the path within a socket address.
constexpr std::size_t kLongestKeyWord = 48;

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

bool IsKeptAsIs(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_' || c == ':';
}

std::string Hex(std::uint64_t value, int digits) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string text(static_cast<std::size_t>(digits), '0');
    // Digits are filled from the right, so short values keep leading zeros and digits beyond the
    // requested width are dropped: 0x0A in two digits gives "0A".
    for (int i = digits - 1; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = kDigits[value & 0xFu];
    return text;
}

// '~' never comes out of the escaping, so a hashed word cannot equal an escaped one.
std::string FileNameWord(std::string_view value) {
    std::string word;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        // A '/' becomes "%2F", so a display name cannot add a folder to the path. '%' is itself
        // escaped, as "%25", which keeps different values from escaping to the same word.
        word += IsKeptAsIs(byte) ? std::string(1, c) : "%" + Hex(byte, 2);
    }
    // The limit applies after escaping: 17 escaped bytes make 51 characters and are replaced by
    // '~' and 16 hash digits.
    return word.size() <= kLongestKeyWord ? word : "~" + Hex(Fnv1a64().Add(value).Value(), 16);
}

std::string_view WithoutScreen(std::string_view display) {
    const std::size_t colon = display.rfind(':');
    if (colon == std::string_view::npos)
        return display;
    // Searching from the last colon spares dots in a host name: "box.lan:0.1" becomes "box.lan:0",
    // while ":0" and ":0." come back unchanged.
    const std::size_t dot = display.find('.', colon);
    if (dot == std::string_view::npos || dot + 1 == display.size())
        return display;
    for (const char c : display.substr(dot + 1))
        if (c < '0' || c > '9')
            return display;
    return display.substr(0, dot);
}

// A folder of this user's (not a link to one) that no one else may enter or write.
bool IsPrivateFolder(const std::string& path, unsigned userId) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == userId && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

bool FitsSocketAddress(const std::string& path) {
    // Strictly less, which leaves room for the terminating NUL.
    return path.size() < sizeof(sockaddr_un::sun_path);
}

} // namespace

InstanceEnvironment InstanceEnvironment::OfThisProcess() {
    InstanceEnvironment environment;
    environment.userId = ::getuid();
    environment.runtimeDir = EnvironmentValue("XDG_RUNTIME_DIR");
    environment.tempDir = EnvironmentValue("TMPDIR");
    if (environment.tempDir.empty())
        environment.tempDir = "/tmp";
    environment.display = EnvironmentValue("DISPLAY");
    environment.waylandDisplay = EnvironmentValue("WAYLAND_DISPLAY");
    return environment;
}

std::string InstanceDisplayKey(std::string_view display, std::string_view waylandDisplay) {
    if (!waylandDisplay.empty())
        return "wayland-" + FileNameWord(waylandDisplay);
    return "x11-" + FileNameWord(WithoutScreen(display));
}

std::optional<std::string> InstanceSocketPath(const InstanceEnvironment& environment) {
    const std::string name = std::string(kSocketPrefix) +
                             InstanceDisplayKey(environment.display, environment.waylandDisplay);
    const std::string& runtime = environment.runtimeDir;
    if (runtime.starts_with('/') && IsPrivateFolder(runtime, environment.userId)) {
        const std::string path = runtime + "/" + name;
        // A path too long for the address is not final here; the temporary folder below may still
        // give a shorter one.
        if (FitsSocketAddress(path))
            return path;
    }
    if (!environment.tempDir.starts_with('/'))
        return std::nullopt;
    const std::string own =
        environment.tempDir + "/" + std::string(kSocketPrefix) + std::to_string(environment.userId);
    // A folder that is there already is checked like one just made: it may be anyone's.
    ::mkdir(own.c_str(), S_IRWXU);
    // The result of mkdir needs no look: if the folder could not be made and is not there, lstat
    // fails in IsPrivateFolder and no path is returned.
    const std::string path = own + "/" + name;
    if (IsPrivateFolder(own, environment.userId) && FitsSocketAddress(path))
        return path;
    return std::nullopt;
}
