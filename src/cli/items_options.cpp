// --export-items and --import-items: a layout's prices, calories and item
// texts out to a spreadsheet file and back, without opening the editor.
#include "cli/cli.h"

#include "items/items.h"
#include "layout_io/layout_loader.h"
#include "layout_io/naming.h"
#include "platform/files.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace sw::cli {

namespace {

int Fail(QTextStream& err, const QString& why)
{
    err << "signwright: " << why << '\n';
    err.flush();
    return 1;
}

QString LoadFailure(const LoadReport& report)
{
    switch (report.status) {
    case LoadStatus::NotALayout:
        return QStringLiteral("its document is not a layout");
    case LoadStatus::TooLarge:
        return QStringLiteral("its document is too large to be a layout");
    case LoadStatus::CannotOpen:
    case LoadStatus::Loaded:
        break;
    }
    return report.unpackError.isEmpty() ? QStringLiteral("it holds no readable layout document") : report.unpackError;
}

// Reads a package into `board` through a private working folder, so that a
// running editor is not disturbed. Empty on success, else the reason.
QString LoadPackage(const QString& path, const QString& workFolder, MenuBoard& board)
{
    const QFileInfo package(path);
    if (!package.isFile())
        return QStringLiteral("cannot read %1").arg(path);
    if (!IsPackagePath(package.fileName()))
        return QStringLiteral("%1 is not a layout package (*.TABLOR)").arg(path);
    LoadReport report;
    if (!LoadLayoutFile(package.absoluteFilePath(), workFolder, board, nullptr, report))
        return QStringLiteral("cannot open %1: %2").arg(path, LoadFailure(report));
    return {};
}

} // namespace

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

    QTemporaryDir work;
    if (!work.isValid())
        return Fail(err, QStringLiteral("cannot create a temporary working folder"));
    MenuBoard board;
    if (const QString why = LoadPackage(package, work.path(), board); !why.isEmpty())
        return Fail(err, why);
    if (target.isEmpty())
        target = ItemsFilePathForPackage(QFileInfo(package).absoluteFilePath());
    if (!WriteFileDurably(target, ExportItemsCsv(board)))
        return Fail(err, QStringLiteral("cannot write %1").arg(target));
    out << target << '\n';
    out.flush();
    return 0;
}

int RunImportItems(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QStringList paths;
    bool dryRun = false;
    for (const QString& a : args) {
        if (a == QLatin1String("--dry-run"))
            dryRun = true;
        else if (a.startsWith(QLatin1String("--")))
            return Fail(err, QStringLiteral("unknown option %1 for --import-items").arg(a));
        else
            paths << a;
    }
    if (paths.size() != 2)
        return Fail(err, QStringLiteral("--import-items takes an items file and a layout package: "
                                        "--import-items FILE.csv PACKAGE [--dry-run]"));
    const QString& csvPath = paths[0];
    const QString& package = paths[1];

    QTemporaryDir work;
    if (!work.isValid())
        return Fail(err, QStringLiteral("cannot create a temporary working folder"));
    MenuBoard board;
    if (const QString why = LoadPackage(package, work.path(), board); !why.isEmpty())
        return Fail(err, why);

    const ItemImport import = PlanItemImportFromFile(csvPath, board);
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
    if (dryRun || import.updates.empty())
        return 0;

    // Writing the package back needs the save core, which the editor's save
    // will provide; until then the import only lists what it would change.
    return Fail(err, QStringLiteral("saving the package is not available yet in this version; "
                                    "nothing was changed (use --dry-run to list the changes)"));
}

} // namespace sw::cli
