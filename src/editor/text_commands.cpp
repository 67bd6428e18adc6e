#include "editor/text_commands.h"

#include "editor/command_routes.h"
#include "editor/mode_routines.h"
#include "editor/panel_routines.h"
#include "editor/preview_painter.h"
#include "editor/shell_routines.h"

namespace sw {

using namespace ctl;

void TextCommands::TextChanged(int block)
{
    const int box = EditBoxOfBlock(block);
    // Typing with nothing selected would change no strip: refuse it visibly.
    if (!ctx_.State.AnyEditMode()) {
        if (!ctx_.Controls.text(box).isEmpty())
            ctx_.Controls.setText(box, QString());
        return;
    }
}

std::span<const CommandRoute> TextCommandRoutes()
{
    static constexpr CommandRoute routes[] = {
        {TabInstructions,
         [](EditorServices& e, const CommandEvent&) {
             e.Ctx.Ask.message(kTabInstructions, kAppCaption, MessageButtons::Ok, MessageIcon::Information);
         }},
    };
    return routes;
}

} // namespace sw
