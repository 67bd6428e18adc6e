#pragma once
// The offer to replace a layout of the earlier folder format by a package,
// made once the opened layout has been shown (from the call the paint handler
// posts, never inside a paint), and the reopening of the package after it.
#include "editor/editor_context.h"

namespace sw {

class PreviewPainter;
class ShellRoutines;

// %1: the document's file name, %2: the package's.
inline const QString kMigrationOffer = QStringLiteral(
    "We are transitioning to a simpler file system.\r\n\rThe layout file\r\n        %1\r\n        and its support "
    "folder\r\n\r\nare being replaced with a single file\r\n        %2.\r\n\r\nDo you wish to replace them "
    "(recommended)?\r\n\r\n\r\nIf assistance is needed regarding this, call\r\nMoru Design Tech Support.");

// The failure report (left to us): %1 the package, %2 why. Nothing was deleted.
QString MigrationFailedText(const QString& packagePath, const QString& why);

class MigrationFlow {
public:
    MigrationFlow(EditorContext& ctx, PreviewPainter& preview, ShellRoutines& shell)
        : ctx_(ctx)
        , preview_(preview)
        , shell_(shell)
    {
    }

    // Asks, converts and reopens. True when the layout now lives in its package.
    bool OfferLegacyMigration();

private:
    void reopenAsPackage(const QString& packagePath);

    EditorContext& ctx_;
    PreviewPainter& preview_;
    ShellRoutines& shell_;
};

} // namespace sw
