#pragma once
// The text commands: the three edit boxes flowing into the working copy of the
// strip and from there into the grid, and the panel's text controls (font,
// bold, italics, alignment, centring, line, tab and calorie spacing).
#include "editor/editor_context.h"
#include "editor/key_modifiers.h"

#include <span>

namespace sw {

class PanelRoutines;
class PreviewPainter;
class ModeRoutines;
struct CommandRoute;

inline const QString kTabInstructions = QStringLiteral(
    "                Price Tabbing Text Entry Instructions\n\nThe following special characters apply:\n\nTab Space "
    "Character: ^\n\nThe ^ specifies that text to the left of the ^ will be right justified.\n\nCalorie Color "
    "Characters: <   >\n\nThe > specifies that text color to the right of the > is to be displayed in the Calorie "
    "text color.\n\nThe < specifies that text color to the left of the < is to be displayed in the Calorie text "
    "color.");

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

private:
    EditorContext& ctx_;
    PanelRoutines& panel_;
    PreviewPainter& preview_;
    ModeRoutines& modes_;
};

} // namespace sw
