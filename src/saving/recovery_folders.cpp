/*
 * Finds working folders that no running copy holds and that keep a recovery copy, and either lists
 * them or asks the user about each. FindLeftRecoveries only inspects and sorts. OfferRecoveries
 * first takes over each folder's lock, settles each copy by its state and keeps the recoverable
 * ones held while it asks. The chosen folder leaves in the RecoveryChoice still held; every other
 * folder that was taken over is released, removed or moved aside before the function returns.
 */
#include "saving/recovery_folders.h"

#include "platform/user_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace sw {
namespace {

// A folder taken over, with what its copy turned out to be.
struct HeldRecovery {
    std::unique_ptr<WorkFolder> folder;
    RecoveryCopyCheck check;
};

// The later copy sorts first, and equal times fall back to ascending folder path, so equal times
// still give one fixed order.
bool NewestFirst(const RecoveryInfo& a, const QString& folderA, const RecoveryInfo& b, const QString& folderB)
{
    if (a.savedAt != b.savedAt)
        return a.savedAt > b.savedAt;
    return folderA < folderB;
}

// Moves the folder out of the working folders' way, under a name no other
// folder there has. Empty when it could not be moved.
QString PutAside(const QString& folder, const QString& parentFolder)
{
    // Tries the folder's own name first, then name_2 up to name_999, and takes the first one not
    // in use. A failed rename, or all names taken, gives an empty path.
    const QString asideRoot = QDir(parentFolder).filePath(kDamagedRecoveryFolderName);
    if (!QDir().mkpath(asideRoot))
        return {};
    const QString name = QFileInfo(folder).fileName();
    for (int n = 1; n < 1000; ++n) {
        const QString target =
            QDir(asideRoot).filePath(n == 1 ? name : name + QLatin1Char('_') + QString::number(n));
        if (QFileInfo::exists(target))
            continue;
        return QDir().rename(folder, target) ? target : QString();
    }
    return {};
}

} // namespace

QString RecoveryTimeText(const QDateTime& savedAt)
{
    return savedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString RecoveryQuestionText(const RecoveryInfo& info) { return kRecoveryQuestion.arg(RecoveryDisplayName(info)); }

QString RecoveryDetailText(const RecoveryInfo& info)
{
    return kRecoveryDetail.arg(RecoveryTimeText(info.savedAt)).arg(info.columns).arg(info.rows);
}

std::vector<LeftRecovery> FindLeftRecoveries(const QString& parentFolder)
{
    std::vector<LeftRecovery> found;
    for (const QString& folder : UnheldWorkFolders(parentFolder)) {
        // Nothing here is locked, so a folder another copy holds meanwhile may still be listed.
        if (!HasRecoveryCopy(folder))
            continue;
        RecoveryCopyCheck check = InspectRecoveryCopy(folder);
        if (check.state == RecoveryState::Recoverable)
            found.push_back({folder, check.info});
    }
    std::sort(found.begin(), found.end(), [](const LeftRecovery& a, const LeftRecovery& b) {
        return NewestFirst(a.info, a.folder, b.info, b.folder);
    });
    return found;
}

RecoveryChoice OfferRecoveries(Prompter& prompter, const QString& parentFolder)
{
    std::vector<HeldRecovery> offers;
    for (const QString& folder : UnheldWorkFolders(parentFolder)) {
        if (!HasRecoveryCopy(folder))
            continue;
        // Another copy starting now may have taken it first: then it is theirs.
        std::unique_ptr<WorkFolder> held = WorkFolder::TakeOver(folder);
        if (!held)
            continue;
        RecoveryCopyCheck check = InspectRecoveryCopy(held->path());
        // None leaves nothing to offer, so the lock is simply let go. An Outdated copy is older
        // than its source, so its folder is removed.
        switch (check.state) {
        case RecoveryState::None:
            held->Release();
            break;
        case RecoveryState::Outdated:
            held->Remove();
            break;
        case RecoveryState::Damaged: {
            const QString aside = PutAside(held->path(), parentFolder);
            held->Release();
            // The message names the place the folder was moved to, or the original folder when the
            // move failed.
            prompter.message(kDamagedRecoveryMessage.arg(RecoveryDisplayName(check.info), check.problem,
                                                         QDir::toNativeSeparators(aside.isEmpty() ? folder : aside)),
                             kProgramDisplayName, MessageButtons::Ok, MessageIcon::Warning);
            break;
        }
        case RecoveryState::Recoverable:
            offers.push_back({std::move(held), std::move(check)});
            break;
        }
    }
    std::sort(offers.begin(), offers.end(), [](const HeldRecovery& a, const HeldRecovery& b) {
        return NewestFirst(a.check.info, a.folder->path(), b.check.info, b.folder->path());
    });

    RecoveryChoice choice;
    for (HeldRecovery& offer : offers) {
        // After a Recover, every remaining offer is released without a question and waits for a
        // later start.
        if (choice.folder) {
            offer.folder->Release();
            continue;
        }
        // Recover moves the held folder into the result, Discard removes the folder, and Later
        // only releases its lock.
        switch (prompter.askRecovery(RecoveryQuestionText(offer.check.info), RecoveryDetailText(offer.check.info))) {
        case RecoveryAnswer::Recover:
            choice.folder = std::move(offer.folder);
            choice.info = offer.check.info;
            break;
        case RecoveryAnswer::Discard:
            offer.folder->Remove();
            break;
        case RecoveryAnswer::Later:
            offer.folder->Release();
            break;
        }
    }
    return choice;
}

} // namespace sw
