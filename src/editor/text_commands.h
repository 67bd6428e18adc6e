#pragma once
// The text commands: the three edit boxes flowing into the working copy of the
// strip and from there into the grid, and the panel's text controls (font,
// bold, italics, alignment, centring, line, tab and calorie spacing).
#include "editor/editor_context.h"
#include "editor/key_modifiers.h"

namespace sw {

class PanelRoutines;
class PreviewPainter;
class ModeRoutines;

inline const QString kTabInstructions = QStringLiteral(
    "                Price Tabbing Text Entry Instructions\n\nThe following special characters apply:\n\nTab Space "
    "Character: ^\n\nThe ^ specifies that text to the left of the ^ will be right justified.\n\nCalorie Color "
    "Characters: <   >\n\nThe > specifies that text color to the right of the > is to be displayed in the Calorie "
    "text color.\n\nThe < specifies that text color to the left of the < is to be displayed in the Calorie text "
    "color.");

// The box of a strip without colour, picture and frame follows its texts. When
// the horizontal fit carries the strip into a free cell to its right, the
// cells it filled are recorded for undo with the current step. Returns the
// cell holding the content afterwards.
StripRef FitStripToTextRecorded(EditorContext& ctx, StripRef strip, bool vertical, bool horizontal,
                                bool horizontalFirst = false);

class TextCommands {
public:
    TextCommands(EditorContext& ctx, PanelRoutines& panel, PreviewPainter& preview, ModeRoutines& modes)
        : ctx_(ctx)
        , panel_(panel)
        , preview_(preview)
        , modes_(modes)
    {
    }

    // The user changed the text of the edit box of `block`.
    void TextChanged(int block);

    // The panel's text controls, acting on the active block of the strip being
    // edited; nothing happens unless TEXT mode is open.
    void FontChosen();
    void BoldClicked();
    void ItalicsClicked();
    void AlignmentChosen(int alignment);
    void CenterChosen();
    void LineSpacing(bool up, KeyModifiers keys);
    void TabSpacing(bool up);
    void CalorieSpacing(bool up);

private:
    // Typing into PICTURE or BACKGROUND mode: the strip of that mode becomes
    // the one edited in TEXT mode.
    void enterTextModeByTyping(int block);
    // The box text of `block` as the strip takes it (the prices rules applied,
    // the box corrected when they changed it).
    QString readBox(int block, const QString& previous);
    // The working copy's block text after an edit: an emptied block keeps one
    // blank so it stays drawable.
    void storeText(int block, const QString& text);
    void fitAfterTyping();
    void focusBack();
    TextBlock& activeBlock();

    EditorContext& ctx_;
    PanelRoutines& panel_;
    PreviewPainter& preview_;
    ModeRoutines& modes_;
};

} // namespace sw
