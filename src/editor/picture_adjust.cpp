/*
 * Carries out the picture adjustments by changing only the given strip's fields: brightness steps,
 * zoom and pan over the crop percentages, and a unique name for the photo editor's copy. Zoom and
 * pan work through CropAxis, a pair of references to the X or Y crop and its origin, so a single
 * routine serves both axes. Every crop is read through EffectiveCrop.
 */
#include "editor/picture_adjust.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace sw {

namespace {

// References, not copies: writing crop or origin writes the strip itself.
struct CropAxis {
    int& crop;
    int& origin;
};

CropAxis AxisX(MenuStrip& s) { return {s.SubImageCropPercentageX, s.SubImageCropOriginPercentageX}; }
CropAxis AxisY(MenuStrip& s) { return {s.SubImageCropPercentageY, s.SubImageCropOriginPercentageY}; }

bool CanZoomIn(const CropAxis& a) { return EffectiveCrop(a.crop) > kMinZoomCrop; }
bool CanZoomOut(const CropAxis& a) { return EffectiveCrop(a.crop) < 100; }

// For example, crop 100 and origin 0 give crop 96 and origin 2, with the origin clamped to 0..4. A
// stored 0 counts as 100 and also gives 96.
void ZoomAxisIn(CropAxis a)
{
    const int crop = EffectiveCrop(a.crop);
    a.crop = crop - kZoomCropStep;
    a.origin = std::clamp(a.origin + kZoomOriginStep, 0, 100 - a.crop);
}

void ZoomAxisOut(CropAxis a)
{
    const int crop = EffectiveCrop(a.crop);
    const int before = crop + a.origin;
    int newCrop = std::min(crop + kZoomCropStep, 100);
    int newOrigin = std::max(a.origin - kZoomOriginStep, 0);
    // Crop 90 with origin 10 (sum 100) gives 94 and 8, which is too much, so the origin backs off
    // to 6. Crop 90 with origin 9 (sum 99) gives 94 and 7, so the crop is cut to 93 instead.
    if (newCrop + newOrigin > 100) {
        if (before < 100)
            newCrop = 100 - newOrigin; // the crop is cut back to reach the edge
        else
            newOrigin = 100 - newCrop; // panned to the edge: the view backs off it
    }
    a.crop = newCrop;
    a.origin = newOrigin;
}

} // namespace

bool BrightnessAdjustable(const MenuStrip& strip) { return !strip.SubImageFileName.contains(QStringLiteral(".gif")); }

bool StepBrightness(MenuStrip& strip, bool up)
{
    if (!BrightnessAdjustable(strip))
        return false;
    strip.SubImageBrightnessFactor += up ? kBrightnessStep : -kBrightnessStep;
    return true;
}

int EffectiveCrop(int crop) { return crop <= 0 || crop > 100 ? 100 : crop; }

bool ZoomIn(MenuStrip& s, ZoomAxis axis)
{
    const bool x = axis != ZoomAxis::Vertical;
    const bool y = axis != ZoomAxis::Horizontal;
    // Every affected axis is checked before any changes, so Both zooms both axes or neither. With
    // crop X 16 and Y 50, a Both zoom-in does nothing.
    if ((x && !CanZoomIn(AxisX(s))) || (y && !CanZoomIn(AxisY(s))))
        return false;
    if (x)
        ZoomAxisIn(AxisX(s));
    if (y)
        ZoomAxisIn(AxisY(s));
    return true;
}

bool ZoomOut(MenuStrip& s, ZoomAxis axis)
{
    const bool x = axis != ZoomAxis::Vertical;
    const bool y = axis != ZoomAxis::Horizontal;
    if ((x && !CanZoomOut(AxisX(s))) || (y && !CanZoomOut(AxisY(s))))
        return false;
    if (x)
        ZoomAxisOut(AxisX(s));
    if (y)
        ZoomAxisOut(AxisY(s));
    return true;
}

bool Pan(MenuStrip& s, PanDirection direction, int step)
{
    const bool vertical = direction == PanDirection::Up || direction == PanDirection::Down;
    CropAxis a = vertical ? AxisY(s) : AxisX(s);
    const int crop = EffectiveCrop(a.crop);
    if (crop >= 100 || step <= 0)
        return false;
    // Up and Left move the origin up, Down and Right move it down.
    const bool increase = direction == PanDirection::Up || direction == PanDirection::Left;
    // For example, crop 80, origin 18, Up with step 4: 22 clamps to 20. The next Up reaches 20
    // again and returns false.
    const int target = std::clamp(a.origin + (increase ? step : -step), 0, 100 - crop);
    if (target == a.origin)
        return false;
    a.origin = target;
    return true;
}

QString PhotoEditorCopyPath(const QString& picturePath, const QString& folder)
{
    // Only the file name is looked at: a "." in a folder name must not move
    // the copy into a folder that does not exist.
    QString name = QFileInfo(picturePath).fileName();
    if (name.isEmpty())
        name = QStringLiteral("picture");
    // A name like "menu.jpg" gives "menuA.jpg", then "menuA(1).jpg" when that exists. Because the
    // dot must come after position 0, ".png" has no extension and gives ".pngA".
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = (dot > 0 ? name.left(dot) : name) + QStringLiteral("A");
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    const QDir dir(folder);
    QString candidate = dir.filePath(base + extension);
    for (int n = 1; QFileInfo::exists(candidate); ++n)
        candidate = dir.filePath(base + QStringLiteral("(%1)").arg(n) + extension);
    return candidate;
}

} // namespace sw
