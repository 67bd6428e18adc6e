#include "editor/recovery_keeper.h"

#include "editor/board_changes.h"

namespace sw {

RecoveryKeeper::RecoveryKeeper(EditorContext& ctx)
    : ctx_(ctx)
{
}

RecoveryKeeper::~RecoveryKeeper() { WaitForWriter(); }

void RecoveryKeeper::NoticeInput()
{
    if (timerPending_ || !ctx_.LayoutLoaded())
        return;
    PostTimer(kRecoveryDelayMs);
}

void RecoveryKeeper::PostTimer(int milliseconds)
{
    timerPending_ = true;
    ctx_.Controls.postTimer(kRecoveryTimerId, milliseconds);
}

MenuBoard RecoveryKeeper::Snapshot() const
{
    MenuBoard board = ctx_.Board;
    // Typing commits the working strip at once; anything it holds beyond
    // the grid is the user's latest too.
    const EditorState& st = ctx_.State;
    if (st.TextEditActive() && board.isInUsedRange(st.TextStrip))
        board.strip(st.TextStrip) = st.WorkingStrip;
    return board;
}

RecoveryInfo RecoveryKeeper::Describe(const MenuBoard& board) const
{
    return DescribeRecoveryCopy(board, sourcePath_, fileName_, sourceIsPackage_);
}

void RecoveryKeeper::OnTimer()
{
    timerPending_ = false;
    if (!ctx_.LayoutLoaded())
        return;
    // Never in the middle of a command (a dialog it opened runs the event
    // loop) or of a save: the board may be half-way through a change there.
    if (ctx_.SaveInProgress || ctx_.InputDepth > 0 || writing_) {
        PostTimer(kRecoveryRetryMs);
        return;
    }
    if (!IsBoardChanged(ctx_)) {
        RemoveCopy();
        return;
    }
    auto board = std::make_shared<const MenuBoard>(Snapshot());
    const QString folder = ctx_.Paths.WorkFolder;
    // The folder may have been emptied under the copy (an open that failed
    // after it had emptied it): then the copy is written again.
    if (written_ && !writeFailed_ && BoardsEqualAsSaved(*board, *written_) && HasRecoveryCopy(folder))
        return;
    WaitForWriter();
    const RecoveryInfo info = Describe(*board);
    written_ = board;
    writeFailed_ = false;
    writing_ = true;
    // The document is built and written off the window's thread: on a large
    // board the flushes alone would be felt between two keystrokes.
    writer_ = std::thread([this, board, folder, info] {
        if (!WriteRecoveryCopy(folder, RecoveryDocumentText(*board), info))
            writeFailed_ = true;
        writing_ = false;
    });
}

void RecoveryKeeper::WaitForWriter()
{
    if (writer_.joinable())
        writer_.join();
}

void RecoveryKeeper::RemoveCopy()
{
    WaitForWriter();
    if (written_ || HasRecoveryCopy(ctx_.Paths.WorkFolder))
        RemoveRecoveryCopy(ctx_.Paths.WorkFolder);
    written_.reset();
    writeFailed_ = false;
}

void RecoveryKeeper::BoardSaved(const QString& sourcePath, const QString& fileName, bool sourceIsPackage)
{
    sourcePath_ = sourcePath;
    fileName_ = fileName;
    sourceIsPackage_ = sourceIsPackage;
    RemoveCopy();
}

void RecoveryKeeper::BoardRecovered(const RecoveryInfo& info)
{
    WaitForWriter();
    sourcePath_ = info.sourcePath;
    fileName_ = info.fileName;
    sourceIsPackage_ = info.sourceIsPackage;
    // The copy in the folder is the one the board was read from; the tidying
    // of the open may have changed the board since, which the next timer call
    // writes.
    written_ = std::make_shared<const MenuBoard>(MenuBoard{});
    writeFailed_ = false;
    PostTimer(kRecoveryDelayMs);
}

bool RecoveryKeeper::KeepNow()
{
    WaitForWriter();
    // A recovered board is opened only after the first paint; until then the
    // folder's copy is the work itself.
    if (!ctx_.LayoutLoaded())
        return HasRecoveryCopy(ctx_.Paths.WorkFolder);
    if (!IsBoardChanged(ctx_)) {
        RemoveCopy();
        return false;
    }
    const MenuBoard board = Snapshot();
    if (written_ && !writeFailed_ && BoardsEqualAsSaved(board, *written_) && HasRecoveryCopy(ctx_.Paths.WorkFolder))
        return true;
    const bool ok = WriteRecoveryCopy(ctx_.Paths.WorkFolder, RecoveryDocumentText(board), Describe(board));
    written_ = ok ? std::make_shared<const MenuBoard>(board) : nullptr;
    return ok;
}

} // namespace sw
