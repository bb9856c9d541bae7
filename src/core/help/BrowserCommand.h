// The command line that opens a URL in a browser named by its registered command: the
// command is cut at its "%1" placeholder and the URL goes after it as one more argument.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The command cut before "\"%1\"" or, without that, before "%1"; the whole command when it
// has no placeholder. Then " " and the URL.
std::string BrowserCommandLine(std::string_view command, std::string_view url);

// The program and arguments that start the browser: the cut command split into words (blanks
// separate them, double quotes group them), then the URL as a single argument. Empty when
// the command names no program.
std::vector<std::string> BrowserArguments(std::string_view command, std::string_view url);
