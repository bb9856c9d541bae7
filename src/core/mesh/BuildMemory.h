// The mesh builders' working storage: every allocation is checked and counted against the
// build's limit, so that a build too large for memory fails cleanly instead of aborting.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <sys/mman.h>
#include <vector>

// The most bytes of working storage one build may take. Without a limit only the heap
// bounds it; tests lower it to reach the memory failure path.
struct MemoryLimit {
    std::size_t bytes = std::numeric_limits<std::size_t>::max();
};

class BuildMemory {
public:
    explicit BuildMemory(MemoryLimit limit) : m_left(limit.bytes) {}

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

    // Counts rows × columns elements of `size` bytes that the caller allocates itself; false
    // when they would pass the limit.
    bool Take(std::size_t rows, std::size_t columns, std::size_t size) {
        if (columns != 0 && rows > m_left / size / columns)
            return false;
        m_left -= rows * columns * size;
        return true;
    }

private:
    std::size_t m_left;
};

// Runs `grow` (a vector's reserve or resize); false when the size does not fit in memory or
// the heap is exhausted.
template <class Grow> bool GrowWithinMemory(Grow&& grow) {
    try {
        grow();
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

// What a build came to: a mesh, no solid for this curve, or a failure for want of memory
// (the caller tells the user in its own words).
enum class BuildResult { Built, NoSolid, OutOfMemory };

// Reserves room for `count` elements and asks the system to back it with huge pages where it
// can: a mesh of millions of triangles then fills its memory with a few hundred page faults
// instead of tens of thousands, which otherwise take as long as building it.
template <class T> void ReserveLarge(std::vector<T>& vector, std::size_t count) {
    vector.reserve(count);
    constexpr std::uintptr_t kHugePage = 2 << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(vector.data());
    const std::uintptr_t begin = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (start + vector.capacity() * sizeof(T)) & ~(kHugePage - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}
