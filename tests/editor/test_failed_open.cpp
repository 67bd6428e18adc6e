// A file that cannot be opened as a layout: the user is told which of their
// files and why in one sentence, and the window stays exactly as it was, with
// a board being edited or in the empty start state.
#include "editing_board.h"

#include "editor/board_changes.h"
#include "editor/open_failure.h"
#include "layout_io/package.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <functional>

using namespace sw;
using namespace sw::test;

namespace {

struct BadFile {
    const char* name;     // the file the user picks, in the test's folder
    const char* sentence; // the message, %1 the file's path
    std::function<QByteArray(EditingBoardTest&)> bytes; // nothing: no file at all
};

QByteArray Png()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A package whose document is `document` (stored, so its bytes can be found).
QByteArray PackageWithDocument(EditingBoardTest& t, const QString& base, const QByteArray& document)
{
    const QString folder = t.tempPath("make_" + base);
    QDir().mkpath(folder);
    QImage background(64, 48, QImage::Format_RGB32);
    background.fill(Qt::blue);
    background.save(folder + "/Background.jpg", "JPEG");
    PackRequest request;
    request.packagePath = t.tempPath("made_" + base + "_LAYOUT.TABLOR");
    request.workFolder = folder;
    request.backgroundSource = folder + "/Background.jpg";
    request.documentText = QString::fromLatin1(document);
    EXPECT_NE(Pack(request, nullptr), PackResult::Failed);
    return Bytes(request.packagePath);
}

const BadFile kBadFiles[] = {
    {"Notes_LAYOUT.TABLOR", "\u201C%1\u201D is not a Signwright layout.",
     [](EditingBoardTest&) { return QByteArray("Shopping: buns, cheese, lettuce\n"); }},
    {"Empty_LAYOUT.TABLOR", "\u201C%1\u201D is empty.", [](EditingBoardTest&) { return QByteArray(); }},
    {"Photo.png", "\u201C%1\u201D is a picture: use New Board from Picture.", [](EditingBoardTest&) { return Png(); }},
    {"Photo_LAYOUT.TABLOR", "\u201C%1\u201D is a picture: use New Board from Picture.",
     [](EditingBoardTest&) { return Png(); }},
    {"Cut_LAYOUT.TABLOR", "\u201C%1\u201D is damaged: its list of contents is missing.",
     [](EditingBoardTest& t) {
         const QByteArray whole = Bytes(t.makePackage("Whole", 2, 8));
         return whole.left(whole.size() / 2);
     }},
    {"Other_LAYOUT.TABLOR", "\u201C%1\u201D is not a Signwright layout.",
     [](EditingBoardTest& t) {
         // A ZIP archive of somebody else's: no layout document in it.
         QByteArray zip = PackageWithDocument(t, "Other", "x");
         zip.replace("Layout.XTABLOR", "Readme.XTXTXTX");
         return zip;
     }},
    {"Garbled_LAYOUT.TABLOR", "\u201C%1\u201D is damaged: its layout document cannot be read.",
     [](EditingBoardTest& t) { return PackageWithDocument(t, "Garbled", "this is no layout at all"); }},
    {"Gone_LAYOUT.TABLOR", "\u201C%1\u201D cannot be found.", nullptr},
};

// Everything the window shows through its controls.
QString Controls(const FakeControls& c)
{
    QString out;
    for (const auto& [id, s] : c.controls)
        out += QString("%1:%2%3%4 %5|%6|%7\n")
                   .arg(id)
                   .arg(s.Enabled)
                   .arg(s.Visible)
                   .arg(s.Checked)
                   .arg(s.Caption, s.Text)
                   .arg(s.ComboIndex);
    return out + c.title + QString::number(c.focus);
}

class FailedOpen : public EditingBoardTest, public ::testing::WithParamInterface<BadFile> {
public:
    // Each test starts the window its own way.
    void SetUp() override { EditorTest::SetUp(); }

protected:
    QString makeBadFile()
    {
        const BadFile& f = GetParam();
        const QString path = tempPath(f.name);
        if (f.bytes)
            writeFile(f.name, f.bytes(*this));
        return path;
    }
    // Opens the bad file and checks the message and that nothing else moved.
    void openAndExpectNothingChanged(const QString& path, bool changed)
    {
        const MenuBoard board = ctx().Board;
        const QString shown = Controls(controls);
        const bool modified = controls.modified;
        const auto edit = ctx().State.Edit;
        const int history = ctx().Undo.UndoIndex();
        const QStringList files = QDir(workFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        const QString fileName = ctx().Paths.CurrentFileName;
        prompter.messages.clear();
        // A changed board is offered for saving first.
        QStringList expected;
        if (changed)
            expected << kSaveChangesQuestion;
        expected << QString(GetParam().sentence).arg(QDir::toNativeSeparators(path));

        openByButton(path);

        EXPECT_EQ(prompter.messageTexts(), expected);
        EXPECT_FALSE(prompter.messageTexts().join('|').contains(workFolder()));
        EXPECT_TRUE(BoardsEqualAsSaved(ctx().Board, board));
        EXPECT_EQ(Controls(controls), shown);
        EXPECT_EQ(controls.modified, modified);
        EXPECT_EQ(ctx().State.Edit, edit);
        EXPECT_EQ(ctx().Undo.UndoIndex(), history);
        EXPECT_EQ(ctx().Paths.CurrentFileName, fileName);
        EXPECT_EQ(QDir(workFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name), files);
        EXPECT_FALSE(QFileInfo::exists(workFolder() + "/.opening"));
    }
};

} // namespace

TEST_P(FailedOpen, WhileEditingTheBoardAndItsTextModeStay)
{
    openBoard();
    const QString bad = makeBadFile();
    clickText(kTextStrip);
    type(ctl::MainItemEdit, "Cheeseburger");
    ASSERT_TRUE(ctx().State.TextEditActive());
    prompter.answers.push_back(PromptAnswer::No); // keep the change unsaved, open anyway
    openAndExpectNothingChanged(bad, true);
    // The edit goes on where it was.
    type(ctl::MainItemEdit, "Cheeseburger Deluxe");
    EXPECT_EQ(strip(kTextStrip).MainItem.Text, "Cheeseburger Deluxe");
    EXPECT_TRUE(IsBoardChanged(ctx()));
}

TEST_P(FailedOpen, AtTheStartNothingIsLoadedAndSaveStaysOff)
{
    const QString bad = makeBadFile();
    makeDialog().OnInitDialog();
    openAndExpectNothingChanged(bad, false);
    EXPECT_FALSE(ctx().LayoutLoaded());
    EXPECT_FALSE(controls.isEnabled(ctl::Print));
    EXPECT_FALSE(controls.title.contains("TablorFile")) << controls.title.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, FailedOpen, ::testing::ValuesIn(kBadFiles), [](const auto& param) {
    return QString(param.param.name).section('.', 0, 0).section('_', 0, 0).toStdString()
        + (QString(param.param.name).endsWith(".png") ? "Png" : "");
});

TEST_F(EditingBoardTest, ALayoutDocumentThatFailsItsCheckIsNamedDamaged)
{
    // One byte of the document's compressed data spoiled in place.
    QByteArray bytes = Bytes(makePackage("Spoilt", 2, 8));
    const qsizetype name = bytes.indexOf("Layout.XTABLOR");
    ASSERT_GT(name, 30);
    const auto u16 = [&](qsizetype at) { return int(uchar(bytes[at])) | int(uchar(bytes[at + 1])) << 8; };
    const qsizetype header = name - 30;
    const qsizetype data = header + 30 + u16(header + 26) + u16(header + 28);
    bytes[data + 8] = char(bytes[data + 8] ^ 0x5A);
    const QString spoilt = writeFile("Spoilt_LAYOUT.TABLOR", bytes);
    openByButton(spoilt);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.messages[0].text.startsWith(
        QString("\u201C%1\u201D is damaged: its layout document cannot be read (").arg(spoilt)))
        << prompter.messages[0].text.toStdString();
    EXPECT_EQ(strip(kTextStrip).MainItem.Text, "Burger");
}
