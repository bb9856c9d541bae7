#include "gui/editor/EditorFeedback.h"

#include "core/doc/VorlanEditorDoc.h"
#include "core/editor/EditorPicture.h"
#include "core/editor/EditorViewport.h"
#include "core/tools/DragWindow.h"
#include "core/tools/GroupRecord.h"
#include "gui/editor/PainterCanvas.h"

#include <QPainter>
#include <algorithm>

namespace {

CurvePoint NodeAt(Point point) {
    return {point.x, point.y};
}

Point OnScreen(const EditorViewport& viewport, Point curve) {
    const ScreenPoint screen = viewport.ToScreenMiddle(curve);
    return {screen.x, screen.y};
}

// Two discs for each of `count` members, `at(i)` giving member i's pair of centres; each
// disc inverts the pixels inside it, so drawing it again restores them.
template <class At>
void InvertDiscPairs(QImage& surface, const EditorViewport& viewport, int radius, std::size_t count,
                     At at) {
    QPainter painter(&surface);
    for (std::size_t i = 0; i < count; ++i) {
        const auto [first, second] = at(i);
        InvertMarker(painter, OnScreen(viewport, first), radius);
        InvertMarker(painter, OnScreen(viewport, second), radius);
    }
}

void DrawPath(EditorCanvas& canvas, const DragPath& path) {
    if (path.count > 0)
        canvas.MoveTo(path.points[0]);
    for (int i = 1; i < path.count; ++i)
        canvas.LineTo(path.points[i]);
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

// The marker's disc is inverted, so drawing it again removes it.
void EditorFeedback::DrawSnapMarker(Point at) {
    QPainter painter(&m_surface);
    InvertMarker(painter, OnScreen(m_viewport, at), m_settings.MarkerRadius());
}

void EditorFeedback::MoveSnapMarker(Point to) {
    m_hooks.ensureSurface();
    if (m_snapMarker)
        DrawSnapMarker(*m_snapMarker);
    DrawSnapMarker(to);
    m_snapMarker = to;
    m_hooks.show();
}

// The band's right and bottom edges are left out, as the selection leaves them out: its last
// pixels are those before the ones where a node on its right and bottom edges is drawn.
void EditorFeedback::DrawRubberBand(const Rect& band) {
    const Point from =
        OnScreen(m_viewport, {std::min(band.left, band.right), std::min(band.top, band.bottom)});
    const Point to =
        OnScreen(m_viewport, {std::max(band.left, band.right), std::max(band.top, band.bottom)});
    const int left = from.x;
    const int top = from.y;
    const int right = to.x;
    const int bottom = to.y;
    if (right - left < 2 || bottom - top < 2)
        return;
    QPainter painter(&m_surface);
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
    if (plan.singleNode) {
        FillMarker(painter, OnScreen(m_viewport, plan.from), 3, Qt::white, Qt::white);
        FillMarker(painter, OnScreen(m_viewport, plan.to), 3, Qt::black, QColor(128, 128, 128));
        m_hooks.show();
        return;
    }
    PainterCanvas canvas(painter, m_settings, m_viewport);
    canvas.SelectErasePen();
    DrawPath(canvas, plan.erase);
    canvas.SelectPen(EditorPen::Dotted);
    DrawPath(canvas, plan.line);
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
