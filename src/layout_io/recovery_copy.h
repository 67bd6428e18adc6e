#pragma once
// The recovery copy: the board as it was a moment ago, kept by a running
// editor in its own working folder so that a crash, a power cut or a killed
// session loses nothing. It is a layout document ("Recovery.XTABLOR", plain
// UTF-16, every picture path as the board held it) beside a small
// "Recovery.json" that says where the board came from, when the copy was made
// and the board's shape. The pictures, background and fonts are the working
// folder's own files.
//
// Both files are replaced atomically (temporary name, flush, rename, folder
// flush), the description first: a copy cut short by a crash is never seen,
// only the previous one or none. A crash between the two leaves the next
// description beside the previous document; the board's shape and the time
// it was written are therefore taken from the document. The working folder's
// lock says whether the editor that made the copy still runs
// (platform/data_folders.h).
//
//     RecoveryInfo info{...};
//     WriteRecoveryCopy(workFolder, board, info);      // after changes, debounced
//     ...next start, on a folder nobody holds:
//     RecoveryCopyCheck check = InspectRecoveryCopy(folder);
//     if (check.state == RecoveryState::Recoverable) LoadRecoveryCopy(folder, board, ...);
#include "layout_io/font_check.h"
#include "model/board.h"
#include "platform/data_folders.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace sw {

inline const QString kRecoveryInfoFileName = QStringLiteral("Recovery.json");

// Where the board came from and what it was when the copy was made.
struct RecoveryInfo {
    // The layout file the board was opened from or last saved as (a package,
    // or a document of the earlier format); empty for a board that has never
    // been in a file.
    QString sourcePath;
    // The file name the window title showed.
    QString fileName;
    // The source was a package (false: a document of the earlier format).
    bool sourceIsPackage = true;
    // The background image the board is drawn on.
    QString backgroundPath;
    // When the copy was written (UTC), and the board's shape then.
    QDateTime savedAt;
    int columns = 0;
    int rows = 0;
    int stripsInUse = 0;

    bool operator==(const RecoveryInfo&) const = default;
};

// The description of `board` for a copy written now.
RecoveryInfo DescribeRecoveryCopy(const MenuBoard& board, const QString& sourcePath, const QString& fileName,
                                  bool sourceIsPackage);

// The document text a recovery copy of `board` holds.
QString RecoveryDocumentText(const MenuBoard& board);

// Writes Recovery.json and then Recovery.XTABLOR into `folder`, each
// atomically. False (with *error) when either could not be written; the
// folder then still holds the previous copy, whole, or none.
bool WriteRecoveryCopy(const QString& folder, const QString& documentText, const RecoveryInfo& info,
                       QString* error = nullptr);

// Removes the copy (the document first, so that no half is ever taken for a
// copy); true when none is left.
bool RemoveRecoveryCopy(const QString& folder);
bool HasRecoveryCopy(const QString& folder);

enum class RecoveryState {
    None,        // no recovery copy: an ordinary working folder
    Recoverable, // a whole copy newer than its source
    Outdated,    // a whole copy, but its source was saved after it
    Damaged,     // a copy that cannot be read whole; never opened
};

struct RecoveryCopyCheck {
    RecoveryState state = RecoveryState::None;
    RecoveryInfo info;
    QString problem; // for a damaged copy: what is wrong with it
};

// Reads the copy in `folder` through (nothing is changed) and says what it is.
RecoveryCopyCheck InspectRecoveryCopy(const QString& folder);

// Reads a whole copy into `board`: counts, white print format, every strip,
// pictures where the board had them (else the working folder's file of that
// name) and the background. False with *problem when the copy is not whole;
// the board is then as it was (`info` is filled as far as the description
// could be read, so the copy can be named).
bool LoadRecoveryCopy(const QString& folder, MenuBoard& board, RecoveryInfo& info, TextBlockFontCheck* fontCheck,
                      QStringList& MissingFontList, QString* problem = nullptr);

// The name a recovered board goes by in questions and lists: the file name
// its title showed, or "a new board".
QString RecoveryDisplayName(const RecoveryInfo& info);

// Tests stop the writer half-way through a document by setting this variable
// to N: the N-th document this process writes is left half-written under its
// temporary name and the writing thread waits to be killed.
inline constexpr char kStallRecoveryWriteVariable[] = "SIGNWRIGHT_TEST_STALL_RECOVERY_WRITE";

} // namespace sw
