/*
 * Runs the whole save command and builds the texts it shows. SaveLayout refuses a second call
 * while a save is under way and holds ctx_.SaveInProgress for the rest of its run; the recovery
 * keeper's timer sees that flag and tries again later. It first waits for any recovery write,
 * tidies the prices, closes the open mode and redraws. It then asks for a path through
 * ChooseSavePath and writes the files through SaveLayoutFiles, with a notice that stays up for a
 * while on a removable drive. After a successful save it marks the board saved, renames the open
 * layout and has the recovery copy removed through BoardSaved.
 */
#include "editor/save_flow.h"

#include "editor/board_changes.h"
#include "editor/path_parts.h"
#include "editor/recent_layouts.h"
#include "editor/mode_routines.h"
#include "editor/panel_routines.h"
#include "editor/preview_painter.h"
#include "editor/recovery_keeper.h"
#include "editor/shell_routines.h"
#include "layout_io/naming.h"
#include "layout_io/package.h"
#include "platform/removable_drive.h"
#include "platform/wait_clock.h"
#include "render/rotation_choice.h"
#include "saving/save_core.h"

#include <QDir>
#include <QFileInfo>

namespace sw {

using namespace ctl;

namespace {

// Holds a flag for the life of the object.
class FlagScope {
public:
    // Sets the flag on construction and clears it on destruction, so every return from SaveLayout,
    // including a cancelled dialog, clears SaveInProgress. It clears the flag rather than
    // restoring the old value, which is right only because SaveLayout builds it when the flag was
    // false.
    explicit FlagScope(bool& flag)
        : flag_(flag)
    {
        flag_ = true;
    }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

} // namespace

QString SaveConfirmationText(const QString& packagePath, const QString& tvImagePath, bool removableDrive)
{
    // Every text starts with one blank line; a save to a fixed drive gets a second one.
    QString text = QStringLiteral("\n");
    if (!removableDrive)
        text += QStringLiteral("\n");
    text += QStringLiteral("FILE SAVED CONFIRMATION!\n\n");
    text += QStringLiteral("The Tablor layout file:\n") + FileNameOf(packagePath) + QStringLiteral("\n\n");
    text += QStringLiteral("and its associated TV display file:\r\n") + FileNameOf(tvImagePath) + QStringLiteral("\n\n");
    text += QStringLiteral("have been saved in directory:\n") + QDir::toNativeSeparators(FolderOf(packagePath));
    if (removableDrive)
        text += QStringLiteral("\n\n(It is now OK to unplug the USB Flash Drive)");
    return text;
}

QString ReplaceQuestionText(const QString& path)
{
    return FileNameOf(path) + QStringLiteral(" already exists.\nDo you want to replace it?");
}

QString MissingAtSaveText(const QStringList& pictures, const QStringList& fonts)
{
    QString text = QStringLiteral("The layout was saved without these files, which could not be found:\n");
    for (const QString& picture : pictures)
        text += QStringLiteral("\n    picture ") + QDir::toNativeSeparators(picture);
    for (const QString& family : fonts)
        text += QStringLiteral("\n    font file of ") + family;
    return text;
}

// Works on the used range only. All "~" are removed before the final blank is checked, so "3.50 ~"
// becomes "3.50 " and then "3.50". Only one blank goes: "3.50  " becomes "3.50 ".
void CleanPricesForSave(MenuBoard& board)
{
    for (int c = 0; c < board.usedColumns(); ++c) {
        for (int r = 0; r < board.usedRows(); ++r) {
            QString& prices = board.strip(c, r).Prices.Text;
            prices.remove(QLatin1Char('~'));
            if (prices.endsWith(QLatin1Char(' ')))
                prices.chop(1);
        }
    }
}

// An empty base gives an empty name, so the dialog proposes no file name.
QString ProposedSaveName(const QString& currentFileName, bool whitePrint)
{
    const QString base = BaseForSave(currentFileName);
    if (base.isEmpty())
        return {};
    return FileNameOf(PackagePathForSave(base, whitePrint));
}

void SaveFlow::closeEditMode()
{
    EditorState& st = ctx_.State;
    if (!st.AnyEditMode())
        return;
    if (modes_) {
        modes_->CloseCurrentMode();
        return;
    }
    st.ClearEditModes();
    for (int id : {DeleteStrip, DeletePicture, AllText, SelectedText, TextToMoveGroup, LoadPicture, PhotoEditor,
                   DropShadowColor})
        ctx_.Controls.enable(id, false);
    panel_.EnablePictureAdjustControls(false);
    panel_.EnableLineSpacingControls(false);
    panel_.EnablePaletteControl(false);
    panel_.UpdateMoveSizeCaptions();
}

QString SaveFlow::ChooseSavePath()
{
    const ShellPaths& paths = ctx_.Paths;
    const bool whitePrint = ctx_.Board.WhitePrintBackground;
    FileDialogRequest request;
    request.title = kSaveDialogTitle;
    request.filter = kSaveDialogFilter;
    request.startFolder = paths.DialogStartFolder;
    request.fileName = ProposedSaveName(paths.CurrentFileName, whitePrint);
    // After each No the dialog opens again on the folder and name the rules produced, so the user
    // now sees the real target. A cancel or an empty answer returns empty.
    for (;;) {
        const std::optional<QString> chosen = ctx_.Ask.saveFile(request);
        if (!chosen || chosen->isEmpty())
            return {};
        // The chosen name is turned to '/' separators before the comparison below, so that an
        // unchanged name compares equal to the package path.
        const QString package = PackagePathForSave(QDir::fromNativeSeparators(*chosen), whitePrint);
        // The dialog asked about the name the user confirmed. When the name
        // rules turned it into another file that exists, that file is asked
        // about too: it was never shown as the one to be replaced.
        if (package == QDir::fromNativeSeparators(*chosen) || !QFileInfo::exists(package))
            return package;
        if (ctx_.Ask.message(ReplaceQuestionText(package), kAppCaption, MessageButtons::YesNo, MessageIcon::Question)
            == PromptAnswer::Yes)
            return package;
        request.startFolder = FolderOf(package);
        request.fileName = FileNameOf(package);
    }
}

bool SaveFlow::SaveLayout()
{
    if (ctx_.SaveInProgress || !ctx_.LayoutLoaded())
        return false;
    // Held until SaveLayout returns, whatever the outcome.
    FlagScope busy(ctx_.SaveInProgress);
    // The recovery copy is never being written while a save runs.
    if (ctx_.Recovery)
        ctx_.Recovery->WaitForWriter();
    ShellPaths& paths = ctx_.Paths;
    auto& c = ctx_.Controls;

    // Done before the dialog, so the prices stay tidied even when the user cancels.
    CleanPricesForSave(ctx_.Board);
    {
        WaitCursor wait(ctx_.Ask);
        closeEditMode();
        preview_.RedrawAtFullResolution();
    }

    c.centerPointer();
    const QString package = ChooseSavePath();
    if (package.isEmpty())
        return false;

    SaveResult result;
    bool removable = false;
    {
        WaitCursor wait(ctx_.Ask);
        c.enable(Exit, false);
        const QString folder = FolderOf(package);
        // An injected check or clock takes the place of the system's. The local systemClock lives
        // to the end of this block, so the reference stays valid while waitUntil runs.
        removable = removable_ ? removable_(folder) : IsOnRemovableDrive(folder);
        SystemWaitClock systemClock;
        WaitClock& clock = clock_ ? *clock_ : static_cast<WaitClock&>(systemClock);
        qint64 noticeUntil = 0;
        // The deadline is taken before the write starts, so the notice stays up until 5000 ms
        // after it was shown. For example, a write of 2000 ms is followed by a wait of about 3000
        // ms.
        if (removable) {
            ctx_.Ask.showSavingNotice(kSavingNotice);
            noticeUntil = clock.nowMs() + kSavingNoticeMs;
        }

        SaveRequest request;
        request.packagePath = package;
        request.workFolder = paths.WorkFolder;
        request.chooseRotation = [this] { return AskRotationChoice(ctx_.Ask, ctx_.Paths.ProgramDataFolder); };
        result = SaveLayoutFiles(ctx_.Board, request);

        if (removable) {
            clock.waitUntil(noticeUntil);
            ctx_.Ask.closeSavingNotice();
        }
    }

    // Everything up to the end of this block runs only after a successful save. A failed save
    // leaves the name, the saved mark and the recovery copy as they were.
    if (result.ok) {
        MarkBoardSaved(ctx_);
        AddRecentLayout(ctx_, result.packagePath);
        // Only a save that happened renames the open layout.
        paths.CurrentFileName = FileNameOf(result.packagePath);
        paths.DialogStartFolder = FolderOf(result.packagePath);
        // A layout that was not opened as a package takes the new name as its legacy document name
        // as well.
        if (!paths.LayoutIsPackage)
            paths.LegacyDocumentName = paths.CurrentFileName;
        shell_.UpdateWindowTitle(paths.CurrentFileName);
        if (ctx_.Recovery)
            ctx_.Recovery->BoardSaved(result.packagePath, paths.CurrentFileName, true);
        ctx_.Preview.ResolutionRequested = true;
        if (result.earlierPackageRemoved)
            ctx_.Ask.message(kNewFilingSystemMessage, kAppCaption, MessageButtons::Ok, MessageIcon::Information);
    }
    // The result box appears on both outcomes, but the warning about missing files only follows a
    // save that succeeded.
    ctx_.Ask.showSavingResult(result.ok ? SaveConfirmationText(result.packagePath, result.tvImagePath, removable)
                                        : kSaveFailedText);
    if (result.ok && (!result.missingPictures.isEmpty() || !result.missingFonts.isEmpty()))
        ctx_.Ask.message(MissingAtSaveText(result.missingPictures, result.missingFonts), kAppCaption,
                         MessageButtons::Ok, MessageIcon::Warning);
    // Exit was disabled at the start of the write and is enabled again here on both outcomes.
    c.enable(Exit, true);
    preview_.RedrawAtFullResolution();
    c.discardQueuedClicks();
    return result.ok;
}

} // namespace sw
