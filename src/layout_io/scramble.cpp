/*
 * Text helpers for layout documents. One pair drops the selection marker from a string or from
 * every prices text of a board. Scramble and Unscramble are exact inverses: they reverse the code
 * units and shift each one by one, wrapping at 16 bits. The UTF-16LE conversions carry no byte
 * order mark and invert each other for any string.
 */
#include "layout_io/scramble.h"

#include "model/board.h"

#include <algorithm>

namespace sw {

namespace {

constexpr QChar kSelectionMarker = QLatin1Char('~');

} // namespace

QString RemoveSelectionMarkers(QString text)
{
    text.remove(kSelectionMarker);
    return text;
}

void RemoveSelectionMarkers(MenuBoard& board)
{
    // Walks the whole grid, not just the used range, so marks in strips outside the board's
    // current size are removed too.
    for (int c = 0; c < MenuBoard::GridColumns; ++c)
        for (int r = 0; r < MenuBoard::GridRows; ++r) {
            // Only a text that holds one is written to: the others stay shared.
            QString& t = board.strip(c, r).Prices.Text;
            if (t.contains(kSelectionMarker))
                t.remove(kSelectionMarker);
        }
}

QString Scramble(const QString& text)
{
    // Output i takes input n-1-i plus one, so "ab" becomes "cb", and 0xFFFF wraps to 0.
    QString out(text.size(), Qt::Uninitialized);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i)
        out[i] = QChar(static_cast<char16_t>(text.at(n - 1 - i).unicode() + 1u));
    return out;
}

QString Unscramble(const QString& text)
{
    QString out(text.size(), Qt::Uninitialized);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i)
        out[i] = QChar(static_cast<char16_t>(text.at(n - 1 - i).unicode() - 1u));
    return out;
}

QByteArray ToUtf16LeBytes(const QString& text)
{
    QByteArray bytes;
    bytes.resize(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        // The low byte comes first: 'A' (0x0041) gives the bytes 0x41 then 0x00.
        bytes[2 * i] = static_cast<char>(u & 0xFF);
        bytes[2 * i + 1] = static_cast<char>((u >> 8) & 0xFF);
    }
    return bytes;
}

QString FromUtf16LeBytes(const QByteArray& bytes)
{
    // Integer division drops an odd trailing byte; 5 bytes give 2 code units.
    const qsizetype units = bytes.size() / 2;
    QString out(units, Qt::Uninitialized);
    for (qsizetype i = 0; i < units; ++i) {
        const auto lo = static_cast<unsigned char>(bytes[2 * i]);
        const auto hi = static_cast<unsigned char>(bytes[2 * i + 1]);
        out[i] = QChar(static_cast<char16_t>(lo | (hi << 8)));
    }
    return out;
}

} // namespace sw
