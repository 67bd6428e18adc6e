#pragma once
// What the prices box may hold, applied to every edit before the text reaches
// the strip: no backslash (it would read back as a folder separator), no "~"
// (the editor's own selection marker), at most two lines, and one calorie
// marker per cell. Pure: the caller puts the result back into the box.
#include <QString>

namespace sw {

// Why the text the rules return differs from what the box held, if it does.
enum class PricesRefusal {
    None,
    SelectionMarker, // a "~"
    Backslash,
    ThirdLine,
    CalorieMark,     // a second "<" or ">" in one price cell
};

struct PricesText {
    QString Text;
    int Caret = 0;
    PricesRefusal Refusal = PricesRefusal::None;
    bool operator==(const PricesText&) const = default;
};

// `previous` is the prices text before the edit (as the box showed it),
// `edited` the box's text now with the caret at `caret`. Returns the text the
// box and the strip take and where the caret belongs. An edit (a keystroke or
// a paste) that breaks a rule is refused whole: the previous text and caret
// come back, never a mix of the edit and its refusal. What a text brought
// along from an older layout (a backslash, a second marker in a cell) is
// cleaned where the user edits, and said so.
PricesText ApplyPricesRules(const QString& previous, const QString& edited, int caret);

// Keeps the first "<" or ">" of each cell of `text` (a cell ends after a "^"
// or a line break) and drops the later ones, only in the cell holding
// position `at`; the caret moves with the characters before it.
PricesText NormalizeCalorieMarkersAt(const QString& text, int caret, int at);

} // namespace sw
