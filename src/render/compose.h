#pragma once
// Composition draws every strip of the board onto the board image in three
// layers: colour boxes with the strips that carry pictures, then the strips
// without pictures over them, then "logo" pictures over everything. The same
// composer serves the preview, the TV image, the print image and the command line.
#include "model/board.h"
#include "platform/imaging.h"
#include "render/geometry.h"
#include "render/render_flags.h"

#include <QRect>
#include <functional>
#include <vector>

namespace sw {

class FontCollector;
struct ClickProbe;
struct DrawnBoard;

// Everything one composition reads besides the board and writes besides the image.
struct ComposeContext {
    RenderFlags flags;
    // The editor's colour, used to mark the selected price part.
    ColorRef CurrentColor = WhiteColor;
    // A layout of the earlier folder format was just opened: collect its fonts.
    bool LegacyLayoutOpened = false;
    ClickProbe* probe = nullptr;       // the editor's click probe, when armed
    FontCollector* fonts = nullptr;    // receives the families drawn in a save render
    DrawnBoard* drawn = nullptr;       // receives what was drawn, in order (the board check)
};

// Draws all strips of the used range onto graphics' image, in board pixels,
// with the boxes of the geometry's current grid. Draws nothing while the grid
// has not been computed. False when the image cannot be drawn on.
bool ComposeBoard(const MenuBoard& board, BoardGeometry& geometry, Graphics& graphics, const ComposeContext& context);

// A cell's place in per-cell arrays of the whole grid (GridColumns x GridRows).
inline int GridIndex(StripRef ref) { return ref.Column * MenuBoard::GridRows + ref.Row; }
inline constexpr int kGridCells = MenuBoard::GridColumns * MenuBoard::GridRows;

// Part of a composition, for redrawing a region: only the strips marked in
// `only` (by GridIndex) are drawn, in the order and layers of the whole
// board, so that inside the graphics' device clip the pixels come out as a
// whole composition would leave them, provided every strip that draws there
// is marked. `extents`, when given, receives for each drawn strip the target
// pixels its passes may change (united over its passes, whatever the clip).
struct ComposeScope {
    const std::vector<char>* only = nullptr;
    std::vector<QRect>* extents = nullptr;
};
bool ComposeBoard(const MenuBoard& board, BoardGeometry& geometry, Graphics& graphics, const ComposeContext& context,
                  const ComposeScope& scope);

// Every pass of one strip in use (its colour box, its picture and its texts),
// recorded as a composition records them: with a measuring Graphics, where
// they would draw, without reading a picture or changing a pixel.
QRect MeasureStripPasses(const MenuBoard& board, StripRef ref, BoardGeometry& geometry, Graphics& graphics,
                         const ComposeContext& context);

// Whether the strip's picture belongs on top of everything: its file name (the
// part after the last separator) holds "logo", "Logo" or "symbol".
bool IsTopLayerPicture(const MenuStrip& strip);

} // namespace sw
