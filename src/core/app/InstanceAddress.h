// Where the running editor listens for later starts: one socket per user and display, in a
// folder that only that user can enter, so that no one else can answer in its place.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct InstanceEnvironment {
    unsigned userId = 0;
    std::string runtimeDir;     // $XDG_RUNTIME_DIR, the first choice when it is private
    std::string tempDir;        // $TMPDIR or /tmp, for a folder of the user's own otherwise
    std::string display;        // $DISPLAY
    std::string waylandDisplay; // $WAYLAND_DISPLAY

    static InstanceEnvironment OfThisProcess();
};

// The display the window would show on, as a file-name-safe word: the Wayland display when
// there is one (Qt prefers it), else the X display without its screen number, since every
// screen of one X server is the same desktop.
std::string InstanceDisplayKey(std::string_view display, std::string_view waylandDisplay);

// The socket's path: in the runtime folder when it is absolute, the user's and closed to
// others, else in "<temp>/vorlan-editor-<uid>", made if missing and used only when it is a
// real folder of the user's closed to others. Nothing when neither will do, or when the
// path would not fit a socket address.
std::optional<std::string> InstanceSocketPath(const InstanceEnvironment& environment);
