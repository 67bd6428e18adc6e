#pragma once
// A copied strip gets a picture file of its own, so that a later change to
// one picture (brightness, a new picture, a delete) never touches the other.
// Copies are made in the working folder, named after the source's file name
// with "(n)" before its extension.
#include <QString>
#include <optional>

namespace sw {

// How many numbered names are tried before the copy gives up.
inline constexpr int kMaxPictureCopyNumber = 999;

// %1: the picture that could not be copied.
inline const QString kPictureCopyFailed = QStringLiteral(
    "The picture of the copied menu item could not be copied:\n\n%1\n\nThe copy was made without a picture.");

// "Burger.jpg", 2 -> "Burger(2).jpg". Only the file name is looked at; a
// name without an extension gets the number at its end.
QString NumberedFileName(const QString& fileName, int n);

// The first numbered name, in `folder`, that neither a file nor the working
// copy of one (the proxy naming) already uses; none after
// kMaxPictureCopyNumber tries.
std::optional<QString> FreeCopyPath(const QString& folder, const QString& sourceFileName);

// Copies the picture `sourcePath` and its reduced working copy, when it has
// one, into `workFolder` under the first free numbered name. The path of the
// new picture, or none when the picture could not be copied (nothing is left
// behind then).
std::optional<QString> CopyPictureForStrip(const QString& sourcePath, const QString& workFolder);

} // namespace sw
