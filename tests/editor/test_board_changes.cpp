// The board's "changed since opened or saved" state: each kind of command,
// with and without a real change, Undo back to the saved state, and what the
// state decides (the save offer and the title's change mark).
#include "editing_board.h"

#include "editor/board_changes.h"

#include <functional>

using namespace sw;
using namespace sw::test;

namespace {

// Each case names a test, runs steps on the fixture, and states whether the board must then count
// as changed and whether undoing every record must bring back the saved board.
struct ChangeCase {
    const char* name;
    std::function<void(EditingBoardTest&)> steps;
    // Also decides whether Exit must ask to save.
    bool changes;
    // Undo, as often as it has steps, brings the saved board back.
    bool undoable;
};

// Each case runs on its own fixture, opened on the same board.
class BoardChanges : public EditingBoardTest, public ::testing::WithParamInterface<ChangeCase> { };

using T = EditingBoardTest;

// Most cases pair a real change with steps that touch the board yet leave it as saved, showing the
// state comes from comparing boards rather than from the commands run. WhitePrintTicked changes
// the board with undoable false, so its undo check is skipped.
const ChangeCase kCases[] = {
    {"PriceClickedThenEscape", [](T& t) { t.clickPrice(kTextStrip); t.window().OnKey(kKeyEscape); }, false, false},
    {"TextSelectedThenClickedAway", [](T& t) { t.clickText(kTextStrip); t.clickOutside(); }, false, false},
    {"TextTyped", [](T& t) { t.clickText(kTextStrip); t.type(ctl::MainItemEdit, "Cheeseburger"); }, true, true},
    {"BoldTicked", [](T& t) { t.clickText(kTextStrip); t.toggle(ctl::Bold); }, true, true},
    {"TextMovedUp", [](T& t) { t.clickText(kTextStrip); t.window().OnCommand(ctl::MoveUp); }, true, true},
    {"PictureSelectedThenLeft", [](T& t) { t.clickPicture(kPictureStrip); t.clickOutside(); }, false, false},
    {"PictureBrightened", [](T& t) { t.clickPicture(kPictureStrip); t.window().OnCommand(ctl::BrightnessUp); },
     true, true},
    {"ColourBoxRecoloured", [](T& t) { t.clickColourBox(kColourStrip); t.clickSwatch(9); }, true, true},
    {"RightClickWithoutMoving",
     [](T& t) {
         // A drag that starts and ends at the same point, which must leave the board unchanged.
         const QPoint p = CentreOf(t.textRect(kTextStrip, 0));
         t.drag(p, p);
     },
     false, false},
    {"StripCopied",
     [](T& t) {
         // Dropping the text strip on kFreeCell; held with kControlKey in the next case, as the
         // case names say, the same drag moves rather than copies.
         t.drag(CentreOf(t.textRect(kTextStrip, 0)), CentreOf(t.window().context().Geometry.StripRect(kFreeCell)));
     },
     true, true},
    {"StripMoved",
     [](T& t) {
         t.drag(CentreOf(t.textRect(kTextStrip, 0)), CentreOf(t.window().context().Geometry.StripRect(kFreeCell)),
                kControlKey);
     },
     true, true},
    {"StripDeleted", [](T& t) { t.clickText(kTextStrip); t.window().OnCommand(ctl::DeleteStrip); }, true, true},
    {"GroupFormedThenLeft", [](T& t) { t.groupOf({6, 8}); t.clickOutside(); }, false, false},
    {"GroupDeleted", [](T& t) { t.groupOf({6, 8}); t.window().OnCommand(ctl::DeleteGroup); }, true, true},
    {"WhitePrintTicked", [](T& t) { t.toggle(ctl::WhitePrint); }, true, false},
    {"WhitePrintTickedAndUnticked", [](T& t) { t.toggle(ctl::WhitePrint); t.toggle(ctl::WhitePrint); }, false, false},
    {"GridShown", [](T& t) { t.toggle(ctl::VerticalGrid); }, false, false},
};

} // namespace

TEST_P(BoardChanges, TheStateFollowsTheBoardNotTheHistory)
{
    const ChangeCase& c = GetParam();
    EXPECT_FALSE(IsBoardChanged(ctx()));
    EXPECT_FALSE(controls.title.contains("*")) << controls.title.toStdString();

    c.steps(*this);
    EXPECT_EQ(IsBoardChanged(ctx()), c.changes);
    // FakeControls turns the title's "[*]" into "*" only while the window is marked modified, so
    // the mark follows the file name exactly when the board changed.
    EXPECT_EQ(controls.title.contains("TablorFile : Lunch_LAYOUT.TABLOR*"), c.changes) << controls.title.toStdString();

    // Exit asks exactly when there is something to lose; Cancel keeps the window.
    prompter.answers.push_back(PromptAnswer::Cancel);
    dlg->OnCommand(ctl::Exit);
    EXPECT_EQ(askedToSave(), c.changes);
    EXPECT_EQ(dlg->endRequest(), c.changes ? EndRequest::None : EndRequest::ExitProcess);
    prompter.answers.clear();

    // Undo is repeated until no records remain, so cases with several steps are fully unwound.
    if (c.undoable) {
        while (ctx().Undo.HasRecords())
            dlg->OnCommand(ctl::Undo);
        EXPECT_FALSE(IsBoardChanged(ctx()));
        EXPECT_FALSE(controls.title.contains("*")) << controls.title.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, BoardChanges, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(EditingBoardTest, ASaveClearsTheStateAndUndoPastItSetsItAgain)
{
    clickText(kTextStrip);
    type(ctl::MainItemEdit, "Cheeseburger");
    clickOutside();
    ASSERT_TRUE(IsBoardChanged(ctx()));

    // The prompt gets a base name; the saved file takes the "_LAYOUT.TABLOR" suffix, which the
    // title then shows.
    const QString saved = tempPath("Saved");
    prompter.files.push_back(saved);
    dlg->OnCommand(ctl::SaveLayout);
    EXPECT_FALSE(IsBoardChanged(ctx()));
    EXPECT_TRUE(controls.title.contains("TablorFile : Saved_LAYOUT.TABLOR      ")) << controls.title.toStdString();
    // The history stays across the save; a save, then Exit, asks nothing.
    EXPECT_TRUE(ctx().Undo.HasRecords());
    // Messages so far are counted so the later check sees only questions asked after this point.
    const std::size_t before = prompter.messages.size();

    // Undo goes back behind the save: now the board differs from the file.
    dlg->OnCommand(ctl::Undo);
    EXPECT_EQ(strip(kTextStrip).MainItem.Text, "Burger");
    EXPECT_TRUE(IsBoardChanged(ctx()));
    EXPECT_TRUE(controls.title.contains("Saved_LAYOUT.TABLOR*")) << controls.title.toStdString();

    clickText(kTextStrip);
    type(ctl::MainItemEdit, "Cheeseburger");
    clickOutside();
    // Retyping the same text by hand makes the board match the saved file again, with no save in
    // between.
    EXPECT_FALSE(IsBoardChanged(ctx()));
    dlg->OnCommand(ctl::Exit);
    EXPECT_FALSE(askedToSave(before));
    EXPECT_EQ(dlg->endRequest(), EndRequest::ExitProcess);
}

TEST_F(EditingBoardTest, AMarkedBoardStaysChangedUntilSavedAndAnOpenStartsUnchanged)
{
    // The mark is set directly; the next input derives the state from it, and it lasts until an
    // open replaces the board.
    MarkBoardChanged(ctx());
    dlg->OnCommand(ctl::VerticalGrid); // any input derives the mark
    EXPECT_TRUE(IsBoardChanged(ctx()));
    EXPECT_TRUE(controls.title.contains("Lunch_LAYOUT.TABLOR*")) << controls.title.toStdString();

    // Opening another layout asks first; No lets it replace the board.
    prompter.answers.push_back(PromptAnswer::No);
    openByButton(makePackage("Dinner", 3, 6));
    EXPECT_TRUE(askedToSave());
    EXPECT_EQ(ctx().Board.NumberOfColumns, 3);
    EXPECT_FALSE(IsBoardChanged(ctx()));
    EXPECT_FALSE(controls.title.contains("*")) << controls.title.toStdString();
}

TEST(BoardsEqualAsSaved, OnlyWhatTheDocumentStoresCounts)
{
    MenuBoard saved;
    saved.strip(0, 0).Prices.Text = "4.99";
    const std::pair<const char*, std::function<void(MenuBoard&)>> same[] = {
        {"selection mark", [](MenuBoard& b) { b.strip(0, 0).Prices.Text = "~4.99"; }},
        {"outside the used range", [](MenuBoard& b) { b.strip(5, 0).MainItem.Text = "x"; }},
        {"strip not in use", [](MenuBoard& b) { b.strip(1, 3).XSizeFactor = 0.5; }},
        {"empty sub items' style", [](MenuBoard& b) { b.strip(0, 0).SubItems.Bold = true; }},
    };
    // Each change here touches only what the saved document leaves out, as the case names say, so
    // the boards must still compare equal.
    for (const auto& [name, change] : same) {
        MenuBoard b = saved;
        change(b);
        EXPECT_TRUE(BoardsEqualAsSaved(b, saved)) << name;
    }
    const std::pair<const char*, std::function<void(MenuBoard&)>> different[] = {
        {"price", [](MenuBoard& b) { b.strip(0, 0).Prices.Text = "5.49"; }},
        {"main item style", [](MenuBoard& b) { b.strip(0, 0).MainItem.Italics = true; }},
        {"colour box of an empty strip", [](MenuBoard& b) { b.strip(1, 3).BackGroundColor = 0x00FF0000; }},
        {"rows", [](MenuBoard& b) { b.NumberOfRows = 12; }},
        {"white print", [](MenuBoard& b) { b.WhitePrintBackground = true; }},
        {"background", [](MenuBoard& b) { b.BackgroundFileName = "/home/ann/new.jpg"; }},
    };
    // Each change here alters stored content, including the colour box of an otherwise empty
    // strip, so the boards must differ.
    for (const auto& [name, change] : different) {
        MenuBoard b = saved;
        change(b);
        EXPECT_FALSE(BoardsEqualAsSaved(b, saved)) << name;
    }
}
