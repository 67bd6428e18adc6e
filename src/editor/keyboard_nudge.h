#pragma once
// The keyboard on the board: with the focus on the preview (a click on it
// gives it the focus), the arrow keys step what the click selected through the
// very commands the "Size and Move" arrows run, and typing goes to the text box
// the selection's typing belongs to.
//
// Undo: a run of nudges (arrow key presses with no other input between them)
// is one undo step. The first nudge of a run that changes something records
// the strips as they were before it, unless the most recent step already
// holds exactly that (the mode was entered and nothing changed since), so no
// step ever restores nothing.
#include "editor/command_routes.h"
#include "model/board.h"

#include <optional>
#include <vector>

namespace sw {

struct EditorContext;
struct EditorState;

// Key codes the window and the board react to (Qt::Key values).
inline constexpr int kKeyEscape = 0x01000000; // the first of the special keys
inline constexpr int kKeyBackspace = 0x01000003;
inline constexpr int kKeyReturn = 0x01000004;
inline constexpr int kKeyEnter = 0x01000005;
inline constexpr int kKeyDelete = 0x01000007;
inline constexpr int kKeyLeft = 0x01000012;
inline constexpr int kKeyUp = 0x01000013;
inline constexpr int kKeyRight = 0x01000014;
inline constexpr int kKeyDown = 0x01000015;

// The arrow button an arrow key stands for: the Move arrows, with Shift the
// Size arrows. Ctrl (or Alt) travels with the command as the large step;
// Shift, having chosen the Size arrows, does not. Empty for any other key.
std::optional<CommandEvent> NudgeCommandFor(int key, KeyModifiers keys);
// Whether a key types into a text box: characters, Backspace, Delete and
// Return without Ctrl or Alt.
bool KeyTypesText(int key, KeyModifiers keys);

// What a nudge may change, as it was before the nudge.
struct NudgeSnapshot {
    std::vector<StripRef> Cells;
    std::vector<MenuStrip> Before;
    bool ContinuesRun = false;
};

// Taken before the step command runs.
NudgeSnapshot BeginNudge(EditorContext& ctx);
// After it: records the run's undo step when this nudge started a run and
// changed something the most recent step cannot bring back.
void EndNudge(EditorContext& ctx, const NudgeSnapshot& snapshot);

} // namespace sw
