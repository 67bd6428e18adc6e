/*
 * Lays out and draws a strip's main item, sub-items and prices blocks, in that order, and records
 * where their lines went. DrawStripTexts works out each block's metrics, font and layout
 * rectangle. It calls the picture callback once, at the first block that passes its emptiness
 * checks, so the texts paint over the picture. It then draws each line, with its drop shadow first
 * when the block has one. Price lines go through DrawPricesLine, which splits a line into tab
 * columns drawn from the right and each column into two calorie parts drawn by DrawPart. Each
 * line's extent is united into the geometry's text block rectangle in window coordinates, and
 * texts are reported to the drawn board and the click probe when those are given.
 */
#include "render/strip_text.h"

#include "platform/saturate.h"

#include "render/click_probe.h"
#include "render/drawn_items.h"
#include "render/font_collector.h"
#include "render/markup.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

constexpr ColorRef kBlack = 0x00000000;
// Red, green and blue all 0x40, a dark grey, replacing the strip's calorie colour on the white
// print.
constexpr ColorRef kWhitePrintCalorieColor = 0x00404040;
constexpr float kSelectionPenWidth = 4.0f;
constexpr double kShadowPerEm = 0.1;
constexpr double kMinShadowOffset = 1.0;
constexpr double kLayoutWideningPerDigit = 1.2;
constexpr double kRecordedHeightCutPerEm = 0.15;
// Ten spaces are measured and the width divided by ten, giving the average space width used for
// padding the price parts.
constexpr int kSpaceSampleLength = 10;

bool IsCenter(int alignment) { return alignment == AlignCenter; }
bool IsLeft(int alignment) { return alignment == AlignLeft; }
// Right, and any value the alignment box never produces: drawn far-aligned.
bool IsRight(int alignment) { return !IsLeft(alignment) && !IsCenter(alignment); }

// One calorie part of a price column: its text with the selection marker removed, its layout
// rectangle, and whether it is the calorie side, the selected part or the right-hand part.
struct PartToDraw {
    QString text;
    RectF rect;
    bool isCalorie = false;
    bool marked = false;
    bool isRightPart = false;
};

void RecordText(DrawnBoard* drawn, StripRef ref, TextBlockKind kind, int line, int column, bool calorie,
                const QString& text, const Font& font, const RectF& layout, const StringFormat& format,
                const QColor& color, const Graphics& g)
{
    // Without a drawn board (an ordinary paint) nothing is recorded.
    if (!drawn) return;
    DrawnText t;
    t.strip = ref;
    t.block = kind;
    t.line = line;
    t.column = column;
    t.calorie = calorie;
    t.text = text;
    t.fontFamily = font.Family();
    t.fontPoints = font.Size();
    t.fontStyle = font.Style();
    t.emPixels = g.EmPixels(font);
    t.layout = layout;
    t.format = format;
    t.color = color;
    // The ink box is measured here so that the board check can compare what the glyphs actually
    // cover with the layout rectangle.
    t.ink = MeasureStringInk(text, font, t.emPixels, layout, format);
    drawn->add(std::move(t));
}

// Draws one part of a price column; in shadow mode it only draws, otherwise it also widens
// minX/maxX, draws the selection box, answers the click probe and records the text.
void DrawPart(const PartToDraw& part, const PricesLineParams& p, int column, double spaceWidth, const QColor& calorieBrush,
              const Pen& normalPen, const Pen& caloriePen, double& minX, double& maxX, Graphics& g)
{
    if (part.text.isEmpty()) return;
    const Font& blockFont = *p.blockFont;
    const Font& calorieFont = p.calorieFont ? *p.calorieFont : blockFont;
    g.SetTextRenderingHint(TextRenderingHint::AntiAlias);
    if (p.shadowMode) {
        // The shadow layout already carries the vertical shadow offset, since the part was
        // measured against it; the horizontal offset is added here because X was set from the
        // anchor.
        RectF r = part.rect;
        r.X = float(double(r.X) + p.shadowOffset);
        // The left part's shadow always takes the block font.
        const bool italicShadow = part.isRightPart && part.isCalorie && p.caloriesItalics;
        g.DrawString(part.text, italicShadow ? calorieFont : blockFont, r, p.format, p.brush);
        // The shadow pass ends here, so it never marks the selection, moves the extent, hits the
        // probe or records anything.
        return;
    }
    // The box is inset by the space width on the side away from the alignment, so the extent and
    // the selection box hug the text more closely than the padded layout rectangle. For example,
    // with sp = 6 a right-aligned part's box starts 12 further right and is 12 narrower and 3
    // shorter.
    RectF box = part.rect;
    if (IsCenter(p.groupAlignment)) box.X = float(double(box.X) + spaceWidth);
    if (IsRight(p.groupAlignment)) box.X = float(double(box.X) + 2.0 * spaceWidth);
    box.Width = float(double(box.Width) - 2.0 * spaceWidth);
    box.Height = float(double(box.Height) - spaceWidth / 2.0);
    minX = std::min(minX, double(box.X));
    maxX = std::max(maxX, double(box.X) + double(box.Width));
    if (part.marked && p.showSelection && p.paint) g.DrawRectangle(part.isCalorie ? caloriePen : normalPen, box);
    // The hit test uses the padded part rectangle, not the inset box. After a hit the point is
    // moved to (0,0), so the later parts test against that point instead.
    if (p.probe && p.probe->Targets(p.strip) && part.rect.Contains(p.probe->Point.x(), p.probe->Point.y())) {
        (part.isRightPart ? p.probe->RightPartHit : p.probe->LeftPartHit) = true;
        p.probe->HitLine = p.lineIndex;
        p.probe->HitColumn = column;
        p.probe->Point = QPoint(0, 0);
    }
    const Font& font = part.isCalorie ? calorieFont : blockFont;
    const QColor& brush = part.isCalorie ? calorieBrush : p.brush;
    if (p.paint)
        g.DrawString(part.text, font, part.rect, p.format, brush);
    RecordText(p.drawn, p.strip, TextBlockKind::Prices, p.lineIndex, column, part.isCalorie, part.text, font,
               part.rect, p.format, brush, g);
}

// Texts longer than this are cut to what could reach the board image before
// they are measured and drawn; shorter ones (every real menu text) are left
// exactly as they are.
constexpr qsizetype kLongText = 4096;
constexpr double kMaxVisibleLines = 4096.0;
constexpr double kMaxVisibleCharacters = 65536.0;
// No glyph that shows is narrower than this part of an em.
constexpr double kNarrowestAdvancePerEm = 1.0 / 32.0;

// The first lines that fit the image's height at the block's line pitch,
// each cut to the characters that could fit its width. Line breaks (CR LF, CR
// or LF) are kept as they are, so the lines split the same way afterwards.
QString VisiblePart(const QString& text, double emPixels, double linePitch, double imageWidth, double imageHeight)
{
    // A pitch that is not finite or is under one pixel counts as 1, so the line count cannot
    // overflow or divide by zero.
    const double pitch = std::isfinite(linePitch) && std::abs(linePitch) >= 1.0 ? std::abs(linePitch) : 1.0;
    // Two lines of slack over what the height holds, between 2 and 4096. For example, with an
    // image height of 1080 and a pitch of 50: 1080 / 50 + 2 = 23.6, so 23 lines.
    const qsizetype maxLines = qsizetype(std::clamp(imageHeight / pitch + 2.0, 2.0, kMaxVisibleLines));
    const double advance =
        std::isfinite(emPixels) ? std::max(emPixels * kNarrowestAdvancePerEm, kNarrowestAdvancePerEm) : 1.0;
    // With an em of 32 pixels the advance is 1, so an image width of 1920 keeps 1922 characters
    // per line; the result always lies between 16 and 65536.
    const qsizetype maxChars = qsizetype(std::clamp(imageWidth / advance + 2.0, 16.0, kMaxVisibleCharacters));
    QString visible;
    qsizetype lines = 0;
    qsizetype at = 0;
    while (at < text.size() && lines < maxLines) {
        qsizetype end = at;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        qsizetype keep = std::min(end - at, maxChars);
        // When the cut would end just after a high surrogate, one unit fewer is kept so that no
        // half of a surrogate pair remains.
        if (keep > 0 && keep < end - at && text[at + keep - 1].isHighSurrogate())
            --keep;
        visible += QStringView(text).mid(at, keep);
        ++lines;
        if (end >= text.size())
            break;
        const qsizetype breakLength = text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1;
        // No break is added after the last kept line. For example, "ab", CR LF, "cd" with one line
        // allowed gives just "ab".
        if (lines < maxLines)
            visible += QStringView(text).mid(end, breakLength);
        at = end + breakLength;
    }
    return visible;
}

RectF MeasurePart(const QString& text, const PricesLineParams& p, const Graphics& g)
{
    // An empty part measures as an empty rectangle, so its width adds nothing to the gap.
    if (text.isEmpty()) return RectF{};
    return g.MeasureString(text, *p.blockFont, p.layout, p.format);
}

} // namespace

RectF DrawPricesLine(const QString& line, const PricesLineParams& p, Graphics& g)
{
    if (line.isEmpty() || !p.blockFont) return RectF{};
    const ColorRef calorieColor = p.whitePrint ? kWhitePrintCalorieColor : p.calorieColor;
    // The selection pens take the current colour, or black on the white print; the calorie part
    // gets its own pen and brush.
    const Pen normalPen(OpaqueColor(p.whitePrint ? kBlack : p.currentColor), kSelectionPenWidth);
    const Pen caloriePen(OpaqueColor(calorieColor), kSelectionPenWidth);
    const QColor calorieBrush = OpaqueColor(calorieColor);
    const double sp =
        double(g.MeasureString(QString(kSpaceSampleLength, QLatin1Char(' ')), *p.blockFont, p.layout, p.format).Width)
        / kSpaceSampleLength;

    // Sentinels: if no part is drawn, maxX stays below minX and an empty rectangle is returned.
    double minX = 100000.0;
    double maxX = -100000.0;
    double anchor = p.anchor;
    int column = 0;
    QString rest = line;
    while (!rest.isEmpty()) {
        // Columns are taken from the end of the line. Without a tab marker, tab is -1, so the
        // whole rest is one column, and the truncate below empties rest and ends the loop.
        const qsizetype tab = rest.lastIndexOf(TabMarker);
        const CalorieParts parts = SplitCalorieParts(rest.mid(tab + 1));
        PartToDraw right{parts.right, {}, parts.calorieSide == CalorieSide::Right, false, true};
        PartToDraw left{parts.left, {}, parts.calorieSide == CalorieSide::Left, false, false};
        // At most one part is marked, and the right part wins; the marker is removed before
        // measuring so that it takes no width.
        if (right.text.contains(SelectionMarker)) {
            right.text.remove(SelectionMarker);
            right.marked = true;
        } else if (left.text.contains(SelectionMarker)) {
            left.text.remove(SelectionMarker);
            left.marked = true;
        }
        right.rect = MeasurePart(right.text, p, g);
        left.rect = MeasurePart(left.text, p, g);
        const double rw = right.rect.Width;
        const double gap = double(left.rect.Width) + p.calorieSpacing;
        double rx;
        double lx = 0.0;
        if (IsCenter(p.groupAlignment)) {
            // In this branch and the next, a column with no left part places the right part on the
            // anchor alone.
            rx = left.text.isEmpty() ? anchor - rw / 2.0 : anchor + gap / 2.0 - rw;
            lx = anchor - gap / 2.0;
        } else if (IsLeft(p.groupAlignment)) {
            rx = left.text.isEmpty() ? anchor : anchor + gap - rw;
            lx = anchor;
        } else {
            // Right alignment: with anchor 500, rw = 60, a left width of 40 and calorie spacing of
            // 10, rx = 440 and lx = 450.
            rx = anchor - rw;
            lx = anchor - gap;
        }
        for (auto* part : {&right, &left}) {
            if (part->text.isEmpty()) continue;
            // Each drawn part's rectangle starts 2 spaces earlier and is 3.6 spaces wider than its
            // measured text, leaving room that DrawPart's inset removes again.
            part->rect.X = float((part == &right ? rx : lx) - 2.0 * sp);
            part->rect.Width = float(double(part->rect.Width) + 3.6 * sp);
        }
        DrawPart(right, p, column, sp, calorieBrush, normalPen, caloriePen, minX, maxX, g);
        DrawPart(left, p, column, sp, calorieBrush, normalPen, caloriePen, minX, maxX, g);

        rest.truncate(std::max<qsizetype>(tab, 0));
        while (rest.endsWith(TabMarker)) rest.chop(1);
        // Each column further left sits one column pitch before the previous one.
        anchor -= p.columnPitch;
        ++column;
    }
    // A line of nothing but markers draws no part: it has no extent to record.
    if (maxX < minX) return RectF{};
    return RectF{float(minX), p.layout.Y, float(maxX - minX), p.layout.Height};
}

void DrawStripTexts(const MenuBoard& board, StripRef ref, const FloatRect& boxF, BoardGeometry& geometry,
                    Graphics& graphics, const ComposeContext& context, const std::function<void()>& drawPicture)
{
    const MenuStrip& strip = board.strip(ref);
    const RectF box = RectF::From(boxF);
    const double s = geometry.PreviewScale;
    // A scale that is not positive (or NaN) draws nothing, the picture included, since later
    // positions divide by it.
    if (!(s > 0.0)) return;
    const FloatRect stripRect = geometry.StripRect(ref);
    // Positions are taken relative to the first strip's rectangle.
    const FloatRect origin = geometry.StripRect(StripRef{0, 0});
    const bool hasPicture = !strip.SubImageFileName.isEmpty();
    const bool whitePrint = context.flags.WhitePrint;
    bool pictureDrawn = false;

    for (TextBlockKind kind : {TextBlockKind::MainItem, TextBlockKind::SubItems, TextBlockKind::Prices}) {
        TextBlock block = strip.block(kind);
        const bool prices = kind == TextBlockKind::Prices;
        // On the white print a strip without a visible picture gets black text and a white shadow.
        if (whitePrint && (!hasPicture || strip.ImageHiddenOnWhite)) {
            block.TextColor = kBlack;
            block.DropShadowColor = WhiteColor;
        }
        // A block that is skipped here does not trigger the picture; a later block of the strip
        // may still draw it.
        if (block.Text.isEmpty() && strip.SubImageFrameIndex <= 0 && !hasPicture) continue;
        if (box.Width <= 0.0f) continue;

        // A text that cannot fit costs no more than its visible part.
        const MenuStrip* measured = &strip;
        MenuStrip cut;
        // Only very long texts are cut; the cut copy of the strip is what the metrics are computed
        // from.
        if (block.Text.size() > kLongText) {
            BlockMetrics sizes;
            ComputeSizeMetrics(sizes, strip, block, box, geometry.BoardDpi);
            const double emPixels = graphics.EmPixels(BlockFont(block, float(sizes.EmSize)));
            block.Text = VisiblePart(block.Text, emPixels, sizes.LinePitch, double(geometry.BoardImageSize[0]),
                                     double(geometry.BoardImageSize[1]));
            cut = strip;
            cut.block(kind).Text = block.Text;
            measured = &cut;
        }

        BlockMetrics m = ComputeBlockMetrics(*measured, kind, box, geometry.BoardDpi, graphics);
        const Font font = BlockFont(block, float(m.EmSize));
        // Fonts are collected while saving or when a legacy layout was opened, only for non-empty
        // blocks and when a collector is given.
        const bool collecting =
            !block.Text.isEmpty() && (context.flags.SaveRenderActive || context.LegacyLayoutOpened) && context.fonts;
        if (collecting) context.fonts->CollectLayoutFont(block.Font, font.Style());

        const StringFormat format = BlockStringFormat(block.GroupAlignment);
        const RectF first = MeasureFirstCharacter(block.Text, font, box, format, graphics);
        const double x0 = double(box.X) + double(box.Width) * block.Xref / strip.XSizeFactor;
        // A YSizeFactor of 0 gives no vertical shift instead of dividing by zero.
        const double yShift = strip.YSizeFactor != 0.0 ? double(box.Height) * block.Yref / strip.YSizeFactor : 0.0;
        const double y0 = double(first.Y) + yShift;
        if (prices && !block.Text.isEmpty()) geometry.PriceColumnWidth(ref) = m.PriceColumnWidth;

        // The picture is drawn before any text of the strip, even when the strip turns out to have
        // no text below.
        if (!pictureDrawn) {
            pictureDrawn = true;
            if (drawPicture) drawPicture();
        }
        if (!StripHasText(strip)) continue;
        if (context.flags.SaveRenderActive && IsPlaceholderText(block.Text)) continue;

        const double wb = m.BlockWidth;
        const double w = stripRect.Width;
        double left;
        if (block.CenterInStrip) {
            // The strip's width in board pixels, truncated, which centres the block across the
            // strip.
            const double pw = std::trunc(w * strip.XSizeFactor / s);
            left = (double(stripRect.X - origin.X) + strip.XOffsetFactor * w) / s + (pw - wb) / 2.0;
        } else if (prices || IsLeft(block.GroupAlignment)) {
            left = x0;
        } else {
            left = IsCenter(block.GroupAlignment) ? x0 - wb / 2.0 : x0 - wb;
        }

        double anchor = 0.0;
        if (prices) {
            // The strip's offset from the first strip in window pixels, divided by the scale below
            // to give board pixels.
            const double u = double(stripRect.X) - std::trunc(double(origin.X));
            if (block.CenterInStrip) {
                anchor = u / s + w * strip.XOffsetFactor / s + w * strip.XSizeFactor / 2.0 / s
                    + (wb / 2.0 - m.DigitWidth);
                if (m.HasTabMarker) {
                    if (!IsRight(block.GroupAlignment)) anchor -= 0.75 * m.MaxRight;
                } else if (IsLeft(block.GroupAlignment)) {
                    anchor -= wb - 2.0 * m.DigitWidth;
                } else if (IsCenter(block.GroupAlignment)) {
                    anchor -= (wb - 2.0 * m.DigitWidth) / 2.0;
                }
            } else {
                anchor = (u + w * block.Xref) / s + w * strip.XOffsetFactor / s;
            }
        }

        // The rectangle grows by a little over a digit on the side away from
        // the text's anchor, so the anchor itself stays put.
        const int e = ToInt(kLayoutWideningPerDigit * m.DigitWidth);
        if (IsRight(block.GroupAlignment)) left -= e;
        if (IsCenter(block.GroupAlignment)) left -= e / 2;
        RectF layout{float(left), float(y0), float(wb + e), first.Height};

        // For example, an em of 40 gives a shadow offset of 4, and an em of 5 gives the minimum of
        // 1.
        const double shadow = std::max(kMinShadowOffset, kShadowPerEm * m.EmSize);
        const bool hasShadow = block.DropShadowColor != ClearColor;
        QStringList lines = SplitLines(block.Text);
        // Price lines beyond the limit are neither drawn nor recorded.
        if (prices && lines.size() > kMaxPricesLines) lines = lines.mid(0, kMaxPricesLines);
        bool recorded = false;
        int lineIndex = 0;
        for (const QString& line : lines) {
            const bool calorieLine = prices && HasCalorieMarker(line);
            const Font calorieFont = CalorieFont(block, float(m.EmSize), strip.CaloriesItalics);
            // The calories may take a face of their own, which travels too.
            if (calorieLine && collecting) context.fonts->CollectLayoutFont(block.Font, calorieFont.Style());
            PricesLineParams pp;
            pp.groupAlignment = block.GroupAlignment;
            pp.anchor = anchor;
            pp.columnPitch = m.ColumnPitch;
            pp.calorieSpacing = m.CalorieSpacing;
            pp.blockFont = &font;
            pp.calorieFont = calorieLine ? &calorieFont : nullptr;
            pp.format = format;
            pp.caloriesItalics = strip.CaloriesItalics;
            pp.whitePrint = whitePrint;
            pp.currentColor = context.CurrentColor;
            pp.strip = ref;
            pp.lineIndex = lineIndex++;
            pp.showSelection = !context.flags.SaveRenderActive;
            pp.drawn = context.drawn;
            pp.paint = !context.flags.MeasureOnly;

            // The shadow is drawn before the text so that the text covers it, and only when
            // painting, so a measuring run records no shadow.
            if (hasShadow && pp.paint) {
                RectF shadowRect = layout;
                shadowRect.X = float(double(shadowRect.X) + shadow);
                shadowRect.Y = float(double(shadowRect.Y) + shadow);
                if (prices) {
                    // In shadow mode every price part is drawn with the shadow brush, whatever the
                    // calorie colour.
                    pp.shadowMode = true;
                    pp.shadowOffset = shadow;
                    pp.layout = shadowRect;
                    pp.brush = OpaqueColor(block.DropShadowColor);
                    pp.calorieColor = kBlack;
                    DrawPricesLine(line, pp, graphics);
                } else {
                    graphics.SetTextRenderingHint(TextRenderingHint::AntiAlias);
                    graphics.DrawString(line, font, shadowRect, format, OpaqueColor(block.DropShadowColor));
                }
            }

            RectF bounds = layout;
            graphics.SetTextRenderingHint(TextRenderingHint::AntiAlias);
            if (prices) {
                pp.shadowMode = false;
                pp.layout = layout;
                pp.brush = OpaqueColor(block.TextColor);
                pp.calorieColor = strip.CaloriesTextColor;
                // Only the main pass answers the probe, so a click is matched once per part.
                pp.probe = context.probe;
                // For prices, the recorded extent is that of the parts drawn, not the whole layout
                // rectangle.
                bounds = DrawPricesLine(line, pp, graphics);
            } else {
                if (pp.paint)
                    graphics.DrawString(line, font, layout, format, OpaqueColor(block.TextColor));
                RecordText(context.drawn, ref, kind, pp.lineIndex, -1, false, line, font, layout, format,
                           OpaqueColor(block.TextColor), graphics);
            }

            // Empty lines, and price lines that drew no part, add no rectangle but still advance
            // the line position.
            if (!line.isEmpty() && !(prices && bounds.IsEmpty())) {
                FloatRect b = bounds.As<FloatRect>();
                // The recorded height is cut by 0.15 em before conversion to window coordinates.
                b.Height = float(double(b.Height) - kRecordedHeightCutPerEm * m.EmSize);
                FloatRect win = BoardToWindow(geometry, b);
                const float h = win.Height;
                // Net effect, for a window height of 40: X moves right by 4 - 2.5 = 1.5, Y moves
                // down by 4, and the width and height each lose 8.
                win.X -= h / 16.0f;
                win.X += h / 10.0f;
                win.Y += h / 10.0f;
                win.Width -= 2.0f * h / 10.0f;
                win.Height -= 2.0f * h / 10.0f;
                FloatRect& slot = geometry.TextBlockRect(ref, kind);
                // The first recorded line replaces what the slot held from an earlier composition,
                // and later lines are united into it.
                slot = recorded ? slot.united(win) : win;
                recorded = true;
            }
            layout.Y = float(double(layout.Y) + m.LinePitch);
        }
    }
}

} // namespace sw
