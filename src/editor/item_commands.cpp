/*
 * Carries the File menu's item export and import: both close the open edit mode first, start their
 * file dialog in the last layout folder or the home folder, and report through message boxes.
 * Export writes the board's items as CSV to a chosen path. Import plans the changes from a file,
 * shows them and their problems for review, and applies them as one undo step before a full
 * redraw. The route table at the end builds a temporary ItemCommands for each command.
 */
#include "editor/item_commands.h"

#include "editor/command_routes.h"
#include "editor/menu_table.h"
#include "editor/mode_routines.h"
#include "editor/preview_painter.h"
#include "editor/undo_ops.h"
#include "items/items.h"
#include "platform/files.h"

#include <QDir>
#include <QFileInfo>

namespace sw {

void ItemCommands::leaveEditMode()
{
    // An open edit keeps a blank in an empty block and may mark a price with
    // "~"; the items must be the board's own texts.
    modes_.CloseCurrentMode();
}

QString ItemCommands::startFolder() const
{
    const ShellPaths& p = ctx_.Paths;
    if (!p.LastLayoutFolder.isEmpty())
        return p.LastLayoutFolder;
    return QDir::homePath();
}

bool ItemCommands::ExportItems()
{
    leaveEditMode();
    // No item rows: an information box, and no dialog is shown and nothing is written.
    if (ExportItemRows(ctx_.Board).empty()) {
        ctx_.Ask.message(kNoItemsMessage, kExportItemsCaption, MessageButtons::Ok, MessageIcon::Information);
        return false;
    }
    // Named after the open layout ("Lunch_LAYOUT.TABLOR": "Lunch_ITEMS.csv").
    const QString layout = ctx_.Paths.LastLayoutFullPath;
    const QString proposed = layout.isEmpty() ? QStringLiteral("Menu_ITEMS.csv")
                                              : QFileInfo(ItemsFilePathForPackage(layout)).fileName();
    const std::optional<QString> chosen
        = ctx_.Ask.saveFile(FileDialogRequest{kExportItemsCaption, startFolder(), proposed, kItemsFileFilter});
    // A cancelled dialog or an empty path returns without a message.
    if (!chosen || chosen->isEmpty())
        return false;
    QString path = *chosen;
    // A name without a suffix gets .csv: "prices" becomes "prices.csv", while "prices.txt" is kept
    // as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    if (!WriteFileDurably(path, ExportItemsCsv(ctx_.Board))) {
        ctx_.Ask.message(QStringLiteral("The items file could not be written:\n%1").arg(path), kExportItemsCaption,
                         MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    ctx_.Ask.message(QStringLiteral("The items of this board were written to\n%1\n\nChange prices, calories and "
                                    "texts in a spreadsheet, save it as CSV and bring it back with "
                                    "File > Import Items.")
                         .arg(path),
                     kExportItemsCaption, MessageButtons::Ok, MessageIcon::Information);
    return true;
}

bool ItemCommands::ImportItems()
{
    leaveEditMode();
    const std::optional<QString> chosen
        = ctx_.Ask.openFile(FileDialogRequest{kImportItemsCaption, startFolder(), QString(), kItemsFileFilter});
    if (!chosen || chosen->isEmpty())
        return false;
    ItemImport import;
    {
        // Scoped so the wait cursor goes away before the review dialog opens.
        WaitCursor wait(ctx_.Ask);
        import = PlanItemImportFromFile(*chosen, ctx_.Board);
    }
    ItemChangesReview review;
    review.title = kImportItemsCaption;
    review.fileName = QFileInfo(*chosen).fileName();
    for (const ItemChange& c : import.changes)
        review.changes << DescribeChange(c);
    for (const ItemProblem& p : import.problems)
        review.problems << DescribeProblem(p);
    const bool accepted = ctx_.Ask.reviewItemChanges(review);
    // Declined, or a plan that canApply rejects: the board is left untouched and no undo step is
    // taken.
    if (!accepted || !import.canApply())
        return false;

    // One undo step for the whole import: every strip is recorded before any
    // of them changes, the first record starting the step.
    bool first = true;
    for (const StripTexts& t : import.updates) {
        PushUndo(ctx_, t.strip.Column, t.strip.Row, !first);
        first = false;
    }
    ApplyItemImport(import, ctx_.Board);
    preview_.RedrawPreview(true);
    return true;
}

namespace {

// The route ignores the true/false result.
void OnExportItems(EditorServices& e, const CommandEvent&) { ItemCommands(e.Ctx, e.Modes, e.Preview).ExportItems(); }
void OnImportItems(EditorServices& e, const CommandEvent&) { ItemCommands(e.Ctx, e.Modes, e.Preview).ImportItems(); }

} // namespace

std::span<const CommandRoute> ItemCommandRoutes()
{
    // Static storage, so the returned span outlives the call.
    static constexpr CommandRoute routes[] = {
        {ctl::MenuExportItems, &OnExportItems},
        {ctl::MenuImportItems, &OnImportItems},
    };
    return routes;
}

} // namespace sw
