#include "core/mesh/CapTriangulator.h"

#include <GL/glu.h>
#include <deque>
#include <memory>
#include <new>

namespace {

// A crossing point the tessellator asked for; its address is handed back as vertex data, so
// the records must not move while the tessellator runs.
struct AddedPoint {
    OutlinePoint coordinates;
    std::uint32_t index;
};

struct Capture {
    std::span<const OutlinePoint> outline;
    CapTriangulation& cap;
    std::deque<AddedPoint> added;
    bool exhausted = false;

    std::uint32_t IndexOf(const void* vertex) const {
        const auto* point = static_cast<const OutlinePoint*>(vertex);
        if (point >= outline.data() && point < outline.data() + outline.size())
            return static_cast<std::uint32_t>(point - outline.data());
        return static_cast<const AddedPoint*>(vertex)->index;
    }
};

Capture& CaptureOf(void* data) {
    return *static_cast<Capture*>(data);
}

PrimitiveKind KindOf(GLenum type) {
    switch (type) {
    case GL_TRIANGLE_STRIP:
        return PrimitiveKind::TriangleStrip;
    case GL_TRIANGLE_FAN:
        return PrimitiveKind::TriangleFan;
    default:
        return PrimitiveKind::Triangles;
    }
}

// The callbacks run inside the C tessellator: no exception may leave them.
void GLAPIENTRY CaptureBegin(GLenum type, void* data) {
    Capture& capture = CaptureOf(data);
    try {
        const auto first = static_cast<std::uint32_t>(capture.cap.indices.size());
        capture.cap.primitives.push_back({KindOf(type), first, 0});
    } catch (const std::bad_alloc&) {
        capture.exhausted = true;
    }
}

void GLAPIENTRY CaptureVertex(void* vertex, void* data) {
    Capture& capture = CaptureOf(data);
    if (capture.cap.primitives.empty())
        return;
    try {
        capture.cap.indices.push_back(capture.IndexOf(vertex));
        ++capture.cap.primitives.back().indexCount;
    } catch (const std::bad_alloc&) {
        capture.exhausted = true;
    }
}

void GLAPIENTRY CaptureEnd(void* /*data*/) {}

// A cap the tessellator cannot fill keeps what it emitted before the error; nobody is told.
void GLAPIENTRY CaptureError(GLenum code, void* /*data*/) {
    static_cast<void>(gluErrorString(code));
}

// A null record (memory exhausted) makes the tessellator stop with an error.
void GLAPIENTRY CaptureCombine(GLdouble coordinates[3], void* /*neighbours*/[4],
                               GLfloat /*weights*/[4], void** vertex, void* data) {
    Capture& capture = CaptureOf(data);
    *vertex = nullptr;
    try {
        const auto index =
            static_cast<std::uint32_t>(capture.outline.size() + capture.added.size());
        capture.added.push_back({{coordinates[0], coordinates[1], coordinates[2]}, index});
        *vertex = &capture.added.back();
    } catch (const std::bad_alloc&) {
    }
}

template <class Callback> void Register(GLUtesselator* tess, GLenum which, Callback* callback) {
    // GLU takes every callback through one pointer type and calls it with the right arguments.
    gluTessCallback(tess, which, reinterpret_cast<_GLUfuncptr>(callback));
}

struct TessDeleter {
    void operator()(GLUtesselator* tess) const { gluDeleteTess(tess); }
};
using Tessellator = std::unique_ptr<GLUtesselator, TessDeleter>;

Tessellator NewCapTessellator() {
    Tessellator tess(gluNewTess());
    if (!tess)
        return tess;
    Register(tess.get(), GLU_TESS_ERROR_DATA, &CaptureError);
    Register(tess.get(), GLU_TESS_BEGIN_DATA, &CaptureBegin);
    Register(tess.get(), GLU_TESS_VERTEX_DATA, &CaptureVertex);
    Register(tess.get(), GLU_TESS_COMBINE_DATA, &CaptureCombine);
    Register(tess.get(), GLU_TESS_END_DATA, &CaptureEnd);
    gluTessProperty(tess.get(), GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    gluTessProperty(tess.get(), GLU_TESS_BOUNDARY_ONLY, GL_FALSE);
    return tess;
}

} // namespace

bool TriangulateOutline(std::span<const OutlinePoint> outline, CapTriangulation& cap) {
    cap.primitives.clear();
    cap.indices.clear();
    cap.added.clear();
    try {
        // A filled outline of n points takes n - 2 triangles when nothing crosses.
        cap.indices.reserve(3 * outline.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    Tessellator tess = NewCapTessellator();
    if (!tess)
        return false;
    Capture capture{outline, cap, {}};
    gluTessBeginPolygon(tess.get(), &capture);
    gluTessBeginContour(tess.get());
    for (const OutlinePoint& point : outline) {
        // GLU reads the coordinates but never writes them.
        auto* data = const_cast<OutlinePoint*>(&point);
        gluTessVertex(tess.get(), data->data(), data);
    }
    gluTessEndContour(tess.get());
    gluTessEndPolygon(tess.get());
    if (capture.exhausted)
        return false;
    try {
        cap.added.reserve(capture.added.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (const AddedPoint& point : capture.added)
        cap.added.push_back(point.coordinates);
    return true;
}
