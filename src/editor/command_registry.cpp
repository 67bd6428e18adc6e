// The one place that knows every concern's route table. A concern adds one
// line to the list below (see command_routes.h for the contract).
#include "editor/command_routes.h"

#include <vector>

namespace sw {

// clang-format off
#define SW_COMMAND_ROUTE_TABLES(X) \
    X(ShellCommandRoutes) \
    X(TextCommandRoutes) \
    X(StripCommandRoutes) \
    X(GroupCommandRoutes) \
    X(MoveSizeCommandRoutes) \
    X(PictureCommandRoutes) \
    X(ItemCommandRoutes) \
    X(LayoutFontCommandRoutes) \
    X(MenuCommandRoutes) \
    X(RecentCommandRoutes) \
    X(CheckCommandRoutes) \
    /* one line per concern, above this one */
// clang-format on

#define SW_DECLARE_ROUTE_TABLE(name) std::span<const CommandRoute> name();
SW_COMMAND_ROUTE_TABLES(SW_DECLARE_ROUTE_TABLE)
#undef SW_DECLARE_ROUTE_TABLE

namespace {

const std::vector<CommandRoute>& Routes()
{
    static const std::vector<CommandRoute> routes = [] {
        std::vector<CommandRoute> all;
#define SW_APPEND_ROUTE_TABLE(name)                                                                                     \
    for (const CommandRoute& route : name())                                                                          \
        all.push_back(route);
        SW_COMMAND_ROUTE_TABLES(SW_APPEND_ROUTE_TABLE)
#undef SW_APPEND_ROUTE_TABLE
        return all;
    }();
    return routes;
}

} // namespace

const CommandRoute* FindCommandRoute(int id)
{
    for (const CommandRoute& route : Routes())
        if (route.Id == id)
            return &route;
    return nullptr;
}

std::span<const CommandRoute> AllCommandRoutes() { return Routes(); }

} // namespace sw
