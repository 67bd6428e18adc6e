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

// What releasing the drag where the pointer is now would do.
struct DropTarget {
    enum class Outcome {
        None,        // nothing: a click, or the source's own cell aimed at by its box alone
        ShowsSource, // the source shown in the panel (its own strip, or off the board)
        Lands,       // a copy or move lands in Landing, or Landing takes the format
        ColumnFull,  // a copy or move aimed at a column without a free cell: nothing
    };
    Outcome What = Outcome::None;
    StripRef Pointer{-1, -1}; // the strip the release aims at, by the hit tests the release uses
    StripRef Landing{-1, -1}; // where it lands (Outcome::Lands)
    bool operator==(const DropTarget&) const = default;
};

struct StripDrag {
    StripDragKind Kind = StripDragKind::Copying;
    StripRef Source;
    QPoint Press;
    // Where the pointer is now would drop it, kept up to date while the drag
    // lasts: the preview outlines the landing cell, the status line can say
    // when a column is full.
    DropTarget Target;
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
