// The vertex records the GLU tessellator's combine step asks for while it fills a prism cap.
// They belong to the document and outlive the cap list's compilation; the next prism build and
// the document's end free them.
#pragma once

#include <array>
#include <cstddef>
#include <forward_list>

class TessAllocations {
public:
    TessAllocations() = default;
    TessAllocations(const TessAllocations&) = delete;
    TessAllocations& operator=(const TessAllocations&) = delete;

    // A new record holding the three coordinates, newest first; nullptr when memory is
    // exhausted, which the tessellator reports as an error of its own.
    double* Add(const double coordinates[3]);
    // Frees every record and empties the list.
    void Free();
    std::size_t Count() const { return m_count; }

private:
    std::forward_list<std::array<double, 3>> m_records;
    std::size_t m_count = 0;
};
