/*
 * Turns stored background and picture names into paths on disk. Package names are taken by their
 * file name inside the working folder. Older-format names are joined below the layout folder, and
 * InsideFolder checks the result both by name and, for files that exist, by canonical path.
 * ResolveInFolder is the last step of each rule: it falls back to a case-insensitive match,
 * listing each folder once when a FolderLookups is passed.
 */
#include "layout_io/document_paths.h"

#include "layout_io/naming.h"
#include "layout_io/package.h"
#include "platform/files.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace sw {

namespace {

// lastIndexOf gives -1 when there is no separator, so callers taking mid(result + 1) get the whole
// name.
qsizetype LastSeparator(const QString& path) { return std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/')); }

QString ToNative(QString path) { return path.replace(u'\\', u'/'); }

// Whether `path` lies below `folder`, both by name and, for what exists, after
// following symbolic links.
bool InsideFolder(const QString& path, const QString& folder)
{
    const QString root = QDir::cleanPath(folder);
    // The trailing '/' keeps "/menus/lunch2" from counting as inside "/menus/lunch".
    const QString prefix = root.endsWith(u'/') ? root : root + u'/';
    if (!QDir::cleanPath(path).startsWith(prefix))
        return false;
    const QFileInfo info(path);
    // A path that does not exist yet passes on its name alone. There is no link to follow.
    if (!info.exists())
        return true;
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    // A layout folder that cannot be resolved on disk confines nothing, so the path is refused.
    if (canonicalRoot.isEmpty())
        return false;
    const QString canonicalPrefix = canonicalRoot.endsWith(u'/') ? canonicalRoot : canonicalRoot + u'/';
    return info.canonicalFilePath().startsWith(canonicalPrefix);
}

// Joins below the layout folder and resolves the last component's case. A
// stored name that leads outside the layout folder ("..\..\etc\passwd", or a
// link out of it) gives an empty path and sets *outside.
QString UnderFolder(const QString& layoutFolder, const QString& relative, FolderLookups* lookups, bool* outside)
{
    const QString joined = QDir::cleanPath(layoutFolder + u'/' + ToNative(relative));
    if (!InsideFolder(joined, layoutFolder)) {
        if (outside)
            *outside = true;
        return {};
    }
    const QFileInfo info(joined);
    // The case-insensitive match can return a different entry than the joined name, possibly a
    // link, so it is checked again.
    const QString resolved = ResolveInFolder(info.path(), info.fileName(), lookups);
    if (!InsideFolder(resolved, layoutFolder)) {
        if (outside)
            *outside = true;
        return {};
    }
    return resolved;
}

} // namespace

QString StoredPathFileName(const QString& storedPath) { return storedPath.mid(LastSeparator(storedPath) + 1); }

QString ResolveInFolder(const QString& folder, const QString& name, FolderLookups* lookups)
{
    const QString exact = folder + u'/' + name;
    // An empty name returns the folder with a trailing '/', and no lookup is done.
    if (name.isEmpty() || QFileInfo::exists(exact))
        return exact;
    const QString found = lookups ? lookups->find(folder, name) : FindFileCaseInsensitive(folder, name);
    return found.isEmpty() ? exact : found;
}

QString PackageBackgroundPath(const QString& workFolder) { return ResolveInFolder(workFolder, kBackgroundEntryName); }

QString PackagePicturePath(const QString& stored, const QString& workFolder, FolderLookups* lookups)
{
    const QString name = StoredPathFileName(stored);
    // "." and ".." would name the working folder or its parent instead of a file in it.
    if (name.isEmpty() || name == u"." || name == u"..")
        return {};
    return ResolveInFolder(workFolder, name, lookups);
}

QString RecoveredPicturePath(const QString& stored, const QString& workFolder, FolderLookups* lookups)
{
    const QString asStored = ToNative(stored);
    // Only an absolute path to an existing regular file is used as stored. Anything else goes
    // through the package rule.
    if (QFileInfo(asStored).isAbsolute() && QFileInfo(asStored).isFile())
        return asStored;
    return PackagePicturePath(stored, workFolder, lookups);
}

QString LegacyBackgroundPath(const QString& stored, const QString& layoutFolder, bool* outside)
{
    if (outside)
        *outside = false;
    if (stored.isEmpty())
        return {};
    const qsizetype cut = LastSeparator(stored);
    if (cut >= 0) {
        const QString folderPart = stored.left(cut);
        // Only the last folder of the stored path is kept:
        // "C:\Menus\Lunch_SupportFiles\Lunch-TABLORBGD.jpg" becomes
        // "Lunch_SupportFiles/Lunch-TABLORBGD.jpg" below the layout folder.
        const QString lastFolder = StoredPathFileName(folderPart);
        return UnderFolder(layoutFolder, lastFolder + u'/' + stored.mid(cut + 1), nullptr, outside);
    }
    // A name without '-' has no base in front of it: the support folder is
    // then just "_SupportFiles", as older versions looked it up.
    const qsizetype minus = stored.lastIndexOf(u'-');
    const QString base = minus >= 0 ? stored.left(minus) : QString();
    return UnderFolder(layoutFolder, base + kLegacySupportFolderSuffix + u'/' + stored, nullptr, outside);
}

QString LegacyPicturePath(const QString& stored, const QString& layoutFolder, const QString& layoutBaseName,
                          FolderLookups* lookups, bool* outside)
{
    if (outside)
        *outside = false;
    if (stored.isEmpty())
        return {};
    // With base "Lunch", "D:\Old\Lunch_SupportFiles\a.jpg" becomes "Lunch_SupportFiles\a.jpg".
    // UnderFolder turns its '\' into '/' before joining.
    const qsizetype at = stored.indexOf(layoutBaseName + kLegacySupportFolderSuffix);
    return UnderFolder(layoutFolder, at >= 0 ? stored.mid(at) : stored, lookups, outside);
}

} // namespace sw
