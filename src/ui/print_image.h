#pragma once
// Prints an image file fitted to the page: the whole image, as large as the
// printable area allows, in its own proportions and centred, on a page turned
// the way the image is (a landscape board on a landscape page).
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPrinter;

namespace sw {

// Where an image of `pixels` at `dpiX` x `dpiY` lands on a page whose
// printable area is `page`: scaled to fill it in one direction, keeping the
// image's physical proportions, centred in the other.
QRectF PrintedImageRect(QSizeF pixels, double dpiX, double dpiY, const QRectF& page);

// Turns the printer's page the way the image at `imagePath` is, before the
// print dialog shows it (the user may still turn it there).
void SetPageOrientationFor(const QString& imagePath, QPrinter& printer);

// Draws the image on `printer` (already set up); false when the image cannot
// be read or the printer cannot be painted on.
bool PrintImageFile(const QString& imagePath, QPrinter& printer);

} // namespace sw
