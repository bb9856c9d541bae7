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

CVorlanEditorView::CVorlanEditorView(Profile& profile, CVorlanEditorDoc& document, Prompt& prompt,
                                     QWidget* parent)
    : QAbstractScrollArea(parent), m_profile(profile), m_document(document),
      m_settings(EditorSettings::Read(profile)),
      m_feedback(m_surface, m_settings, document, m_viewport,
                 {[this] { EnsureSurface(); }, [this] { viewport()->update(); },
                  [this](const QString& text) { emit statusMessage(text); },
                  [this] { return m_tools.Captured(); }}),
      m_tools(document, m_feedback, prompt, m_viewport) {
    m_tools.SetGrid(false, m_settings.gridSize);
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
    m_tools.SetGrid(!GridOn(), m_settings.gridSize);
    Redraw();
}

void CVorlanEditorView::SetSettings(const EditorSettings& settings) {
    m_settings = settings;
    m_tools.SetGrid(GridOn(), m_settings.gridSize);
}

void CVorlanEditorView::SetTool(Tool tool) {
    m_tools.SetTool(tool);
    UpdateCursor();
}

void CVorlanEditorView::UpdateCursor() {
    viewport()->setCursor(ToolCursor(m_tools.CurrentTool(), devicePixelRatioF()));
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
        ApplyViewport(painter, m_viewport);
        PainterCanvas canvas(painter, m_settings);
        canvas.Background();
        if (GridOn())
            DrawEditorGrid(canvas, m_settings.gridSize);
        DrawEditorCurve(canvas, m_document.CurveValue(),
                        {m_document.curveSettings.steps, m_settings.drawPolygon != 0,
                         m_settings.MarkerRadius()});
    }
    m_surfaceStale = false;
    m_feedback.ShowAgainAfterRepaint({GridOn() && !m_tools.Captured(),
                                      m_tools.State() == ToolState::RubberBand, m_tools.Captured(),
                                      m_tools.Group().Entries()});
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

// Every change of a scroll bar's value comes here, also the clamping of a new range.
void CVorlanEditorView::scrollContentsBy(int, int) {
    m_viewport.SetScroll({horizontalScrollBar()->value(), verticalScrollBar()->value()});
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
        // Only with Ctrl: a plain Home is the window's key for the 3D pane's start view.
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

Point CVorlanEditorView::CurvePoint(const QMouseEvent* event) const {
    const QPoint at = event->position().toPoint();
    return m_viewport.ToCurve({at.x(), at.y()});
}

// A release that went to a message box instead of the view still ends the drag, so the next
// press starts afresh.
void CVorlanEditorView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const int group = m_tools.GroupCount();
    if (m_tools.Captured())
        m_tools.Release(CurvePoint(event));
    m_tools.Press(CurvePoint(event));
    setFocus(Qt::MouseFocusReason);
    if (m_tools.GroupCount() != group)
        emit groupChanged();
}

void CVorlanEditorView::mouseMoveEvent(QMouseEvent* event) {
    if (m_tools.Captured() && !(event->buttons() & Qt::LeftButton))
        m_tools.Release(CurvePoint(event));
    m_tools.Move(CurvePoint(event));
}

void CVorlanEditorView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_tools.Release(CurvePoint(event));
}
