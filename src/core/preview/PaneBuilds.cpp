/*
 * Decides which solids a curve can make and builds them. A closed prism outline is tested for
 * crossings before its cap is filled, since a crossed one gets its walls only; CapFill
 * triangulates that same outline as a separate job. Both Run methods read and write nothing but
 * their own job's fields.
 */
#include "core/preview/PaneBuilds.h"

#include "core/mesh/PolygonCrossing.h"

#include <vector>

bool HasLathe(CurveView curve) {
    const int count = curve.Count();
    return count > 3 || (curve.Closed() && count >= 3);
}

bool CullsBackFaces(CurveView curve) {
    if (curve.Closed())
        return true;
    // An open profile whose drawn ends both touch the axis makes a closed surface too.
    const int count = curve.Count();
    // The drawn ends are the second node and the last but one, nodes 1 and 3 of five. HasLathe
    // must come first: it ensures at least four nodes here, so both indices exist.
    return HasLathe(curve) && curve[1].x == 0 && curve[static_cast<std::size_t>(count - 2)].x == 0;
}

bool CapOutlineCrossesItself(CurveView curve, const PrismParameters& parameters) {
    const std::vector<OutlinePoint> ring = PrismCapOutline(curve, parameters);
    std::vector<Point2> points;
    points.reserve(ring.size());
    for (const OutlinePoint& point : ring)
        points.push_back({point[0], point[1]});
    return CrossesItself(points);
}

BuildResult BuildPrismLeavingCrossedCap(CurveView curve, const PrismParameters& parameters,
                                        Mesh& mesh, bool& capLeftOut, MemoryLimit limit) {
    capLeftOut = curve.Closed() && CapOutlineCrossesItself(curve, parameters);
    if (!capLeftOut)
        return BuildPrismMesh(curve, parameters, mesh, limit);
    // The empty triangulation takes the place of the cap, so no filling is done here.
    return BuildPrismMeshOverCap(curve, parameters, CapTriangulation{}, mesh, limit);
}

void SolidBuild::Run() {
    // A lathe build does not write this flag, so without the reset a second Run could keep a
    // prism's value.
    capLeftOut = false;
    if (solid == Solid::Prism)
        result = BuildPrismLeavingCrossedCap(curve, prism, mesh, capLeftOut);
    else
        result = HasLathe(curve) ? BuildLatheMesh(curve, lathe, mesh) : BuildResult::NoSolid;
}

void CapFill::Run() {
    filled = TriangulateOutline(PrismCapOutline(curve, prism), cap);
}
