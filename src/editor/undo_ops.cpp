#include "editor/undo_ops.h"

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

} // namespace

RestoredStep PopUndoStep(EditorContext& ctx)
{
    const auto restored = ctx.Undo.PopStep(ctx.Board);
    RestoredStep step;
    step.Strips = int(restored.size());
    for (StripRef ref : restored) {
        const MenuStrip& strip = ctx.Board.strip(ref);
        if (RebuildsWorkingCopy(ctx, strip.SubImageFileName)) {
            WritePictureProxyWithBrightness(strip, ctx.Ask);
            step.PicturesRewritten = true;
        }
    }
    ClearStripRects(ctx.Geometry);
    return step;
}

void ClearUndoHistory(EditorContext& ctx) { ctx.Undo.Clear(); }

} // namespace sw
