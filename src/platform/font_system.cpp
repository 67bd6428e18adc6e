#include "platform/font_system.h"

#include "platform/files.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>

// In this order: fcfreetype.h needs both of the others.
#include <fontconfig/fontconfig.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fontconfig/fcfreetype.h>

#include <cstdlib>
#include <memory>

namespace sw {
namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
using ObjectSetPtr = std::unique_ptr<FcObjectSet, ObjectSetDeleter>;
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;

constexpr qsizetype kMaxNamedFiles = 256;

bool EnsureFontconfig()
{
    static const bool ok = FcInit() == FcTrue;
    return ok;
}

QStringList StringsOf(FcPattern* p, const char* object)
{
    QStringList out;
    FcChar8* s = nullptr;
    for (int i = 0; FcPatternGetString(p, object, i, &s) == FcResultMatch; ++i)
        out << QString::fromUtf8(reinterpret_cast<const char*>(s));
    return out;
}

enum class Sets { All, ComputerOnly };

// Every installed face listing `value` under `object` (FC_FAMILY or
// FC_FULLNAME), with the properties the choice of a face needs. ComputerOnly
// leaves out the application set, where the fonts this program registered
// for itself are kept.
FontSetPtr ListFaces(const char* object, const QString& value, Sets sets = Sets::All)
{
    if (!EnsureFontconfig() || value.isEmpty())
        return nullptr;
    PatternPtr pattern(FcPatternCreate());
    const QByteArray utf8 = value.toUtf8();
    FcPatternAddString(pattern.get(), object, reinterpret_cast<const FcChar8*>(utf8.constData()));
    ObjectSetPtr objects(FcObjectSetBuild(FC_FAMILY, FC_FULLNAME, FC_STYLE, FC_FILE, FC_WEIGHT, FC_SLANT,
                                          FC_WIDTH, static_cast<char*>(nullptr)));
    if (sets == Sets::All)
        return FontSetPtr(FcFontList(nullptr, pattern.get(), objects.get()));
    FcConfig* config = FcConfigGetCurrent();
    FcFontSet* system = FcConfigGetFonts(config, FcSetSystem);
    if (!system)
        return FontSetPtr(FcFontSetCreate());
    return FontSetPtr(FcFontSetList(config, &system, 1, pattern.get(), objects.get()));
}

bool ListsName(FcPattern* face, const char* object, const QString& name)
{
    for (const QString& s : StringsOf(face, object)) {
        if (s.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Variable fonts give some of these as doubles (or ranges, which count as
// the fallback).
int IntOf(FcPattern* p, const char* object, int fallback)
{
    int v = fallback;
    double d = 0;
    if (FcPatternGetInteger(p, object, 0, &v) == FcResultMatch)
        return v;
    if (FcPatternGetDouble(p, object, 0, &d) == FcResultMatch)
        return int(d);
    return fallback;
}

// Lower is closer to the face asked for; the regular one is what a Windows
// registry entry "Family (TrueType)" / "Family Regular (TrueType)" names.
int FaceDistance(FcPattern* face, bool bold, bool italic)
{
    const int weight = bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
    int d = std::abs(IntOf(face, FC_WEIGHT, FC_WEIGHT_REGULAR) - weight);
    d += (IntOf(face, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN) != italic ? 1000 : 0;
    d += std::abs(IntOf(face, FC_WIDTH, FC_WIDTH_NORMAL) - FC_WIDTH_NORMAL) * 4;
    return d;
}

QString FileOf(FcPattern* face)
{
    const QStringList files = StringsOf(face, FC_FILE);
    return files.isEmpty() ? QString() : files.first();
}

bool ListsFamily(const QString& family, Sets sets)
{
    FontSetPtr faces = ListFaces(FC_FAMILY, family, sets);
    if (!faces)
        return false;
    for (int i = 0; i < faces->nfont; ++i) {
        // Fontconfig also lets "OpenSans" match "Open Sans"; a layout's
        // family must match as written (case aside).
        if (ListsName(faces->fonts[i], FC_FAMILY, family))
            return true;
    }
    return false;
}

QString NearestFaceFile(const QString& family, bool bold, bool italic, Sets sets)
{
    FontSetPtr faces = ListFaces(FC_FAMILY, family, sets);
    if (!faces)
        return {};
    FcPattern* best = nullptr;
    int bestDistance = 0;
    QString bestFile;
    for (int i = 0; i < faces->nfont; ++i) {
        FcPattern* face = faces->fonts[i];
        if (!ListsName(face, FC_FAMILY, family))
            continue;
        const int d = FaceDistance(face, bold, italic);
        const QString file = FileOf(face);
        // Ties go to the smaller path so the answer does not depend on
        // fontconfig's listing order.
        if (!best || d < bestDistance || (d == bestDistance && file < bestFile)) {
            best = face;
            bestDistance = d;
            bestFile = file;
        }
    }
    return bestFile;
}

FT_Library FreeTypeLibrary()
{
    static FT_Library library = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    return library;
}

} // namespace

bool ComputerListsFamily(const QString& family)
{
    return ListsFamily(family, Sets::ComputerOnly);
}

QString ComputerFaceFile(const QString& family, bool bold, bool italic)
{
    return NearestFaceFile(family, bold, italic, Sets::ComputerOnly);
}

QString FontconfigFileForName(const QString& name)
{
    const QString regular = NearestFaceFile(name, false, false, Sets::All);
    if (!regular.isEmpty())
        return regular;
    if (FontSetPtr faces = ListFaces(FC_FULLNAME, name)) {
        QString bestFile;
        for (int i = 0; i < faces->nfont; ++i) {
            if (!ListsName(faces->fonts[i], FC_FULLNAME, name))
                continue;
            const QString file = FileOf(faces->fonts[i]);
            if (bestFile.isEmpty() || file < bestFile)
                bestFile = file;
        }
        return bestFile;
    }
    return {};
}

QList<FontFileFace> FontFacesInData(const QByteArray& data)
{
    QList<FontFileFace> faces;
    FT_Library library = FreeTypeLibrary();
    if (!library || data.isEmpty() || !EnsureFontconfig())
        return faces;
    const auto* bytes = reinterpret_cast<const FT_Byte*>(data.constData());
    long count = 1;
    for (long index = 0; index < count && index < kMaxFacesPerFile; ++index) {
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(library, bytes, FT_Long(data.size()), FT_Long(index), &face) != 0)
            break;
        count = face->num_faces;
        // Fontconfig names the face as it would list it; the file name it
        // wants is only recorded in the pattern.
        PatternPtr pattern(FcFreeTypeQueryFace(face, reinterpret_cast<const FcChar8*>(""), int(index), nullptr));
        FT_Done_Face(face);
        if (!pattern)
            continue;
        FontFileFace f;
        f.index = int(index);
        f.families = StringsOf(pattern.get(), FC_FAMILY);
        const QStringList styles = StringsOf(pattern.get(), FC_STYLE);
        f.style = styles.isEmpty() ? QString() : styles.first();
        f.bold = IntOf(pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR) >= FC_WEIGHT_DEMIBOLD;
        f.italic = IntOf(pattern.get(), FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
        if (!f.families.isEmpty())
            faces << f;
    }
    return faces;
}

QList<FontFileFace> FontFacesInFile(const QString& path, qint64 maxBytes, QByteArray* bytes)
{
    if (bytes)
        bytes->clear();
    // Taken before the file is read: a file rewritten meanwhile has another
    // stamp by the next look, so its old names are never given for it.
    const FileStamp stamp = StampOf(path);
    if (stamp.size < 0 || stamp.size > maxBytes)
        return {};
    // Naming a face costs fontconfig a scan of every glyph; an open looks at
    // a layout's files and the font panel at them again (one thread only).
    struct Named {
        FileStamp stamp;
        QList<FontFileFace> faces;
    };
    static QHash<QString, Named> named;
    const QString key = QFileInfo(path).absoluteFilePath();
    const auto known = named.constFind(key);
    const bool current = known != named.constEnd() && known->stamp == stamp;
    if (current && !bytes)
        return known->faces;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.read(maxBytes);
    if (bytes)
        *bytes = data;
    if (current)
        return known->faces;
    if (named.size() >= kMaxNamedFiles)
        named.clear();
    const QList<FontFileFace> faces = FontFacesInData(data);
    named.insert(key, Named{stamp, faces});
    return faces;
}

bool RefreshFontCache(const QString& folder)
{
    // fc-cache waits a second or two after writing (so that folder times
    // differ); nobody needs to wait for it, this program has the font already.
    return QProcess::startDetached(QStringLiteral("fc-cache"), {QStringLiteral("-f"), folder});
}

} // namespace sw
