#include "core/mesh/CapTriangulation.h"

#include <GL/glu.h>
#include <memory>

namespace {

struct Fill {
    const std::vector<Point2>& points;
    std::vector<PointTriangle> triangles;
    PointTriangle pending{};
    int corners = 0;
    bool failed = false;
};

Fill& FillOf(void* data) {
    return *static_cast<Fill*>(data);
}

// With an edge-flag callback registered, GLU emits separate triangles only.
void GLAPIENTRY EdgeFlag(GLboolean, void*) {}

void GLAPIENTRY Vertex(void* vertex, void* data) {
    Fill& fill = FillOf(data);
    fill.pending[fill.corners++] =
        static_cast<std::uint32_t>(static_cast<const Point2*>(vertex) - fill.points.data());
    if (fill.corners < 3)
        return;
    fill.corners = 0;
    const Point2& a = fill.points[fill.pending[0]];
    const Point2& b = fill.points[fill.pending[1]];
    const Point2& c = fill.points[fill.pending[2]];
    const double cross = (b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u);
    // A triangle of three points on a line covers nothing and would be degenerate.
    if (cross == 0)
        return;
    if (cross < 0)
        std::swap(fill.pending[1], fill.pending[2]);
    fill.triangles.push_back(fill.pending);
}

// A simple outline needs no new points; needing one means the outline is not what it seemed.
void GLAPIENTRY Combine(GLdouble[3], void* [4], GLfloat[4], void** vertex, void* data) {
    FillOf(data).failed = true;
    *vertex = nullptr;
}

void GLAPIENTRY Error(GLenum, void* data) {
    FillOf(data).failed = true;
}

template <class Callback> void Register(GLUtesselator* tess, GLenum which, Callback* callback) {
    // GLU takes every callback through one pointer type and calls it with the right arguments.
    gluTessCallback(tess, which, reinterpret_cast<_GLUfuncptr>(callback));
}

struct TessDeleter {
    void operator()(GLUtesselator* tess) const { gluDeleteTess(tess); }
};

} // namespace

std::optional<std::vector<PointTriangle>> TriangulatePolygon(const std::vector<Point2>& points) {
    std::unique_ptr<GLUtesselator, TessDeleter> tess(gluNewTess());
    if (!tess)
        return std::nullopt;
    Register(tess.get(), GLU_TESS_EDGE_FLAG_DATA, &EdgeFlag);
    Register(tess.get(), GLU_TESS_VERTEX_DATA, &Vertex);
    Register(tess.get(), GLU_TESS_COMBINE_DATA, &Combine);
    Register(tess.get(), GLU_TESS_ERROR_DATA, &Error);
    gluTessProperty(tess.get(), GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessNormal(tess.get(), 0, 0, 1);
    Fill fill{points, {}, {}, 0, false};
    fill.triangles.reserve(points.size());
    std::vector<std::array<GLdouble, 3>> coordinates(points.size());
    gluTessBeginPolygon(tess.get(), &fill);
    gluTessBeginContour(tess.get());
    for (std::size_t i = 0; i < points.size(); ++i) {
        coordinates[i] = {points[i].u, points[i].v, 0};
        gluTessVertex(tess.get(), coordinates[i].data(),
                      const_cast<Point2*>(&points[i])); // GLU hands the data back untouched
    }
    gluTessEndContour(tess.get());
    gluTessEndPolygon(tess.get());
    if (fill.failed)
        return std::nullopt;
    return std::move(fill.triangles);
}
