#include "editor/after_input.h"

#include "editor/board_changes.h"
#include "editor/check_panel.h"
#include "editor/editor_context.h"
#include "editor/mode_display.h"
#include "editor/recent_layouts.h"
#include "editor/undo_ops.h"
#include "editor/recovery_keeper.h"
#include "editor/preview_painter.h"

namespace sw {

void RefreshAfterInput(EditorServices& editor)
{
    // One line per derived display, added by the concern that owns it.
    RefreshModeDisplay(editor.Ctx);
    RefreshChangedMark(editor.Ctx);
    RefreshRedo(editor.Ctx);
    RefreshRecentMenu(editor.Ctx);
    if (editor.Ctx.Recovery)
        editor.Ctx.Recovery->NoticeInput();
    RefreshCheckPanel(editor);
    // The preview shows the state as the handler left it (outlines of a block
    // selected after the handler's last redraw, say): only what changed since
    // is composed and shown, nothing at all when nothing did.
    editor.Preview.RedrawChanged();
}

AfterInput::AfterInput(EditorServices& editor, bool userInput)
    : editor_(editor)
{
    if (editor_.Ctx.InputDepth++ == 0 && userInput)
        ++editor_.Ctx.InputCount;
}

AfterInput::~AfterInput()
{
    if (--editor_.Ctx.InputDepth == 0)
        RefreshAfterInput(editor_);
}

} // namespace sw
