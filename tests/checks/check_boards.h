#pragma once
// Small boards for the board check, made by the test itself: a plain dark
// background of 1000 x 600 pixels and one column of six strips 100 pixels
// high, each item with a name, a description and prices in DejaVu Sans.
#include "checks/board_check.h"
#include "support/fixture.h"

#include <QColor>
#include <QImage>
#include <QStringList>

namespace sw::test {

inline const QColor kBoardColour{40, 40, 40};

// A plain image file (a background or a strip's picture).
inline QString WriteImage(const QString& path, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path, "PNG");
    return path;
}

inline MenuStrip& Item(MenuBoard& board, int row, const QString& name, const QString& sub, const QString& prices,
                       int column = 0)
{
    MenuStrip& s = board.strip(column, row);
    ResetStrip(s);
    s.CaloriesTextColor = WhiteColor;
    auto set = [](TextBlock& b, const QString& text, double x, double y, double scale) {
        b.Text = text;
        b.Font = QStringLiteral("DejaVu Sans");
        b.Xref = x;
        b.Yref = y;
        b.ScaleFactor = scale;
        b.TextColor = WhiteColor;
    };
    set(s.MainItem, name, 0.03, 0.05, 0.4);
    set(s.SubItems, sub, 0.03, 0.6, 0.25);
    set(s.Prices, prices, 0.95, 0.05, 0.3);
    s.Prices.GroupAlignment = AlignRight;
    return s;
}

// A statement at the prices' size, as the name of a strip of its own.
inline void Statement(MenuBoard& board, int row, const QString& text)
{
    MenuStrip& s = board.strip(0, row);
    ResetStrip(s);
    s.MainItem.Text = text;
    s.MainItem.Font = QStringLiteral("DejaVu Sans");
    s.MainItem.Xref = 0.03;
    s.MainItem.ScaleFactor = 0.3;
}

inline BoardCheck Check(const MenuBoard& board, Jurisdiction rules)
{
    const Bitmap background = Bitmap::FromFile(board.BackgroundFileName);
    return CheckBoard(board, MeasureBoard(board, background), rules);
}

// "1,3 calories-unit" for each finding, sorted: the place and the rule.
inline QStringList PlacesAndRules(const BoardCheck& check)
{
    QStringList out;
    for (const Finding& f : check.findings)
        out << FindingLine(f).section(QLatin1Char(':'), 0, 0);
    out.sort();
    return out;
}

class CheckTest : public SwTest {
protected:
    // A board with its background written into the temporary folder.
    MenuBoard newBoard(int columns = 1, int rows = 6, QSize size = {1000, 600}, QColor colour = kBoardColour)
    {
        MenuBoard board;
        board.NumberOfColumns = columns;
        board.NumberOfRows = rows;
        board.BackgroundFileName = WriteImage(tempPath("background.png"), size, colour);
        return board;
    }
};

} // namespace sw::test
