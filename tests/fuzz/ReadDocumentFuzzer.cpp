// Feeds arbitrary bytes to the document reader and checks the curve's invariants after every
// read: the count equals the chain's length, the links agree both ways, a closed curve has at
// least three nodes, and the result saves and reads back unchanged.
#include "FuzzInput.h"
#include "ScriptedPrompt.h"
#include "core/doc/VorlanEditorDoc.h"
#include "core/platform/MemoryProfile.h"

#include <cstdint>

namespace {

void CheckInvariants(const CVorlanEditorDoc& doc) {
    int length = 0;
    const CNode* previous = nullptr;
    for (const CNode* node = doc.First(); node != nullptr; node = node->next) {
        Check(node->previous == previous);
        previous = node;
        ++length;
    }
    Check(previous == doc.Last());
    Check(length == doc.NodeCount());
    Check(!doc.IsClosed() || doc.NodeCount() >= 3);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryProfile profile;
    ScriptedPrompt prompt;
    CVorlanEditorDoc doc(profile, prompt);
    doc.LoadFromBytes(std::span(data, size));
    CheckInvariants(doc);

    const std::vector<unsigned char> saved = doc.SaveToBytes();
    CVorlanEditorDoc again(profile, prompt);
    again.LoadFromBytes(saved);
    CheckInvariants(again);
    Check(again.SaveToBytes() == saved);
    return 0;
}
