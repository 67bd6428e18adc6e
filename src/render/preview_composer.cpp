#include "render/preview_composer.h"

#include <QPainter>
#include <cmath>

namespace sw {

namespace {

constexpr QImage::Format kPreviewFormat = QImage::Format_ARGB32_Premultiplied;

int ToDevice(int logical, double ratio) { return int(std::lround(double(logical) * ratio)); }

} // namespace

QRect DeviceRect(const QRect& logical, double ratio)
{
    const int left = ToDevice(logical.left(), ratio);
    const int top = ToDevice(logical.top(), ratio);
    const int right = ToDevice(logical.left() + logical.width(), ratio);
    const int bottom = ToDevice(logical.top() + logical.height(), ratio);
    return QRect(left, top, right - left, bottom - top);
}

QRect LogicalCover(const QRect& device, double ratio)
{
    if (device.isEmpty() || !(ratio > 0.0))
        return {};
    const int left = int(std::floor(double(device.left()) / ratio));
    const int top = int(std::floor(double(device.top()) / ratio));
    const int right = int(std::ceil(double(device.left() + device.width()) / ratio));
    const int bottom = int(std::ceil(double(device.top() + device.height()) / ratio));
    return QRect(left, top, right - left, bottom - top);
}

const QImage& PreviewComposer::base(const Source& source)
{
    const QImage& background = source.background->image();
    const BaseKey key{background.cacheKey(), source.deviceSize, source.context.flags.WhitePrint};
    if (key == baseKey_ && !base_.isNull())
        return base_;
    baseKey_ = key;
    if (key.white) {
        base_ = QImage(source.deviceSize, kPreviewFormat);
        base_.fill(Qt::white);
    } else {
        base_ = background.scaled(source.deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(kPreviewFormat);
    }
    return base_;
}

bool PreviewComposer::ComposeAll(const MenuBoard& board, BoardGeometry& geometry, const Source& source)
{
    const Bitmap& background = *source.background;
    if (background.IsNull() || source.deviceSize.isEmpty()) {
        composed_ = Bitmap();
        return !background.IsNull();
    }
    composed_ = Bitmap(base(source));
    // Text is sized in points at the background's resolution: the composition
    // keeps that resolution and reaches the device pixels by its transform.
    composed_.SetResolution(background.HorizontalResolution(), background.VerticalResolution());
    // A palette image is what the board cannot be drawn on: it is shown bare.
    if (background.IsIndexed())
        return false;
    Graphics g(composed_);
    if (g.GetLastStatus() != Status::Ok)
        return false;
    g.ScaleTransform(float(double(source.deviceSize.width()) / double(background.Width())),
                     float(double(source.deviceSize.height()) / double(background.Height())));
    return ComposeBoard(board, geometry, g, source.context);
}

} // namespace sw
