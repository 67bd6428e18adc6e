/*
 * Installs font files into the user's font folder and builds the texts around that offer.
 * InstallMissingFonts shows the missing-fonts message, then the font file panel, whose install
 * action is InstallFontFileForUser. Afterwards it drops from the caller's list every family that
 * is now installed. Each install copies the file, registers it with Qt and notes its faces, so
 * they count as installed for the rest of the run.
 */
#include "fonts/font_install.h"

#include "fonts/font_inventory.h"
#include "fonts/font_rule.h"
#include "fonts/layout_fonts.h"
#include "fonts/font_substitutes.h"
#include "layout_io/font_list_file.h"
#include "platform/files.h"
#include "platform/font_system.h"
#include "platform/imaging.h"
#include "platform/version.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QSet>
#include <QStandardPaths>
#include <QtEndian>

namespace sw {
namespace {

const char* const kMissingFontHeader =
    "                           MISSING FONT\n\nThe font required, but not installed on this computer, is:\r\n";
const char* const kMissingFontsHeader = "           \r\n                MISSING FONTS\n\nThe fonts required, but not "
                                        "installed on this computer, are:\r\n";
const char* const kMissingFontsPrompt =
    "%s\r\n%s\r\nClick 'OK' to install missing font(s) on the next panel\nusing the following procedure:\n\nFor "
    "each missing font to be installed, RIGHT click\r\non the font name and select 'Install for all users'";
const char* const kMissingFontIndent = "                          ";

// Our own texts, for what the Windows program left to the system.
const QString kNotAFontFile = QStringLiteral("\"%1\" is not a font file that can be installed.");
const QString kFontCopyFailed = QStringLiteral("The font file \"%1\" could not be copied to %2.");
const QString kFontRegisterFailed =
    QStringLiteral("The font file \"%1\" was installed, but this program could not load it.\r\n"
                   "It will be available the next time the program starts.");
const QString kFallbackHeader =
    QStringLiteral("These fonts of the layout are neither installed on this computer nor carried by the layout:"
                   "\r\n\r\n%1\r\nThe layout is shown with the replacements named until they are installed.");
const QString kDrawnWith = QStringLiteral("%1: drawn with %2");

// The name the file takes in the user's font folder: its own, unless a
// different font already has it ("name(1).ttf", ...). Empty when the very
// same file is there already.
QString TargetNameIn(const QString& folder, const QString& sourcePath, bool* alreadyThere)
{
    const QFileInfo source(sourcePath);
    const QString base = source.completeBaseName();
    const QString suffix = source.suffix().isEmpty() ? QString() : QLatin1Char('.') + source.suffix();
    QString name = source.fileName();
    *alreadyThere = false;
    // Tries the file's own name, then name(1) up to name(9998). If all of those are taken by other
    // files, the empty result becomes a copy failure.
    for (int n = 1; n < 10000; ++n) {
        const QString candidate = QDir(folder).filePath(name);
        if (!QFileInfo::exists(candidate))
            return candidate;
        // A byte-identical file already there counts as installed: nothing is copied and no
        // numbered duplicate is made.
        if (SameFileContents(candidate, sourcePath)) {
            *alreadyThere = true;
            return candidate;
        }
        // "Menu.ttf" becomes "Menu(1).ttf", then "Menu(2).ttf"; a file with no suffix gets none
        // appended.
        name = QStringLiteral("%1(%2)%3").arg(base).arg(n).arg(suffix);
    }
    return {};
}

QString MissingFontsText(const QStringList& missing)
{
    QString names;
    for (const QString& family : missing)
        names += QLatin1String(kMissingFontIndent) + family + QStringLiteral("\r\n");
    const char* header = missing.size() == 1 ? kMissingFontHeader : kMissingFontsHeader;
    return QString::asprintf(kMissingFontsPrompt, header, qUtf8Printable(names));
}

} // namespace

FontInstallResult InstallFontFileForUser(const QString& fontFilePath)
{
    const QString name = QFileInfo(fontFilePath).fileName();
    // A file in which no face can be read is refused before the font folder is touched.
    if (FontFacesInFile(fontFilePath, kMaxCarriedFontBytes).isEmpty())
        return {false, kNotAFontFile.arg(name)};
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::FontsLocation);
    bool alreadyThere = false;
    // With no writable font location, or a folder mkpath cannot create, the target stays empty and
    // is reported as a copy failure.
    const QString target = folder.isEmpty() || !QDir().mkpath(folder)
                               ? QString()
                               : TargetNameIn(folder, fontFilePath, &alreadyThere);
    // When the same file is already there, nothing is copied, but the cache refresh and the
    // registration still run.
    if (target.isEmpty() || (!alreadyThere && !CopyFileDurably(fontFilePath, target)))
        return {false, kFontCopyFailed.arg(name, folder)};
    // Other programs see the font once fontconfig's cache knows it; this
    // program registers it directly, so a failed refresh is not fatal.
    RefreshFontCache(folder);
    // A failed registration leaves the copied file in place; only this run cannot use it.
    if (QFontDatabase::addApplicationFont(target) < 0)
        return {false, kFontRegisterFailed.arg(name)};
    // Noting the faces makes IsFontInstalled answer yes for their families from here on; this
    // happens before the font cache is cleared.
    NoteFontInstalledByUser(target);
    ClearFontCache();
    return {true, {}};
}

QList<FontPanelFile> FontPanelFiles(const QString& folder)
{
    QList<FontPanelFile> rows;
    for (const QString& path : LayoutFontFiles(folder)) {
        const QList<FontFileFace> faces = FontFacesInFile(path, kMaxCarriedFontBytes);
        // A file is listed when any family of any of its faces is not installed. The row names the
        // first face's first family and its style.
        bool lacking = false;
        for (const FontFileFace& face : faces)
            for (const QString& family : face.families)
                lacking = lacking || !IsFontInstalled(family);
        if (lacking)
            rows.append({QFileInfo(path).fileName(), faces.first().families.first(), faces.first().style});
    }
    return rows;
}

FontPanelResult ShowFontFilePanel(const QString& folder, const QList<FontPanelFile>& files, Prompter& prompter)
{
    FontPanelRequest panel;
    panel.title = kFontPanelTitle;
    panel.folder = folder;
    panel.filter = kFontPanelFilter;
    panel.doneCaption = kFontPanelDone;
    panel.fontFiles = files;
    panel.install = InstallFontFileForUser;
    return prompter.fontFilePanel(panel);
}

int InstallMissingFonts(QStringList& missingFontList, const QString& panelFolder, const QString& workFolder,
                        Prompter& prompter)
{
    // Runs first even for an empty list, so the substitutions are in effect whatever happens next.
    InstallFontSubstitutions();
    if (missingFontList.isEmpty())
        return kFontsInstalled;
    const PromptAnswer answer = prompter.message(MissingFontsText(missingFontList), kAppDisplayName,
                                                 MessageButtons::OkCancel, MessageIcon::Warning);
    // Any answer but OK gives up before the panel is shown.
    if (answer != PromptAnswer::Ok)
        return kFontsGivenUp;
    const FontPanelResult result = ShowFontFilePanel(panelFolder, FontPanelFiles(panelFolder), prompter);
    // Whatever ended the panel, what was installed is installed.
    for (const QString& family : QStringList(missingFontList)) {
        if (IsFontInstalled(family)) {
            // Deletes the working folder's copy of the newly installed family's file, so a later
            // save takes the installed one.
            DropPackageFontCopy(workFolder, family);
            missingFontList.removeOne(family);
        }
    }
    // Installing everything but closing the panel other than with Done still gives kFontsGivenUp.
    return result == FontPanelResult::Done && missingFontList.isEmpty() ? kFontsInstalled : kFontsGivenUp;
}

QString MissingFontsFallbackMessage(const QStringList& missingFontList)
{
    if (missingFontList.isEmpty())
        return {};
    QString names;
    for (const QString& family : missingFontList)
        names += QLatin1String(kMissingFontIndent) + kDrawnWith.arg(family, ResolveFontFamily(family))
            + QStringLiteral("\r\n");
    return kFallbackHeader.arg(names);
}

} // namespace sw
