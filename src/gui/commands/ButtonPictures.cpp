/*
 * Turns SVG resources into icons by drawing each one into transparent pixmaps, one per size or
 * pixel ratio. A button picture goes from enumerator to file name to resource path, and Render
 * does the drawing for buttons and application icon alike.
 */
#include "gui/commands/ButtonPictures.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {

// With no default case, compilers can warn when a new enumerator lacks a name. The last return
// serves values outside the enumeration.
const char* FileOf(ButtonPicture picture) {
    switch (picture) {
    case ButtonPicture::New:
        return "new";
    case ButtonPicture::Open:
        return "open";
    case ButtonPicture::Copy:
        return "copy";
    case ButtonPicture::Undo:
        return "undo";
    case ButtonPicture::Redo:
        return "redo";
    case ButtonPicture::Grid:
        return "grid";
    case ButtonPicture::Select:
        return "select";
    case ButtonPicture::Add:
        return "add";
    case ButtonPicture::Insert:
        return "insert";
    case ButtonPicture::Translate:
        return "translate";
    case ButtonPicture::Rotate:
        return "rotate";
    case ButtonPicture::Scale:
        return "scale";
    case ButtonPicture::XMirror:
        return "xmirror";
    case ButtonPicture::YMirror:
        return "ymirror";
    case ButtonPicture::OpenClose:
        return "openclose";
    case ButtonPicture::FlipNormals:
        return "flipnormals";
    case ButtonPicture::GridPlane:
        return "gridplane";
    case ButtonPicture::SmoothShading:
        return "smoothshading";
    case ButtonPicture::Lathe:
        return "lathe";
    case ButtonPicture::Prism:
        return "prism";
    }
    return "new";
}

// Size is in logical pixels: 16 × 15 at ratio 2 is drawn on 32 × 30 device pixels, yet still
// counts as 16 × 15.
QPixmap Render(const QString& file, QSize size, int ratio) {
    QPixmap pixmap(size * ratio);
    pixmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is changed and returned.
        QPainter painter(&pixmap);
        QSvgRenderer renderer(file);
        Q_ASSERT_X(renderer.isValid(), "Render", "every picture needs its SVG file in res/");
        renderer.render(&painter);
    }
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace

QString ButtonPictureFile(ButtonPicture picture) {
    return QString(":/res/buttons/%1.svg").arg(FileOf(picture));
}

QIcon ButtonIcon(ButtonPicture picture) {
    QIcon icon;
    // QIcon picks the pixmap that suits the screen.
    for (int ratio : {1, 2, 3})
        icon.addPixmap(Render(ButtonPictureFile(picture), kButtonPictureSize, ratio));
    return icon;
}

QIcon ApplicationIcon() {
    QIcon icon;
    // Real pixel sizes, hence ratio 1.
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(Render(":/res/vorlan-editor.svg", QSize(size, size), 1));
    return icon;
}
