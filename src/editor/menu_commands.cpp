// The menu entries that stand for a button: the entry runs the button's
// command, and only while the button is enabled (a shortcut must not reach a
// command the panel has switched off).
#include "editor/command_routes.h"
#include "editor/editor_context.h"
#include "editor/menu_table.h"

#include <vector>

namespace sw {

namespace {

void OnMirroredEntry(EditorServices& e, const CommandEvent& event)
{
    const MenuEntry* entry = FindMenuEntry(event.Id);
    if (!entry || !e.Ctx.Controls.isEnabled(entry->Mirrors))
        return;
    if (const CommandRoute* button = FindCommandRoute(entry->Mirrors))
        button->Handler(e, CommandEvent{entry->Mirrors, event.Keys});
}

} // namespace

std::span<const CommandRoute> MenuCommandRoutes()
{
    static const std::vector<CommandRoute> routes = [] {
        std::vector<CommandRoute> all;
        for (const MenuEntry& entry : MenuTable())
            if (entry.Command != 0 && entry.Mirrors != 0)
                all.push_back({entry.Command, &OnMirroredEntry});
        return all;
    }();
    return routes;
}

} // namespace sw
