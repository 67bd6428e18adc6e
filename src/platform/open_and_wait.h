#pragma once
// Opening a file in an outside program and waiting for that program to end:
// the photo editor. The program is the one SIGNWRIGHT_PHOTO_EDITOR names, else
// the desktop's default program for the file's type, found through the MIME
// database and its .desktop entry. It is started directly (no shell) with the
// file's path as one argument; while it runs the window keeps painting but
// takes no other input, and the user may stop waiting.
#include "platform/prompter.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace sw {

inline const QString kPhotoEditorVariable = QStringLiteral("SIGNWRIGHT_PHOTO_EDITOR");

struct ProgramCommand {
    QString Program;
    QStringList Arguments;
    bool operator==(const ProgramCommand&) const = default;
};

// The arguments of a .desktop entry's Exec value with `file` put in for its
// field codes (%f %F %u %U; %i %c %k and the deprecated codes are dropped,
// %% is a "%"). Quoting follows the desktop entry rules. When the line names
// no file code, the file is added as the last argument. Nothing for an empty
// or badly quoted line.
std::optional<QStringList> ExpandDesktopExec(const QString& exec, const QString& file);

// The Exec value of the [Desktop Entry] group of a .desktop file, with the
// file format's own escapes (\s \n \t \r \\) undone. Empty when there is none.
QString ReadDesktopExec(const QString& desktopFilePath);

// The desktop's default program for the file's type (`xdg-mime query default`
// on its MIME type, then that entry's Exec line); nothing when there is none.
std::optional<ProgramCommand> DefaultProgramFor(const QString& file);

// The photo editor for `file`: SIGNWRIGHT_PHOTO_EDITOR when set (a program,
// optionally followed by arguments in shell-like quoting, the file added
// last), else the default program for the type.
std::optional<ProgramCommand> PhotoEditorCommand(const QString& file);

enum class ProgramRunOutcome {
    Finished,       // the program ended
    StoppedWaiting, // the user stopped waiting; the program runs on
    NotStarted,     // the program could not be started (Error says why)
};

struct ProgramRunResult {
    ProgramRunOutcome Outcome = ProgramRunOutcome::NotStarted;
    QString Error;
};

// Starts the program and waits for it through the prompter's wait window,
// showing `waitText`.
ProgramRunResult OpenAndWait(const ProgramCommand& command, Prompter& prompter, const QString& waitText);

} // namespace sw
