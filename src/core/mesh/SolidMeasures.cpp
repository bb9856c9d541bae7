/*
 * Measures a solid by two routes: integrals over the outline polygon that generates it, or sums
 * over the triangles of a finished mesh. Both define the diameter alike, as twice the largest
 * distance from the axis for a lathe and the widest span in the ground plane for a prism. The
 * signs of the volumes rest on orientation: the outline has to run counter-clockwise and the
 * mesh's faces have to wind outward.
 */
#include "core/mesh/SolidMeasures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The widest span of a point set is between two corners of its convex hull.
double WidestSpan(std::vector<Point2> points) {
    std::sort(points.begin(), points.end(), [](const Point2& a, const Point2& b) {
        return a.u < b.u || (a.u == b.u && a.v < b.v);
    });
    // Twice the point count is room enough: the lower chain takes at most n points and the way
    // back at most n - 1.
    std::vector<Point2> hull(2 * points.size());
    std::size_t k = 0;
    for (const Point2& p : points) {
        // Dropping zero turns as well as right turns removes collinear points and duplicates.
        while (k >= 2 && TwiceSignedArea(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    // The last sorted point already ends the lower chain, so the way back starts one before it.
    // Requiring k >= lower keeps this pass from popping the lower chain. It ends on the first
    // point again, which adds only a repeated corner to the search below.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && TwiceSignedArea(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(k);
    double widest = 0;
    for (std::size_t i = 0; i < hull.size(); ++i)
        for (std::size_t j = i + 1; j < hull.size(); ++j)
            widest = std::max(widest, std::hypot(hull[i].u - hull[j].u, hull[i].v - hull[j].v));
    return widest;
}

SolidMeasures LatheOfOutline(const std::vector<Point2>& points) {
    SolidMeasures measures;
    double lowest = points[0].v, highest = lowest, moment = 0, lateral = 0;
    for (std::size_t i = 0, n = points.size(); i < n; ++i) {
        const Point2& a = points[i];
        const Point2& b = points[(i + 1) % n];
        lowest = std::min(lowest, a.v);
        highest = std::max(highest, a.v);
        measures.diameter = std::max(measures.diameter, 2 * a.u);
        // First moment of the polygon's area about the axis, and of its edges' length.
        moment += (a.u + b.u) * (a.u * b.v - b.u * a.v) / 6;
        // Slant length times mean radius; an edge along the axis adds nothing. For the rectangle
        // from (0, 0) to (1, 2), moment comes to 1 and lateral to 3, giving the cylinder's volume
        // 2π and area 6π.
        lateral += std::hypot(b.u - a.u, b.v - a.v) * (a.u + b.u) / 2;
    }
    measures.height = highest - lowest;
    measures.volume = 2 * std::numbers::pi * moment;
    measures.area = 2 * std::numbers::pi * lateral;
    return measures;
}

SolidMeasures PrismOfOutline(const std::vector<Point2>& points, double height) {
    double perimeter = 0;
    for (std::size_t i = 0, n = points.size(); i < n; ++i)
        perimeter +=
            std::hypot(points[(i + 1) % n].u - points[i].u, points[(i + 1) % n].v - points[i].v);
    const double base = TwiceSignedArea(points) / 2;
    return {height, WidestSpan(points), base * height, 2 * base + perimeter * height};
}

// The largest distance from the y axis. std::hypot is slow, and comparing squares instead
// may round two radii alike; it is taken only where the square reaches the largest so far,
// which the largest radius must.
double LargestRadius(const std::vector<Vec3f>& positions) {
    // Starting below zero lets a first point on the axis through the test.
    double square = -1, radius = 0;
    for (const Vec3f& p : positions) {
        const double x = p[0], z = p[2];
        const double s = x * x + z * z;
        if (s < square)
            continue;
        square = s;
        radius = std::max(radius, std::hypot(x, z));
    }
    return radius;
}

// A prism's z is its outline's v negated; the mirroring leaves distances unchanged.
std::vector<Point2> GroundPlan(const std::vector<Vec3f>& positions) {
    std::vector<Point2> ground;
    ground.reserve(positions.size());
    for (const Vec3f& p : positions)
        ground.push_back({p[0], p[2]});
    return ground;
}

} // namespace

SolidMeasures MeasureOutlineSolid(const SolidOutline& outline, const MeshOptions& options) {
    if (options.solid == Solid::Lathe)
        return LatheOfOutline(outline.points);
    return PrismOfOutline(outline.points, options.prismHeight);
}

SolidMeasures MeasureExtent(const std::vector<Vec3f>& positions, Solid solid) {
    SolidMeasures measures;
    // Both the dereferences below and the hull need at least one point.
    if (positions.empty())
        return measures;
    const auto [lowest, highest] =
        std::minmax_element(positions.begin(), positions.end(),
                            [](const Vec3f& a, const Vec3f& b) { return a[1] < b[1]; });
    // Widened before subtracting, so the difference isn't rounded to float.
    measures.height = double{(*highest)[1]} - (*lowest)[1];
    measures.diameter =
        solid == Solid::Lathe ? 2 * LargestRadius(positions) : WidestSpan(GroundPlan(positions));
    return measures;
}

SolidMeasures MeasureMesh(const TriangleMesh& mesh, Solid solid) {
    SolidMeasures measures = MeasureExtent(mesh.positions, solid);
    if (mesh.positions.empty())
        return measures;
    // The cones' signed volumes cancel outside a closed surface, so the origin may lie anywhere.
    for (const auto& triangle : mesh.triangles)
        AddFace(measures, mesh.positions[triangle[0].position],
                mesh.positions[triangle[1].position], mesh.positions[triangle[2].position]);
    return measures;
}
