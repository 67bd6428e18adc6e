// Undo restores a strip's picture settings; the reduced working copy the
// preview reads is brought up to date only where that is ours to do.
#include "editor/undo_ops.h"
#include "editor_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

using namespace sw;
using namespace sw::test;

namespace {

QString WritePicture(const QString& path)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(100, 100, 100));
    EXPECT_TRUE(image.save(path, "JPEG"));
    return path;
}

} // namespace

TEST_F(EditorTest, UndoRebuildsAWorkingCopyOnlyForAPictureOfTheWorkingFolderWhileCopiesAreInUse)
{
    makeDialog().OnInitDialog();
    EditorContext& ctx = dlg->context();
    QDir().mkpath(tempPath("Lunch_SupportFiles"));
    const QString ours = WritePicture(workFolder() + "/Burger.jpg");
    const QString legacy = WritePicture(tempPath("Lunch_SupportFiles") + "/Fries.jpg");
    const QString gone = workFolder() + "/Shake.jpg";

    auto brightenAndUndo = [&](const QString& picture) {
        MenuStrip& s = ctx.Board.strip(0, 0);
        s.SubImageFileName = picture;
        s.SubImageBrightnessFactor = 10;
        PushUndo(ctx, 0, 0, false);
        s.SubImageBrightnessFactor = 40;
        PopUndoStep(ctx);
        EXPECT_EQ(ctx.Board.strip(0, 0).SubImageBrightnessFactor, 10);
    };

    // Working copies not in use: nothing is written, and they stay off.
    for (const QString& picture : {ours, legacy, gone})
        brightenAndUndo(picture);
    EXPECT_FALSE(ctx.Preview.Flags.PictureProxiesInUse);
    EXPECT_FALSE(QFileInfo::exists(workFolder() + "/Burger_Proxy.jpg"));

    ctx.Preview.Flags.PictureProxiesInUse = true;
    brightenAndUndo(legacy);
    EXPECT_EQ(QDir(tempPath("Lunch_SupportFiles")).entryList(QDir::Files), QStringList{"Fries.jpg"});
    brightenAndUndo(gone);
    EXPECT_TRUE(prompter.messages.empty()); // no "Unable to Save" for a missing picture

    brightenAndUndo(ours);
    EXPECT_TRUE(QFileInfo::exists(workFolder() + "/Burger_Proxy.jpg"));
    EXPECT_TRUE(ctx.Preview.Flags.PictureProxiesInUse);
    EXPECT_TRUE(prompter.messages.empty());
}
