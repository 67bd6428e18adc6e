#pragma once
// The fonts of the open layout, as the user meets them: once the board is
// shown after an open, a word about families drawn with a replacement and the
// offer to install the families the layout carries; and the File menu's
// "Install Layout Fonts…" at any time. Nothing here keeps a layout from
// opening: the files it carries draw it either way.
#include "editor/editor_context.h"

namespace sw {

class LayoutFontCheck;
class PreviewPainter;

inline const QString kInstallLayoutFontsCaption = QStringLiteral("Install Layout Fonts");
inline const QString kNothingToInstall =
    QStringLiteral("This computer has every font the open layout carries; there is nothing to install.");
inline const QString kNoLayoutOpen = QStringLiteral("Open a layout first: its fonts are the ones installed here.");

// Where the open layout's font files are: the working folder for a package,
// the support folder for a layout of the older folder format.
// `layoutPath` is the layout file opened (the open one by default).
QString LayoutFontFolder(const ShellPaths& paths, const QString& layoutPath);
QString LayoutFontFolder(const ShellPaths& paths);

// After an open, with the board drawn: names the carried files that were left
// out and the families drawn with a replacement, then offers the panel once
// for the families the layout carries. Fills MissingFontList with what is
// still missing; redraws when anything was installed.
void OfferLayoutFonts(EditorContext& ctx, PreviewPainter& preview, const LayoutFontCheck& check);

// The File menu command: the panel on the open layout's font files.
bool InstallLayoutFonts(EditorContext& ctx, PreviewPainter& preview);

} // namespace sw
