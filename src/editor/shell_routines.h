#pragma once
// The window's shell duties: the title, the save offer before the board is
// replaced or the program ends, and the main window initialisation.
#include "editor/editor_context.h"

namespace sw {

class PanelRoutines;
class PreviewPainter;
class MigrationFlow;
class SaveFlow;

inline const QString kSaveChangesQuestion = QStringLiteral("Do you wish to save this image?");
inline const QString& kAppCaption = kProgramCaption;

class ShellRoutines {
public:
    ShellRoutines(EditorContext& ctx, PanelRoutines& panel, PreviewPainter& preview)
        : ctx_(ctx)
        , panel_(panel)
        , preview_(preview)
    {
    }

    void UpdateWindowTitle(const QString& fileNamePart);
    // True: go on (the board may be replaced, the program may end); false:
    // the user cancelled, or the changes could not be saved.
    bool OfferToSaveChanges();
    // The save command ("Save Layout && TV Image Files", menu "Save As...").
    // Returns true when the layout was saved.
    bool SaveLayout();
    void SetSaveFlow(SaveFlow* save) { save_ = save; }
    void SetMigrationFlow(MigrationFlow* migration) { migration_ = migration; }

    // The main window initialisation that touches controls and state.
    void InitDialog();

    // Offers to convert the layout of the older folder format that was just
    // opened into a package. Called after the paint that shows the board,
    // never inside a paint; the caller clears MigrationOfferPending and
    // LegacyLayoutOpened afterwards, whatever the result. True when the
    // layout was converted.
    bool OfferLegacyMigration();

private:
    EditorContext& ctx_;
    PanelRoutines& panel_;
    PreviewPainter& preview_;
    SaveFlow* save_ = nullptr;
    MigrationFlow* migration_ = nullptr;
};

} // namespace sw
