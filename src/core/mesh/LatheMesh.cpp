// The lathe solid: the curve's samples turned about the axis x = 0 into a grid of meridians,
// a normal for every grid point from its neighbours, and one quad strip per meridian pair.
#include "core/mesh/LatheMesh.h"

#include "core/curve/FullTurn.h"
#include "core/curve/NodeGeometry.h"
#include "core/curve/SampleCurve.h"
#include "core/mesh/BuilderGeometry.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Single-precision values in the mesh's doubles: the solid has always been computed in
// floats, and the preview hands on exactly those.
using GridPoint = MeshVector;

// rows samples per meridian, columns meridians, stored meridian by meridian: sampling, the
// normals and the strips all walk along the meridians.
class Grid {
public:
    Grid(GridPoint* cells, std::size_t rows, std::size_t columns)
        : m_cells(cells), m_rows(rows), m_columns(columns) {}
    GridPoint& At(std::size_t row, std::size_t column) { return m_cells[column * m_rows + row]; }
    std::size_t Rows() const { return m_rows; }
    std::size_t Columns() const { return m_columns; }

private:
    GridPoint* m_cells;
    std::size_t m_rows;
    std::size_t m_columns;
};

// Mid-height and scale from the nodes strictly between the first and the last one.
struct LatheFrame {
    double midHeight;
    double scale;
};

LatheFrame MeasureInteriorNodes(const CurveRef& curve) {
    const NodeBounds bounds = MeasureNodes(curve.first->next, curve.last);
    return {bounds.CentreY<double>(), ScaleOrOne(std::max(bounds.largestX, bounds.Height()))};
}

Direction LatheDirection(const CurveRef& curve, bool flipNormals) {
    const bool turnsPositive = TurnCross(*curve.first) > 0;
    return turnsPositive != flipNormals ? Direction::Reverse : Direction::Forward;
}

// The profile is sampled once and turned onto every meridian: each meridian's samples are the
// same numbers, so the grid is as if each one had been sampled on its own. The samples wait in
// the normal grid's first meridian, which the normals fill only afterwards.
void SampleProfile(const CurveRef& curve, int steps, Direction direction, Grid& samples) {
    std::size_t i = 0;
    SampleCurve<float>(curve, steps, direction, SampleMode::EndInclusive, [&](float r, float y) {
        samples.At(i++, 0) = {r, y, 0.0};
    });
    assert(i == samples.Rows() && "the lathe grid has one row per sample");
}

void TurnSamples(Grid& samples, const LatheFrame& frame, Grid& points) {
    const double angleStep = kFullTurn / static_cast<double>(points.Columns());
    for (std::size_t j = 0; j < points.Columns(); ++j) {
        const double angle = static_cast<double>(j) * angleStep;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        for (std::size_t i = 0; i < points.Rows(); ++i) {
            const auto r = static_cast<float>(samples.At(i, 0).x);
            const auto y = static_cast<float>(samples.At(i, 0).y);
            points.At(i, j) = {static_cast<float>(c * r / frame.scale),
                               static_cast<float>(s * r / frame.scale),
                               static_cast<float>((y - frame.midHeight) / frame.scale)};
        }
    }
}

constexpr double kUndefined = std::numeric_limits<float>::quiet_NaN();

bool IsDefined(const GridPoint& normal) {
    return !std::isnan(normal.x);
}

// The unit normal of the ring vector crossed with the meridian vector; undefined where either
// has no length (a sample on the axis, two equal samples).
// The differences are taken in single precision, as the grid's values are.
float Difference(double to, double from) {
    return static_cast<float>(to) - static_cast<float>(from);
}

GridPoint UnitCross(const GridPoint& at, const GridPoint& ringNext, const GridPoint& meridianNext) {
    const double rx = Difference(ringNext.x, at.x), ry = Difference(ringNext.y, at.y),
                 rz = Difference(ringNext.z, at.z);
    const double mx = Difference(meridianNext.x, at.x), my = Difference(meridianNext.y, at.y),
                 mz = Difference(meridianNext.z, at.z);
    const double nx = ry * mz - rz * my, ny = rz * mx - rx * mz, nz = rx * my - ry * mx;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (!(length > 0.0) || !std::isfinite(length))
        return {kUndefined, kUndefined, kUndefined};
    return {static_cast<float>(nx / length), static_cast<float>(ny / length),
            static_cast<float>(nz / length)};
}

// Meridian by meridian, as the grid is stored.
void ComputeNormals(Grid& points, Grid& normals) {
    const std::size_t rows = points.Rows();
    const std::size_t columns = points.Columns();
    for (std::size_t j = 0; j < columns; ++j) {
        const std::size_t nextColumn = j + 1 == columns ? 0 : j + 1;
        for (std::size_t i = 0; i < rows; ++i) {
            const std::size_t nextRow = i + 1 == rows ? 0 : i + 1;
            normals.At(i, j) =
                UnitCross(points.At(i, j), points.At(i, nextColumn), points.At(nextRow, j));
        }
    }
}

void CopyRow(Grid& grid, std::size_t from, std::size_t to) {
    for (std::size_t j = 0; j < grid.Columns(); ++j)
        grid.At(to, j) = grid.At(from, j);
}

// Undefined normals of the rows before the last take the nearest defined normal above them on
// their meridian, or below them at the start; a meridian without any gets a zero normal.
void FillUndefinedNormals(Grid& normals) {
    const std::size_t rows = normals.Rows() - 1;
    for (std::size_t j = 0; j < normals.Columns(); ++j) {
        std::size_t first = 0;
        while (first < rows && !IsDefined(normals.At(first, j)))
            ++first;
        GridPoint previous = first < rows ? normals.At(first, j) : GridPoint{};
        for (std::size_t i = 0; i < rows; ++i) {
            if (IsDefined(normals.At(i, j)))
                previous = normals.At(i, j);
            else
                normals.At(i, j) = previous;
        }
    }
}

void RepairEndRows(Grid& normals, bool closed) {
    const GridPoint& start = normals.At(0, 0);
    if (!(start.x < 0 || start.x > 0 || start.y < 0 || start.y > 0 || start.z < 0 || start.z > 0))
        CopyRow(normals, 1, 0);
    FillUndefinedNormals(normals);
    const std::size_t last = normals.Rows() - 1;
    CopyRow(normals, closed ? 0 : last - 1, last);
}

// The grid's y runs along the axis; the mesh turns it into the third coordinate, negated, and
// negates the first two normal components to match.
void TurnIntoMeshFrame(Grid& points, Grid& normals) {
    for (std::size_t j = 0; j < points.Columns(); ++j)
        for (std::size_t i = 0; i < points.Rows(); ++i) {
            points.At(i, j).z = -points.At(i, j).z;
            normals.At(i, j).x = -normals.At(i, j).x;
            normals.At(i, j).y = -normals.At(i, j).y;
        }
}

void AddStrips(std::uint32_t rows, std::uint32_t columns, Mesh& mesh) {
    mesh.BeginSurface(FrontWinding::CounterClockwise);
    for (std::uint32_t j = 0; j < columns; ++j) {
        const std::uint32_t jNext = (j + 1) % columns;
        mesh.BeginPrimitive(PrimitiveKind::QuadStrip);
        std::uint32_t* at = mesh.AddIndices(2 * static_cast<std::size_t>(rows));
        for (std::uint32_t i = 0; i < rows; ++i) {
            *at++ = j * rows + i;
            *at++ = jNext * rows + i;
        }
    }
}

} // namespace

BuildResult BuildLatheMesh(const CurveRef& curve, const LatheParameters& parameters, Mesh& mesh,
                           MemoryLimit limit) {
    if (curve.count < 3)
        return BuildResult::NoSolid;
    // An open curve of three nodes has no piece to turn.
    const auto pieces = static_cast<std::size_t>(CurveWindows::PieceCount(curve));
    if (pieces == 0)
        return BuildResult::NoSolid;
    assert(parameters.steps >= 1 && parameters.sections >= 1 &&
           "the lathe needs at least one step and one section; the settings table bounds them");
    const std::size_t rows = pieces * static_cast<std::size_t>(parameters.steps) + 1;
    const auto columns = static_cast<std::size_t>(parameters.sections);

    // Indices are 32 bits wide.
    BuildMemory memory(limit);
    if (!memory.Take(rows, columns, 2 * sizeof(MeshVector)) ||
        rows * columns > std::numeric_limits<std::uint32_t>::max())
        return BuildResult::OutOfMemory;
    if (!mesh.Prepare(rows * columns, 2 * rows * columns, columns))
        return BuildResult::OutOfMemory;
    mesh.AddVertices(rows * columns);
    Grid points(mesh.MutablePositions(), rows, columns);
    Grid normals(mesh.MutableNormals(), rows, columns);
    SampleProfile(curve, parameters.steps, LatheDirection(curve, parameters.flipNormals), normals);
    TurnSamples(normals, MeasureInteriorNodes(curve), points);
    ComputeNormals(points, normals);
    RepairEndRows(normals, curve.closed);
    TurnIntoMeshFrame(points, normals);
    AddStrips(static_cast<std::uint32_t>(rows), static_cast<std::uint32_t>(columns), mesh);
    return BuildResult::Built;
}
