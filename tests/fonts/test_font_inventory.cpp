#include "fonts/font_install.h"
#include "fonts/font_inventory.h"
#include "fonts/font_rule.h"
#include "fonts/font_substitutes.h"
#include "fonts/layout_fonts.h"
#include "platform/font_system.h"
#include "platform/imaging.h"
#include "support/fixture.h"
#include "fonts/font_maker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>

using namespace sw;
using sw::test::MakeTestFont;
using sw::test::UniqueFamily;

namespace {

QByteArray ReadFileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FontInventoryTest : public SwTest {
protected:
    void SetUp() override
    {
        SwTest::SetUp();
        QDir().mkpath(work());
    }
    QString work() const { return tempPath("work"); }
    // A font file of a new family, installed for this test's own user.
    QString installFont(const QString& fileName, const QString& family, const QString& style = "Regular",
                        const QString& fullName = {})
    {
        const QString path = writeFile("fonts/" + fileName, MakeTestFont(family, style, fullName));
        EXPECT_TRUE(InstallFontFileForUser(path).installed) << qPrintable(path);
        return path;
    }
};

struct FamilyCase {
    const char* family;
    bool installed;
    const char* file;  // FindFontFile's answer
};

class FamilyLookup : public FontInventoryTest, public ::testing::WithParamInterface<FamilyCase> { };

TEST_P(FamilyLookup, InstalledAndFile)
{
    const FamilyCase& c = GetParam();
    EXPECT_EQ(IsFontInstalled(c.family), c.installed);
    EXPECT_EQ(FindFontFile(c.family), QString(c.file));
}

INSTANTIATE_TEST_SUITE_P(
    Families, FamilyLookup,
    ::testing::Values(
        // Installed for real: the upright regular face, not Bold or Italic.
        FamilyCase{"Liberation Sans", true, "LiberationSans-Regular.ttf"},
        FamilyCase{"liberation serif", true, "LiberationSerif-Regular.ttf"},
        // Windows families drawn with a substitute are not installed, and
        // the substitute's file is never theirs.
        FamilyCase{"Arial", false, ""},
        FamilyCase{"Calibri", false, ""},
        FamilyCase{"Impact", false, ""},
        // Neither the family nor a substitute.
        FamilyCase{"Signwright Absent Family", false, ""},
        // Fontconfig would match blanks loosely; a layout's family may not.
        FamilyCase{"LiberationSans", false, ""},
        FamilyCase{"", true, ""}));

TEST_F(FontInventoryTest, EverySubstituteOfTheTableIsInstalled)
{
    // tools/bootstrap installs the table's packages; a misspelt family here
    // would silently fall back to the generic font.
    ASSERT_GE(FontSubstituteTable().size(), 20);
    for (const FontSubstitute& s : FontSubstituteTable())
        EXPECT_TRUE(ComputerListsFamily(s.openFamily)) << qPrintable(s.windowsFamily + " -> " + s.openFamily);
}

struct NameRuleCase {
    const char* in;
    const char* out;
};
class FontFileNameRule : public ::testing::TestWithParam<NameRuleCase> { };
TEST_P(FontFileNameRule, Applies)
{
    EXPECT_EQ(ApplyFontFileNameRule(GetParam().in), QString(GetParam().out));
}
INSTANTIATE_TEST_SUITE_P(Names, FontFileNameRule,
                         ::testing::Values(NameRuleCase{"Cubano_0.ttf", "Cubano.ttf"},
                                           NameRuleCase{"My_Font_Bold.otf", "My.otf"},
                                           NameRuleCase{"_x.ttf", "_x.ttf"}, NameRuleCase{"a__b.ttf", "a__b.ttf"},
                                           NameRuleCase{"x_y__z.ttf", "x_y__z.ttf"},
                                           NameRuleCase{"arial.ttf", "arial.ttf"}, NameRuleCase{"a_b", "a"}));

TEST_F(FontInventoryTest, CubanoIsLookedUpUnderItsStyledNameAndTravelsWithoutTheUnderscoreSuffix)
{
    // Only the full name "<family> Normal" identifies the face, as in the
    // Windows registry; the family itself is a different name.
    const QString cubanoFamily = UniqueFamily("Cubano Family");
    installFont("Cubano_0.ttf", cubanoFamily, "Normal", "Cubano Normal");
    EXPECT_EQ(FindFontFile("Cubano"), "Cubano.ttf");

    LayoutFontCollector collector(work());
    collector.CollectLayoutFont("Cubano");
    EXPECT_EQ(collector.LayoutFontList(), "Cubano,Cubano.ttf;");
    EXPECT_TRUE(QFileInfo::exists(work() + "/Cubano.ttf"));
}

TEST_F(FontInventoryTest, CollectorRecordsEachFamilyOnceAndCopiesItsFile)
{
    const QString big = UniqueFamily("Big Liberation Serif");
    installFont("bigserif.ttf", big);
    LayoutFontCollector collector(work());
    for (const char* family : {"Arial", "Arial", "Signwright Absent Family", "Liberation Serif"})
        collector.CollectLayoutFont(family);
    // A family whose name ends another family's must still get its entry.
    collector.CollectLayoutFont(big);
    collector.CollectLayoutFont("Liberation Serif");
    collector.CollectLayoutFont(big);
    // Arial is drawn with its substitute: named missing, never packed.
    EXPECT_EQ(collector.LayoutFontList(), "Liberation Serif,LiberationSerif-Regular.ttf;" + big + ",bigserif.ttf;");
    EXPECT_EQ(collector.Missing(), QStringList({"Arial", "Signwright Absent Family"}));
    for (const char* file : {"LiberationSerif-Regular.ttf", "bigserif.ttf"})
        EXPECT_TRUE(QFileInfo::exists(work() + "/" + file)) << file;
    EXPECT_EQ(QDir(work()).entryList(QDir::Files).size(), 2);

    collector.Clear();
    EXPECT_TRUE(collector.LayoutFontList().isEmpty());
    EXPECT_TRUE(collector.Missing().isEmpty());
}

TEST_F(FontInventoryTest, CollectorReplacesAnotherFileUnderTheNameOfTheFileThatDrew)
{
    // An older copy the package brought: the save carries the file that drew.
    writeFile("work/LiberationSans-Regular.ttf", "package copy");
    LayoutFontCollector collector(work());
    collector.CollectLayoutFont("Liberation Sans");
    EXPECT_EQ(ReadFileBytes(work() + "/LiberationSans-Regular.ttf"),
              ReadFileBytes("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"));
}

TEST_F(FontInventoryTest, CollectorListsTheFilesOfTheFacesDrawnUnderTheirRegistryNames)
{
    const QString family = UniqueFamily("Faces");
    writeFile("pkg/Faces-Regular.ttf", sw::test::MakeTestFontFace(family, false, false));
    writeFile("pkg/Faces-Bold.ttf", sw::test::MakeTestFontFace(family, true, false));
    writeFile("pkg/Faces-Italic.ttf", sw::test::MakeTestFontFace(family, false, true));
    ASSERT_EQ(RegisterLayoutFonts(tempPath("pkg")), QStringList{family});
    LayoutFontCollector collector(work());
    // Bold italic has no file of its own: drawn from the italic file, which
    // is listed already; "Liberation Serif" has all four faces installed.
    for (int style : {FontStyleBold, FontStyleRegular, FontStyleItalic, FontStyleBoldItalic, FontStyleBold})
        collector.CollectLayoutFont(family, style);
    collector.CollectLayoutFont("Liberation Serif", FontStyleBoldItalic);
    EXPECT_EQ(collector.LayoutFontList(),
              family + ",Faces-Regular.ttf;" + family + " Bold,Faces-Bold.ttf;" + family + " Italic,Faces-Italic.ttf;"
                  + "Liberation Serif,LiberationSerif-Regular.ttf;"
                  + "Liberation Serif Bold Italic,LiberationSerif-BoldItalic.ttf;");
    for (const char* file : {"Faces-Regular.ttf", "Faces-Bold.ttf", "Faces-Italic.ttf", "LiberationSerif-BoldItalic.ttf"})
        EXPECT_TRUE(QFileInfo::exists(work() + "/" + file)) << file;
    UnregisterLayoutFonts();
}

TEST_F(FontInventoryTest, TextBlockCheckDropsCopiesOfInstalledFamiliesAndSortsTheMissingOnce)
{
    const QString carried = UniqueFamily("Carried");
    writeFile("work/carried.ttf", MakeTestFont(carried));
    writeFile("work/LiberationSans-Regular.ttf", "package copy");
    ASSERT_EQ(RegisterLayoutFonts(work()), QStringList{carried});
    LayoutFontCheck check(work());
    QStringList handled, missing;
    for (QString family : {QString("Arial"), QString("Gone Font"), QString(), carried, QString("Arial"),
                           QString("Gone Font"), QString("Liberation Sans")})
        check.CheckTextBlockFont(family, handled, missing);
    EXPECT_EQ(handled, QStringList({"Arial", "Gone Font", carried, "Liberation Sans"}));
    EXPECT_EQ(missing, QStringList({"Arial", "Gone Font", carried}));
    EXPECT_EQ(check.Carried(), QStringList{carried});
    EXPECT_EQ(check.NotAtHand(), QStringList({"Arial", "Gone Font"}));
    // The computer's own file draws Liberation Sans; the carried file stays.
    EXPECT_FALSE(QFileInfo::exists(work() + "/LiberationSans-Regular.ttf"));
    EXPECT_TRUE(QFileInfo::exists(work() + "/carried.ttf"));
    UnregisterLayoutFonts();
}

} // namespace
