// --recover: the unsaved work copies of the editor left behind, listed, and
// one of them saved as a package and TV image without a window (for a shop
// whose editor no longer starts), through the editor's own save code.
#include "cli/cli.h"
#include "cli/cli_support.h"

#include "fonts/layout_fonts.h"
#include "layout_io/naming.h"
#include "render/rotation_choice.h"
#include "saving/legacy_migration.h"
#include "saving/recovery_folders.h"
#include "saving/save_core.h"

#include <QFileInfo>
#include <optional>

namespace sw::cli {

namespace {

struct RecoverOptions {
    // Numbers from the list start at 1, so 0 can only mean list mode.
    int number = 0; // 0: list
    QString out;
    bool replace = false;
    int rotation = RotationNone;
};

// Each argument goes first to TakeOutOrRotation; what is left must be --replace or one positive
// number. Zero, a negative number, text or a second number is rejected: "--recover 2 3" fails on
// "3" because the number is already 2.
std::optional<RecoverOptions> ParseRecoverArgs(const QStringList& args, QString& error)
{
    RecoverOptions options;
    for (int i = 0; i < args.size(); ++i) {
        const OutOrRotation taken = TakeOutOrRotation(args, i, options.out, options.rotation, error);
        if (taken == OutOrRotation::Bad)
            return std::nullopt;
        if (taken == OutOrRotation::Taken)
            continue;
        const QString& a = args[i];
        bool isNumber = false;
        const int n = a.toInt(&isNumber);
        if (a == QLatin1String("--replace")) {
            options.replace = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            error = QStringLiteral("unknown option %1 for --recover").arg(a);
            return std::nullopt;
        } else if (options.number == 0 && isNumber && n >= 1) {
            options.number = n;
        } else {
            error = QStringLiteral("--recover takes one number N from its list, not '%1'").arg(a);
            return std::nullopt;
        }
    }
    // Listing takes no --out or --replace, and recovering needs --out. --rotation without a number
    // passes and is ignored by the listing.
    if (options.number == 0 && (!options.out.isEmpty() || options.replace)) {
        error = QStringLiteral("--out and --replace need the number N of the work to recover");
        return std::nullopt;
    }
    if (options.number > 0 && options.out.isEmpty()) {
        error = QStringLiteral("--recover N needs --out PACKAGE, where the recovered layout is saved");
        return std::nullopt;
    }
    return options;
}

QString SourceText(const RecoveryInfo& info)
{
    // The display name stands in when the recovery has no source path.
    return info.sourcePath.isEmpty() ? RecoveryDisplayName(info) : info.sourcePath;
}

} // namespace

int RunRecover(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QString error;
    const std::optional<RecoverOptions> options = ParseRecoverArgs(args, error);
    if (!options)
        return Fail(err, error);

    // N counts into this list in the order FindLeftRecoveries returns it.
    const std::vector<LeftRecovery> left = FindLeftRecoveries(ProgramDataFolder());
    if (options->number == 0) {
        int n = 0;
        // Numbered from 1, matching the 1-based N that a later call takes.
        for (const LeftRecovery& work : left)
            out << ++n << "  " << RecoveryTimeText(work.info.savedAt) << "  "
                << EscapeForTerminal(SourceText(work.info)) << '\n';
        out.flush();
        return 0;
    }

    // The parser makes N at least 1, so after this test left[N - 1] is in range; with three
    // entries, N = 4 fails here.
    if (options->number > int(left.size()))
        return Fail(err, QStringLiteral("there is no unsaved work numbered %1 (signwright --recover lists it)")
                             .arg(options->number));
    const LeftRecovery& chosen = left[size_t(options->number - 1)];
    // Null when a running editor still holds the folder; nothing is loaded then.
    std::unique_ptr<WorkFolder> folder = WorkFolder::TakeOver(chosen.folder);
    if (!folder)
        return Fail(err, QStringLiteral("the work numbered %1 is in use by a running Signwright").arg(options->number));
    MenuBoard board;
    RecoveryInfo info;
    QStringList missingFonts;
    if (!LoadRecoveryCopy(folder->path(), board, info, nullptr, missingFonts, &error)) {
        // Released rather than removed, so the work stays listed for another try; info may be only
        // partly filled for the message.
        folder->Release();
        return Fail(err, QStringLiteral("the recovery copy of %1 cannot be read: %2").arg(SourceText(info), error));
    }

    // The fonts the layout carries draw it and travel on, as in the editor.
    RegisterLayoutFonts(LayoutFontFolderOf(info.sourceIsPackage, info.sourcePath, folder->path()));

    SaveRequest request;
    // --out is made absolute first, then given the package form for the board's white-print
    // setting.
    request.packagePath = PackagePathForSave(QFileInfo(options->out).absoluteFilePath(), board.WhitePrintBackground);
    request.workFolder = folder->path();
    request.replaceExisting = options->replace;
    const int rotation = options->rotation;
    request.chooseRotation = [rotation] { return rotation; };
    const SaveResult result = SaveLayoutFiles(board, request);
    if (!result.ok) {
        // A failed save also releases the folder, keeping the work recoverable; SaveFailure adds
        // the --replace hint when it applies.
        folder->Release();
        return Fail(err, SaveFailure(result, options->replace));
    }
    // Saved: the work is in the package now, as after a save in the editor.
    folder->Remove();
    PrintSaved(result, out, err);
    return 0;
}

} // namespace sw::cli
