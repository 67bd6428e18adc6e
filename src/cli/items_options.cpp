// --export-items and --import-items: a layout's prices, calories and item
// texts out to a spreadsheet file and back, without opening the editor.
#include "cli/cli.h"
#include "cli/cli_support.h"

#include "items/items.h"
#include "layout_io/layout_loader.h"
#include "layout_io/naming.h"
#include "platform/files.h"
#include "render/rotation_choice.h"
#include "saving/layout_source.h"
#include "saving/save_core.h"

#include <QFileInfo>

namespace sw::cli {

// Takes one package and an optional --out; any other option beginning with -- or a second package
// fails. When --out is given more than once, the last value wins.
int RunExportItems(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QString package;
    QString target;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--out")) {
            if (i + 1 >= args.size())
                return Fail(err, QStringLiteral("--out needs a file name"));
            target = args[++i];
        } else if (a.startsWith(QLatin1String("--"))) {
            return Fail(err, QStringLiteral("unknown option %1 for --export-items").arg(a));
        } else if (package.isEmpty()) {
            package = a;
        } else {
            return Fail(err, QStringLiteral("--export-items takes one package, got '%1' too").arg(a));
        }
    }
    if (package.isEmpty())
        return Fail(err, QStringLiteral("--export-items needs a layout package (*_LAYOUT.TABLOR)"));

    OpenedLayout source;
    QString error;
    if (!OpenLayoutSource(package, source, &error))
        return Fail(err, error);
    if (target.isEmpty())
        target = ItemsFilePathForPackage(source.layoutPath);
    // Exit 1 when the durable write fails.
    if (!WriteFileDurably(target, ExportItemsCsv(source.board)))
        return Fail(err, QStringLiteral("cannot write %1").arg(target));
    out << target << '\n';
    out.flush();
    return 0;
}

// Needs exactly two plain arguments, the CSV file first and the package second; --dry-run and
// --rotation may come anywhere among them.
int RunImportItems(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QStringList paths;
    bool dryRun = false;
    int rotation = RotationNone;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--dry-run")) {
            dryRun = true;
        } else if (a == QLatin1String("--rotation")) {
            // --rotation as the last argument passes an empty value, so it fails with
            // ParseRotationValue's message rather than a "needs a value" one.
            const QString value = i + 1 < args.size() ? args[++i] : QString();
            QString error;
            const auto chosen = ParseRotationValue(value, error);
            if (!chosen)
                return Fail(err, error);
            rotation = *chosen;
        } else if (a.startsWith(QLatin1String("--"))) {
            return Fail(err, QStringLiteral("unknown option %1 for --import-items").arg(a));
        } else {
            paths << a;
        }
    }
    if (paths.size() != 2)
        return Fail(err, QStringLiteral("--import-items takes an items file and a layout package: "
                                        "--import-items FILE.csv PACKAGE [--dry-run]"));
    const QString& csvPath = paths[0];

    OpenedLayout source;
    QString error;
    if (!OpenLayoutSource(paths[1], source, &error))
        return Fail(err, error);
    WarnAboutLeftOutFonts(err);

    // The whole import is planned against the board before anything changes; with any problem,
    // every problem is listed and the exit is 1 with nothing saved.
    const ItemImport import = PlanItemImportFromFile(csvPath, source.board);
    if (!import.problems.empty()) {
        for (const ItemProblem& p : import.problems)
            err << "signwright: " << csvPath << ": " << DescribeProblem(p) << '\n';
        err << "signwright: nothing was changed\n";
        err.flush();
        return 1;
    }
    for (const ItemChange& c : import.changes)
        out << DescribeChange(c) << '\n';
    if (import.changes.empty())
        out << "No changes.\n";
    out.flush();
    // A dry run, or a plan without updates, ends after the listing with exit 0 and nothing
    // written.
    if (dryRun || import.updates.empty())
        return 0;

    ApplyItemImport(import, source.board);
    SaveRequest request;
    // The package path comes from the source's default package and its white-print flag.
    // replaceExisting is set, so a package already at that path is overwritten.
    request.packagePath = PackagePathForSave(DefaultPackageForSource(source), source.board.WhitePrintBackground);
    request.workFolder = source.workFolder();
    request.replaceExisting = true;
    // The rotation is captured by value; RotationNone when --rotation was not given.
    request.chooseRotation = [rotation] { return rotation; };
    const SaveResult saved = SaveLayoutFiles(source.board, request);
    if (!saved.ok)
        return Fail(err, QStringLiteral("%1; nothing was changed").arg(saved.error));
    PrintSaved(saved, out, err);
    return 0;
}

} // namespace sw::cli
