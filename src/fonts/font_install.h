#pragma once
// Getting the fonts a layout carries onto this computer, for other programs
// too: the offer to install the families this computer lacks from the
// layout's own font files, the font file panel's rows, and the installation
// of one font file for the user, which the panel calls. Installing is offered,
// never required: the layout is drawn with the files it carries either way.
#include "fonts/layout_fonts.h"
#include "platform/prompter.h"

#include <QString>
#include <QStringList>

namespace sw {

inline const QString kFontPanelTitle =
    QStringLiteral("TO INSTALL MISSING FONT(S), Right Click on font File(s) and click INSTALL FOR ALL USERS");
// The panel shows the files a layout's folder offers (LayoutFontFiles).
inline const QString kFontPanelFilter = QStringLiteral("Font File (%1)").arg(FontFilePatterns().join(u' '));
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
