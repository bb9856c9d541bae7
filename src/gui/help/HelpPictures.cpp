/*
 * Draws SVG resources into pixmaps sized for the screen's density, so the logo and the mail cursor
 * stay sharp on scaled displays.
 */
#include "gui/help/HelpPictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

namespace {

QPixmap Render(const QString& resource, QSize size, qreal devicePixelRatio) {
    // Allocated in device pixels: the 200 × 63 logo at ratio 2 gets 400 × 126. Setting the ratio
    // after painting makes it count as 200 × 63 again.
    QPixmap picture(size * devicePixelRatio);
    // A new pixmap's contents are undefined, and the parts the SVG leaves open must show through.
    picture.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    Q_ASSERT_X(renderer.isValid(), "Render", "the SVG picture is missing from the resources");
    QPainter painter(&picture);
    renderer.render(&painter);
    painter.end();
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

} // namespace

QPixmap LogoPicture(qreal devicePixelRatio) {
    return Render(":/res/vorlan-logo.svg", QSize(200, 63), devicePixelRatio);
}

QCursor MailCursor() {
    const qreal ratio = QGuiApplication::primaryScreen() != nullptr
                            ? QGuiApplication::primaryScreen()->devicePixelRatio()
                            : 1.0;
    return QCursor(Render(":/res/cursor-mail.svg", QSize(32, 32), ratio), 4, 1);
}
