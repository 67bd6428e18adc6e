/*
 * Finds what lies under a preview point by scanning the board's used cells against the rectangles
 * in BoardGeometry. Cells, text blocks, pictures and colour boxes each have their own search
 * order; pictures and colour boxes share SecondCandidateDescending.
 */
#include "editor/hit_tests.h"

namespace sw {

namespace {

// Descending scan keeping the first candidate met and ending on the second.
template <typename Candidate>
StripRef SecondCandidateDescending(const MenuBoard& board, Candidate&& isCandidate)
{
    StripRef found = kNoStrip;
    for (int c = board.usedColumns() - 1; c >= 0; --c) {
        for (int r = board.usedRows() - 1; r >= 0; --r) {
            const StripRef ref{c, r};
            if (!isCandidate(ref))
                continue;
            // Once one candidate is held, the next one met is returned; a single candidate is
            // returned after the scan, and none gives kNoStrip.
            if (!IsNoStrip(found))
                return ref;
            found = ref;
        }
    }
    return found;
}

} // namespace

StripRef HitStripCell(const MenuBoard& board, const BoardGeometry& geometry, double x, double y)
{
    for (int c = 0; c < board.usedColumns(); ++c)
        for (int r = 0; r < board.usedRows(); ++r)
            if (geometry.StripRect({c, r}).Contains(x, y))
                return StripRef{c, r};
    return kNoStrip;
}

TextBlockHit HitTextBlock(const MenuBoard& board, const BoardGeometry& geometry, double x, double y)
{
    // Blocks from 2 down to 0, each over all cells, so a block earlier in this order wins over a
    // later one anywhere on the board.
    for (int block = 2; block >= 0; --block)
        for (int c = board.usedColumns() - 1; c >= 0; --c)
            for (int r = board.usedRows() - 1; r >= 0; --r)
                if (geometry.TextBlockRect({c, r}, TextBlockKind(block)).Contains(x, y))
                    return TextBlockHit{StripRef{c, r}, block};
    // No hit: Block -1 and kNoStrip.
    return {};
}

StripRef HitPicture(const MenuBoard& board, const BoardGeometry& geometry, double x, double y)
{
    return SecondCandidateDescending(board, [&](StripRef ref) {
        return !board.strip(ref).SubImageFileName.isEmpty() && geometry.PictureHitRect(ref).Contains(x, y);
    });
}

StripRef HitStripBackground(const MenuBoard& board, const BoardGeometry& geometry, double x, double y)
{
    return SecondCandidateDescending(board, [&](StripRef ref) {
        const MenuStrip& s = board.strip(ref);
        return s.BackGroundColor != ClearColor && PictureBoxWindow(s, geometry.StripRect(ref)).Contains(x, y);
    });
}

} // namespace sw
