/*
 * Finds calorie declarations in a strip's text and recognises the standard statements. Names and
 * descriptions are scanned line by line for a number followed by a unit word and for a unit word
 * followed by a number. Price cells are split at a calorie marker into a normal part, scanned the
 * same way, and a calorie part, where a bare number is enough. Every Declaration holds offsets
 * into its whole block text, plus partStart so the drawn string can be matched up later.
 * Statements are compared after dropping punctuation, collapsing whitespace and lowercasing.
 */
#include "checks/declarations.h"

#include <QRegularExpression>
#include <algorithm>

namespace sw {

namespace {

// A number: digits, optionally grouped in thousands with commas.
#define SW_NUMBER "([0-9]{1,3}(?:,[0-9]{3})+|[0-9]+)"
// A range: "/", "-" or an en dash and a second number.
#define SW_RANGE "(?:\\s*[/\\-\\x{2013}]\\s*" SW_NUMBER ")?"
// Longer words come first among the alternatives; the letter lookahead in each pattern also
// rejects words such as "calzone".
#define SW_UNIT "(kcal|kj|calories|calorie|cals|cal)"

// Groups: 1 is the first number, 2 the range's second number, 3 the unit. The lookbehind keeps the
// "350" of "12.350 Cal" or "a350 cal" from matching on its own.
const QRegularExpression& UnitAfter()
{
    // "350 Cal", "250-400 kcal": not part of a longer number or a decimal price.
    static const QRegularExpression re(QStringLiteral("(?<![0-9A-Za-z_.,])" SW_NUMBER SW_RANGE "\\s*" SW_UNIT
                                                      "(?![\\p{L}])"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Groups: 1 is the unit, 2 and 3 the numbers. The trailing lookahead stops backtracking to a
// shorter number: "Cal 3.50" and "Cal 3505" cannot match as "Cal 3" or "Cal 350".
const QRegularExpression& UnitBefore()
{
    // "Cal 350", "Calories: 250/400".
    static const QRegularExpression re(QStringLiteral("(?<![\\p{L}])" SW_UNIT "\\s*:?\\s*" SW_NUMBER SW_RANGE
                                                      "(?![0-9]|[.,][0-9])"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// No unit and no case option; groups 1 and 2 are the numbers.
const QRegularExpression& NumberAlone()
{
    static const QRegularExpression re(QStringLiteral("(?<![0-9.,])" SW_NUMBER SW_RANGE "(?![0-9]|[.,][0-9])"));
    return re;
}

// A unit word standing alone; group 1.
const QRegularExpression& UnitAlone()
{
    static const QRegularExpression re(QStringLiteral("(?<![\\p{L}])" SW_UNIT "(?![\\p{L}])"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

#undef SW_NUMBER
#undef SW_RANGE
#undef SW_UNIT

std::optional<CalorieNumber> NumberAt(const QRegularExpressionMatch& m, int group, qsizetype base)
{
    if (!m.hasCaptured(group))
        return std::nullopt;
    const QString digits = m.captured(group);
    bool ok = false;
    // Commas are removed before parsing, so "1,200" reads as 1200; a value too large for long long
    // fails and yields no number.
    const long long value = QString(digits).remove(QLatin1Char(',')).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    // The range is absolute (base plus the offset within the part) and covers the digits as
    // written, commas included.
    return CalorieNumber{{base + m.capturedStart(group), digits.size()}, value, digits.contains(QLatin1Char(','))};
}

// Fills the numbers from the match's groups; false when a number cannot be read.
bool TakeNumbers(Declaration& d, const QRegularExpressionMatch& m, int first, qsizetype base)
{
    const std::optional<CalorieNumber> a = NumberAt(m, first, base);
    if (!a)
        return false;
    d.numbers.push_back(*a);
    // The second group is present only when a range was written; range2 marks it.
    if (m.hasCaptured(first + 1)) {
        const std::optional<CalorieNumber> b = NumberAt(m, first + 1, base);
        if (!b)
            return false;
        d.numbers.push_back(*b);
        d.range2 = true;
    }
    return true;
}

// Half-open ranges: two ranges that merely touch do not overlap.
bool Overlaps(const TextRange& a, const TextRange& b) { return a.start < b.end() && b.start < a.end(); }

// The declarations with a unit in one run of text: a line, or a price's normal part.
void ScanText(const QString& text, TextRange run, Declaration base, std::vector<Declaration>& out)
{
    // Matching runs on the run's substring, so every match offset has run.start added to it.
    const QString part = text.mid(run.start, run.length);
    std::vector<Declaration> found;
    for (auto it = UnitAfter().globalMatch(part); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        Declaration d = base;
        if (!TakeNumbers(d, m, 1, run.start))
            continue;
        d.unit = TextRange{run.start + m.capturedStart(3), m.capturedLength(3)};
        d.unitWord = m.captured(3);
        d.range = TextRange{run.start + m.capturedStart(0), m.capturedLength(0)};
        found.push_back(d);
    }
    for (auto it = UnitBefore().globalMatch(part); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const TextRange whole{run.start + m.capturedStart(0), m.capturedLength(0)};
        // Unit-after matches take precedence: in "250 cal 400", "cal 400" overlaps "250 cal" and
        // is dropped.
        if (std::any_of(found.begin(), found.end(), [&](const Declaration& d) { return Overlaps(d.range, whole); }))
            continue;
        Declaration d = base;
        if (!TakeNumbers(d, m, 2, run.start))
            continue;
        d.unit = TextRange{run.start + m.capturedStart(1), m.capturedLength(1)};
        d.unitWord = m.captured(1);
        d.unitBefore = true;
        d.range = whole;
        found.push_back(d);
    }
    // Merges the two passes into text order before they are appended.
    std::sort(found.begin(), found.end(),
              [](const Declaration& a, const Declaration& b) { return a.range.start < b.range.start; });
    for (Declaration& d : found) {
        // Taken from the whole text at the absolute range.
        d.text = text.mid(d.range.start, d.range.length);
        out.push_back(std::move(d));
    }
}

// The calorie part of a price cell: a number makes it a declaration, with or
// without a unit word.
void ScanCaloriePart(const QString& text, TextRange part, Declaration base, std::vector<Declaration>& out)
{
    const QString s = text.mid(part.start, part.length);
    // Only the first number in the part is taken, so a calorie part yields at most one
    // declaration.
    const QRegularExpressionMatch number = NumberAlone().match(s);
    if (!number.hasMatch())
        return;
    Declaration d = base;
    d.caloriePart = true;
    if (!TakeNumbers(d, number, 1, part.start))
        return;
    qsizetype from = number.capturedStart(0);
    qsizetype to = number.capturedEnd(0);
    const QRegularExpressionMatch unit = UnitAlone().match(s);
    if (unit.hasMatch()) {
        d.unit = TextRange{part.start + unit.capturedStart(1), unit.capturedLength(1)};
        d.unitWord = unit.captured(1);
        // The first unit word anywhere in the part is used; the range spans from whichever comes
        // first to whichever ends last, including anything between them.
        d.unitBefore = unit.capturedStart(1) < number.capturedStart(0);
        from = std::min(from, unit.capturedStart(1));
        to = std::max(to, unit.capturedEnd(1));
    }
    d.range = TextRange{part.start + from, to - from};
    d.text = text.mid(d.range.start, d.range.length);
    out.push_back(std::move(d));
}

bool HasDigit(QStringView s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

} // namespace

std::vector<PriceCellParts> PriceCellsOf(const QString& prices)
{
    std::vector<PriceCellParts> cells;
    const std::vector<TextRange> lines = LineRanges(prices);
    // Lines past kMaxPricesLines are ignored.
    for (int line = 0; line < std::min<int>(int(lines.size()), kMaxPricesLines); ++line) {
        const TextRange l = lines[size_t(line)];
        const QStringView lineText = QStringView(prices).mid(l.start, l.length);
        const std::vector<TextRange> ranges = CellRangesFromRight(lineText);
        for (size_t column = 0; column < ranges.size(); ++column) {
            PriceCellParts c;
            c.line = line;
            c.column = int(column);
            c.cell = TextRange{l.start + ranges[column].start, ranges[column].length};
            const QStringView cell = QStringView(prices).mid(c.cell.start, c.cell.length);
            // When a cell holds both markers, the after marker decides the split; the marker
            // character itself belongs to neither part.
            const qsizetype after = cell.indexOf(CalorieMarkerAfter);
            const qsizetype before = cell.indexOf(CalorieMarkerBefore);
            c.hasMarker = after >= 0 || before >= 0;
            if (after >= 0) {
                c.normal = TextRange{c.cell.start, after};
                c.calories = TextRange{c.cell.start + after + 1, c.cell.length - after - 1};
            } else if (before >= 0) {
                c.calories = TextRange{c.cell.start, before};
                c.normal = TextRange{c.cell.start + before + 1, c.cell.length - before - 1};
            } else {
                c.normal = c.cell;
                // With no marker, the calorie part is empty and sits at the cell's end.
                c.calories = TextRange{c.cell.end(), 0};
            }
            // A normal part counts as a price only when it holds an ASCII digit.
            c.holdsPrice = HasDigit(QStringView(prices).mid(c.normal.start, c.normal.length));
            cells.push_back(c);
        }
    }
    return cells;
}

std::vector<Declaration> FindDeclarations(const MenuStrip& strip, StripRef ref)
{
    std::vector<Declaration> out;
    for (TextBlockKind kind : {TextBlockKind::MainItem, TextBlockKind::SubItems}) {
        const QString& text = strip.block(kind).Text;
        // A block holding any statement is skipped entirely, so numbers inside a statement are
        // never taken for declarations.
        if (text.isEmpty() || HoldsAnyStatement(text))
            continue;
        const std::vector<TextRange> lines = LineRanges(text);
        for (size_t i = 0; i < lines.size(); ++i) {
            Declaration base;
            base.strip = ref;
            base.block = kind;
            base.line = int(i);
            // partStart is the line start, which inkOf subtracts to find the declaration within
            // the drawn line.
            base.partStart = lines[i].start;
            ScanText(text, lines[i], base, out);
        }
    }
    const QString& prices = strip.Prices.Text;
    if (prices.isEmpty() || HoldsAnyStatement(prices))
        return out;
    // Name and description declarations keep their order; only the ones from prices are re-sorted
    // below.
    const size_t firstInPrices = out.size();
    for (const PriceCellParts& c : PriceCellsOf(prices)) {
        Declaration base;
        base.strip = ref;
        base.block = TextBlockKind::Prices;
        base.line = c.line;
        base.column = c.column;
        base.partStart = c.calories.start;
        // The calorie part is scanned first and the normal part after it, which is why the sort
        // that follows is needed.
        if (c.hasMarker && c.calories.length > 0)
            ScanCaloriePart(prices, c.calories, base, out);
        base.partStart = c.normal.start;
        ScanText(prices, c.normal, base, out);
    }
    // The painter lays cells out from the right; they are read from the left.
    std::sort(out.begin() + std::ptrdiff_t(firstInPrices), out.end(),
              [](const Declaration& a, const Declaration& b) { return a.range.start < b.range.start; });
    return out;
}

// Punctuation is dropped without leaving a gap, and runs of whitespace become one space between
// words: "  Calories, Per DAY." gives "calories per day" and "2,000" gives "2000". Leading and
// trailing whitespace never appear.
QString NormalizedForStatement(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool blank = false;
    for (const QChar c : text) {
        if (c.isPunct())
            continue;
        if (c.isSpace()) {
            blank = !out.isEmpty();
            continue;
        }
        if (blank)
            out += QLatin1Char(' ');
        blank = false;
        out += c.toLower();
    }
    return out;
}

namespace {

// The statements as they are compared, made once.
const QStringList& NormalizedStatements()
{
    // Built once, in the order of AllStatements with the availability statement last;
    // NormalizedStatement and HoldsAnyStatement rely on that order.
    static const QStringList all = [] {
        QStringList out;
        for (const char* statement : AllStatements())
            out << NormalizedForStatement(QString::fromUtf8(statement));
        out << NormalizedForStatement(QString::fromUtf8(kAvailabilityStatement));
        return out;
    }();
    return all;
}

QString NormalizedStatement(const char* statement)
{
    const auto all = AllStatements();
    // Compares pointers, not contents: only the exact pointers from AllStatements or
    // kAvailabilityStatement use the cached forms, and any other pointer is normalised on every
    // call.
    for (qsizetype i = 0; i < qsizetype(all.size()); ++i)
        if (all[size_t(i)] == statement)
            return NormalizedStatements().at(i);
    if (statement == kAvailabilityStatement)
        return NormalizedStatements().last();
    return NormalizedForStatement(QString::fromUtf8(statement));
}

bool Holds(const QString& text, const QString& normalStatement)
{
    // Normalising never lengthens a text: one shorter than the statement
    // (every name and price) cannot hold it.
    return text.size() >= normalStatement.size() && NormalizedForStatement(text).contains(normalStatement);
}

} // namespace

bool HoldsStatement(const QString& text, const char* statement)
{
    // A null statement is never held.
    return statement && Holds(text, NormalizedStatement(statement));
}

bool HoldsAnyStatement(const QString& text)
{
    const QStringList& all = NormalizedStatements();
    for (qsizetype i = 0; i + 1 < all.size(); ++i) // the availability statement holds no number
        if (Holds(text, all.at(i)))
            return true;
    return false;
}

bool UnitIsOneOf(const QString& word, std::span<const char* const> units)
{
    // Exact, case-insensitive match against each entry: "KCAL" matches "kcal", but "kcals" does
    // not.
    return std::any_of(units.begin(), units.end(),
                       [&](const char* u) { return word.compare(QLatin1String(u), Qt::CaseInsensitive) == 0; });
}

EnergyUnit EnergyUnitOf(const QString& word)
{
    // Only "kJ", in any case, is kilojoules; every other word, calorie words included, is
    // kilocalories.
    return word.compare(QLatin1String("kJ"), Qt::CaseInsensitive) == 0 ? EnergyUnit::KiloJoule
                                                                          : EnergyUnit::KiloCalorie;
}

QString FormatCalories(long long value, bool thousandsComma)
{
    QString digits = QString::number(value);
    if (!thousandsComma)
        return digits;
    // Inserts from the right every three digits: 1234567 becomes "1234,567" and then "1,234,567".
    // The digit test stops before a minus sign, so -123 stays "-123" and -1234 becomes "-1,234".
    for (qsizetype at = digits.size() - 3; at > 0 && digits[at - 1].isDigit(); at -= 3)
        digits.insert(at, QLatin1Char(','));
    return digits;
}

} // namespace sw
