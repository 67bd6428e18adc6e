#include "editor/spacing_steps.h"

namespace sw {

namespace {

// The values are sums of 0.2 steps: compare within their rounding, so 2.2
// still steps down to 2.0 and 5.8 counts as equal to 0.7 x 8.0 + 0.2.
constexpr double kRounding = 1e-9;

bool CalorieFits(const MenuStrip& s)
{
    return s.CaloriesSpacingFactor < 0.7 * s.PriceTabSpacingFactor + 0.2 - kRounding;
}

} // namespace

bool StepTabSpacing(MenuStrip& s, bool up)
{
    if (up) {
        s.PriceTabSpacingFactor += kSpacingStep;
        return true;
    }
    if (s.PriceTabSpacingFactor >= 2.2 - kRounding && CalorieFits(s)) {
        s.PriceTabSpacingFactor -= kSpacingStep;
        return true;
    }
    return false;
}

bool StepCalorieSpacing(MenuStrip& s, bool up)
{
    if (up) {
        if (!CalorieFits(s))
            return false;
        s.CaloriesSpacingFactor += kSpacingStep;
        return true;
    }
    if (s.CaloriesSpacingFactor >= 2.2 - kRounding) {
        s.CaloriesSpacingFactor -= kSpacingStep;
        return true;
    }
    return false;
}

void StepLineSpacing(TextBlock& b, bool up, bool fine)
{
    const double step = fine ? kLineSpacingFineStep : kLineSpacingStep;
    b.LineSpacingFactor += up ? step : -step;
}

} // namespace sw
