/*
 * Turns a board into JSON with the field names of the layout document, either as one object or
 * written out piece by piece. Both paths walk the used columns outer and rows inner, skip strips
 * not in use, and build each strip through StripToJson and BlockToJson, so the two give the same
 * fields and values. WriteBoardJson serialises the board without strips once and splices each
 * strip's compact text into the empty "Strips" list, relying on the key order QJsonObject writes.
 */
#include "cli/board_json.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace sw::cli {

namespace {

// Each colour is three decimal components in red, green, blue order, such as "255,0,0".
QString ColorText(ColorRef c) { return QString::asprintf("%d,%d,%d", RedOf(c), GreenOf(c), BlueOf(c)); }

// Every text block of a strip (main item, sub items, prices) is written with this same set of
// keys.
QJsonObject BlockToJson(const TextBlock& b)
{
    return QJsonObject{
        {"Text", b.Text},
        {"TextColor", ColorText(b.TextColor)},
        {"DropShadowColor", ColorText(b.DropShadowColor)},
        {"Font", b.Font},
        {"Xref", b.Xref},
        {"Yref", b.Yref},
        {"ScaleFactor", b.ScaleFactor},
        {"LineSpacingFactor", b.LineSpacingFactor},
        {"Bold", b.Bold},
        {"Italics", b.Italics},
        {"CenterInStrip", b.CenterInStrip},
        {"GroupAlignment", b.GroupAlignment},
    };
}

QJsonObject StripToJson(const MenuStrip& s, int column, int row)
{
    return QJsonObject{
        {"Column", column},
        {"Row", row},
        {"BackGroundColor", ColorText(s.BackGroundColor)},
        {"CaloriesTextColor", ColorText(s.CaloriesTextColor)},
        {"CaloriesItalics", s.CaloriesItalics},
        {"PriceTabSpacingFactor", s.PriceTabSpacingFactor},
        {"CaloriesSpacingFactor", s.CaloriesSpacingFactor},
        {"SubImageFileName", s.SubImageFileName},
        {"ImageHiddenOnWhite", s.ImageHiddenOnWhite},
        {"SubImageFrameIndex", s.SubImageFrameIndex},
        {"SubImageCropPercentageX", s.SubImageCropPercentageX},
        {"SubImageCropPercentageY", s.SubImageCropPercentageY},
        {"SubImageCropOriginPercentageX", s.SubImageCropOriginPercentageX},
        {"SubImageCropOriginPercentageY", s.SubImageCropOriginPercentageY},
        {"SubImageBrightnessFactor", s.SubImageBrightnessFactor},
        {"XOffsetFactor", s.XOffsetFactor},
        {"YOffsetFactor", s.YOffsetFactor},
        {"XSizeFactor", s.XSizeFactor},
        {"YSizeFactor", s.YSizeFactor},
        {"MainItem", BlockToJson(s.MainItem)},
        {"SubItems", BlockToJson(s.SubItems)},
        {"Prices", BlockToJson(s.Prices)},
    };
}

} // namespace

QJsonObject BoardToJson(const MenuBoard& board)
{
    QJsonArray strips;
    // Only the used range is walked, and only strips in use are written, each with its own column
    // and row from 0.
    for (int c = 0; c < board.usedColumns(); ++c) {
        for (int r = 0; r < board.usedRows(); ++r) {
            if (IsStripInUse(board.strip(c, r)))
                strips.append(StripToJson(board.strip(c, r), c, r));
        }
    }
    return QJsonObject{
        {"NumberOfColumns", board.NumberOfColumns},
        {"NumberOfRows", board.NumberOfRows},
        {"WhitePrintBackground", board.WhitePrintBackground},
        {"BackgroundFileName", board.BackgroundFileName},
        {"Strips", strips},
    };
}

} // namespace sw::cli

namespace sw::cli {

void WriteBoardJson(const MenuBoard& board, QTextStream& out)
{
    // The board without its strips, then the strips spliced in where the
    // empty list stands: the bytes are those of the whole object at once.
    const QJsonObject root{
        {"NumberOfColumns", board.NumberOfColumns},
        {"NumberOfRows", board.NumberOfRows},
        {"WhitePrintBackground", board.WhitePrintBackground},
        {"BackgroundFileName", board.BackgroundFileName},
        {"Strips", QJsonArray()},
    };
    // QJsonDocument writes keys in sorted order, so "Strips" falls between "NumberOfRows" and
    // "WhitePrintBackground" and the shell reads like
    // {...,"NumberOfRows":4,"Strips":[],"WhitePrintBackground":false}.
    const QByteArray shell = QJsonDocument(root).toJson(QJsonDocument::Compact);
    static const QByteArray kEmptyStrips = "\"Strips\":[";
    // at points just past the opening bracket of the empty list; a quote inside a string value is
    // written escaped, so a file name cannot produce this key pattern.
    const qsizetype at = shell.lastIndexOf(kEmptyStrips + ']') + kEmptyStrips.size();
    out << QString::fromUtf8(shell.left(at));
    // Commas go between strips only, none before the first.
    bool first = true;
    for (int c = 0; c < board.usedColumns(); ++c) {
        for (int r = 0; r < board.usedRows(); ++r) {
            if (!IsStripInUse(board.strip(c, r)))
                continue;
            if (!first)
                out << ',';
            first = false;
            // Each strip is serialised and written on its own, so only one strip's JSON is held at
            // a time.
            out << QString::fromUtf8(QJsonDocument(StripToJson(board.strip(c, r), c, r)).toJson(QJsonDocument::Compact));
        }
    }
    // The rest of the shell: the closing bracket, the keys sorted after "Strips" and the closing
    // brace.
    out << QString::fromUtf8(shell.mid(at));
}

} // namespace sw::cli
