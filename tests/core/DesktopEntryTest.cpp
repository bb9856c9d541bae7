// The launcher entry the program writes for the user: how an Exec argument is quoted and
// escaped, and when the entry names the running binary instead of the installed name.
#include "core/app/DesktopEntry.h"

#include <gtest/gtest.h>

namespace {

// An empty optional in written means that the argument cannot be put into an entry and
// ExecArgument must report that instead of a text.
struct ArgumentCase {
    std::string argument;
    std::optional<std::string> written; // as it stands in the file
};

TEST(DesktopEntry, ExecArgumentsAreQuotedAndEscapedAsTheLauncherReadsThem) {
    // Two layers of escaping apply. Inside quotes a backslash goes before a double quote, a
    // dollar, a backquote or a backslash; then the file's own string rule doubles each backslash.
    // So one backslash ends as four, and a quote gets two in front. Tab, newline and return belong
    // to the file layer alone and take one. A percent sign is doubled even without quotes. Other
    // control characters and malformed UTF-8 give no text. The explicit length 11 keeps the string
    // from ending at its nul.
    const std::vector<ArgumentCase> cases = {
        {"/usr/bin/vorlan-editor", "/usr/bin/vorlan-editor"},
        {"/home/ann/caf\xc3\xa9/a=b[1],+@:/vorlan-editor",
         "/home/ann/caf\xc3\xa9/a=b[1],+@:/vorlan-editor"},
        {"/home/ann/my build/v", R"("/home/ann/my build/v")"},
        {"/home/ann/ann's/v", R"("/home/ann/ann's/v")"},
        {R"(/tmp/a"b/v)", R"("/tmp/a\\"b/v")"},
        {"/tmp/$HOME/v", R"("/tmp/\\$HOME/v")"},
        {"/tmp/`id`/v", R"("/tmp/\\`id\\`/v")"},
        {R"(/tmp/a\b/v)", R"("/tmp/a\\\\b/v")"},
        {"/tmp/100%/v", "/tmp/100%%/v"},
        {"/tmp/100% sure/v", R"("/tmp/100%% sure/v")"},
        {"/tmp/~ann/v", R"("/tmp/~ann/v")"},
        {"/tmp/a<b>c|d&e;f*g?h#i(j)/v", R"("/tmp/a<b>c|d&e;f*g?h#i(j)/v")"},
        {"/tmp/tab\tline\nreturn\r/v", R"("/tmp/tab\tline\nreturn\r/v")"},
        {"/tmp/bell\a/v", std::nullopt},
        {std::string("/tmp/nul\0/v", 11), std::nullopt},
        {"/tmp/delete\x7f/v", std::nullopt},
        {"/tmp/latin1\xe9/v", std::nullopt},
        {"/tmp/overlong\xc0\xaf/v", std::nullopt},
        {"/tmp/surrogate\xed\xa0\x80/v", std::nullopt},
        {"/tmp/cut\xe2\x82", std::nullopt},
        {"/tmp/beyond\xf4\x90\x80\x80/v", std::nullopt},
    };
    // The argument is printed with a failure because the rows have no names.
    for (const ArgumentCase& c : cases)
        EXPECT_EQ(ExecArgument(c.argument), c.written) << c.argument;
}

// The three values of program are given in order: the path of the running binary, the path that
// the installed name leads to, empty if there is none, and whether the running binary is an
// installed copy.
struct EntryCase {
    const char* what;
    ProgramLocation program;
    std::string execLine;
};

TEST(DesktopEntry, NamesTheRunningBinaryUnlessTheInstalledNameStartsIt) {
    // The Exec line stands between other lines, so the comparison of the whole text shows that the
    // lines around it stay as they were.
    const std::string installed = "[Desktop Entry]\n"
                                  "Name=VorlanEditor\n"
                                  "Exec=vorlan-editor %f\n"
                                  "MimeType=application/x-vorlan-document;\n";
    const std::string build = "/home/ann/vorlan/build/bin/vorlan-editor";
    // The plain name is kept when both paths are equal and the flag is true. A build that is found
    // on the PATH has equal paths but a false flag, so it is named by its path; a copy off the
    // PATH has the flag but no match. The plain name is also the fallback when the running path is
    // empty or cannot be written. The field code %f stays outside the quotes.
    const std::vector<EntryCase> cases = {
        {"the installed copy",
         {"/usr/bin/vorlan-editor", "/usr/bin/vorlan-editor", true},
         "Exec=vorlan-editor %f"},
        {"a build folder's binary", {build, "", false}, "Exec=" + build + " %f"},
        {"a build beside an installed copy",
         {build, "/usr/bin/vorlan-editor", false},
         "Exec=" + build + " %f"},
        {"a build folder on the shell's PATH", {build, build, false}, "Exec=" + build + " %f"},
        {"a copy installed off the PATH",
         {"/opt/v/bin/vorlan-editor", "", true},
         "Exec=/opt/v/bin/vorlan-editor %f"},
        {"a path with a space and a quote",
         {R"(/home/ann/it's a "build"/vorlan-editor)", "", false},
         R"(Exec="/home/ann/it's a \\"build\\"/vorlan-editor" %f)"},
        {"a binary that cannot be found",
         {"", "/usr/bin/vorlan-editor", true},
         "Exec=vorlan-editor %f"},
        {"a path an entry cannot hold",
         {"/tmp/bell\a/vorlan-editor", "", false},
         "Exec=vorlan-editor %f"},
    };
    for (const EntryCase& c : cases) {
        // The expected text is the installed entry with just the Exec line exchanged.
        const std::string expected = "[Desktop Entry]\n"
                                     "Name=VorlanEditor\n" +
                                     c.execLine +
                                     "\n"
                                     "MimeType=application/x-vorlan-document;\n";
        // The description goes into the failure message, since several rows expect the same Exec
        // line.
        EXPECT_EQ(DesktopEntryText(installed, c.program), expected) << c.what;
    }
}

} // namespace
