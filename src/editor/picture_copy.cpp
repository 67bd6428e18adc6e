#include "editor/picture_copy.h"

#include "platform/files.h"
#include "render/proxy_name.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sw {

namespace {

bool NameTaken(const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name);
    // Packages made on Windows differ in case: a name that matches a file
    // but for its case is taken too.
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink() || !FindFileCaseInsensitive(folder, name).isEmpty();
}

// The working copy's name, or empty when the proxy naming has none for it.
QString ProxyFileNameOf(const QString& fileName)
{
    const QString proxy = ProxyImage(fileName);
    return proxy == fileName ? QString() : proxy;
}

QString ExistingFile(const QString& path)
{
    if (QFileInfo(path).isFile())
        return path;
    const QFileInfo info(path);
    return FindFileCaseInsensitive(info.path(), info.fileName());
}

} // namespace

QString NumberedFileName(const QString& fileName, int n)
{
    const QString number = QStringLiteral("(%1)").arg(n);
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return fileName + number;
    return fileName.left(dot) + number + fileName.mid(dot);
}

std::optional<QString> FreeCopyPath(const QString& folder, const QString& sourceFileName)
{
    const QString fileName = QFileInfo(sourceFileName).fileName();
    if (fileName.isEmpty())
        return std::nullopt;
    for (int n = 1; n <= kMaxPictureCopyNumber; ++n) {
        const QString candidate = NumberedFileName(fileName, n);
        const QString proxy = ProxyFileNameOf(candidate);
        if (NameTaken(folder, candidate) || (!proxy.isEmpty() && NameTaken(folder, proxy)))
            continue;
        return QDir(folder).filePath(candidate);
    }
    return std::nullopt;
}

std::optional<QString> CopyPictureForStrip(const QString& sourcePath, const QString& workFolder)
{
    const QString source = ExistingFile(sourcePath);
    if (source.isEmpty())
        return std::nullopt;
    const std::optional<QString> target = FreeCopyPath(workFolder, QFileInfo(sourcePath).fileName());
    if (!target || !CopyFileIfAbsent(source, *target))
        return std::nullopt;
    // The preview reads the working copy when one is in use; the new picture
    // gets its own, made from the source's (which carries its brightness).
    const QString sourceProxyName = ProxyFileNameOf(QFileInfo(sourcePath).fileName());
    if (!sourceProxyName.isEmpty()) {
        const QString sourceProxy = ExistingFile(QFileInfo(source).dir().filePath(sourceProxyName));
        const QString targetProxy = QDir(workFolder).filePath(ProxyFileNameOf(QFileInfo(*target).fileName()));
        if (!sourceProxy.isEmpty() && !CopyFileIfAbsent(sourceProxy, targetProxy)) {
            QFile::remove(*target);
            return std::nullopt;
        }
    }
    return target;
}

} // namespace sw
