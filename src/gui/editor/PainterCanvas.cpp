/*
 * Turns drawing calls in curve units into QPainter strokes. Lines and markers are painted at once,
 * but away from scale 1 curve samples gather in m_samples and go out as one polyline when the next
 * move, line, marker, pen change or the destructor calls DrawSamples. The painter must therefore
 * stay active until the canvas is gone. FillMarker and InvertMarker need no canvas: they fill
 * marker regions kept per radius.
 */
#include "gui/editor/PainterCanvas.h"

#include "core/editor/EditorPicture.h"
#include "core/editor/EditorViewport.h"
#include "core/editor/MarkerShape.h"
#include "core/model/Point.h"

#include <QPainter>
#include <QPolygonF>
#include <QRegion>
#include <QTransform>
#include <map>
#include <utility>
#include <vector>

namespace {

const QColor kSelectedFill(200, 50, 50);
const QColor kLastFill(50, 220, 50);

// The antialiased edge of a curve line reaches a pixel beyond its width on either side.
constexpr int kBlendedEdge = 2;

bool AtScaleOne(const EditorViewport& viewport) {
    const EditorViewport::Scale scale = viewport.GetScale();
    return scale.pixels == scale.units;
}

// Lines are cut this far outside the window, beyond the widest pen's round cap and blended
// edge: the rasteriser's time grows with a wide line's length, also where it is not shown.
constexpr double kClipMarginPixels = 32;

QPolygonF PolygonOf(const std::vector<ScreenSample>& run) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(run.size()));
    for (const ScreenSample& sample : run)
        polygon << QPointF(sample.x, sample.y);
    return polygon;
}

// An image counts its width in device pixels while the painter works in logical ones, hence the
// division: 1600 pixels at ratio 2 are 800, and the box runs from -32 to 832.
ScreenBox ClipBox(const QPaintDevice& device) {
    const double ratio = device.devicePixelRatioF();
    return {-kClipMarginPixels, -kClipMarginPixels, device.width() / ratio + kClipMarginPixels,
            device.height() / ratio + kClipMarginPixels};
}

// Far beyond any window: a node read from a file may lie at the ends of the int range.
bool OffEveryWindow(Point centre) {
    constexpr int kFar = 1 << 30;
    return centre.x < -kFar || centre.x > kFar || centre.y < -kFar || centre.y > kFar;
}

QRegion RegionOf(const std::vector<MarkerRow>& rows) {
    QRegion region;
    // Both ends of a row belong to it: left -2 and right 2 make a width of 5.
    for (const MarkerRow& row : rows)
        region += QRect(row.left, row.dy, row.right - row.left + 1, 1);
    return region;
}

// The region of a marker shape, made once per radius.
template <std::vector<MarkerRow> (*Shape)(int)> const QRegion& RegionFor(int radius) {
    // Each Shape has a map of its own, and std::map leaves its entries in place as radii are
    // added, so the returned references stay valid.
    static std::map<int, QRegion> regions;
    auto [at, made] = regions.try_emplace(radius);
    if (made)
        at->second = RegionOf(Shape(radius));
    return at->second;
}

// Replaces the painter's clip and leaves it set, so callers wrap it in save and restore.
void FillRegion(QPainter& painter, const QRegion& region, Point centre, const QBrush& brush) {
    painter.setClipRegion(region.translated(centre.x, centre.y));
    painter.fillRect(region.boundingRect().translated(centre.x, centre.y), brush);
}

} // namespace

// The lowest byte is red and the top byte is ignored: 0x00FF8000 gives red 0, green 128, blue 255.
QColor ColourFromReference(std::uint32_t reference) {
    return QColor(static_cast<int>(reference & 0xFF), static_cast<int>((reference >> 8) & 0xFF),
                  static_cast<int>((reference >> 16) & 0xFF));
}

// Replaces a transform already set, so a caller that needs the old one saves the painter first.
// With factor 2 and origin x at -100, unit 60 lands on pixel 20.
void ApplyViewport(QPainter& painter, const EditorViewport& viewport) {
    const double factor = viewport.GetScale().Factor();
    const ScreenPoint origin = viewport.ToScreen({0, 0});
    painter.setTransform(QTransform(factor, 0, 0, factor, origin.x, origin.y));
}

void FillMarker(QPainter& painter, Point centre, int radius, const QBrush& outline,
                const QBrush& fill) {
    if (OffEveryWindow(centre))
        return;
    painter.save();
    // The whole disc goes down first; the inside then covers all but the rim, which remains as the
    // outline.
    FillRegion(painter, RegionFor<MarkerDisc>(radius), centre, outline);
    FillRegion(painter, RegionFor<MarkerInside>(radius), centre, fill);
    painter.restore();
}

void InvertMarker(QPainter& painter, Point centre, int radius) {
    if (OffEveryWindow(centre))
        return;
    painter.save();
    // This mode flips the surface's pixels whatever the brush colour. A second call undoes the
    // first only with the same centre and radius.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    FillRegion(painter, RegionFor<MarkerDisc>(radius), centre, Qt::black);
    painter.restore();
}

// The painter must already be active, since its device sets the clip box. m_erasePen reads m_exact
// and m_fill copies m_nodeFill, so their order in the class matters. A penSize of 3 erases with
// width 3 at scale 1 and 5 elsewhere.
PainterCanvas::PainterCanvas(QPainter& painter, const EditorSettings& settings,
                             const EditorViewport& viewport)
    : m_painter(painter), m_viewport(viewport), m_exact(!AtScaleOne(viewport)),
      m_clipBox(ClipBox(*painter.device())), m_gridPen(ColourFromReference(settings.gridColour), 1),
      m_dottedPen(ColourFromReference(settings.gridColour), 1),
      m_curvePen(ColourFromReference(settings.penColour), settings.penSize, Qt::SolidLine,
                 Qt::RoundCap, Qt::RoundJoin),
      m_erasePen(ColourFromReference(settings.backgroundColour),
                 settings.penSize + (m_exact ? kBlendedEdge : 0), Qt::SolidLine, Qt::RoundCap,
                 Qt::RoundJoin),
      m_nodeFill(ColourFromReference(settings.gridColour)),
      m_background(ColourFromReference(settings.backgroundColour)), m_fill(m_nodeFill) {
    // Three pixels on, three off, the gaps painted in the background colour.
    m_dottedPen.setDashPattern({3, 3});
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setBackground(m_background);
    m_painter.setBackgroundMode(Qt::OpaqueMode);
}

PainterCanvas::~PainterCanvas() {
    DrawSamples();
}

QPoint PainterCanvas::Screen(Point point) const {
    const ScreenPoint screen = m_viewport.ToScreenMiddle(point);
    return {screen.x, screen.y};
}

// Uses the pen still set on the painter, so it has to run before the pen or m_erasing changes.
// With no samples waiting it paints nothing.
void PainterCanvas::DrawSamples() {
    if (m_samples.size() >= 2) {
        m_painter.setRenderHint(QPainter::Antialiasing, !m_erasing);
        if (m_samplesLeaveBox)
            DrawClippedSamples();
        else
            m_painter.drawPolyline(m_samples);
        m_painter.setRenderHint(QPainter::Antialiasing, false);
    }
    m_samples.clear();
    m_samplesLeaveBox = false;
}

// A line that leaves the box and returns comes back as several runs, each stroked by itself; the
// cut ends lie outside the window.
void PainterCanvas::DrawClippedSamples() {
    std::vector<ScreenSample> samples;
    samples.reserve(static_cast<std::size_t>(m_samples.size()));
    for (const QPointF& sample : std::as_const(m_samples))
        samples.push_back({sample.x(), sample.y()});
    for (const std::vector<ScreenSample>& run : ClipPolyline(samples, m_clipBox))
        m_painter.drawPolyline(PolygonOf(run));
}

void PainterCanvas::AddSample(ScreenSample sample) {
    m_samplesLeaveBox = m_samplesLeaveBox || !m_clipBox.Holds(sample);
    m_samples << QPointF(sample.x, sample.y);
}

void PainterCanvas::SelectPen(EditorPen pen) {
    DrawSamples();
    m_erasing = false;
    switch (pen) {
    case EditorPen::Grid:
        m_painter.setPen(m_gridPen);
        break;
    case EditorPen::Dotted:
        m_painter.setPen(m_dottedPen);
        break;
    case EditorPen::Curve:
        m_painter.setPen(m_curvePen);
        break;
    }
}

void PainterCanvas::SelectErasePen() {
    DrawSamples();
    m_erasing = true;
    m_painter.setPen(m_erasePen);
}

void PainterCanvas::SelectFill(EditorFill fill) {
    switch (fill) {
    case EditorFill::Node:
        m_fill = m_nodeFill;
        break;
    case EditorFill::Selected:
        m_fill = QBrush(kSelectedFill);
        break;
    case EditorFill::Last:
        m_fill = QBrush(kLastFill);
        break;
    }
}

// Keeps the place twice: as a whole pixel for LineTo, and in curve units for the exact start of a
// run of samples.
void PainterCanvas::MoveTo(Point point) {
    DrawSamples();
    m_position = Screen(point);
    m_curvePosition = point;
}

void PainterCanvas::LineTo(Point point) {
    DrawSamples();
    const QPoint to = Screen(point);
    if (to != m_position)
        m_painter.drawLine(m_position, to);
    m_position = to;
    m_curvePosition = point;
}

void PainterCanvas::LineToSample(float x, float y) {
    if (!m_exact) {
        EditorCanvas::LineToSample(x, y);
        return;
    }
    // The first sample brings the start point with it, so a run has at least two points. Samples
    // added here do not move m_position or m_curvePosition, so a separate piece has to begin with
    // MoveTo.
    if (m_samples.empty())
        AddSample(
            {m_viewport.ToScreenX(m_curvePosition.x), m_viewport.ToScreenY(m_curvePosition.y)});
    AddSample({m_viewport.ToScreenX(x), m_viewport.ToScreenY(y)});
}

void PainterCanvas::Marker(Point centre, int radius) {
    DrawSamples();
    const QPoint at = Screen(centre);
    FillMarker(m_painter, {at.x(), at.y()}, radius, Qt::black, m_fill);
}

// The outline runs through the first and the last unit of the area, where a node on the axis
// or the top edge is drawn.
void PainterCanvas::Background() {
    const QPoint from = Screen({0, 0});
    const QPoint to = Screen({kDrawingAreaSize - 1, kDrawingAreaSize - 1});
    m_painter.setPen(QPen(Qt::black, 1));
    m_painter.setBrush(m_background);
    // The one-pixel outline reaches a pixel past the given width, so the plain difference ends on
    // `to`: 0 to 9 gives width 9 and columns 0 to 9. The black pen stays set afterwards.
    m_painter.drawRect(QRect(from.x(), from.y(), to.x() - from.x(), to.y() - from.y()));
    m_painter.setBrush(Qt::NoBrush);
}
