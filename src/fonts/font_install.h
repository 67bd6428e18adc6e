#pragma once
// Getting the fonts a layout needs onto this computer: the guided installation
// of missing families from the package's own font files, the check of a layout
// named on the command line before the window shows, and the installation of
// one font file for the user, which the font file panel calls.
#include "platform/prompter.h"

#include <QString>
#include <QStringList>

namespace sw {

inline const QString kFontPanelTitle =
    QStringLiteral("TO INSTALL MISSING FONT(S), Right Click on font File(s) and click INSTALL FOR ALL USERS");
inline const QString kFontPanelFilter = QStringLiteral("Font File (*.ttf *.otf *.ttc *.otc)");
inline const QString kFontPanelDone = QStringLiteral("Done");

// Installs a font file for the current user: copied into the user's font
// folder (an existing different file of that name is kept and the new one gets
// a numbered name), fontconfig's cache refreshed so other programs see it, and
// registered with this program so it can be used at once.
FontInstallResult InstallFontFileForUser(const QString& fontFilePath);

// The rows of the font file panel: the font files of `folder` (see
// LayoutFontFiles) holding a family this computer has not installed.
QList<FontPanelFile> FontPanelFiles(const QString& folder);

// Shows the font file panel on `folder` with the rows `files`.
FontPanelResult ShowFontFilePanel(const QString& folder, const QList<FontPanelFile>& files, Prompter& prompter);

enum InstallMissingFontsResult : int { kFontsInstalled = 1, kFontsGivenUp = 2 };

// The offer to install the families a layout carries but this computer
// lacks, made once: the message naming them, then the panel on `panelFolder`
// (the folder that holds the unpacked layout). Families installed are removed
// from `missingFontList`; package copies of them are deleted from
// `workFolder`. kFontsInstalled when none is left missing. Nothing here stops
// a layout from opening: it is drawn with the files it carries either way.
int InstallMissingFonts(QStringList& missingFontList, const QString& panelFolder, const QString& workFolder,
                        Prompter& prompter);

// For a layout opened although some of its families are neither installed
// nor carried: names each such family and the family it is drawn with. Empty
// when there are none.
QString MissingFontsFallbackMessage(const QStringList& missingFontList);

} // namespace sw
