#pragma once
// What both command-line options need: a private working folder that never
// outlives the process, and names from packages printed safely.
#include "platform/data_folders.h"
#include "platform/signal_cleanup.h"

#include <QString>
#include <optional>

namespace sw::cli {

// A locked working folder of our own in the program's data folder, made after
// the folders left by copies that were killed are removed. It goes away when
// the object does and when a signal ends the process.
class CliWorkFolder {
public:
    CliWorkFolder();
    ~CliWorkFolder();
    CliWorkFolder(const CliWorkFolder&) = delete;
    CliWorkFolder& operator=(const CliWorkFolder&) = delete;

    bool isValid() const { return folder_.isValid(); }
    QString path() const { return folder_.path(); }

private:
    WorkFolder folder_;
    std::optional<RemoveFolderOnSignal> guard_;
};

// Text for a terminal: control characters (C0, DEL, C1) and the characters
// that reorder text on screen (bidirectional overrides and isolates) become
// visible escapes such as \x1b or \u202e, so a crafted entry name cannot
// move the cursor, clear the screen or disguise itself.
QString EscapeForTerminal(const QString& text);

} // namespace sw::cli
