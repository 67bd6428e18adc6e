#pragma once
// The client-area surface: the board preview with its column grid and
// selection outlines, and the palette swatches. The view shows the surface
// under its controls. The surface holds device pixels (the window's logical
// size times its device pixel ratio); everything drawn on it is placed in
// window pixels.
//
// Two redraws: RedrawPreview composes the whole board and shows all of it;
// RedrawChanged composes again only the strips that changed since the last
// composition and shows only the pixels that changed (the view is asked to
// repaint those alone). Both leave exactly the same pixels and recorded
// rectangles. A caller that cannot be sure the board alone changed (a file
// rewritten under the same name, fonts installed) uses RedrawPreview; the
// composer itself composes everything when anything but the strips changed.
#include "editor/editor_context.h"
#include "editor/preview_overlays.h"
#include "platform/files.h"
#include "platform/imaging.h"
#include "render/preview_composer.h"
#include "render/proxies.h"

#include <QRegion>
#include <optional>
#include <vector>

namespace sw {

class FontCollector;

// The dialog face colour the preview area is erased with.
inline const QColor kButtonFaceColor(240, 240, 240);

inline const QString kResolutionFormat = QStringLiteral("      Resolution: %1 x %2 at %3 PPI (%4 in x %5 in)");
// What the print dialog that comes next does with the board; %1 is the page
// orientation the board's shape chose.
inline const QString kPrintInstructions = QStringLiteral(
    "The print dialog opens next: choose the printer, the paper and the number of copies there.\n\n"
    "The whole menu board is printed, scaled to fit the page, so nothing is cut off. The page is set to %1 "
    "to match the board; the dialog's Properties can turn it.");
inline const QString kLandscapeName = QStringLiteral("landscape");
inline const QString kPortraitName = QStringLiteral("portrait");

// A board wider than it is tall prints on a landscape page.
inline bool PrintsLandscape(QSize imagePixels) { return imagePixels.width() > imagePixels.height(); }

class PreviewPainter {
public:
    explicit PreviewPainter(EditorContext& ctx)
        : ctx_(ctx)
    {
    }

    // Recomposes the board into the preview area. `erase` lets a pending erase
    // (after an open) clear the area first; `layoutOnly` places the board
    // without drawing it. False when the board image cannot be drawn on.
    bool RedrawPreview(bool erase = false, bool layoutOnly = false);
    // The same redraw, composing and showing only what changed. Inside a
    // handler the changed strips are measured (their rectangles recorded)
    // and painted when the outermost handler returns.
    bool RedrawChanged(bool erase = false);
    // Measures the texts of one strip as a redraw draws them, with the
    // context's click probe armed, painting nothing.
    void ProbeStrip(StripRef strip);
    // Fills the area below and right of the main item box with the dialog face.
    void ErasePreviewArea();
    // Recomputes the swatch rectangles inside control 1017 and draws them.
    void DrawPaletteSwatches();
    // A redraw for a resized window: forgets what drawing recorded, erases,
    // places the board and draws it again.
    void OnSize();

    // The full-resolution redraw saving and printing start with.
    bool RedrawAtFullResolution();
    // Print: full-resolution redraw, the print image, the instructions, and
    // the print request. Returns the print image path (empty when none).
    QString Print();

    // Set while a save collects the fonts its texts use.
    void SetFontCollector(FontCollector* collector) { fonts_ = collector; }

    // The client rectangle and the main item box, as PlaceBoard takes them.
    EdgeRect ClientRect() const;
    std::optional<EdgeRect> MainEditBoxRect() const;

    // Device pixels per window pixel the surface was last made for.
    double SurfaceRatio() const { return surfaceRatio_; }
    // How many redraws composed the whole board, and what the last one did.
    int WholeCompositions() const { return wholeCompositions_; }
    const PreviewComposer& Composer() const { return composer_; }
    // The window's ratio or size changed since the surface was made.
    bool SurfaceOutOfDate() const;

private:
    void ensureSurface();
    ComposeContext composeContext() const;
    // What the composer reads, for the board covering `deviceSize` device pixels.
    PreviewComposer::Source sourceFor(const Bitmap& image, QSize deviceSize) const;
    bool redraw(bool erase, bool layoutOnly, bool onlyChanged);
    // Brings the surface up to the composed board and the overlays: all of
    // it when stale, else the damaged window pixels and wherever an overlay
    // came or went.
    void refreshSurface(QRegion damaged, bool onlyChanged);
    void invalidate();
    void showResolution(const QString& imagePath);
    QString boardImagePath() const;
    // The background (or its reduced copy) as decoded for the last redraw,
    // while the file is unchanged: decoding it again took a third of a redraw.
    Bitmap boardImage(const QString& path);

    EditorContext& ctx_;
    FontCollector* fonts_ = nullptr;
    PreviewComposer composer_;
    QSize surfaceSize_;
    double surfaceRatio_ = 1.0;
    // The surface no longer shows the composed board (made anew, erased,
    // the board placed elsewhere): the next redraw shows all of it.
    bool surfaceStale_ = true;
    QRect boardDevice_;
    QRect shownFrame_; // window pixels of the board and its ring as last shown
    std::vector<OverlayItem> shownOverlays_;
    int wholeCompositions_ = 0;
    struct DecodedBackground {
        QString path;
        FileStamp stamp;
        Bitmap image;
    } background_;
};


} // namespace sw
