#include "core/export/ObjWriter.h"

#include <charconv>

namespace {

// Locale-independent: a comma decimal separator must never reach the file.
void AppendNumber(std::string& out, float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendIndex(std::string& out, std::uint32_t zeroBased) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, zeroBased + 1);
    out.append(buffer, result.ptr);
}

void AppendVectors(std::string& out, const char* keyword, const std::vector<Vec3f>& vectors) {
    for (const Vec3f& v : vectors) {
        out += keyword;
        for (const float coordinate : v) {
            out += ' ';
            AppendNumber(out, coordinate);
        }
        out += '\n';
    }
}

} // namespace

std::string ObjText(const TriangleMesh& mesh) {
    std::string text = "# VorlanEditor mesh\no solid\n";
    text.reserve(40 * (mesh.positions.size() + mesh.normals.size() + mesh.triangles.size()));
    AppendVectors(text, "v", mesh.positions);
    AppendVectors(text, "vn", mesh.normals);
    for (const auto& triangle : mesh.triangles) {
        text += 'f';
        for (const MeshCorner& corner : triangle) {
            text += ' ';
            AppendIndex(text, corner.position);
            text += "//";
            AppendIndex(text, corner.normal);
        }
        text += '\n';
    }
    return text;
}
