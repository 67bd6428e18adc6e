#include "fonts/font_inventory.h"

#include "fonts/font_rule.h"
#include "fonts/font_substitutes.h"
#include "platform/files.h"
#include "platform/font_system.h"
#include "platform/imaging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace sw {
namespace {

// Windows lists these families under a style word; their registry names are
// "Cubano Normal" and "ArtBrush Medium".
QString CorrectedRegistryName(const QString& family)
{
    if (family == QLatin1String("Cubano"))
        return family + QStringLiteral(" Normal");
    if (family == QLatin1String("ArtBrush"))
        return family + QStringLiteral(" Medium");
    return family;
}

} // namespace

QString ApplyFontFileNameRule(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : fileName.mid(dot);
    const qsizetype underscore = fileName.indexOf(QLatin1Char('_'));
    if (underscore > 0 && !fileName.contains(QLatin1String("__")))
        return fileName.left(underscore) + extension;
    return fileName;
}

QString FaceEntryName(const QString& family, int style)
{
    switch (style & FontStyleBoldItalic) {
    case FontStyleBold:
        return family + QStringLiteral(" Bold");
    case FontStyleItalic:
        return family + QStringLiteral(" Italic");
    case FontStyleBoldItalic:
        return family + QStringLiteral(" Bold Italic");
    default:
        return family;
    }
}

FontFileLocation LocateFontFile(const QString& family)
{
    InstallFontSubstitutions();
    QString path = FaceFileFor(family, false, false);
    const QString corrected = CorrectedRegistryName(family);
    if (path.isEmpty() && corrected != family)
        path = FontconfigFileForName(corrected);
    if (path.isEmpty())
        return {};
    return {path, ApplyFontFileNameRule(QFileInfo(path).fileName())};
}

QString FindFontFile(const QString& family)
{
    return LocateFontFile(family).fileName;
}

void DropPackageFontCopy(const QString& workFolder, const QString& family)
{
    const FontFileLocation location = LocateFontFile(family);
    if (location.isEmpty() || ResolvesInsideFolder(location.sourcePath, workFolder))
        return;
    QFile::remove(QDir(workFolder).filePath(location.fileName));
}

LayoutFontCollector::LayoutFontCollector(QString workFolder)
    : workFolder_(std::move(workFolder))
{
}

void LayoutFontCollector::Clear()
{
    layoutFontList_.clear();
    missing_.clear();
    seen_.clear();
    packedFrom_.clear();
}

bool LayoutFontCollector::HasEntryFor(const QString& entryName) const
{
    // Whole entries are compared: a plain substring test would take "Arial"
    // as collected once "Bold Arial" is, and the package would lack its file.
    const QString key = entryName + QLatin1Char(',');
    qsizetype start = 0;
    while (start < layoutFontList_.size()) {
        if (QStringView(layoutFontList_).mid(start).startsWith(key))
            return true;
        const qsizetype end = layoutFontList_.indexOf(QLatin1Char(';'), start);
        if (end < 0)
            break;
        start = end + 1;
    }
    return false;
}

void LayoutFontCollector::AddEntry(const QString& entryName, const QString& sourcePath)
{
    // Two faces whose names the rule makes alike ("Menu_Regular.ttf" and
    // "Menu_Bold.ttf") keep their own names, or one would replace the other.
    QString name = ApplyFontFileNameRule(QFileInfo(sourcePath).fileName());
    if (packedFrom_.contains(name) && packedFrom_.value(name) != sourcePath)
        name = QFileInfo(sourcePath).fileName();
    packedFrom_.insert(name, sourcePath);
    if (!workFolder_.isEmpty()) {
        const QString target = QDir(workFolder_).filePath(name);
        // The package carries the file that drew the text: a copy of another
        // file under the same name (an older version the package brought) is
        // replaced.
        if (QFileInfo(target).canonicalFilePath() != QFileInfo(sourcePath).canonicalFilePath()
            && !CopyFileIfAbsent(sourcePath, target) && !SameFileContents(sourcePath, target))
            CopyFileDurably(sourcePath, target);
    }
    layoutFontList_ += entryName + QLatin1Char(',') + name + QLatin1Char(';');
}

void LayoutFontCollector::CollectLayoutFont(const QString& family, int style)
{
    style &= FontStyleBoldItalic;
    const QString key = family + QChar(0x1f) + QString::number(style);
    if (family.isEmpty() || seen_.contains(key))
        return;
    seen_.insert(key);
    const FontFileLocation regular = LocateFontFile(family);
    if (regular.isEmpty()) {
        if (!missing_.contains(family))
            missing_ << family;
        return;
    }
    if (!HasEntryFor(family))
        AddEntry(family, regular.sourcePath);
    if (style == FontStyleRegular)
        return;
    const QString face = FaceFileFor(family, (style & FontStyleBold) != 0, (style & FontStyleItalic) != 0);
    const QString entry = FaceEntryName(family, style);
    // A face drawn from a file already listed (bold italic drawn from the
    // italic file) needs no entry of its own.
    const bool listed = std::find(packedFrom_.cbegin(), packedFrom_.cend(), face) != packedFrom_.cend();
    if (!face.isEmpty() && !listed && !HasEntryFor(entry))
        AddEntry(entry, face);
}

LayoutFontCheck::LayoutFontCheck(QString workFolder)
    : workFolder_(std::move(workFolder))
{
}

void LayoutFontCheck::CheckTextBlockFont(const QString& fontName, QStringList& handledFamilies,
                                         QStringList& missingFontList)
{
    if (fontName.isEmpty() || handledFamilies.contains(fontName))
        return;
    handledFamilies.append(fontName);
    switch (ChooseFont(fontName).source) {
    case FontSource::Installed:
        DropPackageFontCopy(workFolder_, fontName);
        return;
    case FontSource::Carried:
        carried_ << fontName;
        break;
    case FontSource::Substitute:
    case FontSource::Fallback:
        notAtHand_ << fontName;
        break;
    }
    missingFontList.append(fontName);
}

} // namespace sw
