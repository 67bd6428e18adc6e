#pragma once
// Saving a board, with no window: the full-resolution composition that also
// collects the layout's fonts into its working folder, the TV image, the
// package, and the commit of both beside each other. The editor's save
// command and `signwright --save` both come through here.
//
//     SaveRequest request;
//     request.packagePath = PackagePathForSave(chosen, board.WhitePrintBackground);
//     request.workFolder = workFolder;       // the open layout's working folder
//     SaveResult r = SaveLayoutFiles(board, request);
//     if (!r.ok) report(r.error);            // nothing of the user's was changed
//
// Both products are built under temporary names beside their targets,
// flushed and verified; only then is the package renamed into place, then the
// TV image, and the folder flushed. A failure before that removes only the
// temporary files, so the previous package and TV image stay as they were.
#include "model/board.h"
#include "render/geometry.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace sw {

struct SaveRequest {
    // The package to write. It must end in ".TABLOR"; PackagePathForSave gives
    // the name the save rules make of a chosen one. The TV image goes beside
    // it under TvImagePathForPackage's name.
    QString packagePath;
    // The layout's working folder: the fonts the texts use are copied here,
    // the document and "FontFileNames.txt" are written here before packing.
    QString workFolder;
    // False: refuse when the package or the TV image exists already.
    bool replaceExisting = true;
    // Asked only for a portrait board: 0 none, 1 clockwise, 2 counter-clockwise.
    // Unset means none.
    std::function<int()> chooseRotation;
    // False: the package alone (converting an older layout); the board is
    // still composed at full resolution so its fonts are collected.
    bool writeTvImage = true;
};

struct SaveResult {
    bool ok = false;
    QString packagePath;  // as written (set also when the save failed: what was attempted)
    QString tvImagePath;  // empty when no TV image was asked for
    QString error;        // one line saying why, when !ok
    // The package was still written, without these:
    QStringList missingPictures; // picture files of strips that do not exist
    QStringList missingFonts;    // families whose font file was not found or not copied
    // Families without a file that a replacement of the same widths drew
    // (Arial by Liberation Sans): the board looks the same wherever either is
    // at hand, so the editor does not speak of them.
    QStringList metricSubstitutedFonts;
    QString layoutFontList;      // "Family,file.ttf;..." as packed
    // A package of the earlier naming (without "_LAYOUT") beside the new one
    // was removed; the editor tells the user so.
    bool earlierPackageRemoved = false;
};

// Saves the board as its package and TV image. See the file comment.
SaveResult SaveLayoutFiles(const MenuBoard& board, const SaveRequest& request);

// The picture files of the used range, columns outer and rows inner, as the
// strips name them (a file used by several strips comes once per strip).
QStringList PicturePathsOfBoard(const MenuBoard& board);

} // namespace sw
