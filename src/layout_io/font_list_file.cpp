/*
 * Parses, writes and reads the font list kept as FontFileNames.txt in the working folder. The list
 * is UTF-16LE text made of "family,file" entries separated by ';'. ReadFontFileNames finds the
 * file regardless of name case, refuses files over 1 MiB, drops a leading byte order mark and
 * passes the text to ParseLayoutFontList. Parsing keeps only entries whose file name is a plain
 * name.
 */
#include "layout_io/font_list_file.h"

#include "layout_io/package.h"
#include "layout_io/scramble.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>

namespace sw {
namespace {

// Rejects empty names, "." and "..", any slash or backslash, and NUL, so joining the name to a
// folder stays inside that folder.
bool IsPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QChar(0));
}

// A list file larger than this is not a font list.
constexpr qint64 kMaxFontListBytes = 1 << 20;

} // namespace

QList<FontFileEntry> ParseLayoutFontList(const QString& layoutFontList)
{
    QList<FontFileEntry> entries;
    qsizetype pos = 0;
    // Only kept entries count toward the limit. Tracing "Arial,arial.ttf;Bad;": the first entry is
    // kept, "Bad" has no comma and is skipped, and the trailing ';' leaves pos equal to the size,
    // so no empty entry follows.
    while (pos < layoutFontList.size() && entries.size() < kMaxFontListEntries) {
        qsizetype end = layoutFontList.indexOf(QLatin1Char(';'), pos);
        if (end < 0)
            end = layoutFontList.size();
        const QStringView entry = QStringView(layoutFontList).mid(pos, end - pos);
        pos = end + 1;
        const qsizetype comma = entry.indexOf(QLatin1Char(','));
        if (comma < 0)
            continue;
        // The split is at the first comma only: "A,b,c" gives family "A" and file "b,c". An empty
        // family is accepted.
        FontFileEntry e{entry.left(comma).toString(), entry.mid(comma + 1).toString()};
        if (IsPlainFileName(e.file))
            entries.append(e);
    }
    return entries;
}

bool WriteFontFileNames(const QString& workFolder, const QString& layoutFontList)
{
    return WriteFileDurably(QDir(workFolder).filePath(kFontFileNamesEntryName), ToUtf16LeBytes(layoutFontList));
}

QList<FontFileEntry> ReadFontFileNames(const QString& workFolder)
{
    const QString path = FindFileCaseInsensitive(workFolder, kFontFileNamesEntryName);
    if (path.isEmpty())
        return {};
    QFile file(path);
    // The size is checked before anything is read.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFontListBytes)
        return {};
    QString text = FromUtf16LeBytes(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return ParseLayoutFontList(text);
}

} // namespace sw
