// File > Open Recent: the layouts last opened or saved, kept in the user's
// settings, offered by the menu and opened from it.
#include "editor/menu_table.h"
#include "editor/recent_layouts.h"
#include "editor_fixture.h"

#include <QFile>
#include <QFileInfo>

using namespace sw;
using namespace sw::test;

namespace {

void Burger(MenuBoard& b) { b.strip(0, 0).MainItem.Text = "Burger"; }

} // namespace

TEST_F(EditorTest, OpenedAndSavedLayoutsAreListedMostRecentFirstAcrossRuns)
{
    makeDialog().OnInitDialog();
    EXPECT_TRUE(controls.recentLayouts.isEmpty());
    const QString lunch = makePackage("Lunch", 2, 8, Burger);
    const QString dinner = makePackage("Dinner", 2, 8, Burger);
    openByButton(lunch);
    openByButton(dinner);
    openByButton(lunch); // once, at the top again
    EXPECT_EQ(controls.recentLayouts, QStringList({lunch, dinner}));

    prompter.files.push_back(tempPath("Friday"));
    dlg->OnCommand(ctl::SaveLayout);
    const QString friday = tempPath("Friday_LAYOUT.TABLOR");
    ASSERT_TRUE(QFileInfo::exists(friday));
    EXPECT_EQ(controls.recentLayouts, QStringList({friday, lunch, dinner}));

    // The next run finds them in the settings and lists them at once.
    controls.recentLayouts.clear();
    makeDialog().OnInitDialog();
    EXPECT_EQ(controls.recentLayouts, QStringList({friday, lunch, dinner}));
    EXPECT_EQ(LoadRecentLayouts(), controls.recentLayouts);
}

TEST_F(EditorTest, AtMostEightAreKept)
{
    makeDialog().OnInitDialog();
    QStringList opened;
    for (int i = 0; i < 10; ++i) {
        opened.prepend(makePackage(QString("Board%1").arg(i), 2, 4));
        openByButton(opened.front());
    }
    EXPECT_EQ(controls.recentLayouts, opened.mid(0, kMaxRecentLayouts));
}

TEST_F(EditorTest, AnEntryOpensItsLayoutAndOneWhoseFileHasGoneIsTakenOff)
{
    makeDialog().OnInitDialog();
    const QString lunch = makePackage("Lunch", 2, 8, Burger);
    const QString dinner = makePackage("Dinner", 3, 8);
    openByButton(lunch);
    openByButton(dinner);
    ASSERT_EQ(controls.recentLayouts, QStringList({dinner, lunch}));

    dlg->OnCommand(ctl::MenuOpenRecentFirst + 1);
    EXPECT_EQ(dlg->context().Paths.CurrentFileName, "Lunch_LAYOUT.TABLOR");
    EXPECT_EQ(dlg->context().Board.strip(0, 0).MainItem.Text, "Burger");
    EXPECT_EQ(controls.recentLayouts, QStringList({lunch, dinner}));
    EXPECT_EQ(prompter.fileRequests.size(), 2u); // no open dialog for a recent entry

    ASSERT_TRUE(QFile::remove(dinner));
    prompter.messages.clear();
    dlg->OnCommand(ctl::MenuOpenRecentFirst + 1);
    EXPECT_EQ(prompter.messageTexts(), QStringList{kRecentLayoutGone.arg(dinner)});
    EXPECT_EQ(controls.recentLayouts, QStringList{lunch});
    EXPECT_EQ(dlg->context().Paths.CurrentFileName, "Lunch_LAYOUT.TABLOR");
    // An entry past the end does nothing.
    dlg->OnCommand(ctl::MenuOpenRecentFirst + 5);
    EXPECT_EQ(prompter.messages.size(), 1u);
}
