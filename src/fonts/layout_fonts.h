#pragma once
// The font files the open layout carries, made usable by this program alone
// while that layout is open (never installed for the user): the editor, the
// command-line renders and dumps draw a family this computer lacks with the
// layout's own file. Opening another layout replaces them, so a layout that
// names a family without carrying it never borrows another layout's file.
//
// Carried files come from other people: only files directly inside the
// layout's folder are looked at, and their number and size are capped.
#include <QString>
#include <QStringList>

namespace sw {

inline constexpr int kMaxCarriedFontFiles = 64;
inline constexpr qint64 kMaxCarriedFontBytes = qint64(32) << 20;
inline constexpr qint64 kMaxCarriedFontTotalBytes = qint64(256) << 20;

// The name patterns of font files (TrueType, OpenType and their
// collections), matched ignoring case.
const QStringList& FontFilePatterns();

// The font files directly inside a folder (names as FontFilePatterns), full
// paths sorted by name. Entries that lead outside the folder (links) are left
// out.
QStringList LayoutFontFiles(const QString& folder);

// Registers, for this process only, the font files of the layout unpacked in
// `layoutFolder` (its working folder, or an older layout's support folder):
// each file that holds a family this computer lacks. What an earlier call
// registered is removed first. Returns the families that became available.
QStringList RegisterLayoutFonts(const QString& layoutFolder);

// Removes what RegisterLayoutFonts registered.
void UnregisterLayoutFonts();

// Files of the last registration that were left out, each with the reason
// ("Big.ttf (larger than 32 MB)"); empty when none was.
const QStringList& LayoutFontsLeftOut();
// The message that names them for the user; empty when none was left out.
QString LayoutFontsLeftOutMessage();

// Whether the open layout's registered files hold `family` (ignoring case).
bool LayoutCarriesFamily(const QString& family);

// The carried file of the face of `family` nearest to the style asked for;
// empty when the layout carries no such family.
QString CarriedFaceFile(const QString& family, bool bold, bool italic);

} // namespace sw
