#include "gui/editor/VorlanEditorView.h"

#include "core/doc/VorlanEditorDoc.h"
#include "core/editor/EditorPicture.h"
#include "gui/editor/PainterCanvas.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

CVorlanEditorView::CVorlanEditorView(Profile& profile, CVorlanEditorDoc& document, QWidget* parent)
    : QAbstractScrollArea(parent), m_profile(profile), m_document(document),
      m_settings(EditorSettings::Read(profile)) {
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        bar->setSingleStep(kLineSize);
        bar->setPageStep(kPageSize);
    }
}

CVorlanEditorView::~CVorlanEditorView() {
    m_settings.Write(m_profile);
}

void CVorlanEditorView::OnInitialUpdate() {
    UpdateScrollRanges();
    DiscardGroupRecord();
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

QPoint CVorlanEditorView::ScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CVorlanEditorView::UpdateScrollRanges() {
    const QSize room = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, kDrawingAreaSize - room.width()));
    verticalScrollBar()->setRange(0, std::max(0, kDrawingAreaSize - room.height()));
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
    QPainter painter(&m_surface);
    painter.translate(-ScrollPosition());
    CPainterCanvas canvas(painter, m_settings);
    canvas.Background();
    if (m_gridOn)
        DrawEditorGrid(canvas, m_settings.gridSize);
    DrawEditorCurve(
        canvas, m_document.Curve(),
        {m_document.curveSettings.steps, m_settings.drawPolygon != 0, m_settings.MarkerRadius()});
    m_surfaceStale = false;
}

void CVorlanEditorView::paintEvent(QPaintEvent*) {
    if (m_surfaceStale || m_surface.deviceIndependentSize().toSize() != viewport()->size() ||
        m_surface.devicePixelRatio() != devicePixelRatioF())
        RenderSurface();
    QPainter(viewport()).drawImage(0, 0, m_surface);
}

void CVorlanEditorView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRanges();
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
        m_document.SelectNextNode();
        Redraw();
        break;
    case Qt::Key_Delete:
        m_document.DeleteSelectedNodes();
        break;
    case Qt::Key_PageUp:
        vertical->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        vertical->triggerAction(QAbstractSlider::SliderPageStepAdd);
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
