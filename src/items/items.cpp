/*
 * Plans how an items CSV file changes a menu board, and writes such a file from a board. ParseCsv
 * turns the bytes into records. Planner then checks the header, reads each row into a StripWork
 * per strip, and in finish() turns that work into StripTexts updates plus a file-ordered list of
 * ItemChange entries for the user. Any problem empties both lists, so the import is all or
 * nothing. ApplyItemImport writes the updates into the same board the plan was made from, and
 * ExportItemRows/ExportItemsCsv produce the rows that this planner reads back.
 */
#include "items/items.h"

#include "items/item_csv.h"
#include "items/price_cells.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <optional>

namespace sw {

namespace {

// Field positions in an items row, in the same order as ItemsHeader; ColumnCount (8) is the exact
// number of fields every non-blank row must have.
enum Column { ColColumn, ColRow, ColMain, ColSub, ColLine, ColCell, ColPrice, ColCalories, ColumnCount };

// Upper bound for counts that have no natural maximum; number() compares max against it to word
// its message as "from N up" instead of naming a limit.
constexpr int kLargestNumber = 1000000;
const QString kCrLf = QStringLiteral("\r\n");
const QString kArrow = QStringLiteral(" \u2192 ");

// In the file a line break is a line feed, as spreadsheets write it; the
// board keeps CR LF. Comparing in the file's form makes both alike.
QString ToFileForm(QString text)
{
    // CR LF is replaced before lone CR, so "a\r\nb\rc" becomes "a\nb\nc" and not "a\n\nb\nc".
    text.replace(kCrLf, QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Normalises first so a text already in board form is not doubled: "a\r\nb" becomes "a\nb", then
// "a\r\nb" again rather than "a\r\r\nb".
QString ToBoardForm(const QString& fileText)
{
    QString text = ToFileForm(fileText);
    text.replace(QLatin1Char('\n'), kCrLf);
    return text;
}

// Cuts at the first CR, which ends a line in board form, then trims; a text with no CR is returned
// whole, trimmed.
QString FirstLine(const QString& text)
{
    const qsizetype cr = text.indexOf(QLatin1Char('\r'));
    return (cr < 0 ? text : text.left(cr)).trimmed();
}

// Turns 0-based coordinates into the 1-based ones the user sees: {Column 0, Row 2} gives "column
// 1, row 3".
QString StripLabel(StripRef ref)
{
    return QStringLiteral("column %1, row %2").arg(ref.Column + 1).arg(ref.Row + 1);
}

// Prefers the first line of the main item, then of the sub items, and else the capitalised label,
// such as "Column 1, row 3".
QString ItemNameOf(const MenuStrip& strip, StripRef ref)
{
    QString name = FirstLine(strip.MainItem.Text);
    if (name.isEmpty())
        name = FirstLine(strip.SubItems.Text);
    if (name.isEmpty()) {
        name = StripLabel(ref);
        name[0] = name[0].toUpper();
    }
    return name;
}

// A plain decimal number as a spreadsheet writes it back: "5", "5.5", "5,50".
struct PlainNumber {
    QString whole;
    QString fraction;
    QChar separator;
};

// Accepts only digits with at most one "." or "," followed by digits. "5.", "-5" and " 5" do not
// match. "5,50" gives whole "5", fraction "50", separator ','; "5" leaves the separator null.
std::optional<PlainNumber> ReadPlainNumber(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^([0-9]+)(?:([.,])([0-9]+))?$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return PlainNumber{m.captured(1), m.captured(3), m.captured(2).isEmpty() ? QChar() : m.captured(2)[0]};
}

// Compares numeric value only: leading zeros of the whole part (keeping one digit) and trailing
// zeros of the fraction are dropped, and the separator is ignored. "05,50" and "5.5" both become
// "5.5"; "5" and "5.00" both become "5.".
bool SameNumber(const PlainNumber& a, const PlainNumber& b)
{
    auto canonical = [](const PlainNumber& n) {
        QString w = n.whole;
        while (w.size() > 1 && w.startsWith(QLatin1Char('0')))
            w.remove(0, 1);
        QString f = n.fraction;
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        return w + QLatin1Char('.') + f;
    };
    return canonical(a) == canonical(b);
}

// Spreadsheets turn "5.00" into 5 and "1.50" into 1.5 on the way through;
// that is not the user's change. A number typed in a cell that held a number
// keeps the cell's decimal separator and at least its number of decimals.
bool SameValue(const QString& before, const QString& after)
{
    if (before == after)
        return true;
    const auto a = ReadPlainNumber(before);
    const auto b = ReadPlainNumber(after);
    return a && b && SameNumber(*a, *b);
}

// Only when the old value had a separator: the typed number takes that separator and is padded
// with zeros to the old count of decimals. Old "4,50" with typed "5.5" gives "5,50", with typed
// "5" gives "5,00", with typed "5.125" gives "5,125". Otherwise the typed text is kept as it is.
QString InStyleOf(const QString& before, const QString& after)
{
    const auto old = ReadPlainNumber(before);
    const auto typed = ReadPlainNumber(after);
    if (!old || !typed || old->separator.isNull())
        return after;
    QString fraction = typed->fraction;
    while (fraction.size() < old->fraction.size())
        fraction += QLatin1Char('0');
    return typed->whole + old->separator + fraction;
}

// A text that looks like a tag of the layout document would be taken for one
// when the layout is read again and cut its strip short, so it is refused.
bool LooksLikeDocumentTag(const QString& text)
{
    // Needs a letter right after "<" and no spaces before ">", so "<b>" or "</item>" match while
    // "a < b > c" does not.
    static const QRegularExpression re(QStringLiteral("</?[A-Za-z][A-Za-z0-9-]*>"));
    return re.match(text).hasMatch();
}

// Why a new main item or sub items text cannot be stored, or empty.
QString TextRefusal(const QString& text, const QString& what)
{
    // Checks run in this order and the first reason found is returned; an empty text passes every
    // check.
    if (text.contains(QLatin1Char('~')))
        return QStringLiteral("the %1 holds \"~\", which the editor uses to mark a selection and which "
                              "is not kept in a layout").arg(what);
    if (LooksLikeDocumentTag(text))
        return QStringLiteral("the %1 holds a text in angle brackets that looks like a tag of the layout "
                              "file (\"<...>\"), which would damage it").arg(what);
    if (text == QLatin1String("[]"))
        return QStringLiteral("the %1 is \"[]\", which the editor shows for an empty text").arg(what);
    return {};
}

// Why a new price or calories value cannot be stored, or empty: the value
// stays inside its own cell and its own side of the calorie marker.
QString PriceRefusal(const QString& value, const QString& what)
{
    // The first failing check names the reason; an empty value passes, which is how a price or
    // calories can be cleared.
    if (value.contains(QLatin1Char('^')))
        return QStringLiteral("the %1 holds \"^\", which starts a new price column; "
                              "use the next price cell instead").arg(what);
    if (value.contains(QLatin1Char('<')) || value.contains(QLatin1Char('>')))
        return QStringLiteral("the %1 holds \"<\" or \">\", the calorie marks; "
                              "put calories in the Calories column").arg(what);
    if (value.contains(QLatin1Char('\\')))
        return QStringLiteral("the %1 holds a backslash, which prices may not hold").arg(what);
    if (value.contains(QLatin1Char('~')))
        return QStringLiteral("the %1 holds \"~\", which the editor uses to mark a selection").arg(what);
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        return QStringLiteral("the %1 holds a line break; a price is one line").arg(what);
    return {};
}

// What the import has found for one strip so far.
struct StripWork {
    StripRef ref;
    std::vector<PriceCell> cells;
    std::optional<QString> mainItem; // new text in file form
    int mainItemLine = 0;
    std::optional<QString> subItems;
    int subItemsLine = 0;
    std::map<int, int> cellSeenOnLine;                   // cell index -> file line
    std::map<int, std::pair<QString, QString>> newCells; // cell index -> new price, calories
};

// The cell's text with its new price and calories; only the changed side is
// rewritten, so blanks and the marker around it stay where they were.
QString RebuildCell(const QString& prices, const PriceCell& cell, const QString& price, const QString& calories,
                    bool caloriesFirstByDefault)
{
    // Spans are offsets in the whole prices text, so each one is shifted by cell.whole.start to
    // index into old. An irregular cell is rebuilt from scratch around its marker.
    const QString old = prices.mid(cell.whole.start, cell.whole.length);
    if (cell.irregular) {
        if (cell.caloriesBefore)
            return calories + QLatin1Char('<') + price;
        return price + QLatin1Char('>') + calories;
    }
    // Without a marker, new calories go on the side the strip already uses: price "4.50" with
    // calories "300" gives "4.50>300", or "300<4.50" when caloriesFirstByDefault.
    if (!cell.hasMarker) {
        // A blank cell is filled; otherwise the price replaces its own characters.
        const QString withPrice = cell.price.length == 0 ? price
                                                         : QString(old).replace(cell.price.start - cell.whole.start,
                                                                                cell.price.length, price);
        if (calories.isEmpty())
            return withPrice;
        return caloriesFirstByDefault ? calories + QLatin1Char('<') + withPrice
                                      : withPrice + QLatin1Char('>') + calories;
    }
    struct Edit {
        TextSpan span;
        QString text;
    };
    // Uses the core span when it holds characters, and falls back to the part span when it is
    // empty, so an empty side still has a place to receive the new text.
    auto target = [](TextSpan core, TextSpan part) { return core.length > 0 ? core : part; };
    std::vector<Edit> edits;
    if (price != cell.priceText)
        edits.push_back({target(cell.price, cell.pricePart), price});
    if (calories != cell.caloriesText)
        edits.push_back({target(cell.calories, cell.caloriesPart), calories});
    // Applies the edit with the higher start first, so replacing it does not move the offsets of
    // the other edit.
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.span.start > b.span.start; });
    QString text = old;
    for (const Edit& e : edits)
        text.replace(e.span.start - cell.whole.start, e.span.length, e.text);
    return text;
}

QString NewPricesText(const QString& prices, const StripWork& work)
{
    // Cells take the side the strip already uses for calories when they gain some.
    const bool caloriesFirst = prices.contains(QLatin1Char('<')) && !prices.contains(QLatin1Char('>'));
    QString text = prices;
    // From the last cell back, so earlier spans stay where they are.
    for (auto it = work.newCells.rbegin(); it != work.newCells.rend(); ++it) {
        const PriceCell& cell = work.cells[size_t(it->first)];
        const QString rebuilt = RebuildCell(prices, cell, it->second.first, it->second.second, caloriesFirst);
        text.replace(cell.whole.start, cell.whole.length, rebuilt);
    }
    // Only a changed text is trimmed, so an untouched prices text is stored exactly as read. "4.50
    // " becomes "4.50", while "4.50 ^ " loses its blank and then gets it back after the "^".
    if (text != prices && text.endsWith(QLatin1Char(' '))) {
        // Read back, a prices text loses a blank at its end and gains one after
        // a final "^": store what will be read.
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('^')))
            text += QLatin1Char(' ');
    }
    return text;
}

// Built for one import: it holds a reference to the board, which must outlive it, and run() moves
// the result out, so run() is called once.
class Planner {
public:
    explicit Planner(const MenuBoard& board)
        : board_(board)
    {
    }

    // A parse error, an empty file or a wrong header stops the planning before any row is read;
    // after that, every row is read so that all of its problems are listed together.
    ItemImport run(const QByteArray& bytes)
    {
        const CsvReadResult csv = ParseCsv(bytes);
        if (!csv.ok()) {
            problem(csv.errorLine, csv.error);
            return std::move(result_);
        }
        if (csv.records.empty()) {
            problem(0, QStringLiteral("the file is empty; it needs the header row and a row per item"));
            return std::move(result_);
        }
        if (!checkHeader(csv.records.front()))
            return std::move(result_);
        for (size_t i = 1; i < csv.records.size(); ++i)
            readRow(csv.records[i]);
        finish();
        if (!result_.problems.empty()) {
            result_.changes.clear();
            result_.updates.clear();
        }
        return std::move(result_);
    }

private:
    void problem(int line, const QString& message) { result_.problems.push_back({line, message}); }

    // The field count must match exactly, and each header is compared trimmed and ignoring case,
    // so " column" matches "Column" but an extra empty column fails the check.
    bool checkHeader(const CsvRecord& record)
    {
        const QStringList expected = ItemsHeader();
        bool same = record.fields.size() == expected.size();
        for (qsizetype i = 0; same && i < expected.size(); ++i)
            same = record.fields[i].trimmed().compare(expected[i], Qt::CaseInsensitive) == 0;
        if (!same)
            problem(record.line, QStringLiteral("the columns are not those of an items file: expected \"%1\", "
                                                "found \"%2\"")
                                     .arg(expected.join(QStringLiteral(", ")),
                                          record.fields.join(QStringLiteral(", "))));
        return same;
    }

    // The trimmed text must parse as a whole int, so "1.0" and "" are refused. The message quotes
    // the field as the user wrote it, untrimmed.
    std::optional<int> number(const CsvRecord& r, int column, int min, int max)
    {
        const QString text = r.fields[column].trimmed();
        bool ok = false;
        const int value = text.toInt(&ok);
        if (!ok || value < min || value > max) {
            problem(r.line, max == kLargestNumber
                                ? QStringLiteral("%1 \"%2\" is not a number from %3 up")
                                      .arg(ItemsHeader()[column], r.fields[column])
                                      .arg(min)
                                : QStringLiteral("%1 \"%2\" is not a number from %3 to %4")
                                      .arg(ItemsHeader()[column], r.fields[column])
                                      .arg(min)
                                      .arg(max));
            return std::nullopt;
        }
        return value;
    }

    // The key is unique while Row < GridRows, and std::map makes finish() visit strips by column,
    // then row. The price cells are found once, from the board's current prices text, so every row
    // of a strip refers to the same spans.
    StripWork& workFor(StripRef ref)
    {
        const int key = ref.Column * MenuBoard::GridRows + ref.Row;
        auto it = work_.find(key);
        if (it == work_.end()) {
            StripWork w;
            w.ref = ref;
            w.cells = FindPriceCells(board_.strip(ref).Prices.Text);
            it = work_.emplace(key, std::move(w)).first;
        }
        return it->second;
    }

    // A value equal to the board's text, in file form or as the same number, records nothing, so
    // such a row never conflicts with another row that changes the text. A blank value clears the
    // text. Two rows that give different new texts for one strip are a problem, and the message
    // names the line of the first.
    void readText(const CsvRecord& r, const QString& original, const QString& value, const QString& what,
                  std::optional<QString>& slot, int& slotLine)
    {
        // A name that is a number ("1906") may come back as the spreadsheet writes numbers.
        if (SameValue(ToFileForm(original), ToFileForm(value)))
            return;
        QString text = ToFileForm(value);
        if (text.trimmed().isEmpty())
            text.clear();
        if (const QString why = TextRefusal(text, what); !why.isEmpty()) {
            problem(r.line, why);
            return;
        }
        if (slot && *slot != text) {
            problem(r.line, QStringLiteral("the %1 differs from the one given on line %2").arg(what).arg(slotLine));
            return;
        }
        if (!slot) {
            slot = text;
            slotLine = r.line;
        }
    }

    // Checks run in order: blank row, field count, coordinates, range, then a strip that holds an
    // item. Only a row that passes all of them reaches the texts and the price.
    void readRow(const CsvRecord& r)
    {
        if (std::all_of(r.fields.begin(), r.fields.end(), [](const QString& f) { return f.trimmed().isEmpty(); }))
            return; // spreadsheets leave empty rows behind
        if (r.fields.size() != ColumnCount) {
            problem(r.line, QStringLiteral("the row has %1 columns; an items row has %2 (%3)")
                                .arg(r.fields.size())
                                .arg(int(ColumnCount))
                                .arg(ItemsHeader().join(QStringLiteral(", "))));
            return;
        }
        // Any count is read; one beyond the board is named as such below.
        const auto column = number(r, ColColumn, 1, kLargestNumber);
        const auto row = number(r, ColRow, 1, kLargestNumber);
        if (!column || !row)
            return;
        const StripRef ref{*column - 1, *row - 1};
        if (!board_.isInUsedRange(ref)) {
            problem(r.line, QStringLiteral("there is no strip at %1: the board has %2 columns of %3 strips")
                                .arg(StripLabel(ref))
                                .arg(board_.usedColumns())
                                .arg(board_.usedRows()));
            return;
        }
        const MenuStrip& strip = board_.strip(ref);
        if (!StripHasText(strip)) {
            problem(r.line, QStringLiteral("the strip at %1 holds no item on this board; add the item in the "
                                           "editor first")
                                .arg(StripLabel(ref)));
            return;
        }
        StripWork& work = workFor(ref);
        readText(r, strip.MainItem.Text, r.fields[ColMain], QStringLiteral("main item"), work.mainItem,
                 work.mainItemLine);
        readText(r, strip.SubItems.Text, r.fields[ColSub], QStringLiteral("sub items"), work.subItems,
                 work.subItemsLine);
        readPrice(r, work);
    }

    // Rows with an empty Price line and an empty Price cell carry no price, as exported for a
    // strip without price cells. Such a row may still not give a price or calories.
    void readPrice(const CsvRecord& r, StripWork& work)
    {
        const bool noLine = r.fields[ColLine].trimmed().isEmpty();
        const bool noCell = r.fields[ColCell].trimmed().isEmpty();
        const QString price = ToFileForm(r.fields[ColPrice]).trimmed();
        const QString calories = ToFileForm(r.fields[ColCalories]).trimmed();
        if (noLine && noCell) {
            if (!price.isEmpty() || !calories.isEmpty())
                problem(r.line, QStringLiteral("a price needs its Price line and Price cell; the strip at %1 "
                                               "has %2")
                                    .arg(StripLabel(work.ref),
                                         work.cells.empty() ? QStringLiteral("no prices: add them in the editor")
                                                            : QStringLiteral("them in its other rows")));
            return;
        }
        // The price line is 1 or 2; the price cell starts at 1. Whether that cell exists is
        // checked against the strip's cells below.
        const auto line = number(r, ColLine, 1, 2);
        const auto cellNumber = number(r, ColCell, 1, kLargestNumber);
        if (!line || !cellNumber)
            return;
        const auto found = std::find_if(work.cells.begin(), work.cells.end(), [&](const PriceCell& c) {
            return c.line == *line && c.cell == *cellNumber;
        });
        if (found == work.cells.end()) {
            problem(r.line, QStringLiteral("the strip at %1 has no price in line %2, cell %3")
                                .arg(StripLabel(work.ref))
                                .arg(*line)
                                .arg(*cellNumber));
            return;
        }
        const int index = int(found - work.cells.begin());
        // The duplicate check comes before the comparison, so a cell given twice is a problem even
        // when neither row changes it.
        if (const auto seen = work.cellSeenOnLine.find(index); seen != work.cellSeenOnLine.end()) {
            problem(r.line, QStringLiteral("the price in line %1, cell %2 of the strip at %3 is given twice "
                                           "(also on line %4)")
                                .arg(*line)
                                .arg(*cellNumber)
                                .arg(StripLabel(work.ref))
                                .arg(seen->second));
            return;
        }
        work.cellSeenOnLine[index] = r.line;
        const PriceCell& cell = *found;
        // A cell a spreadsheet rewrote from "4.50" to "4.5" counts as unchanged and is left alone.
        const bool priceChanged = !SameValue(cell.priceText, price);
        const bool caloriesChanged = !SameValue(cell.caloriesText, calories);
        if (!priceChanged && !caloriesChanged)
            return;
        bool refused = false;
        // Both sides are checked before returning, so a row with a bad price and bad calories
        // reports both.
        for (const auto& [changed, value, what] :
             {std::tuple{priceChanged, price, QStringLiteral("price")},
              std::tuple{caloriesChanged, calories, QStringLiteral("calories")}}) {
            if (!changed)
                continue;
            if (const QString why = PriceRefusal(value, what); !why.isEmpty()) {
                problem(r.line, why);
                refused = true;
            }
        }
        if (refused)
            return;
        // The unchanged side keeps the cell's exact text, so RebuildCell's comparison finds no
        // edit there.
        const QString newPrice = priceChanged ? InStyleOf(cell.priceText, price) : cell.priceText;
        const QString newCalories = caloriesChanged ? InStyleOf(cell.caloriesText, calories) : cell.caloriesText;
        work.newCells[index] = {newPrice, newCalories};
        const MenuStrip& strip = board_.strip(work.ref);
        const QString name = ItemNameOf(strip, work.ref);
        // The cell count lets DescribeChange leave out the cell's position when the strip has only
        // one cell.
        const int cells = int(work.cells.size());
        if (priceChanged)
            result_.changes.push_back({r.line, work.ref, ItemField::Price, cell.line, cell.cell, cells, name,
                                       cell.priceText, newPrice});
        if (caloriesChanged)
            result_.changes.push_back({r.line, work.ref, ItemField::Calories, cell.line, cell.cell, cells, name,
                                       cell.caloriesText, newCalories});
    }

    // Price changes were listed while rows were read; text changes are listed here. Every update
    // starts from all three of the board's current texts and replaces only those that changed, so
    // ApplyItemImport can write all three.
    void finish()
    {
        for (auto& [key, work] : work_) {
            const MenuStrip& strip = board_.strip(work.ref);
            if (!work.mainItem && !work.subItems && work.newCells.empty())
                continue;
            StripTexts texts{work.ref, strip.MainItem.Text, strip.SubItems.Text, strip.Prices.Text};
            const QString name = ItemNameOf(strip, work.ref);
            if (work.mainItem) {
                texts.mainItem = ToBoardForm(*work.mainItem);
                result_.changes.push_back({work.mainItemLine, work.ref, ItemField::MainItem, 0, 0, 0, name,
                                           strip.MainItem.Text, texts.mainItem});
            }
            if (work.subItems) {
                texts.subItems = ToBoardForm(*work.subItems);
                result_.changes.push_back({work.subItemsLine, work.ref, ItemField::SubItems, 0, 0, 0, name,
                                           strip.SubItems.Text, texts.subItems});
            }
            if (!work.newCells.empty())
                texts.prices = NewPricesText(strip.Prices.Text, work);
            result_.updates.push_back(texts);
        }
        // The listing follows the file, a row's texts before its price.
        std::stable_sort(result_.changes.begin(), result_.changes.end(), [](const ItemChange& a, const ItemChange& b) {
            return std::pair(a.fileLine, int(a.field)) < std::pair(b.fileLine, int(b.field));
        });
    }

    const MenuBoard& board_;
    ItemImport result_;
    std::map<int, StripWork> work_;
};

// An empty text shows as "(empty)" and line breaks as " / ": "Soup\r\nof the day" shows as "Soup /
// of the day".
QString Shown(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("(empty)");
    return ToFileForm(text).replace(QLatin1Char('\n'), QStringLiteral(" / "));
}

} // namespace

// The order matches the Column enum; checkHeader and the messages index this list by those values.
QStringList ItemsHeader()
{
    return {QStringLiteral("Column"),     QStringLiteral("Row"),        QStringLiteral("Main item"),
            QStringLiteral("Sub items"),  QStringLiteral("Price line"), QStringLiteral("Price cell"),
            QStringLiteral("Price"),      QStringLiteral("Calories")};
}

// Walks column by column and skips strips without text. Each price cell gets a row that repeats
// the strip's coordinates and texts; a strip with no cells gets one row with four empty price
// fields, which readPrice accepts as no price.
std::vector<QStringList> ExportItemRows(const MenuBoard& board)
{
    std::vector<QStringList> rows;
    for (int c = 0; c < board.usedColumns(); ++c) {
        for (int r = 0; r < board.usedRows(); ++r) {
            const MenuStrip& strip = board.strip(c, r);
            if (!StripHasText(strip))
                continue;
            const QStringList lead{QString::number(c + 1), QString::number(r + 1), ToFileForm(strip.MainItem.Text),
                                   ToFileForm(strip.SubItems.Text)};
            const std::vector<PriceCell> cells = FindPriceCells(strip.Prices.Text);
            if (cells.empty())
                rows.push_back(lead + QStringList{QString(), QString(), QString(), QString()});
            for (const PriceCell& cell : cells)
                rows.push_back(lead
                               + QStringList{QString::number(cell.line), QString::number(cell.cell),
                                             ToFileForm(cell.priceText), ToFileForm(cell.caloriesText)});
        }
    }
    return rows;
}

// The header goes first, as checkHeader expects it on the first record.
QByteArray ExportItemsCsv(const MenuBoard& board)
{
    std::vector<QStringList> records = ExportItemRows(board);
    records.insert(records.begin(), ItemsHeader());
    return WriteCsv(records);
}

QString DescribeChange(const ItemChange& c)
{
    switch (c.field) {
    case ItemField::MainItem:
        return QStringLiteral("Main item at %1: %2%3%4").arg(StripLabel(c.strip), Shown(c.before), kArrow,
                                                              Shown(c.after));
    case ItemField::SubItems:
        return QStringLiteral("%1, sub items: %2%3%4").arg(c.itemName, Shown(c.before), kArrow, Shown(c.after));
    case ItemField::Price:
    case ItemField::Calories:
        break;
    }
    // A strip with one price cell needs no cell named.
    const QString where = c.cellsInStrip > 1
        ? QStringLiteral(" (line %1, cell %2)").arg(c.priceLine).arg(c.priceCell)
        : QString();
    return QStringLiteral("%1%2: %3%4%5").arg(c.itemName, where, Shown(c.before), kArrow, Shown(c.after));
}

QString DescribeProblem(const ItemProblem& p)
{
    if (p.fileLine <= 0) {
        QString m = p.message;
        if (!m.isEmpty())
            m[0] = m[0].toUpper();
        return m;
    }
    return QStringLiteral("Line %1: %2").arg(p.fileLine).arg(p.message);
}

ItemImport PlanItemImport(const QByteArray& fileBytes, const MenuBoard& board)
{
    return Planner(board).run(fileBytes);
}

// Refuses by size before opening: a 20971520-byte file is reported as "20.0 MB" against the 16 MB
// limit.
ItemImport PlanItemImportFromFile(const QString& path, const MenuBoard& board)
{
    ItemImport refused;
    const QFileInfo info(path);
    if (!info.isFile()) {
        refused.problems.push_back({0, QStringLiteral("cannot find the file %1").arg(path)});
        return refused;
    }
    if (info.size() > kMaxItemsFileBytes) {
        refused.problems.push_back({0, QStringLiteral("the file is %1 MB; an items file is at most %2 MB, so "
                                                      "this is not one")
                                           .arg(double(info.size()) / (1 << 20), 0, 'f', 1)
                                           .arg(kMaxItemsFileBytes >> 20)});
        return refused;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        refused.problems.push_back({0, QStringLiteral("cannot read the file %1: %2").arg(path, file.errorString())});
        return refused;
    }
    // Read no further than the limit, should the file grow meanwhile.
    const QByteArray bytes = file.read(kMaxItemsFileBytes + 1);
    if (bytes.size() > kMaxItemsFileBytes) {
        refused.problems.push_back({0, QStringLiteral("the file is larger than %1 MB, so it is not an items file")
                                           .arg(kMaxItemsFileBytes >> 20)});
        return refused;
    }
    return PlanItemImport(bytes, board);
}

// Writes all three texts of each update over the strip. The plan must come from this same board,
// unchanged since planning, because refs and unchanged texts were copied from it. A plan with
// problems has no updates, so applying it changes nothing.
void ApplyItemImport(const ItemImport& import, MenuBoard& board)
{
    for (const StripTexts& t : import.updates) {
        MenuStrip& strip = board.strip(t.strip);
        strip.MainItem.Text = t.mainItem;
        strip.SubItems.Text = t.subItems;
        strip.Prices.Text = t.prices;
    }
}

} // namespace sw

namespace sw {

// "Menu_LAYOUT.TABLOR" becomes "Menu_LAYOUT", then "Menu", then "Menu_ITEMS.csv" in the same
// folder. The extension check is case-sensitive; other names lose their last suffix through
// completeBaseName. The last "_LAYOUT" is removed wherever it occurs in the name.
QString ItemsFilePathForPackage(const QString& packagePath)
{
    const QFileInfo info(packagePath);
    QString base = info.fileName();
    if (base.endsWith(QLatin1String(".TABLOR")))
        base.chop(7);
    else
        base = info.completeBaseName();
    if (const qsizetype at = base.lastIndexOf(QLatin1String("_LAYOUT")); at >= 0)
        base.remove(at, 7);
    return info.dir().filePath(base + QStringLiteral("_ITEMS.csv"));
}

} // namespace sw
