#include "editor/after_input.h"

#include "editor/board_changes.h"
#include "editor/check_panel.h"
#include "editor/editor_context.h"
#include "editor/mode_display.h"
#include "editor/recent_layouts.h"
#include "editor/undo_ops.h"
#include "editor/recovery_keeper.h"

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
}

AfterInput::AfterInput(EditorServices& editor)
    : editor_(editor)
{
    if (editor_.Ctx.InputDepth++ == 0)
        ++editor_.Ctx.InputCount;
}

AfterInput::~AfterInput()
{
    if (--editor_.Ctx.InputDepth == 0)
        RefreshAfterInput(editor_);
}

} // namespace sw
