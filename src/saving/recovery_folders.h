#pragma once
// The unsaved work copies of the program left behind: working folders that
// nobody holds and that keep a recovery copy (layout_io/recovery_copy.h).
// At start-up, before the folders of earlier runs are removed, the editor asks
// about each; `signwright --recover` lists and saves them without a window.
//
//     RecoveryChoice choice = OfferRecoveries(prompter, ProgramDataFolder());
//     // choice.folder: the folder to recover, held by us (null for none)
//     RemoveObsoleteZPFFolders();   // spares what the user kept for later
//
// A copy is only ever looked at while we hold its folder's lock, so two
// copies of the program starting together never offer the same work, and a
// running copy's own folder is never offered.
#include "layout_io/recovery_copy.h"
#include "platform/data_folders.h"
#include "platform/prompter.h"

#include <QString>
#include <memory>
#include <vector>

namespace sw {

// %1: the file name the title showed ("a new board" for one never saved).
inline const QString kRecoveryQuestion =
    QStringLiteral("Signwright was closed before %1 was saved. Recover the changes?");
// %1: when the copy was made, %2 x %3: the board's columns and rows.
inline const QString kRecoveryDetail = QStringLiteral("The changes were copied at %1 (a board of %2 x %3 strips).");
// %1: the file name, %2: what is wrong, %3: where the copy was put.
inline const QString kDamagedRecoveryMessage = QStringLiteral(
    "The recovery copy of %1 cannot be read (%2), so it was not opened.\n\nIt has been kept in\n%3");
// Below the program's data folder, where damaged copies are put aside; not a
// working folder, so nothing removes or offers them again.
inline const QString kDamagedRecoveryFolderName = QStringLiteral("Damaged recovery copies");

// A folder left with a whole recovery copy newer than its source.
struct LeftRecovery {
    QString folder;
    RecoveryInfo info;
};

// The recoverable folders in parentFolder that nobody holds, newest copy
// first (then by folder name), as `--recover` numbers them. Nothing is
// locked, changed or removed.
std::vector<LeftRecovery> FindLeftRecoveries(const QString& parentFolder);

// The user's choice at start-up.
struct RecoveryChoice {
    std::unique_ptr<WorkFolder> folder; // to recover: held, its files as they were; null for none
    RecoveryInfo info;
};

// Asks about each folder nobody holds that keeps a whole copy newer than its
// source, newest first: Recover ends the questions (the rest wait for a later
// start), Discard removes the folder, Later keeps it. A damaged copy's folder
// is put aside and named; a copy older than its source is removed, since its
// work was saved after it.
RecoveryChoice OfferRecoveries(Prompter& prompter, const QString& parentFolder);

// The text of the question and its detail for one copy.
QString RecoveryQuestionText(const RecoveryInfo& info);
QString RecoveryDetailText(const RecoveryInfo& info);
// When a copy was made, in this computer's time zone ("2025-05-12 14:03:27").
QString RecoveryTimeText(const QDateTime& savedAt);

} // namespace sw
