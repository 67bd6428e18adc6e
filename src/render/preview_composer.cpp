/*
 * Keeps a device-pixel image of the menu board and recomposes only what changed between calls.
 * ComposeAll draws every strip over a cached base image through drawCaptured, then stores each
 * strip's values, picture stamp, extent and geometry slots in records_, with inputs_ describing
 * everything else it read. ComposeChanged compares those inputs and falls back to ComposeAll on
 * any difference. Otherwise it measures old and new extents of changed strips into pending_ and,
 * when painting, merges them into regions, restores each from the base and redraws every strip
 * reaching it under a clip. restoreSlots then writes back remembered slots of strips not drawn,
 * and Probe measures one strip's texts without painting.
 */
#include "render/preview_composer.h"

#include "render/click_probe.h"
#include "render/markup.h"
#include "render/strip_picture.h"
#include "render/strip_text.h"

#include <QPainter>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace sw {

namespace {

// CopyPixels copies 4 bytes per pixel, which matches this 32-bit format that base_ is converted
// to.
constexpr QImage::Format kPreviewFormat = QImage::Format_ARGB32_Premultiplied;

// Rounds to the nearest device pixel with halves away from zero: 3 at ratio 1.5 is 4.5, giving 5.
int ToDevice(int logical, double ratio) { return int(std::lround(double(logical) * ratio)); }

// What a slot holds while its strip is drawn: a strip that writes it
// overwrites the mark, one that leaves it alone leaves the mark.
constexpr float kUnwrittenRect = std::numeric_limits<float>::lowest();
// Collect compares by value, so a strip that writes exactly this width is taken as having left the
// slot alone.
constexpr std::int32_t kUnwrittenWidth = std::numeric_limits<std::int32_t>::min() + 7;
const FloatRect kUnwritten{kUnwrittenRect, kUnwrittenRect, kUnwrittenRect, kUnwrittenRect};

// A strip's slot values from before marking, handed back to Collect once the strip has been drawn
// or measured.
struct Slots {
    std::array<FloatRect, 3> text;
    FloatRect hit;
    std::int32_t width = 0;
};

// Index b of Slots::text and StripRecord::text follows this order.
constexpr TextBlockKind kKinds[] = {TextBlockKind::MainItem, TextBlockKind::SubItems, TextBlockKind::Prices};

// Must be paired with Collect after the strip is drawn or measured; otherwise the marks stay in
// the geometry.
Slots MarkUnwritten(BoardGeometry& g, StripRef ref)
{
    Slots saved;
    for (int b = 0; b < 3; ++b) {
        saved.text[size_t(b)] = g.TextBlockRect(ref, kKinds[b]);
        g.TextBlockRect(ref, kKinds[b]) = kUnwritten;
    }
    saved.hit = g.PictureHitRect(ref);
    g.PictureHitRect(ref) = kUnwritten;
    saved.width = g.PriceColumnWidth(ref);
    g.PriceColumnWidth(ref) = kUnwrittenWidth;
    return saved;
}

// A slot the strip wrote is kept and remembered; one it left alone gets its
// value back.
template <typename T>
void Collect(T& slot, const T& saved, const T& unwritten, std::optional<T>& remembered)
{
    // Still holding the mark means the strip did not write it: the old value returns and the
    // record forgets the slot, so restoreSlots will not touch it later.
    if (slot == unwritten) {
        slot = saved;
        remembered.reset();
    } else {
        remembered = slot;
    }
}

// Rectangles that overlap become one; the rest stay apart, so a change at the
// top and one at the bottom of a long board do not damage all in between.
std::vector<QRect> Merged(const std::vector<QRect>& rects, const QRect& bounds)
{
    // Each rectangle is first clipped to bounds, and those left empty are dropped.
    std::vector<QRect> out;
    for (const QRect& r : rects) {
        const QRect inside = r & bounds;
        if (!inside.isEmpty())
            out.push_back(inside);
    }
    // Scanning restarts after every merge, because a grown rectangle may now meet one already
    // passed. With x ranges A 0..10, B 20..30, C 8..22, A absorbs C to span 0..22, and the next
    // pass meets B and gives 0..30.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < out.size() && !merged; ++i)
            for (size_t j = i + 1; j < out.size() && !merged; ++j)
                if (out[i].intersects(out[j])) {
                    out[i] |= out[j];
                    out.erase(out.begin() + std::ptrdiff_t(j));
                    merged = true;
                }
    }
    return out;
}

// Rows run from top to bottom inclusive; r must lie inside both images, which Merged ensures by
// clipping damage to the composed image.
void CopyPixels(const QImage& from, QImage& to, const QRect& r)
{
    const qsizetype bytes = qsizetype(r.width()) * 4;
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::memcpy(to.scanLine(y) + qsizetype(r.left()) * 4, from.constScanLine(y) + qsizetype(r.left()) * 4,
                    size_t(bytes));
}

} // namespace

// Edges are rounded, not widths. At ratio 1.5, logical x 0..1 becomes 0..2 and 1..2 becomes 2..3,
// so the two rectangles share device edge 2.
QRect DeviceRect(const QRect& logical, double ratio)
{
    const int left = ToDevice(logical.left(), ratio);
    const int top = ToDevice(logical.top(), ratio);
    const int right = ToDevice(logical.left() + logical.width(), ratio);
    const int bottom = ToDevice(logical.top() + logical.height(), ratio);
    return QRect(left, top, right - left, bottom - top);
}

// Near edges are floored and far edges ceiled: device left 3, width 2 at ratio 2 gives logical
// 1..3. An empty rectangle, or a ratio that is zero, negative or NaN, gives a null rectangle.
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

// Cached on the background's cacheKey, the device size and the WhitePrint flag; a null base_ is
// rebuilt even under the same key.
const QImage& PreviewComposer::base(const Source& source)
{
    const QImage& background = source.background->image();
    const BaseKey key{background.cacheKey(), source.deviceSize, source.context.flags.WhitePrint};
    if (key == baseKey_ && !base_.isNull())
        return base_;
    baseKey_ = key;
    // The white print ignores the background's pixels entirely.
    if (key.white) {
        base_ = QImage(source.deviceSize, kPreviewFormat);
        base_.fill(Qt::white);
    } else {
        base_ = background.scaled(source.deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(kPreviewFormat);
    }
    return base_;
}

// Any difference in what this gathers makes ComposeChanged compose everything. The first and last
// cells stand for the grid's placement; the clamping keeps an empty grid at cell (0, 0).
PreviewComposer::Inputs PreviewComposer::inputsOf(const MenuBoard& board, const BoardGeometry& geometry,
                                                  const Source& source) const
{
    const Bitmap& background = *source.background;
    const RenderFlags& f = source.context.flags;
    Inputs in;
    in.background = background.image().cacheKey();
    in.backgroundSize = background.image().size();
    in.dpiX = background.HorizontalResolution();
    in.dpiY = background.VerticalResolution();
    in.deviceSize = source.deviceSize;
    in.saveRender = f.SaveRenderActive;
    in.printRender = f.PrintRender;
    in.whitePrint = f.WhitePrint || board.WhitePrintBackground;
    in.backgroundProxies = f.BackgroundProxyInUse;
    in.pictureProxies = f.PictureProxiesInUse;
    in.legacyOpened = source.context.LegacyLayoutOpened;
    in.collectsFonts = source.context.fonts != nullptr;
    in.boardRect = geometry.BoardRect;
    in.previewScale = geometry.PreviewScale;
    in.imageWidth = geometry.BoardImageSize[0];
    in.imageHeight = geometry.BoardImageSize[1];
    in.boardDpi = geometry.BoardDpi;
    in.columns = board.usedColumns();
    in.rows = board.usedRows();
    in.firstCell = geometry.StripRect({0, 0});
    in.lastCell = geometry.StripRect({std::max(0, in.columns - 1), std::max(0, in.rows - 1)});
    in.fonts = FontGeneration();
    return in;
}

// A strip without a picture gets an empty stamp, so two such strips compare equal. The path
// depends on the proxy flag, so switching proxies changes the stamp.
PreviewComposer::PictureStamp PreviewComposer::stampOf(const MenuStrip& strip, const Source& source) const
{
    if (strip.SubImageFileName.isEmpty())
        return {};
    const QString path = PictureFileToLoad(strip.SubImageFileName, source.context.flags.PictureProxiesInUse);
    return PictureStamp{path, StampOf(path)};
}

// Separate x and y factors stretch the drawing the same way base() stretches the background,
// ignoring aspect ratio.
void PreviewComposer::scale(Graphics& g, const Source& source) const
{
    const Bitmap& background = *source.background;
    g.ScaleTransform(float(double(source.deviceSize.width()) / double(background.Width())),
                     float(double(source.deviceSize.height()) / double(background.Height())));
}

// The strip is kept by value for the next comparison. A price text holding SelectionMarker is
// drawn in CurrentColor, so such a strip is redrawn when that colour changes.
void PreviewComposer::remember(const MenuBoard& board, StripRef ref, PictureStamp picture)
{
    StripRecord& rec = records_[size_t(GridIndex(ref))];
    const MenuStrip& strip = board.strip(ref);
    rec.composed = true;
    rec.value = strip;
    rec.picture = std::move(picture);
    rec.marked = strip.Prices.Text.contains(SelectionMarker);
}

void PreviewComposer::drawCaptured(const MenuBoard& board, BoardGeometry& geometry, Graphics& g, const Source& source,
                                   const std::vector<char>& marked)
{
    std::vector<std::pair<StripRef, Slots>> saved;
    for (int c = 0; c < board.usedColumns(); ++c)
        for (int r = 0; r < board.usedRows(); ++r) {
            const StripRef ref{c, r};
            // Strips skipped here keep their extents and records as they were.
            if (!marked[size_t(GridIndex(ref))] || !IsStripInUse(board.strip(ref)))
                continue;
            // The extent is cleared so extents_ holds only what this pass reaches.
            saved.emplace_back(ref, MarkUnwritten(geometry, ref));
            extents_[size_t(GridIndex(ref))] = QRect();
        }
    // ComposeScope limits drawing to the marked cells and has their extents written into extents_.
    ComposeBoard(board, geometry, g, source.context, ComposeScope{&marked, &extents_});
    for (const auto& [ref, kept] : saved) {
        StripRecord& rec = records_[size_t(GridIndex(ref))];
        for (int b = 0; b < 3; ++b)
            Collect(geometry.TextBlockRect(ref, kKinds[b]), kept.text[size_t(b)], kUnwritten, rec.text[size_t(b)]);
        Collect(geometry.PictureHitRect(ref), kept.hit, kUnwritten, rec.hit);
        Collect(geometry.PriceColumnWidth(ref), kept.width, kUnwrittenWidth, rec.priceColumnWidth);
        rec.extent = extents_[size_t(GridIndex(ref))];
    }
    // Counts every drawn strip, so a strip redrawn for two regions counts twice.
    lastDrawn_ += int(saved.size());
}

void PreviewComposer::restoreSlots(const MenuBoard& board, BoardGeometry& geometry, const std::vector<char>& drawn) const
{
    for (int c = 0; c < board.usedColumns(); ++c)
        for (int r = 0; r < board.usedRows(); ++r) {
            const StripRef ref{c, r};
            const StripRecord& rec = records_[size_t(GridIndex(ref))];
            // Strips drawn now already hold fresh slots, and a never-composed record has nothing
            // to put back.
            if (drawn[size_t(GridIndex(ref))] || !rec.composed)
                continue;
            for (int b = 0; b < 3; ++b)
                if (rec.text[size_t(b)])
                    geometry.TextBlockRect(ref, kKinds[b]) = *rec.text[size_t(b)];
            if (rec.hit)
                geometry.PictureHitRect(ref) = *rec.hit;
            if (rec.priceColumnWidth)
                geometry.PriceColumnWidth(ref) = *rec.priceColumnWidth;
        }
}

bool PreviewComposer::ComposeAll(const MenuBoard& board, BoardGeometry& geometry, const Source& source)
{
    // Every exit below leaves this state, so Damage and LastWasWhole describe this call.
    damage_.clear();
    pending_.clear();
    lastWhole_ = true;
    lastDrawn_ = 0;
    valid_ = false;
    bare_ = false;
    const Bitmap& background = *source.background;
    // An empty device size with a usable background leaves no image but still returns true. valid_
    // stays false either way, so the next ComposeChanged composes everything again.
    if (background.IsNull() || source.deviceSize.isEmpty()) {
        composed_ = Bitmap();
        return !background.IsNull();
    }
    composed_ = Bitmap(base(source));
    // Text is sized in points at the background's resolution: the composition
    // keeps that resolution and reaches the device pixels by its transform.
    composed_.SetResolution(background.HorizontalResolution(), background.VerticalResolution());
    // A whole composition damages the whole image.
    damage_.push_back(composed_.image().rect());
    // A palette image is what the board cannot be drawn on: it is shown bare,
    // and stays so until something besides the strips changes.
    auto showBare = [&] {
        inputs_ = inputsOf(board, geometry, source);
        bare_ = true;
        return false;
    };
    if (background.IsIndexed())
        return showBare();
    Graphics g(composed_);
    if (g.GetLastStatus() != Status::Ok)
        return showBare();
    g.SetClipInvariantImages(true);
    scale(g, source);
    // Records are cleared first so no slot from an earlier board survives.
    std::fill(records_.begin(), records_.end(), StripRecord{});
    // Every cell is marked, so every strip in use is drawn.
    drawCaptured(board, geometry, g, source, std::vector<char>(size_t(kGridCells), 1));
    // drawCaptured fills the slots, but only remember sets composed and the compared values.
    for (int c = 0; c < board.usedColumns(); ++c)
        for (int r = 0; r < board.usedRows(); ++r)
            remember(board, StripRef{c, r}, stampOf(board.strip(c, r), source));
    inputs_ = inputsOf(board, geometry, source);
    currentColor_ = source.context.CurrentColor;
    valid_ = true;
    return true;
}

bool PreviewComposer::ComposeChanged(const MenuBoard& board, BoardGeometry& geometry, const Source& source,
                                     bool paint)
{
    // Collecting fonts needs every strip drawn.
    const bool sameInputs = (valid_ || bare_) && !source.context.fonts && source.background != nullptr
        && !source.background->IsNull() && inputsOf(board, geometry, source) == inputs_;
    if (!sameInputs)
        return ComposeAll(board, geometry, source);
    // pending_ is kept, so measurements from calls with paint false accumulate until one paints.
    damage_.clear();
    lastWhole_ = false;
    lastDrawn_ = 0;
    // No strip is drawn on a bare background: it stays as it is shown.
    if (bare_)
        return false;
    // A colour change affects only strips that remember the selection marker.
    const bool recoloured = source.context.CurrentColor != currentColor_;
    currentColor_ = source.context.CurrentColor;

    // Each picture file is looked at once: the stamp found here is the one
    // its strip's record keeps.
    std::vector<std::pair<StripRef, PictureStamp>> changed;
    for (int c = 0; c < board.usedColumns(); ++c)
        for (int r = 0; r < board.usedRows(); ++r) {
            const StripRef ref{c, r};
            const StripRecord& rec = records_[size_t(GridIndex(ref))];
            const MenuStrip& strip = board.strip(ref);
            // Every strip's stamp is taken, so a picture file rewritten under the same name also
            // counts as a change.
            PictureStamp picture = stampOf(strip, source);
            if (!rec.composed || !(rec.value == strip) || (recoloured && rec.marked) || !(picture == rec.picture))
                changed.emplace_back(ref, std::move(picture));
        }

    std::vector<char> drawn(size_t(kGridCells), 0);
    if (!changed.empty()) {
        // Where each changed strip was and where it is now, measured.
        Graphics measuring(Graphics::MeasureOnly{}, source.background->HorizontalResolution(),
                           source.background->VerticalResolution());
        scale(measuring, source);
        for (auto& [ref, picture] : changed) {
            StripRecord& rec = records_[size_t(GridIndex(ref))];
            // The old extent is pushed before measuring and the new one after, so both places are
            // damaged.
            pending_.push_back(rec.extent);
            const Slots kept = MarkUnwritten(geometry, ref);
            rec.extent = MeasureStripPasses(board, ref, geometry, measuring, source.context);
            for (int b = 0; b < 3; ++b)
                Collect(geometry.TextBlockRect(ref, kKinds[b]), kept.text[size_t(b)], kUnwritten, rec.text[size_t(b)]);
            Collect(geometry.PictureHitRect(ref), kept.hit, kUnwritten, rec.hit);
            Collect(geometry.PriceColumnWidth(ref), kept.width, kUnwrittenWidth, rec.priceColumnWidth);
            pending_.push_back(rec.extent);
            // Marked drawn so restoreSlots leaves the slots just collected.
            drawn[size_t(GridIndex(ref))] = 1;
            remember(board, ref, std::move(picture));
        }
    }
    // With paint false, damage_ stays empty and the pixels are left as they were.
    if (paint && !pending_.empty()) {
        damage_ = Merged(pending_, composed_.image().rect());
        pending_.clear();
        // The regions are apart: each starts again from the background.
        for (const QRect& region : damage_)
            CopyPixels(base(source), composed_.image(), region);
        Graphics g(composed_);
        g.SetClipInvariantImages(true);
        scale(g, source);
        // Every strip reaching a region is redrawn, changed or not, to keep the board's layering
        // inside the clip. Each is flagged drawn, so its slots count as fresh.
        for (const QRect& region : damage_) {
            std::vector<char> reaching(size_t(kGridCells), 0);
            for (int c = 0; c < board.usedColumns(); ++c)
                for (int r = 0; r < board.usedRows(); ++r) {
                    const size_t i = size_t(GridIndex(StripRef{c, r}));
                    if (records_[i].extent.intersects(region))
                        reaching[i] = drawn[i] = 1;
                }
            g.SetDeviceClip(region);
            drawCaptured(board, geometry, g, source, reaching);
        }
        // An empty clip lifts the restriction again.
        g.SetDeviceClip(QRect());
    }
    // Strips not drawn get back what they wrote when last drawn.
    restoreSlots(board, geometry, drawn);
    return true;
}

void PreviewComposer::Probe(const MenuBoard& board, StripRef ref, BoardGeometry& geometry, const Source& source,
                            ClickProbe& probe) const
{
    // Returns without recording anything when the background is missing, the grid is not computed,
    // or the strip lies outside the used range or is not in use.
    if (!source.background || source.background->IsNull() || !geometry.gridComputed() || !board.isInUsedRange(ref)
        || !IsStripInUse(board.strip(ref)))
        return;
    Graphics g(Graphics::MeasureOnly{}, source.background->HorizontalResolution(),
               source.background->VerticalResolution());
    // A copy, so the caller's context is unchanged. WhitePrint follows the board's own setting,
    // and a null font list keeps probing from collecting fonts.
    ComposeContext context = source.context;
    context.flags.WhitePrint = board.WhitePrintBackground;
    context.probe = &probe;
    context.fonts = nullptr;
    DrawStripTexts(board, ref, PictureBoxBoard(geometry, board, ref), geometry, g, context);
}

} // namespace sw
