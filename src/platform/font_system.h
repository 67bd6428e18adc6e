#pragma once
// What the program asks of the machine's fonts and of font files, answered by
// fontconfig (and FreeType, which reads a file for it). This is the only place
// besides the widgets that talks to either; the fonts module builds the
// layout rules (which file draws a family, substitutes, file names) on top.
//
// Fonts the running program registered for itself (QFontDatabase::
// addApplicationFont) are part of fontconfig's application set; only
// FontconfigFileForName looks there too.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace sw {

// True when some face installed on this computer carries `family` as one of
// its family names (fontconfig compares them ignoring case). Fontconfig's own
// aliases, such as Arial -> Liberation Sans, do not count: those are
// substitutions, not the family. Nor do the files this program registered
// for itself (a layout's carried fonts).
bool ComputerListsFamily(const QString& family);

// The installed file of the face of `family` nearest to the style asked for
// (bold: weight 600 or more; italic: any slanted face), among the fonts
// installed on this computer. Empty when no installed face lists the family.
QString ComputerFaceFile(const QString& family, bool bold, bool italic);

// The file of the face that stands for `name` the way a Windows font registry
// entry would: a face of that family in its upright regular style (the face
// nearest to it when the family has no plain regular), else a face whose full
// name is `name` ("Cubano Normal"). Empty when nothing installed matches.
QString FontconfigFileForName(const QString& name);

// One face of a font file (a collection holds several) as fontconfig names it.
struct FontFileFace {
    int index = 0;
    QStringList families; // the first is the family the face is listed under
    QString style;        // "Regular", "Bold Italic", ...
    bool bold = false;    // weight 600 or more
    bool italic = false;  // italic or oblique
};

// The faces of a font file held in memory, read by FreeType and named by
// fontconfig; empty when the bytes are not a font. At most kMaxFacesPerFile.
inline constexpr int kMaxFacesPerFile = 64;
QList<FontFileFace> FontFacesInData(const QByteArray& data);

// The same for a file; a file larger than maxBytes is not read and gives none.
// `bytes`, when given, receives the file's content (empty when it was not
// read), so a caller that needs the bytes as well reads the file only once.
QList<FontFileFace> FontFacesInFile(const QString& path, qint64 maxBytes, QByteArray* bytes = nullptr);

// Starts rebuilding fontconfig's cache of one folder (fc-cache -f FOLDER) in
// the background, so other programs see a font just copied there. False when
// fc-cache could not be started.
bool RefreshFontCache(const QString& folder);

} // namespace sw
