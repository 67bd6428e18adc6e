#pragma once
// The mode label (1182), the "ACTIVE" badge over the text box the text
// controls act on, and whether the three text boxes take typing, derived from
// the editor's state alone after every input. No transition sets them, so
// they always agree with what is outlined on the board: Escape, a cancelled
// open or an Undo can never leave a stale mode showing, and a box never takes
// typing that would change no strip.
#include "editor/editor_state.h"

namespace sw {

struct EditorContext;

// A copy or move drag in progress names itself; then the open edit mode; then
// GROUP; else IDLE, or the bare "EDIT MODE:" while no layout is open. A format
// transfer drag leaves the label to the mode (it closes nothing until the
// release).
EditMode DerivedEditMode(const EditorState& state, bool layoutLoaded);
// The block whose "ACTIVE" badge shows: the active block in TEXT mode, none
// (-1) otherwise.
int ActiveBadgeBlock(const EditorState& state);

// The text boxes take typing only while a mode is on (in PICTURE and
// BACKGROUND mode typing enters TEXT mode); otherwise they are read only and
// say how to start.
bool TextBoxesTakeTyping(const EditorState& state);

// Brings the label, the badges and the boxes up to date; touches only what
// changed.
void RefreshModeDisplay(EditorContext& ctx);

} // namespace sw
