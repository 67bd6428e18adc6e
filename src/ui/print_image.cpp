/*
 * Fits an image file onto a printed page and prints it there. PrintImageFile reads the file and
 * takes the image's resolution from its dots per metre. PrintedImageRect then gives it a centred
 * rectangle inside the printable area, and the image is painted into that rectangle.
 * SetPageOrientationFor reads only the image's size, so the page can be turned before the print
 * dialog opens.
 */
#include "ui/print_image.h"

#include "editor/preview_painter.h"

#include <QImageReader>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace sw {

namespace {
constexpr double kMetresPerInch = 0.0254;
constexpr double kDefaultDpi = 96.0;
}

QRectF PrintedImageRect(QSizeF pixels, double dpiX, double dpiY, const QRectF& page)
{
    if (pixels.isEmpty() || page.isEmpty())
        return {};
    // Images with no stored resolution report zero dots per metre; they are sized as if at 96 dpi.
    if (dpiX <= 0)
        dpiX = kDefaultDpi;
    if (dpiY <= 0)
        dpiY = kDefaultDpi;
    // The proportions of the image as printed at its own resolution.
    QSizeF size(pixels.width() / dpiX, pixels.height() / dpiY);
    // The smaller ratio lets one side fill the page. For example, 1920 x 1080 at 96 dpi is 20 x
    // 11.25 inches. On a 1000 x 800 page the ratios are 50 and about 71, so the image becomes 1000
    // x 562.5, with 118.75 left above and below.
    size *= std::min(page.width() / size.width(), page.height() / size.height());
    const QPointF corner(page.left() + (page.width() - size.width()) / 2, page.top() + (page.height() - size.height()) / 2);
    return QRectF(corner, size);
}

void SetPageOrientationFor(const QString& imagePath, QPrinter& printer)
{
    const QSize size = QImageReader(imagePath).size();
    if (size.isValid())
        printer.setPageOrientation(PrintsLandscape(size) ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool PrintImageFile(const QString& imagePath, QPrinter& printer)
{
    QImageReader reader(imagePath);
    // The print image is the full-resolution board; allow what a large
    // background needs.
    reader.setAllocationLimit(1024);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRectF target = PrintedImageRect(image.size(), image.dotsPerMeterX() * kMetresPerInch,
                                           image.dotsPerMeterY() * kMetresPerInch, QRectF(QPointF(0, 0), page.size()));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    return painter.end();
}

} // namespace sw
