// The about box's pictures, drawn from their SVG files at the screen's pixel density.
#pragma once

#include <QCursor>
#include <QPixmap>

// The logo with the program's name, 200 × 63 logical pixels.
QPixmap LogoPicture(qreal devicePixelRatio);
// A pointing hand above an envelope, for the mail link; the fingertip is the hot spot.
QCursor MailCursor();
