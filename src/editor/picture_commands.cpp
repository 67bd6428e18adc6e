/*
 * Handles the picture group's commands. Each handler first checks that its edit mode is on and
 * returns quietly otherwise, then changes the strip through picture_adjust or the board and asks
 * the preview to redraw. PictureCommandRoutes binds each control id to a handler, with the step
 * buttons fixing axis and direction and pan choosing the fine step from the event's keys. Frame
 * changes and the photo editor push an undo record for the strip before changing it; brightness,
 * zoom and pan push none here.
 */
#include "editor/picture_commands.h"

#include "editor/command_routes.h"
#include "editor/editor_context.h"
#include "editor/mode_routines.h"
#include "editor/panel_routines.h"
#include "editor/picture_adjust.h"
#include "editor/preview_painter.h"
#include "editor/strip_fit.h"
#include "editor/undo_ops.h"
#include "platform/files.h"
#include "platform/open_and_wait.h"
#include "editor/shell_routines.h"
#include "model/frame_styles.h"
#include "render/image_import.h"
#include "render/proxies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sw {

using namespace ctl;

namespace {

MenuStrip& PictureStripOf(EditorContext& ctx) { return ctx.Board.strip(ctx.State.PictureStrip); }

void Brightness(EditorServices& e, bool up)
{
    EditorContext& ctx = e.Ctx;
    if (!ctx.State.PictureEditActive())
        return;
    MenuStrip& s = PictureStripOf(ctx);
    // A GIF picture leaves StepBrightness false, and then nothing is rebuilt or redrawn.
    if (!StepBrightness(s, up))
        return;
    {
        // The wait cursor stays up for the rebuild and the redraw and goes away when the block
        // ends.
        WaitCursor wait(ctx.Ask);
        RebuildPictureProxyWithBrightness(s, ctx.Preview.Flags, ctx.Ask);
        // The composer sees the strip's brightness and its rewritten working
        // copy, and composes everything when the copies have just come into use.
        e.Preview.RedrawChanged();
    }
    // Clicks that queued up while the work ran are discarded.
    ctx.Controls.discardQueuedClicks();
}

void Zoom(EditorServices& e, ZoomAxis axis, bool in)
{
    EditorContext& ctx = e.Ctx;
    if (!ctx.State.PictureEditActive())
        return;
    MenuStrip& s = PictureStripOf(ctx);
    // Pan follows the new crop: the group is on while either axis is below 100, and
    // EnablePanControls then limits each arrow by its own axis.
    if (in ? ZoomIn(s, axis) : ZoomOut(s, axis)) {
        e.Preview.RedrawChanged();
        e.Panel.EnablePanControls(EffectiveCrop(s.SubImageCropPercentageX) < 100
                                  || EffectiveCrop(s.SubImageCropPercentageY) < 100);
    }
    ctx.Controls.discardQueuedClicks();
}

void PanStep(EditorServices& e, const CommandEvent& event, PanDirection direction)
{
    EditorContext& ctx = e.Ctx;
    if (!ctx.State.PictureEditActive())
        return;
    // Alt or Ctrl pans by 1 percent, otherwise by 4.
    const int step = event.Keys.AltOrControl() ? kFinePanStep : kPanStep;
    if (Pan(PictureStripOf(ctx), direction, step))
        e.Preview.RedrawChanged();
    ctx.Controls.discardQueuedClicks();
}

void OnFrameChanged(EditorServices& e, const CommandEvent&)
{
    EditorContext& ctx = e.Ctx;
    const EditorState& st = ctx.State;
    if (!st.PictureEditActive() && !st.BackgroundEditActive())
        return;
    // A selection outside the frame styles (such as -1 for a cleared list) or the frame already
    // set changes nothing, so no undo record is pushed for it.
    const int index = ctx.Controls.comboSelection(FrameCombo);
    const StripRef ref = st.BackgroundEditActive() ? st.BackgroundStrip : st.PictureStrip;
    MenuStrip& s = ctx.Board.strip(ref);
    if (index < 0 || index >= kFrameStyleCount || index == s.SubImageFrameIndex)
        return;
    PushUndo(ctx, ref.Column, ref.Row, false);
    s.SubImageFrameIndex = index;
    e.Preview.RedrawChanged();
}

// The model side of giving up PictureStrip's picture: the file stays in the
// working folder, and the record pushed when PICTURE mode was entered brings
// the picture back.
void GiveUpPicture(EditorServices& e)
{
    EditorContext& ctx = e.Ctx;
    EditorState& st = ctx.State;
    const StripRef ref = st.PictureStrip;
    MenuStrip& s = ctx.Board.strip(ref);
    s.SubImageFileName.clear();
    s.SubImageFrameIndex = 0;
    // The picture's hit rectangle is reset to an empty one.
    ctx.Geometry.PictureHitRect(ref) = FloatRect{};
    st.ClearEditModes();
    // Only a strip IsFittingStrip accepts is refitted to its text, first horizontally and then
    // vertically.
    if (IsFittingStrip(s)) {
        FitEmptyStripToTextHorizontal(ctx.Board, ctx.Geometry, ref);
        FitEmptyStripToTextVertical(ctx.Board, ctx.Geometry, ref);
    }
    // With the modes cleared, this takes the no-mode branch and disables the size-and-move area.
    e.Panel.UpdateMoveSizeCaptions();
}

void OnDeletePicture(EditorServices& e, const CommandEvent&)
{
    EditorContext& ctx = e.Ctx;
    // Outside PICTURE mode only the redraw and the disabling below run.
    if (ctx.State.PictureEditActive())
        GiveUpPicture(e);
    e.Preview.RedrawChanged();
    for (int id : {DeleteStrip, DeletePicture, AllText, SelectedText, TextToMoveGroup})
        ctx.Controls.enable(id, false);
    e.Panel.EnablePictureControls(false);
    e.Panel.EnablePictureAdjustControls(false);
}

void OnLoadPicture(EditorServices& e, const CommandEvent&)
{
    EditorContext& ctx = e.Ctx;
    EditorState& st = ctx.State;
    if (!st.AnyEditMode())
        return;
    ShellPaths& paths = ctx.Paths;
    FileDialogRequest request;
    request.title = kOpenPictureTitle;
    // Starts in the folder last picked from, or in the program folder before any pick.
    request.startFolder = paths.LastPictureFolder.isEmpty() ? paths.ProgramFolder : paths.LastPictureFolder;
    request.filter = kPictureFilter;
    const auto picked = ctx.Ask.openFile(request);
    if (!picked)
        return;
    const StripRef ref = st.EditedStrip();
    // The picture goes into the working folder in every mode, so the package
    // carries it; a bad picture is refused there and changes nothing.
    if (!ImportPicture(*picked, ctx.Board, ref, paths.WorkFolder, ctx.Preview.Flags, ctx.Ask))
        return;
    // The folder is remembered, with a trailing slash, only after the import succeeded.
    paths.LastPictureFolder = QFileInfo(*picked).absolutePath() + QLatin1Char('/');
    MenuStrip& s = ctx.Board.strip(ref);
    // Each mode ends differently. PICTURE and BACKGROUND mode are closed, while TEXT mode stays
    // open and copies the picture fields into its working copy.
    if (st.PictureEditActive()) {
        // The old picture is given up: the new one starts without its frame.
        s.SubImageFrameIndex = 0;
        e.Modes.ClosePictureMode();
    } else if (st.BackgroundEditActive()) {
        e.Modes.CloseBackgroundMode();
    } else {
        // TEXT mode goes on; its working copy takes the picture so the next
        // commit keeps it.
        MenuStrip& w = st.WorkingStrip;
        w.SubImageFileName = s.SubImageFileName;
        w.SubImageBrightnessFactor = s.SubImageBrightnessFactor;
        w.SubImageCropPercentageX = s.SubImageCropPercentageX;
        w.SubImageCropPercentageY = s.SubImageCropPercentageY;
        w.SubImageCropOriginPercentageX = s.SubImageCropOriginPercentageX;
        w.SubImageCropOriginPercentageY = s.SubImageCropOriginPercentageY;
        e.Preview.RedrawPreview();
    }
}

void OnEditBackground(EditorServices& e, const CommandEvent&)
{
    EditorContext& ctx = e.Ctx;
    if (!ctx.State.TextEditActive())
        return;
    e.Panel.CommitWorkingStrip();
    // The commit comes first so the text strip is saved before TEXT mode closes. CloseTextMode
    // returns the strip it edited, which becomes the background mode's strip.
    const StripRef at = e.Modes.CloseTextMode();
    e.Modes.EnterBackgroundMode(at);
}

// The exact path is tried first, then a match of the file name ignoring case in the same folder.
// The caller treats an empty result as a missing file.
QString ExistingFile(const QString& path)
{
    if (QFileInfo(path).isFile())
        return path;
    const QFileInfo info(path);
    return FindFileCaseInsensitive(info.path(), info.fileName());
}

void OnPhotoEditor(EditorServices& e, const CommandEvent&)
{
    EditorContext& ctx = e.Ctx;
    EditorState& st = ctx.State;
    if (!st.PictureEditActive())
        return;
    const StripRef ref = st.PictureStrip;
    const QString original = ctx.Board.strip(ref).SubImageFileName;
    if (original.isEmpty())
        return;
    const QString source = ExistingFile(original);
    if (source.isEmpty()) {
        ctx.Ask.message(kPictureFileMissing.arg(QDir::toNativeSeparators(original)), kAppCaption,
                        MessageButtons::Ok, MessageIcon::Error);
        return;
    }
    // The editor works on a copy under a name of its own; nothing is ever
    // written over an existing file, and the strip names the copy only once
    // it exists.
    const QString copy = PhotoEditorCopyPath(source, ctx.Paths.WorkFolder);
    // The editor command is looked up before anything is copied, so no copy is left behind when
    // there is no editor.
    const auto command = PhotoEditorCommand(copy);
    if (!command) {
        ctx.Ask.message(kNoPhotoEditor, kAppCaption, MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    if (!QFile::copy(source, copy)) {
        ctx.Ask.message(kPictureCopyFailed.arg(QDir::toNativeSeparators(copy)), kAppCaption, MessageButtons::Ok,
                        MessageIcon::Error);
        return;
    }
    // The undo record is pushed only after the copy exists, and then the strip names the copy.
    PushUndo(ctx, ref.Column, ref.Row, false);
    ctx.Board.strip(ref).SubImageFileName = copy;
    const ProgramRunResult run = OpenAndWait(*command, ctx.Ask, kPhotoEditorWaitText);
    // If the editor could not be started, the strip gets its old name back, the undo record is
    // dropped when nothing changed, and the copy is removed.
    if (run.Outcome == ProgramRunOutcome::NotStarted) {
        ctx.Board.strip(ref).SubImageFileName = original;
        DropUndoIfUnchanged(ctx, ref);
        QFile::remove(copy);
        ctx.Ask.message(kPhotoEditorNotStarted.arg(command->Program, run.Error), kAppCaption, MessageButtons::Ok,
                        MessageIcon::Error);
        return;
    }
    // The edited copy's working copy carries the strip's brightness.
    WritePictureProxyWithBrightness(ctx.Board.strip(ref), ctx.Ask);
    e.Preview.RedrawPreview();
    ctx.Controls.setFocus(st.FocusedEditBox);
    st.RedrawOnNextPaint = true;
}

} // namespace

// The table is static, so the returned span stays valid for the whole run of the program. Each
// entry pairs a control id with its handler.
std::span<const CommandRoute> PictureCommandRoutes()
{
    using E = EditorServices;
    using C = CommandEvent;
    static constexpr CommandRoute routes[] = {
        {BrightnessUp, [](E& e, const C&) { Brightness(e, true); }},
        {BrightnessDown, [](E& e, const C&) { Brightness(e, false); }},
        {ZoomFullUp, [](E& e, const C&) { Zoom(e, ZoomAxis::Both, true); }},
        {ZoomFullDown, [](E& e, const C&) { Zoom(e, ZoomAxis::Both, false); }},
        {ZoomHorizRight, [](E& e, const C&) { Zoom(e, ZoomAxis::Horizontal, true); }},
        {ZoomHorizLeft, [](E& e, const C&) { Zoom(e, ZoomAxis::Horizontal, false); }},
        {ZoomVertUp, [](E& e, const C&) { Zoom(e, ZoomAxis::Vertical, true); }},
        {ZoomVertDown, [](E& e, const C&) { Zoom(e, ZoomAxis::Vertical, false); }},
        {PanUp, [](E& e, const C& c) { PanStep(e, c, PanDirection::Up); }},
        {PanDown, [](E& e, const C& c) { PanStep(e, c, PanDirection::Down); }},
        {PanLeft, [](E& e, const C& c) { PanStep(e, c, PanDirection::Left); }},
        {PanRight, [](E& e, const C& c) { PanStep(e, c, PanDirection::Right); }},
        {FrameCombo, &OnFrameChanged},
        {DeletePicture, &OnDeletePicture},
        {LoadPicture, &OnLoadPicture},
        {EditBackground, &OnEditBackground},
        {PhotoEditor, &OnPhotoEditor},
    };
    return routes;
}

} // namespace sw
