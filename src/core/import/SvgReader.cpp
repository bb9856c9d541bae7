/*
 * Parses the text into an XML tree, walks it with SVG++ and turns the path events into lists of
 * points, one per subpath. ShapeCollector receives the events: entering an element copies its
 * parent's matrix, the path calls add samples to the current subpath, Finish moves that subpath
 * into the shapes, and leaving the element names them. The pen stays in the path's own coordinates
 * while the samples are stored transformed. Parse and traversal exceptions end here as an
 * ImportError.
 */
#include "core/import/SvgReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <rapidxml_ns/rapidxml_ns.hpp>
#include <svgpp/policy/xml/rapidxml_ns.hpp>
#include <svgpp/svgpp.hpp>

namespace {

// Samples a piece of a path is cut into: enough that the fit finds its nodes among them.
constexpr int kLineSamples = 16;
constexpr int kCurveSamples = 32;
// Segments meeting at a sharper turn than this (its cosine) meet at a corner, which the fit
// keeps as a node.
constexpr double kCornerCosine = 0.985;

// x' = a x + c y + e, y' = b x + d y + f, as SVG writes a matrix.
using Matrix = std::array<double, 6>;
constexpr Matrix kIdentity{1, 0, 0, 1, 0, 0};

// The result applies n first, then m. With m doubling and n moving by 5 along x, x = 1 becomes 2 *
// (1 + 5) = 12.
Matrix Times(const Matrix& m, const Matrix& n) {
    return {m[0] * n[0] + m[2] * n[1],        m[1] * n[0] + m[3] * n[1],
            m[0] * n[2] + m[2] * n[3],        m[1] * n[2] + m[3] * n[3],
            m[0] * n[4] + m[2] * n[5] + m[4], m[1] * n[4] + m[3] * n[5] + m[5]};
}

FitPoint Apply(const Matrix& m, double x, double y) {
    return {m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]};
}

// A step of no length has no direction; it counts as going straight on, which also avoids a
// division by zero.
double TurnCosine(const FitPoint& a, const FitPoint& b, const FitPoint& c) {
    const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
    const double lengths = std::hypot(ux, uy) * std::hypot(vx, vy);
    return lengths > 0 ? (ux * vx + uy * vy) / lengths : 1;
}

// The line of the text that ends the text before it, for an error's place.
int LineAt(std::string_view before) {
    return 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
}

class ShapeCollector {
public:
    explicit ShapeCollector(std::vector<SvgShape>& shapes) : m_shapes(shapes) {}

    void on_enter_element(svgpp::tag::element::any) {
        m_transforms.push_back(m_transforms.empty() ? kIdentity : m_transforms.back());
        m_id.clear();
        m_firstShape = m_shapes.size();
    }

    // The element's attributes come in any order, its path data before its id perhaps: its
    // shapes are named once it is done.
    void on_exit_element() {
        Finish();
        m_transforms.pop_back();
        if (m_shapes.size() == m_firstShape)
            return;
        // The number counts only elements without an id that gave a shape. It is kept in m_id
        // because a group leaving after its last child still sees that child's m_id and
        // m_firstShape: it then writes the same names again and uses up no number.
        if (m_id.empty())
            m_id = "shape " + std::to_string(++m_unnamed);
        // With m_firstShape 4 and three subpaths, shapes 4, 5 and 6 become "id", "id#2" and
        // "id#3".
        for (std::size_t i = m_firstShape; i < m_shapes.size(); ++i)
            m_shapes[i].name =
                i == m_firstShape ? m_id : m_id + "#" + std::to_string(i - m_firstShape + 1);
    }

    template <class Range> void set(svgpp::tag::attribute::id, const Range& value) {
        m_id.assign(value.begin(), value.end());
    }

    void transform_matrix(const boost::array<double, 6>& matrix) {
        // Only this element's copy changes, so its siblings start from the parent's matrix again.
        // The new matrix stands on the right because it acts before the parent's.
        m_transforms.back() = Times(m_transforms.back(), {matrix[0], matrix[1], matrix[2],
                                                          matrix[3], matrix[4], matrix[5]});
    }

    void path_move_to(double x, double y, svgpp::tag::coordinate::absolute) {
        // A subpath left open has no closing call of its own; the next move ends it.
        Finish();
        m_start = m_last = {x, y};
        Add(Apply(m_transforms.back(), x, y));
    }

    void path_line_to(double x, double y, svgpp::tag::coordinate::absolute) {
        const FitPoint from = m_last;
        // Starts at 1, since the point at t = 0 is already the last sample.
        for (int i = 1; i <= kLineSamples; ++i) {
            const double t = static_cast<double>(i) / kLineSamples;
            Add(Apply(m_transforms.back(), from.x + t * (x - from.x), from.y + t * (y - from.y)),
                i == 1);
        }
        m_last = {x, y};
    }

    void path_cubic_bezier_to(double x1, double y1, double x2, double y2, double x, double y,
                              svgpp::tag::coordinate::absolute) {
        const FitPoint p0 = m_last;
        for (int i = 1; i <= kCurveSamples; ++i) {
            const double t = static_cast<double>(i) / kCurveSamples, s = 1 - t;
            // The cubic Bernstein weights, which sum to 1: at t = 0.5 they are 1/8, 3/8, 3/8 and
            // 1/8. At t = 1 only d is left, so the piece ends exactly on its end point.
            const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
            Add(Apply(m_transforms.back(), a * p0.x + b * x1 + c * x2 + d * x,
                      a * p0.y + b * y1 + c * y2 + d * y),
                i == 1);
        }
        m_last = {x, y};
    }

    void path_close_subpath() {
        // Without this test a path already drawn back to its start would get a closing line of no
        // length.
        if (!(m_last == m_start))
            path_line_to(m_start.x, m_start.y, svgpp::tag::coordinate::absolute());
        // Must be set before Finish, which reads it and clears it for the next subpath.
        m_closed = true;
        Finish();
    }

    void path_exit() { Finish(); }

private:
    // A sample; a piece's first one may start a corner at the point before it.
    void Add(const FitPoint& point, bool startsPiece = false) {
        std::vector<FitPoint>& samples = m_current.samples;
        if (!samples.empty() && samples.back() == point)
            return;
        // Compares the last step before the joint with the first one after it, so two samples must
        // exist already. The limit is a turn of about 10 degrees: a right angle has cosine 0 and
        // makes a break at the joint, the last sample so far.
        if (startsPiece && samples.size() >= 2 &&
            TurnCosine(samples[samples.size() - 2], samples.back(), point) < kCornerCosine)
            m_current.breaks.push_back(samples.size() - 1);
        samples.push_back(point);
    }

    void Finish() {
        FitInput& samples = m_current;
        // A move with nothing drawn after it leaves one sample and makes no shape.
        if (samples.samples.size() >= 2) {
            // A closed outline does not repeat its first point. The breaks stay in range, as each
            // was recorded with a further sample following it.
            if (m_closed && samples.samples.front() == samples.samples.back())
                samples.samples.pop_back();
            samples.closed = m_closed && samples.samples.size() >= 3;
            SvgShape shape;
            shape.samples = std::move(samples);
            m_shapes.push_back(std::move(shape));
        }
        m_current = {};
        m_closed = false;
    }

    std::vector<SvgShape>& m_shapes;
    // One matrix for each open element, the innermost last.
    std::vector<Matrix> m_transforms;
    std::string m_id;
    int m_unnamed = 0;
    std::size_t m_firstShape = 0;
    FitInput m_current;
    bool m_closed = false;
    FitPoint m_start{0, 0};
    FitPoint m_last{0, 0};
};

using ProcessedElements = boost::mpl::insert<
    boost::mpl::insert<svgpp::traits::shape_elements, svgpp::tag::element::svg>::type,
    svgpp::tag::element::g>::type;

using ProcessedAttributes =
    boost::mpl::insert<boost::mpl::insert<svgpp::traits::shapes_attributes_by_element,
                                          svgpp::tag::attribute::transform>::type,
                       svgpp::tag::attribute::id>::type;

using Traversal = svgpp::document_traversal<svgpp::processed_elements<ProcessedElements>,
                                            svgpp::processed_attributes<ProcessedAttributes>,
                                            svgpp::path_policy<svgpp::policy::path::minimal>>;

} // namespace

Imported<std::vector<SvgShape>> ReadSvgShapes(std::string_view text) {
    // RapidXML parses in place and stops at the terminating zero.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    // The nodes point into the buffer, which must therefore outlive the traversal.
    rapidxml_ns::xml_document<> document;
    try {
        document.parse<0>(buffer.data());
    } catch (const rapidxml_ns::parse_error& error) {
        // RapidXML decodes entities in place, so the place is counted in the text as given.
        const auto offset = static_cast<std::size_t>(error.where<char>() - buffer.data());
        const std::string_view before = text.substr(0, std::min(offset, text.size()));
        const std::size_t lineStart = before.rfind('\n');
        const int column = static_cast<int>(
            before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1));
        return ImportError{LineAt(before), column + 1, std::string("not XML: ") + error.what()};
    }
    const rapidxml_ns::xml_node<>* root = document.first_node("svg");
    if (root == nullptr)
        return ImportError{0, 0, "the file holds no <svg> element"};
    std::vector<SvgShape> shapes;
    ShapeCollector collector(shapes);
    try {
        Traversal::load_document(root, collector);
    } catch (const std::exception& error) {
        // One failure refuses the whole drawing; shapes collected before it are dropped.
        return ImportError{0, 0, std::string("the drawing cannot be read: ") + error.what()};
    }
    // May be empty, which is no error here: ImportSvgText refuses it, while SvgShapeNames returns
    // an empty list.
    return shapes;
}
