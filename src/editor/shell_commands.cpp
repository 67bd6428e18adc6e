// The window's file and view commands and the panel's check-box pairs.
#include "editor/command_routes.h"
#include "editor/editor_context.h"
#include "editor/open_flow.h"
#include "editor/panel_routines.h"
#include "editor/preview_painter.h"
#include "editor/shell_routines.h"
#include "editor/status_texts.h"

namespace sw {

using namespace ctl;

namespace {

void OnOpenLayout(EditorServices& e, const CommandEvent&) { e.Open.OpenLayout(); }
void OnOpenBackground(EditorServices& e, const CommandEvent&) { e.Open.OpenBackgroundImage(); }
void OnSaveLayout(EditorServices& e, const CommandEvent&)
{
    // The button and the menu entry stay enabled, as they always were; with
    // nothing open they say why nothing happens.
    if (!e.Ctx.LayoutLoaded()) {
        e.Ctx.Controls.showStatus(kStatusNothingToSave);
        return;
    }
    e.Shell.SaveLayout();
}
void OnPrint(EditorServices& e, const CommandEvent&) { e.Preview.Print(); }
void OnWhitePrint(EditorServices& e, const CommandEvent&)
{
    e.Ctx.Board.WhitePrintBackground = e.Ctx.Controls.isChecked(WhitePrint);
    e.Preview.RedrawPreview();
}
// The grid lies over the board: the board itself is not composed again.
void OnVerticalGrid(EditorServices& e, const CommandEvent&) { e.Preview.RedrawChanged(); }
void OnExit(EditorServices& e, const CommandEvent&)
{
    if (e.Shell.OfferToSaveChanges())
        e.End = EndRequest::ExitProcess;
}
// The dialog's own OK and Cancel end the window like the close box: never
// without the offer to save.
void OnDialogEnd(EditorServices& e, const CommandEvent&)
{
    if (e.Shell.OfferToSaveChanges())
        e.End = EndRequest::CloseWindow;
}
void OnMicro(EditorServices& e, const CommandEvent&) { e.Panel.OnMicroClicked(); }
void OnMacro(EditorServices& e, const CommandEvent&) { e.Panel.OnMacroClicked(); }
void OnSelectedText(EditorServices& e, const CommandEvent&) { e.Panel.OnSelectedTextClicked(); }
void OnAllText(EditorServices& e, const CommandEvent&) { e.Panel.OnAllTextClicked(); }

} // namespace

std::span<const CommandRoute> ShellCommandRoutes()
{
    static constexpr CommandRoute routes[] = {
        {OpenLayout, &OnOpenLayout},
        {LoadBackground, &OnOpenBackground},
        {MenuOpenBackground, &OnOpenBackground},
        // The save concern takes this route over when it is built.
        {SaveLayout, &OnSaveLayout},
        {Print, &OnPrint},
        {WhitePrint, &OnWhitePrint},
        {VerticalGrid, &OnVerticalGrid},
        {Exit, &OnExit},
        {DialogOk, &OnDialogEnd},
        {DialogCancel, &OnDialogEnd},
        {Micro, &OnMicro},
        {Macro, &OnMacro},
        {SelectedText, &OnSelectedText},
        {AllText, &OnAllText},
    };
    return routes;
}

} // namespace sw
