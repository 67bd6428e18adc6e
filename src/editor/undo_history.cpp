/*
 * Keeps a single stack of strip snapshots, each taken before a change, and groups them into steps
 * through StepContinues. A record with 0 starts a step, and records with 1 above it belong to the
 * same step. PopStep restores the top step and saves the board's current state of those cells as a
 * redo step. RedoStep first records those cells as a new undo step and then writes them. after_
 * holds the board as the last Undo or Redo left it, so callers can tell when the redo steps have
 * gone stale.
 */
#include "editor/undo_history.h"

#include <algorithm>

namespace sw {

void UndoHistory::Push(const MenuBoard& board, StripRef ref, bool continues)
{
    UndoRecord r;
    r.Column = ref.Column;
    r.Row = ref.Row;
    r.StepContinues = continues ? 1 : 0;
    // The record copies the board cell as it is now, before the caller changes it.
    CopyStrip(r.Strip, board.strip(ref));
    records_.push_back(std::move(r));
}

void UndoHistory::PushStrip(StripRef ref, const MenuStrip& strip, bool continues)
{
    UndoRecord r;
    r.Column = ref.Column;
    r.Row = ref.Row;
    r.StepContinues = continues ? 1 : 0;
    CopyStrip(r.Strip, strip);
    records_.push_back(std::move(r));
}

bool UndoHistory::DropIfUnchanged(const MenuStrip& strip)
{
    if (records_.empty() || !StripsFullyEqual(records_.back().Strip, strip))
        return false;
    records_.pop_back();
    return true;
}

bool UndoHistory::DropIfUnchanged(StripRef ref, const MenuStrip& strip)
{
    if (records_.empty())
        return false;
    const UndoRecord& top = records_.back();
    // Only a record of the same cell that starts its own step can be dropped, so a record in the
    // middle of a longer step is never removed.
    if (top.Column != ref.Column || top.Row != ref.Row || top.StepContinues != 0)
        return false;
    return DropIfUnchanged(strip);
}

std::vector<StripRef> UndoHistory::PopStep(MenuBoard& board, const std::function<void(MenuStrip&)>& tidy)
{
    std::vector<StripRef> restored;
    if (records_.empty())
        return restored;
    // The step's cells as they are now, each once, in the order the step
    // recorded them: Redo writes them back as one step of the same size.
    std::size_t first = records_.size() - 1;
    // Scans down to the record that starts the step; index 0 ends the scan even if its flag is
    // set.
    while (first > 0 && records_[first].StepContinues != 0)
        --first;
    std::vector<RedoRecord> again;
    for (std::size_t i = first; i < records_.size(); ++i) {
        const StripRef ref{records_[i].Column, records_[i].Row};
        // A cell recorded twice in a step is saved for redo once, with its current content.
        if (std::none_of(again.begin(), again.end(), [&](const RedoRecord& r) { return r.Cell == ref; })) {
            again.push_back({ref, board.strip(ref)});
            if (tidy)
                tidy(again.back().Strip);
        }
    }
    redo_.push_back(std::move(again));
    // Example: records A0 B0 C1 B1 restore B, then C, then B again; B ends at its oldest value,
    // the one recorded with 0, where the loop stops.
    while (!records_.empty()) {
        const UndoRecord r = std::move(records_.back());
        records_.pop_back();
        const StripRef ref{r.Column, r.Row};
        MenuStrip& cell = board.strip(ref);
        // Cells already equal to the record are not reported, so callers rebuild nothing for them.
        if (!StripsFullyEqual(cell, r.Strip)) {
            CopyStrip(cell, r.Strip);
            restored.push_back(ref);
        }
        if (r.StepContinues == 0)
            break;
    }
    after_ = board;
    return restored;
}

std::vector<StripRef> UndoHistory::RedoStep(MenuBoard& board)
{
    std::vector<StripRef> written;
    if (redo_.empty())
        return written;
    const std::vector<RedoRecord> step = std::move(redo_.back());
    redo_.pop_back();
    // The first cell starts a new undo step and the rest continue it, so Undo can take the redo
    // back as one step.
    for (std::size_t i = 0; i < step.size(); ++i)
        Push(board, step[i].Cell, i > 0);
    for (const RedoRecord& r : step) {
        MenuStrip& cell = board.strip(r.Cell);
        if (!StripsFullyEqual(cell, r.Strip)) {
            CopyStrip(cell, r.Strip);
            written.push_back(r.Cell);
        }
    }
    after_ = board;
    return written;
}

void UndoHistory::Clear()
{
    records_.clear();
    ClearRedo();
}

void UndoHistory::ClearRedo()
{
    redo_.clear();
    // Clearing after_ as well means a later board comparison has nothing to test against until the
    // next Undo or Redo.
    after_.reset();
}

} // namespace sw
