#pragma once
// The board check: calorie-labelling rules of the jurisdiction the user picks
// and layout problems, measured on the full-resolution composition. Each rule
// is a small unit with a stable name in one registry table (rule_registry.cpp);
// it reports findings (where, what, why) with a fix attached where a fix is
// sure. Fixes are applied together and the board is checked again. Nothing
// here touches a window: the command line and the editor's panel call it.
//
//     const Bitmap background = Bitmap::FromFile(board.BackgroundFileName);
//     const BoardCheck check = CheckBoard(board, MeasureBoard(board, background), Jurisdiction::UnitedStates);
//     for (const Finding& f : check.findings) print(FindingLine(f));
//     const FixRun run = FixBoard(board, background, Jurisdiction::UnitedStates);  // fix, check again
#include "checks/board_measure.h"
#include "checks/jurisdictions.h"
#include "model/board.h"

#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace sw {

// What of a strip a finding is about; Prices also for a strip's prices as a
// whole, Board for the board as a whole.
enum class FindingBlock { Main, Sub, Prices, Picture, Board };
// "main", "sub", "prices", "picture", "board".
const char* FindingBlockKey(FindingBlock block);
FindingBlock FindingBlockOf(TextBlockKind kind);

// Replaces [start, start + length) of a block's text as it was checked.
struct TextEdit {
    TextBlockKind block = TextBlockKind::MainItem;
    qsizetype start = 0;
    qsizetype length = 0;
    QString replacement;
};

// What a fix changes in one strip.
struct StripEdit {
    StripRef strip;
    std::vector<TextEdit> texts;
    std::optional<ColorRef> caloriesColor;
    std::optional<std::pair<TextBlockKind, ColorRef>> textColor;
    std::optional<std::pair<TextBlockKind, double>> scale;
    std::optional<double> caloriesSpacing;
    // A whole strip written into a cell not in use.
    std::optional<MenuStrip> newStrip;
};

struct Fix {
    QString description; // in words for the shop owner: "write “Cal” after 350"
    std::vector<StripEdit> edits;
};

struct Finding {
    QString rule;          // the rule's stable name, e.g. "calories-unit"
    StripRef strip{-1, -1}; // (-1, -1) for the board as a whole
    FindingBlock block = FindingBlock::Board;
    QString text;          // what it is about: the declaration, the text, the picture
    QString message;
    std::optional<Fix> fix;
    // Where it was drawn in board pixels, when it was (to point at it).
    RectF where;

    bool fixable() const { return fix.has_value(); }
    bool onBoard() const { return strip.Column < 0; }
    // Tells findings apart across checks of a changing board.
    QString key() const;
};

struct BoardCheck {
    Jurisdiction rules = Jurisdiction::None;
    std::vector<Finding> findings;
    int fixableCount() const;
};

// Checks a board as measured. The board must be the one measured, with no
// editor selection marks in its texts: fixes point into its texts.
BoardCheck CheckBoard(const MenuBoard& board, const BoardMeasure& measure, Jurisdiction rules);

// "COLUMN,ROW RULE: message", columns and rows from 1 and "0,0" for the board.
QString FindingLine(const Finding& finding);
// "column 2, row 3" or "the whole board", for lists.
QString FindingPlace(const Finding& finding);

// Applies the fixes of these findings together, in their order; a fix that
// would collide with one already taken (the same characters, the same cell
// written twice) is left for the next check. beforeChange is called once for
// each strip before it first changes. Returns the findings whose fix was applied.
std::vector<const Finding*> ApplyFixes(MenuBoard& board, std::span<const Finding> findings,
                                       const std::function<void(StripRef)>& beforeChange = {});

struct FixRun {
    std::vector<Finding> fixed; // the findings whose fixes were applied, in order
    BoardCheck after;           // the check of the fixed board
};
// Fixes every fixable finding and checks again, until nothing more can be
// fixed (a fix may make another one possible: a value converted to the
// right unit may then need rounding).
FixRun FixBoard(MenuBoard& board, const Bitmap& background, Jurisdiction rules,
                const std::function<void(StripRef)>& beforeChange = {});

} // namespace sw
