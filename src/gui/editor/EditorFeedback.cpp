#include "gui/editor/EditorFeedback.h"

#include "core/doc/VorlanEditorDoc.h"
#include "core/editor/EditorPicture.h"
#include "core/tools/DragWindow.h"
#include "core/tools/GroupRecord.h"
#include "gui/editor/PainterCanvas.h"

#include <QPainter>
#include <algorithm>

namespace {

CurvePoint NodeAt(Point point) {
    return {point.x, point.y};
}

QPoint ToQt(Point point) {
    return {point.x, point.y};
}

// Two discs for each of `count` members, `at(i)` giving member i's pair of centres; each
// disc inverts the pixels inside it, so drawing it again restores them.
template <class At>
void InvertDiscPairs(QImage& surface, const EditorViewport& viewport, int radius, std::size_t count,
                     At at) {
    QPainter painter(&surface);
    ApplyViewport(painter, viewport);
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (std::size_t i = 0; i < count; ++i) {
        const auto [first, second] = at(i);
        painter.drawEllipse(MarkerSquare(first, radius));
        painter.drawEllipse(MarkerSquare(second, radius));
    }
}

void DrawPath(QPainter& painter, const DragPath& path) {
    for (int i = 1; i < path.count; ++i)
        if (path.points[i - 1] != path.points[i])
            painter.drawLine(ToQt(path.points[i - 1]), ToQt(path.points[i]));
}

} // namespace

EditorFeedback::EditorFeedback(QImage& surface, const EditorSettings& settings,
                               const CVorlanEditorDoc& document, const EditorViewport& viewport,
                               Hooks hooks)
    : m_surface(surface), m_settings(settings), m_document(document), m_viewport(viewport),
      m_hooks(std::move(hooks)) {}

// The snap marker and the rubber band outlive a repaint where they still apply; the group's
// markers are shown again as the drag left them.
void EditorFeedback::ShowAgainAfterRepaint(const Repainted& repainted) {
    if (!repainted.keepSnapMarker)
        m_snapMarker.reset();
    if (m_snapMarker)
        DrawSnapMarker(*m_snapMarker);
    if (!repainted.keepRubberBand)
        m_rubberBand.reset();
    if (m_rubberBand)
        DrawRubberBand(*m_rubberBand);
    RestoreGroupMarkers(repainted.dragging, repainted.group);
}

void EditorFeedback::ShowStatus(std::string_view text) {
    m_hooks.status(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// Not-xor with a black pen and fill inverts the disc, so drawing it again removes it.
void EditorFeedback::DrawSnapMarker(Point at) {
    QPainter painter(&m_surface);
    ApplyViewport(painter, m_viewport);
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::black);
    painter.drawEllipse(MarkerSquare(at, m_settings.MarkerRadius()));
}

void EditorFeedback::MoveSnapMarker(Point to) {
    m_hooks.ensureSurface();
    if (m_snapMarker)
        DrawSnapMarker(*m_snapMarker);
    DrawSnapMarker(to);
    m_snapMarker = to;
    m_hooks.show();
}

// The band's right and bottom edges are left out, as the selection leaves them out.
void EditorFeedback::DrawRubberBand(const Rect& band) {
    const int left = std::min(band.left, band.right);
    const int right = std::max(band.left, band.right);
    const int top = std::min(band.top, band.bottom);
    const int bottom = std::max(band.top, band.bottom);
    if (right - left < 2 || bottom - top < 2)
        return;
    QPainter painter(&m_surface);
    ApplyViewport(painter, m_viewport);
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    QPen dotted(Qt::black, 1, Qt::CustomDashLine);
    dotted.setDashPattern({3, 3});
    painter.setPen(dotted);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void EditorFeedback::MoveRubberBand(const Rect& from, const Rect& to) {
    m_hooks.ensureSurface();
    if (m_rubberBand)
        DrawRubberBand(from);
    DrawRubberBand(to);
    m_rubberBand = to;
    m_hooks.show();
}

void EditorFeedback::RestoreGroupMarkers(bool dragging, std::span<const GroupEntry> entries) {
    if (!dragging || m_markersFrom.size() != entries.size()) {
        m_markersFrom.clear();
        return;
    }
    InvertDiscPairs(m_surface, m_viewport, m_settings.MarkerRadius(), entries.size(),
                    [&](std::size_t i) {
                        return std::pair{m_markersFrom[i], entries[i].position};
                    });
}

void EditorFeedback::DrawGroupMarkers(const GroupRecord& group) {
    m_hooks.ensureSurface();
    const auto entries = group.Entries();
    if (!m_hooks.dragging())
        m_markersFrom.clear();
    else if (m_markersFrom.size() != entries.size()) {
        m_markersFrom.clear();
        for (const GroupEntry& entry : entries)
            m_markersFrom.push_back(entry.drawn);
    }
    InvertDiscPairs(m_surface, m_viewport, m_settings.MarkerRadius(), entries.size(),
                    [&](std::size_t i) {
                        return std::pair{entries[i].drawn, entries[i].position};
                    });
    m_hooks.show();
}

// The dragged node's lines and pieces are painted out in the background colour and drawn
// anew; the rest of the picture waits for the repaint after the release.
void EditorFeedback::DrawDragFeedback(const DragFeedback& plan) {
    m_hooks.ensureSurface();
    QPainter painter(&m_surface);
    ApplyViewport(painter, m_viewport);
    PainterCanvas canvas(painter, m_settings);
    if (plan.singleNode) {
        painter.setPen(Qt::white);
        painter.setBrush(Qt::white);
        painter.drawEllipse(MarkerSquare(plan.from, 3));
        painter.setPen(Qt::black);
        painter.setBrush(QColor(128, 128, 128));
        painter.drawEllipse(MarkerSquare(plan.to, 3));
        m_hooks.show();
        return;
    }
    canvas.SelectErasePen();
    DrawPath(painter, plan.erase);
    canvas.SelectPen(EditorPen::Dotted);
    DrawPath(painter, plan.line);
    const auto segments = [&](const DragWindow& window) {
        for (int s = 1; s <= plan.segments; ++s)
            DrawCurveSegment(canvas, NodeAt(window.W(s)), NodeAt(window.W(s + 1)),
                             NodeAt(window.W(s + 2)), NodeAt(window.W(s + 3)),
                             m_document.curveSettings.steps);
    };
    canvas.SelectErasePen();
    segments(plan.before);
    canvas.SelectPen(EditorPen::Curve);
    segments(plan.after);
    m_hooks.show();
}
