// A full-size drawing of the profile, for a turner's template or a cut gauge: the sampled
// curve at the mesh export's size in millimetres, the axis, a 100 mm scale bar and the
// document's name, on one page or tiled over several with marks to align them by.
#pragma once

#include "core/mesh/MeshOptions.h"
#include "core/model/Curve.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct DrawingPaper {
    std::string_view name;
    double width; // millimetres, upright
    double height;
};

// A4 first, then Letter.
std::span<const DrawingPaper> DrawingPapers();
// By its name in any case; nothing for another.
const DrawingPaper* DrawingPaperNamed(std::string_view name);

// Millimetres; x to the right and y down the page, as a printer lays them.
struct DrawingPoint {
    double x;
    double y;
};

enum class DrawingStroke {
    Profile, // the curve itself, a solid line
    Axis,    // the lathe's axis, dash-dotted
    Fine,    // the scale bar's ticks, the alignment marks
};

struct DrawingLine {
    DrawingStroke stroke;
    std::vector<DrawingPoint> points;
    bool closed = false;
};

struct DrawingBox {
    double left, top, width, height;
};

enum class TextAnchor { Left, Centre };

struct DrawingText {
    DrawingPoint baseline; // where the text's baseline starts, or its middle for Centre
    TextAnchor anchor;
    std::string text;
};

inline constexpr double kDrawingTextSize = 3.5; // millimetres, a drawing's lettering
inline constexpr double kScaleBarLength = 100;

// One printed page: the part of the sheet it shows and where that part lands on it.
struct DrawingPage {
    DrawingBox shown;               // on the sheet
    DrawingPoint at;                // the shown part's top left on the page
    std::string label;              // "Page 2 of 6, row 1, column 2"; empty for a single page
    std::vector<DrawingLine> marks; // on the page: the tile's frame and its corner crosses
};

struct ProfileDrawing {
    double pageWidth = 0;
    double pageHeight = 0;
    double sheetWidth = 0;
    double sheetHeight = 0;
    // The sheet: the whole drawing at full size, laid out from its top left at 0, 0.
    std::vector<DrawingLine> lines;
    std::vector<DrawingBox> filled; // the scale bar
    std::vector<DrawingText> texts;
    // The pages the PDF tiles the sheet over; past kMostDrawingPages none is laid out.
    std::vector<DrawingPage> pages;
    double pageCount = 0;
    std::string refusal; // empty when there is something to draw
};

// No one prints more, and laying out more would take the program minutes.
inline constexpr int kMostDrawingPages = 1000;

// `options` give the size as the mesh export makes it (its scale turns editor units into
// millimetres); `name` titles the drawing.
ProfileDrawing PlanProfileDrawing(CurveView curve, const MeshOptions& options,
                                  const DrawingPaper& paper, std::string_view name);
