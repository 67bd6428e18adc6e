/*
 * Builds the status-line texts for a selected strip. StripDisplayName names the strip by the first
 * usable line of its main item, then its sub items, then its board place; SelectionStatus and
 * GroupMemberStatus append the selected part or the group's member count to that name.
 */
#include "editor/status_texts.h"

#include "render/markup.h"

namespace sw {

namespace {

// A long main item would push the rest of the message out of the line.
constexpr int kLongestName = 40;

// A placeholder counts as no text. Otherwise the first line is kept, with its CR dropped and
// spaces collapsed; a 45-character line becomes 39 characters, trimmed, plus an ellipsis.
QString FirstLine(const QString& text)
{
    if (IsPlaceholderText(text))
        return {};
    QString line = text.section(QLatin1Char('\n'), 0, 0);
    line.remove(QLatin1Char('\r'));
    line = line.simplified();
    if (line.size() > kLongestName)
        line = line.left(kLongestName - 1).trimmed() + QChar(0x2026);
    return line;
}

QString PartName(SelectedPart part)
{
    switch (part) {
    case SelectedPart::MainItem:
        return QStringLiteral("main item");
    case SelectedPart::SubItems:
        return QStringLiteral("sub items");
    case SelectedPart::Prices:
        return QStringLiteral("prices");
    case SelectedPart::Picture:
        return QStringLiteral("picture");
    case SelectedPart::Background:
        return QStringLiteral("background");
    }
    return {};
}

} // namespace

QString StripDisplayName(const MenuStrip& strip, StripRef ref)
{
    for (const QString* text : {&strip.MainItem.Text, &strip.SubItems.Text}) {
        const QString line = FirstLine(*text);
        if (!line.isEmpty())
            return line;
    }
    // Column and row count from 1: ref Column 0, Row 2 gives "Column 1, row 3".
    return QStringLiteral("Column %1, row %2").arg(ref.Column + 1).arg(ref.Row + 1);
}

QString SelectionStatus(const MenuStrip& strip, StripRef ref, SelectedPart part)
{
    return StripDisplayName(strip, ref) + QStringLiteral(": ") + PartName(part);
}

QString SelectionStatus(const MenuStrip& strip, StripRef ref, int block)
{
    // Any block other than 1 or 2, negative ones included, is named as the main item.
    const SelectedPart part = block == 1 ? SelectedPart::SubItems
                            : block == 2 ? SelectedPart::Prices
                                         : SelectedPart::MainItem;
    return SelectionStatus(strip, ref, part);
}

QString GroupMemberStatus(const MenuStrip& strip, StripRef ref, int members)
{
    return StripDisplayName(strip, ref)
        + (members == 1 ? QStringLiteral(": in the group (1 item)") : QStringLiteral(": in the group (%1 items)").arg(members));
}

} // namespace sw
