#pragma once
// What each small arrow and plus/minus button of the panel does, in words: its
// accessible name (what screen readers say and automation finds it by) and
// its tool tip. The buttons show only a picture, so without these they would
// all be known by their group box's caption.
#include <QString>

namespace sw {

// The name of the step button `id`; empty for any other control.
QString StepButtonName(int id);

// The same for a button in a group box captioned `groupCaption`: the size and
// move arrows act on what their group says ("Move Picture" gives "Move picture
// up"); every other button keeps its name.
QString StepButtonName(int id, const QString& groupCaption);

} // namespace sw
