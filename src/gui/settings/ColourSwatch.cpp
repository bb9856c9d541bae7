/*
 * Shows a packed colour in a sunken box and lets the user pick another; the dialog works on values
 * alone and never touches a swatch.
 */
#include "gui/settings/ColourSwatch.h"

#include "gui/editor/PainterCanvas.h"

#include <QColorDialog>
#include <QPainter>

ColourSwatch::ColourSwatch(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The page under it reacts to the release of the mouse button.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ColourSwatch::SetColour(std::uint32_t colour) {
    m_colour = colour;
    update();
}

QSize ColourSwatch::sizeHint() const {
    const int height = fontMetrics().height() + 6;
    return {3 * height, height};
}

void ColourSwatch::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    // Width 0 makes a cosmetic pen, one pixel wide under any transform.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(ColourFromReference(m_colour));
    // An outline drawn by drawRect reaches one pixel beyond the given size, hence the shrinking.
    painter.drawRect(contentsRect().adjusted(0, 0, -1, -1));
}

std::optional<std::uint32_t> ChooseColour(QWidget* parent, std::uint32_t colour) {
    QColorDialog dialog(ColourFromReference(colour), parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QColor chosen = dialog.selectedColor();
    // Red goes lowest: red 255, green 128, blue 0 give 0x000080FF.
    return static_cast<std::uint32_t>(chosen.red()) |
           (static_cast<std::uint32_t>(chosen.green()) << 8) |
           (static_cast<std::uint32_t>(chosen.blue()) << 16);
}
