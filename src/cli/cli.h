#pragma once
// The work Signwright does without a window. Each entry point takes the
// arguments after its option and returns the process exit status; errors are one
// line on `err`.
#include <QImage>
#include <QStringList>
#include <QTextStream>
#include <optional>

namespace sw::cli {

// --dump FILE: the board of a package, TV image or older layout document as JSON.
int RunDump(const QStringList& args, QTextStream& out, QTextStream& err);

// --thumbnail PACKAGE OUT.png SIZE: a PNG of the board, its longer side SIZE
// pixels (never enlarged), for file managers. A package that cannot be shown
// exits 1 and leaves no OUT file.
int RunThumbnail(const QStringList& args, QTextStream& out, QTextStream& err);

struct ThumbnailRequest {
    QString package;
    QString out;
    int size = 0;
};
// The three arguments after --thumbnail; on failure `error` says why.
std::optional<ThumbnailRequest> ParseThumbnailArgs(const QStringList& args, QString& error);
// The board of the package composed on its preview background and scaled so
// its longer side is `size`; empty with `error` set when it cannot be shown.
std::optional<QImage> RenderThumbnail(const QString& packagePath, int size, QString& error);

// --render-tv PACKAGE [--out PATH] [--rotation none|cw|ccw]: writes the TV image.
int RunRenderTv(const QStringList& args, QTextStream& out, QTextStream& err);

// --export-items PACKAGE [--out FILE.csv]: the items of a layout as a CSV file.
int RunExportItems(const QStringList& args, QTextStream& out, QTextStream& err);

// --import-items FILE.csv PACKAGE [--dry-run]: lists the changes the file makes
// and saves the package with them; any problem changes nothing.
int RunImportItems(const QStringList& args, QTextStream& out, QTextStream& err);
// --check PACKAGE [--rules none|us|england|ontario|nsw] [--json] [--fix --out PACKAGE [--replace]]:
// one line per finding ("COLUMN,ROW RULE: message"); exits 0 when nothing is
// found, 2 with findings, 1 on an error. --fix saves a fixed copy at --out.
int RunCheck(const QStringList& args, QTextStream& out, QTextStream& err);

// --save SOURCE [--out PACKAGE] [--white-print] [--rotation none|cw|ccw] [--replace]:
// writes the package and its TV image, printing both paths.
int RunSave(const QStringList& args, QTextStream& out, QTextStream& err);

// --recover: one line per unsaved work the editor left ("N  time  source"),
// newest first; --recover N --out PACKAGE [--rotation R] [--replace] saves
// that work as a package and TV image and lets its folder go.
int RunRecover(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace sw::cli
