// The rules about calorie declarations: present, one per size, in the right
// unit, rounded, as large and as easy to read as the item's name and price,
// and not hidden.
#include "checks/check_input.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

// Used by Converted: 350 kcal times 4.184 is 1464.4, which rounds to 1464 kJ.
constexpr double kKilojoulesPerKilocalorie = 4.184;
// A declaration may fall this much short of the name's contrast before it counts.
constexpr double kContrastTolerance = 0.05;
// Room kept between a moved calorie part and its price, in ems of the prices block.
constexpr double kCalorieGapEm = 0.6;
// SizeFix rounds the calorie spacing up to a multiple of this step.
constexpr double kSpacingStep = 0.2;

// Leaves the rule name empty; CheckBoard fills it in for every finding the rule adds.
Finding At(StripRef strip, FindingBlock block, const QString& text, const QString& message)
{
    Finding f;
    f.strip = strip;
    f.block = block;
    f.text = text;
    f.message = message;
    return f;
}

// Quotes each of the jurisdiction's units in table order and joins them with "or" for the unit
// message.
QString UnitChoices(const JurisdictionRules& r)
{
    QStringList quoted;
    for (const char* u : r.units)
        quoted << Quoted(QString::fromUtf8(u));
    return quoted.join(QStringLiteral(" or "));
}

// The declaration's text after the edits (offsets into the block's text).
QString Edited(const Declaration& d, std::vector<TextEdit> edits)
{
    // Sorted by falling start so that each replacement leaves earlier offsets valid; offsets are
    // block-relative, so d.range.start is subtracted to place them in d.text. Example: for a
    // declaration at block offset 10, an edit at 14 changes its own character 4.
    std::sort(edits.begin(), edits.end(), [](const TextEdit& a, const TextEdit& b) {
        return a.start != b.start ? a.start > b.start : a.length > b.length;
    });
    QString text = d.text;
    for (const TextEdit& e : edits)
        text.replace(e.start - d.range.start, e.length, e.replacement);
    return text.trimmed();
}

// Rounds to the nearest whole number both ways; for example, 1464 kJ divided by 4.184 is 349.9,
// which gives 350 kcal.
long long Converted(long long value, EnergyUnit to)
{
    const double v = to == EnergyUnit::KiloJoule ? double(value) * kKilojoulesPerKilocalorie
                                                 : double(value) / kKilojoulesPerKilocalorie;
    return std::llround(v);
}

std::optional<Fix> UnitFix(const Declaration& d, const JurisdictionRules& r)
{
    const QString unit = QString::fromUtf8(r.units.front());
    StripEdit e;
    e.strip = d.strip;
    // A value in the other energy unit is converted, never just relabelled:
    // 350 kcal are 1,464 kJ, not 350 kJ.
    const bool convert = !d.unitWord.isEmpty() && EnergyUnitOf(d.unitWord) != r.energy;
    // Converts only when a named unit belongs to the other energy; a declaration without a unit
    // keeps its numbers and only gains the unit.
    if (convert)
        for (const CalorieNumber& n : d.numbers)
            e.texts.push_back(TextEdit{d.block, n.range.start, n.range.length,
                                       FormatCalories(Converted(n.value, r.energy), n.thousandsComma)});
    // A unit after the number is replaced in place. Otherwise the first of the rules' units goes
    // after the last number, so "250-400" becomes "250-400 U", where U is that unit.
    if (d.unit && !d.unitBefore) {
        e.texts.push_back(TextEdit{d.block, d.unit->start, d.unit->length, unit});
    } else {
        if (d.unit) // "Cal 350" becomes "350 Cal": the unit is written after the number
            e.texts.push_back(TextEdit{d.block, d.unit->start, d.numbers.front().range.start - d.unit->start, {}});
        e.texts.push_back(TextEdit{d.block, d.numbers.back().range.end(), 0, QLatin1Char(' ') + unit});
    }
    Fix fix;
    // The description shows the declaration as these edits would leave it, worked out without
    // touching the board.
    const QString after = Edited(d, e.texts);
    fix.description = QStringLiteral("write %1 instead of %2").arg(Quoted(after), Quoted(d.text));
    fix.edits.push_back(std::move(e));
    return fix;
}

bool RoundedAsUsAsks(long long v)
{
    // Values 1 to 4 fail because they must be written as 0; 45 passes, 55 fails and 60 passes.
    if (v < 5)
        return v == 0;
    return v <= 50 ? v % 5 == 0 : v % 10 == 0;
}

// To the nearest value the US rules allow, halves up: below 5 calories is 0,
// up to 50 a multiple of 5, above a multiple of 10.
long long RoundAsUsAsks(long long v)
{
    if (v < 5)
        return 0;
    // Integer division rounds halves up: 47 gives 45, 48 gives 50, 54 gives 50 and 55 gives 60.
    if (v <= 50)
        return (v + 2) / 5 * 5;
    return (v + 5) / 10 * 10;
}

// Only cells holding a price count as sizes, so a cell of other text adds nothing.
int PricedCells(const std::vector<PriceCellParts>& cells)
{
    return int(std::count_if(cells.begin(), cells.end(), [](const PriceCellParts& c) { return c.holdsPrice; }));
}

// What goes with a declaration taken out of a description: the blanks and
// the one separator before it, or after it when it starts the line.
TextRange RemovalOf(const QString& text, const Declaration& d)
{
    qsizetype start = d.range.start;
    qsizetype end = d.range.end();
    // Parentheses enclosing the declaration go with it, so "(350 Cal)" is taken whole.
    if (start > 0 && end < text.size() && text[start - 1] == QLatin1Char('(') && text[end] == QLatin1Char(')')) {
        --start;
        ++end;
    }
    auto isSeparator = [](QChar c) { return QStringLiteral(",;|-\u2013\u2022\u00B7").contains(c); };
    qsizetype before = start;
    // Blanks are taken only up to a newline, so a removal never joins two lines.
    while (before > 0 && text[before - 1].isSpace() && text[before - 1] != QLatin1Char('\n'))
        --before;
    if (before > 0 && isSeparator(text[before - 1])) {
        --before;
        while (before > 0 && text[before - 1].isSpace() && text[before - 1] != QLatin1Char('\n'))
            --before;
    }
    // When other text precedes it on its line, the removal runs from that text's end to the
    // declaration's end; "Fries, 350 Cal" loses ", 350 Cal".
    if (before > 0 && text[before - 1] != QLatin1Char('\n'))
        return TextRange{before, end - before};
    // Nothing before it on its line: take what follows it instead.
    qsizetype after = end;
    // When the declaration starts its line, the blanks and separators after it go instead,
    // stopping at a carriage return.
    while (after < text.size() && (text[after].isSpace() || isSeparator(text[after])) && text[after] != QLatin1Char('\r'))
        ++after;
    return TextRange{start, after - start};
}

std::optional<Fix> SizeFix(const CheckInput& in, const Declaration& d)
{
    // Only a sub-item declaration on a strip with exactly one priced cell and no calorie marker
    // gets a move; the other findings carry no fix.
    if (d.block != TextBlockKind::SubItems)
        return std::nullopt;
    const MenuStrip& strip = in.board.strip(d.strip);
    const std::vector<PriceCellParts> cells = PriceCellsOf(strip.Prices.Text);
    if (cells.size() != 1 || !cells.front().holdsPrice || cells.front().hasMarker)
        return std::nullopt;
    const PriceCellParts& cell = cells.front();
    StripEdit e;
    e.strip = d.strip;
    const TextRange removal = RemovalOf(strip.SubItems.Text, d);
    // Two edits in two blocks: the declaration leaves the sub items, and it is inserted with the
    // marker at the start of the price cell.
    e.texts.push_back(TextEdit{TextBlockKind::SubItems, removal.start, removal.length, {}});
    // Calories before the price ("<"), with the calorie spacing widened so
    // they clear the price.
    e.texts.push_back(TextEdit{TextBlockKind::Prices, cell.cell.start, 0, d.text + CalorieMarkerBefore});
    const DrawnText* price = in.measure.find(d.strip, TextBlockKind::Prices, cell.line, cell.column, false);
    const int pitch = in.measure.geometry.PriceColumnWidth(d.strip);
    if (price && pitch > 0 && strip.PriceTabSpacingFactor > 0.0) {
        // The digit width is the price column pitch divided by the tab factor. The spacing needed,
        // in digits, is the price ink plus a 0.6 em gap, rounded up to 0.2. Example: pitch 120 and
        // factor 4 give 30 px digits; ink 100 and em 50 give 130 / 30 = 4.33, so the spacing is
        // 4.4.
        const double digit = double(pitch) / strip.PriceTabSpacingFactor;
        const double needed = (double(price->ink.Width) + kCalorieGapEm * price->emPixels) / digit;
        const double spacing = std::ceil(needed / kSpacingStep) * kSpacingStep;
        // The spacing only grows; a setting that is already wide enough is left as it is.
        if (spacing > strip.CaloriesSpacingFactor)
            e.caloriesSpacing = spacing;
    }
    Fix fix;
    fix.description = QStringLiteral("move %1 beside the price, at the price's size").arg(Quoted(d.text));
    fix.edits.push_back(std::move(e));
    return fix;
}

} // namespace

void CheckCaloriesMissing(const CheckInput& in, std::vector<Finding>& out)
{
    for (const StripFacts& s : in.strips) {
        const QString& prices = in.board.strip(s.ref).Prices.Text;
        // Skips strips that have a declaration, a statement in the prices, or no priced cell.
        if (!s.declarations.empty() || HoldsAnyStatement(prices) || PricedCells(PriceCellsOf(prices)) == 0)
            continue;
        Finding f = At(s.ref, FindingBlock::Prices, prices,
                       QStringLiteral("%1 has a price but no calories.").arg(in.itemName(s.ref)));
        f.where = in.inkOf(s.ref, TextBlockKind::Prices);
        out.push_back(std::move(f));
    }
}

void CheckCaloriesPerSize(const CheckInput& in, std::vector<Finding>& out)
{
    for (const StripFacts& s : in.strips) {
        const QString& prices = in.board.strip(s.ref).Prices.Text;
        const int sizes = PricedCells(PriceCellsOf(prices));
        // A strip with no calories at all is "calories-missing" already.
        if (sizes < 2 || s.declarations.empty())
            continue;
        // A declaration with range2 set ends the check for its strip.
        if (std::any_of(s.declarations.begin(), s.declarations.end(), [](const Declaration& d) { return d.range2; }))
            continue;
        int values = 0;
        for (const Declaration& d : s.declarations)
            values += int(d.numbers.size());
        // Each number counts as one size: a declaration with two numbers on a strip with three
        // prices gives 2 against 3 and is reported.
        if (values >= sizes)
            continue;
        Finding f = At(s.ref, FindingBlock::Prices, prices,
                       QStringLiteral("%1 has %2 prices but calories for only %3: give each size its calories, "
                                      "or a range such as %4.")
                           .arg(in.itemName(s.ref))
                           .arg(sizes)
                           .arg(values)
                           .arg(Quoted(QStringLiteral("250-400 ") + QString::fromUtf8(in.rules.units.front()))));
        f.where = in.inkOf(s.ref, TextBlockKind::Prices);
        out.push_back(std::move(f));
    }
}

void CheckCaloriesUnit(const CheckInput& in, std::vector<Finding>& out)
{
    for (const StripFacts& s : in.strips)
        for (const Declaration& d : s.declarations) {
            // A declaration passes only when its unit word is one of the jurisdiction's units; one
            // without a unit is reported as well and gets the same fix.
            if (!d.unitWord.isEmpty() && UnitIsOneOf(d.unitWord, in.rules.units))
                continue;
            const QString what = d.unitWord.isEmpty()
                ? QStringLiteral("have no unit")
                : QStringLiteral("are in %1").arg(Quoted(d.unitWord));
            Finding f = At(d.strip, FindingBlockOf(d.block), d.text,
                           QStringLiteral("The calories %1 of %2 %3; %4 boards show them with %5.")
                               .arg(Quoted(d.text), in.itemName(d.strip), what,
                                    QString::fromUtf8(in.rules.caption), UnitChoices(in.rules)));
            f.where = in.inkOf(d);
            f.fix = UnitFix(d, in.rules);
            out.push_back(std::move(f));
        }
}

void CheckCaloriesRounding(const CheckInput& in, std::vector<Finding>& out)
{
    for (const StripFacts& s : in.strips)
        for (const Declaration& d : s.declarations) {
            // kJ are the unit rule's to convert first.
            if (!d.unitWord.isEmpty() && EnergyUnitOf(d.unitWord) == EnergyUnit::KiloJoule)
                continue;
            StripEdit e;
            e.strip = d.strip;
            // Only the unrounded numbers get an edit, and a declaration whose numbers are all
            // rounded is skipped; "347-402" becomes "350-400".
            for (const CalorieNumber& n : d.numbers)
                if (!RoundedAsUsAsks(n.value))
                    e.texts.push_back(TextEdit{d.block, n.range.start, n.range.length,
                                               FormatCalories(RoundAsUsAsks(n.value), n.thousandsComma)});
            if (e.texts.empty())
                continue;
            const QString rounded = Edited(d, e.texts);
            Finding f = At(d.strip, FindingBlockOf(d.block), d.text,
                           QStringLiteral("The calories %1 of %2 are not rounded the way US rules ask "
                                          "(to 5 up to 50, to 10 above): %3.")
                               .arg(Quoted(d.text), in.itemName(d.strip), Quoted(rounded)));
            f.where = in.inkOf(d);
            Fix fix;
            fix.description = QStringLiteral("write %1 instead of %2").arg(Quoted(rounded), Quoted(d.text));
            fix.edits.push_back(std::move(e));
            f.fix = std::move(fix);
            out.push_back(std::move(f));
        }
}

void CheckCaloriesSize(const CheckInput& in, std::vector<Finding>& out)
{
    // Under NewSouthWales a declaration is compared with the price alone, never with the name.
    const bool priceOnly = in.rules.id == Jurisdiction::NewSouthWales;
    for (const StripFacts& s : in.strips) {
        const MenuStrip& strip = in.board.strip(s.ref);
        const bool priced = PricedCells(PriceCellsOf(strip.Prices.Text)) > 0;
        // A strip without a priced cell has no price size to meet, so 0 leaves the price out of
        // the comparison.
        const double priceEm = priced ? in.measure.emOf(s.ref, TextBlockKind::Prices) : 0.0;
        const double nameEm = in.measure.emOf(s.ref, TextBlockKind::MainItem);
        for (const Declaration& d : s.declarations) {
            const DrawnText* t = in.drawnOf(d);
            if (!t)
                continue;
            // A declaration in the name is compared with the price only.
            const bool withName = !priceOnly && d.block != TextBlockKind::MainItem && nameEm > 0.0;
            // least becomes the smaller of the price and name ems that apply, and 0 means there is
            // nothing to compare against.
            double least = 0.0;
            QString what;
            if (priceEm > 0.0) {
                least = priceEm;
                what = QStringLiteral("price");
            }
            if (withName && (least == 0.0 || nameEm < least)) {
                least = nameEm;
                what = QStringLiteral("name");
            }
            // A relative margin of one millionth lets equal sizes pass. Example: price em 40 and
            // name em 36 give least 36, so a declaration at 30 pixels is reported against the
            // name.
            if (least == 0.0 || t->emPixels >= least * (1.0 - 1e-6))
                continue;
            Finding f = At(d.strip, FindingBlockOf(d.block), d.text,
                           QStringLiteral("The calories %1 of %2 are written smaller than its %3 "
                                          "(%4 against %5 pixels).")
                               .arg(Quoted(d.text), in.itemName(d.strip), what)
                               .arg(t->emPixels, 0, 'f', 0)
                               .arg(least, 0, 'f', 0));
            f.where = in.inkOf(d);
            f.fix = SizeFix(in, d);
            out.push_back(std::move(f));
        }
    }
}

void CheckCaloriesColour(const CheckInput& in, std::vector<Finding>& out)
{
    for (const StripFacts& s : in.strips) {
        const std::vector<const DrawnText*> name = in.measure.textsOf(s.ref, TextBlockKind::MainItem);
        if (name.empty())
            continue;
        const MenuStrip& strip = in.board.strip(s.ref);
        // The name's first drawn string gives its colour, and its contrast is taken against the
        // mean background under the name's ink.
        const QColor nameColour = name.front()->color;
        const double nameContrast =
            ContrastRatio(nameColour, in.colourUnder(s.ref, in.inkOf(s.ref, TextBlockKind::MainItem)));
        for (const Declaration& d : s.declarations) {
            const DrawnText* t = in.drawnOf(d);
            // In the name's own colour a declaration is as conspicuous as the
            // name, whatever the photograph does under each of them.
            if (!t || d.block == TextBlockKind::MainItem || t->color == nameColour)
                continue;
            const RectF ink = in.inkOf(d);
            const double contrast = ContrastRatio(t->color, in.colourUnder(s.ref, ink));
            // Falling up to 5% short is allowed: against a name contrast of 7.0, a declaration
            // passes at 6.65 and is reported at 6.6.
            if (contrast >= nameContrast * (1.0 - kContrastTolerance))
                continue;
            Finding f = At(d.strip, FindingBlockOf(d.block), d.text,
                           QStringLiteral("The calories %1 of %2 stand out less than its name "
                                          "(contrast %3:1 against %4:1).")
                               .arg(Quoted(d.text), in.itemName(d.strip))
                               .arg(contrast, 0, 'f', 1)
                               .arg(nameContrast, 0, 'f', 1));
            f.where = ink;
            // The white print draws every text in its own fixed colours: a
            // colour given here would change nothing there.
            if (!in.measure.whitePrint) {
                StripEdit e;
                e.strip = d.strip;
                // A calorie part takes the name's colour as its separate calorie colour; any other
                // declaration recolours its whole block.
                if (d.caloriePart)
                    e.caloriesColor = strip.MainItem.TextColor;
                else
                    e.textColor = std::pair{d.block, strip.MainItem.TextColor};
                Fix fix;
                fix.description = d.caloriePart
                    ? QStringLiteral("show the calories in the colour of the name")
                    : QStringLiteral("show the %1 in the colour of the name").arg(BlockNoun(d.block));
                fix.edits.push_back(std::move(e));
                f.fix = std::move(fix);
            }
            out.push_back(std::move(f));
        }
    }
}

void CheckCaloriesObscured(const CheckInput& in, std::vector<Finding>& out)
{
    for (const StripFacts& s : in.strips)
        for (const Declaration& d : s.declarations) {
            const DrawnText* t = in.drawnOf(d);
            if (!t)
                continue;
            const RectF ink = in.inkOf(d);
            QString why;
            // Leaving the board is checked first; otherwise the first area of another strip that
            // is drawn at or after the declaration and overlaps its ink names the cause. These
            // findings carry no fix.
            if (BoxLeavesBoard(ink, in.measure)) {
                why = QStringLiteral("runs off the edge of the board");
            } else {
                for (const DrawnArea& a : in.measure.drawn.areas) {
                    if (a.strip == d.strip || a.order < t->order || !BoxesOverlap(a.box, ink))
                        continue;
                    why = QStringLiteral("is partly hidden under the %1 of %2")
                              .arg(a.kind == DrawnAreaKind::Picture ? QStringLiteral("picture")
                                                                    : QStringLiteral("colour box"),
                                   in.itemName(a.strip));
                    break;
                }
            }
            if (why.isEmpty())
                continue;
            Finding f = At(d.strip, FindingBlockOf(d.block), d.text,
                           QStringLiteral("The calories %1 of %2 %3.").arg(Quoted(d.text), in.itemName(d.strip), why));
            f.where = ink;
            out.push_back(std::move(f));
        }
}

} // namespace sw
