// The fonts a layout carries, through the main window object and the
// command-line options: which file draws a family, what a save packs and
// lists, the open that goes on whatever fonts are missing, and one picture
// for one package whichever way it is rendered.
#include "cli/cli.h"
#include "editor/layout_font_offer.h"
#include "editor/menu_table.h"
#include "editor_fixture.h"
#include "fonts/font_maker.h"
#include "layout_io/font_list_file.h"
#include "layout_io/document_writer.h"
#include "layout_io/package.h"
#include "fonts/layout_fonts.h"
#include "fonts/font_rule.h"
#include "layout_io/scramble.h"
#include "saving/layout_source.h"
#include "support/pixel_blocks.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>

#include <algorithm>

namespace sw::test {
namespace {

QImage RenderTv(const QString& package, const QString& out)
{
    QString o, e;
    QTextStream os(&o), es(&e);
    EXPECT_EQ(cli::RunRenderTv({package, "--out", out}, os, es), 0) << e.toStdString();
    return QImage(out);
}

void Menu(MenuBoard& b)
{
    const char* families[] = {"DejaVu Sans", "Liberation Serif", "Open Sans", "Bebas Neue"};
    for (int r = 0; r < 8; ++r) {
        MenuStrip& s = b.strip(r % 2, r / 2);
        s.MainItem.Text = QString("Item %1 Burger").arg(r);
        s.MainItem.Font = families[r % 4];
        s.MainItem.Bold = r % 3 == 1;
        s.MainItem.Italics = r % 3 == 2;
        s.SubItems.Text = "with fries and a drink";
        s.SubItems.Font = families[(r + 1) % 4];
        s.Prices.Text = "4.99<520 Cal>";
        s.Prices.Font = families[(r + 2) % 4];
    }
}

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A font file whose family is `family`, cut from an installed font that
// looks like no other here (a serif where the test fonts are monospaced).
QByteArray SerifFontNamed(const QString& family)
{
    return RenameFontFamily(FileBytes("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf"), family);
}

class LayoutFontsTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        QDir().mkpath(out());
    }
    void TearDown() override
    {
        // Registrations are the process's; the next test starts without them.
        UnregisterLayoutFonts();
        EditorTest::TearDown();
    }
    QString out(const QString& name = {}) const { return name.isEmpty() ? tempPath("out") : tempPath("out/" + name); }
    bool saveAs(const QString& package)
    {
        prompter.files.push_back(package);
        return dlg->shell().SaveLayout();
    }
    // base_LAYOUT.TABLOR whose strip (0, 0) says its texts in `family` (the
    // main item bold, the sub items italic when `faces`), carrying `fonts`
    // (file name -> bytes) listed as `fontList`.
    QString fontPackage(const QString& base, const QString& family, const QList<QPair<QString, QByteArray>>& fonts = {},
                        const QString& fontList = {}, bool faces = false)
    {
        const QString staging = tempPath("staging_" + base);
        QDir().mkpath(staging);
        QImage background(640, 360, QImage::Format_RGB32);
        background.fill(QColor(30, 30, 30));
        background.save(staging + "/Background.jpg", "JPEG");
        MenuBoard board;
        board.NumberOfColumns = 1;
        board.NumberOfRows = 4;
        MenuStrip& s = board.strip(0, 0);
        s.MainItem.Text = "WWW Fish & Chips";
        s.MainItem.Font = family;
        s.MainItem.Bold = faces;
        s.SubItems.Text = "iii with peas";
        s.SubItems.Font = family;
        s.SubItems.Italics = faces;
        s.Prices.Text = "4.99";
        s.Prices.Font = family;
        for (const auto& [name, bytes] : fonts)
            writeFile("staging_" + base + "/" + name, bytes);
        PackRequest request;
        request.packagePath = tempPath(base + "_LAYOUT.TABLOR");
        request.workFolder = staging;
        request.backgroundSource = staging + "/Background.jpg";
        request.documentText = WriteLayoutDocument(board, "Background.jpg");
        request.layoutFontList = fontList;
        QString error;
        EXPECT_NE(Pack(request, &error), PackResult::Failed) << error.toStdString();
        return request.packagePath;
    }
    QImage editorTv(const QString& package, const QString& savedBase)
    {
        makeDialog().OnInitDialog();
        openByButton(package);
        EXPECT_TRUE(dlg->context().LayoutLoaded());
        EXPECT_TRUE(saveAs(out(savedBase + "_LAYOUT.TABLOR")));
        return QImage(out(savedBase + "_TV.jpg"));
    }
    QImage cliSaveTv(const QString& package, const QString& savedBase)
    {
        QString o, e;
        QTextStream os(&o), es(&e);
        EXPECT_EQ(cli::RunSave({package, "--out", out(savedBase + "_LAYOUT.TABLOR")}, os, es), 0) << e.toStdString();
        return QImage(out(savedBase + "_TV.jpg"));
    }
    QImage thumbnail(const QString& package)
    {
        QString error;
        const std::optional<QImage> image = cli::RenderThumbnail(package, 200, error);
        EXPECT_TRUE(image) << error.toStdString();
        return image ? *image : QImage();
    }
};

// ---- which file draws a family, through the editor and every render ----

enum class Carry { Nothing, MonoAsFamily, SerifAsFamily };

struct RuleCase {
    const char* name;
    const char* family;    // what the texts name
    Carry carry;           // what the package carries for it
    const char* drawnWith; // an installed family that must give the same pixels
    bool packed;           // the saved package lists a file for the family
};

class FontRule : public LayoutFontsTest, public ::testing::WithParamInterface<RuleCase> { };

TEST_P(FontRule, EveryRenderDrawsWithTheFileTheRuleChooses)
{
    const RuleCase& c = GetParam();
    const QString family = QString(c.family).replace("%u", UniqueFamily("Only Here"));
    QList<QPair<QString, QByteArray>> fonts;
    if (c.carry == Carry::MonoAsFamily)
        fonts = {{"Carried.ttf", MakeTestFont(family)}};
    if (c.carry == Carry::SerifAsFamily)
        fonts = {{"Carried.ttf", SerifFontNamed(family)}};
    const QString fontList = fonts.isEmpty() ? QString() : family + ",Carried.ttf;";
    const QString package = fontPackage("Case", family, fonts, fontList);
    const QString reference = fontPackage("Reference", c.drawnWith);

    const QImage expectedTv = RenderTv(reference, out("reference.jpg"));
    const QImage expectedThumb = thumbnail(reference);
    EXPECT_EQ(DifferingPixels(RenderTv(package, out("case.jpg")), expectedTv), 0) << "--render-tv";
    EXPECT_EQ(DifferingPixels(cliSaveTv(package, "CliSaved"), expectedTv), 0) << "--save";
    EXPECT_EQ(DifferingPixels(thumbnail(package), expectedThumb), 0) << "--thumbnail";
    EXPECT_EQ(DifferingPixels(editorTv(package, "EditorSaved"), expectedTv), 0) << "the editor's save";

    // What the editor's save carries on: the file that drew, under the
    // family's own name; never a substitute under the family's name.
    const QList<FontFileEntry> listed = ReadFontFileNames(dlg->context().Paths.WorkFolder);
    const bool hasEntry = std::any_of(listed.begin(), listed.end(), [&](const FontFileEntry& e) { return e.family == family; });
    EXPECT_EQ(hasEntry, c.packed);
    if (!c.packed)
        EXPECT_TRUE(prompter.messageTexts().join("|").contains("font file of " + family));
}

INSTANTIATE_TEST_SUITE_P(
    Precedence, FontRule,
    ::testing::Values(
        // 1. Installed wins over a carried file of the same family.
        RuleCase{"InstalledBeatsCarried", "Liberation Mono", Carry::SerifAsFamily, "Liberation Mono", true},
        // 2. A carried file wins over the substitution table ...
        RuleCase{"CarriedImpactBeatsItsSubstitute", "Impact", Carry::MonoAsFamily, "Liberation Mono", true},
        RuleCase{"CarriedSegoeBeatsItsSubstitute", "Segoe UI", Carry::SerifAsFamily, "Liberation Serif", true},
        // ... and over the fallback.
        RuleCase{"CarriedBeatsTheFallback", "%u", Carry::MonoAsFamily, "Liberation Mono", true},
        // 3. Not carried: the substitute, never packed under the family's name.
        RuleCase{"SubstituteWhenNotCarried", "Impact", Carry::Nothing, "Open Sans Condensed", false},
        // 4. Neither: the fallback.
        RuleCase{"FallbackOtherwise", "%u", Carry::Nothing, "DejaVu Sans", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutFontsTest, TheEditorsSaveAndTheCommandLineGiveOnePictureForOnePackage)
{
    makeDialog().OnInitDialog();
    openByButton(makePackage("Lunch", 2, 6, Menu, {1280, 720}));
    ASSERT_TRUE(dlg->context().LayoutLoaded());
    ASSERT_TRUE(saveAs(out("Lunch_LAYOUT.TABLOR")));
    const QImage editor(out("Lunch_TV.jpg"));
    ASSERT_FALSE(editor.isNull());
    // Both are the same composition written by the same JPEG encoder, so not
    // even JPEG noise may differ; and --save of the saved package gives it again.
    EXPECT_EQ(DifferingPixels(editor, RenderTv(out("Lunch_LAYOUT.TABLOR"), out("cli.jpg"))), 0);
    EXPECT_EQ(DifferingPixels(editor, cliSaveTv(out("Lunch_LAYOUT.TABLOR"), "Again")), 0);
}

} // namespace
} // namespace sw::test

namespace sw::test {
namespace {

// ---- the open goes on; installing is offered, never required ----

TEST_F(LayoutFontsTest, ACommandLineLayoutCarryingItsFontOpensDrawnWithItAndOffersTheInstallOnce)
{
    const QString family = UniqueFamily("Carried Display");
    const QString package = fontPackage("Lunch", family, {{"Display-Book.otf", MakeTestFont(family)}},
                                        family + ",Display-Book.otf;");
    auto& d = makeDialog(package);
    ASSERT_TRUE(d.OnInitDialog());
    EXPECT_TRUE(prompter.messages.empty()); // nothing asked before the window shows
    prompter.answers = {PromptAnswer::Cancel};
    paint();

    // Open and drawn, whatever the answer; asked once.
    ASSERT_TRUE(d.context().LayoutLoaded());
    EXPECT_EQ(d.context().Board.strip(0, 0).MainItem.Text, "WWW Fish & Chips");
    EXPECT_EQ(d.endRequest(), EndRequest::None);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.messages[0].text.contains("MISSING FONT")) << prompter.messages[0].text.toStdString();
    EXPECT_TRUE(prompter.messages[0].text.contains(family));
    EXPECT_EQ(d.context().MissingFontList, QStringList{family});
    EXPECT_TRUE(LayoutCarriesFamily(family));

    // File > Install Layout Fonts… at any time: the panel lists the carried
    // file by family, style and name, and installs it.
    prompter.fontPanels = {ScriptedFontPanel{{"Display-Book.otf"}, FontPanelResult::Done}};
    d.OnCommand(ctl::MenuInstallLayoutFonts);
    ASSERT_EQ(prompter.fontPanelRequests.size(), 1u);
    EXPECT_EQ(prompter.fontPanelRequests[0].fontFiles,
              (QList<FontPanelFile>{{"Display-Book.otf", family, "Regular"}}));
    ASSERT_EQ(prompter.fontInstalls.size(), 1u);
    EXPECT_TRUE(prompter.fontInstalls[0].installed) << prompter.fontInstalls[0].message.toStdString();
    EXPECT_TRUE(IsFontInstalled(family));
    EXPECT_TRUE(d.context().MissingFontList.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(QStandardPaths::writableLocation(QStandardPaths::FontsLocation) + "/Display-Book.otf"));

    // Nothing left to install: said so, no panel.
    d.OnCommand(ctl::MenuInstallLayoutFonts);
    EXPECT_EQ(prompter.fontPanelRequests.size(), 1u);
    EXPECT_EQ(prompter.messages.back().text, kNothingToInstall);
}

TEST_F(LayoutFontsTest, TheOpenButtonKeepsTheLayoutWhenThePanelIsClosedAndANextLayoutBorrowsNothing)
{
    const QString family = UniqueFamily("Carried Display");
    const QString carrying =
        fontPackage("Lunch", family, {{"display.TTF", MakeTestFont(family)}}, family + ",display.TTF;");
    const QString naming = fontPackage("Dinner", family);
    makeDialog().OnInitDialog();
    prompter.answers = {PromptAnswer::Ok};
    openByButton(carrying); // the panel, unscripted, is closed without "Done"
    ASSERT_TRUE(dlg->context().LayoutLoaded());
    EXPECT_EQ(dlg->context().Paths.CurrentFileName, "Lunch_LAYOUT.TABLOR");
    ASSERT_EQ(prompter.fontPanelRequests.size(), 1u);
    // Never the private working folder's path, only names.
    EXPECT_EQ(prompter.fontPanelRequests[0].fontFiles, (QList<FontPanelFile>{{"display.TTF", family, "Regular"}}));

    prompter.messages.clear();
    openByButton(naming);
    EXPECT_EQ(dlg->context().Paths.CurrentFileName, "Dinner_LAYOUT.TABLOR");
    EXPECT_FALSE(LayoutCarriesFamily(family));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.messages[0].text.contains(family + ": drawn with DejaVu Sans"))
        << prompter.messages[0].text.toStdString();
    EXPECT_EQ(prompter.fontPanelRequests.size(), 1u);
}

// ---- bold and italic faces travel ----

TEST_F(LayoutFontsTest, ASaveCarriesTheFaceFilesThatDrewAndListsThemAsTheRegistryNamesFaces)
{
    const QString family = UniqueFamily("Faces");
    const QString package = fontPackage("Faces", family,
                                        {{"F-Regular.ttf", MakeTestFontFace(family, false, false)},
                                         {"F-Bold.ttf", MakeTestFontFace(family, true, false)},
                                         {"F-Italic.ttf", MakeTestFontFace(family, false, true)}},
                                        family + ",F-Regular.ttf;" + family + ",F-Bold.ttf;" + family + ",F-Italic.ttf;",
                                        true);
    const QImage tv = editorTv(package, "Saved");
    // Bold and italic come from the carried faces, not synthesised: the
    // same pixels as the installed family the test faces are cut from.
    EXPECT_EQ(DifferingPixels(tv, RenderTv(fontPackage("Reference", kTestFontSourceFamily, {}, {}, true),
                                           out("reference.jpg"))),
              0);

    const QString expected = family + ",F-Regular.ttf;" + family + " Bold,F-Bold.ttf;" + family + " Italic,F-Italic.ttf;";
    OpenedLayout saved;
    QString error;
    ASSERT_TRUE(OpenLayoutSource(out("Saved_LAYOUT.TABLOR"), saved, &error)) << error.toStdString();
    // The older program's format: UTF-16LE, no byte order mark, nothing else.
    EXPECT_EQ(FileBytes(saved.work->path() + "/FontFileNames.txt"), ToUtf16LeBytes(expected));
    for (const char* file : {"F-Regular.ttf", "F-Bold.ttf", "F-Italic.ttf"})
        EXPECT_TRUE(QFileInfo::exists(saved.work->path() + "/" + file)) << file;
    // Opened where the family is still missing, it draws the same again.
    EXPECT_EQ(DifferingPixels(tv, RenderTv(out("Saved_LAYOUT.TABLOR"), out("again.jpg"))), 0);
}

// ---- the older folder format keeps its fonts in its support folder ----

TEST_F(LayoutFontsTest, AnOlderLayoutsFontsAreTakenAndOfferedFromItsSupportFolder)
{
    const QString family = UniqueFamily("Old Slab");
    QDir().mkpath(tempPath("Menus/Lunch_SupportFiles"));
    QImage bg(320, 180, QImage::Format_RGB32);
    bg.fill(QColor(10, 90, 40));
    ASSERT_TRUE(bg.save(tempPath("Menus/Lunch_SupportFiles/Lunch-TABLORBGD.jpg"), "JPEG"));
    writeFile("Menus/Lunch_SupportFiles/OldSlab.ttf", MakeTestFont(family));
    MenuBoard board;
    board.NumberOfRows = 4;
    board.strip(0, 0).MainItem.Text = "Burger";
    board.strip(0, 0).MainItem.Font = family;
    const QString document = writeFile("Menus/TablorLayout_Lunch.XTABLOR",
                                       ToUtf16LeBytes(Scramble(WriteLayoutDocument(board, "Lunch-TABLORBGD.jpg"))));
    makeDialog().OnInitDialog();
    prompter.answers = {PromptAnswer::Ok};
    openByButton(document);
    ASSERT_TRUE(dlg->context().LayoutLoaded());
    EXPECT_TRUE(LayoutCarriesFamily(family));
    ASSERT_EQ(prompter.fontPanelRequests.size(), 1u);
    EXPECT_EQ(QFileInfo(prompter.fontPanelRequests[0].folder).canonicalFilePath(),
              QFileInfo(tempPath("Menus/Lunch_SupportFiles")).canonicalFilePath());
    EXPECT_EQ(prompter.fontPanelRequests[0].fontFiles, (QList<FontPanelFile>{{"OldSlab.ttf", family, "Regular"}}));

    // --save of the older layout carries the font on into its package.
    UnregisterLayoutFonts();
    cliSaveTv(document, "FromOld");
    OpenedLayout saved;
    QString error;
    ASSERT_TRUE(OpenLayoutSource(out("FromOld_LAYOUT.TABLOR"), saved, &error)) << error.toStdString();
    EXPECT_EQ(ReadFontFileNames(saved.work->path()), (QList<FontFileEntry>{{family, "OldSlab.ttf"}}));
}

} // namespace
} // namespace sw::test
