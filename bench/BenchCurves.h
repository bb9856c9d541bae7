// Loads a long closed curve into a document in one go, without a checkpoint per node, as
// the benchmarks' inputs.
#pragma once

#include "core/doc/Archive.h"
#include "core/doc/VorlanEditorDoc.h"

#include <vector>

struct BenchNode {
    int x;
    int y;
    int selected;
};

// `nodeAt(i)` gives node i of `count`.
template <typename NodeAt> void LoadClosedCurve(CVorlanEditorDoc& doc, int count, NodeAt nodeAt) {
    std::vector<unsigned char> bytes;
    Archive archive(bytes);
    archive.WriteString(CVorlanEditorDoc::kMagic);
    archive.WriteInt32(1);
    archive.WriteInt32(count);
    for (int i = 0; i < count; ++i) {
        const BenchNode node = nodeAt(i);
        archive.WriteInt32(node.x);
        archive.WriteInt32(node.y);
        archive.WriteInt32(node.selected);
    }
    archive.Close();
    doc.LoadFromBytes(bytes);
}
