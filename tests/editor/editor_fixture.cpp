/*
 * Fixture support for editor tests. SetUp creates the work, program and data folders. makeDialog
 * builds the dialog on the fixture's fake controls, prompter and clock. makePackage packs a board
 * with its background and pictures into a _LAYOUT.TABLOR in the temporary folder. paint,
 * placePicture and openByButton then drive the dialog's handlers the way the running program
 * would.
 */
#include "editor_fixture.h"

#include "layout_io/document_writer.h"
#include "layout_io/package.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace sw::test {

void EditorTest::SetUp()
{
    SwTest::SetUp();
    QDir().mkpath(workFolder());
    QDir().mkpath(programFolder());
    QDir().mkpath(dataFolder());
}

CSignwrightDlg& EditorTest::makeDialog(const QString& commandLine)
{
    EditorEnvironment env;
    env.WorkFolder = workFolder();
    env.ProgramDataFolder = dataFolder();
    env.ProgramFolder = programFolder();
    env.CommandLineLayoutPath = commandLine;
    env.RemovableDrive = removableDrive;
    env.Clock = clock;
    // Each call replaces the earlier dialog, which is destroyed.
    dlg = std::make_unique<CSignwrightDlg>(controls, prompter, env);
    return *dlg;
}

QString EditorTest::makePackage(const QString& base, int columns, int rows,
                                const std::function<void(MenuBoard&)>& fill, QSize backgroundSize)
{
    QImage background(backgroundSize, QImage::Format_RGB32);
    background.fill(QColor(20, 60, 120));
    MenuBoard board;
    board.NumberOfColumns = columns;
    board.NumberOfRows = rows;
    if (fill)
        fill(board);
    return makePackage(base, board, background);
}

QString EditorTest::makePackage(const QString& base, const MenuBoard& board, const QImage& background)
{
    const QString staging = tempPath("staging_" + base);
    QDir().mkpath(staging);
    background.save(staging + "/Background.jpg", "JPEG");
    PackRequest request;
    request.packagePath = tempPath(base + "_LAYOUT.TABLOR");
    request.workFolder = staging;
    request.backgroundSource = staging + "/Background.jpg";
    // The background is named by its bare name, matching the file staged beside it.
    request.documentText = WriteLayoutDocument(board, "Background.jpg");
    // Pictures the fill made as files go into the package too.
    for (int c = 0; c < board.usedColumns(); ++c)
        for (int r = 0; r < board.usedRows(); ++r)
            if (const QString& picture = board.strip(c, r).SubImageFileName; QFileInfo(picture).isFile())
                request.picturePaths << picture;
    QString error;
    EXPECT_NE(Pack(request, &error), PackResult::Failed) << error.toStdString();
    return request.packagePath;
}

void EditorTest::paint()
{
    const int posted = controls.afterPaintPosts;
    dlg->OnPaint();
    // OnAfterPaint runs only when OnPaint posted one more message, just as the posted call would
    // follow.
    if (controls.afterPaintPosts > posted)
        dlg->OnAfterPaint();
}

QString EditorTest::placePicture(StripRef ref, const QString& fileName, double xOffset, double xSize)
{
    QImage picture(200, 150, QImage::Format_RGB32);
    picture.fill(QColor(30, 160, 40));
    const QString path = workFolder() + "/" + fileName;
    // A name ending in .gif gets PNG data under that name; any other name gets JPEG data.
    EXPECT_TRUE(picture.save(path, fileName.endsWith(".gif") ? "PNG" : "JPEG"));
    MenuStrip& s = dlg->context().Board.strip(ref);
    s.SubImageFileName = path;
    s.SubImageCropPercentageX = 100;
    s.SubImageCropPercentageY = 100;
    s.XOffsetFactor = xOffset;
    s.XSizeFactor = xSize;
    s.YSizeFactor = 1.0;
    // The redraw lets the geometry and preview take in the new picture before the test clicks it.
    dlg->preview().RedrawPreview();
    return path;
}

void EditorTest::openByButton(const QString& path)
{
    // The path is queued first, so the file prompt raised by the open command receives it.
    prompter.files.push_back(path);
    dlg->OnCommand(ctl::OpenLayout);
}

} // namespace sw::test
