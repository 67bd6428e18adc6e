#pragma once
// The TV image: the board composed on the full-resolution background and saved
// as a JPEG beside its layout package (or as the print image).
#include "render/compose.h"

#include <QString>
#include <functional>

namespace sw {

inline const QString kPrintImageFileName = QStringLiteral("print.jpg");
inline constexpr int kTvImageJpegQuality = 84;

struct TvImageRequest {
    QString backgroundPath;
    // The background already decoded by the caller (a save places the board
    // from it); when set, backgroundPath is not read again.
    const Bitmap* decodedBackground = nullptr;     // the background at full resolution
    bool print = false;         // render the print image instead (never rotated)
    QString programDataFolder;  // where the print image goes
    // Asked only for a portrait board when not printing: 0 none, 1 clockwise,
    // 2 counter-clockwise. Unset means none.
    std::function<int()> chooseRotation;
    // Where the TV image goes. The caller derives it from the package with the
    // one naming rule of the package code (TvImagePathForPackage); the print
    // image ignores it.
    QString outputPath;
};

// "print.jpg" in the program data folder.
QString PrintImagePath(const QString& programDataFolder);

// Composes the board on its background with SaveRenderActive set and writes the
// JPEG (quality 84) atomically. Returns the written path, or empty when the
// background could not be read or the file not written.
QString RenderTvImage(const MenuBoard& board, BoardGeometry& geometry, const TvImageRequest& request,
                      const ComposeContext& context);

} // namespace sw
