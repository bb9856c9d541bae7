/*
 * Builds a one-object model through lib3mf and returns the package it writes, or a failure text.
 * The mesh is first copied into the library's own vertex and triangle arrays, whose hash seeds the
 * identifiers. Then the model, the object, the build item and the writer are made in that order,
 * each depending on the ones before. Every object obtained goes into a Handle, so an early return
 * releases what exists so far.
 */
#include "core/export/ThreeMfWriter.h"

#include "core/platform/Fnv1a.h"

#include <Model/COM/NMR_DLLInterfaces.h>
#include <cstdio>
#include <memory>
#include <string_view>

namespace {

using namespace NMR;

// unique_ptr calls this only for a pointer that is not null, so a Handle may wrap the result of a
// step that failed or never ran.
struct Release {
    void operator()(PLib3MFBase* instance) const { lib3mf_release(instance); }
};
template <class T> using Handle = std::unique_ptr<T, Release>;

// A name-based identifier in the form the package takes, "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx",
// from the mesh's hash and what it names.
std::string Identifier(const Fnv1a64& mesh, std::string_view what) {
    // Both halves start from a copy of the mesh's hash, so the caller can reuse it for the next
    // name. The added "/" makes the second half differ from the first.
    const std::uint64_t high = Fnv1a64(mesh).Add(what).Value();
    const std::uint64_t low = Fnv1a64(mesh).Add(what).Add("/").Value();
    char text[40];
    // The masks make room for the fixed bits of a UUID: the third group always starts with 5, the
    // version for name-based ones, and the fourth lies between 8000 and bfff, the standard
    // variant. The text takes 36 characters and the terminator, which fits the buffer.
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx",
                  static_cast<unsigned>(high >> 32), static_cast<unsigned>(high >> 16 & 0xFFFF),
                  static_cast<unsigned>(0x5000 | (high & 0x0FFF)),
                  static_cast<unsigned>(0x8000 | (low >> 48 & 0x3FFF)),
                  static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

Fnv1a64 HashOf(const std::vector<MODELMESHVERTEX>& vertices,
               const std::vector<MODELMESHTRIANGLE>& triangles) {
    // Covers the raw bytes, vertices before triangles, so reordering either list changes every
    // identifier even when the shape is the same.
    Fnv1a64 hash;
    hash.Add({reinterpret_cast<const char*>(vertices.data()),
              vertices.size() * sizeof(MODELMESHVERTEX)});
    hash.Add({reinterpret_cast<const char*>(triangles.data()),
              triangles.size() * sizeof(MODELMESHTRIANGLE)});
    return hash;
}

// What went wrong, in the library's words when it has some.
std::string Failure(PLib3MFBase* instance, const char* step) {
    // Without an instance there is nobody to ask, and the text names just the step. The message is
    // copied into the string while the caller still holds the instance.
    DWORD code = 0;
    LPCSTR message = nullptr;
    std::string failure = std::string("3MF ") + step + " failed";
    if (instance != nullptr && lib3mf_getlasterror(instance, &code, &message) == LIB3MF_OK &&
        message != nullptr && *message != '\0')
        failure += std::string(": ") + message;
    return failure;
}

} // namespace

ThreeMfPackage ThreeMfBytes(const TriangleMesh& mesh) {
    ThreeMfPackage package;
    std::vector<MODELMESHVERTEX> vertices(mesh.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        for (std::size_t axis = 0; axis < 3; ++axis)
            vertices[i].m_fPosition[axis] = mesh.positions[i][axis];
    // Only the position index of each corner is carried over; whatever else a corner refers to
    // does not reach the package.
    std::vector<MODELMESHTRIANGLE> triangles(mesh.triangles.size());
    for (std::size_t i = 0; i < triangles.size(); ++i)
        for (std::size_t corner = 0; corner < 3; ++corner)
            triangles[i].m_nIndices[corner] = mesh.triangles[i][corner].position;
    const Fnv1a64 hash = HashOf(vertices, triangles);

    PLib3MFModel* made = nullptr;
    if (lib3mf_createmodel(&made) != LIB3MF_OK) {
        package.failure = Failure(nullptr, "model");
        return package;
    }
    // Owned from here on. Handles are destroyed in reverse order, so the model declared first is
    // released last, after the objects made from it.
    const Handle<PLib3MFModel> model(made);
    PLib3MFModelMeshObject* object = nullptr;
    PLib3MFModelBuildItem* item = nullptr;
    PLib3MFModelWriter* writer = nullptr;
    // The chain stops at the first call that fails, and `object` then stays null unless it was
    // already made.
    const bool built = lib3mf_model_setunit(model.get(), MODELUNIT_MILLIMETER) == LIB3MF_OK &&
                       lib3mf_model_setbuilduuidutf8(
                           model.get(), Identifier(hash, "build").c_str()) == LIB3MF_OK &&
                       lib3mf_model_addmeshobject(model.get(), &object) == LIB3MF_OK;
    const Handle<PLib3MFModelMeshObject> objectHandle(object);
    const bool filled =
        built &&
        lib3mf_meshobject_setgeometry(object, vertices.data(), static_cast<DWORD>(vertices.size()),
                                      triangles.data(),
                                      static_cast<DWORD>(triangles.size())) == LIB3MF_OK &&
        lib3mf_object_setnameutf8(object, "VorlanEditor solid") == LIB3MF_OK &&
        lib3mf_object_setuuidutf8(object, Identifier(hash, "object").c_str()) == LIB3MF_OK &&
        lib3mf_model_addbuilditem(model.get(), object, nullptr, &item) == LIB3MF_OK;
    const Handle<PLib3MFModelBuildItem> itemHandle(item);
    // `item` is used only when `filled` holds, since otherwise no build item was added.
    if (!filled ||
        lib3mf_builditem_setuuidutf8(item, Identifier(hash, "item").c_str()) != LIB3MF_OK) {
        package.failure = Failure(model.get(), "model");
        return package;
    }
    if (lib3mf_model_querywriter(model.get(), "3mf", &writer) != LIB3MF_OK) {
        package.failure = Failure(model.get(), "writer");
        return package;
    }
    const Handle<PLib3MFModelWriter> writerHandle(writer);
    ULONG64 size = 0;
    // The size is asked for first because the library writes into a buffer that the caller must
    // have allocated.
    if (lib3mf_writer_getstreamsize(writer, &size) != LIB3MF_OK) {
        package.failure = Failure(writer, "package");
        return package;
    }
    package.bytes.resize(size);
    // The bytes are dropped on failure, so a package never carries both a failure and half-written
    // content.
    if (lib3mf_writer_writetobuffer(writer, package.bytes.data(), size) != LIB3MF_OK) {
        package.bytes.clear();
        package.failure = Failure(writer, "package");
    }
    return package;
}
