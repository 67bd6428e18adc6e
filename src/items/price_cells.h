#pragma once
// Where the prices and calories of a prices text lie: its lines, the "^"
// cells of each line and, in each cell, the two sides of the calorie marker,
// as spans into the text so a changed value replaces only its own characters.
#include <QString>
#include <vector>

namespace sw {

struct TextSpan {
    qsizetype start = 0;
    qsizetype length = 0;
};

// One price cell of a prices text.
struct PriceCell {
    int line = 1;          // 1 or 2
    int cell = 1;          // from the left, from 1
    TextSpan whole;        // the cell between its "^"s
    bool hasMarker = false;
    // A cell with more than one calorie marker, which only documents from
    // before the one-marker rule hold: its values are read the way they are
    // drawn, and a change rewrites the cell with a single marker.
    bool irregular = false;
    bool caloriesBefore = false; // "<": calorie part first; ">" or none: price first
    TextSpan price;        // the normal part, blanks around it excluded
    TextSpan calories;     // the calorie part, blanks around it excluded
    TextSpan pricePart;    // the normal part with its blanks
    TextSpan caloriesPart; // the calorie part with its blanks
    QString priceText;     // what the cell shows as price and calories (blanks trimmed)
    QString caloriesText;
};

// The cells of every non-empty line of a prices text, line by line, left to
// right. Line 2 is everything after the first line break.
std::vector<PriceCell> FindPriceCells(const QString& pricesText);

} // namespace sw
