/*
 * Names the panel's step buttons. A fixed table maps each control id to a name, and StepButtonName
 * looks the id up in it. The two-argument form then swaps the name's second word for the object
 * that the button's group box names. Only the size and move buttons are treated this way, and only
 * when the caption has exactly two words.
 */
#include "ui/step_button_names.h"

#include "editor/control_ids.h"

#include <QStringList>
#include <utility>

namespace sw {

namespace {

// Named after the picture each button shows, which is what the user sees:
// the pan button captioned "D" (1074) shows the up arrow and is "Pan up".
constexpr std::pair<int, const char*> kStepButtonNames[] = {
    {ctl::TabSpacingUp, "Tab spacing up"},
    {ctl::TabSpacingDown, "Tab spacing down"},
    {ctl::CalSpacingUp, "Calorie spacing up"},
    {ctl::CalSpacingDown, "Calorie spacing down"},
    {ctl::SizeUp, "Size text up"},
    {ctl::SizeDown, "Size text down"},
    {ctl::SizeLeft, "Size picture narrower"},
    {ctl::SizeRight, "Size picture wider"},
    {ctl::MoveUp, "Move text up"},
    {ctl::MoveDown, "Move text down"},
    {ctl::MoveLeft, "Move text left"},
    {ctl::MoveRight, "Move text right"},
    {ctl::LineSpacingUp, "Line spacing up"},
    {ctl::LineSpacingDown, "Line spacing down"},
    {ctl::PanDown, "Pan up"},
    {ctl::PanUp, "Pan down"},
    {ctl::PanLeft, "Pan right"},
    {ctl::PanRight, "Pan left"},
    {ctl::ZoomFullUp, "Zoom in"},
    {ctl::ZoomFullDown, "Zoom out"},
    {ctl::ZoomHorizRight, "Zoom in horizontally"},
    {ctl::ZoomHorizLeft, "Zoom out horizontally"},
    {ctl::ZoomVertUp, "Zoom in vertically"},
    {ctl::ZoomVertDown, "Zoom out vertically"},
    {ctl::BrightnessUp, "Brightness up"},
    {ctl::BrightnessDown, "Brightness down"},
};

} // namespace

QString StepButtonName(int id)
{
    // A linear search of the table; an id that is not there gives an empty string.
    for (const auto& [buttonId, name] : kStepButtonNames)
        if (buttonId == id)
            return QString::fromUtf8(name);
    return {};
}

QString StepButtonName(int id, const QString& groupCaption)
{
    const QString name = StepButtonName(id);
    const bool sizeOrMove = id == ctl::SizeUp || id == ctl::SizeDown || id == ctl::SizeLeft || id == ctl::SizeRight
                         || id == ctl::MoveUp || id == ctl::MoveDown || id == ctl::MoveLeft || id == ctl::MoveRight;
    const QStringList words = groupCaption.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A caption of any other length, or any button other than size or move, keeps the table's name
    // unchanged.
    if (!sizeOrMove || words.size() != 2)
        return name;
    QString object = words[1].toLower();
    // For example, with caption "Move Bgnd", MoveUp's "Move text up" becomes "Move background up".
    if (object == QLatin1String("bgnd"))
        object = QStringLiteral("background");
    // "Size text up": the second word is what the button acts on.
    QStringList parts = name.split(QLatin1Char(' '));
    // Each size and move name in the table has at least three words, so the second word always
    // exists here.
    parts[1] = object;
    return parts.join(QLatin1Char(' '));
}

} // namespace sw
