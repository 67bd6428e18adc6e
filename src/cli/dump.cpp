/*
 * Implements --dump: it resolves the chosen file to a layout path, loads the layout into a private
 * working folder and writes the board as JSON on out. Skipped entries, an early end, files outside
 * the layout's folder, oversized images and unused font files are reported on err first, as
 * escaped one-line warnings. Describe turns a failed LoadReport into one reason line. The exit
 * status is 0 on success and 1 on any error, and warnings never change it.
 */
#include "cli/board_json.h"
#include "cli/cli.h"
#include "cli/cli_support.h"
#include "fonts/layout_fonts.h"
#include "layout_io/layout_loader.h"
#include "render/image_limits.h"

#include <QFileInfo>
#include <QJsonDocument>

namespace sw::cli {

namespace {

QString Describe(const LoadReport& report, const QString& path)
{
    // NotALayout and TooLarge have their own messages. CannotOpen falls through to the checks
    // below: a package that is an existing file gets its unpack error or "holds no layout
    // document", and anything else gets "cannot open".
    switch (report.status) {
    case LoadStatus::NotALayout:
        return QStringLiteral("%1 is not a layout document").arg(path);
    case LoadStatus::TooLarge:
        return QStringLiteral("%1 is too large to be a layout document").arg(path);
    case LoadStatus::CannotOpen:
    case LoadStatus::Loaded:
        break;
    }
    if (report.kind == LayoutKind::Package && QFileInfo(path).isFile()) {
        if (!report.unpackError.isEmpty())
            return QStringLiteral("cannot read the layout package %1: %2").arg(path, report.unpackError);
        return QStringLiteral("the layout package %1 holds no layout document").arg(path);
    }
    return QStringLiteral("cannot open %1").arg(path);
}

} // namespace

int RunDump(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // Exactly one non-empty argument; "--dump a b" fails here.
    if (args.size() != 1 || args.first().isEmpty()) {
        err << "signwright: --dump takes one FILE (a layout package, TV image or layout document)\n";
        return 1;
    }
    // The isFile test below runs on the path this returns, not on the argument as typed.
    const QString path = LayoutPathForChosenFile(args.first());
    // A FIFO or a device would block the read or never end; only plain files
    // (or links to them) are layouts.
    if (!QFileInfo(path).isFile()) {
        // Tells a path that exists but is not a file apart from one that does not exist.
        err << "signwright: " << EscapeForTerminal(QFileInfo::exists(path) ? QStringLiteral("%1 is not a file").arg(path)
                                                                            : QStringLiteral("cannot open %1").arg(path))
            << '\n';
        return 1;
    }

    // The package is unpacked into a folder of our own that goes away with
    // us, never into an editor's working folder.
    CliWorkFolder work;
    if (!work.isValid()) {
        err << "signwright: cannot create a working folder in " << EscapeForTerminal(ProgramDataFolder()) << '\n';
        return 1;
    }
    MenuBoard board;
    NoFontCheck noFontCheck;
    LoadReport report;
    const bool loaded = LoadLayoutFile(path, work.path(), board, &noFontCheck, report);
    // Skipped entries are listed even when the load then fails, before the failure reason.
    for (const QString& skipped : report.skipped)
        err << "signwright: skipped package entry " << EscapeForTerminal(skipped) << '\n';
    if (!loaded) {
        err << "signwright: " << EscapeForTerminal(Describe(report, path)) << '\n';
        return 1;
    }
    // An early end is only a warning: the dump still goes on and exits 0.
    if (report.endsEarly)
        err << "signwright: warning: the layout document ends early; the layout may be incomplete\n";
    for (const QString& outside : report.outsideLayoutFolder)
        err << "signwright: warning: left out, not in the layout's folder: " << EscapeForTerminal(outside) << '\n';
    const QString oversized = OversizedImagesMessage(OversizedLayoutImages(board));
    if (!oversized.isEmpty()) {
        // The message separates its lines with CRLF; each piece becomes its own escaped warning,
        // and empty pieces are dropped.
        for (const QString& line : oversized.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            err << "signwright: warning: " << EscapeForTerminal(line) << '\n';
    }
    // Flushed before the JSON is written, so on a shared terminal the warnings come before the
    // output.
    err.flush();
    // Like a render, the dump sees the layout with the fonts its package carries.
    RegisterLayoutFonts(work.path());
    WarnAboutLeftOutFonts(err);
    WriteBoardJson(board, out);
    // WriteBoardJson leaves no final newline of its own here; the dump ends with one.
    out << '\n';
    out.flush();
    return 0;
}

} // namespace sw::cli
