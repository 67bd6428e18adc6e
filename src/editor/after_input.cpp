#include "editor/after_input.h"

#include "editor/check_panel.h"
#include "editor/editor_context.h"

namespace sw {

void RefreshAfterInput(EditorServices& editor)
{
    // One line per derived display, added by the concern that owns it.
    RefreshCheckPanel(editor);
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
