// A document over an in-memory profile and a scripted prompt, with helpers to lay out a
// curve and read it back in chain order.
#pragma once

#include "ScriptedPrompt.h"
#include "core/doc/VorlanEditorDoc.h"
#include "core/model/Point.h"
#include "core/platform/MemoryProfile.h"

#include <initializer_list>
#include <memory>
#include <vector>

struct NodeState {
    int x;
    int y;
    int selected;
    friend bool operator==(const NodeState&, const NodeState&) = default;
};

inline std::vector<NodeState> Nodes(const CVorlanEditorDoc& doc) {
    std::vector<NodeState> nodes;
    for (const CNode* node = doc.First(); node != nullptr; node = node->next)
        nodes.push_back({node->x, node->y, node->selected});
    return nodes;
}

inline CNode* NodeAt(CVorlanEditorDoc& doc, int index) {
    CNode* node = doc.First();
    while (node != nullptr && index-- > 0)
        node = node->next;
    return node;
}

// Appends the points to the document's curve (each an undo step) and closes it when asked.
inline void LayCurve(CVorlanEditorDoc& doc, const std::vector<Point>& points, bool closed) {
    for (const Point& point : points)
        doc.AddNode(point);
    if (closed)
        doc.ToggleOpenClose();
}

struct DocFixture {
    DocFixture() = default;
    DocFixture(const std::vector<Point>& points, bool closed) { SetCurve(points, closed); }

    MemoryProfile profile;
    ScriptedPrompt prompt;
    std::unique_ptr<CVorlanEditorDoc> doc = NewDoc();

    std::unique_ptr<CVorlanEditorDoc> NewDoc() {
        auto made = std::make_unique<CVorlanEditorDoc>(profile, prompt);
        made->OnNewDocument();
        return made;
    }

    // Appends the points (each an undo step) and closes the curve when asked.
    void Lay(std::initializer_list<Point> points, bool closed = false) {
        LayCurve(*doc, points, closed);
    }

    // A whole curve on a fresh document, left unmodified.
    void SetCurve(const std::vector<Point>& points, bool closed = false) {
        doc->OnNewDocument();
        LayCurve(*doc, points, closed);
        doc->SetModifiedFlag(false);
    }

    void Select(std::initializer_list<int> indexes) {
        for (int index : indexes)
            NodeAt(*doc, index)->selected = 1;
    }
};

inline std::vector<unsigned char> Bytes(std::initializer_list<int> values) {
    std::vector<unsigned char> bytes;
    for (int value : values)
        bytes.push_back(static_cast<unsigned char>(value));
    return bytes;
}
