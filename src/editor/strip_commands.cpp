// "Undo", "Redo" and "Delete Menu Item": the commands that act on whole
// strips from the panel.
#include "editor/command_routes.h"
#include "editor/editor_context.h"
#include "editor/group_mode.h"
#include "editor/mode_routines.h"
#include "editor/panel_routines.h"
#include "editor/preview_painter.h"
#include "editor/undo_ops.h"

namespace sw {

using namespace ctl;

namespace {

void EmptyEditBoxes(DialogControls& c)
{
    for (int id : {MainItemEdit, SubItemEdit, PricesEdit})
        c.setText(id, QString());
}

// The panel after Undo and Redo alike: every mode closed, the boxes empty;
// the user selects on the preview again to go on editing.
void LeaveModesForHistoryStep(EditorServices& e)
{
    EditorState& st = e.Ctx.State;
    st.ClearEditModes();
    if (st.GroupModeActive)
        LeaveGroupMode(e);
}

// A step of one or two strips redraws what it restored. A group's step, and
// one that wrote a picture's working copy anew (a file the preview reads,
// under the same name), is shown whole.
void ShowHistoryStep(EditorServices& e, const RestoredStep& restored)
{
    if (restored.Strips > 2 || restored.PicturesRewritten)
        e.Preview.RedrawPreview();
    else
        e.Preview.RedrawChanged();
}

void ResetPanelAfterHistoryStep(EditorServices& e)
{
    EditorContext& ctx = e.Ctx;
    auto& c = ctx.Controls;
    EmptyEditBoxes(c);
    c.enable(Undo, HasUndoRecords(ctx));
    c.enable(SizeGroup, false);
    e.Panel.EnablePictureControls(false);
    for (int id : {SizeMoveGroup, Micro, Macro})
        c.enable(id, false);
    c.check(Micro, true);
    c.check(Macro, false);
    e.Panel.UpdateMoveSizeCaptions();
    e.Panel.EnableEditingPanel(false);
    for (int id : {SaveLayout, Print, WhitePrint, VerticalGrid})
        c.enable(id, true);
    c.enable(EditBackground, false);
}

void OnUndo(EditorServices& e, const CommandEvent&)
{
    EditorContext& ctx = e.Ctx;
    EditorState& st = ctx.State;
    auto& c = ctx.Controls;
    LeaveModesForHistoryStep(e);
    if (!HasUndoRecords(ctx)) {
        st.SelectedBlock = st.ActiveBlockAtEntry;
        e.Panel.ShowActiveMarker(st.SelectedBlock);
        for (int id : {Undo, AllText, SelectedText, TextToMoveGroup})
            c.enable(id, false);
    } else {
        ShowHistoryStep(e, PopUndoStep(ctx));
    }
    ResetPanelAfterHistoryStep(e);
}

// One step of the size Undo took back, with the same effects on the panel.
void OnRedo(EditorServices& e, const CommandEvent&)
{
    EditorContext& ctx = e.Ctx;
    if (!HasRedoSteps(ctx))
        return;
    // The open edit closes as a click elsewhere closes it (a price's selection
    // mark goes); the click that opened it changed nothing and leaves no step.
    // Undo needs none of this: the step it takes back is that click's.
    const ClosedMode closed = e.Modes.CloseCurrentMode();
    if (closed.Closed == ActiveEdit::Text && ctx.Board.isInUsedRange(closed.Strip))
        DropUndoIfUnchanged(ctx, closed.Strip);
    LeaveModesForHistoryStep(e);
    ShowHistoryStep(e, RedoUndoStep(ctx));
    ResetPanelAfterHistoryStep(e);
}

void OnDeleteMenuItem(EditorServices& e, const CommandEvent&)
{
    EditorContext& ctx = e.Ctx;
    EditorState& st = ctx.State;
    auto& c = ctx.Controls;
    const StripRef strip = st.EditedStrip();
    if (!ctx.Board.isInUsedRange(strip))
        return;
    // The record pushed when the mode was entered brings the strip back.
    ResetStrip(ctx.Board.strip(strip));
    ClearStripRects(ctx.Geometry, strip);
    if (st.TextEditActive()) {
        // The boxes showed the deleted texts: they go with the strip.
        ResetStrip(st.WorkingStrip);
        EmptyEditBoxes(c);
    }
    st.ClearEditModes();
    e.Panel.UpdateMoveSizeCaptions();
    e.Preview.RedrawChanged();
    for (int id : {DeleteStrip, DeletePicture, AllText, SelectedText, TextToMoveGroup})
        c.enable(id, false);
    e.Panel.EnablePictureControls(false);
    e.Panel.EnableLineSpacingControls(false);
}

} // namespace

std::span<const CommandRoute> StripCommandRoutes()
{
    static constexpr CommandRoute routes[] = {
        {Undo, &OnUndo},
        {Redo, &OnRedo},
        {DeleteStrip, &OnDeleteMenuItem},
    };
    return routes;
}

} // namespace sw
