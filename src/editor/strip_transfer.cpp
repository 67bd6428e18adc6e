/*
 * Decides where a copied or moved strip lands, what a format transfer copies, and how a box
 * outside the board is brought back. The functions are free and take the board or plain values as
 * arguments; they hold no state of their own. FindFreeCellBelow picks the landing cell and
 * StripForTargetCell builds what goes into it. FoldPricesIntoCell rests on ReducedPricesXref, and
 * PullBackOntoBoard turns pixel overhangs into offset factors.
 */
#include "editor/strip_transfer.h"

#include <cmath>

namespace sw {

std::optional<StripRef> FindFreeCellBelow(const MenuBoard& board, StripRef target)
{
    // A target outside the used range is refused before any cell is read.
    const int rows = board.usedRows();
    if (!board.isInUsedRange(target))
        return std::nullopt;
    // Trace with 6 used rows: from row 2, rows 2, 3 and 4 are tested; if row 4 is in use the
    // search ends there. Row 5 is tested only when the target is row 5 itself.
    for (int row = target.Row; row < rows; ++row) {
        const StripRef cell{target.Column, row};
        if (!IsStripInUse(board.strip(cell)))
            return cell;
        // The last two rows are the column's reserve: a full column ends here.
        if (row >= rows - 2)
            return std::nullopt;
    }
    return std::nullopt;
}

namespace {

void TakeBlockStyle(const TextBlock& from, TextBlock& to)
{
    to.Xref = from.Xref;
    to.Yref = from.Yref;
    to.Font = from.Font;
    to.ScaleFactor = from.ScaleFactor;
    to.Italics = from.Italics;
    to.Bold = from.Bold;
    to.CenterInStrip = from.CenterInStrip;
    to.GroupAlignment = from.GroupAlignment;
    to.TextColor = from.TextColor;
    to.DropShadowColor = from.DropShadowColor;
    to.LineSpacingFactor = from.LineSpacingFactor;
}

} // namespace

void TransferFormat(const MenuStrip& source, MenuStrip& target)
{
    for (TextBlockKind kind : {TextBlockKind::MainItem, TextBlockKind::SubItems, TextBlockKind::Prices}) {
        const TextBlock& from = source.block(kind);
        TextBlock& to = target.block(kind);
        // A block that is empty on either side keeps its own style, so a strip without prices
        // keeps its prices' defaults.
        if (!from.Text.isEmpty() && !to.Text.isEmpty())
            TakeBlockStyle(from, to);
    }
    // The vertical offset is not copied, so the target stays in its row position.
    target.BackGroundColor = source.BackGroundColor;
    target.CaloriesTextColor = source.CaloriesTextColor;
    target.CaloriesItalics = source.CaloriesItalics;
    target.PriceTabSpacingFactor = source.PriceTabSpacingFactor;
    target.CaloriesSpacingFactor = source.CaloriesSpacingFactor;
    target.XOffsetFactor = source.XOffsetFactor;
    target.XSizeFactor = source.XSizeFactor;
    target.YSizeFactor = source.YSizeFactor;
}

MenuStrip StripForTargetCell(const MenuStrip& source, const MenuStrip& oldTarget)
{
    MenuStrip result;
    CopyStrip(result, source);
    result.YOffsetFactor = oldTarget.YOffsetFactor;
    // Example: source at 0.3 dropped on a cell whose old strip had text at 0.1 keeps 0.1; onto a
    // textless cell it keeps 0.3.
    result.XOffsetFactor = StripHasText(oldTarget) ? oldTarget.XOffsetFactor : source.XOffsetFactor;
    return result;
}

double ReducedPricesXref(double xref)
{
    // A NaN anchor fails this test too and comes back unchanged.
    if (!(xref > 1.0))
        return xref;
    if (!std::isfinite(xref))
        return 1.0;
    // fmod is exact, and so is each subtraction of 1 above 1: both give the
    // same value, but this one cannot spin on a huge anchor.
    const double r = std::fmod(xref, 1.0);
    // A whole-number anchor maps to 1 and not 0, so the range stays (0, 1]: 3.0 gives 1.0, and
    // 2.25 gives 0.25.
    return r == 0.0 ? 1.0 : r;
}

void FoldPricesIntoCell(MenuStrip& strip)
{
    // Example: Xref 2.25 and offset 0.5 give 0.25 + 0.5 = 0.75, and the offset then becomes 0.
    strip.Prices.Xref = ReducedPricesXref(strip.Prices.Xref) + strip.XOffsetFactor;
    strip.XOffsetFactor = 0.0;
}

std::optional<OffsetChange> PullBackOntoBoard(const FloatRect& box, const FloatRect& board, float stripWidth,
                                              float stripHeight)
{
    // Empty rectangles or a non-positive strip size yield no change, which also keeps the
    // divisions below away from zero.
    if (box.isEmpty() || board.isEmpty() || !(stripWidth > 0.0f) || !(stripHeight > 0.0f))
        return std::nullopt;
    OffsetChange change;
    bool changed = false;
    if (box.X < board.X) {
        // Each overhang in pixels is divided by the strip size: with 10 px to the left and strips
        // 200 px wide, X grows by 0.05.
        change.X += double((board.X - box.X) / stripWidth);
        changed = true;
    }
    if (box.Y < board.Y) {
        change.Y += double((board.Y - box.Y) / stripHeight);
        changed = true;
    }
    // A box wider than the board gets both a left and a right correction, and the two partly
    // cancel.
    if (box.right() > board.right()) {
        change.X -= double((box.right() - board.right()) / stripWidth);
        changed = true;
    }
    if (box.bottom() > board.bottom()) {
        change.Y -= double((box.bottom() - board.bottom()) / stripHeight);
        changed = true;
    }
    if (!changed)
        return std::nullopt;
    return change;
}

} // namespace sw
