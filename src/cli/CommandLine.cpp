/*
 * Turns a subcommand's arguments into positionals, switches and values, and supplies the checks
 * and closing steps the command functions share. A command parses first, since the option list
 * decides whether a word after an option is its value or a positional; it then reads settings and
 * opens the document. Failures reach the caller as an empty optional, false or an exit code. The
 * caller reports a parsing problem, while the document checks and the output check print their own
 * message to stderr.
 */
#include "cli/CommandLine.h"

#include "core/doc/VorlanEditorDoc.h"
#include "core/platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

int UsageError(const std::string& problem) {
    std::cerr << "vorlan: " << problem << " (see 'vorlan --help')\n";
    return kExitUsage;
}

std::string ShownNumber(double value) {
    std::string text = ShortNumber(value);
    // "1" becomes "1.0"; "0.3" and "1e+20" stay, because a point or an exponent already marks them
    // as real.
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

std::string ColourText(int colour) {
    // Swaps the outer bytes and keeps the middle one: 0x00112233 gives 0x332211, shown as
    // "332211". The masks drop the top byte, so six digits and the terminator fit in the buffer.
    const auto rgb = static_cast<unsigned>(((colour & 0xFF) << 16) | (colour & 0xFF00) |
                                           ((colour >> 16) & 0xFF));
    char text[8];
    std::snprintf(text, sizeof text, "%06x", rgb);
    return text;
}

std::vector<std::string_view> Choices(std::string_view alternatives) {
    std::vector<std::string_view> choices;
    for (std::size_t start = 0;;) {
        const std::size_t bar = alternatives.find('|', start);
        // With no bar left, the count is npos minus start, which substr cuts to the rest of the
        // text. An empty text therefore gives one empty choice.
        choices.push_back(alternatives.substr(start, bar - start));
        if (bar == std::string_view::npos)
            return choices;
        start = bar + 1;
    }
}

std::optional<CommandLine> ParseCommandLine(const Arguments& args, std::span<const Option> options,
                                            std::string& problem) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only two dashes make an option, so "-" stays positional and can reach OutputPath.
        if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            line.positional.push_back(arg);
            continue;
        }
        const Option* option = nullptr;
        for (const Option& candidate : options)
            if (candidate.name == arg)
                option = &candidate;
        if (option == nullptr) {
            problem = "unknown option '" + arg + "'";
            return std::nullopt;
        }
        if (!option->TakesValue()) {
            line.switches.insert(arg);
            continue;
        }
        if (i + 1 == args.size()) {
            problem = "option '" + arg + "' needs a value";
            return std::nullopt;
        }
        // The value is taken as it stands, even if it begins with two dashes, and the increment
        // keeps the loop from reading it again. A repeated option keeps its last value.
        line.values[arg] = args[++i];
    }
    return line;
}

bool OpenDocument(CVorlanEditorDoc& doc, const std::string& path) {
    return doc.OnNewDocument() && doc.OnOpenDocument(path);
}

bool OpenWithoutComplaint(CVorlanEditorDoc& doc, const StderrPrompt& prompt,
                          const std::string& path) {
    // The prompt must be the one the document was built with, and its count is read only after
    // opening; an earlier message would count as a complaint too.
    return OpenDocument(doc, path) && prompt.Count() == 0;
}

bool HasSolid(const CVorlanEditorDoc& doc, Solid solid) {
    if (solid == Solid::Prism && !doc.IsClosed()) {
        std::cerr << "vorlan: the curve is open; only a closed curve has a prism\n";
        return false;
    }
    if (solid == Solid::Lathe && !doc.IsClosed() && doc.NodeCount() < 4) {
        std::cerr << "vorlan: an open curve needs four nodes or more for a lathe\n";
        return false;
    }
    return true;
}

std::optional<std::string> MappingConflict(const CommandLine& line) {
    const std::string_view normalize = "--normalize";
    const std::string_view proportional = settings::ProportionalFactor.flag.name;
    if (!line.Has(normalize) || !line.Has(proportional))
        return std::nullopt;
    return std::string(normalize) + " and " + std::string(proportional) + " exclude each other";
}

std::string OutputPath(const std::string& argument) {
    return argument == "-" ? "/dev/stdout" : argument;
}

int RefuseOverwritingInput(const std::string& output) {
    std::cerr << "vorlan: " << QuotedFileName(output)
              << " is the input document; choose another output file\n";
    return kExitFailed;
}

int FinishStandardOutput(int exitCode) {
    // A write that failed already, as one longer than the buffer does at once, has left its
    // reason in errno; otherwise the flush gives it.
    if (std::cout && std::ferror(stdout) == 0)
        errno = 0;
    // The stream goes first, as its text may still have to pass through the C buffer that fflush
    // empties.
    std::cout.flush();
    const bool failed = !std::cout || std::fflush(stdout) != 0 || std::ferror(stdout);
    if (!failed)
        return exitCode;
    // EIO stands in when the failure left no errno, so that the message does not end in a text for
    // success.
    const int error = errno != 0 ? errno : EIO;
    std::cerr << "vorlan: cannot write to standard output: " << std::strerror(error) << '\n';
    return kExitFailed;
}
