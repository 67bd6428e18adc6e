/*
 * Tests for the file helpers: emptying a folder, case-insensitive lookup, durable and atomic
 * writes and copies, checking that a path resolves inside a folder, and comparing file contents.
 * Each test works in the fixture's temporary folder and checks both the return value and what is
 * left on disk.
 */
#include "platform/files.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sw {
namespace {

// Returns an empty array when the file cannot be opened, so a missing file never matches expected
// content.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FilesTest : public SwTest {};

TEST_F(FilesTest, EmptyFolderDeletesEveryFileButNotFoldersLinkTargetsOrTheLock)
{
    for (int i = 0; i < 150; ++i)
        writeFile(QString("work/file%1.jpg").arg(i), "x");
    writeFile("work/.hidden", "h");
    writeFile("work/.lock", "lock");
    writeFile("work/sub/kept.txt", "k");
    writeFile("outside.txt", "precious");
    ASSERT_TRUE(QFile::link(tempPath("outside.txt"), tempPath("work/link.txt")));

    // 152 is the 150 numbered files plus .hidden plus the link. The link itself is deleted while
    // its target stays, and .lock and the subfolder are kept.
    EXPECT_EQ(EmptyFolder(tempPath("work")), 152);
    EXPECT_EQ(QDir(tempPath("work")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList({".lock", "sub"}));
    EXPECT_EQ(ReadAll(tempPath("outside.txt")), "precious");
    EXPECT_EQ(ReadAll(tempPath("work/sub/kept.txt")), "k");
    // A missing folder and an empty path both give 0.
    EXPECT_EQ(EmptyFolder(tempPath("missing")), 0);
    EXPECT_EQ(EmptyFolder(QString()), 0);
}

TEST_F(FilesTest, FindFileCaseInsensitive)
{
    writeFile("f/Background.JPG", "bg");
    writeFile("f/fries.png", "lower");
    writeFile("f/Fries.png", "exact");
    // Both fries.png and Fries.png exist, and the exact-case name is returned. Background.JPG is
    // found only through the case-insensitive match.
    EXPECT_EQ(FindFileCaseInsensitive(tempPath("f"), "Fries.png"), tempPath("f/Fries.png"));
    EXPECT_EQ(FindFileCaseInsensitive(tempPath("f"), "background.jpg"), tempPath("f/Background.JPG"));
    EXPECT_EQ(FindFileCaseInsensitive(tempPath("f"), "burger.png"), QString());
    EXPECT_EQ(FindFileCaseInsensitive(tempPath("f"), QString()), QString());
    EXPECT_EQ(FindFileCaseInsensitive(tempPath("nowhere"), "x"), QString());
}

TEST_F(FilesTest, DurableWritesReplaceWholeAndLeaveNoTemporaries)
{
    const QString target = writeFile("d/doc.txt", "old");
    ASSERT_TRUE(WriteFileDurably(target, "new content"));
    EXPECT_EQ(ReadAll(target), "new content");
    // No temporary file may remain beside the target.
    EXPECT_EQ(QDir(tempPath("d")).entryList(QDir::Files | QDir::Hidden), QStringList({"doc.txt"}));
    EXPECT_FALSE(WriteFileDurably(tempPath("no/such/folder/doc.txt"), "x"));

    const QString temp = writeFile("d/doc.zip", "replacement");
    ASSERT_TRUE(ReplaceFileAtomically(temp, target));
    EXPECT_EQ(ReadAll(target), "replacement");
    EXPECT_FALSE(QFileInfo::exists(temp));

    // A failing rename keeps both files as they were.
    const QString temp2 = writeFile("d/other.zip", "second");
    QDir().mkpath(tempPath("d/dir/inside"));
    // A rename onto a non-empty folder fails, and the temporary file keeps its content.
    EXPECT_FALSE(ReplaceFileAtomically(temp2, tempPath("d/dir")));
    EXPECT_EQ(ReadAll(temp2), "second");
    // A missing source fails and leaves the target as it was.
    EXPECT_FALSE(ReplaceFileAtomically(tempPath("d/missing.zip"), target));
    EXPECT_EQ(ReadAll(target), "replacement");
}

TEST_F(FilesTest, CopyHelpers)
{
    const QString source = writeFile("src.ttf", "font");
    writeFile("dst/existing.ttf", "mine");
    // CopyFileIfAbsent returns false for an existing target and leaves it alone. It also returns
    // false for a missing source without creating the target.
    EXPECT_FALSE(CopyFileIfAbsent(source, tempPath("dst/existing.ttf")));
    EXPECT_EQ(ReadAll(tempPath("dst/existing.ttf")), "mine");
    EXPECT_TRUE(CopyFileIfAbsent(source, tempPath("dst/new.ttf")));
    EXPECT_EQ(ReadAll(tempPath("dst/new.ttf")), "font");
    EXPECT_FALSE(CopyFileIfAbsent(tempPath("missing.ttf"), tempPath("dst/other.ttf")));
    EXPECT_FALSE(QFileInfo::exists(tempPath("dst/other.ttf")));

    // CopyFileDurably overwrites an existing target and leaves no temporary behind.
    EXPECT_TRUE(CopyFileDurably(source, tempPath("dst/existing.ttf")));
    EXPECT_EQ(ReadAll(tempPath("dst/existing.ttf")), "font");
    EXPECT_EQ(QDir(tempPath("dst")).entryList(QDir::Files | QDir::Hidden), QStringList({"existing.ttf", "new.ttf"}));
}

TEST_F(FilesTest, InsideAFolderIsWhereTheLinksLead)
{
    writeFile("work/font.ttf", "font");
    writeFile("outside.ttf", "font");
    ASSERT_TRUE(QFile::link(tempPath("outside.ttf"), tempPath("work/link.ttf")));
    ASSERT_TRUE(QFile::link(tempPath("work"), tempPath("alias")));
    // A path through the alias link still resolves inside work. A link pointing outside, a missing
    // file, and the folder itself do not.
    EXPECT_TRUE(ResolvesInsideFolder(tempPath("work/font.ttf"), tempPath("work")));
    EXPECT_TRUE(ResolvesInsideFolder(tempPath("alias/font.ttf"), tempPath("work")));
    EXPECT_FALSE(ResolvesInsideFolder(tempPath("work/link.ttf"), tempPath("work")));
    EXPECT_FALSE(ResolvesInsideFolder(tempPath("work/missing.ttf"), tempPath("work")));
    EXPECT_FALSE(ResolvesInsideFolder(tempPath("work"), tempPath("work")));
    writeFile("workshop/font.ttf", "font");
    // workshop shares the prefix "work" but is not inside it, so a plain text-prefix match would
    // give the wrong answer.
    EXPECT_FALSE(ResolvesInsideFolder(tempPath("workshop/font.ttf"), tempPath("work")));
}

TEST_F(FilesTest, SameFileContentsComparesTheBytes)
{
    EXPECT_TRUE(SameFileContents(writeFile("a.ttf", "font"), writeFile("b.ttf", "font")));
    EXPECT_FALSE(SameFileContents(tempPath("a.ttf"), writeFile("c.ttf", "fonT")));
    EXPECT_FALSE(SameFileContents(tempPath("a.ttf"), writeFile("d.ttf", "font!")));
    // A missing file is not equal even to itself.
    EXPECT_FALSE(SameFileContents(tempPath("missing.ttf"), tempPath("missing.ttf")));
}

} // namespace
} // namespace sw
