// Layout problems, checked whatever rules are chosen: texts running into
// another strip's texts or off the board, and pictures the layout lacks.
#include "checks/check_input.h"

#include "layout_io/document_paths.h"
#include "render/strip_picture.h"

#include <QFileInfo>
#include <algorithm>
#include <set>
#include <tuple>

namespace sw {

// Reports each pair of texts from different strips whose ink boxes overlap, once from each side,
// so both strips get a finding naming the other.
void CheckTextOverlap(const CheckInput& in, std::vector<Finding>& out)
{
    const std::vector<DrawnText>& texts = in.measure.drawn.texts;
    // Swept from the top: a board has many more rows than columns, so few
    // texts share a text's height.
    std::vector<size_t> byTop;
    // Texts with empty ink draw nothing, so they cannot run into anything.
    for (size_t i = 0; i < texts.size(); ++i)
        if (!texts[i].ink.IsEmpty())
            byTop.push_back(i);
    std::sort(byTop.begin(), byTop.end(), [&](size_t a, size_t b) { return texts[a].ink.Y < texts[b].ink.Y; });

    // One finding at each strip involved: (strip, block, other strip) -> the other's block.
    std::map<std::tuple<int, int, int, int, int>, TextBlockKind> pairs;
    // Each text is compared only with texts below it in the top-sorted order, so each pair is met
    // once.
    for (size_t i = 0; i < byTop.size(); ++i) {
        const DrawnText& a = texts[byTop[i]];
        for (size_t j = i + 1; j < byTop.size(); ++j) {
            const DrawnText& b = texts[byTop[j]];
            // The list is sorted by top, so once b starts at or below a's bottom every later text
            // does too; with a at Y 100 to 130, a b at Y 130 ends the scan.
            if (b.ink.Y >= a.ink.Bottom())
                break;
            // Blocks of the same strip may touch each other without a finding.
            if (a.strip == b.strip || !BoxesOverlap(a.ink, b.ink))
                continue;
            // The key leaves out the other strip's block, so when one block runs into two blocks
            // of the same strip, emplace keeps the first block met and only one finding results.
            pairs.emplace(std::tuple{a.strip.Column, a.strip.Row, int(a.block), b.strip.Column, b.strip.Row}, b.block);
            pairs.emplace(std::tuple{b.strip.Column, b.strip.Row, int(b.block), a.strip.Column, a.strip.Row}, a.block);
        }
    }
    // The map is ordered by column, row and block, so findings come out in that order rather than
    // in drawing order.
    for (const auto& [key, otherBlock] : pairs) {
        const auto [c, r, block, oc, orow] = key;
        const StripRef strip{c, r};
        const StripRef other{oc, orow};
        const TextBlockKind kind = TextBlockKind(block);
        Finding f;
        f.strip = strip;
        f.block = FindingBlockOf(kind);
        f.text = in.board.strip(strip).block(kind).Text;
        // Column and row are shown counted from 1.
        f.message = QStringLiteral("The %1 of %2 runs into the %3 of %4 (column %5, row %6).")
                        .arg(BlockNoun(kind), in.itemName(strip), BlockNoun(otherBlock), in.itemName(other))
                        .arg(other.Column + 1)
                        .arg(other.Row + 1);
        f.where = in.inkOf(strip, kind);
        out.push_back(std::move(f));
    }
}

// Gives one finding for each strip block whose ink runs off the board, however many of its drawn
// texts do.
void CheckTextOffBoard(const CheckInput& in, std::vector<Finding>& out)
{
    std::set<std::tuple<int, int, int>> seen;
    for (const DrawnText& t : in.measure.drawn.texts) {
        // The seen set is only filled when a box leaves the board, since the insert is not reached
        // otherwise; a second text of the same block then fails the insert and is skipped.
        if (!BoxLeavesBoard(t.ink, in.measure) || !seen.insert({t.strip.Column, t.strip.Row, int(t.block)}).second)
            continue;
        Finding f;
        f.strip = t.strip;
        f.block = FindingBlockOf(t.block);
        f.text = in.board.strip(t.strip).block(t.block).Text;
        f.message = QStringLiteral("The %1 of %2 runs off the edge of the board.")
                        .arg(BlockNoun(t.block), in.itemName(t.strip));
        f.where = in.inkOf(t.strip, t.block);
        out.push_back(std::move(f));
    }
}

void CheckPictureMissing(const CheckInput& in, std::vector<Finding>& out)
{
    for (const StripFacts& s : in.strips) {
        const QString& name = in.board.strip(s.ref).SubImageFileName;
        // A strip without a picture name needs no file; otherwise the path PictureFileToLoad gives
        // must be an existing regular file, and a directory counts as missing.
        if (name.isEmpty() || QFileInfo(PictureFileToLoad(name, false)).isFile())
            continue;
        Finding f;
        f.strip = s.ref;
        f.block = FindingBlock::Picture;
        // Only the file name of the stored path is shown, not its folders.
        f.text = StoredPathFileName(name);
        f.message = QStringLiteral("%1 shows the picture %2, which the layout does not hold.")
                        .arg(in.itemName(s.ref), Quoted(StoredPathFileName(name)));
        out.push_back(std::move(f));
    }
}

} // namespace sw
