/*
 * Builds a mesh by appending to flat arrays: Prepare empties them and sets the precision, then
 * vertices, surfaces, primitives and indices follow. A surface or primitive holds just a start and
 * a count, and the count grows on the newest entry, so one run must be complete before the next
 * begins. AddIndex asserts that its vertex exists, so vertices go in first.
 */
#include "core/mesh/Mesh.h"

#include "core/mesh/BuildMemory.h"

#include <cassert>

namespace {

// Makes `spare` big enough for `size` elements when `kept` is not; false when memory runs out.
template <class Vector> bool MakeRoom(const Vector& kept, std::size_t size, Vector& spare) {
    return kept.capacity() >= size || GrowWithinMemory([&] { spare.reserve(size); });
}

// An empty spare never replaces room for 100 elements, and clear drops the elements while keeping
// that capacity.
template <class Vector> void TakeRoom(Vector& kept, Vector& spare) {
    if (spare.capacity() > kept.capacity())
        kept.swap(spare);
    kept.clear();
}

} // namespace

bool Mesh::Prepare(std::size_t vertices, std::size_t indices, std::size_t primitives,
                   MeshPrecision precision) {
    const bool single = precision == MeshPrecision::Single;
    // New storage is gathered in locals, and the members change only once all five requests have
    // succeeded, so a failure partway replaces nothing.
    std::vector<MeshVector> positions;
    std::vector<MeshVector> normals;
    decltype(m_single) singleRoom;
    Indexes indexRoom;
    std::vector<MeshPrimitive> primitiveRoom;
    // The precision not in use asks for 0 elements, which any capacity meets; its arrays are still
    // emptied below because VertexCount adds both kinds.
    if (!MakeRoom(m_positions, single ? 0 : vertices, positions) ||
        !MakeRoom(m_normals, single ? 0 : vertices, normals) ||
        !MakeRoom(m_single, single ? vertices : 0, singleRoom) ||
        !MakeRoom(m_indices, indices, indexRoom) ||
        !MakeRoom(m_primitives, primitives, primitiveRoom))
        return false;
    m_precision = precision;
    TakeRoom(m_positions, positions);
    TakeRoom(m_normals, normals);
    TakeRoom(m_single, singleRoom);
    TakeRoom(m_indices, indexRoom);
    TakeRoom(m_primitives, primitiveRoom);
    m_surfaces.clear();
    return true;
}

std::uint32_t Mesh::AddVertex(const MeshVector& position, const MeshVector& normal) {
    assert(m_precision == MeshPrecision::Double && "a double vertex goes into a double mesh");
    m_positions.push_back(position);
    m_normals.push_back(normal);
    return static_cast<std::uint32_t>(m_positions.size() - 1);
}

void Mesh::AddVertices(std::size_t count) {
    assert(m_precision == MeshPrecision::Double && "double vertices go into a double mesh");
    m_positions.resize(m_positions.size() + count);
    m_normals.resize(m_normals.size() + count);
}

SingleVertex* Mesh::AddSingleVertices(std::size_t count) {
    assert(m_precision == MeshPrecision::Single && "single vertices go into a single mesh");
    const std::size_t first = m_single.size();
    m_single.resize(first + count);
    return m_single.data() + first;
}

void Mesh::BeginSurface(FrontWinding front) {
    m_surfaces.push_back({static_cast<std::uint32_t>(m_primitives.size()), 0, front});
}

void Mesh::BeginPrimitive(PrimitiveKind kind) {
    assert(!m_surfaces.empty() && "a primitive belongs to a surface");
    // With 6 indices stored, the new primitive starts at index 6 with a count of 0.
    m_primitives.push_back({kind, static_cast<std::uint32_t>(m_indices.size()), 0});
    ++m_surfaces.back().primitiveCount;
}

void Mesh::AddIndex(std::uint32_t vertex) {
    assert(!m_primitives.empty() && vertex < VertexCount() && "an index names a vertex");
    m_indices.push_back(vertex);
    ++m_primitives.back().indexCount;
}

std::uint32_t* Mesh::AddIndices(std::size_t count) {
    assert(!m_primitives.empty() && "indices belong to a primitive");
    const std::size_t first = m_indices.size();
    m_indices.resize(first + count);
    m_primitives.back().indexCount += static_cast<std::uint32_t>(count);
    // The pointer holds until m_indices next reallocates, and the new elements are uninitialized,
    // so the caller must write all of them before they are read.
    return m_indices.data() + first;
}
