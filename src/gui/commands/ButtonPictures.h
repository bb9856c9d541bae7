// The pictures of the toolbar buttons and the application's icon: SVG files under res/,
// drawn on the buttons' 16 × 15 grid at every device pixel ratio.
#pragma once

#include <QIcon>

enum class ButtonPicture {
    New,
    Open,
    Copy,
    Undo,
    Redo,
    Grid,
    Select,
    Add,
    Insert,
    Translate,
    Rotate,
    Scale,
    XMirror,
    YMirror,
    OpenClose,
    FlipNormals,
    GridPlane,
    SmoothShading,
    Lathe,
    Prism,
};

inline constexpr QSize kButtonPictureSize(16, 15);

QIcon ButtonIcon(ButtonPicture picture);
// The picture's resource path.
QString ButtonPictureFile(ButtonPicture picture);
QIcon ApplicationIcon();
