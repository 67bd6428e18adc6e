#pragma once
// What the window shows that follows from the editor's state (the mode label
// and badge, the changed mark in the title, the enabled state of commands
// that depend on the history, ...) is brought up to date here, once after
// every input the main window object handles. Handlers change the state; they
// do not set these displays themselves, so the displays cannot go stale.
//
// A concern that shows something derived from the state adds one call to
// RefreshAfterInput. Each refresh must be cheap and must not change the
// board. The preview is one of them: it composes only what changed since the
// last redraw, nothing at all when nothing did.
#include "editor/command_routes.h"

namespace sw {

void RefreshAfterInput(EditorServices& editor);

// Calls RefreshAfterInput when the outermost handler of the main window object
// returns, however it returns. A handler that runs inside another (a message
// box's event loop delivering a paint's posted call, say) leaves the refresh to
// the outer one. Work the editor scheduled for itself (a check after a quiet
// moment) is refreshed after too, but is not the user's input: it ends no run
// of arrow keys.
class AfterInput {
public:
    explicit AfterInput(EditorServices& editor, bool userInput = true);
    ~AfterInput();
    AfterInput(const AfterInput&) = delete;
    AfterInput& operator=(const AfterInput&) = delete;

private:
    EditorServices& editor_;
};

} // namespace sw
