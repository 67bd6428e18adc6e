#pragma once
// The board as the editor's preview shows it. The composer draws in board
// pixels; here its drawing is scaled to the device pixels the board covers on
// the screen (the window's logical size times its device pixel ratio), over
// the background scaled once to that size. Text and frames are therefore drawn
// at the screen's own resolution instead of being drawn small and scaled up,
// while everything the composer records (TextBlockRect, PictureHitRect) stays
// in window pixels as before.
//
// After an edit only what changed is composed again. The composer keeps, for
// every strip, its values as last composed, the device pixels its passes
// reached and what they recorded into the geometry. A strip whose values
// differ now (or whose picture file changed) damages the pixels it reached
// before and those it reaches now (measured without painting); each damaged
// region is restored from the background and every strip reaching into it is
// drawn again, in the order and layers of the whole board, clipped to the
// region. Anything else the composition reads (placement, counts, render
// flags, the background, the device size, the fonts) composes everything.
// The pixels are exactly those of a whole composition of the same state.
//
// The TV image, the save, the print image and the command line compose with
// ComposeBoard directly, at the background's full resolution.
#include "model/board.h"
#include "platform/files.h"
#include "platform/imaging.h"
#include "render/compose.h"
#include "render/geometry.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace sw {

struct ClickProbe;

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
    // Composes again what changed since the last composition (all of it when
    // anything but strips changed). Same result as ComposeAll. With `paint`
    // false the changed strips are only measured: the geometry records what
    // they draw now, and their pixels wait for the next call that paints.
    bool ComposeChanged(const MenuBoard& board, BoardGeometry& geometry, const Source& source, bool paint = true);

    // The device pixels of Image() the last composition changed.
    const std::vector<QRect>& Damage() const { return damage_; }
    // Whether the last composition composed the whole board.
    bool LastWasWhole() const { return lastWhole_; }
    // Strips drawn by the last composition (with repeats across regions).
    int LastStripsDrawn() const { return lastDrawn_; }

    // The texts of one strip measured as the composition lays them out, with
    // the editor's click probe armed: which price part lies under its point.
    // Nothing is painted; the strip's rectangles are recorded as a
    // composition records them.
    void Probe(const MenuBoard& board, StripRef ref, BoardGeometry& geometry, const Source& source,
               ClickProbe& probe) const;

    // The composed board, device pixels, the board's top-left corner at (0, 0).
    const QImage& Image() const { return composed_.image(); }

private:
    // Everything besides the strips that the composition reads.
    struct Inputs {
        qint64 background = 0;
        QSize backgroundSize;
        double dpiX = 0.0;
        double dpiY = 0.0;
        QSize deviceSize;
        bool saveRender = false, printRender = false, whitePrint = false, backgroundProxies = false,
             pictureProxies = false, legacyOpened = false, collectsFonts = false;
        EdgeRect boardRect;
        double previewScale = 0.0;
        std::uint32_t imageWidth = 0, imageHeight = 0;
        int boardDpi = 0;
        int columns = 0, rows = 0;
        FloatRect firstCell, lastCell;
        std::uint64_t fonts = 0;
        bool operator==(const Inputs&) const = default;
    };
    // The picture file a strip's composition reads, as the file system saw it.
    struct PictureStamp {
        QString path;
        FileStamp file;
        bool operator==(const PictureStamp&) const = default;
    };
    // One cell as last composed.
    struct StripRecord {
        bool composed = false;
        MenuStrip value;
        PictureStamp picture;
        bool marked = false; // holds the selection marker, drawn in CurrentColor
        QRect extent;
        // What the strip's passes wrote into the geometry; slots they left
        // alone keep whatever is there, as after a whole composition.
        std::array<std::optional<FloatRect>, 3> text;
        std::optional<FloatRect> hit;
        std::optional<std::int32_t> priceColumnWidth;
    };

    Inputs inputsOf(const MenuBoard& board, const BoardGeometry& geometry, const Source& source) const;
    PictureStamp stampOf(const MenuStrip& strip, const Source& source) const;
    // The background scaled to the device size (white for the white print),
    // kept while neither changes.
    const QImage& base(const Source& source);
    void scale(Graphics& g, const Source& source) const;
    // Draws the marked strips, their extents and geometry slots captured
    // into their records.
    void drawCaptured(const MenuBoard& board, BoardGeometry& geometry, Graphics& g, const Source& source,
                      const std::vector<char>& marked);
    // Puts back what the strips not drawn now wrote when they were last
    // drawn: a whole composition would write the same again.
    void restoreSlots(const MenuBoard& board, BoardGeometry& geometry, const std::vector<char>& drawn) const;
    void remember(const MenuBoard& board, StripRef ref, PictureStamp picture);

    struct BaseKey {
        qint64 image = 0;
        QSize size;
        bool white = false;
        bool operator==(const BaseKey&) const = default;
    };
    BaseKey baseKey_;
    QImage base_;
    Bitmap composed_;
    bool valid_ = false;
    // The last whole composition showed the background bare (it cannot be
    // drawn on); inputs_ says what it read.
    bool bare_ = false;
    Inputs inputs_;
    ColorRef currentColor_ = 0;
    std::vector<StripRecord> records_ = std::vector<StripRecord>(size_t(kGridCells));
    std::vector<QRect> extents_ = std::vector<QRect>(size_t(kGridCells));
    std::vector<QRect> damage_;
    // Measured but not painted yet: where changed strips were and are.
    std::vector<QRect> pending_;
    bool lastWhole_ = false;
    int lastDrawn_ = 0;
};

} // namespace sw
