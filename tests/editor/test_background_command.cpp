/*
 * Drives the open-background menu command through the window object: picking a JPEG starts a board
 * on it, an unreadable file leaves the open layout untouched, a new pick replaces the picture the
 * preview shows, a picture named like a TV image offers its layout first, and a pick ends any open
 * edit. MakeJpeg writes solid-colour pictures to pick. The scripted prompter hands out queued
 * files and answers in the order the command asks for them, so each queue is filled before the
 * command runs.
 */
#include "editing_board.h"
#include "editor/board_changes.h"
#include "editor/open_flow.h"
#include "render/image_import.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

using namespace sw;
using namespace sw::test;

namespace {

// Writes a solid-colour JPEG at quality 90 and returns its path, or an empty string when the save
// fails, so callers can assert on isEmpty before using it.
QString MakeJpeg(const QString& path, QSize size, QColor colour)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    // 3780 dots per metre is about 96 per inch (3780 × 0.0254 ≈ 96.01), which the title's
    // resolution text is expected to show.
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    return img.save(path, "JPEG", 90) ? path : QString();
}

} // namespace

TEST_F(EditorTest, MenuOpenStartsABoardOnAPickedBackground)
{
    auto& d = makeDialog();
    d.OnInitDialog();
    const QString jpeg = MakeJpeg(tempPath("Diner.jpg"), {1280, 720}, QColor(200, 30, 30));
    ASSERT_FALSE(jpeg.isEmpty());
    // The queued file answers the file dialog that the command opens.
    prompter.files.push_back(jpeg);
    d.OnCommand(ctl::MenuOpenBackground);

    ASSERT_EQ(prompter.fileRequests.size(), 1u);
    EXPECT_EQ(prompter.fileRequests[0].title, "Open Menu Background jpg Image File");
    EXPECT_TRUE(prompter.messages.empty());
    // The picked image is copied into the work folder under a fixed name, while the board keeps
    // the path that was picked.
    EXPECT_TRUE(QFileInfo::exists(workFolder() + "/Background.jpg"));
    EXPECT_EQ(d.context().Board.BackgroundFileName, jpeg);
    EXPECT_TRUE(controls.isEnabled(ctl::Print));
    EXPECT_TRUE(controls.title.contains("Resolution: 1280 x 720 at 96 PPI")) << controls.title.toStdString();
    // The picked image is what the preview shows.
    const FloatRect& img = d.context().Geometry.PreviewImageRect;
    // The preview rectangle must be non-empty before its centre is sampled; JPEG is lossy, so
    // colours are compared with a tolerance.
    ASSERT_GT(img.Width, 0.0f);
    const QColor probe = d.surface().pixelColor(int(img.X + img.Width / 2), int(img.Y + img.Height / 2));
    EXPECT_NEAR(probe.red(), 200, 12);
    EXPECT_NEAR(probe.green(), 30, 12);
}

TEST_F(EditorTest, AnUnusableBackgroundLeavesTheOpenLayoutAsItWas)
{
    auto& d = makeDialog();
    d.OnInitDialog();
    openByButton(makePackage("Lunch", 2, 16, [](MenuBoard& b) { b.strip(0, 0).MainItem.Text = "Burger"; }));
    const QString background = d.context().Board.BackgroundFileName;
    // The unpacked background is read before the failed pick, so a byte comparison afterwards
    // shows the copy was not overwritten; empty bytes would make that comparison prove nothing,
    // hence the assert.
    const QByteArray backgroundBytes = [&] {
        QFile f(workFolder() + "/Background.jpg");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(backgroundBytes.isEmpty());

    // Messages from opening the package are dropped, so exactly one message, the one about the bad
    // file, is counted.
    prompter.messages.clear();
    prompter.files.push_back(writeFile("Broken.jpg", QByteArray("\xFF\xD8\xFF\xE0 not a picture")));
    d.OnCommand(ctl::MenuOpenBackground);

    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(d.context().Board.BackgroundFileName, background);
    EXPECT_EQ(d.context().Board.strip(0, 0).MainItem.Text, "Burger");
    QFile f(workFolder() + "/Background.jpg");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), backgroundBytes);
}

TEST_F(EditorTest, APickedBackgroundReplacesTheOneThePreviewShowed)
{
    auto& d = makeDialog();
    d.OnInitDialog();
    openByButton(makePackage("Lunch", 2, 16)); // a blue background
    const FloatRect& img = d.context().Geometry.PreviewImageRect;
    auto centre = [&] { return d.surface().pixelColor(int(img.X + img.Width / 2), int(img.Y + img.Height / 2)); };
    // centre re-reads the pixel on each call through the referenced rectangle, so after the pick
    // it samples the redrawn preview.
    ASSERT_NEAR(centre().blue(), 120, 12);

    prompter.files.push_back(MakeJpeg(tempPath("Red.jpg"), {800, 600}, QColor(200, 30, 30)));
    d.OnCommand(ctl::MenuOpenBackground);
    EXPECT_NEAR(centre().red(), 200, 12);
    EXPECT_NEAR(centre().blue(), 30, 12);
}

TEST_F(EditingBoardTest, NewBoardFromATvImageOffersItsLayoutFirst)
{
    // The package is renamed so its base name matches the picture's base before "_TV", which is
    // what makes the command offer that layout.
    const QString friday = tempPath("Friday_LAYOUT.TABLOR");
    ASSERT_TRUE(QFile::rename(makePackage("Made", 3, 6, [](MenuBoard& b) { b.strip(2, 5).MainItem.Text = "Fish"; }),
                              friday));
    const QString tv = MakeJpeg(tempPath("Friday_TV.jpg"), {640, 360}, QColor(10, 10, 10));

    // No: the picture becomes the background of the strips being edited.
    prompter.answers.push_back(PromptAnswer::No);
    prompter.files.push_back(tv);
    dlg->OnCommand(ctl::MenuOpenBackground);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, kOpenLayoutOfTvImage.arg("Friday_TV.jpg", "Friday_LAYOUT.TABLOR"));
    EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(ctx().Board.BackgroundFileName, tv);
    EXPECT_EQ(strip(kTextStrip).MainItem.Text, "Burger");

    // Yes: that layout opens instead, with no second save question.
    prompter.messages.clear();
    // The first pick gave the board a new background, so the second command asks to save first;
    // answers are used in the order the questions come, save question then layout question.
    prompter.answers.push_back(PromptAnswer::No);  // to the save question: the board has a new background
    prompter.answers.push_back(PromptAnswer::Yes); // open the layout
    prompter.files.push_back(tv);
    dlg->OnCommand(ctl::MenuOpenBackground);
    EXPECT_EQ(prompter.messageTexts(),
              QStringList({kSaveChangesQuestion, kOpenLayoutOfTvImage.arg("Friday_TV.jpg", "Friday_LAYOUT.TABLOR")}));
    EXPECT_EQ(ctx().Board.NumberOfColumns, 3);
    EXPECT_EQ(ctx().Board.strip(2, 5).MainItem.Text, "Fish");
    EXPECT_EQ(ctx().Paths.CurrentFileName, "Friday_LAYOUT.TABLOR");
    // The layout opened in place of the picture starts unchanged.
    EXPECT_FALSE(IsBoardChanged(ctx()));
}

TEST_F(EditingBoardTest, NewBoardFromPictureEndsTheEditAndACancelChangesNothing)
{
    // White print is ticked and a text edit is open, so a cancelled pick and a completed pick can
    // each be seen to keep or clear both.
    toggle(ctl::WhitePrint);
    const MenuBoard before = ctx().Board;
    clickText(kTextStrip);
    prompter.answers.push_back(PromptAnswer::No); // to the save question
    dlg->OnCommand(ctl::MenuOpenBackground);       // no file picked: cancelled
    EXPECT_TRUE(controls.isChecked(ctl::WhitePrint));
    // A cancelled pick keeps the board, the tick and the open text edit.
    EXPECT_TRUE(BoardsEqualAsSaved(ctx().Board, before));
    EXPECT_TRUE(ctx().State.TextEditActive());
    // The dialog starts where the layout came from, never the program's folder.
    EXPECT_EQ(prompter.fileRequests.back().startFolder, tempPath());

    prompter.answers.push_back(PromptAnswer::No);
    prompter.files.push_back(MakeJpeg(tempPath("Diner.jpg"), {800, 450}, QColor(200, 30, 30)));
    dlg->OnCommand(ctl::MenuOpenBackground);
    // A completed pick ends every edit mode, clears white print and disables the strip and picture
    // commands, while Print stays enabled.
    EXPECT_FALSE(ctx().State.AnyEditMode());
    EXPECT_EQ(controls.caption(ctl::ModeLabel), "EDIT MODE:  IDLE");
    EXPECT_FALSE(controls.isChecked(ctl::WhitePrint));
    for (int id : {ctl::MoveUp, ctl::MoveLeft, ctl::SizeUp, ctl::SizeMoveGroup, ctl::DeleteStrip, ctl::LoadPicture})
        EXPECT_FALSE(controls.isEnabled(id)) << id;
    EXPECT_TRUE(controls.isEnabled(ctl::Print));
    // The strips stay; only the background is replaced.
    EXPECT_EQ(strip(kTextStrip).MainItem.Text, "Burger");
}
