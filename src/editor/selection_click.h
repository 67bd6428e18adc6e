#pragma once
// The left button on the client area: palette clicks while TEXT or BACKGROUND
// mode is open, closing the open mode, and selecting what lies under the point
// of the preview (a top-layer picture, a text block, a colour box, the closed
// strip's own box, any picture).
#include "editor/command_routes.h"

#include <QPoint>

namespace sw {

struct PreviewState;

void OnSelectionClick(EditorServices& editor, QPoint point, KeyModifiers keys);

// A click on the palette while TEXT or BACKGROUND mode is open. True when the
// click belonged to the palette (a swatch, or the area between swatches) and
// nothing else may happen with it.
bool OnPaletteClick(EditorServices& editor, QPoint point);
// The palette swatch at `point` of the client area, -1 for none.
int SwatchAt(const PreviewState& preview, QPoint point);

} // namespace sw
