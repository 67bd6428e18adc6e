/*
 * Registers the open layout's font files with Qt, from memory, for the families this computer
 * lacks, and answers which carried file draws a face. All state lives in one static Registration.
 * RegisterLayoutFonts first undoes the previous layout's registration. It then walks the candidate
 * files under count, size and total-size caps, recording each file it leaves out, with its reason,
 * for LayoutFontsLeftOutMessage.
 */
#include "fonts/layout_fonts.h"

#include "fonts/face_files.h"
#include "fonts/font_rule.h"
#include "fonts/font_substitutes.h"
#include "layout_io/font_list_file.h"
#include "platform/files.h"
#include "platform/font_system.h"
#include "platform/imaging.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QSet>

namespace sw {
namespace {

const QString kLeftOutHeader = QStringLiteral(
    "These font files of the layout were not used:\r\n\r\n%1\r\nTheir families are drawn with a replacement font.");
const QString kTooLarge = QStringLiteral("%1 (larger than %2 MB)");
const QString kTooMany = QStringLiteral("%1 (more than %2 font files)");
const QString kTooMuch = QStringLiteral("%1 (more than %2 MB of font files)");
const QString kNotAFont = QStringLiteral("%1 (not a font file)");
const QString kAndMore = QStringLiteral("    and %1 more\r\n");
constexpr qsizetype kMaxLinesNamed = 20;

// UnregisterLayoutFonts removes the fontIds. The faces answer the carried lookups, each keeping
// its file's path. leftOut holds one message line per unused file.
struct Registration {
    QList<int> fontIds;
    QList<FaceFile> faces;
    QStringList leftOut;
};

// The open layout's registration (one thread only).
Registration& Current()
{
    static Registration registration;
    return registration;
}

bool IsFontFileName(const QString& name)
{
    for (const QString& pattern : FontFilePatterns())
        if (name.endsWith(QStringView(pattern).mid(1), Qt::CaseInsensitive))
            return true;
    return false;
}

// The files named by "FontFileNames.txt" first (in its order), then the
// other font files of the folder.
QStringList CandidateFiles(const QString& folder)
{
    QStringList candidates;
    QSet<QString> seen;
    FolderLookup lookup(folder);
    auto add = [&](const QString& path) {
        // Skips names the lookup did not find, non-font names, duplicates and paths leading
        // outside the folder. A listed file that is also in the folder therefore appears once, at
        // its list position.
        if (!path.isEmpty() && IsFontFileName(path) && !seen.contains(path) && ResolvesInsideFolder(path, folder)) {
            seen.insert(path);
            candidates << path;
        }
    };
    for (const FontFileEntry& entry : ReadFontFileNames(folder))
        add(lookup.find(entry.file));
    for (const QString& path : LayoutFontFiles(folder))
        add(path);
    return candidates;
}

} // namespace

const QStringList& FontFilePatterns()
{
    static const QStringList patterns = {QStringLiteral("*.ttf"), QStringLiteral("*.otf"), QStringLiteral("*.ttc"),
                                         QStringLiteral("*.otc")};
    return patterns;
}

QStringList LayoutFontFiles(const QString& folder)
{
    QDir dir(folder);
    dir.setFilter(QDir::Files | QDir::Readable);
    // Sorting by name, ignoring case, keeps the order independent of the directory's own listing
    // order.
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    QStringList files;
    for (const QFileInfo& fi : dir.entryInfoList()) {
        if (IsFontFileName(fi.fileName()) && ResolvesInsideFolder(fi.absoluteFilePath(), folder))
            files << fi.absoluteFilePath();
    }
    return files;
}

void UnregisterLayoutFonts()
{
    Registration& r = Current();
    const bool any = !r.fontIds.isEmpty();
    for (int id : std::as_const(r.fontIds))
        QFontDatabase::removeApplicationFont(id);
    // Resets leftOut too; the font cache is cleared only when something had been registered.
    r = Registration();
    if (any)
        ClearFontCache();
}

QStringList RegisterLayoutFonts(const QString& layoutFolder)
{
    InstallFontSubstitutions();
    // The previous layout's fonts go first, so its families stop counting as carried.
    UnregisterLayoutFonts();
    Registration& r = Current();
    QStringList gained;
    qint64 total = 0;
    int examined = 0;
    for (const QString& path : CandidateFiles(layoutFolder)) {
        const QString name = QFileInfo(path).fileName();
        const qint64 size = QFileInfo(path).size();
        // Every file looked at counts, font or not, so a crafted folder
        // costs no more than a layout with the most fonts allowed.
        if (examined >= kMaxCarriedFontFiles) {
            // Once the cap is reached, every further candidate is only listed, whatever its size.
            r.leftOut << kTooMany.arg(name).arg(kMaxCarriedFontFiles);
            continue;
        }
        if (size > kMaxCarriedFontBytes) {
            // The >> 20 turns bytes into whole megabytes for the message: 52428800 bytes reads as
            // 50.
            r.leftOut << kTooLarge.arg(name).arg(kMaxCarriedFontBytes >> 20);
            continue;
        }
        if (total + size > kMaxCarriedFontTotalBytes) {
            r.leftOut << kTooMuch.arg(name).arg(kMaxCarriedFontTotalBytes >> 20);
            continue;
        }
        ++examined;
        // A file that turns out not to be a font still uses up its share of the total.
        total += size;
        // From memory: the working folder's files change while the layout is
        // open (a save rewrites them), the registered font must not. The
        // bytes named are the bytes registered.
        QByteArray data;
        const QList<FontFileFace> faces = FontFacesInFile(path, kMaxCarriedFontBytes, &data);
        if (faces.isEmpty()) {
            r.leftOut << kNotAFont.arg(name);
            continue;
        }
        // A family the computer has keeps the computer's own file; only
        // families it lacks come from the layout.
        QList<FaceFile> lacking;
        for (const FontFileFace& face : faces)
            for (const QString& family : face.families)
                if (!IsFontInstalled(family))
                    lacking.append({family, face.bold, face.italic, path});
        // A file whose families are all installed is neither registered nor listed as left out.
        if (lacking.isEmpty())
            continue;
        // Empty bytes count as a failed registration, reported as not a font.
        const int id = data.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(data);
        if (id < 0) {
            r.leftOut << kNotAFont.arg(name);
            continue;
        }
        r.fontIds << id;
        // Faces keep the path on disk even though the font was registered from memory;
        // CarriedFaceFile hands out that path.
        r.faces += lacking;
        for (const FaceFile& f : std::as_const(lacking))
            if (!gained.contains(f.family, Qt::CaseInsensitive))
                gained << f.family;
    }
    if (!r.fontIds.isEmpty())
        ClearFontCache();
    return gained;
}

const QStringList& LayoutFontsLeftOut()
{
    return Current().leftOut;
}

QString LayoutFontsLeftOutMessage()
{
    const QStringList& leftOut = Current().leftOut;
    if (leftOut.isEmpty())
        return {};
    QString lines;
    for (const QString& l : leftOut.mid(0, kMaxLinesNamed))
        lines += QStringLiteral("    ") + l + QStringLiteral("\r\n");
    // Example: 23 left-out files give 20 named lines and "and 3 more".
    if (leftOut.size() > kMaxLinesNamed)
        lines += kAndMore.arg(leftOut.size() - kMaxLinesNamed);
    return kLeftOutHeader.arg(lines);
}

bool LayoutCarriesFamily(const QString& family)
{
    // Only families lacking at registration time are in faces, so an installed family never counts
    // as carried here.
    return ListsFamily(Current().faces, family);
}

QString CarriedFaceFile(const QString& family, bool bold, bool italic)
{
    return NearestFaceFile(Current().faces, family, bold, italic);
}

} // namespace sw
