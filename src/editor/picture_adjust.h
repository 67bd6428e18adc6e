#pragma once
// The picture adjustments of the "Edit Picture" group as pure functions over a
// strip: brightness, zoom (the crop) and pan (the crop's origin), and the name
// of the copy the photo editor works on.
#include "model/board.h"

#include <QString>

namespace sw {

inline constexpr int kBrightnessStep = 20;
inline constexpr int kZoomCropStep = 4;     // crop percentage per zoom step
inline constexpr int kZoomOriginStep = 2;   // origin moves half of it, keeping the view centred
inline constexpr int kMinZoomCrop = 16;     // zoom in only while the crop is above this
inline constexpr int kPanStep = 4;
inline constexpr int kFinePanStep = 1;      // with Alt (or Ctrl)

// Which crop axis a zoom acts on: the "Full" buttons both, "Horiz" and "Vert" one.
enum class ZoomAxis { Both = 0, Horizontal = 1, Vertical = 2 };
enum class PanDirection { Up, Down, Left, Right };

// Brightness of GIF pictures is never adjusted.
bool BrightnessAdjustable(const MenuStrip& strip);
// +20 or -20; false (nothing changed) for a GIF picture.
bool StepBrightness(MenuStrip& strip, bool up);

// The crop as drawing reads it: 0 (as older layouts carry) means the whole
// picture, 100.
int EffectiveCrop(int crop);

// Zoom in: the crop shrinks by 4 and its origin moves by 2, while the crop is
// above 16 (on both axes for Both). False when nothing changed.
bool ZoomIn(MenuStrip& strip, ZoomAxis axis);
// Zoom out: the crop grows by 4 and its origin moves back by 2, keeping the
// origin at 0 or more and crop + origin at 100 or less. False when nothing
// changed (the whole picture is shown already).
bool ZoomOut(MenuStrip& strip, ZoomAxis axis);
// Pan by `step` percent; a step that would pass the picture's edge stops at
// it. False when the view is at that edge already or the axis is not cropped.
bool Pan(MenuStrip& strip, PanDirection direction, int step);

// The copy the photo editor edits: the picture's file name with "A" before its
// extension, placed in `folder`, made unique there with "(n)" before the
// extension. Names only: nothing on disk is touched except by asking whether
// a name exists.
QString PhotoEditorCopyPath(const QString& picturePath, const QString& folder);

} // namespace sw
