// A font list and a folder of a crafted package: the folder is listed once
// per open, not once per entry, and the number of entries looked at is capped.
#include "fonts/font_install.h"
#include "fonts/font_maker.h"
#include "fonts/layout_fonts.h"
#include "layout_io/font_list_file.h"
#include "layout_io/scramble.h"
#include "support/fixture.h"
#include "support/scripted_prompter.h"

#include <QElapsedTimer>
#include <QFile>

using namespace sw;

namespace {

class HostileFontList : public SwTest {
protected:
    // `files` empty files, and a font list of about a megabyte whose entries
    // name files in another case than they have (so every lookup misses the
    // exact name and would list the folder).
    void MakePackageFolder(int files)
    {
        for (int i = 0; i < files; ++i)
            QFile(tempPath(QString("work/f%1.TTF").arg(i))).open(QIODevice::WriteOnly);
        QString list;
        for (int i = 0; list.size() < 500'000; ++i)
            list += QString("Family %1,f%2.ttf;").arg(i).arg(i % files);
        writeFile("work/FontFileNames.txt", ToUtf16LeBytes(list));
    }
};

} // namespace

TEST_F(HostileFontList, ParsingStopsAtTheEntryCap)
{
    QString list;
    for (int i = 0; i < 3 * kMaxFontListEntries; ++i)
        list += QString("F%1,f%1.ttf;").arg(i);
    const QList<FontFileEntry> entries = ParseLayoutFontList(list);
    ASSERT_EQ(entries.size(), kMaxFontListEntries);
    EXPECT_EQ(entries.first(), (FontFileEntry{"F0", "f0.ttf"}));
}

TEST_F(HostileFontList, RegisteringThePackageFontsOfAHugeListAndFolderIsQuick)
{
    QDir().mkpath(tempPath("work"));
    MakePackageFolder(5000);
    QElapsedTimer timer;
    timer.start();
    // The files are empty, so none is a font: nothing is gained, but every
    // entry is looked up.
    EXPECT_TRUE(RegisterLayoutFonts(tempPath("work")).isEmpty());
    EXPECT_LT(timer.elapsed(), 5000);
}

TEST_F(HostileFontList, CarriedFontsBeyondTheCapsAreLeftOutAndNamed)
{
    const QByteArray font = test::MakeTestFont(test::UniqueFamily("Capped"));
    for (int i = 0; i <= kMaxCarriedFontFiles; ++i)
        writeFile(QString("work/f%1.ttf").arg(i, 3, 10, QChar('0')), font);
    writeFile("work/big.ttf", QByteArray(kMaxCarriedFontBytes + 1, 'x'));
    EXPECT_EQ(RegisterLayoutFonts(tempPath("work")).size(), 1);
    // Sorted by name: big.ttf is too large, and the last of the others is
    // one more than the layout may carry.
    EXPECT_EQ(LayoutFontsLeftOut(),
              QStringList({"big.ttf (larger than 32 MB)",
                           QString("f%1.ttf (more than %2 font files)").arg(kMaxCarriedFontFiles, 3, 10, QChar('0')).arg(kMaxCarriedFontFiles)}));
    EXPECT_TRUE(LayoutFontsLeftOutMessage().contains("    big.ttf (larger than 32 MB)\r\n"));
    UnregisterLayoutFonts();
}
