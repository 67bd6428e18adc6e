#include "platform/private_work_folder.h"

#include <QDateTime>

namespace sw {

namespace {

// Folders of copies that were killed go first, as at the editor's start;
// ours is made after, so the cleanup never sees it.
QString CleanedProgramDataFolder()
{
    RemoveObsoleteZPFFolders();
    return ProgramDataFolder();
}

} // namespace

PrivateWorkFolder::PrivateWorkFolder() : folder_(CleanedProgramDataFolder(), QDateTime::currentSecsSinceEpoch())
{
    if (folder_.isValid())
        guard_.emplace(folder_.path());
}

PrivateWorkFolder::~PrivateWorkFolder()
{
    guard_.reset();
    folder_.Remove();
}

} // namespace sw
