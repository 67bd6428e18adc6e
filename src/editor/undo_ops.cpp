#include "editor/undo_ops.h"

#include "editor/board_changes.h"
#include "editor/mode_routines.h"
#include "render/markup.h"
#include "render/proxies.h"

#include <QDir>
#include <QFileInfo>

namespace sw {

void PushUndo(EditorContext& ctx, int column, int row, bool continues)
{
    ctx.Undo.Push(ctx.Board, StripRef{column, row}, continues);
    ctx.Controls.enable(ctl::Undo, true);
}

void PushUndoStrip(EditorContext& ctx, StripRef ref, const MenuStrip& strip, bool continues)
{
    ctx.Undo.PushStrip(ref, strip, continues);
    ctx.Controls.enable(ctl::Undo, true);
}

void DropUndoIfUnchanged(EditorContext& ctx, StripRef ref)
{
    ctx.Undo.DropIfUnchanged(ref, ctx.Board.strip(ref));
    ctx.Controls.enable(ctl::Undo, ctx.Undo.HasRecords());
}

namespace {

// A restored picture's working copy carries the brightness it had then. It is
// rebuilt only where the preview reads working copies and only for a picture
// of our own working folder: never beside the user's files or in an older
// layout's support folder, and a picture that is gone has nothing to rebuild.
bool RebuildsWorkingCopy(const EditorContext& ctx, const QString& picture)
{
    if (!ctx.Preview.Flags.PictureProxiesInUse || picture.isEmpty() || ctx.Paths.WorkFolder.isEmpty())
        return false;
    const QFileInfo file(picture);
    if (!file.isFile())
        return false;
    return file.absoluteDir().canonicalPath() == QDir(ctx.Paths.WorkFolder).canonicalPath();
}

RestoredStep RebuildWorkingCopies(EditorContext& ctx, const std::vector<StripRef>& written)
{
    RestoredStep step;
    step.Strips = int(written.size());
    for (StripRef ref : written) {
        const MenuStrip& strip = ctx.Board.strip(ref);
        if (RebuildsWorkingCopy(ctx, strip.SubImageFileName)) {
            WritePictureProxyWithBrightness(strip, ctx.Ask);
            step.PicturesRewritten = true;
        }
    }
    ClearStripRects(ctx.Geometry);
    return step;
}

} // namespace

RestoredStep PopUndoStep(EditorContext& ctx)
{
    // A strip taken back while it was being edited still carries what only
    // the open edit needs; Redo brings it back as closing the edit leaves it.
    return RebuildWorkingCopies(ctx, ctx.Undo.PopStep(ctx.Board, TidyAsClosed));
}

RestoredStep RedoUndoStep(EditorContext& ctx) { return RebuildWorkingCopies(ctx, ctx.Undo.RedoStep(ctx.Board)); }

void ClearUndoHistory(EditorContext& ctx) { ctx.Undo.Clear(); }

void RefreshRedo(EditorContext& ctx)
{
    const auto& after = ctx.Undo.boardAfterLastStep();
    if (ctx.Undo.HasRedo() && after && !BoardsEqualAsSaved(ctx.Board, *after))
        ctx.Undo.ClearRedo();
    ctx.Controls.enable(ctl::Redo, ctx.Undo.HasRedo());
}

} // namespace sw
