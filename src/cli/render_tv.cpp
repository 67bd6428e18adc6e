// --render-tv: the TV image of a layout package without opening the editor,
// composed the way a save composes it.
#include "cli/cli.h"
#include "cli/cli_support.h"

#include "fonts/layout_fonts.h"
#include "layout_io/layout_loader.h"
#include "layout_io/naming.h"
#include "platform/imaging.h"
#include "render/geometry.h"
#include "render/image_limits.h"
#include "render/rotation_choice.h"
#include "render/tv_image.h"

#include <QFileInfo>

namespace sw::cli {

namespace {

struct RenderTvOptions {
    QString package;
    QString out;
    int rotation = RotationNone;
};

// Parses the arguments after --render-tv; on failure `error` says why.
std::optional<RenderTvOptions> ParseRenderTvArgs(const QStringList& args, QString& error)
{
    RenderTvOptions options;
    for (int i = 0; i < args.size(); ++i) {
        const OutOrRotation taken = TakeOutOrRotation(args, i, options.out, options.rotation, error);
        if (taken == OutOrRotation::Bad)
            return std::nullopt;
        if (taken == OutOrRotation::Taken)
            continue;
        const QString& a = args[i];
        if (a.startsWith(QLatin1String("--"))) {
            error = QStringLiteral("unknown option %1 for --render-tv").arg(a);
            return std::nullopt;
        } else if (options.package.isEmpty()) {
            options.package = a;
        } else {
            error = QStringLiteral("--render-tv takes one package, got '%1' too").arg(a);
            return std::nullopt;
        }
    }
    if (options.package.isEmpty()) {
        error = QStringLiteral("--render-tv needs a layout package (*_LAYOUT.TABLOR)");
        return std::nullopt;
    }
    return options;
}

QString LoadFailure(const LoadReport& report)
{
    switch (report.status) {
    case LoadStatus::CannotOpen:
        return report.unpackError.isEmpty() ? QStringLiteral("the package holds no readable layout document")
                                            : report.unpackError;
    case LoadStatus::NotALayout:
        return QStringLiteral("the package's document is not a layout");
    case LoadStatus::TooLarge:
        return QStringLiteral("the package's document is too large to be a layout");
    case LoadStatus::Loaded:
        break;
    }
    return {};
}

} // namespace

int RunRenderTv(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QString error;
    const std::optional<RenderTvOptions> options = ParseRenderTvArgs(args, error);
    if (!options)
        return Fail(err, error);

    const QFileInfo package(options->package);
    if (!package.isFile())
        return Fail(err, QStringLiteral("cannot read %1").arg(options->package));
    if (!IsPackagePath(package.fileName()))
        return Fail(err, QStringLiteral("%1 is not a layout package (*.TABLOR)").arg(options->package));

    // A private working folder, so nothing of a running editor is disturbed.
    CliWorkFolder work;
    if (!work.isValid())
        return Fail(err, QStringLiteral("cannot create a working folder in %1").arg(ProgramDataFolder()));
    MenuBoard board;
    LoadReport report;
    const bool loaded = LoadLayoutFile(package.absoluteFilePath(), work.path(), board, nullptr, report);
    for (const QString& skipped : report.skipped)
        err << "signwright: skipped package entry " << EscapeForTerminal(skipped) << '\n';
    if (!loaded)
        return Fail(err, QStringLiteral("cannot open %1: %2").arg(options->package, LoadFailure(report)));
    if (report.endsEarly)
        err << "signwright: warning: the layout document ends early; the layout may be incomplete\n";
    // Images too large to decode are named before anything is decoded; the
    // TV image cannot be made without its background.
    const QList<OversizedImage> oversized = OversizedLayoutImages(board);
    for (const OversizedImage& image : oversized) {
        if (image.path == board.BackgroundFileName)
            return Fail(err, QStringLiteral("the background image of %1 declares %2 x %3 pixels, more than the %4 "
                                            "million pixels an image may have")
                                 .arg(options->package)
                                 .arg(image.declared.width())
                                 .arg(image.declared.height())
                                 .arg(kMaxImagePixels / 1'000'000));
    }
    for (const QString& line : OversizedImagesMessage(oversized).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        err << "signwright: warning: " << EscapeForTerminal(line) << '\n';
    err.flush();
    // The package's own fonts draw the families this computer lacks, for this
    // process only: a render installs nothing for the user.
    RegisterLayoutFonts(work.path());
    WarnAboutLeftOutFonts(err);

    // The background is decoded here only for its size and density and let
    // go before the render decodes it again: a 100-megapixel image held twice
    // would take most of a gigabyte.
    BoardImageInfo info;
    {
        const Bitmap background = Bitmap::FromFile(board.BackgroundFileName);
        if (background.IsNull())
            return Fail(err, QStringLiteral("the background image of %1 cannot be read").arg(options->package));
        info = BoardImageInfo{std::uint32_t(background.Width()), std::uint32_t(background.Height()),
                              background.VerticalResolution()};
    }

    // Placed as in a preview area larger than the image: window pixels are
    // board pixels, the way a full-resolution save sees the board.
    BoardGeometry geometry;
    PlaceBoard(geometry, {0, 0, int(info.width) + 1, int(info.height) + 1}, std::nullopt, info);
    ComputeStripGrid(geometry, board);

    TvImageRequest request;
    request.backgroundPath = board.BackgroundFileName;
    request.outputPath = options->out.isEmpty() ? TvImagePathForPackage(package.absoluteFilePath()) : options->out;
    const int rotation = options->rotation;
    request.chooseRotation = [rotation] { return rotation; };

    const QString written = RenderTvImage(board, geometry, request, ComposeContext{});
    if (written.isEmpty())
        return Fail(err, QStringLiteral("cannot write the TV image %1").arg(request.outputPath));
    out << EscapeForTerminal(written) << '\n';
    out.flush();
    return 0;
}

} // namespace sw::cli
