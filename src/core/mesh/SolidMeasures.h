// How tall, how wide and how large a solid is, in scene units: exactly for the solid the
// sampled outline generates (Pappus' theorems for a lathe), and for a mesh as written.
#pragma once

#include "core/mesh/MeshOptions.h"
#include "core/mesh/SolidOutline.h"
#include "core/mesh/TriangleMesh.h"

#include <cmath>
#include <vector>

struct SolidMeasures {
    double height = 0;
    double diameter = 0; // a lathe's largest; a prism's widest span across its outline
    double volume = 0;
    double area = 0;
};

SolidMeasures MeasureOutlineSolid(const SolidOutline& outline, const MeshOptions& options);
SolidMeasures MeasureMesh(const TriangleMesh& mesh, Solid solid);

// The height and diameter of a mesh's positions, its volume and area left at 0.
SolidMeasures MeasureExtent(const std::vector<Vec3f>& positions, Solid solid);

// Adds a face's area and, by the divergence theorem, the signed volume of its cone to the
// origin; a mesh's faces added in their order give MeasureMesh's figures.
inline void AddFace(SolidMeasures& measures, const Vec3f& a, const Vec3f& b, const Vec3f& c) {
    const double ab[3] = {double{b[0]} - a[0], double{b[1]} - a[1], double{b[2]} - a[2]};
    const double ac[3] = {double{c[0]} - a[0], double{c[1]} - a[1], double{c[2]} - a[2]};
    const double n[3] = {ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2],
                         ab[0] * ac[1] - ab[1] * ac[0]};
    measures.area += std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) / 2;
    measures.volume += (double{a[0]} * (double{b[1]} * c[2] - double{b[2]} * c[1]) +
                        double{a[1]} * (double{b[2]} * c[0] - double{b[0]} * c[2]) +
                        double{a[2]} * (double{b[0]} * c[1] - double{b[1]} * c[0])) /
                       6;
}
