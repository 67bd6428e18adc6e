#pragma once
// The board as JSON, field names as in the layout document.
#include "model/board.h"

#include <QJsonObject>
#include <QTextStream>

namespace sw::cli {

// Counts, white print format, background path and every strip in use of the
// used range (columns outer, rows inner) with its column and row from 0.
// Colours are "R,G,B" strings, GroupAlignment 0/1/2, paths as held in memory.
QJsonObject BoardToJson(const MenuBoard& board);

// The same JSON, compact, written strip by strip: a board of 1600 strips that
// each hold a long text never has its whole text in memory at once.
void WriteBoardJson(const MenuBoard& board, QTextStream& out);

} // namespace sw::cli
