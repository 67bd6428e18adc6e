#pragma once
// The "Edit Picture" group and "Edit Menu Item Background": brightness, zoom,
// pan, the frame list, Delete Picture, Load New Picture, the photo editor.
// The adjustments themselves are picture_adjust's pure functions; the
// handlers (picture_commands.cpp) apply them to PictureStrip (the frame list
// to BackgroundStrip in BACKGROUND mode), record undo and redraw.
#include <QString>

namespace sw {

// The photo editor's wait window and its failures.
inline const QString kPhotoEditorWaitText = QStringLiteral(
    "The picture is open in the photo editor.\n\nSave it and close the editor to see it on the board.");
inline const QString kNoPhotoEditor = QStringLiteral(
    "No photo editor is set up for this kind of picture.\n\nChoose a default program for it on the desktop, or "
    "name the program to use in the SIGNWRIGHT_PHOTO_EDITOR environment variable.");
inline const QString kPhotoEditorNotStarted =
    QStringLiteral("The photo editor could not be started:\n%1\n\n%2\n\nThe picture was not changed.");
inline const QString kPictureCopyFailed =
    QStringLiteral("The picture could not be copied for the photo editor:\n%1\n\nThe picture was not changed.");
inline const QString kPictureFileMissing =
    QStringLiteral("The picture file cannot be found:\n%1");

} // namespace sw
