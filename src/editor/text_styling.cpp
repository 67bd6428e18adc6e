#include "editor/text_styling.h"

namespace sw {

namespace {

TextBlock& Block(MenuStrip& s, int b) { return s.block(TextBlockKind(b)); }
bool HasText(const MenuStrip& s, int b) { return !s.block(TextBlockKind(b)).Text.isEmpty(); }

void TakeLook(TextBlock& to, const TextBlock& from, bool withItalics)
{
    to.Font = from.Font;
    to.TextColor = from.TextColor;
    to.Bold = from.Bold;
    to.DropShadowColor = from.DropShadowColor;
    if (withItalics)
        to.Italics = from.Italics;
}

// Entry styling, one row per typed block: the first block with text lends its
// look and its scale times the factor; with neither, a block still at its
// default scale gets the new-text look.
struct EntryRule {
    int first;
    double firstFactor;
    int second;
    double secondFactor;
    double defaultScale; // the block's untouched ScaleFactor
    double newScale;
};
constexpr EntryRule kEntryRules[3] = {
    {1, 1.2, 2, 1.0, 1.0, 5.0},       // main item: from sub items, else prices
    {0, 0.8, 2, 1.0, 0.5, 5.0},       // sub items: from main item, else prices
    {0, 1.0, 1, 1.0 / 0.8, 1.0, 4.0}, // prices: from main item, else sub items
};

} // namespace

void ApplyEntryStyling(MenuStrip& strip, int block)
{
    if (block < 0 || block > 2)
        return;
    const EntryRule& rule = kEntryRules[block];
    TextBlock& b = Block(strip, block);
    for (auto [source, factor] : {std::pair{rule.first, rule.firstFactor}, std::pair{rule.second, rule.secondFactor}}) {
        if (HasText(strip, source)) {
            const TextBlock& from = Block(strip, source);
            TakeLook(b, from, false);
            b.ScaleFactor = from.ScaleFactor * factor;
            return;
        }
    }
    if (b.ScaleFactor == rule.defaultScale) {
        b.ScaleFactor = rule.newScale;
        b.Font = kNewTextFont;
        b.TextColor = 0x00FFFFFF;
        b.Bold = true;
        b.DropShadowColor = 0;
    }
}

void ApplyTypingStyling(MenuStrip& strip, int block, int atEntry, const DrawnSizes& z)
{
    TextBlock& b = Block(strip, block);
    const bool height = z.StripHeight > 0.0;
    const bool width = z.StripWidth > 0.0;
    auto from = [&](int source, double scale) -> const TextBlock& {
        const TextBlock& f = Block(strip, source);
        TakeLook(b, f, true);
        b.ScaleFactor = f.ScaleFactor * scale;
        return f;
    };
    switch (block) {
    case 0:
        if (HasText(strip, 1) && atEntry == 1) {
            const TextBlock& f = from(1, 1.36);
            b.Xref = f.Xref;
            if (height)
                b.Yref = f.Yref - 1.4 * (z.BlockHeight[1] / z.StripHeight);
        } else if (HasText(strip, 2) && atEntry == 2) {
            const TextBlock& f = from(2, 1.0);
            b.Xref = f.Xref;
            if (height)
                b.Yref = f.Yref - 1.2 * (z.BlockHeight[2] / z.StripHeight);
        }
        break;
    case 1:
        if (HasText(strip, 0)) {
            const TextBlock& f = from(0, 0.8);
            b.Yref = f.Yref;
            if (width)
                b.Xref = f.Xref + z.BlockWidth[0] / z.StripWidth + 0.1;
        } else if (HasText(strip, 2)) {
            // Sized from the prices; it keeps its own place at the left.
            from(2, 0.8);
        }
        break;
    case 2:
        if (HasText(strip, 0) && atEntry == 0) {
            const TextBlock& f = from(0, 1.0);
            b.Yref = f.Yref;
            if (width && height)
                b.Xref = (z.BlockWidth[0] + 24.0 * z.BlockHeight[0] / z.StripHeight) / z.StripWidth;
            b.GroupAlignment = AlignRight;
        } else if (HasText(strip, 1) && atEntry == 1) {
            const TextBlock& f = from(1, 1.0);
            b.Yref = f.Yref;
            if (width)
                b.Xref = 1.1 * z.BlockWidth[1] / z.StripWidth;
        }
        break;
    default:
        break;
    }
}

} // namespace sw
