#pragma once
// What the preview draws over the composed board: the column grid, the
// outlines of what is being edited, the members of the group and, during a
// right-button drag, the cell the drop would fill. They are listed from the
// editor's state as items, so a redraw can tell which pixels they change: an
// item that comes or goes damages its own bounds, and the items are drawn
// again, in order, wherever anything was redrawn.
#include "render/geometry.h"

#include <QColor>
#include <QRect>
#include <vector>

class QPainter;

namespace sw {

struct EditorContext;

struct OverlayItem {
    enum class Kind {
        GridFrame,  // the light frame around the board
        GridLine,   // one column boundary: rect.X, rect.Y to rect.Y + rect.Height
        Outline,    // black with white dashes, 2 pixels inside the rectangle
        Shade,      // a translucent frame in the current colour
        DropTarget, // the cell a right-button drag would fill
    };
    Kind kind = Kind::Outline;
    FloatRect rect;
    bool thick = false;
    QColor color;
    bool operator==(const OverlayItem&) const = default;
};

// The drop target's colours: the strip lands in the cell under the pointer,
// or (that one in use) in the first free cell below it.
inline const QColor kDropHereColor(46, 170, 80);
inline const QColor kDropBelowColor(240, 150, 20);

// The items the state asks for, in drawing order.
std::vector<OverlayItem> PreviewOverlays(const EditorContext& ctx);
// The window pixels an item may change.
QRect OverlayBounds(const OverlayItem& item);
// Draws the items in order on a painter in window pixels. All but the grid
// are kept on the board: the area around it is not redrawn with the board.
void DrawOverlays(QPainter& p, const std::vector<OverlayItem>& items, const FloatRect& board);

// The selection frame: black, then white dashes over it, 2 pixels inside the rectangle.
void DrawOutline(QPainter& p, const FloatRect& rect, bool thick);

} // namespace sw
