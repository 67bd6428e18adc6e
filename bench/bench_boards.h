#pragma once
// The strip the composition benchmarks fill their boards with, so the check
// and the composition it is measured against draw the same texts.
#include "model/board.h"

#include <QString>

namespace sw::bench {

// Strip number `n`: a main item, a line of sub items, two prices with their
// calories, and a colour box in every third strip.
inline void FillTypicalStrip(MenuStrip& s, int n)
{
    s.MainItem.Text = QStringLiteral("Double Cheeseburger %1").arg(n);
    s.MainItem.Xref = 0.05;
    s.MainItem.Yref = 0.05;
    s.SubItems.Text = QStringLiteral("lettuce, tomato, onion, pickles");
    s.SubItems.Xref = 0.05;
    s.SubItems.Yref = 0.5;
    s.SubItems.ScaleFactor = 0.6;
    s.Prices.Text = QStringLiteral("Sm^Lg\r\n4.99>520 Cal^6.49>780 Cal");
    s.Prices.Xref = 0.95;
    s.Prices.Yref = 0.1;
    s.Prices.GroupAlignment = AlignRight;
    s.BackGroundColor = (n % 3 == 0) ? Rgb(120, 20, 20) : ClearColor;
}

} // namespace sw::bench
