#pragma once
#include <QString>

namespace sw {

// Label that precedes the file name in the window title (six blanks before it).
inline const QString kTitleFileLabel = QStringLiteral("      TablorFile : ");

// "Tablor Studio Editor 3.0 Ver 3.0.38.2", followed by the label and the file
// name part when one is given (callers may append more, e.g. a resolution).
QString ComposeWindowTitle(const QString& fileNamePart);

// The placeholder Qt replaces by the change mark ("*") of a window marked
// modified and removes otherwise.
inline const QString kChangeMarkPlaceholder = QStringLiteral("[*]");

// The same title with the placeholder right after the file name (at the end
// when there is none), so the mark follows the name it belongs to; `more`
// comes after it (the background's resolution). A "[*]" in the file name
// itself is doubled, which Qt shows as it was.
QString ComposeMarkedWindowTitle(const QString& fileName, const QString& more = {});

} // namespace sw
