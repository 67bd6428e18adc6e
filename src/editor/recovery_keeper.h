#pragma once
// Keeps a recovery copy of the open board in the working folder, so that a
// crash, a power cut or a killed session loses nothing (the format is
// layout_io/recovery_copy.h; the question at the next start is
// saving/recovery_folders.h).
//
// After every input the keeper asks the view for one timer call a second
// later, unless one is pending; that is all it does on the input's path. The
// timer call, made between inputs and never during a save, takes the board as
// it is then (the strip being typed in included) and, when it differs from the
// copy already written, hands it to a writer thread, which writes the document
// and replaces the copy atomically. A board that no longer differs from what
// was opened or saved (board_changes.h) has its copy removed instead; so do a
// save and an open.
#include "editor/editor_context.h"
#include "layout_io/recovery_copy.h"

#include <atomic>
#include <memory>
#include <thread>

namespace sw {

// The timer the keeper asks for (DialogControls::postTimer).
inline constexpr int kRecoveryTimerId = 1230;
// From the first change to the copy: well inside two seconds even when a
// save or a dialog holds the call back for a moment.
inline constexpr int kRecoveryDelayMs = 1000;
// How soon a call that came during a save, a dialog or a write tries again.
inline constexpr int kRecoveryRetryMs = 250;

class RecoveryKeeper {
public:
    explicit RecoveryKeeper(EditorContext& ctx);
    ~RecoveryKeeper(); // waits for a write under way
    RecoveryKeeper(const RecoveryKeeper&) = delete;
    RecoveryKeeper& operator=(const RecoveryKeeper&) = delete;

    // After every input of the main window object: cheap, never writes.
    void NoticeInput();
    // The timer call.
    void OnTimer();

    // The board is what the file `sourcePath` (shown as `fileName`) holds:
    // it was just opened from it or saved as it (and marked saved). The copy goes.
    void BoardSaved(const QString& sourcePath, const QString& fileName, bool sourceIsPackage);
    // The board was read from the working folder's own recovery copy (and
    // marked changed): that copy already is its copy.
    void BoardRecovered(const RecoveryInfo& info);

    // Before the program ends without the user (a logout, `kill`): a board
    // that differs from its saved state gets its copy now, on this thread.
    // True when a whole copy is in the folder afterwards; before the board is
    // open (a recovered one opens after the first paint), whether the folder
    // holds one.
    bool KeepNow();
    // Waits for a write under way (a save waits before it starts).
    void WaitForWriter();

    // The copy written last is in the folder (written or recovered, not removed).
    bool HasCopy() const { return written_ != nullptr; }
    // Whether the last write failed (it is tried again after the next input).
    bool LastWriteFailed() const { return writeFailed_; }

private:
    MenuBoard Snapshot() const;
    void RemoveCopy();
    void PostTimer(int milliseconds);
    RecoveryInfo Describe(const MenuBoard& board) const;

    EditorContext& ctx_;
    bool timerPending_ = false;
    // The board the copy in the folder holds; null when there is none.
    std::shared_ptr<const MenuBoard> written_;
    QString sourcePath_;
    QString fileName_;
    bool sourceIsPackage_ = true;

    std::thread writer_;
    std::atomic<bool> writing_{false};
    std::atomic<bool> writeFailed_{false};
};

} // namespace sw
