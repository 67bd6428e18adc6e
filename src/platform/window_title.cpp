/*
 * Builds the window title from the display name and version, adding the file label and name part
 * when one is given.
 */
#include "platform/window_title.h"

#include "platform/version.h"

namespace sw {

QString ComposeWindowTitle(const QString& fileNamePart)
{
    QString title = kAppDisplayName + QStringLiteral(" Ver ") + GetVersionString();
    if (!fileNamePart.isEmpty())
        title += kTitleFileLabel + fileNamePart;
    return title;
}

QString ComposeMarkedWindowTitle(const QString& fileName, const QString& more)
{
    QString escaped = fileName;
    escaped.replace(kChangeMarkPlaceholder, kChangeMarkPlaceholder + kChangeMarkPlaceholder);
    // With neither a name nor extra text, the placeholder goes after the bare title rather than
    // after an empty file label.
    if (fileName.isEmpty() && more.isEmpty())
        return ComposeWindowTitle(QString()) + kChangeMarkPlaceholder;
    return ComposeWindowTitle(escaped + kChangeMarkPlaceholder + more);
}

} // namespace sw
