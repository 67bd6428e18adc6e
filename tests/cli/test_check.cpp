// --check on the command line: one line per finding and nothing else, status
// 0 / 2 / 1 for nothing found / findings / an error, JSON for scripts, and
// --fix that saves a fixed copy without ever replacing a file unasked.
#include "cli/cli.h"
#include "layout_io/document_writer.h"
#include "layout_io/package.h"
#include "option_test.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace sw;

namespace {

// SHA-256 of a file's bytes, or an empty array when it cannot be opened, so two unreadable files
// compare equal. The tests use it to prove a file was left unchanged.
QByteArray Digest(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

class CheckCli : public OptionTest {
protected:
    // Standard output split into lines, blank lines dropped.
    QStringList lines() const { return out.split('\n', Qt::SkipEmptyParts); }

    // The strips of a dump, by "column,row", with the working folder left out of file names.
    std::map<QString, QJsonObject> stripsOf(const QString& file)
    {
        // RunDump writes the whole board as one JSON object whose "Strips" array carries each
        // strip's fields.
        EXPECT_EQ(run(cli::RunDump, {file}), 0) << err.toStdString();
        std::map<QString, QJsonObject> strips;
        for (const QJsonValue v : QJsonDocument::fromJson(out.toUtf8()).object()["Strips"].toArray()) {
            QJsonObject s = v.toObject();
            // Each run unpacks into its own working folder, so only the last path segment of a
            // picture name is compared.
            s["SubImageFileName"] = s["SubImageFileName"].toString().section('/', -1);
            // Keys count column and row from one, like places in check lines, so "1,4" from a
            // fixed line finds the same strip. Board-wide places "0,0" never match a key.
            strips[QString("%1,%2").arg(s["Column"].toInt() + 1).arg(s["Row"].toInt() + 1)] = s;
        }
        return strips;
    }

    // NAME_LAYOUT.TABLOR, a package of one text in `family`; with `fontFile`,
    // that file travels in it as the family's pkgfont.ttf.
    QString packageOf(const QString& name, const QString& family, const QByteArray& fontFile = {})
    {
        // Source folder for the background, the optional font and the package's working copy.
        const QString src = tempPath("src_" + name);
        EXPECT_TRUE(QDir().mkpath(src));
        // An 800 x 400 black background saved as Background.jpg.
        QImage background(800, 400, QImage::Format_RGB32);
        background.fill(Qt::black);
        EXPECT_TRUE(background.save(src + "/Background.jpg", "JPEG"));
        MenuBoard board;
        // Four rows, with one text in the first strip naming `family`.
        board.NumberOfRows = 4;
        board.strip(0, 0).MainItem.Text = "Fish";
        board.strip(0, 0).MainItem.Font = family;
        PackRequest request;
        request.packagePath = tempPath(name + "_LAYOUT.TABLOR");
        request.workFolder = src;
        request.backgroundSource = src + "/Background.jpg";
        // The layout document is written from the board and names the background's path.
        request.documentText = WriteLayoutDocument(board, request.backgroundSource);
        if (!fontFile.isEmpty()) {
            writeFile("src_" + name + "/pkgfont.ttf", fontFile);
            // The font list pairs family and file, with each entry ended by ';'.
            request.layoutFontList = family + ",pkgfont.ttf;";
        }
        QString error;
        // Any PackResult except Failed is accepted here.
        EXPECT_NE(Pack(request, &error), PackResult::Failed) << error.toStdString();
        return request.packagePath;
    }
};

} // namespace

TEST_F(CheckCli, PrintsOneLinePerFindingAndExitsTwoOrNothingAndZero)
{
    // Without --rules nothing is found: status 0 and both streams empty.
    EXPECT_EQ(run(cli::RunCheck, {package}), 0) << err.toStdString();
    EXPECT_TRUE(out.isEmpty());
    EXPECT_TRUE(err.isEmpty());

    // With US rules the sample has findings: status 2, and still nothing on standard error.
    ASSERT_EQ(run(cli::RunCheck, {package, "--rules", "us"}), 2) << err.toStdString();
    EXPECT_TRUE(err.isEmpty());
    // Each line is "column,row rule: message", the rule in lower case with hyphens.
    const QRegularExpression line(QStringLiteral("^\\d+,\\d+ [a-z-]+: \\S.*$"));
    for (const QString& l : lines())
        EXPECT_TRUE(line.match(l).hasMatch()) << l.toStdString();
    // Names are quoted with the curly U+201C and U+201D; place 1,3 is the first column, third row.
    EXPECT_TRUE(lines().contains(QString::fromUtf8("1,3 calories-missing: \u201CClassic Cheeseburger\u201D has a price "
                                                   "but no calories.")));
    // Board-wide findings, placed 0,0, come first.
    EXPECT_TRUE(lines().first().startsWith("0,0 statement-missing: "));
}

TEST_F(CheckCli, JsonHoldsTheRulesAndEveryFindingWithItsPlaceAndWhetherItCanBeFixed)
{
    // England's rules on the sample give status 2 and a JSON object naming the rules and listing
    // 13 findings.
    ASSERT_EQ(run(cli::RunCheck, {package, "--rules", "england", "--json"}), 2) << err.toStdString();
    const QJsonObject doc = QJsonDocument::fromJson(out.toUtf8()).object();
    EXPECT_EQ(doc["rules"].toString(), "england");
    const QJsonArray findings = doc["findings"].toArray();
    ASSERT_EQ(findings.size(), 13);
    const QJsonObject statement = findings[0].toObject();
    EXPECT_EQ(statement["rule"].toString(), "statement-missing");
    EXPECT_EQ(statement["column"].toInt(), 0);
    EXPECT_EQ(statement["row"].toInt(), 0);
    // Board-wide findings carry block "board" and place 0,0; "text" holds the statement that is
    // expected.
    EXPECT_EQ(statement["block"].toString(), "board");
    EXPECT_EQ(statement["text"].toString(), "Adults need around 2000 kcal a day");
    const QJsonObject unit = findings[2].toObject();
    EXPECT_EQ(unit["rule"].toString(), "calories-unit");
    EXPECT_EQ(unit["column"].toInt(), 1);
    // JSON column and row count like printed places: this 890 Cal is printed as "1,4" in the NSW
    // fix test.
    EXPECT_EQ(unit["row"].toInt(), 4);
    EXPECT_EQ(unit["block"].toString(), "prices");
    EXPECT_EQ(unit["text"].toString(), "890 Cal");
    EXPECT_TRUE(unit["fixable"].toBool());
    EXPECT_FALSE(unit["message"].toString().isEmpty());
    EXPECT_EQ(findings[1].toObject()["block"].toString(), "prices"); // calories-missing: the prices as a whole

    // With the default rules the JSON still has a findings array, empty, and the status is 0.
    ASSERT_EQ(run(cli::RunCheck, {package, "--json"}), 0);
    EXPECT_EQ(QJsonDocument::fromJson(out.toUtf8()).object()["findings"].toArray().size(), 0);
}

TEST_F(CheckCli, EveryErrorExitsOneWithOneLineAndWritesNothing)
{
    // Digests of the package and of an existing output target, to prove that no error case writes
    // to either.
    const QByteArray before = Digest(package);
    const QString taken = tempPath("Taken_LAYOUT.TABLOR");
    ASSERT_TRUE(QFile::copy(package, taken));
    const QByteArray takenBefore = Digest(taken);
    struct Case {
        QStringList args;
        const char* says;
    };
    // Each case pairs arguments with a part of the one error line it must produce. The cases cover
    // an unknown option, a bad or missing --rules value, --fix without --out, --out without --fix,
    // --out with no path, an existing target without --replace, two packages, none, a missing file
    // and a folder.
    const Case cases[] = {
        {{package, "--bogus"}, "unknown option --bogus"},
        {{package, "--rules", "france"}, "--rules takes one of none|us|england|ontario|nsw"},
        {{package, "--rules"}, "--rules takes"},
        {{package, "--fix"}, "--fix needs --out"},
        {{package, "--out", tempPath("X")}, "go with --fix"},
        {{package, "--fix", "--out"}, "--out needs"},
        {{package, "--fix", "--out", taken}, "exists already (give --replace"},
        {{package, package}, "takes one PACKAGE"},
        {{}, "needs a layout package"},
        {{tempPath("absent_LAYOUT.TABLOR")}, "cannot read"},
        {{tempPath()}, "cannot read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(run(cli::RunCheck, c.args), 1);
        EXPECT_TRUE(out.isEmpty());
        // Exactly one line on standard error, starting with the program's prefix, and nothing on
        // standard output.
        EXPECT_EQ(err.count('\n'), 1);
        EXPECT_TRUE(err.startsWith("signwright: ") && err.contains(c.says)) << err.toStdString();
    }
    EXPECT_EQ(Digest(package), before);
    EXPECT_EQ(Digest(taken), takenBefore);
    // No TV image appears beside the refused target either.
    EXPECT_FALSE(QFile::exists(tempPath("Taken_TV.jpg")));
}

TEST_F(CheckCli, FixSavesAFixedCopyThatOpensWithOnlyTheUnfixableLeftAndOtherStripsUntouched)
{
    const QString fixedPath = tempPath("Fixed_LAYOUT.TABLOR");
    // --out takes a base name: the package is saved as Fixed_LAYOUT.TABLOR and the TV image as
    // Fixed_TV.jpg. The status is 2 because unfixable findings remain.
    ASSERT_EQ(run(cli::RunCheck, {package, "--rules", "nsw", "--fix", "--out", tempPath("Fixed")}), 2)
        << err.toStdString();
    const QStringList printed = lines();
    QStringList fixed, left;
    for (const QString& l : printed)
        (l.contains(": fixed: ") ? fixed : left) << l;
    EXPECT_EQ(fixed.size(), 8);
    // 890 x 4.184 = 3723.76, so the NSW rules write 3724 kJ.
    EXPECT_TRUE(fixed.contains(QString::fromUtf8("1,4 calories-unit: fixed: write \u201C3724 kJ\u201D instead of "
                                                 "\u201C890 Cal\u201D")));
    ASSERT_TRUE(QFile::exists(fixedPath));
    EXPECT_TRUE(QFile::exists(tempPath("Fixed_TV.jpg")));

    // The fixed copy opens, draws and has exactly what was left.
    EXPECT_EQ(run(cli::RunCheck, {fixedPath, "--rules", "nsw"}), 2) << err.toStdString();
    // Rechecking the saved copy prints exactly the lines that were not fixed, in the same order.
    EXPECT_EQ(lines(), left);
    for (const QString& l : left)
        EXPECT_FALSE(l.contains("calories-unit"));

    // Strips no fix touched are as the document had them.
    std::map<QString, QJsonObject> original = stripsOf(package);
    std::map<QString, QJsonObject> saved = stripsOf(fixedPath);
    ASSERT_EQ(original.size(), saved.size());
    QStringList touched;
    for (const QString& l : fixed)
        touched << l.section(' ', 0, 0);
    // A touched strip must have changed its Prices and kept its MainItem; every other strip must
    // match the original field for field.
    for (const auto& [place, strip] : original) {
        if (touched.contains(place)) {
            EXPECT_NE(saved[place]["Prices"], strip["Prices"]) << place.toStdString();
            EXPECT_EQ(saved[place]["MainItem"], strip["MainItem"]) << place.toStdString();
        } else {
            EXPECT_EQ(saved[place], strip) << place.toStdString();
        }
    }

    // Never over an existing file without --replace; with it, it does.
    const QByteArray before = Digest(fixedPath);
    // Without --replace an existing target is an error: status 1, and the file keeps its digest.
    EXPECT_EQ(run(cli::RunCheck, {package, "--rules", "nsw", "--fix", "--out", fixedPath}), 1);
    EXPECT_EQ(Digest(fixedPath), before);
    // With --replace the fixed copy itself is checked under US rules and overwritten.
    EXPECT_EQ(run(cli::RunCheck, {fixedPath, "--rules", "us", "--fix", "--out", fixedPath, "--replace"}), 2)
        << err.toStdString();
    EXPECT_NE(Digest(fixedPath), before);
}

TEST_F(CheckCli, NamesTheFontFilesOfTheLayoutThatWereNotUsed)
{
    // The package carries a pkgfont.ttf whose bytes are not a font.
    const QString broken = packageOf("Broken", "Broken Family", "not a font at all");
    for (const QStringList& args :
         {QStringList{broken}, QStringList{broken, "--fix", "--out", tempPath("Fixed")}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        // An unused font file is a warning, not an error: the status stays 0 and standard error
        // names the file and why it was not used.
        EXPECT_EQ(run(cli::RunCheck, args), 0) << err.toStdString();
        EXPECT_TRUE(err.contains("signwright: warning: font file not used: pkgfont.ttf (not a font file)\n"))
            << err.toStdString();
    }
}

TEST_F(CheckCli, FixSaysWhatTheFixedCopyWasSavedWithoutAsASaveDoes)
{
    // Arial has no file here; Liberation Sans draws it to the same widths.
    const QString arial = packageOf("Arial", "Arial");
    // Status 0 with a single note line: the font has no file, and the note says it was drawn with
    // a replacement.
    ASSERT_EQ(run(cli::RunCheck, {arial, "--fix", "--out", tempPath("Fixed")}), 0) << err.toStdString();
    EXPECT_EQ(err, "signwright: note: no font file for Arial, drawn with a replacement of the same widths\n");
}

#ifdef SW_SIGNWRIGHT_BINARY
// A script tells findings (2) from errors (1): an unknown option, of the
// program or of any of its options, is an error like every other.
TEST_F(CheckCli, UnknownOptionsExitOneWithOneLineForEveryOption)
{
    // Every option of the program, plus a name that is no option, each followed by the package and
    // an unknown option.
    const QStringList options = {"--dump", "--render-tv", "--thumbnail", "--save",
                                 "--export-items", "--import-items", "--check", "--no-such-option"};
    for (const QString& option : options) {
        SCOPED_TRACE(option.toStdString());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the Qt program start without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(SW_SIGNWRIGHT_BINARY, {option, package, "--bogus"});
        // Waits up to 20 s for the child process to end.
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), 1);
        const QString stderrText = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(stderrText.count('\n'), 1) << stderrText.toStdString();
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
    }
}
#endif
