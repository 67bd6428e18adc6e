// Linked with every object of the model, the document code and the QtCore part
// of platform/, and nothing but what those libraries declare: building this
// program is the proof that they need no more than QtCore, minizip and zlib.
#include "layout_io/document_reader.h"
#include "model/board.h"

#include <cstdio>

int main()
{
    // The probe runs the code it links: a small document read into a board.
    sw::MenuBoard board;
    QStringList missingFonts;
    const auto result = sw::ReadLayoutDocument(QStringLiteral("<MenuData><MenuGeneralData><NumberOfColumns>3</NumberOfColumns></MenuGeneralData></MenuData>"), board, sw::OpenContext{},
                                               nullptr, missingFonts);
    std::printf("%s %d\n", result == sw::DocumentReadResult::Read ? "read" : "not-a-layout", board.usedColumns());
    return 0;
}
