// --thumbnail: a small picture of a layout package for file managers, composed
// the way the editor's preview composes it, from the background's working copy.
#include "cli/cli.h"
#include "cli/cli_support.h"
#include "platform/private_work_folder.h"

#include "fonts/layout_fonts.h"
#include "layout_io/layout_loader.h"
#include "platform/imaging.h"
#include "render/compose.h"
#include "render/geometry.h"
#include "render/proxies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace sw::cli {

namespace {

// File managers ask for 128 to 1024 pixels; anything far beyond is a mistake.
constexpr int kMaxThumbnailSize = 4096;

// The background the preview would show: the working copy the package carries,
// else the background itself, reduced in memory the way the editor reduces it
// when both sides exceed the working-copy limit.
Bitmap PreviewBackground(const QString& workFolder, const QString& backgroundPath)
{
    const QString proxy = QDir(workFolder).filePath(kBackgroundProxyFileName);
    if (QFileInfo::exists(proxy)) {
        Bitmap image = Bitmap::FromFile(proxy);
        if (!image.IsNull())
            return image;
    }
    Bitmap image = Bitmap::FromFile(backgroundPath);
    if (image.Width() > kProxyLimit && image.Height() > kProxyLimit)
        return ScaledCopy(image, kProxyLimit);
    return image;
}

} // namespace

std::optional<ThumbnailRequest> ParseThumbnailArgs(const QStringList& args, QString& error)
{
    if (args.size() != 3) {
        error = QStringLiteral("--thumbnail takes PACKAGE OUT.png SIZE");
        return std::nullopt;
    }
    bool ok = false;
    const int size = args[2].toInt(&ok);
    if (!ok || size < 1 || size > kMaxThumbnailSize) {
        error = QStringLiteral("the thumbnail size must be a whole number from 1 to %1, not '%2'")
                    .arg(kMaxThumbnailSize)
                    .arg(args[2]);
        return std::nullopt;
    }
    if (args[0].isEmpty() || args[1].isEmpty()) {
        error = QStringLiteral("--thumbnail takes PACKAGE OUT.png SIZE");
        return std::nullopt;
    }
    return ThumbnailRequest{args[0], args[1], size};
}

std::optional<QImage> RenderThumbnail(const QString& packagePath, int size, QString& error)
{
    const QFileInfo package(packagePath);
    if (!package.isFile()) {
        error = QStringLiteral("cannot read %1").arg(packagePath);
        return std::nullopt;
    }
    PrivateWorkFolder work;
    if (!work.isValid() || !QDir(work.path()).mkdir(QStringLiteral("work"))) {
        error = QStringLiteral("cannot create a temporary working folder");
        return std::nullopt;
    }
    // The loader tells a package by its name; a file manager may hand us a
    // package under any name (a lower-case extension, a copy of a remote file),
    // so it is read through a link with a package's name.
    const QString link = QDir(work.path()).filePath(QStringLiteral("Thumbnail_LAYOUT.TABLOR"));
    if (!QFile::link(package.absoluteFilePath(), link)) {
        error = QStringLiteral("cannot read %1").arg(packagePath);
        return std::nullopt;
    }
    const QString workFolder = QDir(work.path()).filePath(QStringLiteral("work"));
    MenuBoard board;
    NoFontCheck noFontCheck;
    LoadReport report;
    if (!LoadLayoutFile(link, workFolder, board, &noFontCheck, report)) {
        error = report.unpackError.isEmpty()
                    ? QStringLiteral("%1 is not a layout package").arg(packagePath)
                    : QStringLiteral("cannot read the layout package %1: %2")
                          .arg(packagePath, QString(report.unpackError).replace(link, packagePath));
        return std::nullopt;
    }
    RegisterLayoutFonts(workFolder);

    Bitmap image = PreviewBackground(workFolder, board.BackgroundFileName);
    if (image.IsNull()) {
        error = QStringLiteral("the background image of %1 cannot be read").arg(packagePath);
        return std::nullopt;
    }
    // Window pixels are the image's pixels, as in a full-resolution save.
    BoardGeometry geometry;
    PlaceBoard(geometry, {0, 0, image.Width() + 1, image.Height() + 1}, std::nullopt,
               BoardImageInfo{std::uint32_t(image.Width()), std::uint32_t(image.Height()), image.VerticalResolution()});
    ComputeStripGrid(geometry, board);
    {
        Graphics g(image);
        if (g.GetLastStatus() != Status::Ok) {
            error = QStringLiteral("the background image of %1 cannot be drawn on").arg(packagePath);
            return std::nullopt;
        }
        if (board.WhitePrintBackground)
            g.FillRectangle(QColor(255, 255, 255, 255), RectF{0, 0, float(image.Width()), float(image.Height())});
        ComposeContext context;
        // The board as the shop shows it: no "[]" placeholders of empty texts.
        context.flags.SaveRenderActive = true;
        context.flags.WhitePrint = board.WhitePrintBackground;
        ComposeBoard(board, geometry, g, context);
    }
    // Never larger than the board itself.
    const int longer = std::max(image.Width(), image.Height());
    const int target = std::min(size, longer);
    return image.image().scaled(target, target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

int RunThumbnail(const QStringList& args, QTextStream& out, QTextStream& err)
{
    Q_UNUSED(out);
    QString error;
    const std::optional<ThumbnailRequest> request = ParseThumbnailArgs(args, error);
    if (!request)
        return Fail(err, error);
    const std::optional<QImage> thumbnail = RenderThumbnail(request->package, request->size, error);
    if (!thumbnail)
        return Fail(err, error);
    // Written under a temporary name and renamed, so a failure leaves no file.
    if (Bitmap(*thumbnail).Save(request->out, QString::fromLatin1(kMimePng)) != Status::Ok)
        return Fail(err, QStringLiteral("cannot write %1").arg(request->out));
    return 0;
}

} // namespace sw::cli
