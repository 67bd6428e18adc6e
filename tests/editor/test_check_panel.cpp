// "Check Board…" in the editor, through the window object's handlers: the
// panel and its rules, choosing a finding as a click would, Fix and Fix All
// as one undo step, and the list following the edits after a quiet moment.
#include "checks/check_boards.h"
#include "checks/declarations.h"
#include "editor/menu_table.h"
#include "editor/check_panel.h"
#include "editor/undo_ops.h"
#include "editor_fixture.h"

using namespace sw;
using namespace sw::test;

namespace {

const int kUsIndex = 1; // "United States" in the chooser
const int kEnglandIndex = 2;

void Menu(MenuBoard& b)
{
    Item(b, 0, "Burger", "", "350 Cal<4.99").CaloriesTextColor = Rgb(90, 90, 90);
    Item(b, 1, "Soup", "", "4.49");
    Item(b, 2, "Pie", "", "420 kcal<3.99");
}

class CheckPanelTest : public EditorTest {
protected:
    CSignwrightDlg& openMenu()
    {
        const QString package = makePackage("Lunch", 1, 6, Menu, {1000, 600});
        auto& d = makeDialog();
        d.OnInitDialog();
        openByButton(package);
        d.OnPaint();
        return d;
    }

    void chooseRules(CSignwrightDlg& d, int index)
    {
        controls.at(ctl::CheckRulesCombo).ComboIndex = index;
        d.OnComboChanged(ctl::CheckRulesCombo);
    }

    // Chooses the line of the list that says `words`; false when none does.
    bool choose(CSignwrightDlg& d, const QString& words)
    {
        const QStringList& lines = controls.at(ctl::CheckFindings).Items;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(words)) {
                controls.at(ctl::CheckFindings).ComboIndex = i;
                d.OnComboChanged(ctl::CheckFindings);
                return true;
            }
        return false;
    }

    bool listed(const QString& words) const
    {
        const QStringList& lines = controls.at(ctl::CheckFindings).Items;
        return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(words); });
    }

    // The quiet moment the panel asked for, now.
    bool quietMoment(CSignwrightDlg& d)
    {
        if (!controls.scheduled.erase(ctl::CheckAgainAfterEdits))
            return false;
        d.OnScheduledCommand(ctl::CheckAgainAfterEdits);
        return true;
    }
};

} // namespace

TEST_F(CheckPanelTest, OpensBesideTheBoardWithTheRememberedRulesAndListsTheFindings)
{
    auto& d = openMenu();
    EXPECT_FALSE(controls.at(ctl::CheckPanel).Visible);
    d.OnCommand(ctl::MenuCheckBoard);
    EXPECT_TRUE(controls.at(ctl::CheckPanel).Visible);
    EXPECT_EQ(controls.at(ctl::CheckRulesCombo).ComboIndex, 0); // None, the first time
    EXPECT_EQ(controls.at(ctl::CheckRulesCombo).Items,
              QStringList({"None", "United States", "England", "Ontario", "New South Wales"}));
    EXPECT_TRUE(controls.at(ctl::CheckFindings).Items.isEmpty());
    EXPECT_TRUE(controls.at(ctl::CheckSummary).Caption.startsWith("Nothing found"));

    chooseRules(d, kUsIndex);
    EXPECT_TRUE(listed(QString::fromUtf8("Column 1, row 2: \u201CSoup\u201D has a price but no calories.")));
    EXPECT_TRUE(listed(QString::fromUtf8("The calories \u201C420 kcal\u201D of \u201CPie\u201D are in")));
    EXPECT_TRUE(listed("Fix: show the calories in the colour of the name"));
    EXPECT_FALSE(controls.at(ctl::CheckFix).Enabled);  // nothing chosen yet
    EXPECT_TRUE(controls.at(ctl::CheckFixAll).Enabled);
    EXPECT_FALSE(HasUndoRecords(d.context()));         // checking changes nothing

    // The choice is remembered for the next run of the program.
    EXPECT_EQ(RememberedCheckRules(), Jurisdiction::UnitedStates);
    controls.at(ctl::CheckPanel).Visible = false;
    auto& again = makeDialog();
    again.OnInitDialog();
    openByButton(tempPath("Lunch_LAYOUT.TABLOR"));
    again.OnCommand(ctl::MenuCheckBoard);
    EXPECT_EQ(controls.at(ctl::CheckRulesCombo).ComboIndex, kUsIndex);
}

TEST_F(CheckPanelTest, ChoosingAFindingSelectsItsPriceAsAClickWouldAndFixIsOneUndoStep)
{
    auto& d = openMenu();
    EditorContext& ctx = d.context();
    d.OnCommand(ctl::MenuCheckBoard);
    chooseRules(d, kUsIndex);

    ASSERT_TRUE(choose(d, QString::fromUtf8("\u201C350 Cal\u201D of \u201CBurger\u201D stand out less")));
    EXPECT_TRUE(ctx.State.TextEditActive());
    EXPECT_EQ(ctx.State.TextStrip, (StripRef{0, 0}));
    EXPECT_EQ(ctx.State.ActiveBlock, 2);
    const auto& prices = controls.at(ctl::PricesEdit);
    EXPECT_EQ(prices.Text.mid(prices.SelStart, prices.SelEnd - prices.SelStart), "350 Cal");
    EXPECT_TRUE(controls.at(ctl::CheckFix).Enabled);

    const MenuBoard before = ctx.Board;
    const size_t records = ctx.Undo.records().size();
    d.OnCommand(ctl::CheckFix);
    EXPECT_EQ(ctx.Board.strip(0, 0).CaloriesTextColor, ctx.Board.strip(0, 0).MainItem.TextColor);
    EXPECT_FALSE(listed("stand out less"));
    EXPECT_FALSE(ctx.State.TextEditActive()); // the open edit was closed first, as a click would
    EXPECT_EQ(ctx.Board.strip(0, 1), before.strip(0, 1));
    EXPECT_EQ(ctx.Board.strip(0, 2), before.strip(0, 2));
    EXPECT_EQ(ctx.Undo.records().size(), records + 1);

    d.OnCommand(ctl::Undo);
    EXPECT_EQ(ctx.Board.strip(0, 0).CaloriesTextColor, before.strip(0, 0).CaloriesTextColor);
    EXPECT_EQ(ctx.Undo.records().size(), records);
    // The list follows the undo once the user pauses.
    EXPECT_FALSE(listed("stand out less"));
    ASSERT_TRUE(quietMoment(d));
    EXPECT_TRUE(listed("stand out less"));
}

TEST_F(CheckPanelTest, FixAllChangesEveryFixableStripAsOneUndoStep)
{
    auto& d = openMenu();
    EditorContext& ctx = d.context();
    d.OnCommand(ctl::MenuCheckBoard);
    chooseRules(d, kEnglandIndex);
    const MenuBoard before = ctx.Board;
    const size_t records = ctx.Undo.records().size();

    d.OnCommand(ctl::CheckFixAll);
    EXPECT_EQ(ctx.Board.strip(0, 0).Prices.Text, "350 kcal<4.99");
    EXPECT_TRUE(HoldsStatement(ctx.Board.strip(0, 5).MainItem.Text, RulesOf(Jurisdiction::England).statement));
    EXPECT_EQ(controls.at(ctl::CheckFindings).Items.size(), 1); // Soup's missing calories: nothing to fix with
    EXPECT_FALSE(controls.at(ctl::CheckFixAll).Enabled);
    EXPECT_GT(ctx.Undo.records().size(), records);

    d.OnCommand(ctl::Undo);
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(ctx.Board.strip(0, r), before.strip(0, r)) << "row " << r;
}

TEST_F(CheckPanelTest, TheOpenPanelChecksAgainAfterAQuietMomentNotOnEveryKey)
{
    auto& d = openMenu();
    EditorContext& ctx = d.context();
    d.OnCommand(ctl::MenuCheckBoard);
    chooseRules(d, kEnglandIndex);
    ASSERT_TRUE(listed(QString::fromUtf8("\u201C350 Cal\u201D of \u201CBurger\u201D are in")));
    controls.scheduled.clear();

    // Typing into the burger's prices: each key asks for the quiet moment
    // again; the list stays as it was until it comes.
    ASSERT_TRUE(choose(d, QString::fromUtf8("\u201C350 Cal\u201D of \u201CBurger\u201D are in")));
    for (const char* typed : {"350 kc<4.99", "350 kcal<4.99"}) {
        controls.setText(ctl::PricesEdit, typed);
        d.OnEditChanged(ctl::PricesEdit);
        EXPECT_EQ(controls.scheduled[ctl::CheckAgainAfterEdits], kCheckAgainAfterMs);
        EXPECT_TRUE(listed(QString::fromUtf8("\u201C350 Cal\u201D of \u201CBurger\u201D are in")));
    }
    ASSERT_TRUE(quietMoment(d));
    EXPECT_FALSE(listed("Burger"));
    EXPECT_EQ(ctx.Board.strip(0, 0).Prices.Text, "350 kcal<4.99");

    // Nothing changed since: nothing to check again. A closed panel never asks.
    d.OnKey(kKeyEscape);
    quietMoment(d);
    d.OnLButtonDown(QPoint(1, 1), {});
    EXPECT_FALSE(controls.scheduled.count(ctl::CheckAgainAfterEdits));
    controls.at(ctl::CheckPanel).Visible = false;
    ctx.Board.strip(0, 1).Prices.Text = "5.49";
    d.OnLButtonDown(QPoint(1, 1), {});
    EXPECT_FALSE(controls.scheduled.count(ctl::CheckAgainAfterEdits));
}

TEST_F(CheckPanelTest, ALayoutOpenedLaterIsCheckedOnItsOwnBackground)
{
    auto& d = openMenu();
    EditorContext& ctx = d.context();
    d.OnCommand(ctl::MenuCheckBoard);
    chooseRules(d, kUsIndex);
    ASSERT_TRUE(listed("stand out less")); // grey calories on the dark background

    // Every layout opened unpacks its background under the same name: one on
    // white paper, where the grey calories read better than the white name.
    QImage white(1000, 600, QImage::Format_RGB32);
    white.fill(Qt::white);
    ASSERT_TRUE(white.save(ctx.Board.BackgroundFileName, "JPEG"));
    ctx.Board.strip(0, 1).Prices.Text = "4.59";
    d.OnLButtonDown(QPoint(1, 1), {});
    ASSERT_TRUE(quietMoment(d));
    EXPECT_FALSE(listed("stand out less"));
}

TEST_F(CheckPanelTest, FixChangesTheChosenOneOfTwoLikeFindingsInOneText)
{
    // Two declarations alike to the letter in one prices text.
    const QString package = makePackage("Drinks", 1, 6, [](MenuBoard& b) { Item(b, 0, "Cola", "", "0 kcal<1.99^0 kcal<2.49"); },
                                        {1000, 600});
    auto& d = makeDialog();
    d.OnInitDialog();
    openByButton(package);
    d.OnPaint();
    EditorContext& ctx = d.context();
    d.OnCommand(ctl::MenuCheckBoard);
    chooseRules(d, kUsIndex);

    const QStringList& lines = controls.at(ctl::CheckFindings).Items;
    int second = -1;
    for (int i = 0, seen = 0; i < lines.size() && second < 0; ++i)
        if (lines[i].contains("0 kcal"))
            if (++seen == 2)
                second = i;
    ASSERT_GE(second, 0) << lines.join('\n').toStdString();
    controls.at(ctl::CheckFindings).ComboIndex = second;
    d.OnComboChanged(ctl::CheckFindings);
    d.OnCommand(ctl::CheckFix);
    EXPECT_EQ(ctx.Board.strip(0, 0).Prices.Text, "0 kcal<1.99^0 Cal<2.49");
}
