#pragma once
// A whole strip dragged on the preview with the right button: a copy (no
// modifier), a move (Alt, or Ctrl) or a format transfer (Shift) onto the strip
// under the release. The drag state lives in EditorState::Drag from the press
// to the release.
#include "editor/command_routes.h"

#include <QPoint>

namespace sw {

void OnStripDragPress(EditorServices& editor, QPoint point, KeyModifiers keys);
// The pointer moved while the button is down: where a release would drop the
// strip is kept in the drag (the preview outlines it).
void OnStripDragMove(EditorServices& editor, QPoint point);
// Carries the drag out when the pointer moved more than 4 pixels; the drag
// ends in every case.
void OnStripDragRelease(EditorServices& editor, QPoint point);
// The window lost activation mid-drag: the drag ends and nothing changes.
void CancelStripDrag(EditorServices& editor);

} // namespace sw
