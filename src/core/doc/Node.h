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

struct CPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const CPoint&, const CPoint&) = default;
};

// Left and top inclusive, right and bottom exclusive once normalised.
struct CRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};
