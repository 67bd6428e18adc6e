#pragma once
// Closing the open edit mode and entering one, written once for every command
// that needs them: a click on the preview, typing into PICTURE or BACKGROUND
// mode, the strip drag and the group commands all close the open mode exactly
// the way a click does.
#include "editor/editor_context.h"

#include <QPointF>

namespace sw {

class PanelRoutines;
class PreviewPainter;

// What closing left behind, for the click that caused it.
struct ClosedMode {
    ActiveEdit Closed = ActiveEdit::None;
    // The strip the closed mode worked on; after TEXT mode the cell that holds
    // its content now (it may have moved into a neighbouring cell).
    StripRef Strip{-1, -1};
};

// What the painter reported for a probed click.
struct ProbeResult {
    bool RightPartHit = false;
    bool LeftPartHit = false;
    int Line = -1;
    int Column = -1;
    bool hit() const { return RightPartHit || LeftPartHit; }
};

class ModeRoutines {
public:
    ModeRoutines(EditorContext& ctx, PanelRoutines& panel, PreviewPainter& preview)
        : ctx_(ctx)
        , panel_(panel)
        , preview_(preview)
    {
    }

    // Closes whichever of TEXT, PICTURE and BACKGROUND is open, as a click does.
    ClosedMode CloseCurrentMode();
    // TEXT: the strip moves into a free neighbouring cell when its box was
    // carried past its own (recorded for undo with the entry step), its "~"
    // and placeholder blanks go, the panel's text controls close. Returns the
    // cell holding the content.
    StripRef CloseTextMode();
    // PICTURE / BACKGROUND: the record pushed at entry is dropped when the strip
    // did not change.
    void ClosePictureMode();
    void CloseBackgroundMode();

    // GROUP mode by Shift+click: entering closes the open edit mode as a click
    // does; leaving forgets the members and disables the group buttons.
    void EnterGroupMode();
    void LeaveGroupMode();

    // Escape: the open mode closes as by a click (its controls disabled, so
    // no command acts on a strip no longer selected).
    void Escape();

    // Selecting by a click: TEXT mode on `block` of `strip`; for the prices
    // block the click (window pixels) picks the price cell under it.
    void EnterTextModeByClick(StripRef strip, int block, QPointF click);
    // PICTURE mode; a picture cropped to 100 % or more cannot be panned.
    void EnterPictureMode(StripRef strip);
    void EnterBackgroundMode(StripRef strip);

    // Arms the click probe on `strip` at the window point, redraws once, reads
    // what the painter found and disarms the probe, all in this one call.
    ProbeResult ProbeClick(StripRef strip, QPointF click);

    // The price-cell selection of a click on the prices block of `strip`.
    // The caller redraws afterwards to show the marked cell.
    void SelectPriceCell(StripRef strip, QPointF click);

private:
    EditorContext& ctx_;
    PanelRoutines& panel_;
    PreviewPainter& preview_;
};

// A strip as closing its text edit leaves it: without what only the open
// edit needs, the painter's "~" and the blank that keeps an emptied block
// drawable.
void TidyAsClosed(MenuStrip& strip);

} // namespace sw
