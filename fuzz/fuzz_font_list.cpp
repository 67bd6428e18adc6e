// libFuzzer target for the font list a package carries ("FontFileNames.txt"):
// the bytes are the file, read from a scratch folder as an open reads it, and
// parsed as the text it holds. Every entry kept must name a plain file inside
// the folder, and no more entries than the cap are kept.
#include "layout_io/font_list_file.h"
#include "layout_io/package.h"
#include "layout_io/scramble.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

void CheckEntries(const QList<sw::FontFileEntry>& entries)
{
    if (entries.size() > sw::kMaxFontListEntries)
        __builtin_trap();
    for (const sw::FontFileEntry& e : entries) {
        if (e.file.isEmpty() || e.file == QLatin1String(".") || e.file == QLatin1String("..")
            || e.file.contains(QLatin1Char('/')) || e.file.contains(QLatin1Char('\\')))
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir scratch;
    if (!scratch.isValid())
        return 0;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    CheckEntries(sw::ParseLayoutFontList(sw::FromUtf16LeBytes(bytes)));
    {
        QFile file(scratch.filePath(sw::kFontFileNamesEntryName));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(bytes);
    }
    CheckEntries(sw::ReadFontFileNames(scratch.path()));
    return 0;
}
