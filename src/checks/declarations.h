#pragma once
// Calorie declarations and statements in the texts of a strip. A declaration
// is the calorie part of a price cell (what the "<" or ">" marker designates),
// or anywhere in a strip's texts a number, optionally a range, with a unit
// word (Cal, Cals, Calorie, Calories, kcal, kJ; any case; before or after the
// number). A text that holds one of the jurisdictions' statements is a
// statement and is never read for declarations.
#include "checks/jurisdictions.h"
#include "model/board.h"
#include "render/markup.h"

#include <QString>
#include <optional>
#include <vector>

namespace sw {

struct CalorieNumber {
    TextRange range;       // in the block's text
    long long value = 0;
    bool thousandsComma = false;
};

struct Declaration {
    StripRef strip;
    TextBlockKind block = TextBlockKind::MainItem;
    bool caloriePart = false; // the calorie part of a price cell
    int line = 0;             // the line of the block it is drawn on (from 0)
    int column = -1;          // a prices part: its cell's column from the right, as drawn
    // The price cell's own part (normal or calorie) the declaration lies in:
    // where it starts in the block's text, so the drawn string can be matched.
    qsizetype partStart = 0;
    TextRange range;          // the declaration itself: numbers and unit
    std::vector<CalorieNumber> numbers; // one, or two for a range
    bool range2 = false;      // a range or "a/b": it covers every size
    std::optional<TextRange> unit;
    QString unitWord;         // as written; empty without a unit
    bool unitBefore = false;  // "Cal 350"
    QString text;             // as written
};

// Every declaration of a strip, block by block (main, sub, prices), in text order.
std::vector<Declaration> FindDeclarations(const MenuStrip& strip, StripRef ref);

// Statements are compared in lower case, blanks collapsed, punctuation and
// thousands commas dropped.
QString NormalizedForStatement(const QString& text);
// Whether a text holds the statement (both as written).
bool HoldsStatement(const QString& text, const char* statement);
// Whether it holds any jurisdiction's statement.
bool HoldsAnyStatement(const QString& text);

// Whether a unit word is one of these (ignoring case).
bool UnitIsOneOf(const QString& word, std::span<const char* const> units);
// The energy unit a unit word stands for.
EnergyUnit EnergyUnitOf(const QString& word);

// "1,234" when the number is written with thousands commas, "1234" otherwise.
QString FormatCalories(long long value, bool thousandsComma);

// A price cell's part holds a price: a digit in its normal part.
struct PriceCellParts {
    int line = 0;
    int column = 0;
    TextRange cell;
    TextRange normal;   // the normal part (the price)
    TextRange calories; // the calorie part; length 0 when the cell has none
    bool hasMarker = false;
    bool holdsPrice = false;
};
// The cells of a prices text as the painter draws them (two lines at most).
std::vector<PriceCellParts> PriceCellsOf(const QString& prices);

} // namespace sw
