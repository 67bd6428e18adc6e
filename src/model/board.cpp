/*
 * Builds and resets strips and the board's fixed grid. MenuBoard keeps all 9 x 201 strips in a
 * single heap array held by a unique_ptr, so its copy constructor and assignment deep-copy the
 * array, and strip() clamps indexes. ResetStrip and resetStrips restore every field except the
 * crop and brightness values. resetStrips skips any cell already equal to a fresh strip that
 * carries those kept fields.
 */
#include "model/board.h"

#include <algorithm>

namespace sw {

void ResetTextBlock(TextBlock& block) { block = TextBlock{}; }

MenuStrip::MenuStrip()
{
    // A newly built strip carries the kind-specific block values too.
    SubItems.Xref = 0.3;
    SubItems.Yref = 0.4;
    SubItems.ScaleFactor = 0.5;
    Prices.Xref = 0.94;
    Prices.GroupAlignment = AlignRight;
}

// Any kind value outside the three, such as one cast from an int, falls through to the main item.
TextBlock& MenuStrip::block(TextBlockKind kind)
{
    switch (kind) {
    case TextBlockKind::SubItems:
        return SubItems;
    case TextBlockKind::Prices:
        return Prices;
    case TextBlockKind::MainItem:
        break;
    }
    return MainItem;
}

const TextBlock& MenuStrip::block(TextBlockKind kind) const
{
    // The const is cast away only to reuse the other overload, which modifies nothing.
    return const_cast<MenuStrip*>(this)->block(kind);
}

void ResetStrip(MenuStrip& strip)
{
    // The five image adjustment values are saved before the strip is rebuilt and restored
    // afterwards.
    const int cropX = strip.SubImageCropPercentageX;
    const int cropY = strip.SubImageCropPercentageY;
    const int originX = strip.SubImageCropOriginPercentageX;
    const int originY = strip.SubImageCropOriginPercentageY;
    const int brightness = strip.SubImageBrightnessFactor;
    strip = MenuStrip{};
    strip.SubImageCropPercentageX = cropX;
    strip.SubImageCropPercentageY = cropY;
    strip.SubImageCropOriginPercentageX = originX;
    strip.SubImageCropOriginPercentageY = originY;
    strip.SubImageBrightnessFactor = brightness;
}

bool IsStripInUse(const MenuStrip& s)
{
    // Text, a frame index, a picture name or a non-clear background make a strip used; changed
    // fonts, text colours or offsets alone do not.
    return !s.MainItem.Text.isEmpty() || s.SubImageFrameIndex != 0 || !s.SubItems.Text.isEmpty()
        || !s.Prices.Text.isEmpty() || !s.SubImageFileName.isEmpty() || s.BackGroundColor != ClearColor;
}

bool StripHasText(const MenuStrip& s)
{
    return !s.MainItem.Text.isEmpty() || !s.SubItems.Text.isEmpty() || !s.Prices.Text.isEmpty();
}

bool StripsEqual(const MenuStrip& a, const MenuStrip& b)
{
    MenuStrip x = a;
    MenuStrip y = b;
    // The three ignored fields are copied from b into a's copy, so they cannot cause a difference.
    x.ImageHiddenOnWhite = y.ImageHiddenOnWhite;
    x.SubImageCropPercentageX = y.SubImageCropPercentageX;
    x.SubImageCropPercentageY = y.SubImageCropPercentageY;
    return x == y;
}

MenuBoard::MenuBoard()
    : cells_(std::make_unique<std::array<MenuStrip, GridColumns * GridRows>>())
{
    resetStrips();
}

MenuBoard::MenuBoard(const MenuBoard& other)
    : NumberOfColumns(other.NumberOfColumns)
    , NumberOfRows(other.NumberOfRows)
    , WhitePrintBackground(other.WhitePrintBackground)
    , BackgroundFileName(other.BackgroundFileName)
    , cells_(std::make_unique<std::array<MenuStrip, GridColumns * GridRows>>(*other.cells_))
{
}

MenuBoard& MenuBoard::operator=(const MenuBoard& other)
{
    if (this != &other) {
        NumberOfColumns = other.NumberOfColumns;
        NumberOfRows = other.NumberOfRows;
        WhitePrintBackground = other.WhitePrintBackground;
        BackgroundFileName = other.BackgroundFileName;
        *cells_ = *other.cells_;
    }
    return *this;
}

MenuStrip& MenuBoard::strip(StripRef ref)
{
    // Out-of-range values clamp: column 12 reaches column 8 and row -1 reaches row 0. Storage is
    // by column, so the index is c * 201 + r.
    const int c = std::clamp(ref.Column, 0, GridColumns - 1);
    const int r = std::clamp(ref.Row, 0, GridRows - 1);
    return (*cells_)[std::size_t(c * GridRows + r)];
}

const MenuStrip& MenuBoard::strip(StripRef ref) const { return const_cast<MenuBoard*>(this)->strip(ref); }

// Clamps to 0..8 columns and 0..200 rows, matching MaxColumns and MaxRows.
int MenuBoard::usedColumns() const { return std::clamp(NumberOfColumns, 0, GridColumns - 1); }
int MenuBoard::usedRows() const { return std::clamp(NumberOfRows, 0, GridRows - 1); }

void MenuBoard::resetStrips()
{
    // Most cells are at their defaults already; comparing is far cheaper than
    // assigning every field of 1809 strips, which reading a layout does.
    MenuStrip fresh;
    for (auto& s : *cells_) {
        fresh.SubImageCropPercentageX = s.SubImageCropPercentageX;
        fresh.SubImageCropPercentageY = s.SubImageCropPercentageY;
        fresh.SubImageCropOriginPercentageX = s.SubImageCropOriginPercentageX;
        fresh.SubImageCropOriginPercentageY = s.SubImageCropOriginPercentageY;
        fresh.SubImageBrightnessFactor = s.SubImageBrightnessFactor;
        if (!(s == fresh))
            ResetStrip(s);
    }
}

} // namespace sw
