#pragma once
// The tool tip of every control of the panel, saying what it does, as one
// table. The picture-only step buttons are named by step_button_names.h; the
// arrows of "Size and Move" add the key that does the same on the board.
#include <QString>

namespace sw {

// The tool tip of control `id`; empty for a control without one (labels,
// group frames, the hidden controls).
QString ControlToolTip(int id);

// The tool tip of step button `id` named `name`: the name, and for the move
// and size arrows the key that steps the same way on the board.
QString StepButtonToolTip(int id, const QString& name);

} // namespace sw
