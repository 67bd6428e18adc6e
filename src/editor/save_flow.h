#pragma once
// The save command ("Save Layout && TV Image Files", the menu's "Save As...",
// Ctrl+S, and the save offer's Yes): tidy the prices, close the mode, redraw
// at full resolution, ask for the name, write the pair through the save core,
// and tell the user how it went. The writing itself is SaveLayoutFiles.
#include "editor/editor_context.h"

#include <functional>

namespace sw {

class ModeRoutines;
class PanelRoutines;
class PreviewPainter;
class ShellRoutines;
class WaitClock;

inline const QString kSaveDialogTitle =
    QStringLiteral("Save .TABLOR Layout File and its associated .JPG Image-for-TV File");
inline const QString kSaveDialogFilter = QStringLiteral("Tablor Layout(*.TABLOR)");

inline const QString kSavingNotice = QStringLiteral(
    "\n\nATTENTION: DO NOT UNPLUG USB FLASH FLASH DRIVE\n\n"
    "The Tablor layout file and TV file\nare being Saved\n\n"
    "(This may take several seconds)\n\nPLEASE WAIT!\n\n"
    "DO NOT UNPLUG USB FLASH FLASH DRIVE\n until notified that file saving has been confirmed");
inline const QString kSaveFailedText = QStringLiteral(
    "\n\n\nUNABLE TO SAVE FILE.\n\n Please try again.  If saving to a flash drive,\n do not remove flash drive until "
    "file save is confirmed.\n\n If problem persists call Moru Design Tech Support.");
// How long the notice stays up at least on a removable drive.
inline constexpr qint64 kSavingNoticeMs = 5000;

// The confirmation after a successful save. Composed by concatenation, so a
// file name holding "%1" or the like appears as it is.
QString SaveConfirmationText(const QString& packagePath, const QString& tvImagePath, bool removableDrive);
// The question before a file the name rules made of the confirmed name is replaced.
QString ReplaceQuestionText(const QString& path);
// Names the files a save had to leave out.
QString MissingAtSaveText(const QStringList& pictures, const QStringList& fonts);

// The prices of the used range as they are saved: every "~" removed, then one
// final blank removed from a text that ends with one.
void CleanPricesForSave(MenuBoard& board);

// The name the save dialog proposes for the open layout's file name: its base
// with the suffix of the white print tick; empty when there is no base.
QString ProposedSaveName(const QString& currentFileName, bool whitePrint);

class SaveFlow {
public:
    SaveFlow(EditorContext& ctx, PanelRoutines& panel, PreviewPainter& preview, ShellRoutines& shell)
        : ctx_(ctx)
        , panel_(panel)
        , preview_(preview)
        , shell_(shell)
    {
    }

    // Where removable drives are looked up, and the clock of the notice.
    void SetRemovableCheck(std::function<bool(const QString& folder)> check) { removable_ = std::move(check); }
    void SetClock(WaitClock* clock) { clock_ = clock; }
    // The mode closing every command shares.
    void SetModes(ModeRoutines* modes) { modes_ = modes; }

    // The whole command. True when the package and TV image were written.
    bool SaveLayout();

    // The save dialog with the name rules. The package path to write, or
    // empty when the user cancelled.
    QString ChooseSavePath();

private:
    void closeEditMode();

    EditorContext& ctx_;
    PanelRoutines& panel_;
    PreviewPainter& preview_;
    ShellRoutines& shell_;
    std::function<bool(const QString&)> removable_;
    WaitClock* clock_ = nullptr;
    ModeRoutines* modes_ = nullptr;
};

} // namespace sw
