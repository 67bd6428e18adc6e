// libFuzzer target for the board check's reading of a strip's texts: the
// bytes are a strip's name, description and prices (split at the first two
// NUL bytes), read for calorie declarations, price cells and statements.
// Every declaration must point at its own text, its numbers inside it.
// Build: see fuzz/README.md.
#include "checks/declarations.h"
#include "model/board.h"

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool Within(const sw::TextRange& inner, const sw::TextRange& outer)
{
    return inner.start >= outer.start && inner.end() <= outer.end();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<QByteArray> parts = bytes.split('\0');
    sw::MenuStrip strip;
    strip.MainItem.Text = QString::fromUtf8(parts.value(0));
    strip.SubItems.Text = QString::fromUtf8(parts.value(1));
    strip.Prices.Text = QString::fromUtf8(parts.value(2));

    for (const sw::Declaration& d : sw::FindDeclarations(strip, {0, 0})) {
        const QString& text = strip.block(d.block).Text;
        Require(d.range.start >= 0 && d.range.end() <= text.size() && text.mid(d.range.start, d.range.length) == d.text);
        Require(!d.numbers.empty() && d.numbers.size() <= 2 && d.range2 == (d.numbers.size() == 2));
        for (const sw::CalorieNumber& n : d.numbers)
            Require(Within(n.range, d.range) && n.value >= 0);
        if (d.unit)
            Require(Within(*d.unit, d.range) && text.mid(d.unit->start, d.unit->length) == d.unitWord);
    }
    for (const sw::PriceCellParts& c : sw::PriceCellsOf(strip.Prices.Text)) {
        Require(c.cell.start >= 0 && c.cell.end() <= strip.Prices.Text.size());
        Require(Within(c.normal, c.cell) && Within(c.calories, c.cell));
    }
    (void)sw::HoldsAnyStatement(strip.SubItems.Text);
    return 0;
}
