/*
 * Restores a window's placement from the profile and writes it back. ActivateFrame reads the
 * stored rectangle once, fits it to the screens and shows the window; StorePlacement does nothing
 * until that has happened. Between the two, changeEvent keeps m_maximizedBeforeMinimized up to
 * date, which StorePlacement needs when the window is minimized at that moment.
 */
#include "gui/frame/PersistentFrame.h"

#include "core/frame/WindowPlacement.h"
#include "core/model/Rect.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

CPersistentFrame::CPersistentFrame(Profile& profile, QWidget* parent)
    : QMainWindow(parent), m_profile(profile) {}

namespace {

// The work areas of the screens, the primary one first.
std::vector<Rect> ScreenAreas() {
    QList<QScreen*> all = QGuiApplication::screens();
    // With no primary screen the pointer is null, removeOne finds nothing and the list keeps its
    // order.
    if (QScreen* primary = QGuiApplication::primaryScreen(); all.removeOne(primary))
        all.prepend(primary);
    std::vector<Rect> areas;
    for (const QScreen* screen : all) {
        const QRect area = screen->availableGeometry();
        // Right and bottom are exclusive, unlike QRect::right(): a screen 1920 wide at 0 gives 0
        // and 1920, not 1919. ActivateFrame and StorePlacement count the same way, so right minus
        // left is the width.
        areas.push_back(
            {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
    }
    return areas;
}

} // namespace

// The stored rectangle holds the frame's position (as move() takes it) and the window's
// size (as resize() takes it), so that it reads back the way it was written.
void CPersistentFrame::ActivateFrame() {
    if (!m_firstActivation) {
        show();
        return;
    }
    m_firstActivation = false;
    const WindowPlacement placement = WindowPlacement::Read(m_profile);
    const Rect r = KeepOnScreen(placement.normal, ScreenAreas());
    move(r.left, r.top);
    resize(r.right - r.left, r.bottom - r.top);
    // Set before showing: a window that starts minimized and is stored without being opened must
    // still write its maximized flag.
    m_maximizedBeforeMinimized = placement.maximized;
    if (placement.iconized) {
        // Keeps a start in the minimized state from taking the activation; cleared after show() so
        // that later calls activate as usual.
        setAttribute(Qt::WA_ShowWithoutActivating);
        // Both flags together let the window return to maximized when it is opened from the task
        // bar.
        setWindowState(placement.maximized ? Qt::WindowMinimized | Qt::WindowMaximized
                                           : Qt::WindowMinimized);
        show();
        setAttribute(Qt::WA_ShowWithoutActivating, false);
    } else if (placement.maximized) {
        showMaximized();
    } else {
        show();
    }
}

QRect CPersistentFrame::NormalFrameRect() const {
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) {
        const QPoint frameOffset = geometry().topLeft() - pos();
        const QRect normal = normalGeometry();
        return {normal.topLeft() - frameOffset, normal.size()};
    }
    return {pos(), size()};
}

void CPersistentFrame::StorePlacement() {
    if (m_firstActivation)
        return; // never shown: there is nothing to remember
    WindowPlacement placement;
    const QRect rect = NormalFrameRect();
    placement.normal = {rect.left(), rect.top(), rect.left() + rect.width(),
                        rect.top() + rect.height()};
    if (isMinimized()) {
        placement.iconized = true;
        placement.maximized = m_maximizedBeforeMinimized;
    } else {
        placement.maximized = isMaximized();
    }
    placement.Write(m_profile);
}

void CPersistentFrame::changeEvent(QEvent* event) {
    // Changes into the minimized state are passed over, so the flag keeps telling what the window
    // was before.
    if (event->type() == QEvent::WindowStateChange && !isMinimized())
        m_maximizedBeforeMinimized = isMaximized();
    QMainWindow::changeEvent(event);
}
