#include "layout_io/document_reader.h"

#include "layout_io/document_paths.h"
#include "layout_io/document_values.h"
#include "layout_io/scramble.h"
#include "platform/files.h"

#include <QHash>
#include <QList>
#include <memory>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace sw {

namespace {

// Tags whose presence tells a layout document from any other file.
constexpr QStringView kLayoutTags[] = {
    u"<MenuData>", u"<ApplicationData>", u"<MenuGeneralData>", u"<NumberOfColumns>",
    u"<NumberOfRows>", u"<WhitePrintBackground>", u"<BackgroundFileName>", u"<StripsData>",
};

constexpr int kMaxSpacingSteps = 100000;
constexpr qsizetype kLongestPath = 4096;
constexpr qsizetype kLongestFamily = 1024;

bool LooksLikeLayout(QStringView text)
{
    return std::any_of(std::begin(kLayoutTags), std::end(kLayoutTags),
                       [&](QStringView tag) { return text.contains(tag); });
}

// The strip values are found by the same first-occurrence search as every
// other value, but a board has up to 1600 cells and searching the whole
// document from its start for each would be quadratic. One pass records the
// first "<Strip...>" of every spelling and the places of every "</Strip...>".
class StripIndex {
public:
    explicit StripIndex(QStringView text) : text_(text)
    {
        static constexpr QStringView kOpen = u"<Strip";
        for (qsizetype at = text.indexOf(kOpen); at >= 0; at = text.indexOf(kOpen, at + 1))
            record(at, false);
        static constexpr QStringView kClose = u"</Strip";
        for (qsizetype at = text.indexOf(kClose); at >= 0; at = text.indexOf(kClose, at + 1))
            record(at, true);
    }

    QStringView value(int column, int row) const
    {
        const QString tag = QString::asprintf("Strip%d-%d", column, row);
        const auto open = firstOpen_.constFind(tag);
        if (open == firstOpen_.cend())
            return {};
        const qsizetype start = open.value() + tag.size() + 2;
        const auto close = closes_.constFind(tag);
        if (close == closes_.cend())
            return {};
        const auto it = std::lower_bound(close->cbegin(), close->cend(), start);
        if (it == close->cend())
            return {};
        return text_.mid(start, *it - start);
    }

private:
    // Our tags are short; anything longer cannot match one.
    static constexpr qsizetype kLongestTag = 32;

    void record(qsizetype at, bool closing)
    {
        const qsizetype nameStart = at + (closing ? 2 : 1);
        const qsizetype end = text_.mid(nameStart, kLongestTag).indexOf(u'>');
        if (end < 0)
            return;
        const QString name = text_.mid(nameStart, end).toString();
        if (closing)
            closes_[name].append(at); // positions arrive in increasing order
        else if (!firstOpen_.contains(name))
            firstOpen_.insert(name, at);
    }

    QStringView text_;
    QHash<QString, qsizetype> firstOpen_;
    QHash<QString, QList<qsizetype>> closes_;
};

// Every value inside a strip is found by the first-occurrence search of
// FindValue, restricted to the strip's (or block's) content. Done literally,
// each search scans on until it finds its tag, and a strip whose closing tag
// is missing or far away (every "<Strip...>" opened first and all closed at
// the end) makes every one of the forty searches of every cell scan the rest
// of the document. One pass records where each tag the strips use opens and
// closes; a search is then two binary searches, with the same answer.
class TagIndex {
public:
    explicit TagIndex(QStringView text) : text_(text)
    {
        for (qsizetype i = 0; i < kTagCount; ++i)
            byName_.insert(kStripTags[i], int(i));
        for (qsizetype at = text.indexOf(u'<'); at >= 0; at = text.indexOf(u'<', at + 1)) {
            const bool closing = at + 1 < text.size() && text[at + 1] == u'/';
            const qsizetype nameStart = at + (closing ? 2 : 1);
            const qsizetype end = text.mid(nameStart, kLongestTag + 1).indexOf(u'>');
            if (end <= 0)
                continue;
            const auto tag = byName_.constFind(text.mid(nameStart, end));
            if (tag == byName_.cend())
                continue;
            (closing ? closes_ : opens_)[std::size_t(tag.value())].push_back(at);
        }
    }

    // FindValue(within, tag) for a view into the indexed text.
    QStringView find(QStringView within, QStringView tag) const
    {
        const auto found = byName_.constFind(tag);
        const qsizetype from = within.data() - text_.data();
        if (found == byName_.cend() || from < 0 || from + within.size() > text_.size())
            return FindValue(within, tag);
        const qsizetype to = from + within.size();
        const auto index = std::size_t(found.value());
        const qsizetype open = firstAtOrAfter(opens_[index], from, to, tag.size() + 2);
        if (open < 0)
            return {};
        const qsizetype start = open + tag.size() + 2;
        const qsizetype close = firstAtOrAfter(closes_[index], start, to, tag.size() + 3);
        if (close < 0)
            return {};
        return text_.mid(start, close - start);
    }

    // The text of a value as a string. A crafted document can make many
    // strips share one huge value; they then share one copy of it.
    QString string(QStringView value)
    {
        if (value.isEmpty())
            return {};
        const std::pair<qsizetype, qsizetype> key{value.data() - text_.data(), value.size()};
        const auto it = strings_.find(key);
        if (it != strings_.end())
            return it->second;
        QString copy = value.toString();
        if (value.size() >= kSharedStringLength)
            strings_.emplace(key, copy);
        return copy;
    }

private:
    static constexpr QStringView kStripTags[] = {
        u"BackGroundColor", u"PriceTabSpacingFactor", u"CaloriesSpacingFactor", u"SubImageFileName",
        u"ImageHiddenOnWhite", u"SubImageFrameIndex", u"SubImageCropPercentage", u"SubImageCropPercentageX",
        u"SubImageCropPercentageY", u"SubImageCropOriginPercentageX", u"SubImageCropOriginPercentageY",
        u"SubImageBrightnessFactor", u"DropShadowColor", u"XOffsetFactor", u"YOffsetFactor", u"XSizeFactor",
        u"YSizeFactor", u"MainItemTextParams", u"SubItemsTextParams", u"PricesTextParams", u"CaloriesTextColor",
        u"CaloriesItalics", u"Text", u"TextColor", u"Font", u"Xref", u"Yref", u"ScaleFactor",
        u"LineSpacingFactor", u"Bold", u"Italics", u"CenterInStrip", u"GroupAlignment",
    };
    static constexpr qsizetype kTagCount = qsizetype(std::size(kStripTags));
    static constexpr qsizetype kLongestTag = 32;
    static constexpr qsizetype kSharedStringLength = 256;

    // The first recorded tag at or after `from` that ends by `to`.
    static qsizetype firstAtOrAfter(const std::vector<qsizetype>& at, qsizetype from, qsizetype to,
                                    qsizetype tagLength)
    {
        const auto it = std::lower_bound(at.cbegin(), at.cend(), from);
        if (it == at.cend() || *it + tagLength > to)
            return -1;
        return *it;
    }

    QStringView text_;
    QHash<QStringView, int> byName_;
    std::array<std::vector<qsizetype>, std::size(kStripTags)> opens_;
    std::array<std::vector<qsizetype>, std::size(kStripTags)> closes_;
    std::map<std::pair<qsizetype, qsizetype>, QString> strings_;
};

// Long values are read once per distinct place in the document: a crafted
// document can make every strip share one huge value, and reading it again
// for each of 1600 cells would cost as much as a 1600 times larger document.
template <typename T>
class ValueMemo {
public:
    template <typename Read>
    T get(QStringView value, const QChar* base, Read read)
    {
        if (value.size() < kLongValue)
            return read(value);
        const std::pair<qsizetype, qsizetype> key{value.data() - base, value.size()};
        const auto it = memo_.find(key);
        if (it != memo_.end())
            return it->second;
        T result = read(value);
        memo_.emplace(key, result);
        return result;
    }

private:
    static constexpr qsizetype kLongValue = 64;
    std::map<std::pair<qsizetype, qsizetype>, T> memo_;
};

// A prices text as the block keeps it, with what the fix-ups need to know.
struct CleanPrices {
    QString text;
    bool hasTab = false;
    QString fixed; // after the tab marker fix-ups, made on first use
    bool fixedMade = false;
};

struct BlockReader {
    TagIndex* tags = nullptr;
    const QChar* base = nullptr;
    TextBlockFontCheck* fontCheck = nullptr;
    QStringList handledFamilies;
    QStringList* missingFonts = nullptr;
    // Picture names already resolved in this reading: many strips may name
    // one file, and resolving a name can list the folder.
    QHash<QString, QString> resolvedPictures;
    FolderLookups folders;
    DocumentReadNotes* notes = nullptr;
    ValueMemo<double> reals;
    ValueMemo<int> integers;
    ValueMemo<ColorRef> colors;
    ValueMemo<std::shared_ptr<CleanPrices>> prices;

    QStringView value(QStringView content, QStringView tag) const { return tags->find(content, tag); }
    double real(QStringView v) { return reals.get(v, base, ReadReal); }
    int integer(QStringView v) { return integers.get(v, base, ReadInteger); }
    ColorRef color(QStringView v) { return colors.get(v, base, ReadColor); }

    std::shared_ptr<CleanPrices> cleanPrices(QStringView raw)
    {
        return prices.get(raw, base, [this](QStringView v) {
            auto clean = std::make_shared<CleanPrices>();
            clean->text = tags->string(v);
            // Older documents stored the closing calorie marker as a backslash.
            if (clean->text.contains(u'\\'))
                clean->text.replace(u'\\', u'>');
            if (clean->text.endsWith(u' '))
                clean->text.chop(1);
            clean->hasTab = clean->text.contains(u'^');
            return clean;
        });
    }

    // Returns the prices text as read (empty when the block is reset).
    std::shared_ptr<CleanPrices> read(QStringView content, TextBlock& block, bool isPrices, QStringView earlierShadow)
    {
        const QStringView rawText = value(content, u"Text");
        std::shared_ptr<CleanPrices> clean;
        QString text;
        if (isPrices) {
            clean = cleanPrices(rawText);
            text = clean->text;
        } else {
            text = tags->string(rawText);
        }
        if (text.isEmpty()) {
            ResetTextBlock(block);
            return nullptr;
        }
        block.Text = text;
        block.TextColor = color(value(content, u"TextColor"));
        const QStringView shadow = value(content, u"DropShadowColor");
        block.DropShadowColor = color(shadow.isEmpty() ? earlierShadow : shadow);
        // Family names are short; a huge one is no font anybody has, and
        // would be hashed and compared at every redraw.
        const QStringView family = value(content, u"Font");
        block.Font = family.size() > kLongestFamily ? QString() : tags->string(family);
        block.Xref = real(value(content, u"Xref"));
        block.Yref = real(value(content, u"Yref"));
        block.ScaleFactor = real(value(content, u"ScaleFactor"));
        if (fontCheck)
            fontCheck->CheckTextBlockFont(block.Font, handledFamilies, *missingFonts);
        const QStringView spacing = value(content, u"LineSpacingFactor");
        block.LineSpacingFactor = spacing.isEmpty() ? 1.0 : real(spacing);
        block.Bold = ReadBoolean(value(content, u"Bold"));
        block.Italics = ReadBoolean(value(content, u"Italics"));
        block.CenterInStrip = ReadBoolean(value(content, u"CenterInStrip"));
        block.GroupAlignment = ReadAlignment(value(content, u"GroupAlignment"));
        return clean;
    }
};

double RealOr(double v, double whenZero) { return v == 0.0 ? whenZero : v; }

} // namespace

void SettlePriceSpacing(bool hasTab, double& PriceTabSpacingFactor, double& CaloriesSpacingFactor);

namespace {

void ReadStrip(QStringView content, MenuStrip& s, const OpenContext& context, BlockReader& blocks)
{
    s.BackGroundColor = blocks.color(blocks.value(content, u"BackGroundColor"));
    s.PriceTabSpacingFactor = RealOr(blocks.real(blocks.value(content, u"PriceTabSpacingFactor")), 8.0);
    s.CaloriesSpacingFactor = RealOr(blocks.real(blocks.value(content, u"CaloriesSpacingFactor")), 3.8);

    const QStringView storedPicture = blocks.value(content, u"SubImageFileName");
    // No file system has paths this long; such a name can only lead nowhere.
    const QString picture = storedPicture.size() > kLongestPath ? QString() : blocks.tags->string(storedPicture);
    if (!picture.isEmpty()) {
        auto known = blocks.resolvedPictures.constFind(picture);
        if (known == blocks.resolvedPictures.cend()) {
            bool outside = false;
            known = blocks.resolvedPictures.insert(
                picture, context.picturesWhereStored ? RecoveredPicturePath(picture, context.workFolder, &blocks.folders)
                         : context.fromPackage       ? PackagePicturePath(picture, context.workFolder, &blocks.folders)
                                                     : LegacyPicturePath(picture, context.layoutFolder,
                                                                         context.layoutBaseName, &blocks.folders,
                                                                         &outside));
            if (outside)
                blocks.notes->outsideLayoutFolder.append(picture);
        }
        s.SubImageFileName = known.value();
    }
    s.ImageHiddenOnWhite = ReadBoolean(blocks.value(content, u"ImageHiddenOnWhite"));
    s.SubImageFrameIndex = blocks.integer(blocks.value(content, u"SubImageFrameIndex"));

    const QStringView crop = blocks.value(content, u"SubImageCropPercentage");
    if (!crop.isEmpty()) {
        s.SubImageCropPercentageX = s.SubImageCropPercentageY = blocks.integer(crop);
    } else {
        const QStringView x = blocks.value(content, u"SubImageCropPercentageX");
        const QStringView y = blocks.value(content, u"SubImageCropPercentageY");
        s.SubImageCropPercentageX = x.isEmpty() ? 100 : blocks.integer(x);
        s.SubImageCropPercentageY = y.isEmpty() ? 100 : blocks.integer(y);
    }
    s.SubImageCropOriginPercentageX = blocks.integer(blocks.value(content, u"SubImageCropOriginPercentageX"));
    s.SubImageCropOriginPercentageY = blocks.integer(blocks.value(content, u"SubImageCropOriginPercentageY"));
    s.SubImageBrightnessFactor = blocks.integer(blocks.value(content, u"SubImageBrightnessFactor"));

    // Older documents kept one shadow colour for the whole strip. The search
    // is by substring, so in a current document it finds the first block's
    // own colour, which every current block carries anyway.
    const QStringView earlierShadow = blocks.value(content, u"DropShadowColor");

    s.XOffsetFactor = blocks.real(blocks.value(content, u"XOffsetFactor"));
    s.YOffsetFactor = blocks.real(blocks.value(content, u"YOffsetFactor"));
    s.XSizeFactor = blocks.real(blocks.value(content, u"XSizeFactor"));
    s.YSizeFactor = blocks.real(blocks.value(content, u"YSizeFactor"));

    const QStringView main = blocks.value(content, u"MainItemTextParams");
    if (!main.isEmpty())
        blocks.read(main, s.MainItem, false, earlierShadow);
    const QStringView sub = blocks.value(content, u"SubItemsTextParams");
    if (!sub.isEmpty())
        blocks.read(sub, s.SubItems, false, earlierShadow);
    const QStringView prices = blocks.value(content, u"PricesTextParams");
    if (!prices.isEmpty()) {
        const std::shared_ptr<CleanPrices> clean = blocks.read(prices, s.Prices, true, earlierShadow);
        SettlePriceSpacing(clean && clean->hasTab, s.PriceTabSpacingFactor, s.CaloriesSpacingFactor);
        if (clean) {
            if (!clean->fixedMade) {
                clean->fixed = FixPriceTabMarkers(clean->text);
                clean->fixedMade = true;
            }
            s.Prices.Text = clean->fixed;
        }
    }

    const QStringView calories = blocks.value(content, u"CaloriesTextColor");
    s.CaloriesTextColor = calories.isEmpty() ? s.Prices.TextColor : blocks.color(calories);
    s.CaloriesItalics = ReadBoolean(blocks.value(content, u"CaloriesItalics"));

    for (TextBlock* block : {&s.MainItem, &s.SubItems, &s.Prices}) {
        if (block->Text == u" ")
            block->Text.clear();
    }
}

} // namespace

void FixPriceSpacing(const QString& pricesText, double& PriceTabSpacingFactor, double& CaloriesSpacingFactor)
{
    SettlePriceSpacing(pricesText.contains(u'^'), PriceTabSpacingFactor, CaloriesSpacingFactor);
}

void SettlePriceSpacing(bool hasTab, double& PriceTabSpacingFactor, double& CaloriesSpacingFactor)
{
    int steps = 0;
    while (CaloriesSpacingFactor > 0.7 * PriceTabSpacingFactor && steps < kMaxSpacingSteps) {
        if (hasTab)
            CaloriesSpacingFactor -= 0.2;
        else
            PriceTabSpacingFactor += 0.2;
        ++steps;
    }
    // Only a corrupt document gets here (values thousands of steps apart, or so
    // large that adding 0.2 changes nothing); settle it at once instead of
    // spinning for ever.
    if (CaloriesSpacingFactor > 0.7 * PriceTabSpacingFactor) {
        if (hasTab)
            CaloriesSpacingFactor = 0.7 * PriceTabSpacingFactor;
        else
            PriceTabSpacingFactor = CaloriesSpacingFactor / 0.7;
        while (CaloriesSpacingFactor > 0.7 * PriceTabSpacingFactor) {
            if (hasTab)
                CaloriesSpacingFactor = std::nextafter(CaloriesSpacingFactor, -HUGE_VAL);
            else
                PriceTabSpacingFactor = std::nextafter(PriceTabSpacingFactor, HUGE_VAL);
        }
    }
}

QString FixPriceTabMarkers(QString text)
{
    if (!text.contains(u'^'))
        return text;
    // One pass leaves at most pairs behind ("^^^" -> "^ ^^"); a second splits them.
    if (text.contains(u"^^")) {
        text.replace(QStringLiteral("^^"), QStringLiteral("^ ^"));
        text.replace(QStringLiteral("^^"), QStringLiteral("^ ^"));
    }
    text.replace(QStringLiteral("^\r"), QStringLiteral("^ \r"));
    if (text.endsWith(u'^'))
        text += u' ';
    return text;
}

bool DocumentEndsWithRoot(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1].isSpace() || text[end - 1] == QChar(0)))
        --end;
    return text.left(end).endsWith(u"</MenuData>") && text.contains(u"<MenuData>");
}

DocumentReadResult ReadLayoutDocument(const QString& text, MenuBoard& board, const OpenContext& context,
                                      TextBlockFontCheck* fontCheck, QStringList& MissingFontList,
                                      DocumentReadNotes* notes)
{
    if (!LooksLikeLayout(text))
        return DocumentReadResult::NotALayout;
    DocumentReadNotes localNotes;
    if (!notes)
        notes = &localNotes;
    *notes = DocumentReadNotes{};
    notes->endsEarly = !DocumentEndsWithRoot(text);

    // Counts outside the ranges the editor supports would address cells past
    // the grid; they are brought into range rather than refused so that a
    // slightly damaged layout still opens.
    board.NumberOfColumns = std::clamp(ReadInteger(FindValue(text, u"NumberOfColumns")), MenuBoard::MinColumns,
                                       MenuBoard::MaxColumns);
    board.NumberOfRows =
        std::clamp(ReadInteger(FindValue(text, u"NumberOfRows")), MenuBoard::MinRows, MenuBoard::MaxRows);
    board.WhitePrintBackground = ReadBoolean(FindValue(text, u"WhitePrintBackground"));
    bool outside = false;
    const QString storedBackground = FindValue(text, u"BackgroundFileName").toString();
    board.BackgroundFileName = context.fromPackage ? PackageBackgroundPath(context.workFolder)
                                                   : LegacyBackgroundPath(storedBackground, context.layoutFolder, &outside);
    if (outside)
        notes->outsideLayoutFolder.append(storedBackground);

    board.resetStrips();

    TagIndex tags(text);
    BlockReader blocks;
    blocks.tags = &tags;
    blocks.base = text.constData();
    blocks.notes = notes;
    blocks.fontCheck = fontCheck;
    blocks.missingFonts = &MissingFontList;
    const StripIndex strips(text);
    for (int c = 0; c < board.NumberOfColumns; ++c) {
        for (int r = 0; r < board.NumberOfRows; ++r) {
            const QStringView content = strips.value(c, r);
            if (!content.isEmpty())
                ReadStrip(content, board.strip(c, r), context, blocks);
        }
    }
    return DocumentReadResult::Read;
}

DocumentReadResult ReadLayoutDocumentBytes(const QByteArray& bytes, MenuBoard& board, const OpenContext& context,
                                           TextBlockFontCheck* fontCheck, QStringList& MissingFontList,
                                           DocumentReadNotes* notes)
{
    QString text = FromUtf16LeBytes(bytes);
    if (!text.isEmpty() && text.at(0) == u'?')
        text = Unscramble(text);
    return ReadLayoutDocument(text, board, context, fontCheck, MissingFontList, notes);
}

} // namespace sw
