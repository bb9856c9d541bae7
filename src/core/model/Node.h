// One node of the curve: integer coordinates in the editor's curve space, a selection mark
// and its links in the document's chain, which owns it.
#pragma once

#include <cstdint>

class CNode {
public:
    CNode(std::int32_t px, std::int32_t py, std::int32_t mark = 0) : x(px), y(py), selected(mark) {}

    std::int32_t x;
    std::int32_t y;
    std::int32_t selected; // any non-zero value counts as selected
    CNode* next = nullptr;
    CNode* previous = nullptr;
};
