// Opening a hyperlink: the message for each result, this platform's failures in the shell's
// numbering, and the browser command line cut at its placeholder.
#include "core/help/OpenResults.h"

#include "core/help/BrowserCommand.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace {

// Every expected message is joined to this heading, so the tables below hold only the part that
// differs per result.
const std::string kPrefix = "Unable to open hyperlink:\n\n";

// Results with no entry of their own, such as 42, 1 and the negative -71, fall through to a text
// that shows the number itself. The comparison is exact, so the line breaks inside a text and the
// trailing blank of result 26 are part of what is expected.
TEST(OpenResults, EveryResultHasItsText) {
    const std::pair<int, const char*> cases[] = {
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
        {30, "The DDE transaction could not\nbe completed because other DDE "
             "transactions\nwere being processed."},
        {31, "There is no application associated\nwith the given filename extension."},
        {32, "The specified dynamic-link library was not found."},
        {42, "Unknown Error (42) occurred."},
        {1, "Unknown Error (1) occurred."},
        {-71, "Unknown Error (-71) occurred."},
    };
    for (const auto& [result, text] : cases)
        EXPECT_EQ(OpenErrorText(result), kPrefix + text) << result;
}

// Several errors share one result: ENOENT and ENOTDIR both give 2, EAGAIN counts as lack of memory
// like ENOMEM. EIO has no result of its own and comes back negated, out of the table's range.
TEST(OpenResults, PlatformFailuresMapOntoTheTable) {
    EXPECT_EQ(OpenResultOf(OpenFailure::NoHandler), 31);
    EXPECT_EQ(OpenResultOf(OpenFailure::ProgramNotFound), 2);
    EXPECT_EQ(OpenResultOf(OpenFailure::PermissionDenied), 5);
    EXPECT_EQ(OpenResultOf(OpenFailure::OutOfMemory), 8);
    const std::pair<int, int> launches[] = {
        {0, kOpenSucceeded}, {ENOENT, 2}, {ENOTDIR, 2}, {EACCES, 5},
        {EPERM, 5},          {ENOMEM, 8}, {EAGAIN, 8},  {EIO, -EIO},
    };
    for (const auto& [error, result] : launches)
        EXPECT_EQ(LaunchResult(error), result) << error;
    // Success must lie above the last failure number, so that no failure of the table can be read
    // as a success.
    EXPECT_GT(kOpenSucceeded, kLastOpenFailure);
    // The same ENOENT gives 2 from LaunchResult but 31 here; the other errors tried keep their
    // result.
    EXPECT_EQ(DesktopOpenerResult(ENOENT), 31) << "no opener installed: nothing handles links";
    EXPECT_EQ(DesktopOpenerResult(EACCES), 5);
    EXPECT_EQ(DesktopOpenerResult(0), kOpenSucceeded);
    // An error number that happens to be a table entry must not pick that entry's text.
    EXPECT_EQ(OpenErrorText(LaunchResult(EIO)), kPrefix + "Unknown Error (-5) occurred.");
}

struct CutCase {
    const char* command;
    const char* line;
    std::vector<std::string> arguments;
};

// The command is cut at its first placeholder, together with a quote that opens it, and a blank
// and the URL follow. So "firefox %1 -remote" keeps "firefox " and ends up with two blanks, and
// -remote is dropped. Without a placeholder the whole command stays. A command that names no
// program gives no arguments at all, not even the URL.
TEST(BrowserCommand, CutsAtThePlaceholderAndAppendsTheUrl) {
    const char* url = "mailto:someone@example.org";
    const CutCase cases[] = {
        {"\"/opt/web browser/run\" \"%1\" --new-window",
         "\"/opt/web browser/run\"  mailto:someone@example.org",
         {"/opt/web browser/run", url}},
        {"firefox %1 -remote", "firefox  mailto:someone@example.org", {"firefox", url}},
        {"firefox --private-window",
         "firefox --private-window mailto:someone@example.org",
         {"firefox", "--private-window", url}},
        {"lynx", "lynx mailto:someone@example.org", {"lynx", url}},
        {"w3m -N \"%1\" \"%1\"", "w3m -N  mailto:someone@example.org", {"w3m", "-N", url}},
        {"", " mailto:someone@example.org", {}},
        {"\"%1\"", " mailto:someone@example.org", {}},
    };
    for (const CutCase& c : cases) {
        EXPECT_EQ(BrowserCommandLine(c.command, url), c.line) << c.command;
        EXPECT_EQ(BrowserArguments(c.command, url), c.arguments) << c.command;
    }
}

// The URL holds blanks, quotes and something shaped like an option, so splitting the finished
// command line would break it into several arguments.
TEST(BrowserCommand, TheUrlStaysOneArgument) {
    const std::string url = "http://example.org/a b\" --evil \"c";
    EXPECT_EQ(BrowserArguments("browser", url), (std::vector<std::string>{"browser", url}));
}

} // namespace
