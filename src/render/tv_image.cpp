/*
 * Renders the board onto its background image and writes the result as a JPEG, either to the
 * caller's output path or, for a print, as the print image in the program data folder.
 * RenderTvImage uses a background the caller already decoded or reads it from disk, draws through
 * ComposeBoard with the save-render flags set, may turn a portrait image, then saves and flushes
 * the folder.
 */
#include "render/tv_image.h"

#include "platform/files.h"
#include "render/rotation_choice.h"

#include <QDir>
#include <QFileInfo>

namespace sw {

QString PrintImagePath(const QString& programDataFolder)
{
    return QDir(programDataFolder).filePath(kPrintImageFileName);
}

QString RenderTvImage(const MenuBoard& board, BoardGeometry& geometry, const TvImageRequest& request,
                      const ComposeContext& context)
{
    Bitmap image = request.decodedBackground ? *request.decodedBackground : Bitmap::FromFile(request.backgroundPath);
    // A null image (an unreadable background) ends the render with an empty path, which callers
    // read as failure.
    if (image.IsNull())
        return {};
    // Palette images (a GIF background) cannot be drawn on; the TV image is a
    // JPEG anyway, so work on plain 32-bit pixels.
    if (image.IsIndexed() || image.image().format() != QImage::Format_RGB32)
        image.image().convertTo(QImage::Format_RGB32);
    const int width = image.Width();
    const int height = image.Height();
    {
        Graphics graphics(image);
        if (graphics.GetLastStatus() != Status::Ok)
            return {};
        if (board.WhitePrintBackground)
            graphics.FillRectangle(QColor(255, 255, 255, 255), RectF{0, 0, float(width), float(height)});
        // The caller's context is copied, so the save-render and print flags stay local to this
        // render.
        ComposeContext saveContext = context;
        saveContext.flags.SaveRenderActive = true;
        saveContext.flags.PrintRender = request.print;
        if (!ComposeBoard(board, geometry, graphics, saveContext))
            return {};
    }

    // Only portrait images are asked about. For a 1080 x 1920 background, RotationClockwise saves
    // a 1920 x 1080 JPEG, and any other answer leaves the image as drawn.
    if (!request.print && width < height && request.chooseRotation) {
        const int choice = request.chooseRotation();
        if (choice == RotationClockwise)
            image.RotateFlip(RotateFlipType::Rotate90FlipNone);
        else if (choice == RotationCounterClockwise)
            image.RotateFlip(RotateFlipType::Rotate270FlipNone);
    }

    const QString output = request.print ? PrintImagePath(request.programDataFolder) : request.outputPath;
    if (output.isEmpty())
        return {};
    QDir().mkpath(QFileInfo(output).absolutePath());
    if (image.Save(output, QString::fromLatin1(kMimeJpeg), kTvImageJpegQuality) != Status::Ok)
        return {};
    // The image is often carried away on a flash drive right after saving.
    FsyncFolder(QFileInfo(output).absolutePath());
    return output;
}

} // namespace sw
