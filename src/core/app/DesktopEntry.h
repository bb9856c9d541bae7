// The launcher entry the program writes for the user at every start. It is the installed
// entry, whose Exec line starts the program by its installed name; a binary which that name
// would not start (one in a build folder, or one installed where the PATH does not reach)
// is named by its absolute path instead, so that a document opened from the file manager
// goes to the program that wrote the entry.
#pragma once

#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view kInstalledProgramName = "vorlan-editor";

struct ProgramLocation {
    // The running binary, absolute with every link resolved; empty when unknown.
    std::string running;
    // What the PATH gives for the installed name, resolved likewise; empty when nothing.
    std::string foundOnPath;
    // Whether the binary's prefix holds the installed entry (share/applications), as an
    // installed copy's does and a build folder's does not.
    bool besideInstalledEntry = false;
};

// The installed name where it starts this very program (found on the PATH as this binary,
// and an installed copy, so a shell's PATH that the desktop does not share cannot mislead
// it), else the binary's path; the installed name too when the path cannot be written.
std::string DesktopEntryText(std::string_view installedEntry, const ProgramLocation& program);

// One argument of an Exec line as the desktop entry format wants it: a literal "%" doubled,
// the argument in double quotes when it holds a character that the launcher would read as
// syntax (with '"', '`', '$' and '\' escaped inside), and then the value's own escapes
// (backslash, tab, newline, carriage return). Nothing when the argument is not UTF-8 or holds
// another control character, which an entry cannot carry.
std::optional<std::string> ExecArgument(std::string_view argument);
