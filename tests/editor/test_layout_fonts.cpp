// The fonts a layout carries, through the main window object and the
// command-line options: which file draws a family, what a save packs and
// lists, the open that goes on whatever fonts are missing, and one picture
// for one package whichever way it is rendered.
#include "cli/cli.h"
#include "editor/layout_font_offer.h"
#include "editor_fixture.h"
#include "fonts/font_maker.h"
#include "layout_io/font_list_file.h"
#include "layout_io/package.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace sw::test {
namespace {

QImage RenderTv(const QString& package, const QString& out)
{
    QString o, e;
    QTextStream os(&o), es(&e);
    EXPECT_EQ(cli::RunRenderTv({package, "--out", out}, os, es), 0) << e.toStdString();
    return QImage(out);
}

int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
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

class LayoutFontsTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        QDir().mkpath(out());
    }
    QString out(const QString& name = {}) const { return name.isEmpty() ? tempPath("out") : tempPath("out/" + name); }
    bool saveAs(const QString& package)
    {
        prompter.files.push_back(package);
        return dlg->shell().SaveLayout();
    }
};

TEST_F(LayoutFontsTest, TheEditorsSaveAndTheCommandLineGiveOnePictureForOnePackage)
{
    makeDialog().OnInitDialog();
    openByButton(makePackage("Lunch", 2, 6, Menu, {1280, 720}));
    ASSERT_TRUE(dlg->context().LayoutLoaded());
    ASSERT_TRUE(saveAs(out("Lunch_LAYOUT.TABLOR")));
    const QImage editor(out("Lunch_TV.jpg"));
    ASSERT_FALSE(editor.isNull());
    // Both are the same composition written by the same JPEG encoder, so not
    // even JPEG noise may differ.
    EXPECT_EQ(DifferingPixels(editor, RenderTv(out("Lunch_LAYOUT.TABLOR"), out("cli.jpg"))), 0);
}

} // namespace
} // namespace sw::test
