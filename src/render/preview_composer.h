#pragma once
// The board as the editor's preview shows it. The composer draws in board
// pixels; here its drawing is scaled to the device pixels the board covers on
// the screen (the window's logical size times its device pixel ratio), over
// the background scaled once to that size. Text and frames are therefore drawn
// at the screen's own resolution instead of being drawn small and scaled up,
// while everything the composer records (TextBlockRect, PictureHitRect) stays
// in window pixels as before.
//
// The TV image, the save, the print image and the command line compose with
// ComposeBoard directly, at the background's full resolution.
#include "model/board.h"
#include "platform/imaging.h"
#include "render/compose.h"
#include "render/geometry.h"

#include <QImage>
#include <QRect>
#include <QSize>

namespace sw {

// Where a rectangle of window pixels lies in device pixels at `ratio`: its
// edges each rounded to the nearest device pixel, so neighbouring rectangles
// neither overlap nor leave a gap.
QRect DeviceRect(const QRect& logical, double ratio);
// The smallest window-pixel rectangle covering a rectangle of device pixels.
QRect LogicalCover(const QRect& device, double ratio);

class PreviewComposer {
public:
    // What one composition reads besides the board and the geometry.
    struct Source {
        // The background as decoded (or its reduced copy): its size is the
        // board-pixel grid the geometry was placed for.
        const Bitmap* background = nullptr;
        // Device pixels of the board on the screen.
        QSize deviceSize;
        ComposeContext context;
    };

    // Composes the whole board again. False when the background cannot be
    // drawn on (a palette image): the background alone is then shown.
    bool ComposeAll(const MenuBoard& board, BoardGeometry& geometry, const Source& source);

    // The composed board, device pixels, the board's top-left corner at (0, 0).
    const QImage& Image() const { return composed_.image(); }

private:
    // The background scaled to the device size (white for the white print),
    // kept while neither changes.
    const QImage& base(const Source& source);

    struct BaseKey {
        qint64 image = 0;
        QSize size;
        bool white = false;
        bool operator==(const BaseKey&) const = default;
    };
    BaseKey baseKey_;
    QImage base_;
    Bitmap composed_;
};

} // namespace sw
