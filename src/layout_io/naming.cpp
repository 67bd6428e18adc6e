/*
 * Builds and converts the file names of a layout: packages, white-print variants, TV images and
 * documents of the earlier format, all from the suffix constants in the header. Only the part
 * after the last '/' is ever changed; the folder part is copied through as it is. A save maps the
 * chosen name to a base and then appends suffixes, and a chosen TV image is mapped back to its
 * package by swapping those suffixes.
 */
#include "layout_io/naming.h"

namespace sw {
namespace {

// Splits at the last '/', keeping the slash with the folder part.
void SplitPath(const QString& path, QString* folder, QString* name)
{
    // With no '/' the index is -1, so the folder is empty and the name is the whole path;
    // "a/b/x.TABLOR" gives "a/b/" and "x.TABLOR".
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    *folder = path.left(slash + 1);
    *name = path.mid(slash + 1);
}

QString FileNameOf(const QString& path)
{
    // Looking only at the file name keeps dots and "_TV" in folder names from counting.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

QString PackageName(const QString& base)
{
    return base + kLayoutSuffix + kPackageExtension;
}

QString WhitePrintPackageName(const QString& base)
{
    return base + kLayoutSuffix + kWhitePrintSuffix + kPackageExtension;
}

QString TvImageName(const QString& base)
{
    return base + kTvSuffix + kTvImageExtension;
}

QString WhitePrintTvImageName(const QString& base)
{
    return base + kTvSuffix + kWhitePrintSuffix + kTvImageExtension;
}

bool IsPackagePath(const QString& path)
{
    const QString name = FileNameOf(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // mid(dot) keeps the dot, so "x.TABLOR" matches, while "x.TABLOR.bak", "x.tablor" and a name
    // with no dot do not.
    return dot >= 0 && name.mid(dot) == kPackageExtension;
}

QString TemporaryArchivePath(const QString& packagePath)
{
    if (!packagePath.endsWith(kPackageExtension))
        return {};
    // "dir/Lunch_LAYOUT.TABLOR" becomes "dir/Lunch_LAYOUT.zip".
    return packagePath.chopped(kPackageExtension.size()) + kTemporaryArchiveExtension;
}

QString EarlierPackagePath(const QString& packagePath)
{
    QString folder, name;
    SplitPath(packagePath, &folder, &name);
    // The copy leaves name untouched for the comparison; "Lunch_LAYOUT.TABLOR" gives
    // "Lunch.TABLOR", while a name without "_LAYOUT" is unchanged and yields empty.
    const QString earlierName = QString(name).remove(kLayoutSuffix);
    if (earlierName == name || earlierName.isEmpty())
        return {};
    return folder + earlierName;
}

QString PackagePathForSave(const QString& chosenPath, bool whitePrint)
{
    QString folder, name;
    SplitPath(chosenPath, &folder, &name);
    // "dir/Lunch_TV.jpg" with whitePrint set gives "dir/Lunch_LAYOUT_WHITE_PRINT_BGND.TABLOR".
    return folder + BaseForSave(name) + kLayoutSuffix + (whitePrint ? kWhitePrintSuffix : QString()) + kPackageExtension;
}

QString BaseForSave(const QString& fileName)
{
    QString base = fileName;
    // A picked TV image stands for its package; its base must not keep "_TV"
    // or ".jpg", or the TV image written beside the package would map back
    // to another package.
    if (base.endsWith(kTvImageExtension))
        base.chop(kTvImageExtension.size());
    else if (base.endsWith(kPackageExtension))
        base.chop(kPackageExtension.size());
    // Removals apply anywhere in the name, not only at its end:
    // "Lunch_LAYOUT_WHITE_PRINT_BGND.TABLOR" gives "Lunch", but "My_TVShow" also becomes "MyShow".
    base.remove(kWhitePrintSuffix);
    base.remove(kLayoutSuffix);
    base.remove(kTvSuffix);
    base.remove(kTvImageExtension);
    return base;
}

QString TvImagePathForPackage(const QString& packagePath)
{
    QString folder, name;
    SplitPath(packagePath, &folder, &name);
    const QString whitePrintPackage = kLayoutSuffix + kWhitePrintSuffix + kPackageExtension;
    const QString plainPackage = kLayoutSuffix + kPackageExtension;
    if (name.endsWith(whitePrintPackage))
        return folder + name.chopped(whitePrintPackage.size()) + kTvSuffix + kWhitePrintSuffix + kTvImageExtension;
    if (name.endsWith(plainPackage))
        return folder + name.chopped(plainPackage.size()) + kTvSuffix + kTvImageExtension;
    // The fallback covers other names: "Old.TABLOR" becomes "Old_TV.jpg", and a name without
    // ".TABLOR" gets "_TV.jpg" appended whole.
    if (name.endsWith(kPackageExtension))
        name.chop(kPackageExtension.size());
    return folder + name + kTvSuffix + kTvImageExtension;
}

bool IsTvImagePath(const QString& path)
{
    return FileNameOf(path).contains(kTvSuffix);
}

QString PackagePathForTvImage(const QString& tvImagePath)
{
    QString folder, name;
    SplitPath(tvImagePath, &folder, &name);
    // Every occurrence is replaced, so a base that itself contains "_TV" or ".jpg" changes as
    // well.
    name.replace(kTvSuffix, kLayoutSuffix);
    name.replace(kTvImageExtension, kPackageExtension);
    return folder + name;
}

QString PackagePathForLegacyDocument(const QString& documentPath)
{
    QString folder, name;
    SplitPath(documentPath, &folder, &name);
    if (!name.endsWith(kLegacyDocumentExtension))
        return {};
    QString packageName = name;
    packageName.remove(kLegacyDocumentPrefix);
    // "TablorLayout_Lunch.XTABLOR" gives "Lunch_LAYOUT.TABLOR".
    packageName.replace(kLegacyDocumentExtension, kLayoutSuffix + kPackageExtension);
    // A name that is only "TablorLayout_.XTABLOR" would leave a package with an empty base, so it
    // is refused as well.
    if (packageName == name || packageName == kLayoutSuffix + kPackageExtension)
        return {};
    return folder + packageName;
}

QString LegacyDocumentName(const QString& base)
{
    return kLegacyDocumentPrefix + base + kLegacyDocumentExtension;
}

QString LegacySupportFolderName(const QString& base)
{
    return base + kLegacySupportFolderSuffix;
}

QString LegacyBackgroundName(const QString& base)
{
    return base + kLegacyBackgroundSuffix;
}

} // namespace sw
