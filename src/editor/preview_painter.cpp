#include "editor/preview_painter.h"

#include "editor/mode_routines.h"
#include "editor/preview_overlays.h"
#include "layout_io/scramble.h"
#include "platform/imaging.h"
#include "platform/window_title.h"
#include "render/compose.h"
#include "render/tv_image.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QRegion>
#include <algorithm>

namespace sw {

namespace {

// The surface's pixels addressed one for one: a painter on it places device
// pixels, and the composed board is copied in without any scaling.
QImage DeviceView(QImage& surface)
{
    return QImage(surface.bits(), surface.width(), surface.height(), surface.bytesPerLine(), surface.format());
}

double RatioOf(const DialogControls& controls)
{
    const double r = controls.clientPixelRatio();
    return r > 0.0 && r <= 16.0 ? r : 1.0;
}

// The board and the ring around it where the grid's frame lies: the part of
// the surface a redraw of the board keeps up to date, in window pixels.
QRect FrameOf(const FloatRect& board)
{
    return QRect(int(board.X) - 2, int(board.Y) - 2, int(board.Width) + 4, int(board.Height) + 4);
}

// Where the board lies on the surface, in device pixels.
QRect BoardDevice(const EdgeRect& board, double ratio)
{
    return DeviceRect(QRect(board.left, board.top, board.width(), board.height()), ratio);
}

// The window pixels the overlays changed. The items both lists share at
// their start and at their end stay drawn where they were, in the same
// order; only those between them came or went. (The grid's frame goes round
// the whole board: damaging it whenever an outline moved redrew everything.)
QRegion ChangedOverlays(const std::vector<OverlayItem>& before, const std::vector<OverlayItem>& after)
{
    const size_t shorter = std::min(before.size(), after.size());
    size_t head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    size_t tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    QRegion changed;
    for (size_t i = head; i + tail < before.size(); ++i)
        changed += OverlayBounds(before[i]);
    for (size_t i = head; i + tail < after.size(); ++i)
        changed += OverlayBounds(after[i]);
    return changed;
}

} // namespace

void PreviewPainter::invalidate()
{
    // A paint may cover only part of the window: the rest is named, so the
    // window repaints it once this paint has ended.
    if (ctx_.Preview.Painting)
        ctx_.Controls.invalidate(QRect(QPoint(0, 0), ctx_.Controls.clientSize()));
    else
        ctx_.Controls.invalidate();
}

EdgeRect PreviewPainter::ClientRect() const
{
    const QSize s = ctx_.Controls.clientSize();
    return EdgeRect{0, 0, s.width(), s.height()};
}

std::optional<EdgeRect> PreviewPainter::MainEditBoxRect() const
{
    const QRect r = ctx_.Controls.controlRect(ctl::MainItemEdit);
    if (r.isNull())
        return std::nullopt;
    return EdgeRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

bool PreviewPainter::SurfaceOutOfDate() const
{
    return ctx_.Surface.isNull() || surfaceSize_ != ctx_.Controls.clientSize().expandedTo(QSize(1, 1))
        || surfaceRatio_ != RatioOf(ctx_.Controls);
}

void PreviewPainter::ensureSurface()
{
    if (!SurfaceOutOfDate())
        return;
    // Nothing of the old surface is kept: at the new size the preview and the
    // swatches stand elsewhere, and whatever the resize does not draw again
    // would stay behind as a sliver of the old picture.
    const QSize size = ctx_.Controls.clientSize().expandedTo(QSize(1, 1));
    const double ratio = RatioOf(ctx_.Controls);
    QImage fresh(DeviceRect(QRect(QPoint(0, 0), size), ratio).size(), QImage::Format_ARGB32_Premultiplied);
    fresh.setDevicePixelRatio(ratio);
    fresh.fill(kButtonFaceColor);
    ctx_.Surface = fresh;
    surfaceSize_ = size;
    surfaceRatio_ = ratio;
    surfaceStale_ = true;
}

ComposeContext PreviewPainter::composeContext() const
{
    ComposeContext cc;
    cc.flags = ctx_.Preview.Flags;
    cc.flags.WhitePrint = ctx_.Board.WhitePrintBackground;
    cc.CurrentColor = ctx_.State.CurrentColor;
    cc.LegacyLayoutOpened = ctx_.Paths.LegacyLayoutOpened;
    cc.fonts = fonts_;
    return cc;
}

void PreviewPainter::ErasePreviewArea()
{
    const auto edit = MainEditBoxRect();
    if (!edit)
        return;
    ensureSurface();
    const EdgeRect client = ClientRect();
    QPainter p(&ctx_.Surface);
    p.fillRect(QRect(QPoint(edit->left, edit->bottom), QPoint(client.right - 1, client.bottom - 1)),
               kButtonFaceColor);
    surfaceStale_ = true;
    shownFrame_ = QRect();
    invalidate();
}

QString PreviewPainter::boardImagePath() const
{
    if (ctx_.Preview.Flags.BackgroundProxyInUse) {
        const QString proxy = ctx_.Paths.WorkFolder + QLatin1Char('/') + kBackgroundProxyFileName;
        if (QFileInfo::exists(proxy))
            return proxy;
    }
    return ctx_.Board.BackgroundFileName;
}

Bitmap PreviewPainter::boardImage(const QString& path)
{
    const FileStamp stamp = StampOf(path);
    DecodedBackground& b = background_;
    if (b.path != path || !(b.stamp == stamp) || b.image.IsNull())
        b = DecodedBackground{path, stamp, Bitmap::FromFile(path)};
    return b.image;
}

void PreviewPainter::showResolution(const QString& imagePath)
{
    const Bitmap image = Bitmap::FromFile(imagePath);
    const int dpi = int(image.VerticalResolution());
    ctx_.Geometry.BoardDpi = dpi;
    const int w = image.Width();
    const int h = image.Height();
    if (w <= 0 || dpi <= 0)
        return;
    const QString text = kResolutionFormat.arg(w)
                             .arg(h)
                             .arg(dpi)
                             .arg(QString::asprintf("%0.1f", double(float(w) / float(dpi))))
                             .arg(QString::asprintf("%0.1f", double(float(h) / float(dpi))));
    ctx_.Controls.setWindowTitle(ComposeMarkedWindowTitle(ctx_.Paths.CurrentFileName, text));
}

bool PreviewPainter::RedrawPreview(bool erase, bool layoutOnly) { return redraw(erase, layoutOnly, false); }

bool PreviewPainter::RedrawChanged(bool erase) { return redraw(erase, false, true); }

PreviewComposer::Source PreviewPainter::sourceFor(const Bitmap& image, QSize deviceSize) const
{
    PreviewComposer::Source source;
    source.background = &image;
    source.deviceSize = deviceSize;
    source.context = composeContext();
    return source;
}

bool PreviewPainter::redraw(bool erase, bool layoutOnly, bool onlyChanged)
{
    // Inside a handler the changed strips are measured at once (the handler
    // may read where they are drawn) and painted once, when it returns.
    const bool defer = onlyChanged && ctx_.InputDepth > 0 && !ctx_.Preview.Painting;
    ensureSurface();
    bool ok = true;
    QRegion damaged;
    if (ctx_.LayoutLoaded()) {
        const EdgeRect client = ClientRect();
        const auto editBox = MainEditBoxRect();
        if (erase && ctx_.Preview.ErasePending) {
            EdgeRect area = PreviewArea(client, editBox);
            area.left -= 10;
            QPainter p(&ctx_.Surface);
            p.fillRect(QRect(area.left, area.top, area.width(), area.height()), kButtonFaceColor);
            ctx_.Preview.ErasePending = false;
            surfaceStale_ = true;
            shownFrame_ = QRect();
        }
        if (ctx_.Preview.ResolutionRequested) {
            showResolution(ctx_.Board.BackgroundFileName);
            ctx_.Preview.ResolutionRequested = false;
        }
        const Bitmap image = boardImage(boardImagePath());
        PlaceBoard(ctx_.Geometry, client, editBox,
                   BoardImageInfo{std::uint32_t(std::max(0, image.Width())), std::uint32_t(std::max(0, image.Height())),
                                  image.VerticalResolution()});
        // The grid follows the placement before composing, so a board opened
        // with other counts or a resized window never composes on stale cells.
        ComputeStripGrid(ctx_.Geometry, ctx_.Board);
        if (!layoutOnly && !image.IsNull()) {
            const QRect device = BoardDevice(ctx_.Geometry.BoardRect, surfaceRatio_);
            const PreviewComposer::Source source = sourceFor(image, device.size());
            ok = onlyChanged ? composer_.ComposeChanged(ctx_.Board, ctx_.Geometry, source, !defer)
                             : composer_.ComposeAll(ctx_.Board, ctx_.Geometry, source);
            const EdgeRect& b = ctx_.Geometry.BoardRect;
            const FloatRect dest{float(b.left), float(b.top), float(b.width()), float(b.height())};
            if (composer_.LastWasWhole() || !(dest == ctx_.Geometry.PreviewImageRect))
                surfaceStale_ = true;
            ctx_.Geometry.PreviewImageRect = dest;
            boardDevice_ = device;
            for (const QRect& d : composer_.Damage())
                damaged += LogicalCover(d.translated(boardDevice_.topLeft()), surfaceRatio_);
            ++ctx_.Preview.Redraws;
            if (composer_.LastWasWhole())
                ++wholeCompositions_;
        } else if (layoutOnly) {
            // Placed anew but not drawn: the surface no longer shows the board
            // where it is, and what it shows stays until the board is drawn.
            // (A background that can no longer be read leaves the surface as
            // it is: showing it all again would change nothing.)
            surfaceStale_ = true;
        }
    }
    if (layoutOnly)
        return ok;
    if (!(defer && !composer_.LastWasWhole()))
        refreshSurface(damaged, onlyChanged);
    return ok;
}

void PreviewPainter::refreshSurface(QRegion damaged, bool onlyChanged)
{
    const std::vector<OverlayItem> overlays = PreviewOverlays(ctx_);
    const FloatRect& board = ctx_.Geometry.PreviewImageRect;
    const QImage& composed = composer_.Image();
    const bool showsBoard = ctx_.LayoutLoaded() && !composed.isNull() && board.Width > 0;
    const QRect frameDevice = DeviceRect(FrameOf(board), surfaceRatio_);
    QImage view = DeviceView(ctx_.Surface);
    QPainter p(&view);
    // The board's pixels in the device rectangles asked for, and the ring
    // around it as the erased area shows it; then everything drawn over it.
    auto showBoard = [&](const QRect& device) {
        const QRect inside = device & boardDevice_;
        if (!inside.isEmpty()) {
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(inside.topLeft(), composed, inside.translated(-boardDevice_.topLeft()));
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        for (const QRect& ring : QRegion(device & frameDevice) - QRegion(boardDevice_))
            p.fillRect(ring, kButtonFaceColor);
    };
    // With no board, a redraw of what changed has nothing to show.
    if (!showsBoard && onlyChanged)
        return;
    if (surfaceStale_ || !showsBoard) {
        if (showsBoard) {
            // The board drawn elsewhere before (another window size, another
            // background) leaves nothing behind.
            const QRect frame = FrameOf(board);
            if (!shownFrame_.isEmpty() && shownFrame_ != frame)
                for (const QRect& old : QRegion(DeviceRect(shownFrame_, surfaceRatio_)) - QRegion(frameDevice))
                    p.fillRect(old, kButtonFaceColor);
            showBoard(frameDevice);
            shownFrame_ = frame;
            surfaceStale_ = false;
        }
        p.scale(surfaceRatio_, surfaceRatio_);
        DrawOverlays(p, overlays, board);
        shownOverlays_ = overlays;
        p.end();
        invalidate();
        return;
    }
    damaged += ChangedOverlays(shownOverlays_, overlays);
    damaged &= FrameOf(board);
    shownOverlays_ = overlays;
    if (damaged.isEmpty())
        return;
    QRegion device;
    for (const QRect& r : damaged) {
        const QRect d = DeviceRect(r, surfaceRatio_);
        showBoard(d);
        device += d;
    }
    // Only the items reaching into the damage: the others would be clipped away.
    std::vector<OverlayItem> reaching;
    for (const OverlayItem& item : overlays)
        if (damaged.intersects(OverlayBounds(item)))
            reaching.push_back(item);
    p.setClipRegion(device);
    p.scale(surfaceRatio_, surfaceRatio_);
    DrawOverlays(p, reaching, board);
    p.end();
    for (const QRect& r : damaged)
        ctx_.Controls.invalidate(r);
}

void PreviewPainter::ProbeStrip(StripRef strip)
{
    if (!ctx_.LayoutLoaded())
        return;
    const Bitmap image = boardImage(boardImagePath());
    const QSize device = BoardDevice(ctx_.Geometry.BoardRect, surfaceRatio_).size();
    composer_.Probe(ctx_.Board, strip, ctx_.Geometry, sourceFor(image, device), ctx_.Preview.Probe);
}

void PreviewPainter::DrawPaletteSwatches()
{
    ensureSurface();
    const QRect box = ctx_.Controls.controlRect(ctl::Palette);
    const int areaLeft = box.left() + 4;
    const int areaTop = box.top() + 16;
    const int areaWidth = box.width() - 9;
    const int areaHeight = box.height() - 21;
    const int w = areaWidth / PaletteColumns;
    const int h = areaHeight / PaletteRows;
    const bool enabled = ctx_.Controls.isEnabled(ctl::Palette);
    QPainter p(&ctx_.Surface);
    // The box may have moved (the panel scrolls): between the swatches only
    // the face colour may show, never swatches drawn where it stood before.
    p.fillRect(box, kButtonFaceColor);
    p.setPen(QPen(Qt::black, 1.0));
    for (int i = 0; i < PaletteSize; ++i) {
        const int c = i % PaletteColumns;
        const int r = i / PaletteColumns;
        EdgeRect s;
        s.left = areaLeft + c * w;
        s.top = areaTop + r * h + 2;
        s.right = s.left + w - 2;
        s.bottom = areaTop + r * h + h;
        ctx_.Preview.SwatchRects[std::size_t(i)] = s;
        // A GDI rectangle covers left..right-1 and top..bottom-1, outline included.
        const QRect fill(s.left, s.top, s.width(), s.height());
        const QRectF frame(s.left + 0.5, s.top + 0.5, s.width() - 1, s.height() - 1);
        if (i == 0) {
            p.setBrush(Qt::white);
            p.drawRect(frame);
            p.drawLine(QPointF(s.left + 0.5, s.top + 0.5), QPointF(s.right - 0.5, s.bottom - 0.5));
            p.drawLine(QPointF(s.left + 0.5, s.bottom - 0.5), QPointF(s.right - 0.5, s.top + 0.5));
        } else if (enabled) {
            const ColorRef v = PaletteColor(i);
            p.fillRect(fill, QColor(RedOf(v), GreenOf(v), BlueOf(v)));
        } else {
            p.setBrush(QColor(192, 192, 192));
            p.drawRect(frame);
        }
        if (enabled && i == ctx_.State.CurrentColorIndex) {
            const bool black = PaletteEntry(i).BlackMarker;
            p.fillRect(QRect(s.left + s.width() / 2 - 2, s.top + s.height() / 2 - 2, 4, 4),
                       black ? Qt::black : Qt::white);
        }
    }
    // A paint draws the swatches every time and shows what it covers of them;
    // a change to them was asked for by whoever made it, outside the paint.
    // Asking here would only queue a second paint.
    if (!ctx_.Preview.Painting)
        ctx_.Controls.invalidate(box);
}

void PreviewPainter::OnSize()
{
    if (!ctx_.LayoutLoaded())
        return;
    ClearStripRects(ctx_.Geometry);
    ensureSurface();
    ErasePreviewArea();
    RedrawPreview(false, true);
    RedrawPreview();
}

bool PreviewPainter::RedrawAtFullResolution()
{
    PreviewState& pv = ctx_.Preview;
    const RenderFlags saved = pv.Flags;
    pv.Flags.BackgroundProxyInUse = false;
    pv.Flags.PictureProxiesInUse = false;
    pv.Flags.SaveRenderActive = true;
    const bool ok = RedrawPreview();
    pv.Flags.SaveRenderActive = false;
    pv.Flags.BackgroundProxyInUse = saved.BackgroundProxyInUse;
    pv.Flags.PictureProxiesInUse = saved.PictureProxiesInUse;
    return ok;
}

QString PreviewPainter::Print()
{
    if (!ctx_.LayoutLoaded())
        return {};
    QString printed;
    {
        WaitCursor wait(ctx_.Ask);
        RedrawAtFullResolution();
        TvImageRequest request;
        request.backgroundPath = ctx_.Board.BackgroundFileName;
        request.print = true;
        // This copy's own working folder: in the folder every running copy
        // shares, another copy could replace the image between the
        // instructions and the print dialog.
        request.programDataFolder = ctx_.Paths.WorkFolder;
        ComposeContext cc;
        cc.flags.WhitePrint = ctx_.Board.WhitePrintBackground;
        cc.flags.PrintRender = true;
        cc.CurrentColor = ctx_.State.CurrentColor;
        // The print render records board-pixel rectangles; the hit tests keep
        // reading the preview's.
        BoardGeometry printGeometry = ctx_.Geometry;
        // The box around a selected price belongs to the screen, not the paper.
        MenuBoard printBoard = ctx_.Board;
        RemoveSelectionMarkers(printBoard);
        printed = RenderTvImage(printBoard, printGeometry, request, cc);
    }
    ctx_.Controls.centerPointer();
    if (printed.isEmpty())
        return {};
    const bool landscape = PrintsLandscape(QImageReader(printed).size());
    if (ctx_.Ask.message(kPrintInstructions.arg(landscape ? kLandscapeName : kPortraitName), QString(),
                         MessageButtons::OkCancel, MessageIcon::Information)
        == PromptAnswer::Ok)
        ctx_.Ask.printImage(printed);
    return printed;
}

} // namespace sw
