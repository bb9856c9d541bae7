// How the editor runs POV-Ray on a render's folder: the program and its arguments (no shell
// between), and what the user is told when it cannot be started.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* kPovrayProgram = "povray";

inline constexpr const char* kPovrayMissing =
    "POV-Ray could not be started: it does not seem to be installed.\nInstall it with\n\n"
    "    sudo apt-get install povray";

// Renders kRenderScene into kRenderPicture, both in the folder POV-Ray runs in (the one
// folder its restricted file access always permits), at this size, antialiased, with its
// progress on its error stream and no window of its own.
std::vector<std::string> PovrayArguments(int width, int height);
