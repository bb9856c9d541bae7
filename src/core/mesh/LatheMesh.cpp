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

// rows samples per meridian, columns meridians, stored meridian by meridian: sampling, the
// normals and the strips all walk along the meridians.
class Grid {
public:
    Grid(SingleVertex* cells, std::size_t rows, std::size_t columns)
        : m_cells(cells), m_rows(rows), m_columns(columns) {}
    SingleVertex& At(std::size_t row, std::size_t column) { return m_cells[column * m_rows + row]; }
    float* Position(std::size_t row, std::size_t column) { return At(row, column).position; }
    float* Normal(std::size_t row, std::size_t column) { return At(row, column).normal; }
    std::size_t Rows() const { return m_rows; }
    std::size_t Columns() const { return m_columns; }

private:
    SingleVertex* m_cells;
    std::size_t m_rows;
    std::size_t m_columns;
};

Direction LatheDirection(CurveView curve, bool flipNormals) {
    const bool turnsPositive = TurnCross(curve[0], curve[1], curve[2]) > 0;
    return turnsPositive != flipNormals ? Direction::Reverse : Direction::Forward;
}

// The profile is sampled once and turned onto every meridian: each meridian's samples are the
// same numbers, so the grid is as if each one had been sampled on its own. The samples' radii
// and their heights, already in the mesh's frame, wait in the last meridian's normals, which
// are computed after every meridian has been turned.
//
// The grid's y runs along the axis; the mesh makes it the third coordinate, negated, and
// negates the first two normal components to match, each written once in its final form.
void SampleProfile(CurveView curve, int steps, Direction direction, const LatheFrame& frame,
                   Grid& grid) {
    const std::size_t last = grid.Columns() - 1;
    std::size_t i = 0;
    SampleCurve<float>(curve, steps, direction, SampleMode::EndInclusive, [&](float r, float y) {
        float* sample = grid.Normal(i++, last);
        sample[0] = r;
        sample[1] = -static_cast<float>((y - frame.midHeight) / frame.scale);
    });
    assert(i == grid.Rows() && "the lathe grid has one row per sample");
}

void TurnMeridian(Grid& grid, const LatheFrame& frame, std::size_t column) {
    const double angle =
        static_cast<double>(column) * (kFullTurn / static_cast<double>(grid.Columns()));
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const std::size_t last = grid.Columns() - 1;
    for (std::size_t i = 0; i < grid.Rows(); ++i) {
        const float r = grid.Normal(i, last)[0];
        const float height = grid.Normal(i, last)[1];
        float* p = grid.Position(i, column);
        p[0] = static_cast<float>(c * r / frame.scale);
        p[1] = static_cast<float>(s * r / frame.scale);
        p[2] = height;
    }
}

constexpr float kUndefined = std::numeric_limits<float>::quiet_NaN();

bool IsDefined(const float* normal) {
    return !std::isnan(normal[0]);
}

void SetNormal(float* to, float x, float y, float z) {
    to[0] = x;
    to[1] = y;
    to[2] = z;
}

void CopyNormal(const float* from, float* to) {
    SetNormal(to, from[0], from[1], from[2]);
}

// The unit normal of the ring vector crossed with the meridian vector; undefined where either
// has no length (a sample on the axis, two equal samples). The differences are taken in single
// precision, as the grid's values are, and in the grid's frame, whose third coordinate the
// mesh negates: turned into the mesh's frame afterwards, the normal's zeros keep their signs.
void UnitCross(const float* at, const float* ringNext, const float* meridianNext, float* normal) {
    const double rx = ringNext[0] - at[0], ry = ringNext[1] - at[1], rz = at[2] - ringNext[2];
    const double mx = meridianNext[0] - at[0], my = meridianNext[1] - at[1],
                 mz = at[2] - meridianNext[2];
    const double nx = ry * mz - rz * my, ny = rz * mx - rx * mz, nz = rx * my - ry * mx;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (!(length > 0.0) || !std::isfinite(length))
        SetNormal(normal, kUndefined, kUndefined, kUndefined);
    else
        SetNormal(normal, -static_cast<float>(nx / length), -static_cast<float>(ny / length),
                  static_cast<float>(nz / length));
}

void ComputeMeridianNormals(Grid& grid, std::size_t column) {
    const std::size_t rows = grid.Rows();
    const std::size_t nextColumn = column + 1 == grid.Columns() ? 0 : column + 1;
    for (std::size_t i = 0; i < rows; ++i) {
        const std::size_t nextRow = i + 1 == rows ? 0 : i + 1;
        UnitCross(grid.Position(i, column), grid.Position(i, nextColumn),
                  grid.Position(nextRow, column), grid.Normal(i, column));
    }
}

// The first meridian's start normal decides for every meridian whether the start row takes
// the second row's normals.
bool StartNeedsRepair(Grid& grid) {
    const float* start = grid.Normal(0, 0);
    return !(start[0] < 0 || start[0] > 0 || start[1] < 0 || start[1] > 0 || start[2] < 0 ||
             start[2] > 0);
}

// Undefined normals of the rows before the last take the nearest defined normal above them on
// their meridian, or below them at the start; a meridian without any gets a zero normal (its
// first two components negative zeros, as the mesh's frame turns them).
void FillUndefinedNormals(Grid& grid, std::size_t column) {
    const std::size_t rows = grid.Rows() - 1;
    std::size_t first = 0;
    while (first < rows && !IsDefined(grid.Normal(first, column)))
        ++first;
    float previous[3] = {-0.0f, -0.0f, 0.0f};
    if (first < rows)
        CopyNormal(grid.Normal(first, column), previous);
    for (std::size_t i = 0; i < rows; ++i) {
        if (IsDefined(grid.Normal(i, column)))
            CopyNormal(grid.Normal(i, column), previous);
        else
            CopyNormal(previous, grid.Normal(i, column));
    }
}

void RepairEndRows(Grid& grid, std::size_t column, bool repairStart, bool closed) {
    if (repairStart)
        CopyNormal(grid.Normal(1, column), grid.Normal(0, column));
    FillUndefinedNormals(grid, column);
    const std::size_t last = grid.Rows() - 1;
    CopyNormal(grid.Normal(closed ? 0 : last - 1, column), grid.Normal(last, column));
}

// Meridian by meridian, each one turned just before the normals of the one before it need it,
// so that every vertex is written while its neighbours are still in the cache.
void FillGrid(Grid& grid, const LatheFrame& frame, bool closed) {
    TurnMeridian(grid, frame, 0);
    bool repairStart = false;
    for (std::size_t j = 0; j < grid.Columns(); ++j) {
        if (j + 1 < grid.Columns())
            TurnMeridian(grid, frame, j + 1);
        ComputeMeridianNormals(grid, j);
        if (j == 0)
            repairStart = StartNeedsRepair(grid);
        RepairEndRows(grid, j, repairStart, closed);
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

// Only this builder makes single-precision meshes, and its strips follow from the grid's size
// alone: a mesh it built on a grid of the same size already holds them, and an edit that keeps
// the settings rewrites only the vertices.
bool HoldsStrips(const Mesh& mesh, std::size_t rows, std::size_t columns) {
    return mesh.Precision() == MeshPrecision::Single && mesh.VertexCount() == rows * columns &&
           mesh.Surfaces().size() == 1 && mesh.Primitives().size() == columns &&
           mesh.Indices().size() == 2 * rows * columns;
}

} // namespace

LatheFrame LatheFrameOf(CurveView curve) {
    const NodeBounds bounds = MeasureNodes(curve.Points().subspan(1, curve.Points().size() - 2));
    return {bounds.CentreY<double>(), ScaleOrOne(std::max(bounds.largestX, bounds.Height()))};
}

BuildResult BuildLatheMesh(CurveView curve, const LatheParameters& parameters, Mesh& mesh,
                           MemoryLimit limit) {
    if (curve.Count() < 3)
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
    if (!memory.Take(rows, columns, sizeof(SingleVertex)) ||
        rows * columns > std::numeric_limits<std::uint32_t>::max())
        return BuildResult::OutOfMemory;
    const bool keepStrips = HoldsStrips(mesh, rows, columns);
    if (!keepStrips &&
        !mesh.Prepare(rows * columns, 2 * rows * columns, columns, MeshPrecision::Single))
        return BuildResult::OutOfMemory;
    Grid grid(keepStrips ? mesh.MutableSingleVertices() : mesh.AddSingleVertices(rows * columns),
              rows, columns);
    const LatheFrame frame = LatheFrameOf(curve);
    SampleProfile(curve, parameters.steps, LatheDirection(curve, parameters.flipNormals), frame,
                  grid);
    FillGrid(grid, frame, curve.Closed());
    if (!keepStrips)
        AddStrips(static_cast<std::uint32_t>(rows), static_cast<std::uint32_t>(columns), mesh);
    return BuildResult::Built;
}
