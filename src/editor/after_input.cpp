#include "editor/after_input.h"

#include "editor/board_changes.h"
#include "editor/editor_context.h"
#include "editor/recovery_keeper.h"

namespace sw {

void RefreshAfterInput(EditorServices& editor)
{
    // One line per derived display, added by the concern that owns it.
    RefreshChangedMark(editor.Ctx);
    if (editor.Ctx.Recovery)
        editor.Ctx.Recovery->NoticeInput();
}

AfterInput::AfterInput(EditorServices& editor)
    : editor_(editor)
{
    ++editor_.Ctx.InputDepth;
}

AfterInput::~AfterInput()
{
    if (--editor_.Ctx.InputDepth == 0)
        RefreshAfterInput(editor_);
}

} // namespace sw
