#pragma once
// A right-button drag of a strip on the preview lives in one object from the
// press to the release: what kind it is, which cell it started on and where.
#include "model/board.h"

#include <QPoint>

namespace sw {

enum class StripDragKind {
    Copying,        // no modifier
    Moving,         // Alt, or Ctrl: window managers often keep Alt+drag for themselves
    FormatTransfer, // Shift without Alt or Ctrl
};

struct StripDrag {
    StripDragKind Kind = StripDragKind::Copying;
    StripRef Source;
    QPoint Press;
};

inline StripDragKind DragKindFor(bool shift, bool alt, bool control)
{
    if (alt || control)
        return StripDragKind::Moving;
    return shift ? StripDragKind::FormatTransfer : StripDragKind::Copying;
}

// A release within 4 pixels of the press, both ways, is a click, not a drag.
inline bool DraggedFarEnough(QPoint press, QPoint release)
{
    const int dx = release.x() - press.x();
    const int dy = release.y() - press.y();
    return dx > 4 || dx < -4 || dy > 4 || dy < -4;
}

} // namespace sw
