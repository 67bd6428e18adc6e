/*
 * Builds the plain layout document text from a board, and gives back the board as that text would
 * restore it. WriteLayoutDocument drives a DocumentBuilder that appends straight into one output
 * string: first the declaration, then application data and general counts and flags, then one
 * element per strip of the used range. Only strips in use get their fields. Real values always
 * pass through FormatReal, and StoredReal feeds that same text to ReadReal, so BoardAsStored
 * rounds every stored real the way writing and reading the document would.
 */
#include "layout_io/document_writer.h"

#include "layout_io/document_paths.h"
#include "layout_io/document_values.h"
#include "platform/version.h"

namespace sw {

namespace {

// Three decimals, rounded: 1.23456 becomes "1.235" and 0.0004 becomes "0.000".
QString FormatReal(double value) { return QString::asprintf("%0.3f", value); }

// Appends elements one after the other with nothing in between, as the
// reader's substring search and older readers expect.
class DocumentBuilder {
public:
    // Keeps a reference to the caller's string, which must outlive the builder; every method only
    // appends to it.
    explicit DocumentBuilder(QString& out) : out_(out) {}

    void open(const QString& tag) { out_ += u'<' + tag + u'>'; }
    void close(const QString& tag) { out_ += QStringLiteral("</") + tag + u'>'; }
    // The value goes in verbatim, with no escaping, between the opening and closing tags.
    void text(const QString& tag, const QString& value)
    {
        open(tag);
        out_ += value;
        close(tag);
    }
    // Negative values are written with a leading minus, e.g. -5 becomes "-5".
    void integer(const QString& tag, int value) { text(tag, QString::asprintf("%d", value)); }
    // QString::asprintf ignores the locale, so the separator is always a point.
    void real(const QString& tag, double value) { text(tag, FormatReal(value)); }
    void boolean(const QString& tag, bool value) { text(tag, value ? QStringLiteral("Yes") : QStringLiteral("No")); }
    // The three components are separated by commas with no spaces: red 255, green 128, blue 0
    // becomes "255,128,0".
    void color(const QString& tag, ColorRef value)
    {
        text(tag, QString::asprintf("%d,%d,%d", RedOf(value), GreenOf(value), BlueOf(value)));
    }
    // Only AlignCenter and AlignRight get their own words; every other value, unknown ones
    // included, is written as "Left".
    void alignment(const QString& tag, int value)
    {
        switch (value) {
        case AlignCenter:
            text(tag, QStringLiteral("Center"));
            break;
        case AlignRight:
            text(tag, QStringLiteral("Right"));
            break;
        default:
            text(tag, QStringLiteral("Left"));
            break;
        }
    }

private:
    QString& out_;
};

// Writes one text block as an element named by `tag`, with its fields nested inside in a fixed
// order.
void WriteTextBlock(DocumentBuilder& doc, const QString& tag, const TextBlock& block)
{
    doc.open(tag);
    doc.text(QStringLiteral("Text"), block.Text);
    doc.color(QStringLiteral("TextColor"), block.TextColor);
    doc.color(QStringLiteral("DropShadowColor"), block.DropShadowColor);
    doc.text(QStringLiteral("Font"), block.Font);
    doc.real(QStringLiteral("Xref"), block.Xref);
    doc.real(QStringLiteral("Yref"), block.Yref);
    doc.real(QStringLiteral("ScaleFactor"), block.ScaleFactor);
    doc.real(QStringLiteral("LineSpacingFactor"), block.LineSpacingFactor);
    doc.boolean(QStringLiteral("Bold"), block.Bold);
    doc.boolean(QStringLiteral("Italics"), block.Italics);
    doc.boolean(QStringLiteral("CenterInStrip"), block.CenterInStrip);
    doc.alignment(QStringLiteral("GroupAlignment"), block.GroupAlignment);
    doc.close(tag);
}

// The main item block is always written, but the sub items and prices blocks are written only when
// their text is non-empty. A block with empty text therefore leaves no element, whatever its
// colours or sizes.
void WriteStripFields(DocumentBuilder& doc, const MenuStrip& s)
{
    doc.color(QStringLiteral("BackGroundColor"), s.BackGroundColor);
    doc.color(QStringLiteral("CaloriesTextColor"), s.CaloriesTextColor);
    doc.boolean(QStringLiteral("CaloriesItalics"), s.CaloriesItalics);
    doc.real(QStringLiteral("PriceTabSpacingFactor"), s.PriceTabSpacingFactor);
    doc.real(QStringLiteral("CaloriesSpacingFactor"), s.CaloriesSpacingFactor);
    // Stored with backslashes: readers take the part after the last backslash,
    // and the Windows program reading our packages knows no other separator.
    doc.text(QStringLiteral("SubImageFileName"), QString(s.SubImageFileName).replace(u'/', u'\\'));
    doc.boolean(QStringLiteral("ImageHiddenOnWhite"), s.ImageHiddenOnWhite);
    doc.integer(QStringLiteral("SubImageFrameIndex"), s.SubImageFrameIndex);
    doc.integer(QStringLiteral("SubImageCropPercentageX"), s.SubImageCropPercentageX);
    doc.integer(QStringLiteral("SubImageCropPercentageY"), s.SubImageCropPercentageY);
    doc.integer(QStringLiteral("SubImageCropOriginPercentageX"), s.SubImageCropOriginPercentageX);
    doc.integer(QStringLiteral("SubImageCropOriginPercentageY"), s.SubImageCropOriginPercentageY);
    doc.integer(QStringLiteral("SubImageBrightnessFactor"), s.SubImageBrightnessFactor);
    doc.real(QStringLiteral("XOffsetFactor"), s.XOffsetFactor);
    doc.real(QStringLiteral("YOffsetFactor"), s.YOffsetFactor);
    doc.real(QStringLiteral("XSizeFactor"), s.XSizeFactor);
    doc.real(QStringLiteral("YSizeFactor"), s.YSizeFactor);
    WriteTextBlock(doc, QStringLiteral("MainItemTextParams"), s.MainItem);
    if (!s.SubItems.Text.isEmpty())
        WriteTextBlock(doc, QStringLiteral("SubItemsTextParams"), s.SubItems);
    if (!s.Prices.Text.isEmpty())
        WriteTextBlock(doc, QStringLiteral("PricesTextParams"), s.Prices);
}

} // namespace

// Example: 0.12345 is written as "0.123", so the result is whatever ReadReal makes of "0.123".
double StoredReal(double value) { return ReadReal(FormatReal(value)); }

// Works on a copy and rounds only strips inside the used range, the same range the writer covers.
// The sub items and prices blocks are rounded even when their empty text keeps them out of the
// document.
MenuBoard BoardAsStored(const MenuBoard& board)
{
    MenuBoard stored = board;
    for (int c = 0; c < stored.usedColumns(); ++c) {
        for (int r = 0; r < stored.usedRows(); ++r) {
            MenuStrip& s = stored.strip(c, r);
            // These are the six real fields of the strip itself, followed by four reals in each of
            // the three text blocks; integer, colour, boolean and text fields are left unchanged.
            for (double* v : {&s.PriceTabSpacingFactor, &s.CaloriesSpacingFactor, &s.XOffsetFactor,
                              &s.YOffsetFactor, &s.XSizeFactor, &s.YSizeFactor})
                *v = StoredReal(*v);
            for (TextBlock* b : {&s.MainItem, &s.SubItems, &s.Prices})
                for (double* v : {&b->Xref, &b->Yref, &b->ScaleFactor, &b->LineSpacingFactor})
                    *v = StoredReal(*v);
        }
    }
    return stored;
}

QString NameAndVersion() { return kProductTitle + kVersionWord + GetVersionString(); }

QString WriteLayoutDocument(const MenuBoard& board, const QString& backgroundPath)
{
    QString out;
    DocumentBuilder doc(out);
    // The declaration is appended directly rather than through the builder, since it is not a tag
    // pair.
    out += kDocumentDeclaration;
    doc.open(QStringLiteral("MenuData"));
    doc.open(QStringLiteral("ApplicationData"));
    doc.text(QStringLiteral("NameAndVersion"), NameAndVersion());
    doc.close(QStringLiteral("ApplicationData"));

    // The counts written are the ones the cells below are written for, so a
    // model holding an out-of-range count still yields a consistent document.
    const int columns = board.usedColumns();
    const int rows = board.usedRows();
    doc.open(QStringLiteral("MenuGeneralData"));
    // Only the file name part of `backgroundPath` is stored.
    doc.text(QStringLiteral("BackgroundFileName"), StoredPathFileName(backgroundPath));
    doc.integer(QStringLiteral("NumberOfColumns"), columns);
    doc.integer(QStringLiteral("NumberOfRows"), rows);
    doc.boolean(QStringLiteral("WhitePrintBackground"), board.WhitePrintBackground);
    doc.close(QStringLiteral("MenuGeneralData"));

    doc.open(QStringLiteral("StripsData"));
    // The strips are written in column-major order: 2 columns by 3 rows give Strip0-0, Strip0-1,
    // Strip0-2, Strip1-0, Strip1-1, Strip1-2.
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const QString tag = QString::asprintf("Strip%d-%d", c, r);
            const MenuStrip& s = board.strip(c, r);
            doc.open(tag);
            // A strip not in use still gets its element, empty, as in "<Strip1-2></Strip1-2>", so
            // every cell in the range has a tag.
            if (IsStripInUse(s))
                WriteStripFields(doc, s);
            doc.close(tag);
        }
    }
    doc.close(QStringLiteral("StripsData"));
    doc.close(QStringLiteral("MenuData"));
    return out;
}

} // namespace sw
