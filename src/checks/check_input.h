#pragma once
// What every rule reads: the board, its measure, the chosen rules and the
// declarations of each strip in use, with the questions the rules share
// (where a declaration was drawn, at what size, over what colour).
#include "checks/board_check.h"
#include "checks/declarations.h"

#include <QColor>
#include <span>
#include <vector>

namespace sw {

struct StripFacts {
    StripRef ref;
    std::vector<Declaration> declarations;
};

class CheckInput {
public:
    CheckInput(const MenuBoard& board, const BoardMeasure& measure, const JurisdictionRules& rules);

    const MenuBoard& board;
    const BoardMeasure& measure;
    const JurisdictionRules& rules;
    std::vector<StripFacts> strips; // every strip in use, columns outer, rows inner

    // The string a declaration was drawn in; null when it was not drawn.
    const DrawnText* drawnOf(const Declaration& d) const;
    // What the declaration's glyphs cover; empty when not drawn.
    RectF inkOf(const Declaration& d) const;
    // What the strings of a block cover together.
    RectF inkOf(StripRef strip, TextBlockKind block) const;
    // The colour under a drawn box: the strip's colour box where it has one,
    // else the mean of the background picture under it.
    QColor colourUnder(StripRef strip, const RectF& box) const;
    // How the shop owner knows the item: its name, else its description, else its place.
    QString itemName(StripRef strip) const;
    // The smallest type size of any declaration drawn on the board; 0 when none.
    double smallestDeclarationEm() const;
    // The board's first declaration (columns left to right, rows top to bottom).
    const Declaration* firstDeclaration() const;
};

// The WCAG 2 contrast ratio of two colours (1 to 21).
double ContrastRatio(const QColor& a, const QColor& b);

// One rule of the registry: a stable name, the jurisdictions it applies under
// and its check.
using RuleCheck = void (*)(const CheckInput& input, std::vector<Finding>& out);
struct CheckRule {
    const char* id;
    // Jurisdictions it applies under; kEveryChoice also with "none".
    unsigned jurisdictions;
    RuleCheck check;
};
constexpr unsigned JurisdictionBit(Jurisdiction j) { return 1u << unsigned(j); }
inline constexpr unsigned kAllJurisdictions = JurisdictionBit(Jurisdiction::UnitedStates)
    | JurisdictionBit(Jurisdiction::England) | JurisdictionBit(Jurisdiction::Ontario)
    | JurisdictionBit(Jurisdiction::NewSouthWales);
inline constexpr unsigned kEveryChoice = kAllJurisdictions | JurisdictionBit(Jurisdiction::None);

std::span<const CheckRule> AllCheckRules();

// The rules, by concern.
void CheckCaloriesMissing(const CheckInput& input, std::vector<Finding>& out);
void CheckCaloriesPerSize(const CheckInput& input, std::vector<Finding>& out);
void CheckCaloriesUnit(const CheckInput& input, std::vector<Finding>& out);
void CheckCaloriesRounding(const CheckInput& input, std::vector<Finding>& out);
void CheckCaloriesSize(const CheckInput& input, std::vector<Finding>& out);
void CheckCaloriesColour(const CheckInput& input, std::vector<Finding>& out);
void CheckCaloriesObscured(const CheckInput& input, std::vector<Finding>& out);
void CheckStatementMissing(const CheckInput& input, std::vector<Finding>& out);
void CheckAvailabilityStatementMissing(const CheckInput& input, std::vector<Finding>& out);
void CheckStatementSize(const CheckInput& input, std::vector<Finding>& out);
void CheckTextOverlap(const CheckInput& input, std::vector<Finding>& out);
void CheckTextOffBoard(const CheckInput& input, std::vector<Finding>& out);
void CheckPictureMissing(const CheckInput& input, std::vector<Finding>& out);

// Boxes that share more than a sliver (antialiased edges touching do not count).
bool BoxesOverlap(const RectF& a, const RectF& b);
bool BoxLeavesBoard(const RectF& box, const BoardMeasure& measure);
// "“Burger”" in typographic quotes.
QString Quoted(const QString& text);
// What a block is to the shop owner: "name", "description" or "prices".
QString BlockNoun(TextBlockKind kind);

} // namespace sw
