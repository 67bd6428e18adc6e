#pragma once
// The one undo history: every editing step records the strips it is about to
// change before changing them. A step taken back keeps the strips as they were
// before it was taken back, so that Redo can bring them again; the editor
// drops those once the board changes otherwise.
#include "model/board.h"

#include <functional>
#include <optional>
#include <vector>

namespace sw {

struct UndoRecord {
    int Column = 0;
    int Row = 0;
    int StepContinues = 0; // 1: belongs to the step of the record below
    MenuStrip Strip;       // deep copy as it was when pushed
};

// One cell as a step taken back had left it, for Redo.
struct RedoRecord {
    StripRef Cell;
    MenuStrip Strip;
};

class UndoHistory {
public:
    // Appends a record of the cell; the caller enables the Undo button.
    void Push(const MenuBoard& board, StripRef ref, bool continues);
    // Appends a record of the cell holding `strip` (a cell about to be filled
    // whose earlier content the caller knows).
    void PushStrip(StripRef ref, const MenuStrip& strip, bool continues);
    // Drops the top record when its strip equals `strip`; true when dropped.
    bool DropIfUnchanged(const MenuStrip& strip);
    // The same, only for a top record of cell `ref` that starts a step: a
    // record that belongs to another cell or to a longer step is never lost.
    bool DropIfUnchanged(StripRef ref, const MenuStrip& strip);
    // Restores the most recent step into the board and returns the cells that
    // were written back (the caller rebuilds picture copies and clears rects).
    // The step's cells as they were before are kept as the next redo step,
    // each passed through `tidy` (what a closed edit mode would have left).
    // Does nothing on an empty history.
    std::vector<StripRef> PopStep(MenuBoard& board, const std::function<void(MenuStrip&)>& tidy = {});
    // Brings back the step PopStep took back last: its cells are recorded as
    // one undo step, then written. Returns the cells that changed; nothing
    // without a redo step.
    std::vector<StripRef> RedoStep(MenuBoard& board);
    // Every record and every redo step.
    void Clear();
    void ClearRedo();

    bool HasRecords() const { return UndoIndex() >= 0; }
    bool HasRedo() const { return !redo_.empty(); }
    int UndoIndex() const { return int(records_.size()) - 1; }
    const std::vector<UndoRecord>& records() const { return records_; }
    // The board as the last Undo or Redo left it: a board that differs from
    // it has been changed by something else, and the redo steps are stale.
    const std::optional<MenuBoard>& boardAfterLastStep() const { return after_; }

private:
    std::vector<UndoRecord> records_;
    // The most recent step taken back last.
    std::vector<std::vector<RedoRecord>> redo_;
    std::optional<MenuBoard> after_;
};

} // namespace sw
