// `vorlan info` and `vorlan convert`: reading documents and writing them in the current
// version.
#include "cli/CommandLine.h"
#include "core/doc/VorlanEditorDoc.h"
#include "core/platform/MemoryProfile.h"
#include "core/platform/SameFile.h"

#include <iostream>

namespace {

// A document as Open leaves it, over a fresh profile, reporting to stderr.
struct OpenedDocument {
    MemoryProfile profile;
    StderrPrompt prompt;
    CVorlanEditorDoc doc{profile, prompt};
    bool opened;

    explicit OpenedDocument(const std::string& path) : opened(OpenDocument(doc, path)) {}
};

} // namespace

int RunInfo(const Arguments& args) {
    if (args.size() != 1)
        return UsageError("info takes one document");
    OpenedDocument opened(args[0]);
    if (!opened.opened)
        return kExitFailed;
    const CVorlanEditorDoc& doc = opened.doc;
    const StderrPrompt& prompt = opened.prompt;
    // A file that is not a document opens as an empty one with a message; it has nothing
    // to show.
    if (prompt.Count() > 0 && doc.NodeCount() == 0)
        return kExitFailed;
    std::cout << "version " << doc.LoadedVersion() << '\n'
              << "closed " << (doc.IsClosed() ? 1 : 0) << '\n'
              << "nodes " << doc.NodeCount() << '\n';
    for (const CNode* node = doc.First(); node != nullptr; node = node->next)
        std::cout << node->x << ' ' << node->y << ' ' << node->selected << '\n';
    return FinishStandardOutput(prompt.Count() > 0 ? kExitFailed : kExitOk);
}

int RunConvert(const Arguments& args) {
    if (args.size() != 2)
        return UsageError("convert takes an input and an output document");
    const std::string output = OutputPath(args[1]);
    if (IsSameFile(args[0], output))
        return RefuseOverwritingInput(output);
    OpenedDocument opened(args[0]);
    if (!opened.opened || opened.prompt.Count() > 0)
        return kExitFailed;
    return opened.doc.OnSaveDocument(output) ? kExitOk : kExitFailed;
}
