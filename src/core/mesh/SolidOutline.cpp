#include "core/mesh/SolidOutline.h"

#include "core/curve/SampleCurve.h"
#include "core/mesh/PolygonCrossing.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <set>

namespace {

constexpr const char* kPrismNeedsClosed =
    "   A prism needs a closed curve!\nClose the curve first.";
constexpr const char* kLeftOfAxis =
    "   The profile reaches left of the rotation axis!\nMove the nodes near the axis to the "
    "right: the mesh would not be a solid.";
constexpr const char* kTouchesAxis =
    "   The profile touches the rotation axis between its ends!\nMove the nodes there off the "
    "axis: the mesh would not be a solid.";
constexpr const char* kLatheCrosses =
    "   The profile crosses itself or a flat cap that closes it!\nMove the nodes apart where "
    "it does: the mesh would not be a solid.";
constexpr const char* kPrismCrosses = "   The outline crosses itself!\nMove the nodes apart where "
                                      "it does: the prism would not be a solid.";
constexpr const char* kNoArea =
    "   The curve encloses no area!\nSpread its nodes out: there is no solid to mesh.";

// A sample closer than this to the axis, in editor units, lies on it: forward differences
// land a node on the axis only up to rounding.
constexpr double kAxisTolerance = 1e-6;
// Edges turning by more than this keep their own normals instead of a shared smooth one.
constexpr double kCreaseCosine = 0.7071067811865476;

bool SameInFloat(const Point2& a, const Point2& b) {
    return static_cast<float>(a.u) == static_cast<float>(b.u) &&
           static_cast<float>(a.v) == static_cast<float>(b.v);
}

// The curve's samples in scene units, without points that would coincide once written as
// floats (they would make degenerate triangles), and where in the sampling each one lies.
struct SampledProfile {
    std::vector<Point2> points;
    std::vector<std::size_t> samples;
};

SampledProfile SampleInSceneUnits(CurveView curve, const MeshOptions& options, bool& leftOfAxis) {
    SampledProfile profile;
    std::vector<Point2>& points = profile.points;
    const auto count =
        static_cast<std::size_t>(SamplePointCount(curve, options.steps, SampleMode::EndInclusive));
    points.reserve(count);
    profile.samples.reserve(count);
    const SampleMode mode = curve.Closed() ? SampleMode::StartInclusive : SampleMode::EndInclusive;
    std::size_t sample = 0;
    SampleCurve<double>(curve, options.steps, Direction::Forward, mode, [&](double x, double y) {
        if (x < -kAxisTolerance)
            leftOfAxis = true;
        const double onAxis = options.solid == Solid::Lathe && std::abs(x) <= kAxisTolerance;
        const Point2 point{onAxis ? 0.0 : x * options.scale,
                           (options.baseLine - y) * options.scale};
        if (points.empty() || !SameInFloat(points.back(), point)) {
            points.push_back(point);
            profile.samples.push_back(sample);
        }
        ++sample;
    });
    if (curve.Closed() && points.size() > 1 && SameInFloat(points.front(), points.back())) {
        points.pop_back();
        profile.samples.pop_back();
    }
    return profile;
}

// The nodes, counted from 1, at the ends of the piece or the cap an edge of the traced outline
// lies on. An edge is named by the point it ends at: a profile sample, its piece's; the points
// that close an open profile along the axis, its ends'.
void AddNodesNextTo(std::size_t edge, const std::vector<std::size_t>& samples, std::size_t n,
                    CurveView curve, int steps, std::set<std::size_t>& nodes) {
    const std::size_t ending = (edge + 1) % n;
    const std::size_t count = curve.Count();
    const std::size_t startNode = 2, endNode = count - 1;
    if (ending >= samples.size()) {
        nodes.insert(endNode);
        if (ending > samples.size())
            nodes.insert(startNode);
        return;
    }
    const std::size_t sample = samples[ending];
    if (sample == 0 && !curve.Closed()) {
        nodes.insert(startNode);
        return;
    }
    const std::size_t pieces = static_cast<std::size_t>(CurveWindows::PieceCount(curve));
    const std::size_t piece =
        sample == 0 ? pieces - 1 : (sample - 1) / static_cast<std::size_t>(steps);
    // Piece k runs from node k + 1 to node k + 2, round the end of a closed curve.
    nodes.insert((piece + 1) % count + 1);
    nodes.insert((piece + 2) % count + 1);
}

// "\nIt does near nodes 3, 4 and 7.": where to move the nodes apart.
std::string ContactPlace(const EdgeContact& contact, const std::vector<std::size_t>& samples,
                         std::size_t n, CurveView curve, int steps) {
    std::set<std::size_t> nodes;
    AddNodesNextTo(contact.first, samples, n, curve, steps, nodes);
    AddNodesNextTo(contact.second, samples, n, curve, steps, nodes);
    std::string place = nodes.size() == 1 ? "\nIt does near node " : "\nIt does near nodes ";
    std::size_t written = 0;
    for (const std::size_t node : nodes) {
        if (written > 0)
            place += written + 1 == nodes.size() ? " and " : ", ";
        place += std::to_string(node);
        ++written;
    }
    return place + ".";
}

// Closes an open profile along the axis: flat caps from its ends to the axis where they lie
// off it.
void AppendAxisPoints(std::vector<Point2>& points) {
    const Point2 start = points.front();
    const Point2 end = points.back();
    if (end.u != 0)
        points.push_back({0.0, end.v});
    if (start.u != 0)
        points.push_back({0.0, start.v});
}

// Closes the outline's profile along the axis, the caps' rims and the axis points creases.
void CloseAlongAxis(SolidOutline& outline) {
    std::vector<Point2>& points = outline.points;
    const std::size_t profileEnd = points.size() - 1;
    AppendAxisPoints(points);
    outline.crease = SharpTurns(points);
    outline.crease[0] = true;
    for (std::size_t i = profileEnd; i < points.size(); ++i)
        outline.crease[i] = true;
}

std::string ProfileProblem(const std::vector<Point2>& points, bool closed) {
    const std::size_t first = closed ? 0 : 1;
    const std::size_t end = closed ? points.size() : points.size() - 1;
    for (std::size_t i = first; i < end; ++i)
        if (points[i].u == 0)
            return kTouchesAxis;
    return {};
}

} // namespace

Point2 EdgeNormal(const Point2& from, const Point2& to) {
    const double du = to.u - from.u;
    const double dv = to.v - from.v;
    const double length = std::hypot(du, dv);
    return {dv / length, -du / length};
}

Point2 SmoothNormal(const std::vector<Point2>& points, std::size_t i) {
    const std::size_t n = points.size();
    const Point2 before = EdgeNormal(points[(i + n - 1) % n], points[i]);
    const Point2 after = EdgeNormal(points[i], points[(i + 1) % n]);
    const double length = std::hypot(before.u + after.u, before.v + after.v);
    return {(before.u + after.u) / length, (before.v + after.v) / length};
}

std::vector<bool> SharpTurns(const std::vector<Point2>& points) {
    const std::size_t n = points.size();
    std::vector<bool> crease(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Point2 before = EdgeNormal(points[(i + n - 1) % n], points[i]);
        const Point2 after = EdgeNormal(points[i], points[(i + 1) % n]);
        crease[i] = before.u * after.u + before.v * after.v < kCreaseCosine;
    }
    return crease;
}

double TwiceSignedArea(const std::vector<Point2>& points) {
    double sum = 0;
    for (std::size_t i = 0, n = points.size(); i < n; ++i) {
        const Point2& a = points[i];
        const Point2& b = points[(i + 1) % n];
        sum += a.u * b.v - b.u * a.v;
    }
    return sum;
}

bool RunsClockwise(const std::vector<Point2>& outline) {
    return TwiceSignedArea(outline) < 0;
}

bool LatheOutlineClockwise(CurveView curve, int steps) {
    assert(SamplePointCount(curve, steps, SampleMode::StartInclusive) > 0 &&
           "the profile has a spline piece");
    MeshOptions options;
    options.steps = steps;
    options.scale = 1;
    bool leftOfAxis = false;
    std::vector<Point2> points = SampleInSceneUnits(curve, options, leftOfAxis).points;
    if (!curve.Closed())
        AppendAxisPoints(points);
    return RunsClockwise(points);
}

OutlineTrace TraceOutline(CurveView curve, const MeshOptions& options) {
    OutlineTrace trace;
    if (options.solid == Solid::Prism && !curve.Closed()) {
        trace.refusal = kPrismNeedsClosed;
        return trace;
    }
    if (SamplePointCount(curve, options.steps, SampleMode::StartInclusive) == 0) {
        trace.refusal = kNoSplineMessage;
        return trace;
    }
    bool leftOfAxis = false;
    SolidOutline& outline = trace.outline;
    SampledProfile profile = SampleInSceneUnits(curve, options, leftOfAxis);
    outline.points = std::move(profile.points);
    const bool lathe = options.solid == Solid::Lathe;
    if (lathe && leftOfAxis) {
        trace.refusal = kLeftOfAxis;
        return trace;
    }
    if (lathe) {
        trace.refusal = ProfileProblem(outline.points, curve.Closed());
        if (!trace.refusal.empty())
            return trace;
    }
    if (outline.points.size() < 2) {
        trace.refusal = kNoArea;
        return trace;
    }
    if (lathe && !curve.Closed())
        CloseAlongAxis(outline);
    else
        outline.crease = SharpTurns(outline.points);
    if (outline.points.size() < 3 || TwiceSignedArea(outline.points) == 0) {
        trace.refusal = kNoArea;
        return trace;
    }
    if (const auto contact = FindEdgeContact(outline.points)) {
        trace.refusal =
            std::string(lathe ? kLatheCrosses : kPrismCrosses) +
            ContactPlace(*contact, profile.samples, outline.points.size(), curve, options.steps);
        return trace;
    }
    // The faces point outward whichever way the curve was drawn.
    if (RunsClockwise(outline.points)) {
        std::reverse(outline.points.begin(), outline.points.end());
        std::reverse(outline.crease.begin(), outline.crease.end());
    }
    return trace;
}
