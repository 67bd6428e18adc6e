/*
 * Tests of font handling. InstallMissingFonts shows a message naming the missing families and,
 * after OK, opens a font panel through the prompter. Each file the panel installs goes to the user
 * font folder, its package copy is removed, and the caller's missing list shrinks. Also covered:
 * what the panel lists, fonts registered only while a layout is open (with FontGeneration rising
 * on each registration) and the substitutes used for Windows families. The fixture writes three
 * renamed test fonts, each under a family name no machine has, as font0.ttf to font2.ttf in the
 * work folder.
 */
#include "fonts/font_install.h"
#include "fonts/font_inventory.h"
#include "fonts/font_rule.h"
#include "fonts/font_substitutes.h"
#include "fonts/layout_fonts.h"
#include "layout_io/font_list_file.h"
#include "platform/imaging.h"
#include "support/fixture.h"
#include "support/scripted_prompter.h"
#include "fonts/font_maker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QStandardPaths>

using namespace sw;
using sw::test::MakeTestFont;
using sw::test::ScriptedFontPanel;
using sw::test::ScriptedPrompter;
using sw::test::UniqueFamily;

namespace {

QString Blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// The expected message text mixes "\n" and "\r\n" just as the compared text does, so both must
// stay as written.
const QString kInstructions = "Click 'OK' to install missing font(s) on the next panel\nusing the following "
                              "procedure:\n\nFor each missing font to be installed, RIGHT click\r\non the font name "
                              "and select 'Install for all users'";

// One family gets a singular header indented 27 blanks. Several get a plural header after a line
// of 11 blanks, indented 16. Each family then follows on its own line, indented 26 blanks.
QString ExpectedMissingText(const QStringList& families)
{
    QString header = families.size() == 1
                         ? Blanks(27) + "MISSING FONT\n\nThe font required, but not installed on this computer, is:\r\n"
                         : Blanks(11) + "\r\n" + Blanks(16)
                               + "MISSING FONTS\n\nThe fonts required, but not installed on this computer, are:\r\n";
    QString names;
    for (const QString& f : families)
        names += Blanks(26) + f + "\r\n";
    return header + "\r\n" + names + "\r\n" + kInstructions;
}

class FontInstallTest : public SwTest {
protected:
    void SetUp() override
    {
        SwTest::SetUp();
        QDir().mkpath(work());
        for (int i = 0; i < 3; ++i)
            families << UniqueFamily(QString("Missing %1").arg(i));
        for (int i = 0; i < 3; ++i)
            writeFile(QString("work/font%1.ttf").arg(i), MakeTestFont(families[i]));
    }
    QString work() const { return tempPath("work"); }
    QString userFonts() const { return QStandardPaths::writableLocation(QStandardPaths::FontsLocation); }

    QStringList families;
    ScriptedPrompter prompter;
};

TEST_F(FontInstallTest, OneOfferInstallsWhatThePanelInstalledAndNamesTheRestStillMissing)
{
    // The user font folder must lie under the test's temporary folder, so the installs below write
    // nowhere else.
    ASSERT_TRUE(userFonts().startsWith(tempPath()));
    QStringList missing = families;
    prompter.answers = {PromptAnswer::Ok};
    // The panel installs two of the three files and closes through Done.
    prompter.fontPanels = {ScriptedFontPanel{{"font0.ttf", "font1.ttf"}, FontPanelResult::Done}};

    // "Done" with one family still missing: the offer is made once, no more.
    EXPECT_EQ(InstallMissingFonts(missing, work(), work(), prompter), 2);

    EXPECT_EQ(missing, QStringList{families[2]});
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, ExpectedMissingText(families));
    EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::OkCancel);

    ASSERT_EQ(prompter.fontPanelRequests.size(), 1u);
    const FontPanelRequest& panel = prompter.fontPanelRequests[0];
    EXPECT_EQ(panel.title, "TO INSTALL MISSING FONT(S), Right Click on font File(s) and click INSTALL FOR ALL USERS");
    EXPECT_EQ(panel.doneCaption, "Done");
    EXPECT_EQ(panel.folder, work());
    EXPECT_EQ(panel.fontFiles, (QList<FontPanelFile>{{"font0.ttf", families[0], "Regular"},
                                                     {"font1.ttf", families[1], "Regular"},
                                                     {"font2.ttf", families[2], "Regular"}}));
    for (const FontInstallResult& r : prompter.fontInstalls)
        EXPECT_TRUE(r.installed) << qPrintable(r.message);

    // Installed for the user and usable at once; their package copies went.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(QFileInfo::exists(userFonts() + QString("/font%1.ttf").arg(i)));
        EXPECT_FALSE(QFileInfo::exists(work() + QString("/font%1.ttf").arg(i)));
        EXPECT_TRUE(IsFontInstalled(families[i]));
        // QFontInfo resolves each installed family to itself without a restart.
        EXPECT_EQ(QFontInfo(QFont(families[i])).family(), families[i]);
    }
    EXPECT_TRUE(QFileInfo::exists(work() + "/font2.ttf"));
    // The panel now lists only the file this computer still lacks.
    EXPECT_EQ(FontPanelFiles(work()), (QList<FontPanelFile>{{"font2.ttf", families[2], "Regular"}}));

    prompter.answers = {PromptAnswer::Ok};
    prompter.fontPanels = {ScriptedFontPanel{{"font2.ttf"}, FontPanelResult::Done}};
    // With every family installed and Done pressed, the call returns 1. Every other case these
    // tests drive returns 2.
    EXPECT_EQ(InstallMissingFonts(missing, work(), work(), prompter), 1);
    EXPECT_EQ(prompter.messages.back().text, ExpectedMissingText({families[2]}));
    EXPECT_TRUE(missing.isEmpty());
}

TEST_F(FontInstallTest, CancelOrClosingThePanelGivesUpButKeepsWhatWasInstalled)
{
    QStringList missing = families;
    prompter.answers = {PromptAnswer::Cancel};
    // Cancel opens no panel and leaves the list untouched.
    EXPECT_EQ(InstallMissingFonts(missing, work(), work(), prompter), 2);
    EXPECT_EQ(missing, families);
    EXPECT_TRUE(prompter.fontPanelRequests.empty());

    prompter.answers = {PromptAnswer::Ok};
    // Closing the panel after it installed all three still empties the list.
    prompter.fontPanels = {ScriptedFontPanel{{"font0.ttf", "font1.ttf", "font2.ttf"}, FontPanelResult::Closed}};
    EXPECT_EQ(InstallMissingFonts(missing, work(), work(), prompter), 2);
    EXPECT_TRUE(missing.isEmpty());
}

TEST_F(FontInstallTest, InstallingAFileTwiceKeepsOneCopyAndNeverOverwritesAnotherFont)
{
    const QString source = work() + "/font0.ttf";
    EXPECT_TRUE(InstallFontFileForUser(source).installed);
    // Installing the same file again leaves one copy.
    EXPECT_TRUE(InstallFontFileForUser(source).installed);
    EXPECT_EQ(QDir(userFonts()).entryList({"*.ttf"}, QDir::Files), QStringList{"font0.ttf"});

    // A different font under the same name gets a name of its own.
    const QString other = writeFile("elsewhere/font0.ttf", MakeTestFont(UniqueFamily("Other")));
    // A different font with the same file name is stored as "font0(1).ttf", and the first file is
    // kept.
    EXPECT_TRUE(InstallFontFileForUser(other).installed);
    EXPECT_EQ(QDir(userFonts()).entryList({"*.ttf"}, QDir::Files, QDir::Name),
              QStringList({"font0(1).ttf", "font0.ttf"}));
}

TEST_F(FontInstallTest, ANonFontFileIsRefusedWithAMessage)
{
    const QString bogus = writeFile("work/notes.ttf", "this is not a font");
    const FontInstallResult r = InstallFontFileForUser(bogus);
    EXPECT_FALSE(r.installed);
    EXPECT_EQ(r.message, "\"notes.ttf\" is not a font file that can be installed.");
    EXPECT_FALSE(QFileInfo::exists(userFonts() + "/notes.ttf"));
}

TEST_F(FontInstallTest, FallbackMessageNamesTheMissingFamilies)
{
    // With no missing family the message is empty.
    EXPECT_TRUE(MissingFontsFallbackMessage({}).isEmpty());
    InstallFontSubstitutions();
    // After InstallFontSubstitutions, each family is named with the family it is drawn with,
    // indented 26 blanks.
    const QString text = MissingFontsFallbackMessage({"Cubano", "Impact"});
    EXPECT_TRUE(text.contains(Blanks(26) + "Cubano: drawn with DejaVu Sans\r\n" + Blanks(26)
                              + "Impact: drawn with Open Sans Condensed\r\n"))
        << qPrintable(text);
}

TEST_F(FontInstallTest, ThePanelListsEveryKindOfFontFileThisComputerLacksAndNothingOutsideItsFolder)
{
    const QString panel = tempPath("panel");
    const QString a = UniqueFamily("Otf"), b = UniqueFamily("Ttc One"), c = UniqueFamily("Ttc Two");
    writeFile("panel/Upper.OTF", MakeTestFont(a));
    writeFile("panel/pair.ttc", sw::test::MakeTestCollection({MakeTestFont(b), MakeTestFont(c, "Bold")}));
    writeFile("panel/bold.ttf", sw::test::MakeTestFontFace(families[0], true, false));
    // Installed here already, not a font, not a font file, or outside the folder.
    QFile::copy("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", panel + "/LiberationSans.TTF");
    writeFile("panel/broken.otc", "not a font");
    writeFile("panel/notes.txt", MakeTestFont(UniqueFamily("Text")));
    writeFile("elsewhere/outside.ttf", MakeTestFont(UniqueFamily("Outside")));
    ASSERT_TRUE(QFile::link(tempPath("elsewhere/outside.ttf"), panel + "/link.ttf"));

    // Listed: a file with an upper-case extension, a collection by its first face, and a bold face
    // with style "Bold". Not listed: the font already installed, the broken .otc, the .txt file
    // and the link to a file outside the folder.
    EXPECT_EQ(FontPanelFiles(panel), (QList<FontPanelFile>{{"bold.ttf", families[0], "Bold"},
                                                           {"pair.ttc", b, "Regular"},
                                                           {"Upper.OTF", a, "Regular"}}));
    // The collection's second face is carried too.
    EXPECT_EQ(RegisterLayoutFonts(panel), QStringList({families[0], b, c, a}));
    EXPECT_EQ(LayoutFontsLeftOut(), QStringList{"broken.otc (not a font file)"});
    // Unregistering keeps these families from reaching later tests.
    UnregisterLayoutFonts();
    // The panel names the same kinds of file it lists.
    EXPECT_EQ(kFontPanelFilter, "Font File (*.ttf *.otf *.ttc *.otc)");
}

// Pixels of a text drawn through the imaging layer, as the board renders it.
QImage RenderText(const QString& family)
{
    // The text is drawn anti-aliased, in black on white, and the image is converted to RGB32 so
    // two renders can be compared pixel for pixel.
    Bitmap bitmap(400, 60);
    Graphics g(bitmap);
    g.FillRectangle(Qt::white, RectF{0, 0, 400, 60});
    g.SetTextRenderingHint(TextRenderingHint::AntiAlias);
    g.DrawString("Fish & Chips 4.99", Font(family, 20.0f), RectF{0, 0, 400, 60}, StringFormat{}, Qt::black);
    return bitmap.image().convertToFormat(QImage::Format_RGB32);
}

TEST_F(FontInstallTest, ACarriedFontDrawsOnlyWhileItsLayoutIsOpenAndIsNeverInstalled)
{
    const QString family = UniqueFamily("Package Mono");
    writeFile("pkg/pkgmono.ttf", MakeTestFont(family));
    // The list names "family,file;" pairs. Arial's file is not in the package, so registration
    // returns only the family whose file is there.
    ASSERT_TRUE(WriteFontFileNames(tempPath("pkg"), family + ",pkgmono.ttf;Arial,arial.ttf;"));
    QDir().mkpath(tempPath("other"));
    const QImage before = RenderText(family);
    const std::uint64_t generation = FontGeneration();

    EXPECT_EQ(RegisterLayoutFonts(tempPath("pkg")), QStringList{family});
    // Whatever keeps drawn text learns that it is stale.
    EXPECT_GT(FontGeneration(), generation);

    EXPECT_FALSE(IsFontInstalled(family));
    EXPECT_TRUE(LayoutCarriesFamily(family));
    const QImage after = RenderText(family);
    EXPECT_NE(after, before);
    // The package's font is a renamed Liberation Mono: drawn the same.
    EXPECT_EQ(after, RenderText(sw::test::kTestFontSourceFamily));
    // The user font folder is absent or empty, so nothing was installed.
    EXPECT_FALSE(QDir(userFonts()).exists() && !QDir(userFonts()).isEmpty());
    // Registering the same layout again gives the same.
    EXPECT_EQ(RegisterLayoutFonts(tempPath("pkg")), QStringList{family});
    EXPECT_EQ(RenderText(family), after);

    // Another layout that names the family without carrying it does not
    // borrow the first one's file.
    const std::uint64_t registered = FontGeneration();
    // A folder that carries no font registers nothing. FontGeneration still rises, and the family
    // goes back to the fallback drawing seen before.
    EXPECT_TRUE(RegisterLayoutFonts(tempPath("other")).isEmpty());
    EXPECT_GT(FontGeneration(), registered);
    EXPECT_FALSE(LayoutCarriesFamily(family));
    EXPECT_EQ(RenderText(family), before);
}

TEST_F(FontInstallTest, WindowsFamiliesMeasureWithTheirSubstitutes)
{
    InstallFontSubstitutions();
    Bitmap bitmap(10, 10);
    Graphics g(bitmap);
    const QString text = "Bacon Cheeseburger 12.49";
    auto width = [&](const QString& family) {
        return g.MeasureString(text, Font(family, 24.0f), QPointF(0, 0), StringFormat{}).Width;
    };
    // Arial resolves to Liberation Sans and measures the same width. It differs from DejaVu Sans,
    // so the measuring does use the substitute.
    EXPECT_EQ(Font("Arial", 24.0f).ResolvedFamily(), "Liberation Sans");
    EXPECT_FLOAT_EQ(width("Arial"), width("Liberation Sans"));
    EXPECT_NE(width("Arial"), width("DejaVu Sans"));
    EXPECT_EQ(Font("Segoe UI Black", 24.0f).ResolvedFamily(), "Open Sans Extrabold");
    // Widgets use the same table.
    EXPECT_EQ(QFontInfo(QFont("Impact")).family(), "Open Sans Condensed");
}

} // namespace
