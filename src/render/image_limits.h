#pragma once
// Backgrounds and pictures that declare more pixels than any image is decoded
// with. They are refused from their headers (Bitmap::FromFile never decodes
// them); opening or rendering a layout names them so the user knows why they
// are missing.
#include "model/board.h"

#include <QList>
#include <QSize>
#include <QString>

namespace sw {

struct OversizedImage {
    QString path;
    QSize declared;
};

// The background, then each distinct picture of the used range (in strip
// order), whose header declares more than kMaxImagePixels.
QList<OversizedImage> OversizedLayoutImages(const MenuBoard& board);

// One text naming them all (at most a dozen by name), for a message box or
// the command line; empty when the list is.
QString OversizedImagesMessage(const QList<OversizedImage>& images);

} // namespace sw
