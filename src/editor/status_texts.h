#pragma once
// The texts of the window's status line: why the editor refused an input and
// what a click selected. Each text is one constant, used wherever it applies.
#include "model/board.h"

#include <QString>

namespace sw {

// The prices rules refused a keystroke or a paste; the box keeps its text.
inline const QString kStatusPricesTwoLines = QStringLiteral("Prices hold at most two lines");
inline const QString kStatusPricesBackslash = QStringLiteral("\\ is not allowed in prices");
inline const QString kStatusPricesOneCalorieMark = QStringLiteral("One calorie mark per price");
// "~" is the editor's own mark of the selected price.
inline const QString kStatusPricesSelectionMarker = QStringLiteral("~ is not allowed in prices");

// A copied or moved strip was let go over a column with no free cell for it.
inline const QString kStatusNoFreeCell = QStringLiteral("No free cell in that column");

// A move or size step that could not go further.
inline const QString kStatusBoardEdge = QStringLiteral("Stopped at the board's edge");
inline const QString kStatusSizeZero = QStringLiteral("Stopped at size 0");
inline const QString kStatusLargestText = QStringLiteral("Stopped at the largest text size, 48.0");
inline const QString kStatusSmallestText = QStringLiteral("Stopped at the smallest text size, 0.1");

// Save was asked for while no layout or picture is open.
inline const QString kStatusNothingToSave
    = QStringLiteral("Nothing to save: open a layout or a background picture first");

// What the three text boxes say while they take no typing (no mode is on).
inline const QString kClickToEditPlaceholder = QStringLiteral("Click a menu item on the board to edit it");

// The part of a strip a click selected.
enum class SelectedPart { MainItem, SubItems, Prices, Picture, Background };

// How the status line names a strip: the first line of its main item, else of
// its sub items, else its place on the board (column and row from 1).
QString StripDisplayName(const MenuStrip& strip, StripRef ref);

// "Bacon BBQ Stack: prices".
QString SelectionStatus(const MenuStrip& strip, StripRef ref, SelectedPart part);
// The same for a text block selected by a click (0 main item, 1 sub items, 2 prices).
QString SelectionStatus(const MenuStrip& strip, StripRef ref, int block);
// "Soup: in the group (2 items)".
QString GroupMemberStatus(const MenuStrip& strip, StripRef ref, int members);

} // namespace sw
