// The "Edit Picture" commands through OnCommand / OnComboChanged on a picture
// selected by a click, with the preview read back at computed points.
#include "editor/picture_commands.h"
#include "editor/undo_ops.h"
#include "editor_fixture.h"
#include "render/proxy_name.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

using namespace sw;
using namespace sw::test;

namespace {

constexpr StripRef kPicture{0, 2};
constexpr StripRef kOther{1, 4}; // a second picture, with a brightness of its own
const QColor kGreen(30, 160, 40);

QPoint Centre(const FloatRect& r) { return QPoint(int(r.X + r.Width / 2), int(r.Y + r.Height / 2)); }

// Left half green, right half blue: zoom and pan show in the preview.
QImage TwoHalves(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kGreen);
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            image.setPixelColor(x, y, QColor(20, 40, 200));
    return image;
}

} // namespace

class PictureCommandTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        const QString package = makePackage("Pics", 2, 8, {});
        makeDialog().OnInitDialog();
        openByButton(package);
        ASSERT_TRUE(ctx().LayoutLoaded());
        picture = workFolder() + "/salad.jpg";
        ASSERT_TRUE(TwoHalves(400, 300).save(picture, "JPEG", 95));
        other = workFolder() + "/tart.jpg";
        QImage grey(300, 200, QImage::Format_RGB32);
        grey.fill(QColor(100, 100, 100));
        ASSERT_TRUE(grey.save(other, "JPEG", 95));
        place(kPicture, picture, 0);
        place(kOther, other, 60);
        // As an open builds them: one proxy per picture, carrying its brightness.
        BuildProxiesForAllPictures(ctx().Board, ctx().Preview.Flags, prompter);
        dlg->preview().RedrawPreview();
        click(Centre(geo().PictureHitRect(kPicture)));
        ASSERT_TRUE(ctx().State.PictureEditActive());
    }
    void place(StripRef r, const QString& path, int brightness)
    {
        MenuStrip& s = ctx().Board.strip(r);
        s.SubImageFileName = path;
        s.SubImageCropPercentageX = 100;
        s.SubImageCropPercentageY = 100;
        s.SubImageBrightnessFactor = brightness;
        s.XOffsetFactor = 0.1;
        s.XSizeFactor = 0.5;
        s.YSizeFactor = 1.0;
    }
    EditorContext& ctx() { return dlg->context(); }
    BoardGeometry& geo() { return ctx().Geometry; }
    MenuStrip& strip(StripRef r = kPicture) { return ctx().Board.strip(r); }
    void click(QPoint p, KeyModifiers keys = {}) { dlg->OnLButtonDown(p, keys); }
    void leaveMode() { click(QPoint(2, 2)); }
    // The preview at a fraction of the picture's drawn box.
    QColor at(double fx, double fy, StripRef r = kPicture)
    {
        const FloatRect b = geo().PictureHitRect(r);
        return dlg->surface().pixelColor(int(double(b.X) + fx * double(b.Width)),
                                         int(double(b.Y) + fy * double(b.Height)));
    }
    QString picture, other;
};

TEST_F(PictureCommandTest, ZoomAndPanShowOnThePreviewAndUndoBringsTheWholePictureBack)
{
    EXPECT_LT(at(0.9, 0.5).green(), 100); // the right half is blue
    for (int i = 0; i < 10; ++i)
        dlg->OnCommand(ctl::ZoomFullUp);
    EXPECT_EQ(strip().SubImageCropPercentageX, 60);
    EXPECT_EQ(strip().SubImageCropOriginPercentageX, 20);
    EXPECT_TRUE(controls.isEnabled(ctl::PanLeft));
    // Pan to the left edge of the picture: origin 0, and the view is all green.
    for (int i = 0; i < 10; ++i)
        dlg->OnCommand(ctl::PanRight);
    EXPECT_EQ(strip().SubImageCropOriginPercentageX, 0);
    EXPECT_GT(at(0.8, 0.5).green(), 120);
    // ...and to its right edge: crop + origin reaches 100.
    for (int i = 0; i < 11; ++i)
        dlg->OnCommand(ctl::PanLeft);
    EXPECT_EQ(strip().SubImageCropOriginPercentageX, 40);
    EXPECT_LT(at(0.2, 0.5).green(), 100);
    // Zooming out from the edge stays inside the picture.
    dlg->OnCommand(ctl::ZoomHorizLeft);
    EXPECT_EQ(strip().SubImageCropPercentageX, 64);
    EXPECT_EQ(strip().SubImageCropOriginPercentageX, 36);
    dlg->OnCommand(ctl::PanRight, KeyModifiers{false, true, false}); // Ctrl: a fine step of 1
    EXPECT_EQ(strip().SubImageCropOriginPercentageX, 35);

    leaveMode(); // the record of the entry is kept: the strip changed
    ASSERT_TRUE(HasUndoRecords(ctx()));
    PopUndoStep(ctx());
    EXPECT_EQ(strip().SubImageCropPercentageX, 100);
    EXPECT_EQ(strip().SubImageCropOriginPercentageX, 0);
}

TEST_F(PictureCommandTest, AZoomPannedBackToItsOriginIsStillAChangeForUndo)
{
    dlg->OnCommand(ctl::ZoomHorizRight); // crop 96, origin 2
    dlg->OnCommand(ctl::PanRight);       // back to origin 0: only the crop differs
    EXPECT_EQ(strip().SubImageCropOriginPercentageX, 0);
    leaveMode();
    ASSERT_TRUE(HasUndoRecords(ctx()));
    PopUndoStep(ctx());
    EXPECT_EQ(strip().SubImageCropPercentageX, 100);
}

TEST_F(PictureCommandTest, BrightnessRebuildsTheWorkingCopyAndKeepsEveryOtherPicturesBrightness)
{
    const int before = at(0.2, 0.5).green();
    dlg->OnCommand(ctl::BrightnessUp);
    dlg->OnCommand(ctl::BrightnessUp);
    EXPECT_EQ(strip().SubImageBrightnessFactor, 40);
    EXPECT_TRUE(ctx().Preview.Flags.PictureProxiesInUse);
    EXPECT_GT(at(0.2, 0.5).green(), before + 15);
    // The other picture still shows its own brightness (100 grey x (1 + 60/255)).
    EXPECT_NEAR(at(0.5, 0.5, kOther).red(), 123, 4);

    leaveMode();
    PopUndoStep(ctx());
    EXPECT_EQ(strip().SubImageBrightnessFactor, 0);
    dlg->preview().RedrawPreview();
    EXPECT_NEAR(at(0.2, 0.5).green(), before, 4);
}

TEST_F(PictureCommandTest, UndoNeverPutsTheWorkingCopiesInUseByItself)
{
    ASSERT_FALSE(ctx().Preview.Flags.PictureProxiesInUse);
    dlg->OnCommand(ctl::ZoomFullUp);
    leaveMode();
    PopUndoStep(ctx());
    EXPECT_FALSE(ctx().Preview.Flags.PictureProxiesInUse);
    dlg->preview().RedrawPreview();
    EXPECT_NEAR(at(0.5, 0.5, kOther).red(), 123, 4); // drawn from the picture, brightness applied
}

TEST_F(PictureCommandTest, GifPicturesKeepTheirBrightness)
{
    strip().SubImageFileName = workFolder() + "/logo.gif";
    dlg->OnCommand(ctl::BrightnessUp);
    EXPECT_EQ(strip().SubImageBrightnessFactor, 0);
}

TEST_F(PictureCommandTest, TheFrameListSetsTheFrameWithItsOwnUndoRecord)
{
    const int records = ctx().Undo.UndoIndex();
    controls.setComboSelection(ctl::FrameCombo, 8); // "Grey Med"
    dlg->OnComboChanged(ctl::FrameCombo);
    EXPECT_EQ(strip().SubImageFrameIndex, 8);
    EXPECT_EQ(ctx().Undo.UndoIndex(), records + 1);
    EXPECT_EQ(controls.comboItems(ctl::FrameCombo).value(8), "Grey Med");
    PopUndoStep(ctx());
    EXPECT_EQ(strip().SubImageFrameIndex, 0);
}

TEST_F(PictureCommandTest, DeletePictureEndsTheModeAndUndoBringsThePictureBack)
{
    strip().SubImageFrameIndex = 3;
    dlg->OnCommand(ctl::DeletePicture);
    EXPECT_TRUE(strip().SubImageFileName.isEmpty());
    EXPECT_EQ(strip().SubImageFrameIndex, 0);
    EXPECT_FALSE(ctx().State.AnyEditMode());
    EXPECT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:  IDLE");
    EXPECT_FALSE(controls.isEnabled(ctl::DeletePicture));
    EXPECT_FALSE(controls.isEnabled(ctl::PhotoEditor));
    for (int id : {ctl::PanUp, ctl::PanDown, ctl::PanLeft, ctl::PanRight, ctl::ZoomFullUp, ctl::BrightnessUp})
        EXPECT_FALSE(controls.isEnabled(id)) << id;
    EXPECT_TRUE(QFileInfo::exists(picture)); // the file stays for undo
    PopUndoStep(ctx());
    EXPECT_EQ(strip().SubImageFileName, picture);
}

TEST_F(PictureCommandTest, LoadNewPictureImportsIntoTheWorkingFolderAndEndsTheMode)
{
    QImage red(300, 200, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString picked = tempPath("pick/Dish.JPG");
    QDir().mkpath(tempPath("pick"));
    ASSERT_TRUE(red.save(picked, "JPEG"));
    prompter.files.push_back(picked);
    dlg->OnCommand(ctl::LoadPicture);
    ASSERT_FALSE(prompter.fileRequests.empty());
    EXPECT_EQ(prompter.fileRequests.back().title, "Open Picture File");
    EXPECT_EQ(strip().SubImageFileName, workFolder() + "/Dish.jpg");
    EXPECT_EQ(strip().SubImageCropPercentageX, 100);
    EXPECT_FALSE(ctx().State.AnyEditMode());
    EXPECT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:  IDLE");
    EXPECT_GT(at(0.5, 0.5).red(), 200);
    PopUndoStep(ctx());
    EXPECT_EQ(strip().SubImageFileName, picture);
}

class PhotoEditorTest : public PictureCommandTest {
protected:
    void TearDown() override
    {
        qunsetenv("SIGNWRIGHT_PHOTO_EDITOR");
        PictureCommandTest::TearDown();
    }
    // A fake photo editor that paints the picture it is given red.
    void useFakeEditor()
    {
        QImage red(400, 300, QImage::Format_RGB32);
        red.fill(Qt::red);
        const QString paint = tempPath("red.jpg");
        ASSERT_TRUE(red.save(paint, "JPEG"));
        const QString script = writeFile("bin/editor", ("#!/bin/sh\ncp '" + paint + "' \"$1\"\n").toUtf8());
        QFile::setPermissions(script, QFile::ReadOwner | QFile::ExeOwner);
        qputenv("SIGNWRIGHT_PHOTO_EDITOR", QFile::encodeName(script));
    }
};

TEST_F(PhotoEditorTest, EditsACopyBesideTheOthersAndUndoRestoresTheOriginal)
{
    useFakeEditor();
    // A file of the copy's first name exists (another strip's picture): it is never touched.
    const QString taken = workFolder() + "/saladA.jpg";
    ASSERT_TRUE(QFile::copy(other, taken));
    const QByteArray takenBytes = [&] { QFile f(taken); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    strip().SubImageBrightnessFactor = 20;

    dlg->OnCommand(ctl::PhotoEditor);
    const QString copy = workFolder() + "/saladA(1).jpg";
    EXPECT_EQ(strip().SubImageFileName, copy);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_GT(at(0.2, 0.5).red(), 200); // the painted copy shows
    EXPECT_LT(at(0.2, 0.5).green(), 60);
    QFile f(taken);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), takenBytes);
    EXPECT_TRUE(QFileInfo::exists(picture));
    // The copy's working copy carries the strip's brightness.
    EXPECT_TRUE(QFileInfo::exists(ProxyImage(copy)));

    PopUndoStep(ctx());
    EXPECT_EQ(strip().SubImageFileName, picture);
    dlg->preview().RedrawPreview();
    EXPECT_GT(at(0.2, 0.5).green(), 120);
}

TEST_F(PhotoEditorTest, AnEditorThatCannotStartChangesNothing)
{
    qputenv("SIGNWRIGHT_PHOTO_EDITOR", QFile::encodeName(tempPath("no-such-editor")));
    const int records = ctx().Undo.UndoIndex();
    const QStringList before = QDir(workFolder()).entryList(QDir::Files);
    dlg->OnCommand(ctl::PhotoEditor);
    EXPECT_EQ(strip().SubImageFileName, picture);
    EXPECT_EQ(ctx().Undo.UndoIndex(), records);
    EXPECT_EQ(QDir(workFolder()).entryList(QDir::Files), before); // no copy left behind
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.messages[0].text.startsWith("The photo editor could not be started:"));
}
