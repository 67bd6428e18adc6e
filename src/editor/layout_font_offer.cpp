#include "editor/layout_font_offer.h"

#include "editor/command_routes.h"
#include "editor/preview_painter.h"
#include "editor/shell_routines.h"
#include "fonts/font_install.h"
#include "fonts/font_inventory.h"
#include "fonts/font_rule.h"
#include "fonts/layout_fonts.h"
#include "saving/legacy_migration.h"

namespace sw {
namespace {

// Installing changes which file is "installed", not what is drawn; still,
// every cached face is dropped and the whole board drawn again.
void RedrawAfterInstall(EditorContext& ctx, PreviewPainter& preview, qsizetype missingBefore)
{
    if (ctx.MissingFontList.size() != missingBefore)
        preview.RedrawPreview();
}

void OnInstallLayoutFonts(EditorServices& editor, const CommandEvent&)
{
    InstallLayoutFonts(editor.Ctx, editor.Preview);
}

} // namespace

QString LayoutFontFolder(const ShellPaths& paths, const QString& layoutPath)
{
    if (paths.LayoutIsPackage || layoutPath.isEmpty())
        return paths.WorkFolder;
    return LegacySupportFolderOf(layoutPath);
}

QString LayoutFontFolder(const ShellPaths& paths)
{
    return LayoutFontFolder(paths, paths.LastLayoutFullPath);
}

void OfferLayoutFonts(EditorContext& ctx, PreviewPainter& preview, const LayoutFontCheck& check)
{
    const QString leftOut = LayoutFontsLeftOutMessage();
    if (!leftOut.isEmpty())
        ctx.Ask.message(leftOut, kAppCaption, MessageButtons::Ok, MessageIcon::Warning);
    if (!check.NotAtHand().isEmpty())
        ctx.Ask.message(MissingFontsFallbackMessage(check.NotAtHand()), kAppCaption, MessageButtons::Ok,
                        MessageIcon::Information);
    QStringList carried = check.Carried();
    ctx.MissingFontList = check.NotAtHand() + carried;
    if (carried.isEmpty())
        return;
    const qsizetype before = ctx.MissingFontList.size();
    InstallMissingFonts(carried, LayoutFontFolder(ctx.Paths), ctx.Paths.WorkFolder, ctx.Ask);
    ctx.MissingFontList = check.NotAtHand() + carried;
    RedrawAfterInstall(ctx, preview, before);
}

bool InstallLayoutFonts(EditorContext& ctx, PreviewPainter& preview)
{
    if (!ctx.LayoutLoaded()) {
        ctx.Ask.message(kNoLayoutOpen, kInstallLayoutFontsCaption, MessageButtons::Ok, MessageIcon::Information);
        return false;
    }
    const QString folder = LayoutFontFolder(ctx.Paths);
    const QList<FontPanelFile> files = FontPanelFiles(folder);
    if (files.isEmpty()) {
        ctx.Ask.message(kNothingToInstall, kInstallLayoutFontsCaption, MessageButtons::Ok, MessageIcon::Information);
        return false;
    }
    ShowFontFilePanel(folder, files, ctx.Ask);
    const qsizetype before = ctx.MissingFontList.size();
    QStringList still;
    for (const QString& family : std::as_const(ctx.MissingFontList))
        if (!IsFontInstalled(family))
            still << family;
    ctx.MissingFontList = still;
    RedrawAfterInstall(ctx, preview, before);
    return FontPanelFiles(folder).size() < files.size();
}

std::span<const CommandRoute> LayoutFontCommandRoutes()
{
    static constexpr CommandRoute routes[] = {
        {ctl::MenuInstallLayoutFonts, &OnInstallLayoutFonts},
    };
    return routes;
}

} // namespace sw
