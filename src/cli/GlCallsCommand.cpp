// `vorlan gl-calls`: the OpenGL call stream the lathe or prism builder emits for a document,
// one call per line, so that the exact geometry can go with a bug report or a golden test.
#include "Commands.h"
#include "StderrPrompt.h"
#include "doc/VorlanEditorDoc.h"
#include "platform/MemoryProfile.h"
#include "preview/PreviewLists.h"
#include "preview/RecordingSink.h"
#include "settings/SettingsTable.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string_view>

namespace {

struct GlCallsOptions {
    std::string path;
    bool prism = false;
    bool flipNormals = false;
    std::optional<int> sections;
    std::optional<int> steps;
    std::optional<double> height;
};

template <class Number> bool ParseWhole(std::string_view text, Number& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// Fills `options`; on a usage error returns the exit code of the message it printed.
std::optional<int> ParseGlCallsOptions(const Arguments& args, GlCallsOptions& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--prism") {
            options.prism = true;
        } else if (arg == "--flip-normals") {
            options.flipNormals = true;
        } else if (arg == "--sections" || arg == "--steps" || arg == "--height") {
            if (i + 1 == args.size())
                return UsageError(arg + " needs a value");
            const std::string& value = args[++i];
            int whole = 0;
            double real = 0.0;
            if (arg == "--height") {
                if (!ParseWhole(value, real) || !std::isfinite(real))
                    return UsageError("--height needs a number, not '" + value + "'");
                options.height = real;
            } else {
                if (!ParseWhole(value, whole))
                    return UsageError(arg + " needs a whole number, not '" + value + "'");
                (arg == "--sections" ? options.sections : options.steps) = whole;
            }
        } else if (!arg.empty() && arg[0] == '-') {
            return UsageError("unknown option '" + arg + "'");
        } else if (options.path.empty()) {
            options.path = arg;
        } else {
            return UsageError("gl-calls takes one document");
        }
    }
    if (options.path.empty())
        return UsageError("gl-calls needs a document");
    return std::nullopt;
}

// The "3D Object" page's checks; false after printing the page's message.
template <class Setting, class Value>
bool InRange(const Setting& setting, const std::optional<Value>& value) {
    if (!value || setting.Accepts(*value))
        return true;
    std::cerr << RangeMessage(setting) << '\n';
    return false;
}

void PrintCall(const GlCall& call) {
    const std::string line = FormatGlCall(call);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

} // namespace

int RunGlCalls(const Arguments& args) {
    GlCallsOptions options;
    if (const std::optional<int> usage = ParseGlCallsOptions(args, options))
        return *usage;
    if (!InRange(settings::Sections, options.sections) ||
        !InRange(settings::PreviewSteps, options.steps) ||
        !InRange(settings::ExtrusionHeight, options.height))
        return kExitFailed;

    MemoryProfile profile;
    StderrPrompt prompt;
    CVorlanEditorDoc doc(profile, prompt);
    doc.OnNewDocument();
    if (!doc.OnOpenDocument(options.path) || prompt.Count() > 0)
        return kExitFailed;
    doc.Sections = options.sections.value_or(doc.Sections);
    doc.PreviewSteps = options.steps.value_or(doc.PreviewSteps);
    if (options.height)
        doc.ExtrusionHeight = static_cast<float>(*options.height);
    doc.flipNormals = options.flipNormals ? 1 : 0;

    if (options.prism && !doc.IsClosed()) {
        std::cerr << "vorlan: the curve is open; only a closed curve has a prism\n";
        return kExitFailed;
    }
    if (!options.prism && !doc.IsClosed() && doc.NodeCount() < 4) {
        std::cerr << "vorlan: an open curve needs four nodes or more for a lathe\n";
        return kExitFailed;
    }
    RecordingSink sink(PrintCall);
    const bool built = options.prism ? BuildPrismLists(doc, sink) : BuildLatheList(doc, sink);
    std::fflush(stdout);
    return built ? kExitOk : kExitFailed;
}
