#pragma once
// What lies under a point of the preview. Pure functions over the board and the
// rectangles the last redraw recorded (window pixels); nothing here touches a
// control or redraws.
#include "model/board.h"
#include "render/geometry.h"

namespace sw {

inline constexpr StripRef kNoStrip{-1, -1};

inline bool IsNoStrip(StripRef ref) { return ref.Column < 0 || ref.Row < 0; }

// The first cell of the used range (columns, then rows, ascending) whose
// StripRect holds the point.
StripRef HitStripCell(const MenuBoard& board, const BoardGeometry& geometry, double x, double y);

struct TextBlockHit {
    StripRef Strip = kNoStrip;
    int Block = -1; // a TextBlockKind, -1 for no hit
    bool hit() const { return Block >= 0; }
};
// Prices first, then sub items, then main item; within a block the last
// column and row first, so the strip drawn later wins an overlap.
TextBlockHit HitTextBlock(const MenuBoard& board, const BoardGeometry& geometry, double x, double y);

// Strips with a picture whose drawn extent holds the point, scanned from the
// last column and row. Where two candidates overlap the second one met wins
// (so a click reaches the strip under the one drawn on top).
StripRef HitPicture(const MenuBoard& board, const BoardGeometry& geometry, double x, double y);

// Strips with a colour box whose box holds the point; the same scan and the
// same second-candidate rule as HitPicture.
StripRef HitStripBackground(const MenuBoard& board, const BoardGeometry& geometry, double x, double y);

} // namespace sw
