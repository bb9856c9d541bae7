#include "gui/editor/VorlanEditorView.h"

#include "core/doc/VorlanEditorDoc.h"
#include "core/editor/EditorPicture.h"
#include "core/tools/DragWindow.h"
#include "core/tools/GroupRecord.h"
#include "gui/editor/PainterCanvas.h"
#include "gui/editor/ToolCursors.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace {

CNode NodeAt(CPoint point) {
    return CNode(point.x, point.y);
}

QPoint ToQt(CPoint point) {
    return {point.x, point.y};
}

// The circle in the bounding square (x - r, y - r) to (x + r, y + r), right and bottom edges
// excluded, as the node markers are drawn.
QRect Disc(CPoint centre, int radius) {
    return {centre.x - radius, centre.y - radius, 2 * radius - 1, 2 * radius - 1};
}

// Two discs for each of `count` members, `at(i)` giving member i's pair of centres; each
// disc inverts the pixels inside it, so drawing it again restores them.
template <class At>
void InvertDiscPairs(QImage& surface, QPoint scroll, int radius, std::size_t count, At at) {
    QPainter painter(&surface);
    painter.translate(-scroll);
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (std::size_t i = 0; i < count; ++i) {
        const auto [first, second] = at(i);
        painter.drawEllipse(Disc(first, radius));
        painter.drawEllipse(Disc(second, radius));
    }
}

void DrawPath(QPainter& painter, const DragPath& path) {
    for (int i = 1; i < path.count; ++i)
        if (path.points[i - 1] != path.points[i])
            painter.drawLine(ToQt(path.points[i - 1]), ToQt(path.points[i]));
}

} // namespace

CVorlanEditorView::CVorlanEditorView(Profile& profile, CVorlanEditorDoc& document, Prompt& prompt,
                                     QWidget* parent)
    : QAbstractScrollArea(parent), m_profile(profile), m_document(document),
      m_settings(EditorSettings::Read(profile)), m_tools(document, *this, prompt) {
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    horizontalScrollBar()->setSingleStep(kLineSize);
    verticalScrollBar()->setSingleStep(kLineSize);
    UpdateCursor();
}

CVorlanEditorView::~CVorlanEditorView() {
    m_settings.Write(m_profile);
}

void CVorlanEditorView::OnInitialUpdate() {
    UpdateScrollRanges();
    m_tools.OnInitialUpdate();
    Redraw();
}

void CVorlanEditorView::Redraw() {
    m_surfaceStale = true;
    viewport()->update();
}

void CVorlanEditorView::ToggleGrid() {
    m_gridOn = !m_gridOn;
    Redraw();
}

void CVorlanEditorView::SetTool(Tool tool) {
    m_tools.SetTool(tool);
    UpdateCursor();
}

void CVorlanEditorView::UpdateCursor() {
    viewport()->setCursor(ToolCursor(m_tools.CurrentTool(), devicePixelRatioF()));
}

QPoint CVorlanEditorView::ScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

// The thumbs show how much of the area the window shows; the page keys still move 250.
void CVorlanEditorView::UpdateScrollRanges() {
    const QSize room = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, kDrawingAreaSize - room.width()));
    verticalScrollBar()->setRange(0, std::max(0, kDrawingAreaSize - room.height()));
    horizontalScrollBar()->setPageStep(std::clamp(room.width(), 1, kDrawingAreaSize));
    verticalScrollBar()->setPageStep(std::clamp(room.height(), 1, kDrawingAreaSize));
}

void CVorlanEditorView::ScrollPage(int direction) {
    QScrollBar* vertical = verticalScrollBar();
    vertical->setValue(vertical->value() + direction * kPageSize);
}

// Everything outside the drawing area is left to the window's own colour, so the area's
// edge shows when the window is larger than it.
void CVorlanEditorView::RenderSurface() {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(viewport()->size()) * ratio).toSize();
    if (m_surface.size() != pixels || m_surface.devicePixelRatio() != ratio) {
        m_surface = QImage(pixels, QImage::Format_RGB32);
        m_surface.setDevicePixelRatio(ratio);
    }
    m_surface.fill(palette().color(QPalette::Window));
    {
        QPainter painter(&m_surface);
        painter.translate(-ScrollPosition());
        CPainterCanvas canvas(painter, m_settings);
        canvas.Background();
        if (m_gridOn)
            DrawEditorGrid(canvas, m_settings.gridSize);
        DrawEditorCurve(canvas, m_document.Curve(),
                        {m_document.curveSettings.steps, m_settings.drawPolygon != 0,
                         m_settings.MarkerRadius()});
    }
    m_surfaceStale = false;
    // The snap marker and the rubber band outlive a repaint; drag markers are drawn anew by
    // the next move.
    if (!m_gridOn || m_tools.Captured())
        m_snapMarker.reset();
    if (m_snapMarker)
        DrawSnapMarker(*m_snapMarker);
    if (m_tools.State() != ToolState::RubberBand)
        m_rubberBand.reset();
    if (m_rubberBand)
        DrawRubberBand(*m_rubberBand);
    RestoreGroupMarkers();
}

void CVorlanEditorView::EnsureSurface() {
    if (m_surfaceStale || m_surface.deviceIndependentSize().toSize() != viewport()->size() ||
        m_surface.devicePixelRatio() != devicePixelRatioF())
        RenderSurface();
}

void CVorlanEditorView::paintEvent(QPaintEvent*) {
    EnsureSurface();
    QPainter(viewport()).drawImage(0, 0, m_surface);
}

void CVorlanEditorView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRanges();
    // The window may have moved to a screen of another pixel ratio.
    UpdateCursor();
    Redraw();
}

void CVorlanEditorView::scrollContentsBy(int, int) {
    Redraw();
}

void CVorlanEditorView::keyPressEvent(QKeyEvent* event) {
    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Tab:
        m_tools.Key(ToolKey::Tab);
        break;
    case Qt::Key_Delete:
        m_tools.Key(ToolKey::Delete);
        break;
    case Qt::Key_PageUp:
        ScrollPage(-1);
        break;
    case Qt::Key_PageDown:
        ScrollPage(1);
        break;
    case Qt::Key_Home:
        vertical->triggerAction(QAbstractSlider::SliderToMinimum);
        horizontal->triggerAction(QAbstractSlider::SliderToMinimum);
        break;
    case Qt::Key_End:
        vertical->triggerAction(QAbstractSlider::SliderToMaximum);
        horizontal->triggerAction(QAbstractSlider::SliderToMaximum);
        break;
    case Qt::Key_Left:
        horizontal->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Right:
        horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_Up:
        vertical->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Down:
        vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
}

// Tab belongs to the editor (it moves the selection), not to the focus chain.
bool CVorlanEditorView::focusNextPrevChild(bool) {
    return false;
}

void CVorlanEditorView::contextMenuEvent(QContextMenuEvent* event) {
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard)
        at = viewport()->mapToGlobal(QPoint(5, 5));
    emit contextMenuRequested(at);
}

CPoint CVorlanEditorView::CurvePoint(const QMouseEvent* event) const {
    const QPoint at = event->position().toPoint() + ScrollPosition();
    return {at.x(), at.y()};
}

void CVorlanEditorView::PrepareTools() {
    m_tools.SetGrid(m_gridOn, m_settings.gridSize);
}

// A release that went to a message box instead of the view still ends the drag, so the next
// press starts afresh.
void CVorlanEditorView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    PrepareTools();
    const int group = m_tools.GroupCount();
    if (m_tools.Captured())
        m_tools.Release(CurvePoint(event));
    m_tools.Press(CurvePoint(event));
    setFocus(Qt::MouseFocusReason);
    if (m_tools.GroupCount() != group)
        emit groupChanged();
}

void CVorlanEditorView::mouseMoveEvent(QMouseEvent* event) {
    PrepareTools();
    if (m_tools.Captured() && !(event->buttons() & Qt::LeftButton))
        m_tools.Release(CurvePoint(event));
    m_tools.Move(CurvePoint(event));
}

void CVorlanEditorView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    PrepareTools();
    m_tools.Release(CurvePoint(event));
}

void CVorlanEditorView::ShowStatus(std::string_view text) {
    emit statusMessage(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// Not-xor with a black pen and fill inverts the disc, so drawing it again removes it.
void CVorlanEditorView::DrawSnapMarker(CPoint at) {
    QPainter painter(&m_surface);
    painter.translate(-ScrollPosition());
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::black);
    painter.drawEllipse(Disc(at, m_settings.MarkerRadius()));
}

void CVorlanEditorView::MoveSnapMarker(CPoint to) {
    EnsureSurface();
    if (m_snapMarker)
        DrawSnapMarker(*m_snapMarker);
    DrawSnapMarker(to);
    m_snapMarker = to;
    viewport()->update();
}

// The band's right and bottom edges are left out, as the selection leaves them out.
void CVorlanEditorView::DrawRubberBand(const CRect& band) {
    const int left = std::min(band.left, band.right);
    const int right = std::max(band.left, band.right);
    const int top = std::min(band.top, band.bottom);
    const int bottom = std::max(band.top, band.bottom);
    if (right - left < 2 || bottom - top < 2)
        return;
    QPainter painter(&m_surface);
    painter.translate(-ScrollPosition());
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    QPen dotted(Qt::black, 1, Qt::CustomDashLine);
    dotted.setDashPattern({3, 3});
    painter.setPen(dotted);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void CVorlanEditorView::MoveRubberBand(const CRect& from, const CRect& to) {
    EnsureSurface();
    if (m_rubberBand)
        DrawRubberBand(from);
    DrawRubberBand(to);
    m_rubberBand = to;
    viewport()->update();
}

void CVorlanEditorView::RestoreGroupMarkers() {
    const auto entries = m_tools.Group().Entries();
    if (!m_tools.Captured() || m_markersFrom.size() != entries.size()) {
        m_markersFrom.clear();
        return;
    }
    InvertDiscPairs(m_surface, ScrollPosition(), m_settings.MarkerRadius(), entries.size(),
                    [&](std::size_t i) {
                        return std::pair{m_markersFrom[i], entries[i].position};
                    });
}

void CVorlanEditorView::DrawGroupMarkers(const CGroupRecord& group) {
    EnsureSurface();
    const auto entries = group.Entries();
    if (!m_tools.Captured())
        m_markersFrom.clear();
    else if (m_markersFrom.size() != entries.size()) {
        m_markersFrom.clear();
        for (const GroupEntry& entry : entries)
            m_markersFrom.push_back(entry.drawn);
    }
    InvertDiscPairs(m_surface, ScrollPosition(), m_settings.MarkerRadius(), entries.size(),
                    [&](std::size_t i) {
                        return std::pair{entries[i].drawn, entries[i].position};
                    });
    viewport()->update();
}

// The dragged node's lines and pieces are painted out in the background colour and drawn
// anew; the rest of the picture waits for the repaint after the release.
void CVorlanEditorView::DrawDragFeedback(const DragFeedback& plan) {
    EnsureSurface();
    QPainter painter(&m_surface);
    painter.translate(-ScrollPosition());
    CPainterCanvas canvas(painter, m_settings);
    if (plan.singleNode) {
        painter.setPen(Qt::white);
        painter.setBrush(Qt::white);
        painter.drawEllipse(Disc(plan.from, 3));
        painter.setPen(Qt::black);
        painter.setBrush(QColor(128, 128, 128));
        painter.drawEllipse(Disc(plan.to, 3));
        viewport()->update();
        return;
    }
    canvas.SelectErasePen();
    DrawPath(painter, plan.erase);
    canvas.SelectPen(EditorPen::Dotted);
    DrawPath(painter, plan.line);
    const auto segments = [&](const CDragWindow& window) {
        for (int s = 1; s <= plan.segments; ++s)
            DrawCurveSegment(canvas, NodeAt(window.W(s)), NodeAt(window.W(s + 1)),
                             NodeAt(window.W(s + 2)), NodeAt(window.W(s + 3)),
                             m_document.curveSettings.steps);
    };
    canvas.SelectErasePen();
    segments(plan.before);
    canvas.SelectPen(EditorPen::Curve);
    segments(plan.after);
    viewport()->update();
}
