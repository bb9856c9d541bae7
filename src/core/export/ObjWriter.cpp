/*
 * Formats a triangle mesh as Wavefront OBJ text, each line built directly in room asked of the
 * sink, with the pointer past its last character handed back through Used. The Put helpers return
 * the new end of the text, so nested calls write from the innermost outwards. Positions come
 * first, then normals, then the faces that index both.
 */
#include "core/export/ObjWriter.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

// The longest line: "f" and three corners of two 10-digit indices.
constexpr std::size_t kLongestLine = 80;

char* Text(unsigned char* at) {
    return reinterpret_cast<char*>(at);
}

unsigned char* Bytes(char* at) {
    return reinterpret_cast<unsigned char*>(at);
}

char* Put(char* at, std::string_view text) {
    return std::copy(text.begin(), text.end(), at);
}

// Locale-independent: a comma decimal separator must never reach the file.
char* PutNumber(char* at, float value) {
    return std::to_chars(at, at + 32, value).ptr;
}

// OBJ counts from 1, so mesh index 0 is written as 1.
char* PutIndex(char* at, std::uint32_t zeroBased) {
    return std::to_chars(at, at + 16, zeroBased + 1).ptr;
}

void WriteVectors(ByteSink& sink, std::string_view keyword, const std::vector<Vec3f>& vectors) {
    for (const Vec3f& v : vectors) {
        char* at = Put(Text(sink.Room(kLongestLine)), keyword);
        for (const float coordinate : v)
            at = PutNumber(Put(at, " "), coordinate);
        sink.Used(Bytes(Put(at, "\n")));
    }
}

} // namespace

void WriteObj(const TriangleMesh& mesh, ByteSink& sink) {
    sink.Used(Bytes(Put(Text(sink.Room(kLongestLine)), "# VorlanEditor mesh\no solid\n")));
    WriteVectors(sink, "v", mesh.positions);
    WriteVectors(sink, "vn", mesh.normals);
    for (const auto& triangle : mesh.triangles) {
        char* at = Put(Text(sink.Room(kLongestLine)), "f");
        // Position 0 with normal 4 becomes " 1//5"; the empty middle field is the texture
        // coordinate, which OBJ lets a corner omit.
        for (const MeshCorner& corner : triangle)
            at = PutIndex(Put(PutIndex(Put(at, " "), corner.position), "//"), corner.normal);
        sink.Used(Bytes(Put(at, "\n")));
    }
}

std::string ObjText(const TriangleMesh& mesh) {
    const auto bytes = CollectBytes([&mesh](ByteSink& sink) { WriteObj(mesh, sink); });
    return {bytes.begin(), bytes.end()};
}
