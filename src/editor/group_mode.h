#pragma once
// GROUP mode: strips of one column collected by Shift+click on their texts,
// then spaced evenly, moved together with the Move arrows, or deleted in one
// undo step. Nothing of a group is saved.
#include "editor/command_routes.h"

#include <QPoint>
#include <QString>

namespace sw {

struct EditorContext;

inline const QString kGroupColumnMessage = QStringLiteral("Grouped menu items must be in the same column.");
inline const QString kMoveGroupCaption = QStringLiteral("Move Group");
inline const QString kGroupInstructions = QStringLiteral(
    "INSTRUCTIONS FOR GROUPED MENU ITEMS EDITING\n\nGrouping provides a means for editing actions such as:\n\n"
    "  - Setting equal vertical spacing of a set of menu items.\n\nTo select menu items for inclusion in the group, "
    "depress and hold down the 'Shift' key.  While depressing the 'Shift' key,\nclick the left mouse button on any "
    "text in the menu item to be included in the group.\n\nNote that, for setting equal vertical spacing, the "
    "first\nselected menu item will stay stationary and serve as\nthe group's topmost menu item while the last "
    "selected menu\nitem will remain stationary, serving as the group's bottom\nmenu item.");

// The group side of a left click, before it selects anything: an armed group
// move is disarmed; Shift enters GROUP mode (closing the open edit mode as a
// click does), a click without Shift leaves it. True when the click was a
// group-member click and must not be handled as an ordinary one.
bool OnGroupClick(EditorServices& editor, QPoint point, KeyModifiers keys);

// GROUP mode off: no members, the group buttons disabled, the preview redrawn.
void LeaveGroupMode(EditorServices& editor);

// The Move arrows go back to moving texts and boxes.
void DisarmGroupMove(EditorContext& ctx);

// While "Move Group" is armed the Move arrows move every member. True when
// the command was such an arrow (done, or refused at the board's edge).
bool RouteGroupMove(EditorServices& editor, const CommandEvent& event);

} // namespace sw
