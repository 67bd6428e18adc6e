#pragma once
// Which file holds each family a layout uses, and the two hooks through which
// layouts learn about their fonts: the collector the text painter feeds while
// a board is composed for saving, and the check the document reader applies
// to every text block. Which file draws a family is font_rule.h's rule.
#include "layout_io/font_check.h"
#include "render/font_collector.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace sw {

// Where a family's regular font file is and the bare name it travels under in
// a layout package (the name FindFontFile gives).
struct FontFileLocation {
    QString sourcePath;
    QString fileName;
    bool isEmpty() const { return fileName.isEmpty(); }
};
// The file that draws the family's regular face by the rule: an installed
// one, else the one the open layout carries. A substitute or the fallback is
// never the family's file.
FontFileLocation LocateFontFile(const QString& family);

// The bare font file name of a family, or an empty string when neither this
// computer nor the open layout has it.
QString FindFontFile(const QString& family);

// The file name rule packages follow: "Cubano_0.ttf" travels as "Cubano.ttf";
// names with "__" or starting with "_" stay as they are.
QString ApplyFontFileNameRule(const QString& fileName);

// The name a face takes in "FontFileNames.txt", as the Windows font registry
// names faces: "Family", "Family Bold", "Family Italic", "Family Bold Italic".
QString FaceEntryName(const QString& family, int style);

// Fills LayoutFontList ("Arial,arial.ttf;Arial Bold,arialbd.ttf;") with the
// file of every family and face drawn and copies each file into the working
// folder. Each family gets its regular file's entry once; a bold or italic
// face drawn from another file gets an entry of its own. Families drawn with
// a substitute or the fallback get no entry and are noted as missing.
class LayoutFontCollector final : public FontCollector {
public:
    explicit LayoutFontCollector(QString workFolder);

    void CollectLayoutFont(const QString& family, int style) override;
    void CollectLayoutFont(const QString& family) { CollectLayoutFont(family, 0); }
    void BeginComposition() override { Clear(); }

    const QString& LayoutFontList() const { return layoutFontList_; }
    // The families drawn with a substitute or the fallback, in drawing order.
    const QStringList& Missing() const { return missing_; }
    // At the start of every composition of the whole board.
    void Clear();
    void SetWorkFolder(const QString& workFolder) { workFolder_ = workFolder; }

private:
    bool HasEntryFor(const QString& entryName) const;
    void AddEntry(const QString& entryName, const QString& sourcePath);

    QString workFolder_;
    QString layoutFontList_;
    QStringList missing_;
    QSet<QString> seen_;                 // family + style already looked at
    QHash<QString, QString> packedFrom_; // package file name -> its source
};

// The rule applied to each text block's font while a layout is read: a family
// this computer has drops the package's copy of its file (a later save takes
// the computer's own file); a family it lacks is recorded once as missing,
// and whether the layout carries it or not is kept apart.
class LayoutFontCheck final : public TextBlockFontCheck {
public:
    explicit LayoutFontCheck(QString workFolder);

    void CheckTextBlockFont(const QString& fontName, QStringList& handledFamilies,
                            QStringList& missingFontList) override;

    // Missing families the layout carries: drawn with its files, offered for
    // installation.
    const QStringList& Carried() const { return carried_; }
    // Missing families it does not carry, drawn with a substitute or the
    // fallback.
    const QStringList& NotAtHand() const { return notAtHand_; }

private:
    QString workFolder_;
    QStringList carried_;
    QStringList notAtHand_;
};

// Deletes the working folder's copy of a family's file, unless that copy is
// the very file that draws the family (one the open layout carries).
void DropPackageFontCopy(const QString& workFolder, const QString& family);

} // namespace sw
