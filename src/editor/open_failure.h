#pragma once
// What the user is told when a layout cannot be opened: the file they chose,
// named by its own path (never our working folder), and the reason, in one
// sentence.
#include "layout_io/layout_loader.h"

#include <QString>

namespace sw {

// %1: the chosen file's path.
inline const QString kOpenNotFound = QStringLiteral("\u201C%1\u201D cannot be found.");
inline const QString kOpenNotALayout = QStringLiteral("\u201C%1\u201D is not a Signwright layout.");
inline const QString kOpenEmpty = QStringLiteral("\u201C%1\u201D is empty.");
inline const QString kOpenPicture = QStringLiteral("\u201C%1\u201D is a picture: use New Board from Picture.");
inline const QString kOpenTooLarge = QStringLiteral("\u201C%1\u201D is too large to be a Signwright layout.");
// %2: why, as the reader or the system said it.
inline const QString kOpenDamaged = QStringLiteral("\u201C%1\u201D is damaged: %2.");
inline const QString kOpenUnreadable = QStringLiteral("\u201C%1\u201D cannot be read: %2.");
inline const QString kOpenRefused = QStringLiteral("\u201C%1\u201D cannot be opened: %2.");
// A recovery copy that could not be read after all: %1 the file it was
// opened from, %2 why.
inline const QString kRecoveryUnreadable = QStringLiteral("The unsaved changes to \u201C%1\u201D cannot be read: %2.");

// The sentence for a layout at `path` (a package or an older document; a TV
// image has been mapped to its package) that LoadLayoutFile refused with
// `report`. Looks at the file itself for what the reader cannot know (empty,
// a picture, not a ZIP archive).
QString OpenFailureText(const QString& path, const LoadReport& report);

} // namespace sw
