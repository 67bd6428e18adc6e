#pragma once
// Whether the board differs from what was last opened or saved: the question
// behind the save offer and the change mark in the title.
//
// The board is compared with a copy taken at the last successful open or
// save, as the layout document would store it, so the answer does not depend
// on the undo history: a change undone back to the saved state counts as
// unchanged, a click that only selects something changes nothing, and a save
// clears the state while the history stays.
//
//     IsBoardChanged(ctx)    the board differs from the saved copy, or it was
//                            marked changed since the last open or save
//     MarkBoardChanged(ctx)  the board counts as changed until the next
//                            successful open or save, whatever it holds (a
//                            board recovered after a crash, say)
//     MarkBoardSaved(ctx)    the board as it is now is the saved state; the
//                            open and save flows call it when they succeeded
//
// Handlers never set the state: they change the board and the comparison
// sees it. The window's mark is derived once after every input
// (RefreshChangedMark, called by RefreshAfterInput).
#include "model/board.h"

namespace sw {

struct EditorContext;

struct SavedBoardState {
    MenuBoard Saved;
    bool MarkedChanged = false;
};

bool IsBoardChanged(const EditorContext& ctx);
void MarkBoardChanged(EditorContext& ctx);
void MarkBoardSaved(EditorContext& ctx);

// Shows the state in the window title (Qt's "[*]" placeholder).
void RefreshChangedMark(EditorContext& ctx);

// Two boards that would be written as the same layout document: the used
// range only, strips not in use alike whatever their fields, text blocks the
// document leaves out (empty sub items or prices) alike, and the painter's
// selection marks "~" ignored.
bool BoardsEqualAsSaved(const MenuBoard& a, const MenuBoard& b);

} // namespace sw
