#pragma once
// The pointer shapes of a strip drag on the preview: the arrow with a badge
// that says what the release will do (a plus for a copy, a four-way arrow for
// a move, a paint roller for a format transfer).
#include "editor/dialog_controls.h"

#include <QCursor>
#include <QPixmap>

namespace sw {

// The picture of one drag cursor (32 x 32, hot spot at its top-left tip);
// a null pixmap for DragCursor::None.
QPixmap DragCursorPixmap(DragCursor kind);
QCursor DragCursorFor(DragCursor kind);

} // namespace sw
