// signwright: the menu board editor, and its command-line options.
#include "app/run_editor.h"
#include "cli/cli.h"
#include "platform/version.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <cstring>

namespace {

const char* kUsage = R"(Usage: signwright [FILE]
       signwright --dump FILE
       signwright --thumbnail PACKAGE OUT.png SIZE
       signwright --render-tv PACKAGE [--out PATH] [--rotation none|cw|ccw]
       signwright --save SOURCE [--out PACKAGE] [--white-print] [--rotation none|cw|ccw] [--replace]
       signwright --export-items PACKAGE [--out FILE.csv]
       signwright --import-items FILE.csv PACKAGE [--dry-run] [--rotation none|cw|ccw]
       signwright --recover [N --out PACKAGE [--rotation none|cw|ccw] [--replace]]
       signwright --check PACKAGE [--rules none|us|england|ontario|nsw] [--json]
                  [--fix --out PACKAGE [--replace]]
       signwright --help | --version

Opens the menu board editor, with FILE (a layout package *_LAYOUT.TABLOR, a TV
image *_TV.jpg or an older TablorLayout_*.XTABLOR document) if given.

Options:
  --dump FILE          print the board of FILE as JSON on standard output
  --thumbnail PACKAGE OUT.png SIZE
                       write a PNG of the board, its longer side SIZE pixels
  --render-tv PACKAGE  write the TV image of PACKAGE beside it (or at --out)
  --out PATH           where --render-tv writes the image
  --rotation R         turn a portrait board: none, cw or ccw (default none)
  --save SOURCE        save SOURCE (package, TV image or older document) as a
                       package and its TV image, printing both paths; the
                       package is SOURCE's own (an older document's new one)
                       or --out, named by the save rules (*_LAYOUT.TABLOR)
  --white-print        --save: the white print pair (*_WHITE_PRINT_BGND)
  --replace            --save: replace an existing package and TV image
  --export-items PACKAGE
                       write the prices, calories and item texts of PACKAGE as a
                       CSV file for a spreadsheet (beside it as *_ITEMS.csv, or at --out)
  --import-items FILE.csv PACKAGE
                       bring the edited CSV file back into PACKAGE, listing each
                       change; any problem changes nothing
  --dry-run            with --import-items: list the changes, write nothing
                       (--import-items saves the package and its TV image;
                       --rotation turns the TV image of a portrait board)
  --recover            list the unsaved work the editor left when it was closed
                       without saving (killed, a power cut), newest first:
                       number, time, source file
  --recover N --out PACKAGE
                       save work N of that list as PACKAGE and its TV image
                       (--replace to replace existing files); its copy goes
  --check PACKAGE      check the board for calorie-labelling rules (--rules,
                       default none) and layout problems, one line per finding
                       "COLUMN,ROW RULE: message"; exit 0 nothing found, 2
                       findings, 1 error
  --json               with --check: the findings as one JSON object
  --fix                with --check: apply every sure fix, check again and save
                       the fixed layout at --out (never over a file without
                       --replace)
  --help               show this text
  --version            print the program version
)";

bool IsOption(const char* arg, const char* name) { return std::strcmp(arg, name) == 0; }

// The command-line options promise one line on stderr for an error. Qt's
// chatter about a missing XDG_RUNTIME_DIR (usual under cron, ssh and CI) and
// image decoders' warnings would break that; our own errors are printed
// directly, so the options keep only Qt's critical and fatal messages.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

// The options that work without a window, each run on its arguments after
// the option itself.
struct WindowlessOption {
    const char* name;
    int (*run)(const QStringList& args, QTextStream& out, QTextStream& err);
    bool alwaysOffscreen;
};

const WindowlessOption kWindowlessOptions[] = {
    {"--dump", &sw::cli::RunDump, false},
    {"--render-tv", &sw::cli::RunRenderTv, false},
    {"--thumbnail", &sw::cli::RunThumbnail, true},
    {"--save", &sw::cli::RunSave, false},
    {"--export-items", &sw::cli::RunExportItems, false},
    {"--import-items", &sw::cli::RunImportItems, false},
    {"--recover", &sw::cli::RunRecover, false},
    {"--check", &sw::cli::RunCheck, false},
};

const WindowlessOption* FindWindowlessOption(const char* arg)
{
    for (const WindowlessOption& option : kWindowlessOptions)
        if (IsOption(arg, option.name))
            return &option;
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && (IsOption(argv[1], "--help") || IsOption(argv[1], "-h"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc >= 2 && IsOption(argv[1], "--version")) {
        std::printf("%s\n", sw::GetVersionString().toUtf8().constData());
        return 0;
    }
    if (argc >= 2) {
        if (const WindowlessOption* option = FindWindowlessOption(argv[1])) {
            // Rendering needs fonts and images but no display. File managers
            // run the thumbnailer inside the desktop session, where the picture
            // never goes to the screen: it never opens a display either.
            if (option->alwaysOffscreen || qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            qInstallMessageHandler(QuietQtMessages);
            QGuiApplication app(argc, argv);
            QTextStream out(stdout);
            QTextStream err(stderr);
            return option->run(app.arguments().mid(2), out, err);
        }
    }
    // Status 1 like every other error: 2 means "findings" to a script running --check.
    if (argc >= 2 && argv[1][0] == '-' && argv[1][1] == '-') {
        std::fprintf(stderr, "signwright: unknown option %s (see --help)\n", argv[1]);
        return 1;
    }
    return RunEditor(argc, argv);
}
