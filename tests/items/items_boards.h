#pragma once
// Boards the item tests share: a large one with every kind of prices text the
// markup allows, and a small one with known items.
#include "model/board.h"

#include <QString>

namespace sw::test {

// A prices text of every shape, picked by n: one and two lines, calories
// before and after the price, "^" columns with blank cells, plain numbers.
inline QString PricesVariant(int n)
{
    switch (n % 9) {
    case 0: return QStringLiteral("4.99");
    case 1: return QStringLiteral("4.99>380 Cal");
    case 2: return QStringLiteral("380 Cal<4.99");
    case 3: return QStringLiteral("Small^Medium^Large\r\n1.99^2.99^3.49");
    case 4: return QStringLiteral("1.99^2.99^ ");
    case 5: return QStringLiteral("$5.99 > 550 Cal^$7.49 >720 Cal");
    case 6: return QStringLiteral("120 Cal< 2.00 ^ 240 Cal<3.50\r\n^ ^ 9.99");
    case 7: return QString(); // a strip without prices
    default: return QStringLiteral("5.00\r\n<250 Cal>4.99"); // an old cell with both markers
    }
}

// 8 x 200 strips; every seventh left empty, every thirteenth a picture only.
inline MenuBoard LargeBoard()
{
    MenuBoard board;
    board.NumberOfColumns = 8;
    board.NumberOfRows = 200;
    for (int c = 0; c < 8; ++c) {
        for (int r = 0; r < 200; ++r) {
            const int n = c * 200 + r;
            MenuStrip& s = board.strip(c, r);
            if (n % 7 == 3)
                continue;
            if (n % 13 == 5) {
                s.SubImageFileName = QStringLiteral("/tmp/work/picture%1.jpg").arg(n);
                continue;
            }
            switch (n % 4) {
            case 0: s.MainItem.Text = QStringLiteral("Ramen \u30e9\u30fc\u30e1\u30f3 %1").arg(n); break;
            case 1: s.MainItem.Text = QStringLiteral("Caf\u00e9 \"Sp\u00e9cial\", grand\r\nsecond line"); break;
            case 2: s.MainItem.Text = QStringLiteral("\u0428\u0430\u0443\u0440\u043c\u0430, \"big\""); break;
            default: break; // only sub items or prices
            }
            if (n % 3 != 0)
                s.SubItems.Text = QStringLiteral("with cheese,\r\nand \"onions\"\r\n\u6f22\u5b57 \u0639\u0631\u0628\u064a");
            s.Prices.Text = PricesVariant(n);
            if (!StripHasText(s))
                s.Prices.Text = QStringLiteral("1.00");
        }
    }
    return board;
}

} // namespace sw::test
