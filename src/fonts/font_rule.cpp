/*
 * Applies the font rule in order: installed first, then carried, then an installed substitute,
 * then the fallback family. Faces the user installs during the run are kept in a process-wide
 * list. Both the installed test and the face file lookup consult that list.
 */
#include "fonts/font_rule.h"

#include "fonts/face_files.h"
#include "fonts/font_substitutes.h"
#include "fonts/layout_fonts.h"
#include "platform/font_system.h"
#include "platform/imaging.h"

#include <QList>

namespace sw {
namespace {

// Faces the user installed during this run (one thread only).
QList<FaceFile>& InstalledByUser()
{
    static QList<FaceFile> faces;
    return faces;
}

} // namespace

bool IsFontInstalled(const QString& family)
{
    // An empty name short-circuits to installed, so ChooseFont returns it as Installed with the
    // empty family.
    return family.isEmpty() || ComputerListsFamily(family) || ListsFamily(InstalledByUser(), family);
}

FontChoice ChooseFont(const QString& family)
{
    if (IsFontInstalled(family))
        return {FontSource::Installed, family};
    if (LayoutCarriesFamily(family))
        return {FontSource::Carried, family};
    const QString substitute = SubstituteFamilyOf(family);
    // A substitute named by the table is used only when it is itself installed; otherwise the
    // fallback draws.
    if (!substitute.isEmpty() && IsFontInstalled(substitute))
        return {FontSource::Substitute, substitute};
    return {FontSource::Fallback, GenericSansSerifFamily()};
}

QString FamilyToDrawWith(const QString& family)
{
    return ChooseFont(family).family;
}

QString FaceFileFor(const QString& family, bool bold, bool italic)
{
    switch (ChooseFont(family).source) {
    case FontSource::Installed: {
        // This run's own installs are searched first, then the computer's files.
        const QString own = NearestFaceFile(InstalledByUser(), family, bold, italic);
        return own.isEmpty() ? ComputerFaceFile(family, bold, italic) : own;
    }
    case FontSource::Carried:
        return CarriedFaceFile(family, bold, italic);
    case FontSource::Substitute:
    case FontSource::Fallback:
        break;
    }
    return {};
}

void NoteFontInstalledByUser(const QString& installedPath)
{
    for (const FontFileFace& face : FontFacesInFile(installedPath, kMaxCarriedFontBytes))
        for (const QString& family : face.families)
            InstalledByUser().append({family, face.bold, face.italic, installedPath});
}

} // namespace sw
