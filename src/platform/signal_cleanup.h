#pragma once
// A private folder that must not outlive the process even when it is ended by
// a signal: Ctrl+C, a terminal hang-up, `kill`, or a closed pipe (`--dump FILE
// | head`). A SIGKILL still leaves it; the next start removes such folders.
#include <QString>

namespace sw {

// While the guard lives, SIGINT, SIGTERM, SIGHUP and SIGPIPE remove `folder`
// (its files and the folder itself; it holds no sub-folders) and then end the
// process by the same signal, as it would have ended without the guard.
// One guard at a time.
class RemoveFolderOnSignal {
public:
    explicit RemoveFolderOnSignal(const QString& folder);
    ~RemoveFolderOnSignal(); // restores the earlier handlers
    RemoveFolderOnSignal(const RemoveFolderOnSignal&) = delete;
    RemoveFolderOnSignal& operator=(const RemoveFolderOnSignal&) = delete;
};

} // namespace sw
