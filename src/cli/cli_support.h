#pragma once
// What both command-line options need: a private working folder that never
// outlives the process, and names from packages printed safely.
#include "platform/private_work_folder.h"
#include "saving/save_core.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>

namespace sw::cli {

// The options' private working folder (removed on signals, and at the next
// start when a copy was killed).
using CliWorkFolder = PrivateWorkFolder;

// Text for a terminal: control characters (C0, DEL, C1) and the characters
// that reorder text on screen (bidirectional overrides and isolates) become
// visible escapes such as \x1b or \u202e, so a crafted entry name cannot
// move the cursor, clear the screen or disguise itself.
QString EscapeForTerminal(const QString& text);

// "signwright: " and why an option failed, escaped, as one line on `err`;
// returns 1, the exit status of every error.
int Fail(QTextStream& err, const QString& why);

// The value of --rotation ("none", "cw" or "ccw") as a rotation choice; an
// empty result with `error` saying why for anything else.
std::optional<int> ParseRotationValue(const QString& value, QString& error);

// "--out PATH" and "--rotation none|cw|ccw", which every option writing a TV
// image takes. Looks at args[i]: Taken when it was one of them (i then stands
// on its value), Other when it is something else, Bad with `error` saying why.
enum class OutOrRotation { Taken, Other, Bad };
OutOrRotation TakeOutOrRotation(const QStringList& args, int& i, QString& out, int& rotation, QString& error);

// Names on `err`, one warning a line, the font files of the layout just
// opened that were not used (over the caps, or not fonts).
void WarnAboutLeftOutFonts(QTextStream& err);
// After a save through the save core: the package and TV image paths on
// `out`, one a line, and what was saved without on `err`.
void PrintSaved(const SaveResult& saved, QTextStream& out, QTextStream& err);
// What a save through the save core was without (pictures, font files) on
// `err`, one warning or note a line.
void WarnAboutSavedWithout(const SaveResult& saved, QTextStream& err);
// Why a save failed, in one line; when an existing file stopped it and
// --replace was not given, saying how to replace it.
QString SaveFailure(const SaveResult& failed, bool replaceGiven);

} // namespace sw::cli
