// Crafted and damaged layout documents: reading stays proportional to the
// document's size whatever its tags, and a document cut short is flagged.
#include "layout_io/document_reader.h"
#include "layout_io/document_values.h"
#include "layout_io/layout_loader.h"
#include "layout_io/scramble.h"
#include "support/fixture.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace sw;

namespace {

QString El(const QString& tag, const QString& value) { return "<" + tag + ">" + value + "</" + tag + ">"; }

QString Head(int columns = 8, int rows = 200)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"?><MenuData><MenuGeneralData>"
        + El("BackgroundFileName", "Background.jpg") + El("NumberOfColumns", QString::number(columns))
        + El("NumberOfRows", QString::number(rows)) + El("WhitePrintBackground", "No") + "</MenuGeneralData>";
}

OpenContext Context() { return OpenContext{true, "/work/ZPF9", "/menus", ""}; }

// Sanitizer builds run several times slower; the budgets are for Release.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kSlowdown = 10;
#else
constexpr qint64 kSlowdown = 1;
#endif

qint64 MillisecondsToRead(const QString& text, MenuBoard& board, DocumentReadNotes* notes = nullptr)
{
    QStringList missing;
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(ReadLayoutDocument(text, board, Context(), nullptr, missing, notes), DocumentReadResult::Read);
    return timer.elapsed();
}

// Every "<Strip...>" of an 8 x 200 board opened first and all closed at the
// end, with `filler` between: each strip then spans the whole document.
QString AllSpanDocument(const QString& filler)
{
    QString text = Head() + "<StripsData>";
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 200; ++r)
            text += QString("<Strip%1-%2>").arg(c).arg(r);
    text += filler;
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 200; ++r)
            text += QString("</Strip%1-%2>").arg(c).arg(r);
    return text + "</StripsData></MenuData>";
}

} // namespace

TEST(HostileDocument, StripsThatAllSpanTheDocumentReadInLinearTime)
{
    // About 1 MB of text between the openings and the closings, with many
    // '<' that are not tags, and one main item far down that every strip
    // finds as its own (the first occurrence inside its content).
    QString filler;
    while (filler.size() < 500'000)
        filler += "<b>x < y</b> and <Textile> ";
    filler += El("MainItemTextParams", El("Text", "Deep") + El("ScaleFactor", "1.5"));
    const QString text = AllSpanDocument(filler);
    ASSERT_GT(text.size() * 2, 1'000'000);

    MenuBoard board;
    EXPECT_LT(MillisecondsToRead(text, board), 500 * kSlowdown);
    EXPECT_EQ(board.strip(0, 0).MainItem.Text, "Deep");
    EXPECT_EQ(board.strip(7, 199).MainItem.Text, "Deep");
    EXPECT_DOUBLE_EQ(board.strip(3, 77).MainItem.ScaleFactor, 1.5);
}

TEST(HostileDocument, NestedStripsFindTheSameValuesAsAPlainSearchWould)
{
    // Strip0-0 is never closed before Strip0-1's content: its values are
    // the first ones after its own opening tag, within its (long) content;
    // a value whose closing tag lies beyond the strip's end is empty.
    const QString text = Head(1, 4) + "<StripsData><Strip0-0>" + El("XOffsetFactor", "0.25") + "<Strip0-1>"
        + El("MainItemTextParams", El("Text", "Inner") + El("Font", "Arial")) + "</Strip0-0>"
        + El("YOffsetFactor", "0.5") + "</Strip0-1>" + "<Strip0-2><XSizeFactor>2.0</Strip0-2></XSizeFactor>"
        + "</StripsData></MenuData>";
    MenuBoard board;
    MillisecondsToRead(text, board);
    const QString strip00 = FindValue(text, u"Strip0-0").toString();
    const QString main00 = FindValue(strip00, u"MainItemTextParams").toString();
    EXPECT_EQ(board.strip(0, 0).MainItem.Text, FindValue(main00, u"Text").toString());
    EXPECT_EQ(board.strip(0, 0).MainItem.Text, "Inner");
    EXPECT_DOUBLE_EQ(board.strip(0, 0).XOffsetFactor, 0.25);
    EXPECT_DOUBLE_EQ(board.strip(0, 0).YOffsetFactor, 0.0); // its tag lies past the strip's end
    EXPECT_EQ(board.strip(0, 1).MainItem.Font, "Arial");
    EXPECT_DOUBLE_EQ(board.strip(0, 1).XOffsetFactor, 0.0);
    EXPECT_DOUBLE_EQ(board.strip(0, 1).YOffsetFactor, 0.5);
    EXPECT_DOUBLE_EQ(board.strip(0, 2).XSizeFactor, 0.0); // closed only after the strip ends
}

TEST(HostileDocument, OneHugeValueSharedByEveryStripIsReadOnce)
{
    // Every strip's content reaches the same 1 MB prices text and the same
    // long numbers; read literally that is 1600 copies of it (3 GB).
    const QString huge = QString(250'000, u'9') + "^" + QString(250'000, u'\\') + " ";
    const QString digits = QString(100'000, u'0') + "7";
    const QString filler = El("PricesTextParams", El("Text", huge) + El("ScaleFactor", digits))
        + El("XSizeFactor", digits);
    MenuBoard board;
    EXPECT_LT(MillisecondsToRead(AllSpanDocument(filler), board), 1000 * kSlowdown);
    const QString& first = board.strip(0, 0).Prices.Text;
    EXPECT_EQ(first.size(), 500'001); // the trailing blank dropped
    EXPECT_FALSE(first.contains(u'\\'));
    EXPECT_DOUBLE_EQ(board.strip(0, 0).Prices.ScaleFactor, 7.0);
    EXPECT_DOUBLE_EQ(board.strip(5, 100).XSizeFactor, 7.0);
    EXPECT_EQ(board.strip(5, 100).Prices.Text.constData(), first.constData());
}

TEST(HostileDocument, DocumentCutShortIsReadAndFlagged)
{
    const QString whole = Head(1, 4) + "<StripsData>" + El("Strip0-0", El("MainItemTextParams", El("Text", "Soup")))
        + "</StripsData></MenuData>";
    struct Case {
        QString text;
        bool endsEarly;
    };
    const Case cases[] = {
        {whole, false},
        {whole + "\r\n", false},
        {whole + QChar(0), false},
        {whole.left(whole.size() - 1), true},
        {whole.left(whole.indexOf("</StripsData>")), true},
    };
    for (const Case& c : cases) {
        MenuBoard board;
        DocumentReadNotes notes;
        notes.endsEarly = !c.endsEarly;
        MillisecondsToRead(c.text, board, &notes);
        EXPECT_EQ(notes.endsEarly, c.endsEarly) << c.text.right(20).toStdString();
        EXPECT_EQ(board.strip(0, 0).MainItem.Text, "Soup");
    }
    // A stored (scrambled) document runs backwards: cutting its file loses
    // the beginning of the layout, which is flagged just the same.
    MenuBoard board;
    QStringList missing;
    DocumentReadNotes notes;
    const QByteArray stored = ToUtf16LeBytes(Scramble(whole));
    const QByteArray cut = stored.left(stored.size() - 2 * 60);
    ASSERT_EQ(ReadLayoutDocumentBytes(cut, board, Context(), nullptr, missing, &notes), DocumentReadResult::Read);
    EXPECT_TRUE(notes.endsEarly);
}
