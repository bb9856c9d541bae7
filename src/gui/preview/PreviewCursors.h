// The preview pane's two cursors, drawn at 32 x 32: rotation arrows (hot spot 11, 18) while
// turning, a vertical double arrow (hot spot 15, 16) while the right button moves the camera.
#pragma once

#include <QCursor>

QCursor RotationCursor();
QCursor DistanceCursor();
