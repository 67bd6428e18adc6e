#include "editor/layout_font_offer.h"

#include "editor/command_routes.h"
#include "editor/menu_table.h"
#include "editor/preview_painter.h"
#include "editor/shell_routines.h"
#include "fonts/font_install.h"
#include "fonts/font_inventory.h"
#include "fonts/font_rule.h"
#include "fonts/font_substitutes.h"
#include "fonts/layout_fonts.h"
#include "saving/legacy_migration.h"

#include <QSet>

namespace sw {
namespace {

// Installing changes which file is "installed", not what is drawn; still,
// every cached face is dropped and the whole board drawn again.
void RedrawAfterInstall(EditorContext& ctx, PreviewPainter& preview, qsizetype missingBefore)
{
    if (ctx.MissingFontList.size() != missingBefore)
        preview.RedrawPreview();
}

// Families worth a word: those of blocks that hold a text (an empty block
// names a font that draws nothing), and not those drawn by a replacement with
// the same widths. Every new text block names Arial, which Liberation Sans
// draws to Arial's widths: naming it would put a message on nearly every open.
QStringList WorthNaming(const QStringList& families, const MenuBoard& board)
{
    QSet<QString> drawn;
    for (int c = 0; c < board.usedColumns(); ++c)
        for (int r = 0; r < board.usedRows(); ++r)
            for (const TextBlock* b : {&board.strip(c, r).MainItem, &board.strip(c, r).SubItems, &board.strip(c, r).Prices})
                if (!b->Text.isEmpty())
                    drawn.insert(b->Font);
    QStringList out;
    for (const QString& f : families)
        if (drawn.contains(f) && !(ChooseFont(f).source == FontSource::Substitute && HasMetricSubstitute(f)))
            out << f;
    return out;
}

void OnInstallLayoutFonts(EditorServices& editor, const CommandEvent&)
{
    InstallLayoutFonts(editor.Ctx, editor.Preview);
}

} // namespace

QString LayoutFontFolder(const ShellPaths& paths, const QString& layoutPath)
{
    return LayoutFontFolderOf(paths.LayoutIsPackage, layoutPath, paths.WorkFolder);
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
    const QStringList notAtHand = WorthNaming(check.NotAtHand(), ctx.Board);
    QStringList carried = WorthNaming(check.Carried(), ctx.Board);
    if (!notAtHand.isEmpty())
        ctx.Ask.message(MissingFontsFallbackMessage(notAtHand), kAppCaption, MessageButtons::Ok,
                        MessageIcon::Information);
    ctx.MissingFontList = notAtHand + carried;
    if (carried.isEmpty())
        return;
    const qsizetype before = ctx.MissingFontList.size();
    InstallMissingFonts(carried, LayoutFontFolder(ctx.Paths), ctx.Paths.WorkFolder, ctx.Ask);
    ctx.MissingFontList = notAtHand + carried;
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
