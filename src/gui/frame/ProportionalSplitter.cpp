/*
 * Lays out two panes by a percentage and lets the keyboard move the bar between them. On a resize
 * the current sizes are compared with those of the last layout to update the share, QSplitter does
 * its own layout, and ApplyShare then replaces the result. Keyboard tracking starts in
 * TrackFromKeyboard and ends in EndTracking, which gives back the keyboard, the cursor and the
 * focus. With a number of panes other than two, neither the share nor the tracking applies.
 */
#include "gui/frame/ProportionalSplitter.h"

#include "core/frame/SplitterShare.h"

#include <QApplication>
#include <QKeyEvent>
#include <QResizeEvent>

CProportionalSplitter::CProportionalSplitter(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent) {
    setChildrenCollapsible(false);
}

void CProportionalSplitter::SetProportions(int rowShare, int columnShare) {
    m_rowShare = rowShare;
    m_columnShare = columnShare;
    m_share = orientation() == Qt::Horizontal ? columnShare : rowShare;
}

int CProportionalSplitter::Extent(const QSize& size) const {
    return orientation() == Qt::Horizontal ? size.width() : size.height();
}

// The second pane takes whatever the truncation of both sizes leaves over, as the last pane of
// a splitter does, so the first pane keeps exactly its share.
void CProportionalSplitter::ApplyShare(int extent) {
    const int minimum = orientation() == Qt::Horizontal ? kMinimumPaneWidth : 10;
    const int first = PaneSizes(m_share, extent, handleWidth(), minimum).first;
    // The minimum wins over the exact sum: for a vertical extent of 100, a handle of 5 and a first
    // pane of 90, the second asks for 10 rather than 5.
    setSizes({first, std::max(minimum, extent - handleWidth() - first)});
    // Read back because QSplitter may adjust the sizes it is given; comparing the next resize with
    // the requested ones could mistake that adjustment for a drag.
    const QList<int> laidOut = sizes();
    m_laidOut = {laidOut[0], laidOut[1]};
}

// Before the first layout the panes have no size yet, and the initial share applies.
void CProportionalSplitter::resizeEvent(QResizeEvent* event) {
    if (event->size().width() == 0 || event->size().height() == 0)
        return;
    // Must be read before QSplitter::resizeEvent, which redistributes the panes and would hide
    // where the user left the bar.
    const QList<int> before = sizes();
    const bool laidOut = count() == 2 && before[0] > 0 && before[1] >= 0 &&
                         event->oldSize().isValid() && Extent(event->oldSize()) > 0;
    if (laidOut)
        m_share = ShareBeforeResize(m_share, m_laidOut, before[0], before[1]);
    QSplitter::resizeEvent(event);
    if (count() == 2)
        ApplyShare(Extent(event->size()));
}

void CProportionalSplitter::TrackFromKeyboard() {
    // A second start while tracking would overwrite the position Escape returns to and push
    // another override cursor.
    if (m_tracking || count() != 2)
        return;
    m_tracking = true;
    m_trackStart = sizes()[0];
    // Taken before setFocus below changes it; the QPointer turns null if that widget is deleted
    // meanwhile.
    m_focusBeforeTracking = QApplication::focusWidget();
    setFocusPolicy(Qt::StrongFocus);
    setFocus(Qt::OtherFocusReason);
    grabKeyboard();
    QApplication::setOverrideCursor(orientation() == Qt::Horizontal ? Qt::SplitHCursor
                                                                    : Qt::SplitVCursor);
}

void CProportionalSplitter::MoveBarTo(int position) {
    // Index 1 is the handle between the two panes. QSplitter moves it as near to the position as
    // the panes' size limits allow, so callers need not clamp.
    moveSplitter(position, 1);
}

void CProportionalSplitter::EndTracking(bool keep) {
    if (!keep)
        MoveBarTo(m_trackStart);
    // Cleared before the focus goes back, since the FocusOut this causes would otherwise enter
    // EndTracking again through event().
    m_tracking = false;
    releaseKeyboard();
    QApplication::restoreOverrideCursor();
    setFocusPolicy(Qt::NoFocus);
    if (m_focusBeforeTracking)
        m_focusBeforeTracking->setFocus(Qt::OtherFocusReason);
}

// While the bar is tracked, the window's letter shortcuts must not act on the keys.
bool CProportionalSplitter::event(QEvent* event) {
    if (m_tracking && event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    // Losing the focus ends the tracking as Enter does, with the bar left where it is.
    if (m_tracking && event->type() == QEvent::FocusOut)
        EndTracking(true);
    return QSplitter::event(event);
}

void CProportionalSplitter::keyPressEvent(QKeyEvent* event) {
    if (!m_tracking) {
        QSplitter::keyPressEvent(event);
        return;
    }
    const bool horizontal = orientation() == Qt::Horizontal;
    const int position = sizes()[0];
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        // True only for the arrow that lies along the splitter: in a horizontal one Left moves a
        // bar at 200 to 190, while Up gives false == true and does nothing.
        if ((event->key() == Qt::Key_Left) == horizontal)
            MoveBarTo(position - kKeyboardStep);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        if ((event->key() == Qt::Key_Right) == horizontal)
            MoveBarTo(position + kKeyboardStep);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EndTracking(true);
        break;
    case Qt::Key_Escape:
        EndTracking(false);
        break;
    default:
        break;
    }
    // Keys without a meaning here are accepted too, so they don't travel on to the parent widget.
    event->accept();
}
