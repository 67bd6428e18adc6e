// The command registry: every route is a control of the window, and no id is
// answered twice.
#include "editor/command_routes.h"
#include "editor/control_table.h"
#include "editor/item_commands.h"
#include "editor/menu_table.h"

#include <gtest/gtest.h>
#include <set>

using namespace sw;

TEST(CommandRoutes, EachIdHasOneRouteToAControlOfTheWindowOrItsMenu)
{
    std::set<int> seen;
    for (const CommandRoute& r : AllCommandRoutes()) {
        EXPECT_TRUE(seen.insert(r.Id).second) << "routed twice: " << r.Id;
        EXPECT_NE(r.Handler, nullptr) << r.Id;
        // Menu commands, and the board check's own command for a quiet moment.
        const bool recent = r.Id >= ctl::MenuOpenRecentFirst && r.Id < ctl::MenuOpenRecentFirst + ctl::MenuOpenRecentCount;
        const bool menuCommand = FindMenuEntry(r.Id) != nullptr || recent || r.Id == ctl::CheckAgainAfterEdits;
        EXPECT_TRUE(FindControl(r.Id) != nullptr || menuCommand) << "no such control: " << r.Id;
        EXPECT_EQ(FindCommandRoute(r.Id), &r);
    }
    EXPECT_EQ(FindCommandRoute(ctl::MainItemEdit), nullptr);
}

TEST(CommandRoutes, EveryMenuEntryIsRoutedOrAnsweredByTheWindow)
{
    // The window answers Exit (its close), Help and About itself.
    const std::set<int> window = {ctl::MenuExit, ctl::MenuHelp, ctl::MenuAbout};
    for (const MenuEntry& e : MenuTable()) {
        if (e.Command == 0)
            continue;
        EXPECT_NE(FindCommandRoute(e.Command) != nullptr, window.count(e.Command) == 1) << e.Caption;
        if (e.Mirrors != 0) {
            EXPECT_NE(FindCommandRoute(e.Mirrors), nullptr) << e.Caption;
        }
    }
}
