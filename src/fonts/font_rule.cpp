#include "fonts/font_rule.h"

#include "fonts/font_substitutes.h"
#include "fonts/layout_fonts.h"
#include "platform/font_system.h"
#include "platform/imaging.h"

#include <QList>

namespace sw {
namespace {

struct InstalledFace {
    QString family;
    bool bold = false;
    bool italic = false;
    QString path;
};

// Faces the user installed during this run (one thread only).
QList<InstalledFace>& InstalledByUser()
{
    static QList<InstalledFace> faces;
    return faces;
}

bool InstalledByUserNow(const QString& family)
{
    for (const InstalledFace& f : InstalledByUser())
        if (f.family.compare(family, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString InstalledByUserFile(const QString& family, bool bold, bool italic)
{
    QString best;
    int bestDistance = 0;
    for (const InstalledFace& f : InstalledByUser()) {
        if (f.family.compare(family, Qt::CaseInsensitive) != 0)
            continue;
        const int d = (f.bold != bold ? 1 : 0) + (f.italic != italic ? 2 : 0);
        if (best.isEmpty() || d < bestDistance) {
            best = f.path;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace

bool IsFontInstalled(const QString& family)
{
    return family.isEmpty() || ComputerListsFamily(family) || InstalledByUserNow(family);
}

FontChoice ChooseFont(const QString& family)
{
    if (IsFontInstalled(family))
        return {FontSource::Installed, family};
    if (LayoutCarriesFamily(family))
        return {FontSource::Carried, family};
    const QString substitute = SubstituteFamilyOf(family);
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
        const QString own = InstalledByUserFile(family, bold, italic);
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
