// The prism solid of a closed curve: the outline sampled into a ring, filled into a cap by the
// GLU tessellator, and extruded into side walls with the cap replayed at the top and bottom.
#include "core/curve/SampleCurve.h"
#include "core/doc/VorlanEditorDoc.h"
#include "core/preview/BuilderGeometry.h"
#include "core/preview/GlSink.h"
#include "core/preview/PreviewLists.h"
#include "core/preview/PreviewMemory.h"

#include <GL/glu.h>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>

namespace {

using RingPoint = std::array<GLdouble, 3>;

// Centre and scale from every node of the chain.
struct PrismFrame {
    double centreX;
    double centreY;
    double scale;
};

PrismFrame MeasureAllNodes(const CVorlanEditorDoc& doc) {
    const NodeBounds bounds = MeasureNodes(doc.First(), nullptr);
    const std::int64_t xRange = bounds.largestX - bounds.smallestX;
    const std::int64_t yRange = bounds.largestY - bounds.smallestY;
    return {static_cast<double>(bounds.smallestX) + static_cast<double>(xRange) / 2.0,
            static_cast<double>(bounds.smallestY) + static_cast<double>(yRange) / 2.0,
            ScaleOrOne(xRange > yRange ? xRange : yRange)};
}

// Whether the side walls and the bottom cap count counter-clockwise faces as front.
bool WallsFrontCounterClockwise(const CVorlanEditorDoc& doc) {
    const bool turnsNegative = TurnCross(*doc.First()) < 0;
    return turnsNegative == (doc.flipNormals != 0);
}

// What the tessellator's callbacks need: it hands this back as its polygon data.
struct TessContext {
    GlSink& sink;
    TessAllocations& records;
};

TessContext& ContextOf(void* data) {
    return *static_cast<TessContext*>(data);
}

void GLAPIENTRY TessBegin(GLenum type, void* data) {
    ContextOf(data).sink.Begin(type);
}

void GLAPIENTRY TessVertex(void* vertex, void* data) {
    ContextOf(data).sink.Vertex3dv(static_cast<const GLdouble*>(vertex));
}

void GLAPIENTRY TessEnd(void* data) {
    ContextOf(data).sink.End();
}

// A cap the tessellator cannot fill keeps what it emitted before the error; nobody is told.
void GLAPIENTRY TessError(GLenum code, void* /*data*/) {
    static_cast<void>(gluErrorString(code));
}

// Where edges cross, the new vertex is a record of the document's; a null record (memory
// exhausted) makes the tessellator stop with an error.
void GLAPIENTRY TessCombine(GLdouble coordinates[3], void* /*neighbours*/[4],
                            GLfloat /*weights*/[4], void** vertex, void* data) {
    *vertex = ContextOf(data).records.Add(coordinates);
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
    Register(tess.get(), GLU_TESS_ERROR_DATA, &TessError);
    Register(tess.get(), GLU_TESS_BEGIN_DATA, &TessBegin);
    Register(tess.get(), GLU_TESS_VERTEX_DATA, &TessVertex);
    Register(tess.get(), GLU_TESS_COMBINE_DATA, &TessCombine);
    Register(tess.get(), GLU_TESS_END_DATA, &TessEnd);
    gluTessProperty(tess.get(), GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    gluTessProperty(tess.get(), GLU_TESS_BOUNDARY_ONLY, GL_FALSE);
    return tess;
}

// Samples the ring at the top height and feeds each point to the tessellator as it comes.
void CompileCapList(CVorlanEditorDoc& doc, GlSink& sink, GLUtesselator* tess,
                    const PrismFrame& frame, double halfHeight, std::span<RingPoint> ring) {
    if (doc.prismCapList == 0)
        doc.prismCapList = sink.GenLists(1);
    sink.NewList(doc.prismCapList, GL_COMPILE);
    TessContext context{sink, doc.tessAllocations};
    gluTessBeginPolygon(tess, &context);
    gluTessBeginContour(tess);
    std::size_t i = 0;
    SampleCurve<double>(doc.Curve(), doc.PreviewSteps, Direction::Forward,
                        SampleMode::StartInclusive, [&](double x, double y) {
                            RingPoint& point = ring[i++];
                            point = {(x - frame.centreX) / frame.scale,
                                     (frame.centreY - y) / frame.scale, halfHeight};
                            gluTessVertex(tess, point.data(), point.data());
                        });
    assert(i == ring.size() && "the prism ring has one point per sample");
    gluTessEndContour(tess);
    gluTessEndPolygon(tess);
    sink.EndList();
}

struct SideNormal {
    double x;
    double y;
};

// The outward normal of the edge from s to r, a quarter turn of its direction; none for an
// edge of no length.
bool EdgeNormal(const RingPoint& s, const RingPoint& r, SideNormal& normal) {
    const double length = std::hypot(r[0] - s[0], r[1] - s[1]);
    if (!(length > 0.0) || !std::isfinite(length))
        return false;
    normal = {(s[1] - r[1]) / length, (r[0] - s[0]) / length};
    return true;
}

// An edge of no length takes the normal of the nearest edge before it round the ring; a ring
// whose points all coincide gets a zero normal.
SideNormal NormalBeforeRingStart(const RingPoint* ring, std::size_t count) {
    SideNormal normal{0.0, 0.0};
    for (std::size_t i = count; i-- > 0;)
        if (EdgeNormal(ring[i], ring[(i + 1) % count], normal))
            break;
    return normal;
}

void EmitSideStrip(GlSink& sink, const RingPoint* ring, std::size_t count, double halfHeight) {
    sink.Begin(GL_QUAD_STRIP);
    SideNormal normal = NormalBeforeRingStart(ring, count);
    SideNormal first{};
    for (std::size_t i = 0; i <= count; ++i) {
        const std::size_t at = i % count;
        if (i < count)
            EdgeNormal(ring[at], ring[(at + 1) % count], normal);
        else
            normal = first; // the closing pair repeats the first, normal included
        if (i == 0)
            first = normal;
        const RingPoint& s = ring[at];
        sink.Normal3d(normal.x, normal.y, 0.0);
        sink.Vertex3d(s[0], s[1], -halfHeight);
        sink.Vertex3d(s[0], s[1], halfHeight);
    }
    sink.End();
}

void CompilePrismList(CVorlanEditorDoc& doc, GlSink& sink, bool wallsCcw, const RingPoint* ring,
                      std::size_t count, double halfHeight) {
    if (doc.prismList == 0)
        doc.prismList = sink.GenLists(1);
    sink.NewList(doc.prismList, GL_COMPILE);
    sink.FrontFace(wallsCcw ? GL_CCW : GL_CW);
    EmitSideStrip(sink, ring, count, halfHeight);
    // The top cap faces the other way from the walls and the bottom cap.
    sink.FrontFace(wallsCcw ? GL_CW : GL_CCW);
    sink.Normal3d(0.0, 0.0, 1.0);
    sink.CallList(doc.prismCapList);
    sink.PushMatrix();
    sink.Translated(0.0, 0.0, -2.0 * halfHeight);
    sink.FrontFace(wallsCcw ? GL_CCW : GL_CW);
    sink.Normal3f(0.0f, 0.0f, -1.0f);
    sink.CallList(doc.prismCapList);
    sink.PopMatrix();
    sink.FrontFace(GL_CCW);
    sink.EndList();
}

} // namespace

bool BuildPrismLists(CVorlanEditorDoc& doc, GlSink& sink, PreviewMemoryLimit limit) {
    if (!doc.IsClosed())
        return false;
    assert(doc.PreviewSteps >= 1 && "the preview needs at least one step per piece");
    const CurveRef curve = doc.Curve();
    const std::size_t count = static_cast<std::size_t>(CurveWindows::PieceCount(curve)) *
                              static_cast<std::size_t>(doc.PreviewSteps);
    PreviewMemory memory(limit);
    const auto ring = memory.Allocate<RingPoint>(count, 1);
    if (!ring)
        return ReportInsufficientMemory(doc.GetPrompt());

    const bool wallsCcw = WallsFrontCounterClockwise(doc);
    const PrismFrame frame = MeasureAllNodes(doc);
    const double halfHeight = static_cast<double>(doc.ExtrusionHeight) / 2.0;

    doc.FreeTessAllocations();
    Tessellator tess = NewCapTessellator();
    if (!tess)
        return ReportInsufficientMemory(doc.GetPrompt());
    CompileCapList(doc, sink, tess.get(), frame, halfHeight, {ring.get(), count});
    tess.reset();
    CompilePrismList(doc, sink, wallsCcw, ring.get(), count, halfHeight);
    return true;
}
