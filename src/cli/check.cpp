// --check: the board check from the command line, for scripts and for a shop
// chain checking its boards before they go out; --fix writes a fixed copy.
#include "cli/cli.h"
#include "cli/cli_support.h"

#include "checks/board_check.h"
#include "layout_io/naming.h"
#include "layout_io/scramble.h"
#include "saving/layout_source.h"
#include "saving/save_core.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <set>

namespace sw::cli {

namespace {

// Exit statuses; an error exits 1, the status Fail returns.
constexpr int kNothingFound = 0;
// A run with findings exits 2, apart from 1 for an error and 0 for a clean board, so a script can
// tell the three outcomes apart.
constexpr int kFindings = 2;

// Rules default to none; out and replace are only accepted together with fix.
struct CheckOptions {
    QString package;
    Jurisdiction rules = Jurisdiction::None;
    bool json = false;
    bool fix = false;
    QString out;
    bool replace = false;
};

// Keys joined in table order for the error message, such as "none|us|england|ontario|nsw".
QString RulesChoices()
{
    QStringList keys;
    for (const JurisdictionRules& r : AllJurisdictions())
        keys << QString::fromLatin1(r.key);
    return keys.join(QLatin1Char('|'));
}

// Options may come in any order; the first argument not starting with "--" is the package, and a
// second such argument is an error.
std::optional<CheckOptions> ParseCheckArgs(const QStringList& args, QString& error)
{
    CheckOptions o;
    bool outGiven = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--rules")) {
            // --rules as the last argument reads an empty value, which matches no key, so it is
            // reported as '' rather than skipped.
            const QString value = i + 1 < args.size() ? args[++i] : QString();
            const std::optional<Jurisdiction> rules = JurisdictionFromKey(value);
            if (!rules) {
                error = QStringLiteral("--rules takes one of %1, not '%2'").arg(RulesChoices(), value);
                return std::nullopt;
            }
            o.rules = *rules;
        } else if (a == QLatin1String("--json")) {
            o.json = true;
        } else if (a == QLatin1String("--fix")) {
            o.fix = true;
        } else if (a == QLatin1String("--replace")) {
            o.replace = true;
        } else if (a == QLatin1String("--out")) {
            if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
                error = QStringLiteral("--out needs a package name");
                return std::nullopt;
            }
            o.out = args[++i];
            outGiven = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            error = QStringLiteral("unknown option %1 for --check").arg(a);
            return std::nullopt;
        } else if (o.package.isEmpty()) {
            o.package = a;
        } else {
            error = QStringLiteral("--check takes one PACKAGE, got '%1' too").arg(a);
            return std::nullopt;
        }
    }
    // These combinations are checked after the loop, so they hold whatever order the options came
    // in.
    if (o.package.isEmpty()) {
        error = QStringLiteral("--check needs a layout package (*_LAYOUT.TABLOR)");
        return std::nullopt;
    }
    if (o.fix && !outGiven) {
        error = QStringLiteral("--fix needs --out PACKAGE: the fixed layout is saved there");
        return std::nullopt;
    }
    // --replace alone is refused too, since without --fix nothing is saved.
    if (!o.fix && (outGiven || o.replace)) {
        error = QStringLiteral("--out and --replace go with --fix");
        return std::nullopt;
    }
    return o;
}

QJsonObject FindingJson(const Finding& f)
{
    QJsonObject o;
    o[QStringLiteral("rule")] = f.rule;
    // A board-wide finding has no strip, so it reports column and row 0; strip findings count from
    // 1.
    o[QStringLiteral("column")] = f.onBoard() ? 0 : f.strip.Column + 1;
    o[QStringLiteral("row")] = f.onBoard() ? 0 : f.strip.Row + 1;
    o[QStringLiteral("block")] = QString::fromLatin1(FindingBlockKey(f.block));
    o[QStringLiteral("text")] = f.text;
    o[QStringLiteral("message")] = f.message;
    o[QStringLiteral("fixable")] = f.fixable();
    return o;
}

QJsonArray FindingsJson(const std::vector<Finding>& findings)
{
    QJsonArray a;
    for (const Finding& f : findings)
        a.append(FindingJson(f));
    return a;
}

// fixed is null for a plain check, and the "fixed" key is then left out of the JSON altogether.
void PrintJson(QTextStream& out, Jurisdiction rules, const std::vector<Finding>& findings,
               const std::vector<Finding>* fixed)
{
    QJsonObject doc;
    doc[QStringLiteral("rules")] = QString::fromLatin1(RulesOf(rules).key);
    if (fixed)
        doc[QStringLiteral("fixed")] = FindingsJson(*fixed);
    doc[QStringLiteral("findings")] = FindingsJson(findings);
    out << QString::fromUtf8(QJsonDocument(doc).toJson(QJsonDocument::Indented));
}

} // namespace

// A plain check prints findings and returns without writing; with --fix the board is fixed in a
// copy, saved to the --out package, and the findings left after fixing are printed.
int RunCheck(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QString error;
    const std::optional<CheckOptions> options = ParseCheckArgs(args, error);
    if (!options)
        return Fail(err, error);

    // If the layout cannot be opened, the run ends with an error before any image is read.
    OpenedLayout source;
    if (!OpenLayoutSource(options->package, source, &error))
        return Fail(err, error);
    WarnAboutLeftOutFonts(err);
    // Selection marks the editor left in a prices text are not part of the board.
    MenuBoard checked = source.board;
    // The check works on this copy; source.board stays as loaded, so strips the fixes leave alone
    // are saved unchanged.
    RemoveSelectionMarkers(checked);

    SaveRequest request;
    std::vector<StripRef> touched;
    FixRun run;
    // The background is decoded for the check and let go before the save
    // decodes it again: a 100-megapixel image held twice would take most of
    // a gigabyte.
    {
        // Declared inside the braces so the image is destroyed at the closing brace, before
        // SaveLayoutFiles runs.
        const Bitmap background = Bitmap::FromFile(source.board.BackgroundFileName);
        if (background.IsNull())
            return Fail(err, QStringLiteral("the background image of %1 cannot be read").arg(source.layoutPath));

        // A plain check returns from inside the scope and never reaches the save.
        if (!options->fix) {
            const BoardCheck check = CheckBoard(checked, MeasureBoard(checked, background), options->rules);
            if (options->json) {
                PrintJson(out, options->rules, check.findings, nullptr);
            } else {
                for (const Finding& f : check.findings)
                    out << EscapeForTerminal(FindingLine(f)) << '\n';
            }
            out.flush();
            // The status follows only whether findings remain, not how many.
            return check.findings.empty() ? kNothingFound : kFindings;
        }

        // The --out name is made absolute and goes through PackagePathForSave, which is given the
        // white-print setting.
        request.packagePath =
            PackagePathForSave(QFileInfo(options->out).absoluteFilePath(), source.board.WhitePrintBackground);
        request.workFolder = source.workFolder();
        request.replaceExisting = options->replace;
        // Refused before any work, so that nothing is written at all.
        for (const QString& target : {request.packagePath, TvImagePathForPackage(request.packagePath)})
            if (!options->replace && (QFileInfo::exists(target) || QFileInfo(target).isSymLink()))
                return Fail(err, QStringLiteral("%1 exists already (give --replace to replace it)").arg(target));

        // The callback records each strip FixBoard reports touching; only those strips are copied
        // back into source.board below.
        run = FixBoard(checked, background, options->rules, [&](StripRef r) { touched.push_back(r); });
    }

    // Only the strips a fix changes are taken over; every other strip is
    // saved exactly as the document had it.
    for (const StripRef r : touched)
        source.board.strip(r) = checked.strip(r);
    // On failure nothing is printed about fixes, and the error says nothing was saved.
    const SaveResult saved = SaveLayoutFiles(source.board, request);
    if (!saved.ok)
        return Fail(err, QStringLiteral("%1; nothing was saved").arg(saved.error));

    // After fixing, the findings shown are those of the check of the fixed board, with the fixed
    // ones listed apart.
    if (options->json) {
        PrintJson(out, options->rules, run.after.findings, &run.fixed);
    } else {
        for (const Finding& f : run.fixed)
            out << EscapeForTerminal(QStringLiteral("%1,%2 %3: fixed: %4")
                                         .arg(f.onBoard() ? 0 : f.strip.Column + 1)
                                         .arg(f.onBoard() ? 0 : f.strip.Row + 1)
                                         .arg(f.rule, f.fix->description))
                << '\n';
        for (const Finding& f : run.after.findings)
            out << EscapeForTerminal(FindingLine(f)) << '\n';
    }
    out.flush();
    WarnAboutSavedWithout(saved, err);
    // A board whose findings were all fixed exits 0 even though the input had findings.
    return run.after.findings.empty() ? kNothingFound : kFindings;
}

} // namespace sw::cli
