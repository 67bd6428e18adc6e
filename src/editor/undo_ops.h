#pragma once
// The undo history as the window uses it: every push enables "Undo", and the
// button stays enabled only while records remain.
#include "editor/editor_context.h"

namespace sw {

void PushUndo(EditorContext& ctx, int column, int row, bool continues);
// Records `strip` as the content of `ref` (a free cell about to be filled).
void PushUndoStrip(EditorContext& ctx, StripRef ref, const MenuStrip& strip, bool continues);
// Drops the top record when it is the one-record step of cell `ref` and the
// cell did not change since it was pushed.
void DropUndoIfUnchanged(EditorContext& ctx, StripRef ref);
// What an undo step brought back.
struct RestoredStep {
    int Strips = 0;
    bool PicturesRewritten = false; // a working copy was written anew
};
// Restores the most recent step; every restored strip with a picture gets its
// brightness-adjusted copy rebuilt. Every cached rectangle is cleared; the
// caller redraws. The step can be brought back by RedoUndoStep.
RestoredStep PopUndoStep(EditorContext& ctx);
// Brings back the step PopUndoStep took back last, as one undo step, with the
// same picture copies and rectangles handling.
RestoredStep RedoUndoStep(EditorContext& ctx);
void ClearUndoHistory(EditorContext& ctx);
inline bool HasUndoRecords(const EditorContext& ctx) { return ctx.Undo.HasRecords(); }
inline bool HasRedoSteps(const EditorContext& ctx) { return ctx.Undo.HasRedo(); }
// After every input: the redo steps go once the board was changed by anything
// but Undo and Redo, and "Redo" is enabled while steps remain.
void RefreshRedo(EditorContext& ctx);

} // namespace sw
