#pragma once
// A working folder for work without a window (the command-line options): a
// locked folder of its own in the program's data folder, made after the
// folders left by copies that were killed are removed. It goes away when the
// object does and when a signal (SIGINT, SIGTERM, SIGHUP, SIGPIPE) ends the
// process; a folder left by SIGKILL goes at the next start of any copy.
#include "platform/data_folders.h"
#include "platform/signal_cleanup.h"

#include <QString>
#include <optional>

namespace sw {

class PrivateWorkFolder {
public:
    PrivateWorkFolder();
    ~PrivateWorkFolder();
    PrivateWorkFolder(const PrivateWorkFolder&) = delete;
    PrivateWorkFolder& operator=(const PrivateWorkFolder&) = delete;

    bool isValid() const { return folder_.isValid(); }
    QString path() const { return folder_.path(); }

private:
    WorkFolder folder_;
    std::optional<RemoveFolderOnSignal> guard_;
};

} // namespace sw
