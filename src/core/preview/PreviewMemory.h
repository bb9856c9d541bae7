// The mesh builders' working storage: every allocation is checked and counted against the
// build's limit, and a failure is reported to the user the way the preview does it.
#pragma once

#include "core/preview/PreviewLists.h"

#include <cstddef>
#include <memory>
#include <new>

class Prompt;

class PreviewMemory {
public:
    explicit PreviewMemory(PreviewMemoryLimit limit) : m_left(limit.bytes) {}

    // rows × columns uninitialised elements, or nothing when the size does not fit in
    // memory, would pass the limit, or the heap is exhausted.
    template <class T> std::unique_ptr<T[]> Allocate(std::size_t rows, std::size_t columns) {
        if (columns != 0 && rows > m_left / sizeof(T) / columns)
            return nullptr;
        const std::size_t count = rows * columns;
        std::unique_ptr<T[]> block(new (std::nothrow) T[count]);
        if (block)
            m_left -= count * sizeof(T);
        return block;
    }

private:
    std::size_t m_left;
};

// How often the memory message is offered to a prompt that cannot show it.
inline constexpr int kMemoryMessageAttempts = 10;

// Shows "   Insufficient Memory for Preview!" until the box has been seen (at most
// kMemoryMessageAttempts times), and returns false for the builder to hand on.
bool ReportInsufficientMemory(Prompt& prompt);
