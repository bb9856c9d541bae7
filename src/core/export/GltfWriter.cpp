/*
 * Packs a triangle mesh into a binary glTF file. The mesh indexes positions and normals separately
 * while glTF has one index for both, so SplitByNormal first makes a vertex of each distinct pair,
 * numbered by VertexNumbering. GlbBytes then lays positions, normals and indices in one buffer,
 * describes it in JSON, and wraps both as padded chunks behind a header. GltfVertexCount runs the
 * same numbering alone, so its count agrees with the file.
 */
#include "core/export/GltfWriter.h"

#include "core/export/MeshBytes.h"
#include "core/mesh/BuildMemory.h"
#include "core/settings/ColourRef.h"

#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace {

constexpr std::uint32_t kGlbMagic = 0x46546C67; // "glTF"
constexpr std::uint32_t kJsonChunk = 0x4E4F534A;
constexpr std::uint32_t kBinChunk = 0x004E4942;
constexpr int kFloat = 5126;
constexpr int kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;

// Positions and normals run in parallel, one of each for a vertex; indices holds three entries for
// each triangle.
struct Vertices {
    std::vector<Vec3f> positions;
    std::vector<Vec3f> normals;
    std::vector<std::uint32_t> indices;
};

// Numbers the distinct position and normal pairs of the corners in the order they first
// occur. A position meets one normal where the surface is smooth and two on a crease: those
// are held beside the position; only a pole's many normals and a prism rim's third go to a map.
class VertexNumbering {
public:
    // One slot for each position, so a corner's position must be an index into the mesh's
    // positions.
    explicit VertexNumbering(std::size_t positions) {
        ReserveLarge(m_slots, positions);
        m_slots.resize(positions);
    }

    // The corner's vertex, and whether this corner made it.
    std::pair<std::uint32_t, bool> Number(const MeshCorner& corner) {
        Slot& slot = m_slots[corner.position];
        // Places fill from the front, so the first free one proves that the normal is new here. If
        // position 5 comes with normals 9, 9 and 12 in a new numbering, the results are vertex 0
        // new, vertex 0 again, and vertex 1 new.
        for (std::size_t i = 0; i < kHeld; ++i) {
            if (slot.normals[i] == corner.normal)
                return {slot.vertices[i], false};
            if (slot.normals[i] == kNone) {
                slot.normals[i] = corner.normal;
                slot.vertices[i] = m_count;
                return {m_count++, true};
            }
        }
        // Position in the high 32 bits and normal in the low ones, so two different pairs cannot
        // share a key.
        const std::uint64_t key = std::uint64_t{corner.position} << 32 | corner.normal;
        // try_emplace keeps an entry that is already there, so m_count is used up just when the
        // pair is new.
        const auto [found, isNew] = m_more.try_emplace(key, m_count);
        if (isNew)
            ++m_count;
        return {found->second, isNew};
    }

    std::uint32_t Count() const { return m_count; }

private:
    static constexpr std::size_t kHeld = 2;
    static constexpr std::uint32_t kNone = UINT32_MAX; // no normal index reaches it
    struct Slot {
        std::array<std::uint32_t, kHeld> normals{kNone, kNone};
        // Left unset on purpose of the layout: an entry has meaning once the normal at the same
        // place is no longer kNone.
        std::array<std::uint32_t, kHeld> vertices;
    };
    std::vector<Slot> m_slots;
    std::unordered_map<std::uint64_t, std::uint32_t> m_more;
    std::uint32_t m_count = 0;
};

Vertices SplitByNormal(const TriangleMesh& mesh) {
    Vertices vertices;
    VertexNumbering numbering(mesh.positions.size());
    vertices.indices.reserve(mesh.triangles.size() * 3);
    for (const auto& triangle : mesh.triangles)
        for (const MeshCorner& corner : triangle) {
            const auto [vertex, isNew] = numbering.Number(corner);
            // New vertices are numbered 0, 1, 2 and so on, and appended in that same order, so a
            // vertex's number is also its place in both vectors. Skipping or reordering a push
            // would break the indices.
            if (isNew) {
                vertices.positions.push_back(mesh.positions[corner.position]);
                vertices.normals.push_back(mesh.normals[corner.normal]);
            }
            vertices.indices.push_back(vertex);
        }
    return vertices;
}

// glTF's colours are linear; the preview's colour is an sRGB one.
double LinearComponent(std::uint32_t colour, Channel channel) {
    // The byte becomes a value from 0 to 1 and then goes through the sRGB curve: 0 and 255 give 0
    // and 1, while 128 gives about 0.216.
    const double c = ColourByte(colour, channel) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

void AppendPadded(std::vector<unsigned char>& out, const std::vector<unsigned char>& chunk,
                  std::uint32_t type, unsigned char pad) {
    // Rounds up to a multiple of four, as the format aligns its chunks: 13 bytes become 16, and 16
    // stay 16. The stored length includes the padding.
    const std::size_t padded = (chunk.size() + 3) / 4 * 4;
    AppendUint32(out, static_cast<std::uint32_t>(padded));
    AppendUint32(out, type);
    out.insert(out.end(), chunk.begin(), chunk.end());
    out.resize(out.size() + padded - chunk.size(), pad);
}

// Starts from the opposite extreme, so the first position replaces it on all three axes. The
// format requires these bounds for the positions.
nlohmann::json Bounds(const std::vector<Vec3f>& positions, bool largest) {
    std::array<float, 3> bound{};
    bound.fill(largest ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max());
    for (const Vec3f& p : positions)
        for (int i = 0; i < 3; ++i)
            bound[i] = largest ? std::max(bound[i], p[i]) : std::min(bound[i], p[i]);
    return nlohmann::json::array({bound[0], bound[1], bound[2]});
}

} // namespace

std::size_t GltfVertexCount(const TriangleMesh& mesh) {
    VertexNumbering numbering(mesh.positions.size());
    for (const auto& triangle : mesh.triangles)
        for (const MeshCorner& corner : triangle)
            numbering.Number(corner);
    return numbering.Count();
}

std::vector<unsigned char> GlbBytes(const TriangleMesh& mesh, std::uint32_t colour) {
    const Vertices vertices = SplitByNormal(mesh);
    std::vector<unsigned char> bin;
    // A vector is three floats of four bytes.
    const std::size_t vectorBytes = vertices.positions.size() * 12;
    bin.reserve(2 * vectorBytes + vertices.indices.size() * 4);
    // The size is set for the vectors alone, which are stored in place through a pointer; the
    // indices are appended after them. The buffer views below rely on this order: positions at 0,
    // normals at vectorBytes, indices at 2 * vectorBytes.
    bin.resize(2 * vectorBytes);
    unsigned char* at = bin.data();
    for (const auto* vectors : {&vertices.positions, &vertices.normals})
        for (const Vec3f& v : *vectors)
            at = StoreFloats(at, v.data(), 3);
    for (const std::uint32_t index : vertices.indices)
        AppendUint32(bin, index);

    const auto count = vertices.positions.size();
    // The parts refer to each other by their place in the arrays: POSITION, NORMAL and indices
    // name accessors 0, 1 and 2, which name the buffer views of the same numbers. Inserting an
    // entry in the middle means renumbering these references.
    nlohmann::json gltf = {
        {"asset", {{"version", "2.0"}, {"generator", "VorlanEditor"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes", {{{"mesh", 0}, {"name", "solid"}}}},
        {"meshes",
         {{{"name", "solid"},
           {"primitives",
            {{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}}},
              {"indices", 2},
              {"material", 0}}}}}}},
        {"materials",
         {{{"name", "object"},
           {"pbrMetallicRoughness",
            {{"baseColorFactor",
              {LinearComponent(colour, Channel::Red), LinearComponent(colour, Channel::Green),
               LinearComponent(colour, Channel::Blue), 1.0}},
             {"metallicFactor", 0.0},
             {"roughnessFactor", 0.5}}}}}},
        {"buffers", {{{"byteLength", bin.size()}}}},
        {"bufferViews",
         {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", vectorBytes}, {"target", kArrayBuffer}},
          {{"buffer", 0},
           {"byteOffset", vectorBytes},
           {"byteLength", vectorBytes},
           {"target", kArrayBuffer}},
          {{"buffer", 0},
           {"byteOffset", 2 * vectorBytes},
           {"byteLength", vertices.indices.size() * 4},
           {"target", kElementArrayBuffer}}}},
        {"accessors",
         {{{"bufferView", 0},
           {"componentType", kFloat},
           {"count", count},
           {"type", "VEC3"},
           {"min", Bounds(vertices.positions, false)},
           {"max", Bounds(vertices.positions, true)}},
          {{"bufferView", 1}, {"componentType", kFloat}, {"count", count}, {"type", "VEC3"}},
          {{"bufferView", 2},
           {"componentType", kUnsignedInt},
           {"count", vertices.indices.size()},
           {"type", "SCALAR"}}}}};
    const std::string json = gltf.dump();

    std::vector<unsigned char> glb;
    // A 12-byte file header, 8 bytes ahead of each chunk, and at most 3 bytes of padding after
    // each.
    glb.reserve(12 + 8 + json.size() + 3 + 8 + bin.size() + 3);
    AppendUint32(glb, kGlbMagic);
    AppendUint32(glb, 2);
    AppendUint32(glb, 0); // total length, filled in below
    // The JSON chunk must come first and is padded with spaces, which a parser skips; the binary
    // one is padded with zeros.
    AppendPadded(glb, std::vector<unsigned char>(json.begin(), json.end()), kJsonChunk, ' ');
    AppendPadded(glb, bin, kBinChunk, 0);
    const auto length = static_cast<std::uint32_t>(glb.size());
    // The length covers the whole file, header included, so it is known only now. It goes to bytes
    // 8 to 11, lowest byte first: a length of 1000 is stored as E8 03 00 00.
    for (int i = 0; i < 4; ++i)
        glb[8 + i] = static_cast<unsigned char>(length >> (8 * i));
    return glb;
}
