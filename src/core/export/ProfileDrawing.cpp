/*
 * Turns a curve into a printable full-size sheet in millimetres and cuts that sheet into pages.
 * PlanProfileDrawing samples the curve with u across and v up while collecting its bounds, then
 * maps the points onto a sheet whose y runs down. The scale bar and the title are placed beneath,
 * and only then is the sheet's size known. LayOutPages comes last because it tiles that final
 * size. The helpers append to one ProfileDrawing, so its line, text and page lists fill in call
 * order.
 */
#include "core/export/ProfileDrawing.h"

#include "core/curve/SampleCurve.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace {

constexpr DrawingPaper kPapers[] = {{"A4", 210, 297}, {"Letter", 215.9, 279.4}};

// What a printer leaves unprinted at each edge, and the room between the parts of the sheet.
constexpr double kMargin = 10;
constexpr double kGap = 10;
// How far the axis runs past the profile at each end.
constexpr double kAxisOverhang = 5;
constexpr double kBarThickness = 2;
constexpr double kLineHeight = 1.6 * kDrawingTextSize;
constexpr double kCrossReach = 4;
// Room round the sheet's contents for the strokes and the labels centred on its edge.
constexpr double kInset = 4;

// Starts inside out, so the first Add sets all four edges. Without any point the edges stay
// infinite, which is why PlanProfileDrawing refuses an empty curve before it samples.
struct Bounds {
    double left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
    void Add(double u, double v) {
        left = std::min(left, u);
        right = std::max(right, u);
        bottom = std::min(bottom, v);
        top = std::max(top, v);
    }
};

// Fixed notation with one decimal, written without regard to the locale: 12.34 gives "12.3 mm".
std::string Millimetres(double value) {
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                   std::chars_format::fixed, 1);
    return std::string(buffer.data(), end.ptr) + " mm";
}

// The profile as the mesh export sizes it: u across, v up, in millimetres.
std::vector<DrawingPoint> SampleProfile(CurveView curve, const MeshOptions& options,
                                        Bounds& bounds) {
    std::vector<DrawingPoint> points;
    // A closed curve is later drawn with the line's closed flag, which joins the last point to the
    // first, so it need not list its end point again. An open one has no such joining side and
    // needs its end.
    const SampleMode mode = curve.Closed() ? SampleMode::StartInclusive : SampleMode::EndInclusive;
    SampleCurve<double>(curve, options.steps, Direction::Forward, mode, [&](double x, double y) {
        const double u = x * options.scale;
        // Editor y grows downwards and v upwards, hence the subtraction: with a base line of 400
        // and a scale of 0.5, y = 150 gives v = 125 mm.
        const double v = (options.baseLine - y) * options.scale;
        bounds.Add(u, v);
        points.push_back({u, v});
    });
    return points;
}

// `top` is the bar's upper edge. The ticks rise above it and the numbers stand below it, so the
// caller must leave room on both sides. The bar keeps its 100 mm whatever the scale in the
// options, so a ruler on the print shows whether the printer resized the page.
void AddScaleBar(ProfileDrawing& drawing, double top) {
    drawing.filled.push_back({kInset, top, kScaleBarLength, kBarThickness});
    for (int mm = 0; mm <= static_cast<int>(kScaleBarLength); mm += 10) {
        const double x = kInset + mm;
        // The ticks at 0, 50 and 100 are 3 mm long, the other eight half that.
        const double reach = mm % 50 == 0 ? 3 : 1.5;
        drawing.lines.push_back({DrawingStroke::Fine, {{x, top}, {x, top - reach}}});
    }
    const double baseline = top + kBarThickness + kLineHeight;
    for (const int mm : {0, 50, 100})
        drawing.texts.push_back({{kInset + mm, baseline}, TextAnchor::Centre, std::to_string(mm)});
    drawing.texts.push_back({{kInset + kScaleBarLength + 6, baseline}, TextAnchor::Left, "mm"});
}

// The frame of a tile's printed part and a cross at each of its corners: the pages are cut
// along the frames and laid edge to edge, crosses on crosses.
std::vector<DrawingLine> TileMarks(const DrawingBox& box) {
    // The box is in page coordinates, as DrawingPage's marks are, not in those of the sheet.
    const double l = box.left, t = box.top, r = box.left + box.width, b = box.top + box.height;
    std::vector<DrawingLine> marks{{DrawingStroke::Fine, {{l, t}, {r, t}, {r, b}, {l, b}}, true}};
    for (const DrawingPoint& corner : {DrawingPoint{l, t}, {r, t}, {r, b}, {l, b}}) {
        marks.push_back({DrawingStroke::Fine,
                         {{corner.x - kCrossReach, corner.y}, {corner.x + kCrossReach, corner.y}}});
        marks.push_back({DrawingStroke::Fine,
                         {{corner.x, corner.y - kCrossReach}, {corner.x, corner.y + kCrossReach}}});
    }
    return marks;
}

// Counted in doubles: a thin profile sized by its width can be kilometres tall.
struct Tiling {
    double pageWidth, pageHeight;
    double columns, rows;
};

Tiling TileFor(double width, double height, double pageWidth, double pageHeight) {
    // The tiny subtraction keeps rounding noise from adding an empty tile: a length a hair over
    // 190 mm on a printable 190 mm still counts as 1. A length of 500 mm gives 2.63 and so 3
    // tiles. The lower bound of 1 gives even a length of zero its page.
    const auto count = [](double length, double printable) {
        return std::max(1.0, std::ceil(length / printable - 1e-9));
    };
    return {pageWidth, pageHeight, count(width, pageWidth - 2 * kMargin),
            count(height, pageHeight - 2 * kMargin)};
}

void LayOutPages(ProfileDrawing& drawing, double width, double height, const DrawingPaper& paper) {
    // Upright unless lying down takes fewer pages.
    const Tiling upright = TileFor(width, height, paper.width, paper.height);
    // Swapping the paper's sides turns the page, not the drawing. A sheet of 250 by 180 mm on A4
    // needs two pages upright (190 by 277 printable) but one lying down. The comparison is strict,
    // so a tie stays upright.
    const Tiling lying = TileFor(width, height, paper.height, paper.width);
    const Tiling& tiling =
        lying.columns * lying.rows < upright.columns * upright.rows ? lying : upright;
    drawing.pageWidth = tiling.pageWidth;
    drawing.pageHeight = tiling.pageHeight;
    const double printableWidth = tiling.pageWidth - 2 * kMargin;
    const double printableHeight = tiling.pageHeight - 2 * kMargin;
    drawing.pageCount = tiling.columns * tiling.rows;
    // Must come before the casts to int, since the count may be beyond what an int holds. The
    // caller then finds pageCount set but `pages` empty.
    if (drawing.pageCount > kMostDrawingPages)
        return;
    const int count = static_cast<int>(drawing.pageCount);
    const int columns = static_cast<int>(tiling.columns);
    for (int row = 0; row < static_cast<int>(tiling.rows); ++row)
        for (int column = 0; column < columns; ++column) {
            // `shown` is measured on the sheet and `at` on the page. Neighbouring tiles share an
            // edge without overlapping, so the frames meet when the pages are laid together. The
            // last row and column may reach past the sheet's end.
            DrawingPage page{
                {column * printableWidth, row * printableHeight, printableWidth, printableHeight},
                {kMargin, kMargin},
                {},
                {}};
            if (count > 1) {
                // Pages count along a row first: with 3 columns, row index 1 and column index 0
                // give "Page 4", labelled row 2, column 1.
                page.label = "Page " + std::to_string(row * columns + column + 1) + " of " +
                             std::to_string(count) + ", row " + std::to_string(row + 1) +
                             ", column " + std::to_string(column + 1);
                page.marks = TileMarks({kMargin, kMargin, printableWidth, printableHeight});
            }
            drawing.pages.push_back(std::move(page));
        }
}

} // namespace

std::span<const DrawingPaper> DrawingPapers() {
    return kPapers;
}

const DrawingPaper* DrawingPaperNamed(std::string_view name) {
    // This form of std::equal compares the lengths too, so "A" does not match "A4". The pointer
    // returned leads into the constant table and stays valid for the whole run.
    for (const DrawingPaper& paper : kPapers)
        if (std::equal(name.begin(), name.end(), paper.name.begin(), paper.name.end(),
                       [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            return &paper;
    return nullptr;
}

ProfileDrawing PlanProfileDrawing(CurveView curve, const MeshOptions& options,
                                  const DrawingPaper& paper, std::string_view name) {
    ProfileDrawing drawing;
    if (SamplePointCount(curve, options.steps, SampleMode::StartInclusive) == 0) {
        drawing.refusal = kNoSplineMessage;
        return drawing;
    }
    Bounds bounds;
    std::vector<DrawingPoint> profile = SampleProfile(curve, options, bounds);
    // Keeps the curve's own extent before the axis widens `bounds`. The title's dimensions come
    // from this copy, so the axis overhang is not counted in the height.
    const Bounds solid = bounds;
    const bool lathe = options.solid == Solid::Lathe;
    if (lathe) {
        // Including u = 0 makes room for the axis even when the whole profile lies to one side of
        // it.
        bounds.Add(0, solid.top + kAxisOverhang);
        bounds.Add(0, solid.bottom - kAxisOverhang);
    }
    // On the sheet: the drawing's top left inset from 0, 0, y down.
    const auto place = [&bounds](double u, double v) {
        return DrawingPoint{kInset + u - bounds.left, kInset + bounds.top - v};
    };
    for (DrawingPoint& p : profile)
        p = place(p.x, p.y);
    // The points are moved out here, so `profile` must not be read afterwards.
    drawing.lines.push_back({DrawingStroke::Profile, std::move(profile), curve.Closed()});
    if (lathe)
        drawing.lines.push_back(
            {DrawingStroke::Axis, {place(0, bounds.top), place(0, bounds.bottom)}});

    // The extra 3 is the height of the longest ticks, which rise from the bar into the gap.
    const double barTop = kInset + bounds.top - bounds.bottom + kGap + 3;
    AddScaleBar(drawing, barTop);
    // A lathe's profile is a radius, so its farthest point right of the axis is doubled: u from 10
    // to 30 gives 60 mm across, whereas a prism gives 20 mm wide. A lathe profile entirely left of
    // the axis gives 0.
    const double across = lathe ? 2 * std::max(solid.right, 0.0) : solid.right - solid.left;
    drawing.texts.push_back({{kInset, barTop + kBarThickness + 2.5 * kLineHeight},
                             TextAnchor::Left,
                             std::string(name) + ": " + Millimetres(solid.top - solid.bottom) +
                                 " high, " + Millimetres(across) +
                                 (lathe ? " across, full size" : " wide, full size")});
    // The 12 mm beyond the bar hold the "mm" that starts 6 mm past its end, so the sheet is at
    // least 120 mm wide however thin the profile is.
    const double width = 2 * kInset + std::max(bounds.right - bounds.left, kScaleBarLength + 12);
    // Three line heights cover the numbers, one line below the bar, and the title at two and a
    // half.
    const double height = barTop + kBarThickness + 3 * kLineHeight + kInset;
    drawing.sheetWidth = width;
    drawing.sheetHeight = height;
    LayOutPages(drawing, width, height, paper);
    return drawing;
}
