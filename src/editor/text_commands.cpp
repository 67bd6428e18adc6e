/*
 * Routes edits in the three text boxes and the panel's text controls into the working copy of the
 * strip. Changes are committed to the board through the panel, and the box of a strip that has
 * only text is refitted. Every handler except TextChanged returns early unless a text edit is
 * active. The first typing into an unselected mode goes through enterTextModeByTyping, which sets
 * up the working copy before the text is stored. Fits that move a strip into neighbouring cells
 * are recorded in the undo history. TextCommandRoutes maps each control id to its handler.
 */
#include "editor/text_commands.h"

#include "editor/command_routes.h"
#include "editor/mode_routines.h"
#include "editor/panel_routines.h"
#include "editor/preview_painter.h"
#include "editor/prices_rules.h"
#include "editor/shell_routines.h"
#include "editor/spacing_steps.h"
#include "editor/status_texts.h"
#include "editor/strip_fit.h"
#include "editor/text_styling.h"
#include "editor/undo_ops.h"
#include "render/markup.h"

#include <algorithm>
#include <vector>

namespace sw {

using namespace ctl;

namespace {

// The blank an emptied block holds while it is edited.
const QString kBlankText = QStringLiteral(" ");

// PricesRefusal::None maps to an empty string.
QString PricesRefusalStatus(PricesRefusal refusal)
{
    switch (refusal) {
    case PricesRefusal::SelectionMarker:
        return kStatusPricesSelectionMarker;
    case PricesRefusal::Backslash:
        return kStatusPricesBackslash;
    case PricesRefusal::ThirdLine:
        return kStatusPricesTwoLines;
    case PricesRefusal::CalorieMark:
        return kStatusPricesOneCalorieMark;
    case PricesRefusal::None:
        break;
    }
    return {};
}

// Block index b is cast straight to TextBlockKind, so 0, 1 and 2 must be the three blocks. A block
// that was not drawn yields zero sizes, and the styling code skips the divisions those zeros would
// cause.
DrawnSizes SizesOf(const BoardGeometry& g, StripRef s)
{
    DrawnSizes z;
    for (int b = 0; b < 3; ++b) {
        const FloatRect& r = g.TextBlockRect(s, TextBlockKind(b));
        z.BlockWidth[b] = r.Width;
        z.BlockHeight[b] = r.Height;
    }
    z.StripWidth = g.StripRect(s).Width;
    z.StripHeight = g.StripRect(s).Height;
    return z;
}

} // namespace

// The vertical fit normally runs first; horizontalFirst runs it after the horizontal fit, on the
// cell the strip may have been carried to.
StripRef FitStripToTextRecorded(EditorContext& ctx, StripRef strip, bool vertical, bool horizontal,
                                bool horizontalFirst)
{
    MenuBoard& board = ctx.Board;
    if (!board.isInUsedRange(strip))
        return strip;
    // Only the cells to the right in the same row can receive the strip.
    std::vector<MenuStrip> before;
    // The snapshot must be taken before fitting, because the horizontal fit can overwrite these
    // cells.
    for (int c = strip.Column + 1; c < board.usedColumns(); ++c)
        before.push_back(board.strip(c, strip.Row));
    StripRef at = strip;
    if (vertical && !horizontalFirst)
        FitEmptyStripToTextVertical(board, ctx.Geometry, at);
    if (horizontal)
        at = FitEmptyStripToTextHorizontal(board, ctx.Geometry, at);
    if (vertical && horizontalFirst)
        FitEmptyStripToTextVertical(board, ctx.Geometry, at);
    // Only the cells the strip was carried into are recorded here. Each is pushed with continues
    // set, so it joins the step recorded below it. Example: a strip in column 1 carried to column
    // 3 records columns 2 and 3 from before[0] and before[1].
    for (int c = strip.Column + 1; c <= at.Column; ++c)
        PushUndoStrip(ctx, StripRef{c, strip.Row}, before[size_t(c - strip.Column - 1)], true);
    return at;
}

TextBlock& TextCommands::activeBlock()
{
    // An ActiveBlock outside 0..2 is clamped, so -1 edits the main item and 5 edits the prices.
    return ctx_.State.WorkingStrip.block(TextBlockKind(std::clamp(ctx_.State.ActiveBlock, 0, 2)));
}

QString TextCommands::readBox(int block, const QString& previous)
{
    auto& c = ctx_.Controls;
    const int box = EditBoxOfBlock(block);
    const QString text = c.text(box);
    // Only the prices block (2) goes through the prices rules. The other boxes are taken verbatim.
    if (block != 2)
        return text;
    const PricesText clean = ApplyPricesRules(previous, text, c.selectionEnd(box));
    // The box is rewritten only when the rules altered the text, and the caret is placed where the
    // rules put it.
    if (clean.Text != text) {
        c.setText(box, clean.Text);
        c.setSelection(box, clean.Caret, clean.Caret);
    }
    if (clean.Refusal != PricesRefusal::None)
        c.showStatus(PricesRefusalStatus(clean.Refusal));
    return clean.Text;
}

void TextCommands::storeText(int block, const QString& text)
{
    TextBlock& b = ctx_.State.WorkingStrip.block(TextBlockKind(block));
    const bool wasBlank = b.Text == kBlankText;
    // An emptied block stores the blank placeholder rather than an empty string.
    if (text.isEmpty()) {
        b.Text = kBlankText;
        return;
    }
    // Typing into a block that showed its blank: the blank was ours, not the
    // user's. Box and strip drop it together.
    if (wasBlank && text.size() > 1 && text.startsWith(QLatin1Char(' '))) {
        auto& c = ctx_.Controls;
        const int box = EditBoxOfBlock(block);
        const int caret = c.selectionEnd(box);
        b.Text = text.mid(1);
        c.setText(box, b.Text);
        c.setSelection(box, std::max(caret - 1, 0), std::max(caret - 1, 0));
        return;
    }
    b.Text = text;
}

void TextCommands::TextChanged(int block)
{
    EditorState& st = ctx_.State;
    const int box = EditBoxOfBlock(block);
    // With nothing selected the boxes are read only; a change that arrives
    // anyway would change no strip and must not stay shown.
    if (!st.AnyEditMode()) {
        if (!ctx_.Controls.text(box).isEmpty())
            ctx_.Controls.setText(box, QString());
        return;
    }
    if (!st.TextEditActive()) {
        enterTextModeByTyping(block);
        return;
    }
    TextBlock& b = st.WorkingStrip.block(TextBlockKind(block));
    // For prices, "empty" also needs the default scale of 1.0, so a prices block that was emptied
    // after resizing does not get restyled.
    const bool wasEmpty = block == 2 ? b.Text.isEmpty() && b.ScaleFactor == 1.0 : b.Text.isEmpty();
    // The placeholder counts as no previous text, so the prices rules compare against an empty
    // string.
    const QString previous = b.Text == kBlankText ? QString() : b.Text;
    const QString text = readBox(block, previous);
    storeText(block, text);
    // Styling runs only on the first text of an empty block. It takes its sizes from the last
    // redraw of the strip being edited.
    if (wasEmpty && !text.isEmpty())
        ApplyTypingStyling(st.WorkingStrip, block, st.ActiveBlockAtEntry, SizesOf(ctx_.Geometry, st.TextStrip));
    st.CurrentColor = b.TextColor;
    panel_.CommitWorkingStrip();
    // Fitting reads the board strip, so it must come after the commit.
    fitAfterTyping();
    panel_.UpdateLineSpacingAvailability();
}

void TextCommands::fitAfterTyping()
{
    EditorState& st = ctx_.State;
    // Boxes that carry colour, a picture or a frame are never refitted.
    if (!IsFittingStrip(ctx_.Board.strip(st.TextStrip)))
        return;
    const StripRef at = FitStripToTextRecorded(ctx_, st.TextStrip, true, true);
    // The fit moved the box and kept the texts where they were drawn: the
    // picture is the same. Only a strip carried into another cell needs its
    // texts drawn (and recorded) there.
    CopyStrip(st.WorkingStrip, ctx_.Board.strip(at));
    if (!(at == st.TextStrip)) {
        st.TextStrip = at;
        preview_.RedrawChanged();
    }
}

void TextCommands::enterTextModeByTyping(int block)
{
    EditorState& st = ctx_.State;
    const StripRef strip = st.EditedStrip();
    // Typing with no edited strip in the used range changes nothing.
    if (!ctx_.Board.isInUsedRange(strip))
        return;
    // The working copy is loaded from the board before the previous text is read, so both come
    // from the strip as stored.
    CopyStrip(st.WorkingStrip, ctx_.Board.strip(strip));
    TextBlock& b = st.WorkingStrip.block(TextBlockKind(block));
    const bool wasEmpty = b.Text.isEmpty();
    const QString previous = b.Text;
    // Recorded (by the panel's entry) before the strip takes the new text.
    panel_.EnterTextModeByTyping(block);
    const QString text = readBox(block, previous);
    storeText(block, text);
    // Entry styling is used here instead of typing styling, because no redraw of the text exists
    // yet.
    if (wasEmpty && !text.isEmpty())
        ApplyEntryStyling(st.WorkingStrip, block);
    st.CurrentColor = b.TextColor;
    panel_.CommitWorkingStrip();
    panel_.ShowActiveMarker(block);
    panel_.RefreshTextControls();
    // The palette index and the caption follow the colour of the block that was just typed into.
    st.CurrentColorIndex = PaletteIndexOf(st.CurrentColor);
    ctx_.Controls.setCaption(Palette, kTextColorCaption + ColorNameForIndex(st.CurrentColorIndex));
    preview_.DrawPaletteSwatches();
    panel_.UpdateLineSpacingAvailability();
}

void TextCommands::focusBack() { panel_.GiveFocusTo(ctx_.State.FocusedEditBox); }

void TextCommands::FontChosen()
{
    EditorState& st = ctx_.State;
    if (!st.TextEditActive())
        return;
    const QString font = ctx_.Controls.text(FontCombo).trimmed();
    // A font name that is blank after trimming is ignored, and the current font is kept.
    if (font.isEmpty())
        return;
    st.CurrentFontName = font;
    activeBlock().Font = font;
    panel_.CommitWorkingStrip();
}

void TextCommands::BoldClicked()
{
    if (!ctx_.State.TextEditActive())
        return;
    activeBlock().Bold = ctx_.Controls.isChecked(Bold);
    panel_.CommitWorkingStrip();
    focusBack();
}

void TextCommands::ItalicsClicked()
{
    if (!ctx_.State.TextEditActive())
        return;
    // For the prices block too it is the block's own italics, which the box
    // shows when the prices box takes the focus.
    activeBlock().Italics = ctx_.Controls.isChecked(Italics);
    panel_.CommitWorkingStrip();
    focusBack();
}

void TextCommands::AlignmentChosen(int alignment)
{
    EditorState& st = ctx_.State;
    if (!st.TextEditActive())
        return;
    activeBlock().GroupAlignment = alignment;
    auto& c = ctx_.Controls;
    // Exactly one of the three alignment checks ends up checked.
    c.check(AlignLeftCheck, alignment == AlignLeft);
    c.check(AlignCenterCheck, alignment == AlignCenter);
    c.check(AlignRightCheck, alignment == AlignRight);
    panel_.CommitWorkingStrip();
    // The box is fitted to where the texts are drawn now.
    const StripRef at = FitStripToTextRecorded(ctx_, st.TextStrip, false, true);
    CopyStrip(st.WorkingStrip, ctx_.Board.strip(at));
    st.TextStrip = at;
    preview_.RedrawChanged();
    focusBack();
}

void TextCommands::CenterChosen()
{
    EditorState& st = ctx_.State;
    if (!st.TextEditActive())
        return;
    activeBlock().CenterInStrip = ctx_.Controls.isChecked(CenterInStrip);
    panel_.CommitWorkingStrip();
    const MenuStrip& s = ctx_.Board.strip(st.TextStrip);
    // This test checks colour and picture only, which is fewer conditions than IsFittingStrip.
    // With the horizontal fit off, the strip stays in its cell, so the returned cell is not
    // needed.
    if (s.BackGroundColor == ClearColor && s.SubImageFileName.isEmpty()) {
        FitStripToTextRecorded(ctx_, st.TextStrip, true, false);
        CopyStrip(st.WorkingStrip, ctx_.Board.strip(st.TextStrip));
        preview_.RedrawChanged();
    }
    focusBack();
    panel_.RefreshTextControls();
}

void TextCommands::LineSpacing(bool up, KeyModifiers keys)
{
    if (!ctx_.State.TextEditActive())
        return;
    // Alt or Control is passed on as a flag to the spacing step.
    StepLineSpacing(activeBlock(), up, keys.AltOrControl());
    panel_.CommitWorkingStrip();
    focusBack();
    panel_.RefreshTextControls();
}

void TextCommands::TabSpacing(bool up)
{
    // When the step reports false, nothing is committed and the focus is left where it is.
    if (!ctx_.State.TextEditActive() || !StepTabSpacing(ctx_.State.WorkingStrip, up))
        return;
    panel_.RefreshSpacingDisplays();
    panel_.CommitWorkingStrip();
    focusBack();
}

void TextCommands::CalorieSpacing(bool up)
{
    if (!ctx_.State.TextEditActive() || !StepCalorieSpacing(ctx_.State.WorkingStrip, up))
        return;
    panel_.RefreshSpacingDisplays();
    panel_.CommitWorkingStrip();
    focusBack();
}

std::span<const CommandRoute> TextCommandRoutes()
{
    using E = EditorServices;
    using V = const CommandEvent&;
    // The routes live in static storage, so the returned span stays valid after the call. The
    // captureless lambdas reach their handler through the services passed in.
    static constexpr CommandRoute routes[] = {
        {FontCombo, [](E& e, V) { e.Text.FontChosen(); }},
        {Bold, [](E& e, V) { e.Text.BoldClicked(); }},
        {Italics, [](E& e, V) { e.Text.ItalicsClicked(); }},
        {AlignLeftCheck, [](E& e, V) { e.Text.AlignmentChosen(AlignLeft); }},
        {AlignCenterCheck, [](E& e, V) { e.Text.AlignmentChosen(AlignCenter); }},
        {AlignRightCheck, [](E& e, V) { e.Text.AlignmentChosen(AlignRight); }},
        {CenterInStrip, [](E& e, V) { e.Text.CenterChosen(); }},
        {LineSpacingUp, [](E& e, V ev) { e.Text.LineSpacing(true, ev.Keys); }},
        {LineSpacingDown, [](E& e, V ev) { e.Text.LineSpacing(false, ev.Keys); }},
        {TabSpacingUp, [](E& e, V) { e.Text.TabSpacing(true); }},
        {TabSpacingDown, [](E& e, V) { e.Text.TabSpacing(false); }},
        {CalSpacingUp, [](E& e, V) { e.Text.CalorieSpacing(true); }},
        {CalSpacingDown, [](E& e, V) { e.Text.CalorieSpacing(false); }},
        {TabInstructions,
         [](E& e, V) { e.Ctx.Ask.message(kTabInstructions, kAppCaption, MessageButtons::Ok, MessageIcon::Information); }},
    };
    return routes;
}

} // namespace sw
