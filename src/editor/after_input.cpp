#include "editor/after_input.h"

#include "editor/editor_context.h"
#include "editor/preview_painter.h"

namespace sw {

void RefreshAfterInput(EditorServices& editor)
{
    // One line per derived display, added by the concern that owns it.
    // The preview shows the state as the handler left it (outlines of a block
    // selected after the handler's last redraw, say): only what changed since
    // is composed and shown, nothing at all when nothing did.
    editor.Preview.RedrawChanged();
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
