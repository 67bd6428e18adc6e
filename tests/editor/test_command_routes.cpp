// The command registry: every route is a control of the window, and no id is
// answered twice.
#include "editor/command_routes.h"
#include "editor/control_table.h"
#include "editor/item_commands.h"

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
        const bool menuCommand = r.Id == ctl::MenuOpenBackground || r.Id == ctl::MenuExportItems
            || r.Id == ctl::MenuImportItems || r.Id == ctl::MenuCheckBoard || r.Id == ctl::CheckAgainAfterEdits;
        EXPECT_TRUE(FindControl(r.Id) != nullptr || menuCommand) << "no such control: " << r.Id;
        EXPECT_EQ(FindCommandRoute(r.Id), &r);
    }
    EXPECT_EQ(FindCommandRoute(ctl::MainItemEdit), nullptr);
}
