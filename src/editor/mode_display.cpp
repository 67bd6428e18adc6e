/*
 * Works out the mode label, the visible "ACTIVE" badge and whether the three text boxes are
 * editable, from EditorState alone. RefreshModeDisplay writes the results into DialogControls. It
 * compares each control with its target first and sets only those that differ.
 */
#include "editor/mode_display.h"

#include "editor/editor_context.h"
#include "editor/status_texts.h"

#include <algorithm>

namespace sw {

using namespace ctl;

namespace {

// Both arrays are indexed by block number: 0 main item, 1 sub items, 2 prices. ActiveBadgeBlock's
// result indexes them directly.
constexpr int kActiveBadges[3] = {MainItemActive, SubItemActive, PricesActive};
constexpr int kTextBoxes[3] = {MainItemEdit, SubItemEdit, PricesEdit};

} // namespace

EditMode DerivedEditMode(const EditorState& st, bool layoutLoaded)
{
    // Checks run in order of precedence: copy drag, move drag, the open edit mode, group, then
    // idle or start. A drag of any other kind falls through to the edit mode.
    if (st.Drag && st.Drag->Kind == StripDragKind::Copying)
        return EditMode::CopyingStrip;
    if (st.Drag && st.Drag->Kind == StripDragKind::Moving)
        return EditMode::MovingStrip;
    switch (st.Edit) {
    case ActiveEdit::Text:
        return EditMode::Text;
    case ActiveEdit::Picture:
        return EditMode::Picture;
    case ActiveEdit::Background:
        return EditMode::Background;
    case ActiveEdit::None:
        break;
    }
    if (st.GroupModeActive)
        return EditMode::Group;
    return layoutLoaded ? EditMode::Idle : EditMode::Start;
}

int ActiveBadgeBlock(const EditorState& st)
{
    // The clamp keeps the index in range; for example, an ActiveBlock of 5 shows badge 2. Outside
    // TEXT mode the result is -1, which hides every badge.
    return st.TextEditActive() ? std::clamp(st.ActiveBlock, 0, 2) : -1;
}

bool TextBoxesTakeTyping(const EditorState& st) { return st.AnyEditMode(); }

void RefreshModeDisplay(EditorContext& ctx)
{
    DialogControls& c = ctx.Controls;
    const QString label = EditModeLabel(DerivedEditMode(ctx.State, ctx.LayoutLoaded()));
    if (c.caption(ModeLabel) != label)
        c.setCaption(ModeLabel, label);
    const int badge = ActiveBadgeBlock(ctx.State);
    // Only badge `b == badge` ends up visible; with -1 all three are hidden.
    for (int b = 0; b < 3; ++b)
        if (c.isVisible(kActiveBadges[b]) != (b == badge))
            c.show(kActiveBadges[b], b == badge);
    const bool typing = TextBoxesTakeTyping(ctx.State);
    const QString placeholder = typing ? QString() : kClickToEditPlaceholder;
    for (int box : kTextBoxes) {
        // A box is wrong when its read-only flag equals `typing`. For example, when typing is on,
        // a read-only box must open.
        if (c.isReadOnly(box) == typing)
            c.setReadOnly(box, !typing);
        if (c.placeholder(box) != placeholder)
            c.setPlaceholder(box, placeholder);
    }
}

} // namespace sw
