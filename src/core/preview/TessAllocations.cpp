#include "core/preview/TessAllocations.h"

#include <new>

double* TessAllocations::Add(const double coordinates[3]) {
    // Called from inside the C tessellator: no exception may leave.
    try {
        m_records.push_front({coordinates[0], coordinates[1], coordinates[2]});
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    ++m_count;
    return m_records.front().data();
}

void TessAllocations::Free() {
    m_records.clear();
    m_count = 0;
}
