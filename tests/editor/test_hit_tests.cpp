// The four hit tests over hand-made rectangles: scan order, overlaps and the
// candidates each test considers.
#include "editor/hit_tests.h"

#include <gtest/gtest.h>

using namespace sw;

namespace {

// A 2 x 4 board whose cells are 100 x 50 window pixels from (10, 20).
struct Board {
    MenuBoard board;
    BoardGeometry g;
    Board()
    {
        board.NumberOfColumns = 2;
        board.NumberOfRows = 4;
        for (int c = 0; c < 2; ++c)
            for (int r = 0; r < 4; ++r)
                g.StripRect({c, r}) = FloatRect{10.0f + 100.0f * c, 20.0f + 50.0f * r, 100.0f, 50.0f};
    }
    void text(StripRef s, int block, FloatRect r) { g.TextBlockRect(s, TextBlockKind(block)) = r; }
    void picture(StripRef s, const char* name, FloatRect r)
    {
        board.strip(s).SubImageFileName = QString::fromLatin1(name);
        g.PictureHitRect(s) = r;
    }
    void colour(StripRef s, double xOffset = 0.0, double xSize = 1.0)
    {
        board.strip(s).BackGroundColor = 0x00FF0000;
        board.strip(s).XOffsetFactor = xOffset;
        board.strip(s).XSizeFactor = xSize;
    }
};

} // namespace

TEST(HitStripCell, FindsTheCellUnderThePointWithinTheUsedRange)
{
    Board b;
    EXPECT_EQ(HitStripCell(b.board, b.g, 10, 20), (StripRef{0, 0}));
    EXPECT_EQ(HitStripCell(b.board, b.g, 109.5, 69.5), (StripRef{0, 0}));
    EXPECT_EQ(HitStripCell(b.board, b.g, 110, 70), (StripRef{1, 1}));
    EXPECT_EQ(HitStripCell(b.board, b.g, 150, 219), (StripRef{1, 3}));
    EXPECT_EQ(HitStripCell(b.board, b.g, 150, 220), kNoStrip); // below the last row
    EXPECT_EQ(HitStripCell(b.board, b.g, 9, 30), kNoStrip);
    // A cell outside the used rows never answers, whatever was left in its rect.
    b.g.StripRect({0, 5}) = FloatRect{10, 220, 100, 50};
    EXPECT_EQ(HitStripCell(b.board, b.g, 50, 230), kNoStrip);
}

TEST(HitTextBlock, PricesWinOverSubItemsWhichWinOverTheMainItem)
{
    Board b;
    b.text({0, 1}, 0, {20, 75, 60, 20});
    b.text({0, 1}, 1, {50, 80, 40, 20});
    b.text({0, 1}, 2, {70, 85, 30, 10});
    struct Case {
        double x, y;
        int block;
    };
    for (const Case& c : {Case{25, 80, 0}, Case{55, 81, 1}, Case{75, 86, 2}, Case{85, 99, 1}, Case{99, 94, 2}}) {
        const TextBlockHit hit = HitTextBlock(b.board, b.g, c.x, c.y);
        EXPECT_EQ(hit.Block, c.block) << c.x << "," << c.y;
        EXPECT_EQ(hit.Strip, (StripRef{0, 1}));
    }
    EXPECT_FALSE(HitTextBlock(b.board, b.g, 15, 80).hit());
}

TEST(HitTextBlock, ALaterStripWinsAnOverlapOfTheSameBlock)
{
    Board b;
    b.text({0, 1}, 0, {20, 75, 150, 20}); // a long main item running into column 1
    b.text({1, 1}, 0, {120, 70, 60, 20});
    b.text({0, 2}, 0, {20, 85, 60, 20});  // reaching up into row 1
    EXPECT_EQ(HitTextBlock(b.board, b.g, 130, 80).Strip, (StripRef{1, 1}));
    EXPECT_EQ(HitTextBlock(b.board, b.g, 30, 90).Strip, (StripRef{0, 2}));
    EXPECT_EQ(HitTextBlock(b.board, b.g, 30, 80).Strip, (StripRef{0, 1}));
}

TEST(HitPicture, OnlyStripsWithAPictureAndTheSecondOfOverlappingCandidates)
{
    Board b;
    b.picture({0, 0}, "a.jpg", {10, 20, 100, 50});
    b.picture({0, 1}, "b.jpg", {10, 60, 100, 50}); // overlaps row 0 between y 60 and 70
    b.picture({1, 3}, "c.jpg", {110, 170, 100, 50});
    EXPECT_EQ(HitPicture(b.board, b.g, 50, 30), (StripRef{0, 0}));
    EXPECT_EQ(HitPicture(b.board, b.g, 50, 100), (StripRef{0, 1}));
    // Descending scan meets (0, 1) first, then (0, 0): the second one answers.
    EXPECT_EQ(HitPicture(b.board, b.g, 50, 65), (StripRef{0, 0}));
    EXPECT_EQ(HitPicture(b.board, b.g, 150, 200), (StripRef{1, 3}));
    // A rectangle left behind by a removed picture answers nothing.
    b.board.strip(1, 3).SubImageFileName.clear();
    EXPECT_EQ(HitPicture(b.board, b.g, 150, 200), kNoStrip);
}

TEST(HitStripBackground, ColourBoxesOnlyMeasuredFromTheirOwnCellAndOffsets)
{
    Board b;
    b.colour({0, 2}, 0.5, 1.0); // box from x 60 to 160 in row 2
    b.colour({1, 2});            // box from x 110 to 210
    EXPECT_EQ(HitStripBackground(b.board, b.g, 30, 130), kNoStrip); // left of the shifted box
    EXPECT_EQ(HitStripBackground(b.board, b.g, 70, 130), (StripRef{0, 2}));
    EXPECT_EQ(HitStripBackground(b.board, b.g, 180, 130), (StripRef{1, 2}));
    EXPECT_EQ(HitStripBackground(b.board, b.g, 130, 130), (StripRef{0, 2})); // second of the two met
    EXPECT_EQ(HitStripBackground(b.board, b.g, 50, 30), kNoStrip);           // a clear strip has no box
}
