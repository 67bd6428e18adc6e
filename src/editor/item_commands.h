#pragma once
// File menu "Export Items…" and "Import Items…": the board's prices, calories
// and item texts out to a spreadsheet file, and an edited file back in after
// the user has seen every change it makes.
#include "editor/editor_context.h"

namespace sw {

class ModeRoutines;
class PreviewPainter;

inline const QString kExportItemsCaption = QStringLiteral("Export Items");
inline const QString kImportItemsCaption = QStringLiteral("Import Items");
inline const QString kItemsFileFilter = QStringLiteral("Spreadsheet files (*.csv);;All files (*)");
inline const QString kNoItemsMessage =
    QStringLiteral("This board has no items to export yet: no strip holds a text.");

class ItemCommands {
public:
    ItemCommands(EditorContext& ctx, ModeRoutines& modes, PreviewPainter& preview)
        : ctx_(ctx)
        , modes_(modes)
        , preview_(preview)
    {
    }

    // Asks where to write the items file and writes it. True when written.
    bool ExportItems();
    // Asks for an items file, shows the changes it makes and its problems,
    // and applies the changes as one undo step when the user accepts them.
    // True when the board changed.
    bool ImportItems();

private:
    void leaveEditMode();
    QString startFolder() const;

    EditorContext& ctx_;
    ModeRoutines& modes_;
    PreviewPainter& preview_;
};

} // namespace sw
