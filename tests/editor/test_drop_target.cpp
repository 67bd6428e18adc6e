// While a strip is dragged with the right button the preview outlines where
// the release would put it: the cell under the pointer, or the first free
// cell below it (another colour) when that one is in use, and nothing when
// the column is full. Each case is released where it was shown, and the drop
// must do what the outline said.
#include "editor/drop_target.h"
#include "editor/preview_overlays.h"
#include "editor/status_texts.h"
#include "editor_fixture.h"

using namespace sw;
using namespace sw::test;

namespace {

constexpr StripRef kSource{0, 1};

struct DropCase {
    const char* name;
    StripDragKind kind;
    StripRef aim;          // the cell released on ({-1, -1}: a few pixels from the press)
    DropTarget::Outcome what;
    StripRef landing;
};

KeyModifiers KeysFor(StripDragKind kind)
{
    KeyModifiers k;
    k.Control = kind == StripDragKind::Moving;
    k.Shift = kind == StripDragKind::FormatTransfer;
    return k;
}

} // namespace

class DropTargetTest : public EditorTest, public testing::WithParamInterface<DropCase> {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Column 0: rows 0 to 5 in use, 6 and 7 free. Column 1: every row in use.
        const QString package = makePackage("Drops", 2, 8, [](MenuBoard& b) {
            for (int r = 0; r < 6; ++r)
                b.strip(0, r).MainItem.Text = QStringLiteral("Left %1").arg(r);
            for (int r = 0; r < 8; ++r)
                b.strip(1, r).MainItem.Text = QStringLiteral("Right %1").arg(r);
            b.strip(kSource).MainItem.Font = QStringLiteral("DejaVu Serif");
            b.strip(kSource).MainItem.Bold = true;
        });
        controls.controls[ctl::MainItemEdit].Rect = QRect(220, 10, 200, 60);
        makeDialog().OnInitDialog();
        openByButton(package);
        ASSERT_TRUE(ctx().LayoutLoaded());
    }
    EditorContext& ctx() { return dlg->context(); }
    // The colour of the drop frame's middle line on the left side of a cell.
    QColor frameColour(StripRef cell)
    {
        const FloatRect r = ctx().Geometry.StripRect(cell);
        return dlg->surface().pixelColor(int(r.X) + 3, int(r.Y + r.Height / 2));
    }
};

TEST_P(DropTargetTest, TheOutlineShowsWhereTheReleaseDropsTheStrip)
{
    const DropCase& c = GetParam();
    const QPoint press = PointIn(ctx().Geometry.TextBlockRect(kSource, TextBlockKind::MainItem));
    const QPoint release = c.aim.Column < 0 ? press + QPoint(3, 2) : PointIn(ctx().Geometry.StripRect(c.aim));
    const MenuBoard before = ctx().Board;

    dlg->OnRButtonDown(press, KeysFor(c.kind));
    dlg->OnMouseMove(release, KeysFor(c.kind));
    ASSERT_TRUE(ctx().State.Drag);
    const DropTarget shown = ctx().State.Drag->Target;
    EXPECT_EQ(shown.What, c.what);
    EXPECT_EQ(shown.Landing, c.landing);
    if (c.what == DropTarget::Outcome::Lands) {
        EXPECT_EQ(frameColour(c.landing), c.landing == c.aim ? kDropHereColor : kDropBelowColor);
        if (!(c.landing == c.aim))
            EXPECT_NE(frameColour(c.aim), kDropHereColor);
    }
    dlg->OnRButtonUp(release, KeysFor(c.kind));

    EXPECT_FALSE(ctx().State.Drag);
    if (c.what == DropTarget::Outcome::Lands) {
        const MenuStrip& landed = ctx().Board.strip(c.landing);
        EXPECT_EQ(landed.MainItem.Font, "DejaVu Serif");
        EXPECT_TRUE(landed.MainItem.Bold);
        // A copy or move carries the text; a format transfer keeps the target's.
        EXPECT_EQ(landed.MainItem.Text, c.kind == StripDragKind::FormatTransfer ? before.strip(c.landing).MainItem.Text
                                                                               : QStringLiteral("Left 1"));
    } else {
        for (int col = 0; col < 2; ++col)
            for (int row = 0; row < 8; ++row)
                EXPECT_EQ(ctx().Board.strip(col, row), before.strip(col, row)) << col << "," << row;
    }
    // The outline went with the drag.
    if (c.what == DropTarget::Outcome::Lands && c.kind != StripDragKind::Moving)
        EXPECT_NE(frameColour(c.landing), c.landing == c.aim ? kDropHereColor : kDropBelowColor);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DropTargetTest,
    testing::Values(
        DropCase{"CopyOntoAFreeCell", StripDragKind::Copying, {0, 6}, DropTarget::Outcome::Lands, {0, 6}},
        DropCase{"CopyOntoAStripInUseLandsBelow", StripDragKind::Copying, {0, 3}, DropTarget::Outcome::Lands, {0, 6}},
        DropCase{"MoveOntoAStripInUseLandsBelow", StripDragKind::Moving, {0, 4}, DropTarget::Outcome::Lands, {0, 6}},
        DropCase{"CopyOntoAFullColumn", StripDragKind::Copying, {1, 2}, DropTarget::Outcome::ColumnFull, {-1, -1}},
        DropCase{"FormatOntoAStripOfTheFullColumn", StripDragKind::FormatTransfer, {1, 2}, DropTarget::Outcome::Lands,
                 {1, 2}},
        DropCase{"OntoItsOwnStrip", StripDragKind::Copying, kSource, DropTarget::Outcome::ShowsSource, {-1, -1}},
        DropCase{"NotFarEnoughIsAClick", StripDragKind::Copying, {-1, -1}, DropTarget::Outcome::None, {-1, -1}}),
    [](const testing::TestParamInfo<DropCase>& i) { return i.param.name; });

// The status line says a column is full only while the pointer is over one:
// moved on to a cell that takes the strip, the line is cleared, so a drop
// that lands is never told it had no free cell.
TEST_F(DropTargetTest, TheFullColumnStatusGoesWhenThePointerReachesAFreeCell)
{
    const QPoint press = PointIn(ctx().Geometry.TextBlockRect(kSource, TextBlockKind::MainItem));
    const QPoint full = PointIn(ctx().Geometry.StripRect({1, 2}));
    const QPoint free = PointIn(ctx().Geometry.StripRect({0, 6}));
    dlg->OnRButtonDown(press, {});
    dlg->OnMouseMove(full, {});
    EXPECT_EQ(controls.lastStatus(), kStatusNoFreeCell);
    dlg->OnMouseMove(free, {});
    EXPECT_EQ(controls.lastStatus(), QString());
    dlg->OnRButtonUp(free, {});
    EXPECT_EQ(ctx().Board.strip(0, 6).MainItem.Text, "Left 1");
    EXPECT_EQ(controls.lastStatus(), QString());
}
