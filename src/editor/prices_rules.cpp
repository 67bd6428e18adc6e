#include "editor/prices_rules.h"

#include "render/markup.h"

#include <algorithm>

namespace sw {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// Removes every `c`, moving the caret left past the removed ones before it.
void RemoveChar(PricesText& e, QChar c)
{
    QString out;
    out.reserve(e.Text.size());
    int caret = e.Caret;
    for (int i = 0; i < int(e.Text.size()); ++i) {
        if (e.Text.at(i) == c) {
            if (i < e.Caret)
                --caret;
            continue;
        }
        out.append(e.Text.at(i));
    }
    e.Text = out;
    e.Caret = caret;
}

int LineBreaks(const QString& text) { return int(text.count(kLineBreak)); }

// The calorie markers beyond the first of each cell (a cell ends after a "^"
// or a line break), over the whole text.
int ExtraCalorieMarks(const QString& text)
{
    int extra = 0;
    int inCell = 0;
    for (int i = 0; i < int(text.size()); ++i) {
        const QChar ch = text.at(i);
        if (ch == CalorieMarkerBefore || ch == CalorieMarkerAfter) {
            if (++inCell > 1)
                ++extra;
        } else if (ch == TabMarker || (ch == QLatin1Char('\n') && i > 0 && text.at(i - 1) == QLatin1Char('\r'))) {
            inCell = 0;
        }
    }
    return extra;
}

// The first rule the edit breaks that the previous text kept.
PricesRefusal BrokenRule(const QString& previous, const QString& edited)
{
    if (edited.count(SelectionMarker) > previous.count(SelectionMarker))
        return PricesRefusal::SelectionMarker;
    if (edited.count(QLatin1Char('\\')) > previous.count(QLatin1Char('\\')))
        return PricesRefusal::Backslash;
    if (LineBreaks(edited) >= kMaxPricesLines && LineBreaks(edited) > LineBreaks(previous))
        return PricesRefusal::ThirdLine;
    if (ExtraCalorieMarks(edited) > ExtraCalorieMarks(previous))
        return PricesRefusal::CalorieMark;
    return PricesRefusal::None;
}

} // namespace

PricesText NormalizeCalorieMarkersAt(const QString& text, int caret, int at)
{
    PricesText e{text, caret};
    const int size = int(text.size());
    at = std::clamp(at, 0, std::max(size - 1, 0));
    // The piece holding `at`: it starts after the previous "^" or line break
    // and ends after the next one.
    int start = 0;
    for (int i = 0; i < at; ++i) {
        if (text.at(i) == TabMarker)
            start = i + 1;
        else if (text.mid(i, 2) == kLineBreak)
            start = i + 2;
    }
    if (start > at)
        return e; // `at` is a line break's LF: no cell of its own
    int end = size;
    for (int i = start; i < size; ++i) {
        if (text.at(i) == TabMarker) {
            end = i + 1;
            break;
        }
        if (text.mid(i, 2) == kLineBreak) {
            end = i + 2;
            break;
        }
    }
    QString out = text.left(start);
    bool seen = false;
    int newCaret = caret;
    for (int i = start; i < end; ++i) {
        const QChar ch = text.at(i);
        if (ch == CalorieMarkerBefore || ch == CalorieMarkerAfter) {
            if (seen) {
                if (i < caret)
                    --newCaret;
                continue;
            }
            seen = true;
        }
        out.append(ch);
    }
    out.append(text.mid(end));
    e.Text = out;
    e.Caret = newCaret;
    return e;
}

PricesText ApplyPricesRules(const QString& previous, const QString& edited, int caret)
{
    // Refused whole, with the caret where it was before the edit. A text that
    // came with more lines (an older layout) can still be edited.
    if (const PricesRefusal broken = BrokenRule(previous, edited); broken != PricesRefusal::None) {
        const int grown = int(edited.size()) - int(previous.size());
        return PricesText{previous, std::clamp(caret - grown, 0, int(previous.size())), broken};
    }
    PricesText e{edited, std::clamp(caret, 0, int(edited.size()))};
    RemoveChar(e, SelectionMarker);
    RemoveChar(e, QLatin1Char('\\'));
    if (e.Text != edited)
        e.Refusal = edited.contains(QLatin1Char('\\')) ? PricesRefusal::Backslash : PricesRefusal::SelectionMarker;
    // The cell being typed in is the one holding the character before the caret.
    PricesText n = NormalizeCalorieMarkersAt(e.Text, e.Caret, e.Caret - 1);
    n.Refusal = n.Text != e.Text ? PricesRefusal::CalorieMark : e.Refusal;
    return n;
}

} // namespace sw
