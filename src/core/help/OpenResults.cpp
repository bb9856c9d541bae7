/*
 * Turns the ways an open can fail into shell result numbers, and those numbers into messages.
 * System errors go through LaunchResult or DesktopOpenerResult, which pick an OpenFailure and
 * leave its number to OpenResultOf. OpenErrorText then looks the number up in the table, so a
 * failure needs an entry there to show more than an unknown error.
 */
#include "core/help/OpenResults.h"

#include <cerrno>
#include <string_view>

namespace {

struct ResultText {
    int result;
    std::string_view text;
};

constexpr ResultText kResultTexts[] = {
    {0, "The operating system is out\nof memory or resources."},
    {2, "The specified file was not found."},
    {3, "The specified path was not found."},
    {5, "The operating system denied\naccess to the specified file."},
    {8, "There was not enough memory to complete the operation."},
    {11, "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
    {26, "A sharing violation occurred. "},
    {27, "The filename association is\nincomplete or invalid."},
    {28, "The DDE transaction could not\nbe completed because the request timed out."},
    {29, "The DDE transaction failed."},
    {30, "The DDE transaction could not\nbe completed because other DDE transactions\nwere "
         "being processed."},
    {31, "There is no application associated\nwith the given filename extension."},
    {32, "The specified dynamic-link library was not found."},
};

} // namespace

int OpenResultOf(OpenFailure failure) {
    switch (failure) {
    case OpenFailure::NoHandler:
        return 31;
    case OpenFailure::ProgramNotFound:
        return 2;
    case OpenFailure::PermissionDenied:
        return 5;
    case OpenFailure::OutOfMemory:
        return 8;
    }
    // Reached only by a value outside the enum.
    return 0;
}

int LaunchResult(int error) {
    switch (error) {
    case 0:
        return kOpenSucceeded;
    case ENOENT:
    case ENOTDIR:
        return OpenResultOf(OpenFailure::ProgramNotFound);
    case EACCES:
    case EPERM:
        return OpenResultOf(OpenFailure::PermissionDenied);
    case ENOMEM:
    case EAGAIN:
        return OpenResultOf(OpenFailure::OutOfMemory);
    default:
        // Negated, the error cannot be taken for a result: EIO, 5 on Linux, would otherwise read
        // as access denied, and a number above 32 as success.
        return -error;
    }
}

int DesktopOpenerResult(int error) {
    // ENOENT must be caught before LaunchResult, which would give 2, file not found, instead of
    // 31, no application.
    return error == ENOENT ? OpenResultOf(OpenFailure::NoHandler) : LaunchResult(error);
}

std::string OpenErrorText(int result) {
    std::string text = "Unable to open hyperlink:\n\n";
    for (const ResultText& entry : kResultTexts)
        if (entry.result == result)
            return text.append(entry.text);
    return text.append("Unknown Error (" + std::to_string(result) + ") occurred.");
}
