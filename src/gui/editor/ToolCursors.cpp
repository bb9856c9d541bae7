/*
 * Renders a tool's SVG picture into a transparent pixmap and joins it with the tool's hot spot to
 * make a cursor; a tool for which PictureOf returns null gets the cross instead.
 */
#include "gui/editor/ToolCursors.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <cmath>

namespace {

constexpr int kCursorSize = 32;

const char* PictureOf(Tool tool) {
    switch (tool) {
    case Tool::Add:
        return ":/res/cursors/add.svg";
    case Tool::Translate:
        return ":/res/cursors/translate.svg";
    case Tool::Insert:
        return ":/res/cursors/insert.svg";
    case Tool::Rotate:
        return ":/res/cursors/rotate.svg";
    case Tool::Scale:
        return ":/res/cursors/scale.svg";
    case Tool::Select:
        break;
    }
    return nullptr;
}

} // namespace

QPoint ToolCursorHotSpot(Tool tool) {
    switch (tool) {
    case Tool::Add:
        return {8, 30};
    case Tool::Insert:
        return {7, 30};
    case Tool::Scale:
        return {5, 4};
    case Tool::Translate:
    case Tool::Rotate:
    case Tool::Select:
        break;
    }
    // The middle of the 32-unit picture; Select gets it too, though its cross cursor does not use
    // it.
    return {16, 16};
}

QCursor ToolCursor(Tool tool, qreal devicePixelRatio) {
    const char* picture = PictureOf(tool);
    if (picture == nullptr)
        return QCursor(Qt::CrossCursor);
    // Rounded up to a whole ratio of at least 1: 1.25 becomes 2, so the picture is drawn 64 pixels
    // wide and still measures 32 units.
    const qreal ratio = std::max<qreal>(1, std::ceil(devicePixelRatio));
    QPixmap pixmap(QSize(kCursorSize, kCursorSize) * ratio);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        QSvgRenderer(QString(picture)).render(&painter);
    }
    pixmap.setDevicePixelRatio(ratio);
    const QPoint hot = ToolCursorHotSpot(tool);
    return QCursor(pixmap, hot.x(), hot.y());
}
