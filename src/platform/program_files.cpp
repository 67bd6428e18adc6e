#include "platform/program_files.h"

#include <QDir>
#include <QFileInfo>

namespace sw {

namespace {

// build/release/signwright sits two folders below the source tree; a little
// more room for deeper build folders, never a walk up to the root.
constexpr int kSourceTreeLevels = 4;

} // namespace

QString FindProgramFile(const QString& programFolder, const QString& installedName, const QString& sourceName)
{
    if (programFolder.isEmpty())
        return {};
    const QDir program(programFolder);
    const QFileInfo installed(program.filePath(kInstalledDataFolder + QLatin1Char('/') + installedName));
    if (installed.isFile())
        return QDir::cleanPath(installed.absoluteFilePath());
    QDir dir = program;
    for (int up = 0; up <= kSourceTreeLevels; ++up) {
        const QFileInfo candidate(dir.filePath(sourceName));
        if (candidate.isFile())
            return QDir::cleanPath(candidate.absoluteFilePath());
        if (!dir.cdUp())
            break;
    }
    return {};
}

} // namespace sw
