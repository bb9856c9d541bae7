// POV-Ray text and point lists back to nodes: the export's text read back gives the nodes that
// wrote it, the other splines are fitted within the tolerance, and every fault in a text is
// refused with its line and column.
#include "DocFixture.h"
#include "core/export/PovWriter.h"
#include "core/import/CurveFit.h"
#include "core/import/CurveImport.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What rounding the nodes to whole units may add to the fit's tolerance (0.625 in x and y).
constexpr double kRounding = 0.89;

// The choices that vary between round trips. The factor matters for the proportional mapping; the
// normalized trips pass 1.
struct Export {
    PovPrimitive primitive;
    PovMapping mapping;
    int factor;
    PovRoute route;
};

// Runs an export as the program does: validation first, with a single Yes ready for a question,
// then the text from the measure that validation returned. A refused curve gives no value, which
// the round trips skip. Sturm and open are switched on so that the reader also meets those
// keywords where a primitive writes them.
std::optional<std::string> ExportText(const Curve& curve, const Export& how) {
    PovOptions options;
    options.primitive = how.primitive;
    options.mapping = how.mapping;
    options.proportionalFactor = how.factor;
    options.sturm = true;
    options.open = true;
    options.objectName = "shape";
    ScriptedPrompt prompt;
    prompt.answers = {PromptAnswer::Yes};
    const auto measure =
        ValidatePovExport(curve, CurveSettings{}, options, how.route, how.primitive, prompt);
    if (!measure)
        return std::nullopt;
    return PovText(curve, options, how.route, how.primitive, *measure);
}

// The mapping and the factor must be those of the export, or the numbers would be scaled back
// differently. Primitive and route are not handed over: the reader has to cope with them from the
// text alone.
ImportOptions ReadAs(const Export& how) {
    ImportOptions options;
    options.mapping = how.mapping;
    options.proportionalFactor = how.factor;
    return options;
}

// A failed import is reported with its error and the text, then yields an empty curve, so the
// calling test carries on and may report further failures that follow from this one.
Curve Imports(std::string_view text, const ImportOptions& options = {}) {
    const Imported<Curve> curve = ImportPovText(text, options);
    EXPECT_TRUE(curve) << curve.error.Text() << "\n" << text;
    return curve.value.value_or(Curve{});
}

// The path is joined to VORLAN_EXAMPLES as adjacent string literals, so the build must define that
// macro as a quoted string. The curve is returned by value because the document goes away with the
// fixture.
Curve Example(const char* name) {
    DocFixture fixture;
    EXPECT_TRUE(fixture.doc->OnOpenDocument(std::string(VORLAN_EXAMPLES "/") + name));
    return fixture.doc->CurveValue();
}

// Seeded random curves on the area: open ones for the lathe, closed ones for all.
std::vector<Curve> RandomCurves() {
    // The fixed seed repeats the same curves on each run. The distribution's algorithm is left to
    // the standard library, so another library may draw other curves.
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> coordinate(0, 1000);
    std::vector<Curve> curves;
    for (int i = 0; i < 40; ++i) {
        Curve curve;
        curve.closed = i % 2 == 1;
        // Gives 4 to 16 nodes. As 13 is odd, each count turns up both open and closed: i = 0 is an
        // open curve of 4 nodes, i = 13 a closed one.
        const int count = 4 + i % 13;
        for (int n = 0; n < count; ++n)
            curve.points.push_back({coordinate(random), coordinate(random), 0});
        curves.push_back(curve);
    }
    return curves;
}

std::vector<Curve> SampleCurves() {
    std::vector<Curve> curves = {Example("vase.vor"), Example("goblet.vor"), Example("star.vor")};
    const std::vector<Curve> random = RandomCurves();
    curves.insert(curves.end(), random.begin(), random.end());
    return curves;
}

// Collects the numbers of an exported text in order, so that two texts can be compared by value.
// Brackets and commas become blanks first: "<0.1,0.2>," yields 0.1 and 0.2.
std::vector<double> Numbers(const std::string& text) {
    std::vector<double> numbers;
    std::string cleaned = text;
    std::replace_if(
        cleaned.begin(), cleaned.end(), [](char c) { return c == '<' || c == '>' || c == ','; },
        ' ');
    std::istringstream words(cleaned);
    for (std::string word; words >> word;) {
        char* end = nullptr;
        const double value = std::strtod(word.c_str(), &end);
        // The word must be a number from its first character to its last; keywords, names and a
        // number with something attached are passed over.
        if (end != word.c_str() && *end == '\0')
            numbers.push_back(value);
    }
    return numbers;
}

// With the proportional mapping the text holds the nodes themselves: every primitive and route
// the export writes comes back to the same bytes.
TEST(PovImport, ProportionalExportReadsBackToTheSameText) {
    int compared = 0;
    for (const Curve& curve : SampleCurves())
        for (const PovPrimitive primitive : {PovPrimitive::Lathe, PovPrimitive::Prism})
            for (const int factor : {1, 2, 7, 333, 500})
                for (const PovRoute route : {PovRoute::File, PovRoute::Clipboard}) {
                    const Export how{primitive, PovMapping::Proportional, factor, route};
                    const auto text = ExportText(curve, how);
                    if (!text)
                        continue;
                    const Curve read = Imports(*text, ReadAs(how));
                    // The comparison is between optionals, so a curve that reads back but is then
                    // refused by the export fails here too.
                    EXPECT_EQ(ExportText(read, how), text);
                    ++compared;
                }
    // Most of the table is exported: a refusal must not empty it.
    EXPECT_GT(compared, 300);
}

// Normalize keeps no scale: the nodes come back at the size asked for, and their export
// matches the original to within four units of that size: the nodes, the measured extent
// and the base line are each rounded to whole units.
TEST(PovImport, NormalizedExportReadsBackWithinFourUnitsOfItsSize) {
    for (const Curve& curve : SampleCurves())
        for (const PovPrimitive primitive :
             {PovPrimitive::Lathe, PovPrimitive::Prism, PovPrimitive::Sor})
            for (const int size : {1000, 4000}) {
                const Export how{primitive, PovMapping::Normalize, 1, PovRoute::File};
                const auto text = ExportText(curve, how);
                if (!text)
                    continue;
                ImportOptions options = ReadAs(how);
                // The size has to be asked for, since the normalized text does not hold it. The
                // curve read back may thus be larger or smaller than the original, which is why
                // the exported numbers are compared and not the nodes.
                options.size = size;
                const Curve read = Imports(*text, options);
                const auto again = ExportText(read, how);
                ASSERT_TRUE(again);
                const std::vector<double> before = Numbers(*text);
                const std::vector<double> after = Numbers(*again);
                // Both texts must list equally many numbers before they are compared pair by pair;
                // a lost node would otherwise run past the end of the shorter list.
                ASSERT_EQ(before.size(), after.size());
                // The allowance shrinks as the size grows: 0.004 for 1000 units, 0.001 for 4000.
                for (std::size_t i = 0; i < before.size(); ++i)
                    EXPECT_NEAR(before[i], after[i], 4.0 / size) << *text;
            }
}

// Texts as people write them: the nodes of a cubic spline come back exactly whatever the
// spacing, the comments and the forms of the numbers.
TEST(PovImport, ReadsHandWrittenCubicSplines) {
    struct Case {
        const char* text;
        Curve nodes;
    };
    // With the default options one unit of the text is 1000 editor units, so <0.1,0.2> is node
    // (100, 200). A list whose last three points repeat its first three is a closed curve: the
    // seven points of Ring give four nodes. A sor is turned upside down, so height 0.25 becomes y
    // = 750. Repeated signs multiply: --0.5 is 500 and -+0.5 is -500. Equal neighbours, as in
    // Vase, stay separate nodes.
    const Case cases[] = {
        {"lathe{cubic_spline 4,<0,0>,<0.1,0.2>,<0.3,0.4>,<1,1>}",
         {{{0, 0}, {100, 200}, {300, 400}, {1000, 1000}}, false}},
        {"// a vase\r\n#declare Vase=lathe {\r\n  cubic_spline /* four */ 4,\r\n"
         "  < .25 ,+.5>  <  2.5e-1,5E-1 >\t<1.,-0.>,< -1e-3 , 1e+0>\r\n  sturm\r\n}\r\n",
         {{{250, 500}, {250, 500}, {1000, 0}, {-1, 1000}}, false}},
        {"/* nested /* comments */ still a comment */ lathe { cubic_spline 4, <0,0>, "
         "<--0.5, -+0.5>, <1, 1>, <2, 2> }",
         {{{0, 0}, {500, -500}, {1000, 1000}, {2000, 2000}}, false}},
        {"#local Ring = lathe { cubic_spline 7, <0.1,0.1>, <0.2,0.1>, <0.2,0.2>, <0.1,0.2>,"
         " <0.1,0.1>, <0.2,0.1>, <0.2,0.2> };",
         {{{100, 100}, {200, 100}, {200, 200}, {100, 200}}, true}},
        {"sor { 4, <0, 0> <0.5, 0.25> <0.5, 0.75> <0, 1> open sturm }",
         {{{0, 1000}, {500, 750}, {500, 250}, {0, 0}}, false}},
        {"prism { linear_sweep cubic_spline 0, 1, 7, <0,0>, <1,0>, <1,1>, <0,1>, <0,0>, <1,0>,"
         " <1,1> conic_sweep open }",
         {{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, true}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Imports(test.text), test.nodes) << test.text;
}

struct Refusal {
    const char* text;
    const char* error;
};

// Both importers have this signature, so one loop checks them through a function pointer, with
// default options. The whole error text is compared, position included.
void ExpectRefusals(std::span<const Refusal> cases,
                    Imported<Curve> (*read)(std::string_view, const ImportOptions&)) {
    for (const Refusal& test : cases) {
        const Imported<Curve> curve = read(test.text, {});
        EXPECT_FALSE(curve) << test.text;
        EXPECT_EQ(curve.error.Text(), test.error) << test.text;
    }
}

// Lines and columns count from 1. In "lathe { 2, <0 0>, <1,1> }" the second 0 is the fifteenth
// character, so column 15 is named. A text that ends too early is reported one past its last
// character. Faults of the object as a whole, such as too few points, point at its keyword: column
// 3 for the indented bezier lathe. The point <2000,1> is refused because it would lie at 2000000
// units.
TEST(PovImport, RefusesFaultsWithTheirLineAndColumn) {
    const Refusal cases[] = {
        {"lathe { cubic_spline 4, <0,0>, <1,1>, <2,2>, <3,3> pigment { rgb 1 } }",
         "line 1, column 52: unknown keyword 'pigment' in a lathe"},
        {"\n  camera { }", "line 2, column 3: unknown keyword 'camera' (only lathe, prism and sor "
                           "objects are read)"},
        {"lathe { 4, <0,0>, <1,1>,\n <2,2> }",
         "line 2, column 8: expected '<', found '}' (4 points announced, 3 listed)"},
        {"lathe { 2, <0,0>, <1,1>, <2,2> }", "line 1, column 26: more points than the 2 announced"},
        {"lathe { 2.5, <0,0>, <1,1> }",
         "line 1, column 9: the point count must be a whole number from 0 to 100000"},
        {"lathe { 2, <0 0>, <1,1> }", "line 1, column 15: expected ',', found '0'"},
        {"lathe { 2, <0,0>, <1,x> }", "line 1, column 22: expected a number, found 'x'"},
        {"lathe { 2, <0,0>, <1,1e999> }", "line 1, column 22: '1e999' is out of range"},
        {"#declare = lathe {}", "line 1, column 10: expected the object's name, found '='"},
        {"#include \"colors.inc\"", "line 1, column 1: unknown directive '#include'"},
        {"lathe { 2, <0,0>, <1,1> ", "line 1, column 25: expected '}', found the end of the text"},
        {"sor { cubic_spline 4 }", "line 1, column 7: unknown keyword 'cubic_spline' in a sor"},
        {"lathe { open 4 }", "line 1, column 9: unknown keyword 'open' in a lathe"},
        {"lathe { 1, <0,0> }\n/* unended", "line 2, column 1: this comment has no end"},
        {"prism { 0, 1 }", "line 1, column 14: expected a number, found '}'"},
        {"lathe { cubic_spline 3, <0,0>, <1,1>, <2,2> }",
         "line 1, column 1: a lathe with cubic_spline needs 4 points at least"},
        {"sor { 3, <0,0>, <1,1>, <1,2> }", "line 1, column 1: a sor needs 4 points at least"},
        {"prism { linear_spline 0, 1, 2, <0,0>, <1,1> }",
         "line 1, column 1: a prism with linear_spline needs 3 points at least"},
        {"  lathe { bezier_spline 5, <0,0>, <1,1>, <2,2>, <3,3>, <4,4> }",
         "line 1, column 3: a bezier_spline takes its points in fours"},
        {"lathe { 2, <0,0>, <2000,1> }",
         "line 1, column 1: the object reaches farther than 1000000 units from the drawing area"},
        {"// nothing here", "the text holds no lathe, prism or sor"},
    };
    ExpectRefusals(cases, ImportPovText);
}

// With several objects and no name given, the import does not pick one but lists the choices. The
// sor has no declared name and is listed as sor@2, and that label must work as the name to ask
// for.
TEST(PovImport, PicksOneObjectOfSeveralByName) {
    const char* text = "#declare A = lathe { cubic_spline 4, <0,0>, <0,0.1>, <0,0.2>, <0,0.3> }\n"
                       "sor { 4, <0,0>, <0.1,0.1>, <0.1,0.2>, <0,0.3> }\n";
    EXPECT_EQ(ImportPovText(text, {}).error.Text(),
              "the text holds several objects, choose one by its name: A, sor@2");
    ImportOptions options;
    options.name = "sor@2";
    EXPECT_EQ(Imports(text, options).points.size(), 4u);
    options.name = "B";
    EXPECT_EQ(ImportPovText(text, options).error.Text(),
              "the text holds no object named B (it holds A, sor@2)");
}

// --- fitting

using Samples = std::vector<FitPoint>;

// The editor's curve through the nodes: an open one from its second node to its last but one.
Samples CurveSamples(const Curve& curve) {
    Samples samples;
    const auto n = static_cast<std::ptrdiff_t>(curve.points.size());
    // The index wraps round in both directions. The remainder of a negative number is negative in
    // C++, so n is added and the remainder taken again: for -1 this gives n - 1, the last node.
    const auto node = [&](std::ptrdiff_t i) {
        const CurvePoint& point = curve.points[static_cast<std::size_t>((i % n + n) % n)];
        return FitPoint{static_cast<double>(point.x), static_cast<double>(point.y)};
    };
    // Each piece needs four nodes and is drawn between the middle two. A closed curve has as many
    // pieces as nodes; an open one loses three, so seven nodes give four pieces. An empty curve
    // gives no piece, and the wrapping above never divides by zero.
    const std::ptrdiff_t pieces = curve.closed ? n : n - 3;
    // A closed curve starts one node earlier, so that its first piece, made from nodes n - 1, 0, 1
    // and 2, begins at node 0.
    const std::ptrdiff_t shift = curve.closed ? -1 : 0;
    for (std::ptrdiff_t i = 0; i < pieces; ++i)
        for (int step = 0; step <= 64; ++step)
            samples.push_back(CatmullRom(node(i + shift), node(i + shift + 1), node(i + shift + 2),
                                         node(i + shift + 3), step / 64.0));
    return samples;
}

// The greatest distance from a point of one line to the other line. It works in one direction
// only: parts of the second line far from the first go unnoticed, so callers ask both ways. An
// empty second line gives 1e300, which fails any tolerance.
double Farthest(const Samples& from, const Samples& to) {
    double farthest = 0;
    for (const FitPoint& point : from) {
        double nearest = 1e300;
        for (std::size_t i = 0; i + 1 < to.size(); ++i) {
            const double dx = to[i + 1].x - to[i].x, dy = to[i + 1].y - to[i].y;
            const double length = dx * dx + dy * dy;
            // The foot of the perpendicular on the segment, as a fraction of its length, held
            // between its ends. Segments of length zero do occur, because CurveSamples takes the
            // joint of two pieces twice; for them the start point is used instead of dividing by
            // zero.
            const double t =
                length == 0
                    ? 0
                    : std::clamp(((point.x - to[i].x) * dx + (point.y - to[i].y) * dy) / length,
                                 0.0, 1.0);
            nearest = std::min(nearest,
                               std::hypot(point.x - to[i].x - t * dx, point.y - to[i].y - t * dy));
        }
        farthest = std::max(farthest, nearest);
    }
    return farthest;
}

// The originals, drawn in editor units (factor 1: a POV-Ray unit is 1000 of them).
struct Original {
    const char* text;
    Samples drawn;
    bool closed;
};

FitPoint Bezier(FitPoint a, FitPoint b, FitPoint c, FitPoint d, double t) {
    const double s = 1 - t;
    return {s * s * s * a.x + 3 * s * s * t * b.x + 3 * s * t * t * c.x + t * t * t * d.x,
            s * s * s * a.y + 3 * s * s * t * b.y + 3 * s * t * t * c.y + t * t * t * d.y};
}

// Samples each edge 200 times, leaving out its end, which the next edge supplies as its start; the
// very last corner is added after the loop. A closed outline must name its first corner again at
// the end.
Samples Polyline(std::initializer_list<FitPoint> corners) {
    Samples samples;
    const std::vector<FitPoint> points(corners);
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        for (int step = 0; step < 200; ++step)
            samples.push_back({points[i].x + (points[i + 1].x - points[i].x) * step / 200.0,
                               points[i].y + (points[i + 1].y - points[i].y) * step / 200.0});
    samples.push_back(points.back());
    return samples;
}

std::vector<Original> Originals() {
    Samples bezier;
    for (int step = 0; step <= 400; ++step) {
        // The control points are those of the bezier text below times 1000, so the two have to be
        // changed together.
        bezier.push_back(Bezier({100, 0}, {600, 100}, {0, 500}, {300, 900}, step / 400.0));
    }
    Samples quadratic;
    const FitPoint q[] = {{0, 0}, {100, 100}, {400, 200}, {500, 600}, {200, 900}};
    // Five points make three pieces, each from three neighbouring points.
    for (int i = 0; i < 3; ++i)
        for (int step = 0; step <= 200; ++step) {
            const double t = step / 200.0;
            // The weights add up to 1. At t = 0 they are 0, 1, 0 and at t = 1 they are 0, 0, 1, so
            // a piece runs from its second point to its third, and the first point of the text
            // only shapes the curve. Halfway they are -0.125, 0.75 and 0.375.
            const double wa = 0.5 * t * t - 0.5 * t, wb = 1 - t * t, wc = 0.5 * t * t + 0.5 * t;
            quadratic.push_back({wa * q[i].x + wb * q[i + 1].x + wc * q[i + 2].x,
                                 wa * q[i].y + wb * q[i + 1].y + wc * q[i + 2].y});
        }
    // The two prisms differ in how they close: the square repeats its first point in the text, the
    // triangle does not. Both must come back closed, so the triangle's drawn outline adds the
    // closing edge itself.
    return {
        {"lathe { linear_spline 4, <0.1,0.1>, <0.4,0.1>, <0.45,0.7>, <0.2,0.9> }",
         Polyline({{100, 100}, {400, 100}, {450, 700}, {200, 900}}), false},
        {"lathe { bezier_spline 4, <0.1,0>, <0.6,0.1>, <0,0.5>, <0.3,0.9> }", bezier, false},
        {"lathe { quadratic_spline 5, <0,0>, <0.1,0.1>, <0.4,0.2>, <0.5,0.6>, <0.2,0.9> }",
         quadratic, false},
        {"prism { linear_spline 0, 1, 5, <0.1,0.1>, <0.9,0.1>, <0.9,0.9>, <0.1,0.9>, <0.1,0.1> }",
         Polyline({{100, 100}, {900, 100}, {900, 900}, {100, 900}, {100, 100}}), true},
        {"prism { linear_spline 0, 1, 3, <0.1,0.1>, <0.9,0.1>, <0.5,0.8> }",
         Polyline({{100, 100}, {900, 100}, {500, 800}, {100, 100}}), true},
    };
}

// The fitted nodes' curve and the original lie within the tolerance of each other, with few
// nodes where the original is straight.
TEST(PovImport, FitsTheOtherSplinesWithinTheTolerance) {
    for (const Original& original : Originals())
        for (const double tolerance : {0.5, 3.0}) {
            ImportOptions options;
            options.tolerance = tolerance;
            const Curve fitted = Imports(original.text, options);
            EXPECT_EQ(fitted.closed, original.closed);
            const Samples drawn = CurveSamples(fitted);
            // The first direction finds a stretch of the original that the fit leaves out, the
            // second a loop or overshoot that the original lacks. With the rounding added, the
            // limits are 1.39 and 3.89 units.
            EXPECT_LE(Farthest(original.drawn, drawn), tolerance + kRounding) << original.text;
            EXPECT_LE(Farthest(drawn, original.drawn), tolerance + kRounding) << original.text;
            // Without a cap on the nodes, a fit could meet the tolerance simply by placing a node
            // at every sample.
            EXPECT_LT(fitted.points.size(), 120u) << original.text;
        }
}

// --- point lists

TEST(PointImport, ReadsListsInEitherFormAndPlacesThemInTheArea) {
    struct Case {
        const char* text;
        bool closed;
    };
    // The first two texts vary the form: commas, blanks and tabs, both line endings, empty lines,
    // notes after #, and a last line without an end. The third ends on its first point and must
    // therefore be closed.
    const Case cases[] = {
        {"# radius height, in mm\n30 0\n45 20\n40.5 60 # the neck\n\n50,90\n", false},
        {"30,0\r\n45 , 20\r\n\t40.5\t60\r\n50 ,90", false},
        {"0 0\n10 0\n10 10\n0 10\n0 0\n", true},
    };
    for (const Case& test : cases) {
        const Imported<Curve> curve = ImportPointText(test.text, {});
        // The value is used right below, so a failed import has to end the test here.
        ASSERT_TRUE(curve) << curve.error.Text();
        EXPECT_EQ(curve.value->closed, test.closed);
        int top = 1000, bottom = 0, right = 0;
        // The points themselves are nodes, turned upside down and scaled to the area.
        const std::size_t first = test.closed ? 0 : 1;
        // An open curve is drawn from its second node to its last but one, so the import adds a
        // node at either end that is not in the list. The loop leaves those two out; a closed
        // curve has none.
        const std::size_t last = curve.value->points.size() - (test.closed ? 1 : 2);
        for (std::size_t i = first; i <= last; ++i) {
            const CurvePoint& node = curve.value->points[i];
            top = std::min(top, node.y);
            bottom = std::max(bottom, node.y);
            right = std::max(right, node.x);
        }
        // The larger of height and reach fills the area's 1000 units. The reach counts from the
        // axis at x = 0, not from the leftmost point, since shifting the points sideways would
        // change the radius of the solid.
        EXPECT_EQ(std::max(bottom - top, right), 1000) << test.text;
    }
    // The foot at height 0 ends up at the bottom, the axis at x = 0 stays where it is.
    const Curve vase = ImportPointText(cases[0].text, {}).value.value();
    // The heights run to 90 and the radii only to 50, so the scale is 1000 / 90. Radius 30 becomes
    // 333.3, rounded to 333, and height 0 becomes y = 1000. Index 1 is the first listed point,
    // after the added end node.
    EXPECT_EQ(vase.points[1], (CurvePoint{333, 1000, 0}));
}

TEST(PointImport, NodeListsReadBackExactly) {
    std::vector<Curve> curves = SampleCurves();
    // An open curve that ends where it began. In a plain list of points that would close it; a
    // list of nodes has to keep it open, with the repeated node.
    curves.push_back({{{5, 5}, {7, 9}, {1, 1}, {5, 5}}, false});
    for (const Curve& curve : curves) {
        const Imported<Curve> read = ImportPointText(NodeListText(curve), {});
        ASSERT_TRUE(read) << read.error.Text();
        EXPECT_EQ(*read.value, curve);
    }
}

// Equal points in a row count as one, so three times "5 5" is still too short a list. The fraction
// 1.5 is refused only because the heading announces nodes; plain points may have fractions. In the
// last text the third line repeats the first, which leaves two nodes for a closed curve.
TEST(PointImport, RefusesFaultsWithTheirLineAndColumn) {
    const Refusal cases[] = {
        {"1 2\n3 x\n", "line 2, column 3: expected a second number"},
        {"1 2\n\n  y 4\n", "line 3, column 3: expected a number"},
        {"1 2 3\n", "line 1, column 5: expected the end of the line after two numbers"},
        {"1 2\n", "a list of points needs two points at least"},
        {"5 5\n5 5\n5 5\n", "a list of points needs two points at least"},
        {"# nodes of an open curve\n1.5 2\n", "a list of nodes holds whole numbers within 1000000 "
                                              "units"},
        {"# nodes of a closed curve\n1 2\n3 4\n1 2\n", "a closed curve needs three nodes"},
    };
    ExpectRefusals(cases, ImportPointText);
}

} // namespace
