#include "editor/board_changes.h"

#include "editor/editor_context.h"
#include "render/markup.h"

namespace sw {

namespace {

// The strip as the document keeps it: what the document leaves out takes the
// value a reader gives it.
MenuStrip AsSaved(const MenuStrip& strip)
{
    MenuStrip s = strip;
    s.Prices.Text.remove(SelectionMarker);
    if (!IsStripInUse(s))
        return MenuStrip{};
    const MenuStrip fresh;
    if (s.SubItems.Text.isEmpty())
        s.SubItems = fresh.SubItems;
    if (s.Prices.Text.isEmpty())
        s.Prices = fresh.Prices;
    return s;
}

bool StripsEqualAsSaved(const MenuStrip& a, const MenuStrip& b)
{
    // Nearly every cell is equal as it stands; only the few that differ are
    // looked at as the document would store them.
    return a == b || AsSaved(a) == AsSaved(b);
}

} // namespace

bool BoardsEqualAsSaved(const MenuBoard& a, const MenuBoard& b)
{
    if (a.usedColumns() != b.usedColumns() || a.usedRows() != b.usedRows()
        || a.WhitePrintBackground != b.WhitePrintBackground || a.BackgroundFileName != b.BackgroundFileName)
        return false;
    for (int c = 0; c < a.usedColumns(); ++c)
        for (int r = 0; r < a.usedRows(); ++r)
            if (!StripsEqualAsSaved(a.strip(c, r), b.strip(c, r)))
                return false;
    return true;
}

bool IsBoardChanged(const EditorContext& ctx)
{
    return ctx.Changes.MarkedChanged || !BoardsEqualAsSaved(ctx.Board, ctx.Changes.Saved);
}

void MarkBoardChanged(EditorContext& ctx) { ctx.Changes.MarkedChanged = true; }

void MarkBoardSaved(EditorContext& ctx)
{
    ctx.Changes.Saved = ctx.Board;
    ctx.Changes.MarkedChanged = false;
}

void RefreshChangedMark(EditorContext& ctx) { ctx.Controls.setWindowModified(IsBoardChanged(ctx)); }

} // namespace sw
