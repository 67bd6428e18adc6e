#pragma once
// Files the program ships beside itself (the help page), found the same way
// whether it runs installed or from a build folder.
#include <QString>

namespace sw {

// The folder an installed copy keeps its data in, relative to the folder of
// the program: PREFIX/bin/signwright reads PREFIX/share/signwright.
inline const QString kInstalledDataFolder = QStringLiteral("../share/signwright");

// `installedName` in the installed data folder next to `programFolder`, else
// `sourceName` (a path inside the source tree, "docs/help.html") in the
// program's folder or one of the few folders above it, where a build folder
// inside the source tree finds it. Absolute and clean; empty when neither exists.
QString FindProgramFile(const QString& programFolder, const QString& installedName, const QString& sourceName);

} // namespace sw
