#pragma once
// Where the background and picture names stored in a layout document lead on
// disk. Documents carry Windows paths ('\') as well as ours ('/'); both are
// accepted as separators. Results are native '/' paths.
#include <QString>

namespace sw {
class FolderLookups;
}

namespace sw {

// The part after the last '\' or '/'.
QString StoredPathFileName(const QString& storedPath);

// `name` inside `folder`; when no file has that exact name, the entry of the
// folder that matches it ignoring case (layouts made on Windows), otherwise the
// exact path anyway so that the caller reports the missing file by its name.
// With `lookups`, each folder is listed at most once however many names are
// resolved in it (a layout names up to 1600 pictures).
QString ResolveInFolder(const QString& folder, const QString& name, FolderLookups* lookups = nullptr);

// A package's background is always "Background.jpg" in the working folder.
QString PackageBackgroundPath(const QString& workFolder);
// A package picture is its stored file name inside the working folder. Empty
// when the stored name has no usable file name ("", ".", "..").
QString PackagePicturePath(const QString& stored, const QString& workFolder, FolderLookups* lookups = nullptr);

// A recovery copy's picture: the stored path itself when a file is there (a
// picture of an older-format layout stays in that layout's folder), otherwise
// the package rule in the working folder.
QString RecoveredPicturePath(const QString& stored, const QString& workFolder, FolderLookups* lookups = nullptr);

// Older folder format. With a folder in the stored name: layout folder / last
// folder of the name / file name. Without: layout folder / (name up to its last
// '-') + "_SupportFiles" / name, e.g. "Lunch-TABLORBGD.jpg" ->
// <layout folder>/Lunch_SupportFiles/Lunch-TABLORBGD.jpg. Empty stays empty.
// Older layouts come from other people too: a name that leads outside the
// layout folder ("..\..\etc\...", or through a link) gives an empty path and
// sets *outside, so no file elsewhere on the disk is drawn or packed.
QString LegacyBackgroundPath(const QString& stored, const QString& layoutFolder, bool* outside = nullptr);
// Older folder format: the part of the stored path from "<base>_SupportFiles"
// on, below the layout folder (the whole stored path when that folder name does
// not occur in it). Confined to the layout folder as the background is.
QString LegacyPicturePath(const QString& stored, const QString& layoutFolder, const QString& layoutBaseName,
                          FolderLookups* lookups = nullptr, bool* outside = nullptr);

} // namespace sw
