// Bitmaps: loading, creating, cloning, pixels, turning and saving.
#include "platform/imaging.h"
#include "platform/saturate.h"

#include <QFileInfo>
#include <QImageIOHandler>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace sw {

namespace {

// Converts between dots per inch and the dots per metre QImage stores: 96 dpi / 0.0254 = 3779.5,
// which SetResolution rounds to 3780.
constexpr double kMetresPerInch = 0.0254;
constexpr double kDefaultDpi = 96.0;

// A board photograph may be large (print backgrounds of 8000 x 6000 and
// more), so the limit sits far above Qt's 128 MB default, yet a corrupt header
// claiming a gigantic canvas is still refused instead of exhausting memory.
std::atomic<int> g_allocationLimitMB{1024};

// Maps the turn or flip Qt's reader reports to its EXIF orientation value; no transformation, or
// any combination not listed, gives 1.
int ExifFromTransformation(QImageIOHandler::Transformations t)
{
    switch (int(t)) {
    case QImageIOHandler::TransformationMirror: return 2;
    case QImageIOHandler::TransformationRotate180: return 3;
    case QImageIOHandler::TransformationFlip: return 4;
    case QImageIOHandler::TransformationFlipAndRotate90: return 5;
    case QImageIOHandler::TransformationRotate90: return 6;
    case QImageIOHandler::TransformationMirrorAndRotate90: return 7;
    case QImageIOHandler::TransformationRotate270: return 8;
    default: return 1;
    }
}

// The Qt writer format for each of the five MIME constants; any other string gives an empty name,
// which HasEncoder reads as no encoder.
QByteArray QtFormatForMime(const QString& mime)
{
    if (mime == QLatin1String(kMimeJpeg)) return "jpeg";
    if (mime == QLatin1String(kMimePng)) return "png";
    if (mime == QLatin1String(kMimeGif)) return "gif";
    if (mime == QLatin1String(kMimeTiff)) return "tiff";
    if (mime == QLatin1String(kMimeBmp)) return "bmp";
    return {};
}

// The formats listed here are the ones IsIndexed reports, and the Graphics constructor refuses a
// bitmap in any of them.
bool IsPaintableFormat(QImage::Format f)
{
    switch (f) {
    case QImage::Format_Invalid:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
    case QImage::Format_Alpha8:
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
        return false;
    default: return true;
    }
}

// Counts four bytes per pixel, as for ARGB32, against the limit read at each call: 16384 x 16384 x
// 4 is exactly 1024 MB and still fits the default.
bool FitsAllocationLimit(qint64 width, qint64 height)
{
    const qint64 bytes = width * height * 4;
    return bytes <= qint64(g_allocationLimitMB.load()) * 1024 * 1024;
}

} // namespace

// An all-zero operand is skipped rather than pulling the union to the origin: {0,0,10,10} with
// {5,5,10,10} gives {0,0,15,15}.
RectF RectF::Union(const RectF& a, const RectF& b)
{
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    const float left = std::min(a.X, b.X);
    const float top = std::min(a.Y, b.Y);
    const float right = std::max(a.Right(), b.Right());
    const float bottom = std::max(a.Bottom(), b.Bottom());
    return RectF{left, top, right - left, bottom - top};
}

Bitmap::Bitmap() : status_(Status::InvalidParameter) { }

// Size is checked before the limit and the limit before allocating, so a bad size never reaches
// QImage; a null QImage after allocation means the memory was not available.
Bitmap::Bitmap(int width, int height)
{
    if (width <= 0 || height <= 0) {
        status_ = Status::InvalidParameter;
        return;
    }
    if (!FitsAllocationLimit(width, height)) {
        status_ = Status::OutOfMemory;
        return;
    }
    image_ = QImage(width, height, QImage::Format_ARGB32);
    if (image_.isNull()) {
        status_ = Status::OutOfMemory;
        return;
    }
    // A new QImage's pixels are uninitialised; filling with 0 makes every pixel transparent black.
    image_.fill(0);
    SetResolution(kDefaultDpi, kDefaultDpi);
}

Bitmap::Bitmap(QImage image) : image_(std::move(image))
{
    // Only a null image is rejected; any format is accepted, and IsIndexed decides later whether
    // it can be drawn on.
    status_ = image_.isNull() ? Status::InvalidParameter : Status::Ok;
}

QSize DeclaredImageSize(const QString& path)
{
    // A missing path or a folder gives an invalid size without creating a reader.
    if (!QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(false);
    return reader.canRead() ? reader.size() : QSize();
}

Bitmap Bitmap::FromFile(const QString& path) { return FromFile(path, kMaxImagePixels); }

Bitmap Bitmap::FromFile(const QString& path, qint64 maxPixels)
{
    Bitmap result;
    if (!QFileInfo(path).isFile()) {
        result.status_ = Status::FileNotFound;
        return result;
    }
    QImageReader reader(path);
    reader.setAutoTransform(false);
    // Qt's limit is in megabytes too, so a file that passes the pixel checks below can still be
    // refused while decoding.
    reader.setAllocationLimit(g_allocationLimitMB.load());
    // The header's size decides before a single pixel is decoded: a few
    // hundred bytes can declare gigabytes of pixels.
    const QSize declared = reader.size();
    // A header without a readable size counts as 0 pixels, so it passes both checks and only the
    // allocation limit bounds it.
    const qint64 pixels = declared.isValid() ? qint64(declared.width()) * declared.height() : 0;
    if (pixels > kMaxImagePixels) {
        result.status_ = Status::OutOfMemory;
        return result;
    }
    // The factor keeps the aspect ratio: 8000 x 6000 (48 MP) with maxPixels 12 MP gives f = 0.5,
    // so 4000 x 3000 is decoded. A reader that cannot scale decodes at full size.
    if (maxPixels > 0 && pixels > maxPixels && reader.supportsOption(QImageIOHandler::ScaledSize)) {
        const double f = std::sqrt(double(maxPixels) / double(pixels));
        reader.setScaledSize(QSize(std::max(1, int(declared.width() * f)), std::max(1, int(declared.height() * f))));
    }
    // The orientation is taken before read(), and is kept only when the read succeeds.
    const int orientation = ExifFromTransformation(reader.transformation());
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        // Only Qt's unsupported-format error is told apart; every other read failure reports
        // GenericError.
        result.status_ = reader.error() == QImageReader::UnsupportedFormatError ? Status::UnknownImageFormat
                                                                                 : Status::GenericError;
        return result;
    }
    result.image_ = std::move(image);
    result.status_ = Status::Ok;
    result.exifOrientation_ = orientation;
    return result;
}

// A zero or negative request is raised to 1 MB; the atomic lets a change on one thread reach loads
// made on any other.
void Bitmap::SetAllocationLimitMB(int megabytes) { g_allocationLimitMB = std::max(1, megabytes); }
int Bitmap::AllocationLimitMB() { return g_allocationLimitMB.load(); }

namespace {
// QImage keeps the density as whole dots per metre, so 300 dpi comes back as
// 299.9994 and would truncate to 299 where the board's text sizing divides by
// the truncated value. Qt's JPEG reader truncates dpi to dots per metre (96
// dpi becomes 3779, 95.987 dpi), so the error is under one dot per metre,
// 0.0254 dpi: a value that close to a whole number is that number.
double DpiFromDotsPerMetre(int dpm)
{
    // No stored density, or a negative one, reads as 96 dpi.
    if (dpm <= 0) return kDefaultDpi;
    const double dpi = dpm * kMetresPerInch;
    const double whole = std::round(dpi);
    // 300 dpi is stored as 11811 dots per metre, which reads back as 299.9994 and is rounded to
    // 300; a value 0.03 or more from a whole number is left as it is.
    return std::abs(dpi - whole) < 0.0255 ? whole : dpi;
}
} // namespace

double Bitmap::HorizontalResolution() const
{
    return image_.isNull() ? 0.0 : DpiFromDotsPerMetre(image_.dotsPerMeterX());
}

double Bitmap::VerticalResolution() const
{
    return image_.isNull() ? 0.0 : DpiFromDotsPerMetre(image_.dotsPerMeterY());
}

void Bitmap::SetResolution(double dpiX, double dpiY)
{
    // A null bitmap or a non-positive density leaves the stored density unchanged.
    if (image_.isNull() || dpiX <= 0.0 || dpiY <= 0.0) return;
    image_.setDotsPerMeterX(int(std::lround(dpiX / kMetresPerInch)));
    image_.setDotsPerMeterY(int(std::lround(dpiY / kMetresPerInch)));
}

bool Bitmap::IsIndexed() const { return !image_.isNull() && !IsPaintableFormat(image_.format()); }

Bitmap Bitmap::Clone(const RectF& rect) const
{
    Bitmap result;
    if (image_.isNull()) {
        result.status_ = Status::InvalidParameter;
        return result;
    }
    const QRect area(ToDeviceCoordinate(double(rect.X)), ToDeviceCoordinate(double(rect.Y)),
                     ToDeviceCoordinate(double(rect.Width)), ToDeviceCoordinate(double(rect.Height)));
    // A rectangle that truncates to no width or height is an invalid parameter; one too large for
    // the limit is OutOfMemory.
    if (area.width() <= 0 || area.height() <= 0 || !FitsAllocationLimit(area.width(), area.height())) {
        result.status_ = area.width() <= 0 || area.height() <= 0 ? Status::InvalidParameter : Status::OutOfMemory;
        return result;
    }
    // QImage::copy zero-fills what lies outside, as the crop of a picture whose
    // percentages reach past its edge expects.
    result.image_ = image_.copy(area);
    result.status_ = result.image_.isNull() ? Status::OutOfMemory : Status::Ok;
    return result;
}

QRgb Bitmap::GetPixel(int x, int y) const
{
    // valid() checks bounds, so coordinates outside the image return 0 rather than reading past a
    // row.
    if (!image_.valid(x, y)) return 0;
    return image_.pixel(x, y);
}

Status Bitmap::SetPixel(int x, int y, QRgb argb)
{
    if (!image_.valid(x, y)) return Status::InvalidParameter;
    // The conversion changes this bitmap's format for good, not only for this write.
    if (image_.format() != QImage::Format_ARGB32 && image_.format() != QImage::Format_RGB32
        && image_.format() != QImage::Format_ARGB32_Premultiplied)
        image_.convertTo(QImage::Format_ARGB32);
    image_.setPixel(x, y, argb);
    return Status::Ok;
}

QRgb* Bitmap::ScanLine(int y)
{
    if (image_.isNull() || y < 0 || y >= image_.height()) return nullptr;
    // Converting here makes every returned row non-premultiplied 32-bit, so a premultiplied image
    // is converted too.
    if (image_.format() != QImage::Format_ARGB32 && image_.format() != QImage::Format_RGB32)
        image_.convertTo(QImage::Format_ARGB32);
    return reinterpret_cast<QRgb*>(image_.scanLine(y));
}

const QRgb* Bitmap::ConstScanLine(int y) const
{
    if (image_.isNull() || y < 0 || y >= image_.height()) return nullptr;
    // The const accessor cannot convert, so it returns nullptr for any format the mutable one
    // would convert.
    if (image_.format() != QImage::Format_ARGB32 && image_.format() != QImage::Format_RGB32) return nullptr;
    return reinterpret_cast<const QRgb*>(image_.constScanLine(y));
}

Status Bitmap::RotateFlip(RotateFlipType type)
{
    if (image_.isNull()) return Status::InvalidParameter;
    // The low two bits give quarter turns clockwise and bit 4 the flip: Rotate270FlipX (7) turns
    // by 270 degrees, then mirrors left to right.
    const int turn = int(type) & 3;
    const bool flipX = (int(type) & 4) != 0;
    // The densities are read before the turn and written back unchanged afterwards, not exchanged,
    // even after a quarter turn.
    const int dpmX = image_.dotsPerMeterX();
    const int dpmY = image_.dotsPerMeterY();
    if (turn != 0) image_ = image_.transformed(QTransform().rotate(90.0 * turn));
    if (flipX) image_ = image_.mirrored(true, false);
    // A turn must not lose the density a save writes back.
    image_.setDotsPerMeterX(dpmX);
    image_.setDotsPerMeterY(dpmY);
    return image_.isNull() ? Status::OutOfMemory : Status::Ok;
}

bool Bitmap::HasEncoder(const QString& mimeType)
{
    const QByteArray format = QtFormatForMime(mimeType);
    return !format.isEmpty() && QImageWriter::supportedImageFormats().contains(format);
}

Status Bitmap::Save(const QString& path, const QString& mimeType, std::optional<int> quality) const
{
    if (image_.isNull()) return Status::InvalidParameter;
    if (!HasEncoder(mimeType)) return Status::EncoderNotFound;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return Status::WriteFailed;
    QImageWriter writer(&file, QtFormatForMime(mimeType));
    // Out-of-range qualities are clamped: 150 is written as 100.
    if (quality) writer.setQuality(std::clamp(*quality, 0, 100));
    if (!writer.write(image_)) {
        // Discards the temporary file so the target keeps its old content.
        file.cancelWriting();
        return Status::WriteFailed;
    }
    // Only the commit replaces the target, and a failed commit reports WriteFailed too.
    return file.commit() ? Status::Ok : Status::WriteFailed;
}

} // namespace sw
