#pragma once
// The one rule for which file draws a family, used by everything that draws
// or packs a text (the preview, saves, prints, TV images and every
// command-line render):
//   1. a font installed on this computer whose family is exactly the one named;
//   2. otherwise the file the open layout carries for that family;
//   3. otherwise the family the substitution table names for it;
//   4. otherwise the fallback family.
// "Installed" means fontconfig's own fonts plus the ones the user installed
// through this program while it runs (fontconfig learns of those only on the
// next start). The files a layout carries are never "installed".
#include <QString>

namespace sw {

enum class FontSource { Installed, Carried, Substitute, Fallback };

struct FontChoice {
    FontSource source = FontSource::Fallback;
    QString family; // what the text is drawn with
};

FontChoice ChooseFont(const QString& family);

// Rule 1 alone. An empty family name counts as installed.
bool IsFontInstalled(const QString& family);

// The resolver the imaging layer draws with: ChooseFont's family.
QString FamilyToDrawWith(const QString& family);

// The file that draws one face of a family by the rule (the installed file or
// the carried one), or empty when a substitute or the fallback draws it.
QString FaceFileFor(const QString& family, bool bold, bool italic);

// Remembers a font file the user installed through this program, so its
// families count as installed for the rest of the run.
void NoteFontInstalledByUser(const QString& installedPath);

} // namespace sw
