// A solid's surface as data: vertices (a position and a normal each) and primitives that index
// them, grouped into surfaces of one facing. The builders fill it from a curve; the preview
// plays it into OpenGL, and anything that wants plain triangles walks ForEachTriangle.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// The prism's numbers: whoever plays a mesh hands on the very numbers its builder computed.
struct MeshVector {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    friend bool operator==(const MeshVector&, const MeshVector&) = default;
};

// A vertex of a single-precision mesh (the lathe's), laid out as the pane's vertex buffers
// take it, so that the builder writes each vertex once in its final form.
struct SingleVertex {
    float position[3];
    float normal[3];
};

// Leaves new elements uninitialized: a builder overwrites them all, and zeroing them first
// would be one more pass over the mesh's largest array.
template <class T> struct UninitializedAllocator : std::allocator<T> {
    template <class U> struct rebind { using other = UninitializedAllocator<U>; };
    UninitializedAllocator() = default;
    template <class U> UninitializedAllocator(const UninitializedAllocator<U>&) {}
    template <class U> void construct(U* at) { ::new (static_cast<void*>(at)) U; }
    template <class U, class... Args> void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

enum class MeshPrecision : std::uint8_t { Double, Single };

enum class PrimitiveKind : std::uint8_t { Triangles, TriangleStrip, TriangleFan, QuadStrip };

// A run of indices read as one primitive.
struct MeshPrimitive {
    PrimitiveKind kind;
    std::uint32_t firstIndex;
    std::uint32_t indexCount;
};

// Which winding of a surface's triangles, seen from outside, faces the viewer.
enum class FrontWinding : std::uint8_t { CounterClockwise, Clockwise };

// A run of primitives that share a facing (a wall, a cap).
struct MeshSurface {
    std::uint32_t firstPrimitive = 0;
    std::uint32_t primitiveCount = 0;
    FrontWinding front = FrontWinding::CounterClockwise;
};

// Its vertices are doubles (Positions, Normals) or single-precision (SingleVertices), as
// Prepare asked; Position and Normal read either kind.
class Mesh {
public:
    using Indexes = std::vector<std::uint32_t, UninitializedAllocator<std::uint32_t>>;

    MeshPrecision Precision() const { return m_precision; }
    const std::vector<MeshVector>& Positions() const { return m_positions; }
    const std::vector<MeshVector>& Normals() const { return m_normals; }
    const SingleVertex* SingleVertices() const { return m_single.data(); }
    MeshVector Position(std::uint32_t vertex) const {
        return m_precision == MeshPrecision::Single ? Widen(m_single[vertex].position)
                                                    : m_positions[vertex];
    }
    MeshVector Normal(std::uint32_t vertex) const {
        return m_precision == MeshPrecision::Single ? Widen(m_single[vertex].normal)
                                                    : m_normals[vertex];
    }
    const Indexes& Indices() const { return m_indices; }
    const std::vector<MeshPrimitive>& Primitives() const { return m_primitives; }
    const std::vector<MeshSurface>& Surfaces() const { return m_surfaces; }
    std::size_t VertexCount() const { return m_positions.size() + m_single.size(); }

    // Empties the mesh and makes room for the sizes given, keeping the storage it already has,
    // so that a builder filling the same mesh again allocates nothing; false when the sizes do
    // not fit in memory, the mesh then unchanged.
    bool Prepare(std::size_t vertices, std::size_t indices, std::size_t primitives,
                 MeshPrecision precision = MeshPrecision::Double);

    std::uint32_t AddVertex(const MeshVector& position, const MeshVector& normal);
    // Appends `count` zero vertices, for a mesh whose indices are all that is read of it.
    void AddVertices(std::size_t count);
    // Appends `count` single-precision vertices, left for the builder to write, and returns
    // the first.
    SingleVertex* AddSingleVertices(std::size_t count);
    SingleVertex* MutableSingleVertices() { return m_single.data(); }
    // Starts a surface; the primitives begun after it belong to it.
    void BeginSurface(FrontWinding front);
    // Starts a primitive; the indices added after it belong to it.
    void BeginPrimitive(PrimitiveKind kind);
    void AddIndex(std::uint32_t vertex);
    // Appends `count` indices to the current primitive and returns where they go, for a
    // builder that writes them in place.
    std::uint32_t* AddIndices(std::size_t count);

    // Calls triangle(a, b, c) for every triangle of the surface, wound so that a
    // counter-clockwise turn faces the viewer; strips, fans and quad strips are split,
    // degenerate triangles included.
    template <class Triangle>
    void ForEachTriangle(const MeshSurface& surface, Triangle&& triangle) const;

private:
    static MeshVector Widen(const float (&v)[3]) { return {v[0], v[1], v[2]}; }

    MeshPrecision m_precision = MeshPrecision::Double;
    std::vector<MeshVector> m_positions;
    std::vector<MeshVector> m_normals;
    std::vector<SingleVertex, UninitializedAllocator<SingleVertex>> m_single;
    Indexes m_indices;
    std::vector<MeshPrimitive> m_primitives;
    std::vector<MeshSurface> m_surfaces;
};

template <class Triangle>
void Mesh::ForEachTriangle(const MeshSurface& surface, Triangle&& triangle) const {
    const bool reversed = surface.front == FrontWinding::Clockwise;
    const auto wind = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        if (reversed)
            triangle(a, c, b);
        else
            triangle(a, b, c);
    };
    for (std::uint32_t p = 0; p < surface.primitiveCount; ++p) {
        const MeshPrimitive& primitive = m_primitives[surface.firstPrimitive + p];
        const std::uint32_t* at = m_indices.data() + primitive.firstIndex;
        const std::uint32_t n = primitive.indexCount;
        switch (primitive.kind) {
        case PrimitiveKind::Triangles:
            for (std::uint32_t i = 0; i + 2 < n; i += 3)
                wind(at[i], at[i + 1], at[i + 2]);
            break;
        case PrimitiveKind::TriangleFan:
            for (std::uint32_t i = 1; i + 1 < n; ++i)
                wind(at[0], at[i], at[i + 1]);
            break;
        case PrimitiveKind::TriangleStrip:
            // Every second triangle of a strip runs the other way round.
            for (std::uint32_t i = 0; i + 2 < n; ++i) {
                if (i % 2 == 0)
                    wind(at[i], at[i + 1], at[i + 2]);
                else
                    wind(at[i + 1], at[i], at[i + 2]);
            }
            break;
        case PrimitiveKind::QuadStrip:
            // Quad (v0 v1 v3 v2) of each step, as OpenGL winds it.
            for (std::uint32_t i = 0; i + 3 < n; i += 2) {
                wind(at[i], at[i + 1], at[i + 3]);
                wind(at[i], at[i + 3], at[i + 2]);
            }
            break;
        }
    }
}
