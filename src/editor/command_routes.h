#pragma once
// Routing of the window's commands: each concern (shell and view commands,
// text commands, move and size, pictures, strip drag and group, save, item
// import) lists the controls it answers in its own file, as a table of
// {control id, handler}, and the registry (command_registry.cpp) gathers the
// tables.
//
// How a concern registers:
//   1. In its own .cpp, define
//        std::span<const CommandRoute> FooCommandRoutes()
//        {
//            static constexpr CommandRoute routes[] = {{ctl::SomeButton, &OnSomeButton}, ...};
//            return routes;
//        }
//   2. Add one line  X(FooCommandRoutes) \  to SW_COMMAND_ROUTE_TABLES in
//      command_registry.cpp.
//
// What a handler receives: the editor's collaborators (EditorServices, below)
// and the event: the control id and the modifier keys held (Alt/Ctrl read
// through KeyModifiers::AltOrControl()). Buttons, check boxes (already in
// their new state), menu commands and combo selection changes all arrive this
// way; edit box changes and focus go to the text commands directly.
// A handler does its whole command: push undo, change the board through a
// pure function, update the panel, redraw. An id has one route; the registry
// refuses duplicates in a test.
#include "editor/key_modifiers.h"

#include <span>

namespace sw {

struct EditorContext;
class PreviewPainter;
class PanelRoutines;
class ShellRoutines;
class OpenFlow;
class ModeRoutines;
class TextCommands;

enum class EndRequest { None, ExitProcess, CloseWindow };

// The main window object's collaborators, as a command handler reaches them.
struct EditorServices {
    EditorContext& Ctx;
    PreviewPainter& Preview;
    PanelRoutines& Panel;
    ShellRoutines& Shell;
    OpenFlow& Open;
    ModeRoutines& Modes;
    TextCommands& Text;
    EndRequest& End;
};

struct CommandEvent {
    int Id = 0;
    KeyModifiers Keys;
};

using CommandHandler = void (*)(EditorServices& editor, const CommandEvent& event);

struct CommandRoute {
    int Id;
    CommandHandler Handler;
};

// The route of `id` among every concern's table; nullptr when none answers it.
const CommandRoute* FindCommandRoute(int id);
// Every route of every concern, in registry order (for tests).
std::span<const CommandRoute> AllCommandRoutes();

} // namespace sw
