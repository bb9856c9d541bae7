#include "gui/editor/VorlanEditorView.h"

#include "core/doc/VorlanEditorDoc.h"
#include "core/editor/EditorPicture.h"
#include "core/editor/PictureBounds.h"
#include "core/tools/DragWindow.h"
#include "core/tools/GroupRecord.h"
#include "gui/editor/PainterCanvas.h"
#include "gui/editor/ToolCursors.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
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
    m_tools.SetShowDraggedCurve(m_settings.dragPreview != 0);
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
    m_tools.SetShowDraggedCurve(m_settings.dragPreview != 0);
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
    const EditorViewport::ScrollRange across = m_viewport.HorizontalRange(room.width());
    const EditorViewport::ScrollRange down = m_viewport.VerticalRange(room.height());
    horizontalScrollBar()->setRange(across.minimum, across.maximum);
    verticalScrollBar()->setRange(down.minimum, down.maximum);
    const int area = m_viewport.AreaPixels();
    horizontalScrollBar()->setPageStep(std::clamp(room.width(), 1, area));
    verticalScrollBar()->setPageStep(std::clamp(room.height(), 1, area));
}

void CVorlanEditorView::Show(EditorViewport::Scale scale, ScreenPoint scroll) {
    m_viewport.SetScale(scale);
    UpdateScrollRanges();
    horizontalScrollBar()->setValue(scroll.x);
    verticalScrollBar()->setValue(scroll.y);
    m_viewport.SetScroll({horizontalScrollBar()->value(), verticalScrollBar()->value()});
    Redraw();
    emit scaleChanged();
}

void CVorlanEditorView::ZoomKeeping(ScreenPoint pixel, EditorViewport::Scale scale) {
    if (!m_tools.Captured())
        Show(scale, m_viewport.ScrollKeeping(pixel, scale));
}

ScreenPoint CVorlanEditorView::Middle() const {
    return {viewport()->width() / 2, viewport()->height() / 2};
}

void CVorlanEditorView::ZoomIn() {
    ZoomKeeping(Middle(), EditorViewport::ZoomedIn(m_viewport.GetScale()));
}

void CVorlanEditorView::ZoomOut() {
    ZoomKeeping(Middle(), EditorViewport::ZoomedOut(m_viewport.GetScale()));
}

void CVorlanEditorView::ActualSize() {
    ZoomKeeping(Middle(), {});
}

// The border keeps the outermost markers whole.
void CVorlanEditorView::FitCurve() {
    if (m_tools.Captured())
        return;
    const Rect shown = PictureBounds(m_document.CurveValue(), m_document.curveSettings.steps)
                           .value_or(Rect{0, 0, kDrawingAreaSize - 1, kDrawingAreaSize - 1});
    const QSize room = viewport()->size();
    EditorViewport fitted;
    fitted.SetScale(EditorViewport::FittingScale(shown, room.width(), room.height(),
                                                 m_settings.MarkerRadius() + 2));
    Show(fitted.GetScale(), fitted.ScrollCentring(shown, room.width(), room.height()));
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
        PainterCanvas canvas(painter, m_settings, m_viewport);
        canvas.Background();
        PaintUnderlay(painter);
        if (GridOn())
            DrawEditorGrid(canvas, m_viewport.DrawnGridSize(m_settings.gridSize));
        DrawEditorCurve(canvas, m_document.CurveValue(),
                        {m_document.curveSettings.steps, m_settings.drawPolygon != 0,
                         m_settings.MarkerRadius()});
    }
    m_surfaceStale = false;
    m_feedback.ShowAgainAfterRepaint({GridOn() && !m_tools.Captured(),
                                      m_tools.State() == ToolState::RubberBand, m_tools.Captured(),
                                      m_tools.Group().Entries()});
}

// The underlay draws in curve units and leaves the painter as it found it, for the grid and
// the curve drawn over it.
void CVorlanEditorView::PaintUnderlay(QPainter& painter) {
    if (!m_underlay)
        return;
    painter.save();
    ApplyViewport(painter, m_viewport);
    m_underlay(painter);
    painter.restore();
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

// Alt with an arrow moves the selected nodes by one unit, Alt+Shift by one grid step; the
// plain arrows scroll.
bool CVorlanEditorView::Nudge(const QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::AltModifier && modifiers != (Qt::AltModifier | Qt::ShiftModifier))
        return false;
    const int step = modifiers & Qt::ShiftModifier ? m_settings.gridSize : 1;
    switch (event->key()) {
    case Qt::Key_Left:
        m_tools.Nudge(-step, 0);
        return true;
    case Qt::Key_Right:
        m_tools.Nudge(step, 0);
        return true;
    case Qt::Key_Up:
        m_tools.Nudge(0, -step);
        return true;
    case Qt::Key_Down:
        m_tools.Nudge(0, step);
        return true;
    default:
        return false;
    }
}

// Tab is taken whatever the modifiers, so Shift+Tab (Qt's Backtab) moves the selection as
// Tab does. Shift+Delete is the key of Cut, which stays disabled: it deletes nothing. Home
// reaches the view as the window's Start View command (see ScrollHome); Ctrl+Home here.
void CVorlanEditorView::ScrollHome() {
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void CVorlanEditorView::keyPressEvent(QKeyEvent* event) {
    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();
    if (Nudge(event)) {
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        m_tools.Key(ToolKey::Tab);
        break;
    case Qt::Key_Delete:
        if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier)
            m_tools.Key(ToolKey::Delete);
        break;
    case Qt::Key_PageUp:
        ScrollPage(-1);
        break;
    case Qt::Key_PageDown:
        ScrollPage(1);
        break;
    case Qt::Key_Home:
        ScrollHome();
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
    if (event->button() == Qt::MiddleButton && !m_tools.Captured()) {
        m_panning = true;
        m_panFrom = event->position().toPoint();
        m_panScroll = m_viewport.Scroll();
        viewport()->setCursor(Qt::ClosedHandCursor);
        return;
    }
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
    if (m_panning) {
        const QPoint moved = event->position().toPoint() - m_panFrom;
        horizontalScrollBar()->setValue(m_panScroll.x - moved.x());
        verticalScrollBar()->setValue(m_panScroll.y - moved.y());
        return;
    }
    if (m_tools.Captured() && !(event->buttons() & Qt::LeftButton))
        m_tools.Release(CurvePoint(event));
    m_tools.Move(CurvePoint(event));
}

void CVorlanEditorView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && m_panning) {
        m_panning = false;
        UpdateCursor();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_tools.Release(CurvePoint(event));
}

// Ctrl+wheel zooms a step per notch, keeping the point under the mouse; a wheel that turns
// in smaller steps zooms once it has turned a notch. Without Ctrl the wheel scrolls.
void CVorlanEditorView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    constexpr int kNotch = 120;
    const QPoint at = event->position().toPoint();
    m_wheelAngle += event->angleDelta().y();
    for (; m_wheelAngle >= kNotch; m_wheelAngle -= kNotch)
        ZoomKeeping({at.x(), at.y()}, EditorViewport::ZoomedIn(m_viewport.GetScale()));
    for (; m_wheelAngle <= -kNotch; m_wheelAngle += kNotch)
        ZoomKeeping({at.x(), at.y()}, EditorViewport::ZoomedOut(m_viewport.GetScale()));
    event->accept();
}
