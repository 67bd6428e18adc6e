#pragma once
// The file name and the folder of a path as the open and save flows show and
// remember them: either separator accepted, the folder without a trailing one.
#include <QDir>
#include <QString>

namespace sw {

inline QString FileNameOf(const QString& path)
{
    return QDir::fromNativeSeparators(path).section(QLatin1Char('/'), -1);
}

inline QString FolderOf(const QString& path)
{
    const QString p = QDir::fromNativeSeparators(path);
    return p.left(qMax(0, int(p.lastIndexOf(QLatin1Char('/')))));
}

} // namespace sw
