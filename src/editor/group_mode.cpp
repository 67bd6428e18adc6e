/*
 * Collects strips of one column as group members from Shift+clicks on their texts, and runs the
 * group actions on them: even vertical spacing, a joint move through the Move arrows, and
 * deletion. OnGroupClick is the entry point: it disarms a pending move, enters or leaves GROUP
 * mode by the Shift key, and adds the clicked strip through AddGroupMember. Every action reads the
 * shared EditorState member list and records all members for undo as one step before changing
 * anything. Spacing and deletion then leave GROUP mode, while arming the move hands the Move
 * arrows to RouteGroupMove until a click or leaving the mode disarms it.
 */
#include "editor/group_mode.h"

#include "editor/editor_context.h"
#include "editor/group_spacing.h"
#include "editor/hit_tests.h"
#include "editor/mode_routines.h"
#include "editor/panel_routines.h"
#include "editor/preview_painter.h"
#include "editor/shell_routines.h"
#include "editor/status_texts.h"
#include "editor/undo_ops.h"

#include <cmath>

namespace sw {

using namespace ctl;

namespace {

// The buttons whose handlers need at least two members; UpdateGroupButtons enables or disables all
// three together.
constexpr int kGroupButtons[] = {SpaceEvenly, MoveGroupButton, DeleteGroup};

// The actions need two members: even spacing divides by the count less one.
void UpdateGroupButtons(EditorContext& ctx)
{
    const bool ready = ctx.State.GroupModeActive && ctx.State.GroupMembers.size() >= 2;
    for (int id : kGroupButtons)
        ctx.Controls.enable(id, ready);
}

StripRef RefOf(const GroupMember& m) { return StripRef{m.Column, m.Row}; }

void PushMembers(EditorContext& ctx)
{
    // One undo step for the whole group: the first record starts the step and each later one
    // continues it, so a single undo restores every member.
    bool first = true;
    for (const GroupMember& m : ctx.State.GroupMembers) {
        PushUndo(ctx, m.Column, m.Row, !first);
        first = false;
    }
}

void EndGroupAction(EditorServices& e)
{
    LeaveGroupMode(e);
}

void StartGroupMode(EditorServices& e)
{
    // The open edit mode closes as a click closes it: its placeholders and
    // price marker go, an unchanged picture or background leaves no step.
    e.Modes.EnterGroupMode();
    // Starts from an empty group, so the buttons come out disabled.
    e.Ctx.State.GroupMembers.clear();
    UpdateGroupButtons(e.Ctx);
}

void AddGroupMember(EditorServices& e, QPoint point)
{
    EditorContext& ctx = e.Ctx;
    EditorState& st = ctx.State;
    const TextBlockHit hit = HitTextBlock(ctx.Board, ctx.Geometry, point.x(), point.y());
    // A click on a row some member already has changes nothing; a miss carries row -1, which no
    // member holds, so it falls through to the checks below.
    for (const GroupMember& m : st.GroupMembers)
        if (m.Row == hit.Strip.Row)
            return;
    // A click off every text empties the group but stays in GROUP mode.
    if (!hit.hit()) {
        st.GroupMembers.clear();
        UpdateGroupButtons(ctx);
        e.Preview.RedrawChanged();
        return;
    }
    const StripRef ref = hit.Strip;
    // Members must share the first member's column; a click in another column warns and starts the
    // group over.
    if (!st.GroupMembers.empty() && ref.Column != st.GroupColumn) {
        ctx.Ask.message(kGroupColumnMessage, kAppCaption, MessageButtons::Ok, MessageIcon::Warning);
        st.GroupMembers.clear();
        UpdateGroupButtons(ctx);
        e.Preview.RedrawChanged();
        return;
    }
    if (st.GroupMembers.empty())
        st.GroupColumn = ref.Column;
    st.GroupMembers.push_back(GroupMember{ref.Column, ref.Row, TextGroupRect(ctx.Geometry, ref)});
    ctx.Controls.showStatus(GroupMemberStatus(ctx.Board.strip(ref), ref, int(st.GroupMembers.size())));
    UpdateGroupButtons(ctx);
    e.Preview.RedrawChanged();
}

void OnSpaceEvenly(EditorServices& e, const CommandEvent&)
{
    EditorContext& ctx = e.Ctx;
    EditorState& st = ctx.State;
    if (!st.GroupModeActive || st.GroupMembers.size() < 2)
        return;
    // Spaced by where the texts are now: a group move or a resize since the
    // clicks has moved them.
    std::vector<SpacingMember> members;
    for (const GroupMember& m : st.GroupMembers)
        members.push_back(SpacingMember{MemberTextRect(ctx.Geometry, m), ctx.Geometry.StripRect(RefOf(m)).Height});
    // One offset per member in click order, the first and last 0, so offsets[k] belongs to
    // GroupMembers[k].
    const std::vector<double> offsets = EvenSpacingOffsets(members);
    // Recorded before the offsets are added, so the step holds the old positions.
    PushMembers(ctx);
    for (std::size_t k = 0; k < offsets.size(); ++k)
        ctx.Board.strip(RefOf(st.GroupMembers[k])).YOffsetFactor += offsets[k];
    EndGroupAction(e);
}

void OnArmGroupMove(EditorServices& e, const CommandEvent&)
{
    EditorContext& ctx = e.Ctx;
    EditorState& st = ctx.State;
    if (!st.GroupModeActive || st.GroupMembers.size() < 2)
        return;
    // The undo step is taken once, here at arming; the arrow steps in RouteGroupMove record
    // nothing, so one undo reverts the whole series of moves.
    PushMembers(ctx);
    auto& c = ctx.Controls;
    c.setCaption(MoveGroup, kMoveGroupCaption);
    for (int id : {MoveGroup, MoveUp, MoveLeft, MoveRight, MoveDown, SizeMoveGroup, Micro, Macro})
        c.enable(id, true);
    c.check(Micro, false);
    // Large steps are the default for a group move; DisarmGroupMove sets the check back to Micro.
    c.check(Macro, true);
    // Spacing and deletion stay off while the move is armed; OnGroupClick enables them again
    // through UpdateGroupButtons.
    c.enable(SpaceEvenly, false);
    c.enable(DeleteGroup, false);
    st.MoveGroupArmed = true;
}

void OnDeleteGroup(EditorServices& e, const CommandEvent&)
{
    EditorContext& ctx = e.Ctx;
    EditorState& st = ctx.State;
    if (!st.GroupModeActive || st.GroupMembers.size() < 2)
        return;
    PushMembers(ctx);
    for (const GroupMember& m : st.GroupMembers) {
        ResetStrip(ctx.Board.strip(RefOf(m)));
        // What was drawn there is gone: it must not be clickable any more.
        ClearStripRects(ctx.Geometry, RefOf(m));
    }
    EndGroupAction(e);
}

void OnGroupInstructions(EditorServices& e, const CommandEvent&)
{
    e.Ctx.Ask.message(kGroupInstructions, kAppCaption, MessageButtons::Ok, MessageIcon::Information);
}

} // namespace

void DisarmGroupMove(EditorContext& ctx)
{
    auto& c = ctx.Controls;
    c.setCaption(MoveGroup, kMoveTextCaption);
    for (int id : {MoveGroup, MoveUp, MoveLeft, MoveRight, MoveDown, Micro, Macro})
        c.enable(id, false);
    c.check(Micro, true);
    c.check(Macro, false);
    c.enable(MoveGroupButton, false);
    ctx.State.MoveGroupArmed = false;
}

void LeaveGroupMode(EditorServices& e)
{
    EditorState& st = e.Ctx.State;
    if (st.MoveGroupArmed)
        DisarmGroupMove(e.Ctx);
    e.Modes.LeaveGroupMode();
}

bool OnGroupClick(EditorServices& e, QPoint point, KeyModifiers keys)
{
    EditorState& st = e.Ctx.State;
    if (st.MoveGroupArmed) {
        DisarmGroupMove(e.Ctx);
        // The group itself is still there: its actions are available again.
        UpdateGroupButtons(e.Ctx);
    }
    // Shift enters GROUP mode, and a Shift+click while in it stays in it and adds a member; a
    // plain click leaves the mode and the function then returns false, so the click is handled as
    // an ordinary one.
    if (keys.Shift && !st.GroupModeActive)
        StartGroupMode(e);
    else if (!keys.Shift && st.GroupModeActive)
        LeaveGroupMode(e);
    // An edit mode still open after the switch keeps the click for ordinary handling.
    if (!st.GroupModeActive || st.AnyEditMode())
        return false;
    AddGroupMember(e, point);
    return true;
}

bool RouteGroupMove(EditorServices& e, const CommandEvent& event)
{
    EditorContext& ctx = e.Ctx;
    EditorState& st = ctx.State;
    // Not armed, or not one of the four arrows: false, and the command is routed as usual.
    if (!st.MoveGroupArmed)
        return false;
    StepDirection direction;
    switch (event.Id) {
    case MoveUp:
        direction = StepDirection::Up;
        break;
    case MoveDown:
        direction = StepDirection::Down;
        break;
    case MoveLeft:
        direction = StepDirection::Left;
        break;
    case MoveRight:
        direction = StepDirection::Right;
        break;
    default:
        return false;
    }
    // Armed with no members, an arrow is still taken as handled and does nothing.
    if (st.GroupMembers.empty())
        return true;
    StepModifiers modifiers;
    modifiers.Micro = ctx.Controls.isChecked(Micro);
    const bool horizontal = IsHorizontal(direction);
    const double step = StepLength(horizontal ? StepKind::MoveHorizontal : StepKind::MoveVertical, StepTarget::Group,
                                   modifiers);
    // The united extent of the member texts, with the first member's cell, is what GroupMoveStep
    // measures the step against.
    FloatRect extent;
    for (const GroupMember& m : st.GroupMembers)
        extent = extent.united(MemberTextRect(ctx.Geometry, m));
    const FloatRect cell = ctx.Geometry.StripRect(RefOf(st.GroupMembers.front()));
    const std::optional<double> delta =
        GroupMoveStep(direction, step, extent, ctx.Geometry.PreviewImageRect, cell);
    // Refused, or cut to end on the board's edge.
    if (!delta || std::abs(*delta) < step)
        ctx.Controls.showStatus(kStatusBoardEdge);
    if (!delta)
        return true;
    // The same delta goes onto each member's X or Y offset factor, by the arrow's direction.
    for (const GroupMember& m : st.GroupMembers) {
        MenuStrip& s = ctx.Board.strip(RefOf(m));
        (horizontal ? s.XOffsetFactor : s.YOffsetFactor) += *delta;
    }
    e.Preview.RedrawChanged();
    return true;
}

std::span<const CommandRoute> GroupCommandRoutes()
{
    // A static table, so the returned span stays valid after the call.
    static constexpr CommandRoute routes[] = {
        {SpaceEvenly, &OnSpaceEvenly},
        {MoveGroupButton, &OnArmGroupMove},
        {DeleteGroup, &OnDeleteGroup},
        {GroupInstructions, &OnGroupInstructions},
    };
    return routes;
}

} // namespace sw
