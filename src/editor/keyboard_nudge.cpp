#include "editor/keyboard_nudge.h"

#include "editor/editor_context.h"
#include "editor/mode_routines.h"
#include "editor/undo_ops.h"
#include "layout_io/scramble.h"

#include <array>

namespace sw {

using namespace ctl;

namespace {

struct NudgeKey {
    int Key;
    int Move;
    int Size;
};

constexpr std::array<NudgeKey, 4> kNudgeKeys{{
    {kKeyLeft, MoveLeft, SizeLeft},
    {kKeyRight, MoveRight, SizeRight},
    {kKeyUp, MoveUp, SizeUp},
    {kKeyDown, MoveDown, SizeDown},
}};

// Qt gives Latin-1 and Unicode characters their own code below the special keys.
constexpr int kFirstSpecialKey = kKeyEscape;

// The cells the selection's nudges change: the armed group's members, else the
// strip of the open mode.
std::vector<StripRef> NudgedCells(const EditorContext& ctx)
{
    const EditorState& st = ctx.State;
    std::vector<StripRef> cells;
    if (st.MoveGroupArmed) {
        for (const GroupMember& m : st.GroupMembers)
            cells.push_back(StripRef{m.Column, m.Row});
        return cells;
    }
    const StripRef edited = st.EditedStrip();
    if (ctx.Board.isInUsedRange(edited))
        cells.push_back(edited);
    return cells;
}

// A strip as an undo record keeps it: without the price selection mark, which
// belongs to the screen.
MenuStrip Recordable(const MenuStrip& strip)
{
    MenuStrip copy;
    CopyStrip(copy, strip);
    copy.Prices.Text = RemoveSelectionMarkers(copy.Prices.Text);
    return copy;
}

// Whether the most recent undo step is exactly `cells` holding `before`: then
// it already brings the board back to where the run started.
bool TopStepHolds(const UndoHistory& undo, const std::vector<StripRef>& cells, const std::vector<MenuStrip>& before)
{
    const std::vector<UndoRecord>& records = undo.records();
    if (records.size() < cells.size())
        return false;
    const size_t first = records.size() - cells.size();
    if (records[first].StepContinues != 0)
        return false;
    for (size_t i = 0; i < cells.size(); ++i) {
        const UndoRecord& r = records[first + i];
        if (r.Column != cells[i].Column || r.Row != cells[i].Row || !StripsFullyEqual(r.Strip, before[i]))
            return false;
    }
    return true;
}

} // namespace

std::optional<CommandEvent> NudgeCommandFor(int key, KeyModifiers keys)
{
    for (const NudgeKey& k : kNudgeKeys) {
        if (k.Key != key)
            continue;
        KeyModifiers step = keys;
        step.Shift = false;
        return CommandEvent{keys.Shift ? k.Size : k.Move, step};
    }
    return std::nullopt;
}

bool KeyTypesText(int key, KeyModifiers keys)
{
    if (keys.AltOrControl())
        return false;
    return (key >= 0x20 && key < kFirstSpecialKey) || key == kKeyBackspace || key == kKeyDelete
        || key == kKeyReturn || key == kKeyEnter;
}

NudgeSnapshot BeginNudge(EditorContext& ctx)
{
    EditorState& st = ctx.State;
    NudgeSnapshot snapshot;
    snapshot.Cells = NudgedCells(ctx);
    for (StripRef cell : snapshot.Cells)
        snapshot.Before.push_back(Recordable(ctx.Board.strip(cell)));
    // Any other input since the last nudge, or another selection, ends a run.
    snapshot.ContinuesRun = st.LastNudge.Input + 1 == ctx.InputCount && st.LastNudge.Cells == snapshot.Cells;
    st.LastNudge = NudgeRun{ctx.InputCount, snapshot.Cells};
    return snapshot;
}

void EndNudge(EditorContext& ctx, const NudgeSnapshot& snapshot)
{
    if (snapshot.ContinuesRun || snapshot.Cells.empty())
        return;
    bool changed = false;
    for (size_t i = 0; i < snapshot.Cells.size(); ++i)
        changed = changed || !StripsFullyEqual(Recordable(ctx.Board.strip(snapshot.Cells[i])), snapshot.Before[i]);
    if (!changed) {
        // Nothing moved (at the edge, say): the next key may still start the run.
        ctx.State.LastNudge = {};
        return;
    }
    if (TopStepHolds(ctx.Undo, snapshot.Cells, snapshot.Before))
        return;
    for (size_t i = 0; i < snapshot.Cells.size(); ++i)
        PushUndoStrip(ctx, snapshot.Cells[i], snapshot.Before[i], i > 0);
}

} // namespace sw
