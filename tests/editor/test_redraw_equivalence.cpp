// The preview redraws only what changed; what it shows must be what a whole
// redraw of the same state shows, pixel for pixel, and the rectangles the hit
// tests read must be the same too. Random boards (pictures under and over
// texts, colour boxes, overflowing texts, one- and two-line prices, drop
// shadows) are driven by random sequences of the editor's own handlers, and
// after every handler the window's surface is compared with a fresh whole
// redraw. A mismatch names the seed and the step.
//
// SW_EQUIVALENCE_SEED and SW_EQUIVALENCE_STEPS run it longer or from another
// seed (the `redraw_soak` target runs many thousands of steps);
// SW_EQUIVALENCE_DUMP=<prefix> saves both pictures of a mismatch.
#include "editor/keyboard_nudge.h"
#include "editor/preview_painter.h"
#include "editor_fixture.h"
#include "render/preview_composer.h"
#include "render/proxies.h"
#include "support/texture_image.h"

#include <QRandomGenerator>
#include <sstream>

using namespace sw;
using namespace sw::test;

namespace {

// Item names for main texts; the last one is long enough to run past its strip.
const char* const kWords[] = {"Burger", "Fries", "Shake", "Double Cheese", "Salad", "Wrap", "Combo", "Kids Meal",
                              "Onion Rings", "Lemonade with a very long name that runs past its strip"};
// Price strings for a strip's price block; those with "\r\n" give two-line prices, the rest one
// line.
const char* const kPrices[] = {"4.99", "Sm^Lg", "350 Cal<3.99", "3.99>120 Cal", "1.99^2.99\r\n350 Cal<3.99",
                               "Reg^Large\r\n2.49^3.29", "<250 Cal>1.49", "9.99^^4.99", "[]"};
// Font families, one picked at random for each text block.
const char* const kFonts[] = {"DejaVu Sans", "Liberation Serif", "Arial", "DejaVu Sans Mono"};
// The single additions the Type action appends to an edit box; "\r\n" adds a line break inside the
// box.
const char* const kTyped[] = {"a", "9", " ", ".", "^", "<", ">", "\r\n", "\\", "Z"};

// All random choices in the test come from this one seeded generator in a fixed order, so the same
// seed rebuilds the same board and replays the same sequence of steps.
struct Rng {
    QRandomGenerator g;
    // Uniform integer in [0, n). For n <= 0 it returns 0 without calling bounded, so an empty
    // range still yields index 0.
    int below(int n) { return n <= 0 ? 0 : int(g.bounded(quint32(n))); }
    // True for about the given percentage of calls: chance(25) is true when below(100) yields one
    // of the 25 values 0..24.
    bool chance(int percent) { return below(100) < percent; }
    // Uniform real in [lo, hi), because generateDouble returns a value in [0, 1). For example,
    // real(0.3, 2.5) with a draw of 0.5 gives 0.3 + 2.2 * 0.5 = 1.4.
    double real(double lo, double hi) { return lo + (hi - lo) * g.generateDouble(); }
    // N is deduced from the array type, so adding entries to a table needs no other change.
    template <typename T, size_t N>
    const T& pick(const T (&items)[N])
    {
        return items[size_t(below(int(N)))];
    }
};

// Sets every field of one text block from the generator. Xref and Yref may come out slightly below
// zero.
void RandomBlock(Rng& rng, TextBlock& b, const QString& text)
{
    b.Text = text;
    b.Font = QString::fromUtf8(rng.pick(kFonts));
    b.ScaleFactor = rng.real(0.3, 2.5);
    b.Bold = rng.chance(40);
    b.Italics = rng.chance(20);
    // GroupAlignment is 0, 1 or 2.
    b.GroupAlignment = rng.below(3);
    b.CenterInStrip = rng.chance(10);
    // below(PaletteSize - 1) gives 0..PaletteSize-2, and adding 1 shifts this to 1..PaletteSize-1,
    // so palette index 0 is never used for text.
    b.TextColor = PaletteColor(1 + rng.below(PaletteSize - 1));
    // Half the blocks get a black drop shadow; the rest get ClearColor.
    b.DropShadowColor = rng.chance(50) ? Rgb(0, 0, 0) : ClearColor;
    b.Xref = rng.real(-0.1, 0.9);
    b.Yref = rng.real(-0.1, 0.8);
    b.LineSpacingFactor = rng.real(0.8, 1.3);
}

} // namespace

// One instantiated run: its test-name suffix, the default seed, the device pixel ratio given to
// the fake controls, and the default number of steps.
struct EquivalenceRun {
    const char* name;
    quint32 seed;
    double ratio;
    int steps;
};

// gtest prints parameters with this function, so a failing run names its seed, ratio and step
// count.
void PrintTo(const EquivalenceRun& run, std::ostream* os)
{
    *os << run.name << " (seed " << run.seed << ", ratio " << run.ratio << ", " << run.steps << " steps)";
}

// The test body sets seed and rng first. fillBoard then builds a random board in the opened
// layout, and step() and differenceFromWholeRedraw() alternate, sharing rng and dragKeys across
// steps.
class RedrawEquivalence : public EditorTest, public testing::WithParamInterface<EquivalenceRun> {
protected:
    EditorContext& ctx() { return dlg->context(); }

    // Packages a blank board of the given size with a background texture generated from seed, so
    // seed must already be set when this is called.
    QString makeEmptyPackage(int columns, int rows)
    {
        MenuBoard board;
        board.NumberOfColumns = columns;
        board.NumberOfRows = rows;
        return makePackage("Random", board, TextureImage({960, 540}, seed));
    }

    // Writes three seeded pictures, then fills each used cell with random blocks and either a
    // picture or other offsets and sizes, and finishes with a whole redraw.
    void fillBoard()
    {
        MenuBoard& board = ctx().Board;
        const QStringList pictures = {workFolder() + "/pic_a.jpg", workFolder() + "/pic_b.png",
                                      workFolder() + "/Logo_c.jpg"};
        // Widths 240, 280 and 320 at height 180, each file seeded with seed + i.
        for (int i = 0; i < pictures.size(); ++i)
            TextureImage({240 + 40 * i, 180}, seed + quint32(i)).save(pictures[i]);
        for (int c = 0; c < board.usedColumns(); ++c)
            for (int r = 0; r < board.usedRows(); ++r) {
                // About a quarter of the cells stay empty among the filled ones.
                if (rng.chance(25))
                    continue;
                MenuStrip& s = board.strip(c, r);
                RandomBlock(rng, s.MainItem, QString::fromUtf8(rng.pick(kWords)));
                if (rng.chance(60))
                    RandomBlock(rng, s.SubItems, "lettuce, tomato, onion");
                if (rng.chance(70))
                    RandomBlock(rng, s.Prices, QString::fromUtf8(rng.pick(kPrices)));
                s.PriceTabSpacingFactor = rng.real(3.0, 9.0);
                s.CaloriesItalics = rng.chance(30);
                if (rng.chance(30))
                    s.BackGroundColor = PaletteColor(3 + rng.below(PaletteSize - 3));
                if (rng.chance(25)) {
                    // A picture strip gets one of the three files, full crop on both axes, a frame
                    // index 0..9 and random offset and size factors.
                    s.SubImageFileName = pictures[rng.below(int(pictures.size()))];
                    s.SubImageCropPercentageX = 100;
                    s.SubImageCropPercentageY = 100;
                    s.SubImageFrameIndex = rng.below(10);
                    s.XOffsetFactor = rng.real(0.0, 0.6);
                    s.XSizeFactor = rng.real(0.2, 0.5);
                    s.YSizeFactor = rng.real(0.6, 1.8);
                } else if (rng.chance(30)) {
                    s.XOffsetFactor = rng.real(-0.1, 0.3);
                    s.YOffsetFactor = rng.real(-0.2, 0.3);
                    s.XSizeFactor = rng.real(0.5, 1.2);
                }
            }
        // Proxies for the pictures named above are built before the whole redraw, which the first
        // comparison in the test then checks.
        BuildProxiesForAllPictures(board, ctx().Preview.Flags, prompter);
        dlg->preview().RedrawPreview();
    }

    // Keeps the point away from the edges (5 to 95 percent across, 10 to 90 percent down). For
    // example, r with X = 100 and Width = 200 and a factor of 0.5 gives x = 200.
    QPoint randomPointIn(const FloatRect& r)
    {
        return QPoint(int(double(r.X) + rng.real(0.05, 0.95) * double(r.Width)),
                      int(double(r.Y) + rng.real(0.1, 0.9) * double(r.Height)));
    }

    // Up to 50 random used cells are tried. If none is in use, cell 0,0 is returned, so the caller
    // still gets a reference.
    StripRef randomStripInUse()
    {
        for (int tries = 0; tries < 50; ++tries) {
            const StripRef s{rng.below(ctx().Board.usedColumns()), rng.below(ctx().Board.usedRows())};
            if (IsStripInUse(ctx().Board.strip(s)))
                return s;
        }
        return StripRef{0, 0};
    }

    // Kinds 0..2 aim at one of the three text block rectangles and kind 3 at the picture hit
    // rectangle. A rectangle with no width falls back to the whole strip rectangle.
    QPoint pointOnSomething()
    {
        const StripRef s = randomStripInUse();
        const BoardGeometry& g = ctx().Geometry;
        const int kind = rng.below(4);
        const FloatRect r = kind < 3 ? g.TextBlockRect(s, TextBlockKind(kind)) : g.PictureHitRect(s);
        return r.Width > 0 ? randomPointIn(r) : randomPointIn(g.StripRect(s));
    }

    // Shift and Control are drawn independently, so both can be set at once.
    KeyModifiers randomKeys(int shiftPercent)
    {
        KeyModifiers k;
        k.Shift = rng.chance(shiftPercent);
        k.Control = rng.chance(20);
        return k;
    }

    // Each value maps to one case in step().
    enum class Action {
        Click, Type, Step, Nudge, Style, Swatch, Picture, Drag, DragMove, DragRelease, Delete, Group, Undo, Redo, Resize,
        Escape, Paint, Grid
    };
    // A table entry: an action and its relative weight within its table.
    struct Weighted {
        Action action;
        int weight;
    };

    // What a user does next depends on what is selected.
    Action nextAction()
    {
        // The tables below sum to 104 (idle), 111 (text), 115 (box), 104 (group) and 100
        // (dragging); each weight is a share of its own table's total.
        const EditorState& st = ctx().State;
        static const Weighted idle[] = {{Action::Click, 45}, {Action::Drag, 15}, {Action::Undo, 8},  {Action::Group, 6},
                                        {Action::Type, 5},   {Action::Paint, 6}, {Action::Resize, 3}, {Action::Style, 3},
                                        {Action::Step, 3},   {Action::Escape, 2}, {Action::Redo, 5},
                                        {Action::Grid, 3}};
        static const Weighted text[] = {{Action::Type, 30},  {Action::Style, 22}, {Action::Step, 14}, {Action::Swatch, 8},
                                        {Action::Click, 12}, {Action::Drag, 4},   {Action::Delete, 2}, {Action::Undo, 3},
                                        {Action::Escape, 3}, {Action::Resize, 1}, {Action::Paint, 1},
                                        {Action::Nudge, 8},  {Action::Redo, 2},   {Action::Grid, 1}};
        static const Weighted box[] = {{Action::Step, 26},   {Action::Picture, 16}, {Action::Swatch, 8}, {Action::Type, 8},
                                       {Action::Click, 20},  {Action::Delete, 4},   {Action::Undo, 5},   {Action::Drag, 5},
                                       {Action::Escape, 4},  {Action::Resize, 1},   {Action::Paint, 3},
                                       {Action::Nudge, 12},  {Action::Redo, 2},   {Action::Grid, 1}};
        static const Weighted group[] = {{Action::Click, 45}, {Action::Group, 25}, {Action::Step, 20}, {Action::Undo, 5},
                                         {Action::Paint, 5},  {Action::Redo, 3},  {Action::Grid, 1}};
        static const Weighted dragging[] = {{Action::DragMove, 65}, {Action::DragRelease, 35}};
        // Draws n in [0, total) and walks the table, subtracting weights until n falls inside an
        // entry. For example, in the dragging table n = 70 passes DragMove (70 >= 65, so n becomes
        // 5) and picks DragRelease. All weights are positive, so the loop always returns before
        // the final Paint.
        auto pickFrom = [&](const auto& table) {
            int total = 0;
            for (const Weighted& w : table)
                total += w.weight;
            int n = rng.below(total);
            for (const Weighted& w : table) {
                if (n < w.weight)
                    return w.action;
                n -= w.weight;
            }
            return Action::Paint;
        };
        // The order sets priority: a drag in progress comes first, then group mode, then text
        // editing, then any other edit mode; only with none of these active is the idle table
        // used.
        if (st.Drag)
            return pickFrom(dragging);
        if (st.GroupModeActive)
            return pickFrom(group);
        if (st.TextEditActive())
            return pickFrom(text);
        if (st.AnyEditMode())
            return pickFrom(box);
        return pickFrom(idle);
    }

    // One handler call, described for a failure message.
    std::string step()
    {
        // Issues one chosen action and returns a description of it for the failure message of the
        // check that follows.
        EditorState& st = ctx().State;
        std::ostringstream out;
        const Action action = nextAction();
        switch (action) {
        case Action::Click: {
            const QPoint p = pointOnSomething();
            // Shift-clicks are made far more often while group mode is active (80 percent against
            // 8).
            const KeyModifiers k = randomKeys(st.GroupModeActive ? 80 : 8);
            out << "left click at " << p.x() << "," << p.y() << (k.Shift ? " with Shift" : "");
            dlg->OnLButtonDown(p, k);
            break;
        }
        case Action::Type: {
            // With a text edit open, typing goes to the edit box of the active block, with the
            // block index clamped to 0..2; otherwise one of the three boxes is chosen at random.
            const int box = st.TextEditActive() ? EditBoxOfBlock(std::clamp(st.ActiveBlock, 0, 2))
                                                : EditBoxOfBlock(rng.below(3));
            QString text = controls.text(box);
            // A non-empty box loses its last character 30 percent of the time; an empty box always
            // gets an addition.
            if (!text.isEmpty() && rng.chance(30))
                text.chop(1);
            else
                text += QString::fromUtf8(rng.pick(kTyped));
            out << "typing into box " << box << ": \"" << text.toStdString() << "\"";
            // The fake control's text changes first, then the window is told, in the same order as
            // a real edit box.
            controls.setText(box, text);
            dlg->OnEditChanged(box);
            break;
        }
        case Action::Step: {
            static const int kSteps[] = {ctl::MoveLeft, ctl::MoveRight, ctl::MoveUp,   ctl::MoveDown,
                                         ctl::SizeUp,   ctl::SizeDown,  ctl::SizeLeft, ctl::SizeRight};
            const int id = rng.pick(kSteps);
            const KeyModifiers k = randomKeys(30);
            out << "step " << id << (k.Shift ? " Shift" : "") << (k.Control ? " Ctrl" : "");
            dlg->OnCommand(id, k);
            break;
        }
        case Action::Nudge: {
            // The arrow keys on the board (after a click gave it the keyboard).
            static const int kArrows[] = {kKeyLeft, kKeyRight, kKeyUp, kKeyDown};
            const int key = rng.pick(kArrows);
            const KeyModifiers k = randomKeys(30);
            out << "arrow key " << key << (k.Shift ? " Shift" : "") << (k.Control ? " Ctrl" : "");
            // The key is sent with the board view focused.
            controls.setFocus(ctl::BoardView);
            dlg->OnKey(key, k);
            break;
        }
        case Action::Style: {
            static const int kStyles[] = {ctl::Bold,           ctl::Italics,         ctl::AlignLeftCheck,
                                          ctl::AlignCenterCheck, ctl::AlignRightCheck, ctl::CenterInStrip,
                                          ctl::LineSpacingUp,  ctl::LineSpacingDown, ctl::TabSpacingDown,
                                          ctl::CalSpacingUp,   ctl::DropShadowColor};
            const int id = rng.pick(kStyles);
            // The check state is flipped before the command, so the handler reads the new state,
            // as it would after a real click.
            controls.check(id, !controls.isChecked(id));
            out << "style command " << id;
            dlg->OnCommand(id);
            break;
        }
        case Action::Swatch: {
            // Clicks the centre of a random swatch as recorded by the preview. For example, left
            // 10, right 30, top 40 and bottom 60 give the point 20,50.
            const EdgeRect& sw = ctx().Preview.SwatchRects[size_t(rng.below(PaletteSize))];
            const QPoint p((sw.left + sw.right) / 2, (sw.top + sw.bottom) / 2);
            out << "swatch click at " << p.x() << "," << p.y();
            dlg->OnLButtonDown(p, {});
            break;
        }
        case Action::Picture: {
            static const int kPicture[] = {ctl::ZoomFullUp, ctl::ZoomFullDown, ctl::ZoomHorizRight, ctl::ZoomHorizLeft,
                                           ctl::ZoomVertUp, ctl::ZoomVertDown, ctl::PanLeft,        ctl::PanRight,
                                           ctl::PanUp,      ctl::PanDown,        ctl::BrightnessUp,   ctl::BrightnessDown};
            const int id = rng.pick(kPicture);
            out << "picture command " << id;
            // randomKeys(0) never sets Shift; Control is still set 20 percent of the time.
            dlg->OnCommand(id, randomKeys(0));
            break;
        }
        case Action::Drag: {
            const QPoint from = pointOnSomething();
            // Modifiers are fixed at button down and kept in dragKeys, so every later move and the
            // release carry the same keys. Control (35 percent) and Shift (25 percent of the rest)
            // never come together.
            dragKeys = KeyModifiers{};
            dragKeys.Control = rng.chance(35);
            dragKeys.Shift = !dragKeys.Control && rng.chance(25);
            out << "right button down at " << from.x() << "," << from.y()
                << (dragKeys.Control ? " moving" : dragKeys.Shift ? " format" : " copying");
            dlg->OnRButtonDown(from, dragKeys);
            break;
        }
        case Action::DragMove:
        case Action::DragRelease: {
            const bool release = action == Action::DragRelease;
            // Most targets lie on something in a strip; the other 30 percent may land anywhere in
            // the preview image rectangle.
            const QPoint to = rng.chance(70) ? pointOnSomething() : randomPointIn(ctx().Geometry.PreviewImageRect);
            out << (release ? "right button up at " : "pointer dragged to ") << to.x() << "," << to.y();
            if (release)
                dlg->OnRButtonUp(to, dragKeys);
            else
                dlg->OnMouseMove(to, dragKeys);
            break;
        }
        case Action::Delete:
            out << "delete";
            dlg->OnCommand(ctl::DeleteStrip);
            break;
        case Action::Group: {
            // MoveGroupButton is listed twice, so it is picked half the time.
            static const int kGroup[] = {ctl::MoveGroupButton, ctl::MoveGroupButton, ctl::SpaceEvenly, ctl::DeleteGroup};
            const int id = rng.pick(kGroup);
            out << "group command " << id;
            dlg->OnCommand(id);
            break;
        }
        case Action::Undo:
            out << "undo";
            dlg->OnCommand(ctl::Undo);
            break;
        case Action::Redo:
            out << "redo";
            dlg->OnCommand(ctl::Redo);
            break;
        case Action::Resize:
            // Width 900..1199 and height 560..759, followed by OnSize as the window would receive
            // it.
            controls.client = QSize(900 + rng.below(300), 560 + rng.below(200));
            out << "resize to " << controls.client.width() << "x" << controls.client.height();
            dlg->OnSize();
            break;
        case Action::Escape:
            out << "escape";
            dlg->OnKey(kKeyEscape);
            break;
        case Action::Paint:
            out << "paint";
            paint();
            break;
        case Action::Grid:
            // The check box takes no click while it is greyed (a board of one column).
            if (!controls.isEnabled(ctl::VerticalGrid)) {
                // The step still repaints, so the check that follows runs on a painted surface.
                out << "paint (the grid cannot be switched)";
                paint();
                break;
            }
            controls.check(ctl::VerticalGrid, !controls.isChecked(ctl::VerticalGrid));
            out << "grid switched " << (controls.isChecked(ctl::VerticalGrid) ? "on" : "off");
            dlg->OnCommand(ctl::VerticalGrid);
            break;
        }
        return out.str();
    }

    // Empty when the window shows what a whole redraw of the same state shows.
    std::string differenceFromWholeRedraw()
    {
        EditorContext& c = ctx();
        // Saves the surface and geometry, lets a fresh painter redraw the same context in full,
        // keeps the result, then puts both back. The order matters: without the restore, later
        // steps would build on the whole redraw instead of on what the window drew.
        const QImage shown = c.Surface.copy();
        const BoardGeometry recorded = c.Geometry;
        PreviewPainter fresh(c);
        fresh.RedrawPreview();
        const QImage whole = c.Surface;
        const BoardGeometry wholeGeometry = c.Geometry;
        c.Surface = shown;
        c.Geometry = recorded;

        std::ostringstream out;
        const FloatRect& b = wholeGeometry.PreviewImageRect;
        // Compares only the board image rectangle grown by 2 logical pixels on each side,
        // converted to device pixels with controls.ratio and clipped to the image.
        const QRect frame = DeviceRect(QRect(int(b.X) - 2, int(b.Y) - 2, int(b.Width) + 4, int(b.Height) + 4),
                                       controls.ratio)
                                .intersected(whole.rect());
        // The sizes are checked before the scanlines are read, because both loops index shown with
        // coordinates taken from whole.
        if (shown.size() != whole.size())
            return "the surface has another size";
        int differing = 0;
        QPoint first;
        for (int y = frame.top(); y <= frame.bottom(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
            const auto* w = reinterpret_cast<const QRgb*>(whole.constScanLine(y));
            // Every differing pixel is counted, but only the first is kept, since the
            // post-increment is 0 just once.
            for (int x = frame.left(); x <= frame.right(); ++x)
                if (a[x] != w[x] && differing++ == 0)
                    first = QPoint(x, y);
        }
        // Around the board the preview area shows the dialog face only: a
        // board drawn elsewhere before leaves nothing behind.
        const QRect area = DeviceRect(QRect(QPoint(220, 10 + 60 + 24), QPoint(controls.client.width() - 1,
                                                                                controls.client.height() - 21)),
                                      controls.ratio)
                               .intersected(shown.rect());
        const QRgb face = kButtonFaceColor.rgb();
        int stale = 0;
        QPoint firstStale;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
            for (int x = area.left(); x <= area.right(); ++x)
                if (!frame.contains(x, y) && a[x] != face && stale++ == 0)
                    firstStale = QPoint(x, y);
        }
        // Stale pixels around the board are reported first, ahead of any difference on the board
        // itself.
        if (stale > 0) {
            out << stale << " device pixels around the board are not the dialog face, the first at " << firstStale.x()
                << "," << firstStale.y();
            return out.str();
        }
        // Both files are written only on a difference and only when the variable is set, named by
        // its value plus "_shown.png" and "_whole.png".
        if (differing > 0 && qEnvironmentVariableIsSet("SW_EQUIVALENCE_DUMP")) {
            // Both pictures, to look at side by side.
            const QString dump = qEnvironmentVariable("SW_EQUIVALENCE_DUMP");
            shown.save(dump + "_shown.png");
            whole.save(dump + "_whole.png");
        }
        if (differing > 0)
            out << differing << " device pixels differ, the first at " << first.x() << "," << first.y() << " (shown "
                << std::hex << shown.pixel(first) << ", whole redraw " << whole.pixel(first) << std::dec << ")";
        // Rectangles are compared only when the pixels matched, and for every grid cell, used or
        // not. The first strip that differs ends the check.
        for (int col = 0; col < MenuBoard::GridColumns && differing == 0; ++col)
            for (int row = 0; row < MenuBoard::GridRows; ++row) {
                const StripRef s{col, row};
                bool same = recorded.PictureHitRect(s) == wholeGeometry.PictureHitRect(s)
                    && recorded.StripRect(s) == wholeGeometry.StripRect(s)
                    && recorded.PriceColumnWidth(s) == wholeGeometry.PriceColumnWidth(s);
                for (int k = 0; k < 3; ++k)
                    same = same && recorded.TextBlockRect(s, TextBlockKind(k)) == wholeGeometry.TextBlockRect(s, TextBlockKind(k));
                if (!same) {
                    out << "the rectangles recorded for strip " << col << "," << row << " differ";
                    return out.str();
                }
            }
        return out.str();
    }

    // Set by the test body before makeEmptyPackage and fillBoard read it.
    quint32 seed = 0;
    Rng rng;
    // Modifiers of the drag in progress, shared from its button down to its release.
    KeyModifiers dragKeys;
};

TEST_P(RedrawEquivalence, EveryHandlerLeavesWhatAWholeRedrawShows)
{
    const EquivalenceRun& run = GetParam();
    // The environment variables take the place of the run's seed and step count.
    seed = qEnvironmentVariableIsSet("SW_EQUIVALENCE_SEED") ? quint32(qEnvironmentVariableIntValue("SW_EQUIVALENCE_SEED"))
                                                             : run.seed;
    const int steps = qEnvironmentVariableIsSet("SW_EQUIVALENCE_STEPS") ? qEnvironmentVariableIntValue("SW_EQUIVALENCE_STEPS")
                                                                          : run.steps;
    rng.g.seed(seed);
    // The ratio, the edit box position and the client size are set on the fake controls before the
    // dialog is made and opened.
    controls.ratio = run.ratio;
    // As in the window: the palette left of the preview, not on it.
    controls.controls[ctl::MainItemEdit].Rect = QRect(220, 10, 200, 60);
    controls.client = QSize(1000, 640);
    // 2..4 columns and 5..14 rows. These draws come before fillBoard, so changing them changes
    // every later choice for a given seed.
    const QString package = makeEmptyPackage(2 + rng.below(3), 5 + rng.below(10));
    makeDialog().OnInitDialog();
    openByButton(package);
    ASSERT_TRUE(ctx().LayoutLoaded());
    fillBoard();
    // Checks the starting state before any step runs.
    ASSERT_EQ(differenceFromWholeRedraw(), "") << "seed " << seed << ", the board as filled";

    int incremental = 0;
    for (int i = 0; i < steps; ++i) {
        // A step counts as incremental when it leaves the preview's count of whole compositions
        // unchanged.
        const int wholeBefore = dlg->preview().WholeCompositions();
        const std::string what = step();
        incremental += dlg->preview().WholeCompositions() == wholeBefore;
        const std::string difference = differenceFromWholeRedraw();
        ASSERT_EQ(difference, "") << "seed " << seed << ", step " << i << " (" << what << ")";
    }
    // Stored in gtest's output as a test property.
    RecordProperty("handlers_without_whole_composition", incremental);
}

// Two runs: ratio 1 for 160 steps and ratio 2 for 60 steps, each named by its name field.
INSTANTIATE_TEST_SUITE_P(Seeds, RedrawEquivalence,
                         testing::Values(EquivalenceRun{"Ratio1", 1914, 1.0, 160},
                                         EquivalenceRun{"Ratio2", 2718, 2.0, 60}),
                         [](const testing::TestParamInfo<EquivalenceRun>& i) { return i.param.name; });
