/*
 * Turns the editor's state into a list of overlay items, paints them over the composed board, and
 * tells how far each one may reach. PreviewOverlays lists the items in drawing order: grid,
 * picture or background outline, text outlines, group members, then the drop target. OverlayBounds
 * gives the pixel bounds of each item, so a redraw can compare one list with the last.
 * DrawOverlays paints a list in order and clips everything but the grid to the board; it relies on
 * the grid being listed first.
 */
#include "editor/preview_overlays.h"

#include "editor/editor_context.h"
#include "editor/group_spacing.h"
#include "platform/saturate.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace sw {

namespace {

QRectF ToQt(const FloatRect& r) { return QRectF(r.X, r.Y, r.Width, r.Height); }

FloatRect Enlarged(const FloatRect& r, float dx, float dy)
{
    return {r.X - dx, r.Y - dy, r.Width + 2 * dx, r.Height + 2 * dy};
}

// One column width is converted with ToDeviceCoordinate into a whole number and added once per
// boundary, so every column is equally wide. With usedColumns 3, the boundaries lie at X+w and
// X+2w. Each boundary is a light line with a dark one a pixel to its right. The half-pixel offset
// makes a 1-pixel pen fill whole pixel columns.
void AddGrid(const EditorContext& ctx, std::vector<OverlayItem>& items)
{
    const FloatRect& r = ctx.Geometry.PreviewImageRect;
    const QColor light(160, 160, 160);
    const QColor dark(100, 100, 100);
    items.push_back({OverlayItem::Kind::GridFrame, r, false, light});
    const int top = ToDeviceCoordinate(double(r.Y));
    const int bottom = ToDeviceCoordinate(double(r.Y + r.Height));
    const int w = ToDeviceCoordinate(double(ctx.Geometry.StripRect({0, 0}).Width));
    int x = ToDeviceCoordinate(double(r.X + float(w)));
    for (int column = 1; column < ctx.Board.usedColumns(); ++column) {
        items.push_back({OverlayItem::Kind::GridLine, FloatRect{float(x) + 0.5f, float(top), 0.0f, float(bottom - top)},
                         false, light});
        items.push_back({OverlayItem::Kind::GridLine,
                         FloatRect{float(x) + 1.5f, float(top), 0.0f, float(bottom - top)}, false, dark});
        x += w;
    }
}

void AddTextOutlines(const EditorContext& ctx, std::vector<OverlayItem>& items)
{
    const EditorState& st = ctx.State;
    // Only blocks 0 to 2 have a text rectangle. Any other index, or a strip outside the board's
    // used range, shows no text outline.
    if (st.SelectedBlock < 0 || st.SelectedBlock > 2 || !ctx.Board.isInUsedRange(st.TextStrip))
        return;
    const BoardGeometry& g = ctx.Geometry;
    // The selected block gets the thick outline on a rectangle widened by 4 and heightened by 2.
    // Since the outline is drawn 2 pixels inside its rectangle, it lies 2 pixels outside the block
    // at the sides and on its top and bottom edges.
    items.push_back({OverlayItem::Kind::Outline,
                     Enlarged(g.TextBlockRect(st.TextStrip, TextBlockKind(st.SelectedBlock)), 4, 2), true, {}});
    FloatRect group = TextGroupRect(g, st.TextStrip);
    const MenuStrip& w = st.WorkingStrip;
    // If any block is centred in the strip, the group outline takes the picture's horizontal
    // extent instead of the text group's.
    if (w.MainItem.CenterInStrip || w.SubItems.CenterInStrip || w.Prices.CenterInStrip) {
        const FloatRect& pic = g.PictureHitRect(st.TextStrip);
        group.X = pic.X;
        group.Width = pic.Width;
    }
    items.push_back({OverlayItem::Kind::Outline, group, false, {}});
    const QColor shade(RedOf(st.CurrentColor), GreenOf(st.CurrentColor), BlueOf(st.CurrentColor), 128);
    // The unselected blocks get a half-transparent frame in the current colour. A block of zero
    // width gets none.
    for (int b = 0; b < 3; ++b) {
        const FloatRect& r = g.TextBlockRect(st.TextStrip, TextBlockKind(b));
        if (b != st.SelectedBlock && r.Width > 0)
            items.push_back({OverlayItem::Kind::Shade, r, false, shade});
    }
}

void DrawDropTarget(QPainter& p, const FloatRect& cell, const QColor& color)
{
    // A coloured frame with a dark line inside it shows on light and dark boards alike.
    const QRectF r = ToQt(cell).adjusted(2.5, 2.5, -2.5, -2.5);
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(color, 3.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawRect(r);
    // The 3-pixel pen, centred 2.5 inside the cell, covers pixels 1 to 4 inward. This black line,
    // 2 further in, lies just inside that band.
    p.setPen(QPen(QColor(0, 0, 0), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawRect(r.adjusted(2, 2, -2, -2));
    p.restore();
}

} // namespace

void DrawOutline(QPainter& p, const FloatRect& rect, bool thick)
{
    const QRectF r = ToQt(rect).adjusted(2, 2, -2, -2);
    const qreal width = thick ? 3.0 : 2.0;
    p.save();
    p.setBrush(Qt::NoBrush);
    QPen black(QColor(0, 0, 0), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    p.setPen(black);
    p.drawRect(r);
    QPen white(QColor(255, 255, 255), width, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    // Qt counts dash lengths in pen widths. The thin outline alternates 4-pixel white dashes with
    // 4-pixel gaps where the black shows; the thick one uses 6 and 6.
    white.setDashPattern({2, 2});
    p.setPen(white);
    p.drawRect(r);
    p.restore();
}

std::vector<OverlayItem> PreviewOverlays(const EditorContext& ctx)
{
    // The painter compares these lists item by item from both ends, so a change in order counts as
    // a change on screen.
    std::vector<OverlayItem> items;
    const EditorState& st = ctx.State;
    const BoardGeometry& g = ctx.Geometry;
    if (ctx.LayoutLoaded() && g.PreviewImageRect.Width > 0 && ctx.Controls.isChecked(ctl::VerticalGrid))
        AddGrid(ctx, items);
    if (st.PictureEditActive())
        items.push_back({OverlayItem::Kind::Outline, g.PictureHitRect(st.PictureStrip), true, {}});
    if (st.BackgroundEditActive())
        items.push_back({OverlayItem::Kind::Outline,
                         PictureBoxWindow(ctx.Board.strip(st.BackgroundStrip), g.StripRect(st.BackgroundStrip)), true,
                         {}});
    if (st.TextEditActive())
        AddTextOutlines(ctx, items);
    // The group's members, from the list itself: every redraw shows them.
    if (st.GroupModeActive)
        for (const GroupMember& m : st.GroupMembers)
            items.push_back({OverlayItem::Kind::Outline, MemberTextRect(g, m), false, {}});
    if (st.Drag && st.Drag->Target.What == DropTarget::Outcome::Lands) {
        const DropTarget& t = st.Drag->Target;
        items.push_back({OverlayItem::Kind::DropTarget, g.StripRect(t.Landing), true,
                         t.Landing == t.Pointer ? kDropHereColor : kDropBelowColor});
    }
    return items;
}

QRect OverlayBounds(const OverlayItem& item)
{
    // Whole pixels around the lines drawn at these edges, whatever the
    // rectangle's size: an outline of a rectangle narrower than its inset is
    // drawn turned inside out, beyond the rectangle itself.
    auto around = [](double left, double top, double right, double bottom, double margin) {
        // The min and max put the edges in order even when an inset rectangle has turned inside
        // out. The floor and ceil then widen the bounds to whole pixels.
        const double l = std::min(left, right) - margin;
        const double t = std::min(top, bottom) - margin;
        const double r = std::max(left, right) + margin;
        const double b = std::max(top, bottom) + margin;
        return QRect(QPoint(int(std::floor(l)), int(std::floor(t))), QPoint(int(std::ceil(r)), int(std::ceil(b))));
    };
    const FloatRect& r = item.rect;
    const double x0 = r.X, y0 = r.Y, x1 = double(r.X) + double(r.Width), y1 = double(r.Y) + double(r.Height);
    switch (item.kind) {
    case OverlayItem::Kind::GridLine:
        // A grid line has no width, so only its x is used, with 3 pixels of margin on either side.
        return around(x0, y0, x0, y1, 3.0);
    case OverlayItem::Kind::Shade:
    case OverlayItem::Kind::GridFrame:
        return around(x0, y0, x1, y1, 3.0);
    case OverlayItem::Kind::Outline:
    case OverlayItem::Kind::DropTarget:
        break;
    }
    // The outer rectangle plus 1 covers the rectangle itself, and the inset one plus 3 covers a
    // 3-pixel pen drawn 2 inside. For a rectangle 1 wide at x 10, the inset edges 12 and 9 swap,
    // which gives bounds from 6 to 15.
    return around(x0, y0, x1, y1, 1.0) | around(x0 + 2, y0 + 2, x1 - 2, y1 - 2, 3.0);
}

void DrawOverlays(QPainter& p, const std::vector<OverlayItem>& items, const FloatRect& board)
{
    // The clip is set once, at the first item that is not grid, and holds for every later item. A
    // grid item listed after another kind would therefore be clipped too.
    bool clipped = false;
    for (const OverlayItem& item : items) {
        const bool grid = item.kind == OverlayItem::Kind::GridFrame || item.kind == OverlayItem::Kind::GridLine;
        if (!grid && !clipped) {
            // A block drawn past the board's edge is outlined only on the
            // board: the area around it is not redrawn with the board.
            p.save();
            // IntersectClip keeps any clip the caller already set, such as the damaged region
            // during a partial redraw.
            p.setClipRect(ToQt(board), Qt::IntersectClip);
            clipped = true;
        }
        switch (item.kind) {
        case OverlayItem::Kind::GridFrame:
            p.save();
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(item.color, 1.0));
            p.drawRect(ToQt(item.rect));
            p.restore();
            break;
        case OverlayItem::Kind::GridLine:
            p.save();
            p.setPen(QPen(item.color, 1.0));
            p.drawLine(QPointF(item.rect.X, item.rect.Y), QPointF(item.rect.X, item.rect.Y + item.rect.Height));
            p.restore();
            break;
        case OverlayItem::Kind::Outline:
            DrawOutline(p, item.rect, item.thick);
            break;
        case OverlayItem::Kind::DropTarget:
            DrawDropTarget(p, item.rect, item.color);
            break;
        case OverlayItem::Kind::Shade:
            p.save();
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(item.color, 3.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            p.drawRect(ToQt(item.rect));
            p.restore();
            break;
        }
    }
    // This matches the save made with the clip and returns the painter to the state it was passed
    // in.
    if (clipped)
        p.restore();
}

} // namespace sw
