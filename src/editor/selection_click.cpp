/*
 * Handles a left click in the client area. While TEXT or BACKGROUND mode is open the palette gets
 * the first chance at the click: OnPaletteClick finds the swatch with SwatchAt and applies it with
 * ApplySwatch. Otherwise the open mode is closed and the hit tests run in a fixed order: a
 * top-layer picture, a text block, a strip's box, the box of the strip just closed, then any
 * picture. When nothing is hit, the frame controls are disabled. ApplySwatch writes each colour to
 * both the board strip and st.WorkingStrip, so the two stay equal.
 */
#include "editor/selection_click.h"

#include "editor/editor_context.h"
#include "editor/group_mode.h"
#include "editor/hit_tests.h"
#include "editor/mode_routines.h"
#include "editor/panel_routines.h"
#include "editor/preview_painter.h"
#include "editor/status_texts.h"
#include "editor/strip_fit.h"
#include "render/compose.h"

namespace sw {

using namespace ctl;

namespace {

bool SwatchContains(const EdgeRect& r, QPoint p)
{
    // The rectangle is half-open: right and bottom are excluded, so a point on an edge shared by
    // two swatches belongs to only one of them.
    return r.left <= p.x() && p.x() < r.right && r.top <= p.y() && p.y() < r.bottom;
}

void ApplySwatch(EditorServices& e, int index)
{
    EditorContext& ctx = e.Ctx;
    EditorState& st = ctx.State;
    const ColorRef color = PaletteColor(index);
    // In BACKGROUND mode an empty fitting strip is fitted to its text again after its colour
    // changes.
    if (st.BackgroundEditActive()) {
        st.CurrentColorIndex = index;
        ctx.Board.strip(st.BackgroundStrip).BackGroundColor = color;
        st.WorkingStrip.BackGroundColor = color;
        if (IsFittingStrip(ctx.Board.strip(st.BackgroundStrip))) {
            FitEmptyStripToTextHorizontal(ctx.Board, ctx.Geometry, st.BackgroundStrip);
            FitEmptyStripToTextVertical(ctx.Board, ctx.Geometry, st.BackgroundStrip);
        }
        ctx.Controls.setCaption(Palette, kBgndColorCaption + ColorNameForIndex(index));
    } else {
        // ActiveBlock is clamped to 0..2, so a value such as -1 picks block 0.
        const TextBlockKind k = TextBlockKind(std::clamp(st.ActiveBlock, 0, 2));
        MenuStrip& grid = ctx.Board.strip(st.TextStrip);
        if (ctx.Controls.isChecked(DropShadowColor)) {
            // Swatch 0 ("Clear") takes the shadow away.
            const ColorRef shadow = index == 0 ? ClearColor : color;
            grid.block(k).DropShadowColor = shadow;
            st.WorkingStrip.block(k).DropShadowColor = shadow;
            st.CurrentColorIndex = index;
        } else {
            // This return comes before the redraw, so nothing changes at all.
            if (index == 0)
                return; // a text is never drawn in "Clear"
            st.CurrentColorIndex = index;
            grid.block(k).TextColor = color;
            st.WorkingStrip.block(k).TextColor = color;
            st.CurrentColor = color;
            ctx.Controls.setCaption(Palette, kTextColorCaption + ColorNameForIndex(index));
        }
    }
    e.Preview.RedrawChanged();
    e.Preview.DrawPaletteSwatches();
}

// The status line names what the click selected.
void SaySelected(EditorServices& e, StripRef strip, SelectedPart part)
{
    e.Ctx.Controls.showStatus(SelectionStatus(e.Ctx.Board.strip(strip), strip, part));
}

void SelectPicture(EditorServices& e, StripRef strip)
{
    e.Modes.EnterPictureMode(strip);
    SaySelected(e, strip, SelectedPart::Picture);
}

} // namespace

bool OnPaletteClick(EditorServices& e, QPoint point)
{
    EditorContext& ctx = e.Ctx;
    const auto& swatches = ctx.Preview.SwatchRects;
    // A point in the gap between swatches still counts as a palette click, through the bounding
    // area below. That area needs SwatchRects to be non-empty and takes the first swatch as
    // top-left and the last as bottom-right.
    if (const int i = SwatchAt(ctx.Preview, point); i >= 0) {
        ApplySwatch(e, i);
        return true;
    }
    const EdgeRect area{swatches.front().left, swatches.front().top, swatches.back().right, swatches.back().bottom};
    return SwatchContains(area, point);
}

void OnSelectionClick(EditorServices& e, QPoint point, KeyModifiers keys)
{
    EditorContext& ctx = e.Ctx;
    EditorState& st = ctx.State;
    // Any click disarms a pending group move.
    if (st.MoveGroupArmed)
        DisarmGroupMove(ctx);
    // Shift enters GROUP mode and a click without Shift leaves it. A Shift+click then stops here
    // unless an edit mode is open.
    if (keys.Shift && !st.GroupModeActive)
        e.Modes.EnterGroupMode();
    else if (!keys.Shift && st.GroupModeActive)
        e.Modes.LeaveGroupMode();
    // A Shift+click in GROUP mode picks a group member: the group commands'.
    if (st.GroupModeActive && !st.AnyEditMode())
        return;

    WaitCursor wait(ctx.Ask);
    if (st.TextEditActive() || st.BackgroundEditActive()) {
        // With no background image loaded, a click while an edit mode is open does nothing and the
        // mode stays open.
        if (ctx.Paths.BackgroundPath.isEmpty())
            return;
        if (OnPaletteClick(e, point))
            return;
    }

    // The mode is closed before the hit tests. Its record (which mode and which strip) is used by
    // the closed-strip check below.
    const ClosedMode closed = e.Modes.CloseCurrentMode();
    st.SelectedBlock = -1;
    const double x = point.x();
    const double y = point.y();
    const MenuBoard& board = ctx.Board;
    const BoardGeometry& g = ctx.Geometry;

    // Pictures the composer draws over the texts win over them.
    const StripRef top = HitPicture(board, g, x, y);
    // Only top-layer pictures come before the text. Other pictures are picked only at the end,
    // after the text, box and closed-strip tests have all missed.
    if (!IsNoStrip(top) && IsTopLayerPicture(board.strip(top))) {
        SelectPicture(e, top);
        return;
    }
    const TextBlockHit text = HitTextBlock(board, g, x, y);
    if (text.hit()) {
        e.Modes.EnterTextModeByClick(text.Strip, text.Block, QPointF(x, y));
        ctx.Controls.showStatus(SelectionStatus(board.strip(text.Strip), text.Strip, text.Block));
        return;
    }
    const StripRef box = HitStripBackground(board, g, x, y);
    if (!IsNoStrip(box)) {
        // A box that holds a picture file selects the picture, not BACKGROUND mode.
        if (board.strip(box).SubImageFileName.isEmpty()) {
            e.Modes.EnterBackgroundMode(box);
            SaySelected(e, box, SelectedPart::Background);
        } else {
            SelectPicture(e, box);
        }
        return;
    }
    // The strip whose TEXT mode this click closed can be picked by its own
    // box even without a colour.
    if (closed.Closed == ActiveEdit::Text && board.isInUsedRange(closed.Strip)) {
        const MenuStrip& s = board.strip(closed.Strip);
        // The strip's picture-box window is used as its box here.
        if (s.SubImageFileName.isEmpty() && PictureBoxWindow(s, g.StripRect(closed.Strip)).Contains(x, y)) {
            e.Modes.EnterBackgroundMode(closed.Strip);
            SaySelected(e, closed.Strip, SelectedPart::Background);
            return;
        }
    }
    if (!IsNoStrip(top)) {
        SelectPicture(e, top);
        return;
    }
    // Nothing was hit: the frame controls are disabled and reset, with no combo entry selected.
    auto& c = ctx.Controls;
    c.enable(FrameCombo, false);
    c.enable(FrameLabel, false);
    c.setCaption(FrameLabel, kPictureFrameCaption);
    c.setComboSelection(FrameCombo, -1);
}

int SwatchAt(const PreviewState& preview, QPoint point)
{
    // Returns the lowest index that contains the point, or -1 when none does.
    for (int i = 0; i < PaletteSize; ++i)
        if (SwatchContains(preview.SwatchRects[size_t(i)], point))
            return i;
    return -1;
}

} // namespace sw
