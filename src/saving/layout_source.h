#pragma once
// A layout taken out of its file into a private working folder, for work
// without a window: `signwright --save`, imports that save what they build.
//
//     OpenedLayout source;
//     QString error;
//     if (!OpenLayoutSource(path, source, &error)) fail(error);
//     SaveRequest request;
//     request.packagePath = PackagePathForSave(out, source.board.WhitePrintBackground);
//     request.workFolder = source.workFolder();
//     SaveLayoutFiles(source.board, request);
#include "layout_io/layout_loader.h"
#include "model/board.h"
#include "platform/private_work_folder.h"

#include <QString>
#include <memory>

namespace sw {

struct OpenedLayout {
    MenuBoard board;
    QString layoutPath;  // the package or document read (a TV image leads to its package)
    LayoutKind kind = LayoutKind::Package;
    // Removed with the object, and on SIGINT, SIGTERM, SIGHUP and SIGPIPE.
    std::unique_ptr<PrivateWorkFolder> work;
    QString workFolder() const { return work ? work->path() : QString(); }
};

// Opens a package, a TV image (its package beside it) or a document of the
// earlier folder format, unpacking a package into a private folder. The
// package's own fonts draw the families this computer lacks, for this
// process only. False with *error (one line) when nothing could be read.
bool OpenLayoutSource(const QString& path, OpenedLayout& out, QString* error);

// Where a source saves when no other place is named: a package saves over
// itself, a document of the earlier format as the package that replaces it.
QString DefaultPackageForSource(const OpenedLayout& source);

} // namespace sw
