/*
 * Turns a planned profile drawing into the bytes of an SVG or PDF file and writes them.
 * WriteDrawingFile checks the path, the mesh options and the plan in turn, then calls DrawingSvg
 * or DrawingPdf. The SVG keeps the drawing's millimetres and its y axis; for the PDF, PdfPage
 * turns each tile into a content stream in points with y upward, and PdfFile numbers the objects
 * and records where they start. Both formats take their strokes from PenFor and their numbers from
 * Number.
 */
#include "core/export/DrawingWriter.h"

#include "core/export/ExportFile.h"
#include "core/export/MeshExport.h"
#include "core/platform/Prompt.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace {

// A point is 1/72 inch and an inch is 25.4 mm, so a millimetre is about 2.835 points.
constexpr double kPointsPerMillimetre = 72 / 25.4;
// Helvetica's advance of a digit, in thousandths of the type size: the centred labels are
// numbers, and a PDF page places text by its start.
constexpr double kDigitAdvance = 0.556;

// The SVG dash is in millimetres like the width, as the SVG's user unit is one millimetre; a null
// svgDash means a solid line.
struct Pen {
    double width; // millimetres
    const char* svgDash;
    const char* pdfDash; // in points
};

Pen PenFor(DrawingStroke stroke) {
    switch (stroke) {
    case DrawingStroke::Profile:
        return {0.35, nullptr, "[] 0"};
    case DrawingStroke::Axis:
        // Both dashes are the same pattern: 6, 1.5 and 1 mm times 2.835 are 17.01, 4.25 and 2.83
        // points. Change them together.
        return {0.18, "6 1.5 1 1.5", "[17.01 4.25 2.83 4.25] 0"};
    case DrawingStroke::Fine:
        break;
    }
    return {0.18, nullptr, "[] 0"};
}

// Three decimals with the trailing zeros cut: 2.500 becomes 2.5 and 100.000 becomes 100.
// std::to_chars ignores the locale, so the decimal sign stays a point, as both formats need.
std::string Number(double value) {
    char buffer[32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    std::string text(buffer, end.ptr);
    // The decimal point stops this loop, so the zeros of a whole number such as 100 survive.
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    // A tiny negative value such as -0.0004 rounds to -0.000 and is trimmed to -0.
    return text == "-0" ? "0" : text;
}

// Works byte by byte, which leaves UTF-8 letters whole, since their bytes never equal one of these
// ASCII characters.
std::string XmlEscaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// Moves a centred label left by half its width: "120" has three digits, so it starts 0.5 * 0.556 *
// 3 = 0.834 type sizes before its anchor.
double TextStart(const DrawingText& text) {
    if (text.anchor == TextAnchor::Left)
        return text.baseline.x;
    // One advance serves for every character, which holds for digits but not for letters of
    // varying width.
    assert(text.text.find_first_not_of("0123456789") == std::string::npos &&
           "only numbers are centred");
    return text.baseline.x -
           0.5 * kDigitAdvance * kDrawingTextSize * static_cast<double>(text.text.size());
}

// A PDF string of Helvetica in its standard encoding: UTF-8 letters beyond Latin-1 become '?',
// and the delimiters are escaped.
std::string PdfString(const std::string& text) {
    std::string out = "(";
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            unsigned code = '?';
            // A two-byte letter carries five bits and then six: C3 A9 gives 3 * 64 + 41 = 233,
            // which is E9, the Latin-1 code of é.
            if ((c & 0xE0) == 0xC0 && i + 1 < text.size()) {
                code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
                ++i;
            } else {
                // The remaining bytes of a longer letter are skipped, so that it yields one
                // question mark and not one for each byte.
                while (i + 1 < text.size() &&
                       (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80)
                    ++i;
            }
            c = static_cast<unsigned char>(code <= 0xFF ? code : '?');
        }
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        // Written as a backslash and three octal digits, E9 as \351. With fewer digits, a digit
        // that follows in the text would be read as part of the code.
        if (c < 0x20 || c >= 0x7F) {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            out += octal;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + ")";
}

// Whether each segment of the line (the closing one last) may reach the box: their bounding
// boxes meet, the pens' widths allowed for.
std::vector<bool> SegmentsReaching(const DrawingLine& line, const DrawingBox& box) {
    // Must be no smaller than the widest pen of PenFor, or a stroke whose edge just reaches the
    // box would be dropped.
    constexpr double kWidestPen = 0.35;
    const std::size_t n = line.points.size();
    // Three points make three segments when closed and two when open. A lone point counts as one
    // segment from itself to itself, and an empty line has none.
    const std::size_t segments = n < 2 ? n : (line.closed ? n : n - 1);
    std::vector<bool> reaches(segments);
    for (std::size_t s = 0; s < segments; ++s) {
        const DrawingPoint a = line.points[s], b = line.points[(s + 1) % n];
        // A slanting segment can pass this test and still miss the box; that costs some bytes but
        // draws nothing extra, as PageStream clips to the tile.
        reaches[s] = std::max(a.x, b.x) >= box.left - kWidestPen &&
                     std::min(a.x, b.x) <= box.left + box.width + kWidestPen &&
                     std::max(a.y, b.y) >= box.top - kWidestPen &&
                     std::min(a.y, b.y) <= box.top + box.height + kWidestPen;
    }
    return reaches;
}

// Gathers the drawing operators of one page. Callers give millimetres from the top left corner, y
// downward, and an offset that is added before the conversion to points.
class PdfPage {
public:
    PdfPage(double height) : m_height(height) {}

    void Line(const DrawingLine& line, DrawingPoint offset) {
        StartLine(line);
        for (std::size_t i = 0; i < line.points.size(); ++i)
            m_stream += Point(line.points[i], offset) + (i == 0 ? " m\n" : " l\n");
        // The h operator closes the path, so the first and last points meet in a join instead of
        // two caps.
        m_stream += line.closed ? "h S\n" : "S\n";
    }

    // Only the runs of segments that reach `shown`: a drawing tiled over a thousand pages
    // would otherwise repeat every point on every page.
    void LineOver(const DrawingLine& line, DrawingPoint offset, const DrawingBox& shown) {
        const std::vector<bool> reaches = SegmentsReaching(line, shown);
        // A line with no segment out of reach goes through Line, which can close the path as one
        // shape.
        if (std::find(reaches.begin(), reaches.end(), false) == reaches.end()) {
            Line(line, offset);
            return;
        }
        // Tested before StartLine, so a line that misses the tile adds nothing to the page, not
        // even its pen.
        if (std::find(reaches.begin(), reaches.end(), true) == reaches.end())
            return;
        StartLine(line);
        const std::size_t n = line.points.size();
        bool drawing = false;
        // With reaches of yes, yes, no, yes over five points, the path moves to point 0, draws to
        // 1 and 2, then moves to 3 and draws to 4.
        for (std::size_t s = 0; s < reaches.size(); ++s) {
            if (!reaches[s]) {
                drawing = false;
                continue;
            }
            if (!drawing)
                m_stream += Point(line.points[s], offset) + " m\n";
            // The remainder brings the closing segment back to point 0. It is drawn as a plain
            // line, since h would close just the latest run.
            m_stream += Point(line.points[(s + 1) % n], offset) + " l\n";
            drawing = true;
        }
        m_stream += "S\n";
    }

    void Filled(const DrawingBox& box, DrawingPoint offset) {
        // A PDF rectangle is given by its lower left corner, which is the box's bottom edge, top +
        // height, once y is turned over.
        m_stream += Point({box.left, box.top + box.height}, offset) + ' ' +
                    Number(box.width * kPointsPerMillimetre) + ' ' +
                    Number(box.height * kPointsPerMillimetre) + " re f\n";
    }

    void Text(const DrawingText& text, DrawingPoint offset) {
        m_stream += "BT /F1 " + Number(kDrawingTextSize * kPointsPerMillimetre) + " Tf " +
                    Point({TextStart(text), text.baseline.y}, offset) + " Td " +
                    PdfString(text.text) + " Tj ET\n";
    }

    // Saves the graphics state with q and makes the box the clip path without painting it. Unclip
    // must follow, as its Q restores the state and so ends the clipping.
    void Clip(const DrawingBox& box) {
        m_stream += "q " + Point({box.left, box.top + box.height}, {0, 0}) + ' ' +
                    Number(box.width * kPointsPerMillimetre) + ' ' +
                    Number(box.height * kPointsPerMillimetre) + " re W n\n";
    }
    void Unclip() { m_stream += "Q\n"; }

    const std::string& Stream() const { return m_stream; }

private:
    // Pen width and dash stay in force until changed, so each line sets both; otherwise a solid
    // line after an axis would come out dashed.
    void StartLine(const DrawingLine& line) {
        const Pen pen = PenFor(line.stroke);
        m_stream += Number(pen.width * kPointsPerMillimetre) + " w " + pen.pdfDash + " d\n";
    }

    // Turns y over against the page height: on a page 297 mm high, y = 10 lies 287 mm above the
    // bottom edge, which is 813.543 points.
    std::string Point(DrawingPoint p, DrawingPoint offset) const {
        return Number((p.x + offset.x) * kPointsPerMillimetre) + ' ' +
               Number((m_height - p.y - offset.y) * kPointsPerMillimetre);
    }

    double m_height;
    // Round caps and joins for the whole page, the same as the SVG group asks for.
    std::string m_stream = "1 J 1 j\n";
};

// Marks and label use page coordinates and come before the clip, which would cut off whatever lies
// outside the tile. The drawing itself comes after it, shifted by the offset.
std::string PageStream(const ProfileDrawing& drawing, const DrawingPage& page) {
    PdfPage pdf(drawing.pageHeight);
    for (const DrawingLine& mark : page.marks)
        pdf.Line(mark, {0, 0});
    if (!page.label.empty())
        pdf.Text({{page.at.x + 6, page.at.y - 3}, TextAnchor::Left, page.label}, {0, 0});
    pdf.Clip({page.at.x, page.at.y, page.shown.width, page.shown.height});
    // Brings the tile's top left corner to page.at: with shown.left = 190 and at.x = 10 the offset
    // is -180, so a point at x = 200 lands at 20.
    const DrawingPoint offset{page.at.x - page.shown.left, page.at.y - page.shown.top};
    for (const DrawingLine& line : drawing.lines)
        pdf.LineOver(line, offset, page.shown);
    for (const DrawingBox& box : drawing.filled)
        pdf.Filled(box, offset);
    for (const DrawingText& text : drawing.texts)
        pdf.Text(text, offset);
    pdf.Unclip();
    return pdf.Stream();
}

// Numbered objects, each remembered by its offset for the cross-reference table.
class PdfFile {
public:
    // Objects are numbered from 1 and may be added in any order, as the table is indexed by
    // number. Each number up to the largest needs its object, or its entry would keep offset 0.
    void Object(int number, const std::string& body) {
        if (m_offsets.size() < static_cast<std::size_t>(number))
            m_offsets.resize(static_cast<std::size_t>(number));
        m_offsets[static_cast<std::size_t>(number - 1)] = m_bytes.size();
        m_bytes += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
    }

    std::string Finish() {
        const std::size_t table = m_bytes.size();
        // Entry 0 is the head of the list of free objects that the format requires, hence the
        // count of one more than the objects.
        m_bytes += "xref\n0 " + std::to_string(m_offsets.size() + 1) + "\n0000000000 65535 f \n";
        for (const std::size_t offset : m_offsets) {
            char entry[24];
            // An entry must be exactly 20 bytes, the space before the line feed included, because
            // readers find an entry by multiplying its number.
            std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
            m_bytes += entry;
        }
        m_bytes += "trailer\n<< /Size " + std::to_string(m_offsets.size() + 1) +
                   " /Root 1 0 R >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
        // The bytes are moved out, so this must be the last call on the object.
        return std::move(m_bytes);
    }

private:
    // The bytes above 127 in the second line tell file tools to treat the PDF as binary. The
    // offsets count from the start of this header.
    std::string m_bytes = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> m_offsets;
};

} // namespace

std::string DrawingSvg(const ProfileDrawing& drawing) {
    const std::string w = Number(drawing.sheetWidth), h = Number(drawing.sheetHeight);
    // The viewBox repeats the size in millimetres without the unit, so one user unit is one
    // millimetre and coordinates need no scaling.
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      w + "mm\" height=\"" + h + "mm\" viewBox=\"0 0 " + w + ' ' + h + "\">\n";
    svg +=
        "<g fill=\"none\" stroke=\"black\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
    for (const DrawingLine& line : drawing.lines) {
        const Pen pen = PenFor(line.stroke);
        svg += std::string(line.closed ? "<polygon" : "<polyline") + " stroke-width=\"" +
               Number(pen.width) + '"';
        if (pen.svgDash)
            svg += std::string(" stroke-dasharray=\"") + pen.svgDash + '"';
        svg += " points=\"";
        for (std::size_t i = 0; i < line.points.size(); ++i)
            svg += (i ? " " : "") + Number(line.points[i].x) + ',' + Number(line.points[i].y);
        svg += "\"/>\n";
    }
    svg += "</g>\n";
    // The boxes stand outside the group above, whose fill="none" would leave them hollow; here
    // SVG's default black fill applies.
    for (const DrawingBox& box : drawing.filled)
        svg += "<rect x=\"" + Number(box.left) + "\" y=\"" + Number(box.top) + "\" width=\"" +
               Number(box.width) + "\" height=\"" + Number(box.height) + "\"/>\n";
    svg += "<g font-family=\"Helvetica, Arial, sans-serif\" font-size=\"" +
           Number(kDrawingTextSize) + "\">\n";
    for (const DrawingText& text : drawing.texts)
        svg += "<text x=\"" + Number(text.baseline.x) + "\" y=\"" + Number(text.baseline.y) + '"' +
               (text.anchor == TextAnchor::Centre ? " text-anchor=\"middle\"" : "") + '>' +
               XmlEscaped(text.text) + "</text>\n";
    return svg + "</g>\n</svg>\n";
}

std::string DrawingPdf(const ProfileDrawing& drawing) {
    PdfFile pdf;
    const int pages = static_cast<int>(drawing.pages.size());
    // 1 the catalogue, 2 the page tree, 3 the font, then a page and its contents for each tile.
    std::string kids;
    // Page i is object 4 + 2i and its contents 5 + 2i, so the third page is 8 with contents 9. The
    // loop below must number them the same way.
    for (int i = 0; i < pages; ++i)
        kids += (i ? " " : "") + std::to_string(4 + 2 * i) + " 0 R";
    // Must stay object 1, which the trailer names as the root.
    pdf.Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    pdf.Object(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) +
                      " /MediaBox [0 0 " + Number(drawing.pageWidth * kPointsPerMillimetre) + ' ' +
                      Number(drawing.pageHeight * kPointsPerMillimetre) + "] >>");
    pdf.Object(3, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding "
                  "/WinAnsiEncoding >>");
    for (int i = 0; i < pages; ++i) {
        const std::string stream = PageStream(drawing, drawing.pages[static_cast<std::size_t>(i)]);
        pdf.Object(4 + 2 * i, "<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 3 0 R "
                              ">> >> /Contents " +
                                  std::to_string(5 + 2 * i) + " 0 R >>");
        // The length is counted in bytes of the finished stream. The stream ends with Unclip's
        // line feed, so endstream begins a line of its own.
        pdf.Object(5 + 2 * i, "<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" +
                                  stream + "endstream");
    }
    return pdf.Finish();
}

namespace {

std::string LowerCase(std::string text) {
    // The cast to unsigned char matters: std::tolower is undefined for the negative values a plain
    // char may hold in a non-ASCII path.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool EndsWith(const std::string& text, std::string_view end) {
    // The size is compared first, since the subtraction would wrap around for a text shorter than
    // the ending.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

bool IsDrawingPath(const std::string& path) {
    const std::string lower = LowerCase(path);
    return EndsWith(lower, ".svg") || EndsWith(lower, ".pdf");
}

bool WriteDrawingFile(const MeshSource& source, const MeshExportSettings& settings,
                      const DrawingPaper& paper, std::string_view name, const std::string& path,
                      Prompt& prompt) {
    if (!IsDrawingPath(path)) {
        prompt.Warn("   Drawings end in .svg or .pdf!\nChoose one of these names.");
        return false;
    }
    std::string refusal;
    const auto options = MeshOptionsFor(source, settings, refusal);
    if (!options) {
        prompt.Warn(refusal);
        return false;
    }
    const ProfileDrawing drawing = PlanProfileDrawing(source.curve, *options, paper, name);
    if (!drawing.refusal.empty()) {
        prompt.Warn(drawing.refusal);
        return false;
    }
    const bool svg = EndsWith(LowerCase(path), ".svg");
    // The page limit concerns the PDF alone; an SVG is one sheet and goes on without any pages.
    if (!svg && drawing.pages.empty()) {
        char pages[32];
        // The page count is a floating-point number, printed here without decimals.
        std::snprintf(pages, sizeof pages, "%.0f", drawing.pageCount);
        prompt.Warn("   The drawing would take " + std::string(pages) + " pages of " +
                    std::string(paper.name) + ", more than " + std::to_string(kMostDrawingPages) +
                    "!\nChoose a smaller size, or draw it as an .svg sheet.");
        return false;
    }
    const std::string bytes = svg ? DrawingSvg(drawing) : DrawingPdf(drawing);
    // Written as bytes and not as text: turning line feeds into CR LF would shift the PDF's
    // offsets and stream lengths.
    return WriteExportBytes(
        path, {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}, prompt);
}
