#include "core/mesh/Mesh.h"

#include <cassert>
#include <new>
#include <stdexcept>

bool Mesh::Reset(std::size_t vertices, std::size_t indices, std::size_t primitives) {
    m_positions.clear();
    m_normals.clear();
    m_indices.clear();
    m_primitives.clear();
    m_surfaces.clear();
    try {
        m_positions.reserve(vertices);
        m_normals.reserve(vertices);
        m_indices.reserve(indices);
        m_primitives.reserve(primitives);
    } catch (const std::bad_alloc&) {
        *this = Mesh();
        return false;
    } catch (const std::length_error&) {
        *this = Mesh();
        return false;
    }
    return true;
}

std::uint32_t Mesh::AddVertex(const MeshVector& position, const MeshVector& normal) {
    m_positions.push_back(position);
    m_normals.push_back(normal);
    return static_cast<std::uint32_t>(m_positions.size() - 1);
}

void Mesh::AddVertices(std::size_t count) {
    m_positions.resize(m_positions.size() + count);
    m_normals.resize(m_normals.size() + count);
}

void Mesh::BeginSurface(FrontWinding front) {
    m_surfaces.push_back({static_cast<std::uint32_t>(m_primitives.size()), 0, front});
}

void Mesh::BeginPrimitive(PrimitiveKind kind) {
    assert(!m_surfaces.empty() && "a primitive belongs to a surface");
    m_primitives.push_back({kind, static_cast<std::uint32_t>(m_indices.size()), 0});
    ++m_surfaces.back().primitiveCount;
}

void Mesh::AddIndex(std::uint32_t vertex) {
    assert(!m_primitives.empty() && vertex < m_positions.size() && "an index names a vertex");
    m_indices.push_back(vertex);
    ++m_primitives.back().indexCount;
}
