// --save: a layout saved as its package and TV image without the editor,
// through the same save code the editor's save command uses.
#include "cli/cli.h"
#include "cli/cli_support.h"

#include "layout_io/naming.h"
#include "render/rotation_choice.h"
#include "saving/layout_source.h"
#include "saving/save_core.h"

#include <QFileInfo>
#include <optional>

namespace sw::cli {

namespace {

// The parsed command line: an empty out means the package path is derived from the source, and the
// rotation starts at RotationNone until an option sets it.
struct SaveOptions {
    QString source;
    QString out;
    bool whitePrint = false;
    bool replace = false;
    int rotation = RotationNone;
};

// Each argument is first offered to TakeOutOrRotation, with the index and the error passed along;
// Taken means it was used up, and Bad stops parsing. Any other argument is a known flag, an
// unknown "--" option (an error), or a positional SOURCE. Only the first positional is accepted,
// so "a b" fails and names 'b'.
std::optional<SaveOptions> ParseSaveArgs(const QStringList& args, QString& error)
{
    SaveOptions options;
    for (int i = 0; i < args.size(); ++i) {
        const OutOrRotation taken = TakeOutOrRotation(args, i, options.out, options.rotation, error);
        if (taken == OutOrRotation::Bad)
            return std::nullopt;
        if (taken == OutOrRotation::Taken)
            continue;
        const QString& a = args[i];
        if (a == QLatin1String("--white-print")) {
            options.whitePrint = true;
        } else if (a == QLatin1String("--replace")) {
            options.replace = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            error = QStringLiteral("unknown option %1 for --save").arg(a);
            return std::nullopt;
        } else if (options.source.isEmpty()) {
            options.source = a;
        } else {
            error = QStringLiteral("--save takes one SOURCE, got '%1' too").arg(a);
            return std::nullopt;
        }
    }
    if (options.source.isEmpty()) {
        error = QStringLiteral("--save needs a SOURCE (a layout package, TV image or layout document)");
        return std::nullopt;
    }
    return options;
}

} // namespace

int RunSave(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QString error;
    const std::optional<SaveOptions> options = ParseSaveArgs(args, error);
    if (!options)
        return Fail(err, error);

    OpenedLayout source;
    if (!OpenLayoutSource(options->source, source, &error))
        return Fail(err, error);
    // The --white-print flag can only turn white print on; a source that already stores it keeps
    // it either way.
    WarnAboutLeftOutFonts(err);
    if (options->whitePrint)
        source.board.WhitePrintBackground = true;

    const QString chosen = options->out.isEmpty() ? DefaultPackageForSource(source)
                                                  : QFileInfo(options->out).absoluteFilePath();
    SaveRequest request;
    // The flag is applied to the board before this line, so PackagePathForSave sees the final
    // white-print state.
    request.packagePath = PackagePathForSave(chosen, source.board.WhitePrintBackground);
    request.workFolder = source.workFolder();
    request.replaceExisting = options->replace;
    const int rotation = options->rotation;
    // The shared save code asks for a rotation through this callback; here it returns the rotation
    // from the command line, captured by value.
    request.chooseRotation = [rotation] { return rotation; };

    const SaveResult result = SaveLayoutFiles(source.board, request);
    if (!result.ok)
        return Fail(err, SaveFailure(result, options->replace));
    PrintSaved(result, out, err);
    return 0;
}

} // namespace sw::cli
