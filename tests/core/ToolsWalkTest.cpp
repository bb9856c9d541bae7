// A seeded random walk of mouse, key, tool, selection and undo events through the tools and
// the document, checking after every event that the chain is whole and that the current node
// and every group member lie in it. ./test walks briefly; scripts/tools-walk.sh walks long
// under AddressSanitizer and UBSan (VORLAN_WALK_EVENTS, VORLAN_WALK_SEED).
#include "ToolsFixture.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <set>

namespace {

long EnvOr(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::strtol(value, nullptr, 10) : fallback;
}

// Empty when the chain and everything that refers into it agree.
std::string Fault(const CVorlanEditorDoc& doc, const EditorTools& tools) {
    std::set<const CNode*> chain;
    const CNode* previous = nullptr;
    for (const CNode* node = doc.First(); node != nullptr; node = node->next) {
        if (node->previous != previous)
            return "a backward link disagrees";
        if (!chain.insert(node).second)
            return "the chain loops";
        previous = node;
    }
    if (doc.Last() != previous)
        return "the last node is not the chain's end";
    if (static_cast<int>(chain.size()) != doc.NodeCount())
        return "the count differs from the chain";
    if (doc.Current() != nullptr && chain.count(doc.Current()) == 0)
        return "the current node is not in the chain";
    if (doc.IsClosed() && doc.NodeCount() < 3)
        return "a closed curve of fewer than three nodes";
    for (const GroupEntry& entry : tools.Group().Entries())
        if (chain.count(entry.node) == 0)
            return "a group entry outlives its node";
    return {};
}

class Walker {
public:
    Walker(ToolsFixture& f, unsigned seed) : m_f(f), m_random(seed) {}

    void Step() {
        switch (Pick(0, 19)) {
        case 0:
        case 1:
        case 2:
            m_f.tools.Press(MousePoint());
            break;
        case 3:
        case 4:
        case 5:
        case 6:
            m_f.tools.Move(MousePoint());
            break;
        case 7:
        case 8:
            m_f.tools.Release(MousePoint());
            break;
        case 9:
            m_f.tools.SetTool(static_cast<Tool>(Pick(1, 6)));
            break;
        case 10:
            m_f.tools.Key(ToolKey::Tab);
            break;
        case 11:
            if (Pick(0, 3) == 0)
                m_f.tools.Key(ToolKey::Delete);
            break;
        case 12:
            m_f.doc->Undo();
            break;
        case 13:
            m_f.doc->Redo();
            break;
        case 14:
            m_f.doc->SelectAll();
            break;
        case 15:
            m_f.doc->DeselectAll();
            break;
        case 16:
            Pick(0, 1) == 0 ? m_f.tools.XMirror() : m_f.tools.YMirror();
            break;
        case 17:
            m_f.doc->ToggleOpenClose();
            break;
        case 18:
            m_f.tools.SetGrid(Pick(0, 1) == 0, Pick(3, 30));
            break;
        default:
            if (Pick(0, 40) == 0) {
                m_f.doc->OnNewDocument();
                m_f.tools.OnInitialUpdate();
            } else {
                m_f.tools.SetTool(Tool::Add);
                m_f.tools.Press(MousePoint());
            }
            break;
        }
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }

    // Mostly near an existing node, so that the hit tests find something.
    Point MousePoint() {
        const int n = m_f.doc->NodeCount();
        if (n > 0 && Pick(0, 2) != 0) {
            const CNode* node = NodeAt(*m_f.doc, Pick(0, n - 1));
            return {Near(node->x), Near(node->y)};
        }
        return {Pick(-50, 1100), Pick(-50, 1100)};
    }

    // A view's mouse point is a pixel of its window plus the scroll position, so it stays
    // within 16 bits also beside a node that repeated scaling took to the 32-bit edge.
    int Near(int coordinate) {
        constexpr std::int64_t kReach = std::numeric_limits<std::int16_t>::max();
        return static_cast<int>(
            std::clamp<std::int64_t>(std::int64_t{coordinate} + Pick(-6, 6), -kReach, kReach));
    }

    ToolsFixture& m_f;
    std::mt19937 m_random;
};

TEST(ToolsWalk, EveryEventLeavesTheChainAndTheGroupConsistent) {
    const long events = EnvOr("VORLAN_WALK_EVENTS", 20000);
    const auto seed = static_cast<unsigned>(EnvOr("VORLAN_WALK_SEED", 1102));
    ToolsFixture f;
    f.prompt.answers.clear();
    Walker walker(f, seed);
    std::set<ToolState> visited;
    int mostNodes = 0;
    for (long i = 0; i < events; ++i) {
        walker.Step();
        const std::string fault = Fault(*f.doc, f.tools);
        ASSERT_TRUE(fault.empty()) << fault << " after event " << i << " (seed " << seed << ")";
        visited.insert(f.tools.State());
        mostNodes = std::max(mostNodes, f.doc->NodeCount());
    }
    // A walk that never reached a drag would prove nothing about them.
    EXPECT_EQ(visited.size(), 6u) << "every state of the tools, idle included";
    EXPECT_GE(mostNodes, 5) << "curves long enough for the five-point drag window";
    std::printf("%ld events, seed %u, up to %d nodes\n", events, seed, mostNodes);
}

} // namespace
