// Graphics: rectangles, lines, images and strings drawn the way GDI+ draws them.
#include "platform/imaging.h"
#include "platform/imaging_font_face.h"
#include "platform/saturate.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

// GDI+'s dash style "Dash": three widths on, one off.
const std::vector<float> kDashPattern = {3.0f, 1.0f};

// GDI+ puts pixel centres on integer coordinates and fills a pixel when its
// centre lies in [left, right): pixels ceil(left) .. ceil(right) - 1. Qt's own
// aliased fill rounds to the nearest edge instead, which moves fractional
// rectangles by a pixel, so device rectangles are computed here.
QRect DevicePixels(const QRectF& r)
{
    const double left = std::min(r.left(), r.right());
    const double right = std::max(r.left(), r.right());
    const double top = std::min(r.top(), r.bottom());
    const double bottom = std::max(r.top(), r.bottom());
    const int x0 = ToDeviceCoordinate(std::ceil(left));
    const int x1 = ToDeviceCoordinate(std::ceil(right));
    const int y0 = ToDeviceCoordinate(std::ceil(top));
    const int y1 = ToDeviceCoordinate(std::ceil(bottom));
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

bool IsAxisAligned(const QTransform& t) { return t.type() <= QTransform::TxScale; }

const std::vector<float>& PatternOf(const Pen& pen)
{
    static const std::vector<float> none;
    if (pen.dashStyle == DashStyle::Dash) return kDashPattern;
    if (pen.dashStyle == DashStyle::Custom && !pen.dashPattern.empty()) return pen.dashPattern;
    return none;
}

// Where each visible line of a text lies: CR LF, CR and LF each end a line.
struct LineRange {
    qsizetype start = 0;
    qsizetype end = 0;
};
std::vector<LineRange> TextLineRanges(const QString& text)
{
    std::vector<LineRange> ranges;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        ranges.push_back({start, i});
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    ranges.push_back({start, text.size()});
    return ranges;
}

QStringList SplitTextLines(const QString& text)
{
    QStringList lines;
    for (const LineRange& r : TextLineRanges(text))
        lines.append(text.mid(r.start, r.end - r.start));
    return lines;
}

QString WithoutTrailingBlanks(const QString& line)
{
    qsizetype n = line.size();
    while (n > 0 && line.at(n - 1).isSpace()) --n;
    return line.left(n);
}

struct TextLayout {
    QStringList lines;
    std::vector<double> widths; // device-independent units: pixels of this surface
    double maxWidth = 0.0;
    double padding = 0.0;
    double lineSpacing = 0.0;
    double ascent = 0.0;
    double scale = 0.0; // surface pixels per reference pixel
};

TextLayout LayOut(const QString& text, const FontFace& face, double emPixels, const StringFormat& format)
{
    TextLayout layout;
    layout.scale = emPixels / kReferencePixelSize;
    // GDI+ leaves about 1/6 em of room before and after a string in a layout
    // rectangle; widths measured here include it, drawing starts after it.
    layout.padding = emPixels / 6.0;
    layout.lineSpacing = face.metrics.lineSpacing() * layout.scale;
    layout.ascent = face.metrics.ascent() * layout.scale;
    layout.lines = SplitTextLines(text);
    const bool trailing = (format.Flags & StringFormatFlagsMeasureTrailingSpaces) != 0;
    for (const QString& line : layout.lines) {
        const double w = face.advance(trailing ? line : WithoutTrailingBlanks(line)) * layout.scale;
        layout.widths.push_back(w);
        layout.maxWidth = std::max(layout.maxWidth, w);
    }
    return layout;
}

// Left edge of a box of the given width aligned in [x, x + width of layout);
// a layout without width aligns about its left edge.
double AlignedLeft(StringAlignment alignment, double x, double layoutWidth, double boxWidth)
{
    switch (alignment) {
    case StringAlignment::Center: return layoutWidth > 0 ? x + (layoutWidth - boxWidth) / 2.0 : x - boxWidth / 2.0;
    case StringAlignment::Far: return layoutWidth > 0 ? x + layoutWidth - boxWidth : x - boxWidth;
    default: return x;
    }
}

// Where line `i` of a laid-out string starts: the left edge of its first
// glyph's advance and its baseline, in pixels of the surface.
QPointF LineOrigin(const TextLayout& layout, qsizetype i, const RectF& layoutRect, StringAlignment alignment)
{
    const double lineWidth = layout.widths[size_t(i)];
    double left;
    switch (alignment) {
    case StringAlignment::Center:
        left = AlignedLeft(StringAlignment::Center, layoutRect.X, layoutRect.Width, lineWidth);
        break;
    case StringAlignment::Far:
        left = AlignedLeft(StringAlignment::Far, layoutRect.X, layoutRect.Width, lineWidth) - layout.padding;
        break;
    default: left = double(layoutRect.X) + layout.padding; break;
    }
    return {left, double(layoutRect.Y) + layout.lineSpacing * double(i) + layout.ascent};
}

// What a string's layout rectangle lets through: a side without extent
// (width or height 0) does not bound.
QRectF LayoutClip(const RectF& layoutRect)
{
    const bool boundX = layoutRect.Width > 0;
    const bool boundY = layoutRect.Height > 0;
    const double big = 1.0e7;
    return QRectF(boundX ? double(layoutRect.X) : -big, boundY ? double(layoutRect.Y) : -big,
                  boundX ? double(layoutRect.Width) : 2 * big, boundY ? double(layoutRect.Height) : 2 * big);
}

} // namespace

Graphics::Graphics(Bitmap& target)
{
    if (target.IsNull()) {
        status_ = Status::InvalidParameter;
        return;
    }
    if (target.IsIndexed()) {
        status_ = Status::UnsupportedPixelFormat;
        return;
    }
    dpiX_ = target.HorizontalResolution();
    dpiY_ = target.VerticalResolution();
    ownPainter_ = std::make_unique<QPainter>();
    if (!ownPainter_->begin(&target.image())) {
        ownPainter_.reset();
        status_ = Status::UnsupportedPixelFormat;
        return;
    }
    painter_ = ownPainter_.get();
}

Graphics::Graphics(QPainter& painter, double dpi) : painter_(&painter), dpiX_(dpi), dpiY_(dpi) { }

Graphics::Graphics(MeasureOnly, double dpiX, double dpiY) : dpiX_(dpiX), dpiY_(dpiY), measuring_(true) { }

Graphics::~Graphics()
{
    if (ownPainter_) ownPainter_->end();
}

void Graphics::ScaleTransform(float sx, float sy) { world_ = QTransform::fromScale(sx, sy) * world_; }
void Graphics::TranslateTransform(float dx, float dy) { world_ = QTransform::fromTranslate(dx, dy) * world_; }
void Graphics::ResetTransform() { world_.reset(); }
QTransform Graphics::worldTransform() const { return world_; }

double Graphics::EmPixels(const Font& font) const { return double(font.Size()) * dpiY_ / 72.0; }

void Graphics::record(const QRect& devicePixels)
{
    if (extent_ && !devicePixels.isEmpty()) *extent_ |= devicePixels;
}

void Graphics::RecordImageArea(const RectF& dest)
{
    // Smooth scaling touches the pixels the edges pass through.
    record(world_.mapRect(dest.toQRectF()).toAlignedRect().adjusted(-1, -1, 1, 1));
}

void Graphics::applyDeviceClip()
{
    // A clip is set in the painter's coordinates of the moment: the device
    // clip is set without the world transform, then the transform comes back.
    painter_->resetTransform();
    if (deviceClip_.isEmpty())
        painter_->setClipping(false);
    else
        painter_->setClipRect(deviceClip_);
    painter_->setTransform(world_);
}

void Graphics::beginVector()
{
    applyDeviceClip();
    painter_->setRenderHint(QPainter::Antialiasing, false);
}

Status Graphics::FillRectangle(const QColor& brush, const RectF& rect)
{
    if (!active()) return status_;
    if (rect.Width <= 0 || rect.Height <= 0) return Status::Ok;
    if (IsAxisAligned(world_)) {
        QRect pixels = DevicePixels(world_.mapRect(rect.toQRectF()));
        record(pixels);
        if (!painter_) return Status::Ok;
        if (!deviceClip_.isEmpty()) pixels &= deviceClip_;
        if (pixels.isEmpty()) return Status::Ok;
        painter_->resetTransform();
        painter_->setClipping(false);
        painter_->fillRect(pixels, brush);
        return Status::Ok;
    }
    record(world_.mapRect(rect.toQRectF()).toAlignedRect().adjusted(-1, -1, 1, 1));
    if (!painter_) return Status::Ok;
    beginVector();
    painter_->fillRect(rect.toQRectF(), brush);
    return Status::Ok;
}

Status Graphics::DrawRectangle(const Pen& pen, const RectF& r)
{
    if (!active()) return status_;
    if (r.Width < 0 || r.Height < 0) return Status::InvalidParameter;
    // A rectangle is four lines meeting in mitre joins; drawn as lines from
    // corner to corner extended by half a width, the corners come out square.
    const float half = std::max(pen.width, 1.0f) / 2.0f;
    if (PatternOf(pen).empty() && IsAxisAligned(world_)) {
        const RectF outer{r.X - half, r.Y - half, r.Width + 2 * half, r.Height + 2 * half};
        const float w = 2 * half;
        if (r.Width <= w || r.Height <= w) return FillRectangle(pen.color, outer);
        FillRectangle(pen.color, RectF{outer.X, outer.Y, outer.Width, w});
        FillRectangle(pen.color, RectF{outer.X, outer.Bottom() - w, outer.Width, w});
        FillRectangle(pen.color, RectF{outer.X, outer.Y + w, w, outer.Height - 2 * w});
        FillRectangle(pen.color, RectF{outer.Right() - w, outer.Y + w, w, outer.Height - 2 * w});
        return Status::Ok;
    }
    DrawLine(pen, r.X - half, r.Y, r.Right() + half, r.Y);
    DrawLine(pen, r.Right(), r.Y + half, r.Right(), r.Bottom() - half);
    DrawLine(pen, r.Right() + half, r.Bottom(), r.X - half, r.Bottom());
    DrawLine(pen, r.X, r.Bottom() - half, r.X, r.Y + half);
    return Status::Ok;
}

Status Graphics::DrawLine(const Pen& pen, float x1, float y1, float x2, float y2)
{
    if (!active()) return status_;
    const float width = std::max(pen.width, 1.0f);
    const bool horizontal = y1 == y2;
    const bool vertical = x1 == x2;
    if ((horizontal || vertical) && IsAxisAligned(world_)) {
        // Flat caps: the line covers exactly its length; dashes are laid along
        // it in pen widths, starting with a dash at the first point.
        const float length = horizontal ? std::abs(x2 - x1) : std::abs(y2 - y1);
        const float dir = horizontal ? (x2 >= x1 ? 1.0f : -1.0f) : (y2 >= y1 ? 1.0f : -1.0f);
        auto segment = [&](float from, float to) {
            const float a = std::min(from, to);
            const float b = std::max(from, to);
            if (horizontal)
                FillRectangle(pen.color, RectF{x1 + dir * a - (dir < 0 ? (b - a) : 0.0f), y1 - width / 2, b - a, width});
            else
                FillRectangle(pen.color, RectF{x1 - width / 2, y1 + dir * a - (dir < 0 ? (b - a) : 0.0f), width, b - a});
        };
        const auto& pattern = PatternOf(pen);
        if (pattern.empty()) {
            segment(0.0f, length);
            return Status::Ok;
        }
        float pos = 0.0f;
        for (size_t i = 0; pos < length; i = (i + 1) % pattern.size()) {
            const float step = std::max(pattern[i], 0.01f) * width;
            if (i % 2 == 0) segment(pos, std::min(pos + step, length));
            pos += step;
        }
        return Status::Ok;
    }
    const double reach = double(width) + 1.0;
    record(world_.mapRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized().adjusted(-reach, -reach, reach, reach))
               .toAlignedRect()
               .adjusted(-1, -1, 1, 1));
    if (!painter_) return Status::Ok;
    beginVector();
    QPen qpen(pen.color, pen.width <= 0.0f ? 0.0 : double(pen.width), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    const auto& pattern = PatternOf(pen);
    if (!pattern.empty()) qpen.setDashPattern(QList<qreal>(pattern.begin(), pattern.end()));
    painter_->setPen(qpen);
    painter_->drawLine(QPointF(x1, y1), QPointF(x2, y2));
    return Status::Ok;
}

Status Graphics::DrawImage(const Bitmap& image, const RectF& dest)
{
    if (!active()) return status_;
    if (image.IsNull()) return Status::InvalidParameter;
    RecordImageArea(dest);
    if (!painter_) return Status::Ok;
    if (clipInvariantImages_ && painter_->device()) {
        // Only what lies on the target is scaled, whatever the clip.
        const QRect device(0, 0, painter_->device()->width(), painter_->device()->height());
        const QRect layerRect = world_.mapRect(dest.toQRectF()).toAlignedRect().adjusted(-1, -1, 1, 1) & device;
        if (layerRect.isEmpty() || (!deviceClip_.isEmpty() && !layerRect.intersects(deviceClip_))) return Status::Ok;
        QImage layer(layerRect.size(), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        {
            QPainter lp(&layer);
            lp.setRenderHint(QPainter::SmoothPixmapTransform, true);
            lp.setTransform(world_ * QTransform::fromTranslate(-layerRect.x(), -layerRect.y()));
            lp.drawImage(dest.toQRectF(), image.image());
        }
        painter_->resetTransform();
        if (deviceClip_.isEmpty())
            painter_->setClipping(false);
        else
            painter_->setClipRect(deviceClip_);
        painter_->drawImage(layerRect.topLeft(), layer);
        return Status::Ok;
    }
    applyDeviceClip();
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter_->drawImage(dest.toQRectF(), image.image());
    return Status::Ok;
}

Status Graphics::DrawImage(const Bitmap& image, float x, float y)
{
    if (image.IsNull()) return active() ? Status::InvalidParameter : status_;
    const double w = image.Width() * dpiX_ / image.HorizontalResolution();
    const double h = image.Height() * dpiY_ / image.VerticalResolution();
    return DrawImage(image, RectF{x, y, float(w), float(h)});
}

RectF Graphics::MeasureString(const QString& text, const Font& font, const RectF& layoutRect,
                              const StringFormat& format) const
{
    if (text.isEmpty()) return RectF{layoutRect.X, layoutRect.Y, 0.0f, 0.0f};
    const TextLayout layout = LayOut(text, font.face(), EmPixels(font), format);
    const double width = layout.maxWidth + 2.0 * layout.padding;
    const double height = layout.lineSpacing * double(layout.lines.size());
    const double left = AlignedLeft(format.Alignment, layoutRect.X, layoutRect.Width, width);
    return RectF{float(left), layoutRect.Y, float(width), float(height)};
}

RectF Graphics::MeasureString(const QString& text, const Font& font, QPointF origin, const StringFormat& format) const
{
    return MeasureString(text, font, RectF{float(origin.x()), float(origin.y()), 0.0f, 0.0f}, format);
}

Status Graphics::DrawString(const QString& text, const Font& font, const RectF& layoutRect,
                            const StringFormat& format, const QColor& brush)
{
    if (!active()) return status_;
    if (text.isEmpty()) return Status::Ok;
    const TextLayout layout = LayOut(text, font.face(), EmPixels(font), format);
    // The clip is set as whole device pixels: a fractional clip rectangle
    // makes Qt rasterise a clip mask for every string, which dominated the
    // preview redraw. GDI+ clips to whole pixels too.
    const bool boundX = layoutRect.Width > 0;
    const bool boundY = layoutRect.Height > 0;
    const QRectF logical = LayoutClip(layoutRect);
    // Where the glyphs can reach: the laid-out box with an em of room on
    // every side for overhangs, cut by the layout rectangle's clip.
    const double em = EmPixels(font);
    const double boxWidth = layout.maxWidth + 2.0 * layout.padding;
    const QRectF box(AlignedLeft(format.Alignment, layoutRect.X, layoutRect.Width, boxWidth) - em,
                     double(layoutRect.Y) - em, boxWidth + 2.0 * em,
                     layout.lineSpacing * double(layout.lines.size()) + 2.0 * em);
    const QRectF reach = boundX || boundY ? box.intersected(logical) : box;
    const QRect clip = IsAxisAligned(world_) ? DevicePixels(world_.mapRect(logical)) : QRect();
    record(IsAxisAligned(world_) ? DevicePixels(world_.mapRect(reach)).adjusted(-1, -1, 1, 1)
                                 : world_.mapRect(reach).toAlignedRect().adjusted(-1, -1, 1, 1));
    if (!painter_) return Status::Ok;
    painter_->resetTransform();
    if (boundX || boundY) {
        if (IsAxisAligned(world_)) {
            const QRect kept = deviceClip_.isEmpty() ? clip : clip & deviceClip_;
            if (kept.isEmpty()) return Status::Ok;
            painter_->setClipRect(kept);
        } else {
            painter_->setClipPath(world_.map([&] {
                QPainterPath path;
                path.addRect(logical);
                return path;
            }()));
            if (!deviceClip_.isEmpty()) painter_->setClipRect(deviceClip_, Qt::IntersectClip);
        }
    } else if (!deviceClip_.isEmpty()) {
        painter_->setClipRect(deviceClip_);
    } else {
        painter_->setClipping(false);
    }
    painter_->setTransform(world_);
    // Glyphs are antialiased whatever the hint: GDI+'s other modes have no
    // counterpart on an image here, and grey-only edges keep colours clean.
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->setFont(font.face().font);
    painter_->setPen(brush);
    painter_->scale(layout.scale, layout.scale);
    for (qsizetype i = 0; i < layout.lines.size(); ++i) {
        const QString& line = layout.lines.at(i);
        if (line.isEmpty()) continue;
        const QPointF origin = LineOrigin(layout, i, layoutRect, format.Alignment);
        painter_->drawText(QPointF(origin.x() / layout.scale, origin.y() / layout.scale), line);
    }
    painter_->setClipping(false);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    return Status::Ok;
}

RectF MeasureStringInk(const QString& text, const Font& font, double emPixels, const RectF& layoutRect,
                       const StringFormat& format, qsizetype from, qsizetype length)
{
    const qsizetype to = length < 0 ? text.size() : std::min(text.size(), from + length);
    from = std::max<qsizetype>(from, 0);
    if (from >= to || !(emPixels > 0.0))
        return RectF{};
    const TextLayout layout = LayOut(text, font.face(), emPixels, format);
    const std::vector<LineRange> ranges = TextLineRanges(text);
    QRectF ink;
    for (size_t i = 0; i < ranges.size(); ++i) {
        const qsizetype a = std::max(from, ranges[i].start);
        const qsizetype b = std::min(to, ranges[i].end);
        if (a >= b)
            continue;
        const QString line = layout.lines.at(qsizetype(i));
        // Where DrawString draws the line.
        const QPointF origin = LineOrigin(layout, qsizetype(i), layoutRect, format.Alignment);
        const qsizetype at = a - ranges[i].start;
        const QString part = line.mid(at, b - a);
        const QRectF glyphs = font.face().ink(part);
        if (glyphs.isEmpty())
            continue;
        const double x = origin.x() + font.face().advance(line.left(at)) * layout.scale;
        ink |= QRectF(x + glyphs.x() * layout.scale, origin.y() + glyphs.y() * layout.scale,
                      glyphs.width() * layout.scale, glyphs.height() * layout.scale);
    }
    // What the clip of DrawString keeps.
    if (layoutRect.Width > 0 || layoutRect.Height > 0)
        ink = ink.intersected(LayoutClip(layoutRect));
    if (ink.width() <= 0.0 || ink.height() <= 0.0)
        return RectF{};
    return RectF::fromQRectF(ink);
}

} // namespace sw
