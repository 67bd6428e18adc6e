#pragma once
// The spacing steps of the text panel as pure functions. Each returns false
// and leaves the value alone when the step would leave its bounds.
#include "model/board.h"

namespace sw {

inline constexpr double kSpacingStep = 0.2;
inline constexpr double kLineSpacingStep = 0.1;
inline constexpr double kLineSpacingFineStep = 0.01;

// Price columns: up always; down only to 2.0 and while the calorie spacing
// still fits the narrower columns.
bool StepTabSpacing(MenuStrip& strip, bool up);
// Calorie gap: up while it fits the columns; down to 2.0.
bool StepCalorieSpacing(MenuStrip& strip, bool up);
// Line spacing has no bound; the fine step is for Alt (or Ctrl).
void StepLineSpacing(TextBlock& block, bool up, bool fine);

} // namespace sw
