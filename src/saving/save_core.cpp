#include "saving/save_core.h"

#include "fonts/font_inventory.h"
#include "fonts/font_rule.h"
#include "fonts/font_substitutes.h"
#include "layout_io/document_writer.h"
#include "layout_io/font_list_file.h"
#include "layout_io/naming.h"
#include "layout_io/package.h"
#include "platform/files.h"
#include "platform/imaging.h"
#include "render/compose.h"
#include "render/tv_image.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>

#include <optional>

namespace sw {
namespace {

// A name beside `path` that no file has: path + suffix, numbered when taken.
QString FreeNameBeside(const QString& path, const QString& suffix)
{
    const QString first = path + suffix;
    if (!QFileInfo::exists(first) && !QFileInfo(first).isSymLink())
        return first;
    for (int n = 1; n < 10000; ++n) {
        const QString candidate = path + QStringLiteral(".%1").arg(n) + suffix;
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink())
            return candidate;
    }
    return {};
}

// A JPEG written in full: its header reads with the expected size and the
// file ends with the end-of-image marker.
bool TvImageIsComplete(const QString& path, QSize expected)
{
    QImageReader reader(path, "jpeg");
    if (reader.size() != expected)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 4 || !file.seek(file.size() - 2))
        return false;
    return file.read(2) == QByteArray("\xFF\xD9", 2);
}

// An existing target that is not a plain file (a folder of that name, say)
// cannot be replaced by a rename; find that out before anything is written.
bool BlockedTarget(const QString& path)
{
    const QFileInfo info(path);
    return (info.exists() || info.isSymLink()) && (!info.isFile() || info.isSymLink());
}

// The full-resolution composition without an image to keep: what a save
// composes, so the text painter reports the fonts.
bool ComposeForFonts(const MenuBoard& board, BoardGeometry& geometry, const Bitmap& background,
                     const ComposeContext& context)
{
    Bitmap image = background;
    if (image.IsIndexed() || image.image().format() != QImage::Format_RGB32)
        image.image().convertTo(QImage::Format_RGB32);
    Graphics graphics(image);
    if (graphics.GetLastStatus() != Status::Ok)
        return false;
    ComposeContext saveContext = context;
    saveContext.flags.SaveRenderActive = true;
    return ComposeBoard(board, geometry, graphics, saveContext);
}

SaveResult Failed(SaveResult result, const QString& error, const QStringList& temporaries = {})
{
    for (const QString& t : temporaries)
        if (!t.isEmpty())
            QFile::remove(t);
    result.ok = false;
    result.error = error;
    return result;
}

} // namespace

QStringList PicturePathsOfBoard(const MenuBoard& board)
{
    QStringList paths;
    for (int c = 0; c < board.usedColumns(); ++c)
        for (int r = 0; r < board.usedRows(); ++r)
            if (!board.strip(c, r).SubImageFileName.isEmpty())
                paths << board.strip(c, r).SubImageFileName;
    return paths;
}

SaveResult SaveLayoutFiles(const MenuBoard& editedBoard, const SaveRequest& request)
{
    // The TV image shows the board as the package will bring it back, placed
    // at the background's own pixels: the editor's save, --save and
    // --render-tv of one package on one computer give one picture.
    const MenuBoard board = BoardAsStored(editedBoard);
    SaveResult result;
    result.packagePath = request.packagePath;
    if (!IsPackagePath(request.packagePath) || !request.packagePath.endsWith(kPackageExtension))
        return Failed(result, QStringLiteral("the package name must end in \".TABLOR\": %1").arg(request.packagePath));
    if (request.writeTvImage)
        result.tvImagePath = TvImagePathForPackage(request.packagePath);
    const QString& package = result.packagePath;
    const QString& tvImage = result.tvImagePath;

    const QFileInfo folder(QFileInfo(package).absolutePath());
    if (!folder.isDir())
        return Failed(result, QStringLiteral("the folder %1 does not exist").arg(folder.filePath()));
    for (const QString& target : {package, tvImage}) {
        if (target.isEmpty())
            continue;
        if (BlockedTarget(target))
            return Failed(result, QStringLiteral("%1 is in the way and is not a file").arg(target));
        if (!request.replaceExisting && QFileInfo::exists(target))
            return Failed(result, QStringLiteral("%1 exists already").arg(target));
    }

    // The full-resolution composition: the TV image, and on the way the font
    // files the texts use, copied into the working folder for the package.
    const Bitmap background = Bitmap::FromFile(board.BackgroundFileName);
    if (background.IsNull())
        return Failed(result, QStringLiteral("the background image %1 cannot be read").arg(board.BackgroundFileName));
    BoardGeometry geometry;
    const BoardImageInfo info{std::uint32_t(background.Width()), std::uint32_t(background.Height()),
                              background.VerticalResolution()};
    PlaceBoard(geometry, {0, 0, background.Width() + 1, background.Height() + 1}, std::nullopt, info);
    ComputeStripGrid(geometry, board);
    if (!QDir().mkpath(request.workFolder))
        return Failed(result, QStringLiteral("cannot create the working folder %1").arg(request.workFolder));

    LayoutFontCollector fonts(request.workFolder);
    ComposeContext context;
    context.fonts = &fonts;
    QString tvTemporary;
    if (request.writeTvImage) {
        tvTemporary = FreeNameBeside(tvImage, QStringLiteral(".saving"));
        if (tvTemporary.isEmpty())
            return Failed(result, QStringLiteral("no free temporary name beside %1").arg(tvImage));
        TvImageRequest tv;
        tv.backgroundPath = board.BackgroundFileName;
        tv.decodedBackground = &background;
        tv.outputPath = tvTemporary;
        tv.chooseRotation = request.chooseRotation;
        int rotation = 0;
        if (request.chooseRotation)
            tv.chooseRotation = [&] { return rotation = request.chooseRotation(); };
        if (RenderTvImage(board, geometry, tv, context).isEmpty())
            return Failed(result, QStringLiteral("cannot write the TV image %1").arg(tvImage), {tvTemporary});
        const bool turned = background.Width() < background.Height() && (rotation == 1 || rotation == 2);
        const QSize tvSize = turned ? QSize(background.Height(), background.Width())
                                    : QSize(background.Width(), background.Height());
        if (!FsyncFile(tvTemporary) || !TvImageIsComplete(tvTemporary, tvSize))
            return Failed(result, QStringLiteral("the TV image %1 could not be written in full").arg(tvImage),
                          {tvTemporary});
    } else if (!ComposeForFonts(board, geometry, background, context)) {
        return Failed(result, QStringLiteral("the board could not be composed on its background"));
    }

    // The package, complete and verified under its temporary name.
    PackRequest pack;
    pack.packagePath = package;
    pack.workFolder = request.workFolder;
    pack.backgroundSource = board.BackgroundFileName;
    pack.documentText = WriteLayoutDocument(board, kBackgroundEntryName);
    pack.picturePaths = PicturePathsOfBoard(board);
    pack.layoutFontList = fonts.LayoutFontList();
    result.layoutFontList = pack.layoutFontList;
    const QString archive = FreeTemporaryArchivePath(package);
    if (archive.isEmpty())
        return Failed(result, QStringLiteral("no free temporary name beside %1").arg(package), {tvTemporary});
    QStringList missingSources;
    QString error;
    if (!BuildPackageArchive(pack, archive, &error, &missingSources))
        return Failed(result, error, {tvTemporary, archive});

    for (const QString& picture : pack.picturePaths)
        if (missingSources.contains(picture) && !result.missingPictures.contains(picture))
            result.missingPictures << picture;
    QStringList missingFonts = fonts.Missing();
    for (const FontFileEntry& font : ParseLayoutFontList(pack.layoutFontList))
        if (FindFileCaseInsensitive(request.workFolder, font.file).isEmpty() && !missingFonts.contains(font.family))
            missingFonts << font.family;
    for (const QString& family : missingFonts) {
        const bool sameWidths = ChooseFont(family).source == FontSource::Substitute && HasMetricSubstitute(family);
        (sameWidths ? result.metricSubstitutedFonts : result.missingFonts) << family;
    }

    // Commit: the package, then its TV image. Each rename is flushed with its
    // folder before the next step; a failure here is a failed save.
    if (!ReplaceFileAtomically(archive, package))
        return Failed(result, QStringLiteral("cannot put the package in place as %1").arg(package),
                      {tvTemporary, archive});
    if (!tvTemporary.isEmpty() && !ReplaceFileAtomically(tvTemporary, tvImage))
        return Failed(result, QStringLiteral("the package was saved but the TV image %1 could not be put in place").arg(tvImage),
                      {tvTemporary});
    result.earlierPackageRemoved = RemoveEarlierPackage(package);
    if (!FsyncFolder(folder.filePath()))
        return Failed(result, QStringLiteral("the folder %1 could not be flushed to its drive").arg(folder.filePath()));
    result.ok = true;
    return result;
}

} // namespace sw
