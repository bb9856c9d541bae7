// What opening a hyperlink can end in, numbered as the shell numbers it (a result above 32
// is success), the message each failure shows, and the mapping of this platform's failures
// onto those numbers.
#pragma once

#include <string>

// Any result above kLastOpenFailure is a success; kOpenSucceeded is the one this program uses.
constexpr int kLastOpenFailure = 32;
constexpr int kOpenSucceeded = 33;

// The ways an open fails on this platform.
enum class OpenFailure { NoHandler, ProgramNotFound, PermissionDenied, OutOfMemory };

int OpenResultOf(OpenFailure failure);

// The result of starting a program that stopped with the system error `error` (0: it
// started). Errors without a text of their own give their negated number, which is no shell
// result, so the message shows it as an unknown error.
int LaunchResult(int error);

// The same for the desktop's own opener: when it is not installed, nothing can handle links.
int DesktopOpenerResult(int error);

// "Unable to open hyperlink:\n\n" and the text for `result`.
std::string OpenErrorText(int result);
