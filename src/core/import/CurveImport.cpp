/*
 * Turns the text of a POV-Ray scene, an SVG drawing or a point list into an editor curve. The
 * format table pairs each file extension with the function that reads the text and, where there is
 * one, the function that lists its objects. Points that already are Catmull-Rom nodes are mapped
 * back to whole units as they stand; other splines and measured points are sampled piece by piece
 * and fitted with new nodes within the tolerance. Failures come back as an ImportError, with line
 * and column 0 where no place in the text is to blame.
 */
#include "core/import/CurveImport.h"

#include "core/export/Mapping.h"
#include "core/import/CurveFit.h"
#include "core/import/SvgImport.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>

namespace {

// Farther out than any drawing goes, and well inside what a node's 32 bits hold.
constexpr double kFarthest = 1e6;
// The samples of one original piece: about one a unit, within these bounds, and no more than
// kMostSamples in all.
constexpr std::size_t kFewestSteps = 16;
constexpr std::size_t kMostSteps = 512;
constexpr std::size_t kMostSamples = 50000;
// Bounds the extra samples near each end of one piece.
constexpr std::size_t kMostHalvings = 24;
// More measured points than anyone takes by hand.
constexpr std::size_t kMostListPoints = 20000;

// NodeListText writes these two lines and ImportPointText compares against them, so both sides
// change together. They start with # so that ReadListPoints skips them as comments.
constexpr std::string_view kOpenNodesLine = "# nodes of an open curve";
constexpr std::string_view kClosedNodesLine = "# nodes of a closed curve";

// Indexed by the enum's value, so the order must be that of PovPrimitive; the spline names below
// follow PovSpline in the same way.
constexpr std::string_view kPrimitiveNames[] = {"lathe", "prism", "sor"};
constexpr std::string_view kSplineNames[] = {"linear_spline", "quadratic_spline", "cubic_spline",
                                             "bezier_spline"};

bool Same(const PovPoint& a, const PovPoint& b) {
    return a.u == b.u && a.v == b.v;
}

ImportError At(const PovBlock& block, std::string message) {
    return {block.line, block.column, std::move(message)};
}

// The export's mapping run backwards.
class InverseMapping {
public:
    // A sor is read as normalized whatever the options say. The forward mapping is built as
    // Proportional in both cases but used only when m_normalize is false.
    InverseMapping(const ImportOptions& options, PovPrimitive primitive)
        : m_normalize(primitive == PovPrimitive::Sor || options.mapping == PovMapping::Normalize),
          m_size(options.size), m_forward(*Mapping::For(ProportionalOptions(options), {})) {}

    FitPoint Real(const PovPoint& point) const {
        // Normalized points have v upward from 0 to 1, so v is turned over: with a size of 400,
        // (0.5, 0.25) becomes (200, 300). Proportional points are only divided by the factor.
        if (m_normalize)
            return {point.u * m_size, m_size - point.v * m_size};
        return {point.u / FactorOf(), point.v / FactorOf()};
    }

    // The whole-unit node the export wrote as this point: under Proportional the one whose
    // single-precision image lies nearest, which is the node itself for any text it wrote.
    CurvePoint Exact(const PovPoint& point) const {
        // The caller must have checked that the real point is in range, since the rounding below
        // narrows it to 32 bits.
        const FitPoint real = Real(point);
        if (m_normalize)
            return {Whole(real.x), Whole(real.y), 0};
        return {Nearest(real.x, point.u, &Mapping::PovX), Nearest(real.y, point.v, &Mapping::PovY),
                0};
    }

private:
    static PovOptions ProportionalOptions(const ImportOptions& options) {
        PovOptions povOptions;
        povOptions.mapping = PovMapping::Proportional;
        povOptions.proportionalFactor = options.proportionalFactor;
        return povOptions;
    }
    // The factor as the forward mapping applies it, read from the image of one unit, and used for
    // both axes.
    double FactorOf() const { return static_cast<double>(m_forward.PovX(1)); }
    static std::int32_t Whole(double value) {
        return static_cast<std::int32_t>(std::lround(value));
    }

    std::int32_t Nearest(double real, double written,
                         float (Mapping::*forward)(std::int32_t) const) const {
        // Division and single precision can put the guess one unit off, so both neighbours are
        // mapped forward and compared with the written value. The comparison is strict, so a tie
        // keeps the guess.
        const std::int32_t guess = Whole(real);
        std::int32_t best = guess;
        for (const std::int32_t candidate : {guess - 1, guess + 1})
            if (std::abs((m_forward.*forward)(candidate)-written) <
                std::abs((m_forward.*forward)(best)-written))
                best = candidate;
        return best;
    }

    bool m_normalize;
    double m_size;
    Mapping m_forward;
};

// The samples of an original made of pieces, each a function of t in [0, 1].
class Sampler {
public:
    // Shares kMostSamples among the pieces: 10 pieces may take 512 steps each, 1000 pieces 50
    // each. The inner max keeps zero pieces from dividing by zero, and a piece gets at least one
    // step.
    explicit Sampler(std::size_t pieces)
        : m_mostSteps(std::clamp<std::size_t>(kMostSamples / std::max<std::size_t>(pieces, 1), 1,
                                              kMostSteps)) {}

    // A piece whose control polygon is `hull` long.
    void Piece(const std::function<FitPoint(double)>& at, double hull) {
        // One step a unit of hull, rounded up: a hull of 3.2 gives 16 steps, 100.5 gives 101, and
        // 2048 gives 512 if the share allows it. The lower bound is itself capped by m_mostSteps,
        // because std::clamp needs its bounds in order.
        const std::size_t steps =
            std::clamp<std::size_t>(static_cast<std::size_t>(std::ceil(hull)),
                                    std::min(kFewestSteps, m_mostSteps), m_mostSteps);
        // Where the piece starts exactly at the last one's end, Add drops the repeat and the break
        // below marks the shared sample.
        Add(at(0));
        m_input.breaks.push_back(m_input.samples.size() - 1);
        // Where the samples lie farther apart than a unit, more of them near the piece's ends,
        // each half as far as the one before: a corner there needs nodes ever closer to it.
        const double step = 1.0 / static_cast<double>(steps);
        // Stays empty unless the step count was capped below the hull. For a hull of 2048 in 512
        // steps, t starts at 1/1024, two units of hull, then 1/2048, one unit, and stops at
        // 1/4096.
        std::vector<double> nearEnd;
        for (double t = step / 2; hull * t > 0.5 && nearEnd.size() < kMostHalvings; t /= 2)
            nearEnd.push_back(t);
        // The halvings run from large to small, so they are walked backwards here and forwards
        // after the even steps, where 1 - t turns them round. The samples must stay in order of t,
        // as the fit follows them along the curve.
        for (auto t = nearEnd.rbegin(); t != nearEnd.rend(); ++t)
            Add(at(*t));
        for (std::size_t i = 1; i < steps; ++i)
            Add(at(static_cast<double>(i) * step));
        for (const double t : nearEnd)
            Add(at(1 - t));
        // The end is not marked as a break: the next piece marks it as its start, and the fit
        // itself makes nodes of an open curve's ends.
        Add(at(1));
    }

    // Hands the samples over by move, so it is the last call on a sampler.
    FitInput Finish(bool closed) {
        m_input.closed = closed;
        std::vector<FitPoint>& samples = m_input.samples;
        // A closed run lists each sample once, so the return to the start is dropped.
        if (closed && samples.size() > 1 && samples.back() == samples.front())
            samples.pop_back();
        // A last piece without length has its break on the sample just dropped, and that index
        // would point past the end.
        std::erase_if(m_input.breaks, [&](std::size_t index) { return index >= samples.size(); });
        return std::move(m_input);
    }

private:
    void Add(const FitPoint& point) {
        // Only exact repeats of the previous sample are dropped.
        if (m_input.samples.empty() || !(m_input.samples.back() == point))
            m_input.samples.push_back(point);
    }

    std::size_t m_mostSteps;
    FitInput m_input;
};

// The length of the polygon through the points in their order, from which Sampler::Piece takes its
// step count; 0 for a single point.
double Hull(std::initializer_list<FitPoint> points) {
    double length = 0;
    const FitPoint* previous = nullptr;
    for (const FitPoint& point : points) {
        if (previous != nullptr)
            length += std::hypot(point.x - previous->x, point.y - previous->y);
        previous = &point;
    }
    return length;
}

// The points drive the loop, so there must be at least as many weights. They are not normalized:
// {2, -1} gives the first point moved away from the second by their distance.
FitPoint Blend(std::initializer_list<double> weights, std::initializer_list<FitPoint> points) {
    FitPoint sum{0, 0};
    auto weight = weights.begin();
    for (const FitPoint& point : points) {
        sum.x += *weight * point.x;
        sum.y += *weight * point.y;
        ++weight;
    }
    return sum;
}

// POV-Ray's pieces of each spline over the control points, in its order.
FitInput SampleSpline(const std::vector<FitPoint>& p, PovSpline spline, bool closed) {
    const std::size_t n = p.size();
    switch (spline) {
    case PovSpline::Linear: {
        Sampler sampler(n);
        // Each pair of neighbours is a piece, so n points give n - 1.
        for (std::size_t i = 0; i + 1 < n; ++i)
            sampler.Piece(
                [&, i](double t) {
                    return Blend({1 - t, t}, {p[i], p[i + 1]});
                },
                Hull({p[i], p[i + 1]}));
        return sampler.Finish(closed);
    }
    case PovSpline::Quadratic: {
        Sampler sampler(n);
        // The piece runs from the second point to the third: the weights are 0, 1, 0 at t = 0 and
        // 0, 0, 1 at t = 1. The very first point only bends the start.
        for (std::size_t i = 0; i + 2 < n; ++i)
            sampler.Piece(
                [&, i](double t) {
                    return Blend({0.5 * t * t - 0.5 * t, 1 - t * t, 0.5 * t * t + 0.5 * t},
                                 {p[i], p[i + 1], p[i + 2]});
                },
                Hull({p[i], p[i + 1], p[i + 2]}));
        return sampler.Finish(closed);
    }
    case PovSpline::Cubic: {
        Sampler sampler(n);
        // Here too the curve runs between the two middle points, so the first and last of all are
        // controls it does not pass through as ends.
        for (std::size_t i = 0; i + 3 < n; ++i)
            sampler.Piece(
                [&, i](double t) { return CatmullRom(p[i], p[i + 1], p[i + 2], p[i + 3], t); },
                Hull({p[i], p[i + 1], p[i + 2], p[i + 3]}));
        return sampler.Finish(closed);
    }
    case PovSpline::Bezier: {
        Sampler sampler(n / 4);
        // Bezier pieces share no points: each takes its own four, which is why the index moves by
        // 4 and the sampler is told n / 4 pieces.
        for (std::size_t i = 0; i + 3 < n; i += 4)
            sampler.Piece(
                [&, i](double t) {
                    const double s = 1 - t;
                    return Blend({s * s * s, 3 * s * s * t, 3 * s * t * t, t * t * t},
                                 {p[i], p[i + 1], p[i + 2], p[i + 3]});
                },
                Hull({p[i], p[i + 1], p[i + 2], p[i + 3]}));
        return sampler.Finish(closed);
    }
    }
    // Reached only by a value outside the enum.
    return {};
}

// The fewest points each spline takes, for the lathe and for the prism's closed outline.
std::size_t FewestPoints(PovSpline spline, bool prism) {
    // Indexed by PovSpline, in the order of kSplineNames.
    constexpr std::array<std::size_t, 4> kLathe = {2, 3, 4, 4};
    constexpr std::array<std::size_t, 4> kPrism = {3, 4, 5, 4};
    return (prism ? kPrism : kLathe)[static_cast<std::size_t>(spline)];
}

// A cubic outline as the export closes it: its first three points again at the end.
bool ClosesAsExported(const std::vector<PovPoint>& points) {
    // Six at least, so that the first three and the last three do not overlap: A B C A B C closes
    // a triangle.
    const std::size_t n = points.size();
    return n >= 6 && Same(points[n - 3], points[0]) && Same(points[n - 2], points[1]) &&
           Same(points[n - 1], points[2]);
}

// The last check on nodes already in whole units. A fit can push an open curve's end controls
// outside the reach of its samples, and rounding can merge a tiny outline's neighbouring nodes
// until fewer than three are left.
Imported<Curve> Checked(Curve curve, const PovBlock& block) {
    for (const CurvePoint& node : curve.points)
        if (std::abs(node.x) > kFarthest || std::abs(node.y) > kFarthest)
            return At(block, "the object reaches farther than " +
                                 std::to_string(static_cast<int>(kFarthest)) +
                                 " units from the drawing area");
    if (curve.closed && curve.points.size() < 3)
        return At(block, "the outline is too small to make a closed curve of whole units");
    return curve;
}

// Written with <= so that a coordinate that is not a number fails as well.
bool WithinReach(const std::vector<FitPoint>& points) {
    return std::all_of(points.begin(), points.end(), [](const FitPoint& point) {
        return std::abs(point.x) <= kFarthest && std::abs(point.y) <= kFarthest;
    });
}

Imported<Curve> FittedCurve(const std::vector<FitPoint>& controls, PovSpline spline, bool closed,
                            const PovBlock& block, double tolerance) {
    // Tested before sampling, because the hull's length is converted to a step count there and
    // must stay in range.
    if (!WithinReach(controls))
        return At(block, "the object reaches farther than " +
                             std::to_string(static_cast<int>(kFarthest)) +
                             " units from the drawing area");
    const FitInput input = SampleSpline(controls, spline, closed);
    // Sampling drops repeats, so controls lying on one spot can leave too few samples.
    // FitCatmullRom asserts these same minimums.
    if (input.samples.size() < (closed ? 3u : 2u))
        return At(block, "the object has no size");
    return Checked(FitCatmullRom(input, tolerance), block);
}

std::string NameList(const std::vector<PovBlock>& blocks) {
    std::string names;
    for (const PovBlock& block : blocks)
        names += (names.empty() ? "" : ", ") + block.name;
    return names;
}

// --- point lists

struct ListPoint {
    // Coordinates as the list has them; for measured points y still runs upward until Downward
    // turns it.
    double x;
    double y;
};

// Strips the carriage return too, so that a first line ending in CR LF still matches the node
// headers. A blank line gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A number with an optional sign, from `at` in the line; the column after it.
bool ListNumber(std::string_view line, std::size_t& at, double& value) {
    // The sign is taken off here and only the rest goes to ReadPovNumber. For "-2.5,7" from column
    // 0, the digits start at 1, the number ends at 4, and the value becomes -2.5.
    std::size_t end = at;
    if (end < line.size() && (line[end] == '+' || line[end] == '-'))
        ++end;
    const std::size_t digits = end;
    // A comma ends the number as a blank does, so "1,2" holds two.
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != ',' &&
           line[end] != '\r')
        ++end;
    // On failure the position stays at the number's start, and that is the column the error shows.
    if (!ReadPovNumber(line.substr(digits, end - digits), value))
        return false;
    if (digits != at && line[at] == '-')
        value = -value;
    at = end;
    return true;
}

void SkipBlanks(std::string_view line, std::size_t& at) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r'))
        ++at;
}

Imported<std::vector<ListPoint>> ReadListPoints(std::string_view text) {
    std::vector<ListPoint> points;
    int lineNumber = 0;
    // The test is <= because the last line may lack a newline: its end is then the text's size,
    // and the next start lies beyond it, which ends the loop. After a final newline one empty line
    // is read and skipped.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t newline = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, newline - start);
        start = newline + 1;
        ++lineNumber;
        // The rest of a line from # on is a comment. Lines left blank are skipped but still
        // counted, so errors name the right line.
        line = line.substr(0, std::min(line.find('#'), line.size()));
        std::size_t at = 0;
        SkipBlanks(line, at);
        if (at == line.size())
            continue;
        // The position is captured by reference: the column is where reading stands when the fault
        // is raised, counted from 1.
        const auto fault = [&](const char* what) {
            return ImportError{lineNumber, static_cast<int>(at) + 1, what};
        };
        // Tested before the point is read, so exactly kMostListPoints are accepted.
        if (points.size() == kMostListPoints)
            return fault("too many points");
        ListPoint point{};
        if (!ListNumber(line, at, point.x))
            return fault("expected a number");
        SkipBlanks(line, at);
        // One comma may stand between the numbers, with or without blanks around it.
        if (at < line.size() && line[at] == ',') {
            ++at;
            SkipBlanks(line, at);
        }
        if (at == line.size() || !ListNumber(line, at, point.y))
            return fault("expected a second number");
        SkipBlanks(line, at);
        if (at != line.size())
            return fault("expected the end of the line after two numbers");
        // A thousand times the node limit, since measured points are in their own units and are
        // scaled into the area later. NodeList applies the narrower limit itself.
        if (!std::isfinite(point.x) || !std::isfinite(point.y) ||
            std::abs(point.x) > kFarthest * 1000 || std::abs(point.y) > kFarthest * 1000)
            return fault("the point lies too far out");
        points.push_back(point);
    }
    return points;
}

bool SamePoint(const ListPoint& a, const ListPoint& b) {
    return a.x == b.x && a.y == b.y;
}

// Takes the numbers as editor units without turning, scaling or fitting them, so a list from
// NodeListText gives its node positions back.
Imported<Curve> NodeList(std::string_view text, bool closed) {
    const auto read = ReadListPoints(text);
    if (!read)
        return read.error;
    std::vector<ListPoint> points = *read.value;
    // NodeListText writes a closed curve's first node again at the end.
    if (closed && points.size() > 1 && SamePoint(points.front(), points.back()))
        points.pop_back();
    Curve curve;
    curve.closed = closed;
    for (const ListPoint& point : points) {
        // The range must be known before the conversion to 32 bits below, and a fraction is
        // refused rather than rounded.
        if (point.x != std::floor(point.x) || point.y != std::floor(point.y) ||
            std::abs(point.x) > kFarthest || std::abs(point.y) > kFarthest)
            return ImportError{0, 0,
                               "a list of nodes holds whole numbers within " +
                                   std::to_string(static_cast<int>(kFarthest)) + " units"};
        curve.points.push_back(
            {static_cast<std::int32_t>(point.x), static_cast<std::int32_t>(point.y), 0});
    }
    if (closed && curve.points.size() < 3)
        return ImportError{0, 0, "a closed curve needs three nodes"};
    if (curve.points.empty())
        return ImportError{0, 0, "the list holds no nodes"};
    return curve;
}

// The points as samples with y downward, which the lists have upward.
std::vector<FitPoint> Downward(const std::vector<ListPoint>& points) {
    // Negating y is enough, as PlaceInArea then moves the topmost sample to 0.
    std::vector<FitPoint> samples;
    for (const ListPoint& point : points)
        samples.push_back({point.x, -point.y});
    return samples;
}

Imported<std::vector<ImportObject>> SvgObjects(std::string_view text) {
    const auto names = SvgShapeNames(text);
    if (!names)
        return names.error;
    std::vector<ImportObject> objects;
    for (const std::string& name : *names.value)
        objects.push_back({name, "SVG shape " + name});
    return objects;
}

// Extensions stand in lower case, because ImportFormatFor lowers the path's before comparing. A
// point list has no named objects, so its lister is null and must be tested before a call.
constexpr ImportFormat kFormats[] = {
    {"pov", "POV-Ray scene", "POV-Ray text", ImportPovText, PovTextObjects, true},
    {"inc", "POV-Ray include file", "POV-Ray text", ImportPovText, PovTextObjects, true},
    {"svg", "SVG drawing", "an SVG drawing", ImportSvgText, SvgObjects, false},
    {"txt", "Point list", "a list of points", ImportPointText, nullptr, false},
};

} // namespace

Imported<Curve> PovBlockCurve(const PovBlock& block, const ImportOptions& options) {
    const InverseMapping inverse(options, block.primitive);
    const std::vector<PovPoint>& points = block.points;
    const bool prism = block.primitive == PovPrimitive::Prism;
    const std::string kind(kPrimitiveNames[static_cast<std::size_t>(block.primitive)]);
    // The points of a sor or a cubic_spline are Catmull-Rom nodes already, so they are taken over
    // one by one, without the tolerance.
    if (block.primitive == PovPrimitive::Sor || block.spline == PovSpline::Cubic) {
        const std::size_t fewest = block.primitive == PovPrimitive::Sor ? 4 : (prism ? 5 : 4);
        if (points.size() < fewest)
            return At(block,
                      "a " + kind +
                          (block.primitive == PovPrimitive::Sor ? "" : " with cubic_spline") +
                          " needs " + std::to_string(fewest) + " points at least");
        // A cubic lathe whose last three points repeat its first three becomes a closed curve too,
        // not only a prism.
        const bool closed = block.primitive != PovPrimitive::Sor && ClosesAsExported(points);
        // A cubic prism that does not close this way goes on to the sampled route below.
        if (closed || !prism) {
            for (const PovPoint& point : points) {
                const FitPoint real = inverse.Real(point);
                // Must come before Exact, which converts to 32 bits. The negated form also refuses
                // values that are not numbers.
                if (!(std::abs(real.x) <= kFarthest && std::abs(real.y) <= kFarthest))
                    return At(block, "the object reaches farther than " +
                                         std::to_string(static_cast<int>(kFarthest)) +
                                         " units from the drawing area");
            }
            Curve curve;
            curve.closed = closed;
            // The three repeated points are left out: 7 points of a closed outline give 4 nodes.
            for (std::size_t i = 0; i < points.size() - (closed ? 3 : 0); ++i)
                curve.points.push_back(inverse.Exact(points[i]));
            return Checked(std::move(curve), block);
        }
    }
    // From here on the block is a lathe or a prism, since a sor has already returned.
    const std::size_t fewest = FewestPoints(block.spline, prism);
    if (points.size() < fewest)
        return At(block, "a " + kind + " with " +
                             std::string(kSplineNames[static_cast<std::size_t>(block.spline)]) +
                             " needs " + std::to_string(fewest) + " points at least");
    if (block.spline == PovSpline::Bezier && points.size() % 4 != 0)
        return At(block, "a bezier_spline takes its points in fours");
    std::vector<FitPoint> controls;
    for (const PovPoint& point : points)
        controls.push_back(inverse.Real(point));
    // POV-Ray closes a linear outline back to its first point.
    if (prism && block.spline == PovSpline::Linear && !(controls.back() == controls.front()))
        controls.push_back(controls.front());
    // The prism flag doubles as the closed flag: a prism's outline is closed, a lathe's profile is
    // open.
    return FittedCurve(controls, block.spline, prism, block, options.tolerance);
}

Imported<std::vector<ImportObject>> PovTextObjects(std::string_view text) {
    const auto blocks = ReadPovBlocks(text);
    if (!blocks)
        return blocks.error;
    std::vector<ImportObject> objects;
    for (const PovBlock& block : *blocks.value)
        objects.push_back({block.name, DescribeBlock(block)});
    return objects;
}

std::string DescribeBlock(const PovBlock& block) {
    std::string text(kPrimitiveNames[static_cast<std::size_t>(block.primitive)]);
    if (block.primitive != PovPrimitive::Sor)
        text += ", " + std::string(kSplineNames[static_cast<std::size_t>(block.spline)]);
    return text + ", " + std::to_string(block.points.size()) + " points, line " +
           std::to_string(block.line);
}

Imported<Curve> ImportPovText(std::string_view text, const ImportOptions& options) {
    const auto blocks = ReadPovBlocks(text);
    if (!blocks)
        return blocks.error;
    const std::vector<PovBlock>& found = *blocks.value;
    if (found.empty())
        return ImportError{0, 0, "the text holds no lathe, prism or sor"};
    if (!options.name.empty()) {
        // The first block of that name wins if several share it.
        for (const PovBlock& block : found)
            if (block.name == options.name)
                return PovBlockCurve(block, options);
        return ImportError{0, 0,
                           "the text holds no object named " + options.name + " (it holds " +
                               NameList(found) + ")"};
    }
    // Without a name the choice must be clear, so the error lists the names that can be given.
    if (found.size() > 1)
        return ImportError{
            0, 0, "the text holds several objects, choose one by its name: " + NameList(found)};
    return PovBlockCurve(found.front(), options);
}

Imported<Curve> ImportPointText(std::string_view text, const ImportOptions& options) {
    // Without a newline the whole text is the first line.
    const std::string_view first = Trimmed(text.substr(0, text.find('\n')));
    if (first == kOpenNodesLine || first == kClosedNodesLine)
        return NodeList(text, first == kClosedNodesLine);
    const auto read = ReadListPoints(text);
    if (!read)
        return read.error;
    std::vector<ListPoint> points = *read.value;
    // Removes only neighbouring repeats, so a list that returns to its first point keeps that
    // point for the test below.
    points.erase(std::unique(points.begin(), points.end(), SamePoint), points.end());
    // Four with the repeat means three corners at least. A list that goes out and back over three
    // points stays open.
    const bool closed = points.size() >= 4 && SamePoint(points.front(), points.back());
    if (closed)
        points.pop_back();
    if (points.size() < 2)
        return ImportError{0, 0, "a list of points needs two points at least"};
    std::vector<FitPoint> placed = Downward(points);
    // An open list is treated as a profile: its distance from the axis at x = 0 is kept unless
    // some x is negative. A closed outline moves to the left edge.
    if (!PlaceInArea(placed, options.size, !closed))
        return ImportError{0, 0, "the points have no size"};
    // The curve through the points is the Catmull-Rom one whose ends go straight on.
    std::vector<FitPoint> controls;
    const std::size_t n = placed.size();
    if (closed) {
        // A cubic piece runs between the middle two of four points, so one point goes before and
        // two after. A B C becomes C A B C A B, whose pieces are A to B, B to C and C to A.
        controls.push_back(placed.back());
        controls.insert(controls.end(), placed.begin(), placed.end());
        controls.push_back(placed[0]);
        controls.push_back(placed[1]);
    } else {
        // The first point mirrored beyond itself: (10, 0) followed by (14, 3) gives (6, -3).
        controls.push_back(Blend({2, -1}, {placed[0], placed[1]}));
        controls.insert(controls.end(), placed.begin(), placed.end());
        controls.push_back(Blend({2, -1}, {placed[n - 1], placed[n - 2]}));
    }
    const FitInput input = SampleSpline(controls, PovSpline::Cubic, closed);
    if (input.samples.size() < (closed ? 3u : 2u))
        return ImportError{0, 0, "the points have no size"};
    Curve curve = FitCatmullRom(input, options.tolerance);
    // Rounding to whole units can merge neighbouring nodes of a small outline.
    if (curve.closed && curve.points.size() < 3)
        return ImportError{0, 0, "the outline is too small to make a closed curve"};
    return curve;
}

std::string NodeListText(CurveView curve) {
    std::string text(curve.Closed() ? kClosedNodesLine : kOpenNodesLine);
    text += '\n';
    const auto line = [&](const CurvePoint& node) {
        text += std::to_string(node.x) + ' ' + std::to_string(node.y) + '\n';
    };
    for (const CurvePoint& node : curve.Points())
        line(node);
    // Repeating the first node shows the closing in the list itself; NodeList drops it again. An
    // empty curve has no front to write.
    if (curve.Closed() && !curve.Empty())
        line(curve.Front());
    return text;
}

// The span views a constant table, so it stays valid while the program runs.
std::span<const ImportFormat> ImportFormats() {
    return kFormats;
}

const ImportFormat* ImportFormatFor(std::string_view path) {
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of('/');
    // A dot before the last slash belongs to a folder: "maps.v2/readme" has no extension, while
    // "maps/A.SVG" has "svg" once lowered.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return nullptr;
    std::string extension(path.substr(dot + 1));
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const ImportFormat& format : kFormats)
        if (format.extension == extension)
            return &format;
    return nullptr;
}
