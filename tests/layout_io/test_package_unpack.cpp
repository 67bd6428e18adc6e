/*
 * Tests for Unpack, which extracts a zip package into a working folder. It records each entry it
 * refuses in UnpackReport::skipped and a whole-package failure in UnpackReport::error. Each test
 * builds an archive with WriteZip outside the target folder, unpacks it, and then checks the
 * report against what is actually on disk, with FilesBelow listing every file. A true result with
 * skipped entries means the package was read but those entries were left out. In the tests where
 * Unpack returns false, the target folder is expected to stay empty.
 */
#include "layout_io/package.h"
#include "platform/folder_handle.h"
#include "support/fixture.h"
#include "zip_builder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace sw {
namespace {

using test::WriteZip;
using test::ZipEntry;

// Returns an empty array when the file cannot be opened, so a missing file compares unequal to any
// non-empty expected content.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file below root, relative to it, so a test can prove nothing was
// written outside the working folder.
QStringList FilesBelow(const QString& root)
{
    QStringList files;
    // Hidden and System are included so dot files such as .lock are listed too; the result is
    // sorted because the iterator visits entries in no fixed order.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(root).relativeFilePath(it.next()));
    files.sort();
    return files;
}

class UnpackTest : public SwTest {
protected:
    // The working folder sits one level below root, so an escape by a single "../" lands in root,
    // where FilesBelow(root) still sees it.
    QString work() const { return tempPath("root/work"); }
    // The archive lives outside root so it never shows up in the file lists the tests compare.
    QString zipPath() const { return tempPath("pkg.TABLOR"); }
};

class HostileNameTest : public UnpackTest, public ::testing::WithParamInterface<const char*> {};

// The folder already holds a .lock file, and the archive pairs the hostile name with a plain
// ok.txt. Exactly one entry must be skipped, and the skip message must begin with the entry's
// name.
TEST_P(HostileNameTest, IsSkippedAndNothingLandsOutsideTheFolder)
{
    QDir().mkpath(work());
    writeFile("root/work/.lock", "lock");
    const QByteArray hostile = GetParam();
    ASSERT_TRUE(WriteZip(zipPath(), {{hostile, "evil"}, {"ok.txt", "fine"}}));

    UnpackReport report;
    EXPECT_TRUE(Unpack(zipPath(), work(), &report));
    ASSERT_EQ(report.skipped.size(), 1);
    EXPECT_TRUE(report.skipped.first().startsWith(QString::fromUtf8(hostile))) << report.skipped.first().toStdString();
    // Only the two expected files may exist under root. This shows that no parent, absolute or
    // subfolder path was written, and that the existing .lock was neither replaced nor joined by a
    // second file.
    EXPECT_EQ(FilesBelow(tempPath("root")), QStringList({"work/.lock", "work/ok.txt"}));
    EXPECT_EQ(ReadAll(work() + "/.lock"), "lock");
    EXPECT_FALSE(QFileInfo::exists(tempPath("evil.txt")));
    EXPECT_FALSE(QFileInfo::exists(tempPath("abs.txt")));
}

// Every value must be refused: parent steps with either separator, names with a folder part (even
// the harmless sub/x.txt), drive-letter and rooted forms, a bare "..", the lock file's own name,
// and a folder entry.
INSTANTIATE_TEST_SUITE_P(Names, HostileNameTest,
                         ::testing::Values("../evil.txt", "..\\evil.txt", "sub/../../evil.txt", "sub/x.txt",
                                           "sub\\x.txt", "C:\\evil.txt", "c:evil.txt", "/abs.txt", "\\abs.txt",
                                           "..", ".lock", "dir/"));

TEST_F(UnpackTest, AbsoluteNameInsideTheTestFolderIsRefused)
{
    // Unlike "/abs.txt", this absolute name points at a place the test can write, so its refusal
    // cannot be put down to a failed open.
    const QByteArray absolute = QFile::encodeName(tempPath("abs.txt"));
    ASSERT_TRUE(WriteZip(zipPath(), {{absolute, "evil"}}));
    UnpackReport report;
    EXPECT_TRUE(Unpack(zipPath(), work(), &report));
    EXPECT_EQ(report.skipped.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(tempPath("abs.txt")));
}

TEST_F(UnpackTest, SymlinkEntriesAndPlantedLinksAreNotFollowed)
{
    writeFile("outside.txt", "precious");
    QDir().mkpath(work());
    // A link already in the folder under an entry's name must not redirect the write.
    ASSERT_TRUE(QFile::link(tempPath("outside.txt"), work() + "/ok.txt"));
    // Shifting 0120777 by 16 puts a Unix symbolic-link mode with all permission bits into the high
    // half of the entry's external attributes, where zip keeps Unix modes. The entry's data is the
    // link target, "../outside.txt".
    ASSERT_TRUE(WriteZip(zipPath(), {{"link.txt", "../outside.txt", 0120777ul << 16}, {"ok.txt", "fine"}}));

    UnpackReport report;
    EXPECT_TRUE(Unpack(zipPath(), work(), &report));
    ASSERT_EQ(report.skipped.size(), 1);
    EXPECT_TRUE(report.skipped.first().contains("symbolic link"));
    // QFileInfo::exists follows links and is false for a dangling one, so isSymLink is checked as
    // well to rule out a left-behind link.
    EXPECT_FALSE(QFileInfo(work() + "/link.txt").exists() || QFileInfo(work() + "/link.txt").isSymLink());
    // The planted link must have been replaced by a regular file rather than written through,
    // which is why outside.txt still reads "precious".
    EXPECT_FALSE(QFileInfo(work() + "/ok.txt").isSymLink());
    EXPECT_EQ(ReadAll(work() + "/ok.txt"), "fine");
    EXPECT_EQ(ReadAll(tempPath("outside.txt")), "precious");
}

TEST_F(UnpackTest, OversizedEntryIsCutOffAndRemoved)
{
    // 8 MiB of zeros deflate to a few KiB: the header sizes are not what stops it.
    ASSERT_TRUE(WriteZip(zipPath(), {{"bomb.bin", QByteArray(8 << 20, '\0')}, {"ok.txt", "fine"}}));
    // The archive stays under 64 KiB, so the cap has to trip while inflating and cannot come from
    // the file's size on disk.
    ASSERT_LT(QFileInfo(zipPath()).size(), 64 * 1024);
    UnpackLimits limits;
    // 1 << 20 is 1048576 bytes, an eighth of the 8 MiB entry. The partial bomb.bin must be
    // deleted, leaving only ok.txt.
    limits.maxEntryBytes = 1 << 20;
    UnpackReport report;
    EXPECT_TRUE(Unpack(zipPath(), work(), &report, limits));
    ASSERT_EQ(report.skipped.size(), 1);
    EXPECT_TRUE(report.skipped.first().startsWith("bomb.bin"));
    EXPECT_EQ(FilesBelow(work()), QStringList({"ok.txt"}));
}

// Sets every entry's declared (uncompressed) size in its local header and
// in the central directory, as a crafted archive would.
void DeclareSizes(const QString& path, quint32 size)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // Writes size little-endian at the given offset. For example, 0xFFFFFFF0 becomes the bytes F0
    // FF FF FF.
    auto put = [&](qsizetype at) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((size >> (8 * i)) & 0xFF);
    };
    // In a local file header, which starts with PK\3\4, the uncompressed size is at offset 22. The
    // next search starts 4 bytes further on, so the same signature is not found again.
    for (qsizetype i = bytes.indexOf("PK\x03\x04"); i >= 0; i = bytes.indexOf("PK\x03\x04", i + 4))
        put(i + 22);
    // In a central directory header, which starts with PK\1\2, the uncompressed size is at offset
    // 24.
    for (qsizetype i = bytes.indexOf("PK\x01\x02"); i >= 0; i = bytes.indexOf("PK\x01\x02", i + 4))
        put(i + 24);
    // The bytes are written back from the start at their unchanged length, so only the size fields
    // differ.
    f.seek(0);
    ASSERT_EQ(f.write(bytes), bytes.size());
}

TEST_F(UnpackTest, PackagesOverACapAreRefusedBeforeAByteIsWritten)
{
    const QByteArray chunk(600 * 1024, 'x');
    // Three entries of 614400 bytes declare 1843200 in total, over the 1048576 cap. No entry may
    // be written before the refusal.
    ASSERT_TRUE(WriteZip(zipPath(), {{"a.bin", chunk}, {"b.bin", chunk}, {"c.bin", chunk}}));
    UnpackLimits bytesCap;
    bytesCap.maxTotalBytes = 1 << 20;
    UnpackReport report;
    EXPECT_FALSE(Unpack(zipPath(), work(), &report, bytesCap));
    EXPECT_TRUE(report.error.contains("more than 1048576 bytes")) << report.error.toStdString();
    EXPECT_EQ(FilesBelow(work()), QStringList());

    UnpackLimits countCap;
    countCap.maxEntries = 2;
    // The second run uses a fresh folder, so an empty listing there shows the count check also
    // stops before writing. Three entries exceed maxEntries of 2.
    EXPECT_FALSE(Unpack(zipPath(), tempPath("second"), &report, countCap));
    EXPECT_TRUE(report.error.contains("more than 2 entries")) << report.error.toStdString();
    EXPECT_EQ(FilesBelow(tempPath("second")), QStringList());
}

TEST_F(UnpackTest, PackageLargerThanTheFreeSpaceIsRefusedBeforeWriting)
{
    QDir().mkpath(work());
    const std::optional<std::uint64_t> free = FolderHandle(work()).freeBytes();
    ASSERT_TRUE(free.has_value());
    // Entries that each declare almost 4 GiB, enough of them to pass the
    // free space; the caps are lifted so only the disk decides.
    const std::uint64_t perEntry = 0xFFFFFFF0u;
    std::vector<ZipEntry> entries;
    // Creates free / perEntry + 2 entries. With 10 GiB free, for instance, 10737418240 /
    // 4294967280 is 2, so four entries declare 17179869120 bytes, more than is free.
    for (std::uint64_t i = 0; i <= *free / perEntry + 1; ++i)
        entries.push_back({QByteArray("e") + QByteArray::number(qulonglong(i)), "small"});
    ASSERT_TRUE(WriteZip(zipPath(), entries));
    // Each entry actually holds "small", but its headers now claim 0xFFFFFFF0 bytes, just under
    // the largest 32-bit value.
    DeclareSizes(zipPath(), quint32(perEntry));
    UnpackLimits unlimited;
    // Both caps are set to the largest 64-bit value, so the only check left to fail is free space.
    unlimited.maxEntryBytes = unlimited.maxTotalBytes = ~std::uint64_t(0);
    UnpackReport report;
    EXPECT_FALSE(Unpack(zipPath(), work(), &report, unlimited));
    EXPECT_TRUE(report.error.contains("free on the disk")) << report.error.toStdString();
    EXPECT_EQ(FilesBelow(work()), QStringList());
}

TEST_F(UnpackTest, EntriesDeclaringMoreThanTheEntryCapAreNotInflated)
{
    // Unlike the bomb test, the entry's real size of 3 << 20 = 3145728 bytes is in its headers.
    // The message quotes that declared size, so it is refused before inflating.
    ASSERT_TRUE(WriteZip(zipPath(), {{"big.bin", QByteArray(3 << 20, 'z')}, {"ok.txt", "fine"}}));
    UnpackLimits limits;
    limits.maxEntryBytes = 1 << 20;
    UnpackReport report;
    EXPECT_TRUE(Unpack(zipPath(), work(), &report, limits));
    ASSERT_EQ(report.skipped.size(), 1);
    EXPECT_TRUE(report.skipped.first().startsWith("big.bin: declares 3145728 bytes"));
    EXPECT_EQ(FilesBelow(work()), QStringList({"ok.txt"}));
}

TEST_F(UnpackTest, DuplicateNamesKeepTheFirstEntryAndOnlyDifferentOnesAreReported)
{
    // An identical repeat is dropped silently. A repeat with different content is reported, and
    // the first entry's content wins, as "one" shows.
    ASSERT_TRUE(WriteZip(zipPath(), {{"dish.jpg", "first"},
                                     {"dish.jpg", "first"}, // our packer repeats shared pictures
                                     {"Layout.XTABLOR", "one"},
                                     {"Layout.XTABLOR", "two"}}));
    UnpackReport report;
    EXPECT_TRUE(Unpack(zipPath(), work(), &report));
    ASSERT_EQ(report.skipped.size(), 1);
    EXPECT_TRUE(report.skipped.first().startsWith("Layout.XTABLOR: another entry of the same name"));
    EXPECT_EQ(ReadAll(work() + "/Layout.XTABLOR"), "one");
    EXPECT_EQ(ReadAll(work() + "/dish.jpg"), "first");
}

TEST_F(UnpackTest, OlderEntryNamesTakeCurrentNames)
{
    // The background name ending in -TABLORBGD.jpg and the layout name starting TablorLayout_ are
    // renamed to Background.jpg and Layout.XTABLOR; other names such as Fries.png keep theirs.
    ASSERT_TRUE(WriteZip(zipPath(), {{"Lunch-TABLORBGD.jpg", "bg"}, {"TablorLayout_Lunch.XTABLOR", "doc"},
                                     {"Fries.png", "pic"}}));
    // A null report pointer is accepted.
    ASSERT_TRUE(Unpack(zipPath(), work(), nullptr));
    EXPECT_EQ(FilesBelow(work()), QStringList({"Background.jpg", "Fries.png", "Layout.XTABLOR"}));
    EXPECT_EQ(ReadAll(work() + "/Background.jpg"), "bg");
    EXPECT_EQ(ReadAll(work() + "/Layout.XTABLOR"), "doc");

    // When the current name is already taken the entry keeps its own.
    ASSERT_TRUE(WriteZip(zipPath(), {{"Background.jpg", "new"}, {"Old-TABLORBGD.jpg", "old"}}));
    ASSERT_TRUE(Unpack(zipPath(), tempPath("both"), nullptr));
    EXPECT_EQ(ReadAll(tempPath("both/Background.jpg")), "new");
    EXPECT_EQ(ReadAll(tempPath("both/Old-TABLORBGD.jpg")), "old");
}

TEST_F(UnpackTest, UnreadableArchivesFailWithAMessage)
{
    ASSERT_TRUE(WriteZip(zipPath(), {{"Background.jpg", QByteArray(4000, 'b')}, {"Layout.XTABLOR", "doc"}}));
    const QByteArray whole = ReadAll(zipPath());
    // Keeping only the first half of the bytes cuts off the central directory, which zip places at
    // the end.
    const QString truncated = writeFile("truncated.TABLOR", whole.left(whole.size() / 2));
    const QString text = writeFile("text.TABLOR", "this is not an archive");
    const QString empty = writeFile("empty.TABLOR", "");
    // Each case must fail with a non-empty error, and across all four the working folder must stay
    // empty.
    for (const QString& path : {truncated, text, empty, tempPath("missing.TABLOR")}) {
        UnpackReport report;
        EXPECT_FALSE(Unpack(path, work(), &report)) << path.toStdString();
        EXPECT_FALSE(report.error.isEmpty());
    }
    EXPECT_TRUE(FilesBelow(work()).isEmpty());
}

TEST_F(UnpackTest, CorruptEntryDataIsReportedAndRemoved)
{
    const QByteArray payload(3000, 'P');
    ASSERT_TRUE(WriteZip(zipPath(), {{"stored.bin", payload, 0, 0}, {"ok.txt", "fine"}}));
    QByteArray bytes = ReadAll(zipPath());
    // The payload must appear byte for byte in the archive, as the assertion checks, so a byte of
    // entry data can be changed without touching any header.
    const qsizetype at = bytes.indexOf(payload);
    ASSERT_GE(at, 0);
    // Changing one byte in the middle leaves every size right but the stored CRC wrong. The
    // damaged entry must be reported and removed while ok.txt is kept.
    bytes[at + 1500] = 'Q';
    const QString corrupt = writeFile("corrupt.TABLOR", bytes);

    UnpackReport report;
    EXPECT_TRUE(Unpack(corrupt, work(), &report));
    ASSERT_EQ(report.skipped.size(), 1);
    EXPECT_TRUE(report.skipped.first().contains("CRC")) << report.skipped.first().toStdString();
    EXPECT_EQ(FilesBelow(work()), QStringList({"ok.txt"}));
}

} // namespace
} // namespace sw
