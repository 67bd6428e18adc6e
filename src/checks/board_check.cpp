#include "checks/board_check.h"

#include "checks/check_input.h"

#include <algorithm>
#include <map>
#include <set>

namespace sw {

namespace {

// A fix may open the way for another (a converted value then rounded, a
// second statement written once the first took its strip); a few rounds
// reach the end, and a fix that keeps undoing another cannot loop forever.
constexpr int kFixRounds = 6;

int BlockOrder(FindingBlock b)
{
    switch (b) {
    case FindingBlock::Board: return 0;
    case FindingBlock::Main: return 1;
    case FindingBlock::Sub: return 2;
    case FindingBlock::Prices: return 3;
    case FindingBlock::Picture: return 4;
    }
    return 5;
}

bool CollidesWith(const TextEdit& a, const TextEdit& b)
{
    if (a.block != b.block)
        return false;
    if (a.length == 0 && b.length == 0)
        return a.start == b.start;
    if (a.length == 0)
        return b.start < a.start && a.start < b.start + b.length;
    if (b.length == 0)
        return a.start < b.start && b.start < a.start + a.length;
    return a.start < b.start + b.length && b.start < a.start + a.length;
}

// The single values an edit sets, each by the slot it takes in its strip:
// the calorie colour, the three blocks' text colours, their scales and the
// calorie spacing.
std::vector<std::pair<int, double>> FieldsOf(const StripEdit& e)
{
    std::vector<std::pair<int, double>> fields;
    if (e.caloriesColor)
        fields.emplace_back(0, *e.caloriesColor);
    if (e.textColor)
        fields.emplace_back(1 + int(e.textColor->first), e.textColor->second);
    if (e.scale)
        fields.emplace_back(4 + int(e.scale->first), e.scale->second);
    if (e.caloriesSpacing)
        fields.emplace_back(7, *e.caloriesSpacing);
    return fields;
}

// Everything taken so far, to turn away a fix that would collide with it.
struct Taken {
    std::map<std::pair<int, int>, std::vector<TextEdit>> texts;
    std::map<std::tuple<int, int, int>, double> fields; // (strip, field) -> value
    std::set<std::pair<int, int>> written;              // cells written whole

    static std::pair<int, int> Key(StripRef r) { return {r.Column, r.Row}; }

    bool fieldFree(StripRef r, int field, double value) const
    {
        const auto it = fields.find({r.Column, r.Row, field});
        return it == fields.end() || it->second == value;
    }

    bool accepts(const Fix& fix, const MenuBoard& board) const
    {
        for (const StripEdit& e : fix.edits) {
            if (!board.isInUsedRange(e.strip))
                return false;
            const auto key = Key(e.strip);
            if (e.newStrip && (IsStripInUse(board.strip(e.strip)) || written.count(key) || texts.count(key)))
                return false;
            if (!e.newStrip && written.count(key))
                return false;
            if (const auto it = texts.find(key); it != texts.end())
                for (const TextEdit& mine : e.texts)
                    for (const TextEdit& theirs : it->second)
                        if (CollidesWith(mine, theirs))
                            return false;
            for (const auto& [field, value] : FieldsOf(e))
                if (!fieldFree(e.strip, field, value))
                    return false;
        }
        return true;
    }

    void take(const Fix& fix)
    {
        for (const StripEdit& e : fix.edits) {
            const auto key = Key(e.strip);
            if (e.newStrip)
                written.insert(key);
            auto& list = texts[key];
            list.insert(list.end(), e.texts.begin(), e.texts.end());
            for (const auto& [field, value] : FieldsOf(e))
                fields[{e.strip.Column, e.strip.Row, field}] = value;
        }
    }
};

void Apply(MenuStrip& strip, const StripEdit& e)
{
    if (e.newStrip) {
        strip = *e.newStrip;
        return;
    }
    if (e.caloriesColor)
        strip.CaloriesTextColor = *e.caloriesColor;
    if (e.textColor)
        strip.block(e.textColor->first).TextColor = e.textColor->second;
    if (e.scale)
        strip.block(e.scale->first).ScaleFactor = e.scale->second;
    if (e.caloriesSpacing)
        strip.CaloriesSpacingFactor = *e.caloriesSpacing;
}

void ApplyTextEdits(MenuStrip& strip, std::vector<TextEdit> edits)
{
    // From the end backwards, so every offset still points where it did; at
    // one place a replacement goes before an insertion, which then lands in
    // front of what replaced it.
    std::sort(edits.begin(), edits.end(), [](const TextEdit& a, const TextEdit& b) {
        if (a.block != b.block)
            return int(a.block) < int(b.block);
        return a.start != b.start ? a.start > b.start : a.length > b.length;
    });
    for (const TextEdit& t : edits)
        strip.block(t.block).Text.replace(t.start, t.length, t.replacement);
}

} // namespace

const char* FindingBlockKey(FindingBlock block)
{
    switch (block) {
    case FindingBlock::Main: return "main";
    case FindingBlock::Sub: return "sub";
    case FindingBlock::Prices: return "prices";
    case FindingBlock::Picture: return "picture";
    case FindingBlock::Board: return "board";
    }
    return "board";
}

FindingBlock FindingBlockOf(TextBlockKind kind)
{
    switch (kind) {
    case TextBlockKind::MainItem: return FindingBlock::Main;
    case TextBlockKind::SubItems: return FindingBlock::Sub;
    case TextBlockKind::Prices: return FindingBlock::Prices;
    }
    return FindingBlock::Prices;
}

QString Finding::key() const
{
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(rule)
        .arg(strip.Column)
        .arg(strip.Row)
        .arg(QLatin1String(FindingBlockKey(block)), text);
}

int BoardCheck::fixableCount() const
{
    return int(std::count_if(findings.begin(), findings.end(), [](const Finding& f) { return f.fixable(); }));
}

BoardCheck CheckBoard(const MenuBoard& board, const BoardMeasure& measure, Jurisdiction rules)
{
    BoardCheck check;
    check.rules = rules;
    const CheckInput input(board, measure, RulesOf(rules));
    for (const CheckRule& rule : AllCheckRules()) {
        if (!(rule.jurisdictions & JurisdictionBit(rules)))
            continue;
        const size_t first = check.findings.size();
        rule.check(input, check.findings);
        for (size_t i = first; i < check.findings.size(); ++i) {
            Finding& f = check.findings[i];
            f.rule = QString::fromLatin1(rule.id);
            if (!f.message.isEmpty())
                f.message[0] = f.message[0].toUpper();
        }
    }
    // By place: the board first, then strip by strip as the items file lists
    // them (columns outer, rows inner), each strip's findings in rule order.
    std::stable_sort(check.findings.begin(), check.findings.end(), [](const Finding& a, const Finding& b) {
        if (a.strip.Column != b.strip.Column)
            return a.strip.Column < b.strip.Column;
        if (a.strip.Row != b.strip.Row)
            return a.strip.Row < b.strip.Row;
        return BlockOrder(a.block) < BlockOrder(b.block);
    });
    return check;
}

QString FindingLine(const Finding& f)
{
    const int column = f.onBoard() ? 0 : f.strip.Column + 1;
    const int row = f.onBoard() ? 0 : f.strip.Row + 1;
    return QStringLiteral("%1,%2 %3: %4").arg(column).arg(row).arg(f.rule, f.message);
}

QString FindingPlace(const Finding& f)
{
    if (f.onBoard())
        return QStringLiteral("the whole board");
    return QStringLiteral("column %1, row %2").arg(f.strip.Column + 1).arg(f.strip.Row + 1);
}

std::vector<const Finding*> ApplyFixes(MenuBoard& board, std::span<const Finding> findings,
                                       const std::function<void(StripRef)>& beforeChange)
{
    Taken taken;
    std::vector<const Finding*> applied;
    for (const Finding& f : findings) {
        if (!f.fix || !taken.accepts(*f.fix, board))
            continue;
        taken.take(*f.fix);
        applied.push_back(&f);
    }
    std::set<std::pair<int, int>> announced;
    for (const Finding* f : applied)
        for (const StripEdit& e : f->fix->edits) {
            if (announced.insert(Taken::Key(e.strip)).second && beforeChange)
                beforeChange(e.strip);
            Apply(board.strip(e.strip), e);
        }
    // The text edits of each strip, as taken, go in together.
    for (auto& [key, edits] : taken.texts)
        ApplyTextEdits(board.strip(key.first, key.second), std::move(edits));
    return applied;
}

FixRun FixBoard(MenuBoard& board, const Bitmap& background, Jurisdiction rules,
                const std::function<void(StripRef)>& beforeChange)
{
    FixRun run;
    std::set<std::pair<int, int>> announced;
    auto announce = [&](StripRef r) {
        if (announced.insert({r.Column, r.Row}).second && beforeChange)
            beforeChange(r);
    };
    for (int round = 0; round < kFixRounds; ++round) {
        run.after = CheckBoard(board, MeasureBoard(board, background), rules);
        if (run.after.fixableCount() == 0)
            return run;
        // Strips first: a statement written now would take its size from
        // declarations a fix is about to move or enlarge.
        std::vector<Finding> now;
        const bool stripsLeft = std::any_of(run.after.findings.begin(), run.after.findings.end(),
                                            [](const Finding& f) { return f.fixable() && !f.onBoard(); });
        for (const Finding& f : run.after.findings)
            if (f.fixable() && (!stripsLeft || !f.onBoard()))
                now.push_back(f);
        const std::vector<const Finding*> applied = ApplyFixes(board, now, announce);
        if (applied.empty())
            return run;
        for (const Finding* f : applied)
            run.fixed.push_back(*f);
    }
    run.after = CheckBoard(board, MeasureBoard(board, background), rules);
    return run;
}

} // namespace sw
