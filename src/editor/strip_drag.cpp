#include "editor/strip_drag.h"

#include "editor/drop_target.h"
#include "editor/editor_context.h"
#include "editor/group_mode.h"
#include "editor/hit_tests.h"
#include "editor/mode_routines.h"
#include "editor/panel_routines.h"
#include "editor/picture_copy.h"
#include "editor/preview_painter.h"
#include "editor/shell_routines.h"
#include "editor/status_texts.h"
#include "editor/strip_transfer.h"
#include "editor/undo_ops.h"
#include "layout_io/scramble.h"
#include "render/markup.h"

#include <QFileInfo>

namespace sw {

using namespace ctl;

namespace {

DragCursor CursorOf(StripDragKind kind)
{
    switch (kind) {
    case StripDragKind::Moving:
        return DragCursor::Move;
    case StripDragKind::FormatTransfer:
        return DragCursor::Format;
    case StripDragKind::Copying:
        break;
    }
    return DragCursor::Copy;
}

bool AnySelectionMarker(const MenuBoard& board)
{
    for (int c = 0; c < board.usedColumns(); ++c)
        for (int r = 0; r < board.usedRows(); ++r)
            if (board.strip(c, r).Prices.Text.contains(SelectionMarker))
                return true;
    return false;
}

void EndDrag(EditorServices& e)
{
    e.Ctx.State.Drag.reset();
    e.Ctx.Controls.setDragCursor(DragCursor::None);
}

void EmptyEditBoxes(DialogControls& c)
{
    for (int id : {MainItemEdit, SubItemEdit, PricesEdit})
        c.setText(id, QString());
}

// Brings a strip that sticks out of the board back onto it, recorded for
// undo unless the step that brought it there recorded the cell already.
void PullBackOntoBoard(EditorServices& e, StripRef cell, bool recordUndo)
{
    EditorContext& ctx = e.Ctx;
    const BoardGeometry& g = ctx.Geometry;
    MenuStrip& s = ctx.Board.strip(cell);
    const FloatRect& stripRect = g.StripRect(cell);
    FloatRect box = PictureBoxWindow(s, stripRect);
    if (StripHasText(s))
        box = box.united(TextGroupRect(g, cell));
    const auto change = PullBackOntoBoard(box, g.PreviewImageRect, stripRect.Width, stripRect.Height);
    if (!change)
        return;
    if (recordUndo)
        PushUndo(ctx, cell.Column, cell.Row, false);
    s.XOffsetFactor += change->X;
    s.YOffsetFactor += change->Y;
    e.Preview.RedrawChanged();
}

// The end every carried-out drag shares.
void CommonEnd(EditorServices& e, std::optional<StripRef> target, bool recordPullBack)
{
    EditorContext& ctx = e.Ctx;
    ctx.Controls.setDragCursor(DragCursor::None);
    EmptyEditBoxes(ctx.Controls);
    ctx.Controls.enable(EditBackground, false);
    ctx.Controls.enable(DeleteStrip, false);
    if (target)
        PullBackOntoBoard(e, *target, recordPullBack);
}

// A drag released on its own cell or off the board: the source is shown in
// the panel as it is, nothing on the board changes.
void ShowSource(EditorServices& e, StripRef source)
{
    EditorContext& ctx = e.Ctx;
    EditorState& st = ctx.State;
    auto& c = ctx.Controls;
    CopyStrip(st.WorkingStrip, ctx.Board.strip(source));
    const MenuStrip& w = st.WorkingStrip;
    c.setText(MainItemEdit, w.MainItem.Text);
    c.setText(SubItemEdit, w.SubItems.Text);
    c.setText(PricesEdit, w.Prices.Text);
    int block = 0;
    if (w.MainItem.Text.isEmpty())
        block = !w.SubItems.Text.isEmpty() ? 1 : (!w.Prices.Text.isEmpty() ? 2 : 0);
    st.ActiveBlock = block;
    c.setFocus(EditBoxOfBlock(block));
    st.CurrentFontName = w.block(TextBlockKind(block)).Font;
    c.setText(FontCombo, st.CurrentFontName);
    c.setComboSelection(FrameCombo, w.SubImageFrameIndex);
    ClearStripRects(ctx.Geometry);
    e.Preview.RedrawChanged();
    e.Panel.RefreshTextControls();
}

// The copy's own picture file; without one the copy has no picture, and the
// user is told.
void GivePictureOfItsOwn(EditorServices& e, MenuStrip& copy)
{
    if (copy.SubImageFileName.isEmpty())
        return;
    const QString source = copy.SubImageFileName;
    const std::optional<QString> own = CopyPictureForStrip(source, e.Ctx.Paths.WorkFolder);
    if (own) {
        copy.SubImageFileName = *own;
        return;
    }
    copy.SubImageFileName.clear();
    e.Ctx.Ask.message(kDraggedPictureCopyFailed.arg(QFileInfo(source).fileName()), kAppCaption, MessageButtons::Ok,
                      MessageIcon::Warning);
}

void CarryOut(EditorServices& e, const StripDrag& drag, QPoint point)
{
    EditorContext& ctx = e.Ctx;
    EditorState& st = ctx.State;
    MenuBoard& board = ctx.Board;

    // What the preview outlined while the pointer was here.
    const DropTarget drop = DropTargetAt(board, ctx.Geometry, drag, point);
    if (drop.What == DropTarget::Outcome::ColumnFull)
        ctx.Controls.showStatus(kStatusNoFreeCell);
    if (drop.What == DropTarget::Outcome::None || drop.What == DropTarget::Outcome::ColumnFull)
        return; // a full column takes nothing
    StripRef target = drop.Pointer;
    const bool copyOrMove = drag.Kind != StripDragKind::FormatTransfer;
    const bool ownCell = drop.What == DropTarget::Outcome::ShowsSource;

    // The open mode closes as a click closes it before the drag touches the
    // working strip or the board: otherwise the next keystroke would write
    // the dragged strip's texts over the strip that was being edited.
    StripRef source = drag.Source;
    if (st.AnyEditMode()) {
        const StripRef edited = st.EditedStrip();
        const ClosedMode closed = e.Modes.CloseCurrentMode();
        if (closed.Closed == ActiveEdit::Text && edited == source && !IsNoStrip(closed.Strip))
            source = closed.Strip; // the strip moved into a neighbouring cell on closing
    }
    if (st.GroupModeActive)
        LeaveGroupMode(e);

    if (ownCell) {
        ShowSource(e, source);
        CommonEnd(e, IsNoStrip(target) ? std::nullopt : std::optional<StripRef>(source), true);
        return;
    }

    if (copyOrMove) {
        // Searched again: closing the open mode may have carried a strip into the column.
        const std::optional<StripRef> free = FindFreeCellBelow(board, target);
        if (!free) {
            ctx.Controls.showStatus(kStatusNoFreeCell);
            CommonEnd(e, std::nullopt, false);
            return;
        }
        target = *free;
    }

    if (drag.Kind == StripDragKind::Moving) {
        PushUndo(ctx, source.Column, source.Row, false);
        PushUndo(ctx, target.Column, target.Row, true);
    } else {
        PushUndo(ctx, target.Column, target.Row, false);
    }

    MenuStrip& landed = board.strip(target);
    if (drag.Kind == StripDragKind::FormatTransfer) {
        TransferFormat(board.strip(source), landed);
    } else {
        MenuStrip copy = StripForTargetCell(board.strip(source), landed);
        if (drag.Kind == StripDragKind::Copying)
            GivePictureOfItsOwn(e, copy);
        CopyStrip(landed, copy);
        if (drag.Kind == StripDragKind::Moving) {
            ResetStrip(board.strip(source));
            ClearStripRects(ctx.Geometry);
        }
    }

    auto& c = ctx.Controls;
    c.setText(MainItemEdit, st.WorkingStrip.MainItem.Text);
    c.setText(SubItemEdit, st.WorkingStrip.SubItems.Text);
    c.setText(PricesEdit, st.WorkingStrip.Prices.Text);
    st.ClearEditModes();
    e.Preview.RedrawChanged();
    if (copyOrMove) {
        // A prices-only strip dropped left of its cell's right edge: its
        // prices come back into the cell by whole strip widths.
        MenuStrip& s = board.strip(target);
        const FloatRect& cell = ctx.Geometry.StripRect(target);
        const FloatRect& prices = ctx.Geometry.TextBlockRect(target, TextBlockKind::Prices);
        if (s.MainItem.Text.isEmpty() && s.SubItems.Text.isEmpty() && !s.Prices.Text.isEmpty()
            && cell.right() < prices.X) {
            FoldPricesIntoCell(s);
            e.Preview.RedrawChanged();
        }
    }
    CommonEnd(e, target, false);
}

} // namespace

void OnStripDragPress(EditorServices& e, QPoint point, KeyModifiers keys)
{
    EditorContext& ctx = e.Ctx;
    EditorState& st = ctx.State;
    auto& c = ctx.Controls;
    st.Drag.reset();
    if (AnySelectionMarker(ctx.Board)) {
        RemoveSelectionMarkers(ctx.Board);
        e.Preview.RedrawChanged();
    }
    for (int id : {AllText, SelectedText, TextToMoveGroup})
        c.enable(id, true);
    c.check(AllText, true);
    c.check(SelectedText, false);

    const MenuBoard& board = ctx.Board;
    const double x = point.x();
    const double y = point.y();
    StripRef source = HitTextBlock(board, ctx.Geometry, x, y).Strip;
    if (IsNoStrip(source))
        source = HitStripBackground(board, ctx.Geometry, x, y);
    if (IsNoStrip(source))
        source = HitPicture(board, ctx.Geometry, x, y);
    if (IsNoStrip(source) && !keys.Shift)
        source = HitStripCell(board, ctx.Geometry, x, y);
    if (IsNoStrip(source))
        return;

    const StripDragKind kind = DragKindFor(keys.Shift, keys.Alt, keys.Control);
    st.Drag = StripDrag{kind, source, point};
    c.setDragCursor(CursorOf(kind));
}

void OnStripDragMove(EditorServices& e, QPoint point)
{
    EditorState& st = e.Ctx.State;
    if (!st.Drag)
        return;
    const bool wasFull = st.Drag->Target.What == DropTarget::Outcome::ColumnFull;
    st.Drag->Target = DropTargetAt(e.Ctx.Board, e.Ctx.Geometry, *st.Drag, point);
    // Nothing is outlined over a full column: the status line says why, for
    // as long as the pointer stays over it.
    const bool isFull = st.Drag->Target.What == DropTarget::Outcome::ColumnFull;
    if (!wasFull && isFull)
        e.Ctx.Controls.showStatus(kStatusNoFreeCell);
    else if (wasFull && !isFull)
        e.Ctx.Controls.showStatus(QString());
}

void OnStripDragRelease(EditorServices& e, QPoint point)
{
    EditorState& st = e.Ctx.State;
    if (!st.Drag)
        return;
    const StripDrag drag = *st.Drag;
    st.Drag.reset();
    if (DraggedFarEnough(drag.Press, point))
        CarryOut(e, drag, point);
    EndDrag(e);
}

void CancelStripDrag(EditorServices& e)
{
    if (!e.Ctx.State.Drag)
        return;
    EndDrag(e);
}

} // namespace sw
