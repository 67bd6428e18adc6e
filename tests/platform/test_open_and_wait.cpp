/*
 * Tests how a photo editor command is built and run. ExpandDesktopExec turns a desktop-entry Exec
 * line and one file path into a program and its arguments. PhotoEditorCommand takes the editor
 * from an environment override or from the desktop's default for the file's type. OpenAndWait
 * starts the command and returns once it has ended. The fake editors are shell scripts, so the
 * tests check the arguments they received and what they wrote to the picture.
 */
#include "platform/open_and_wait.h"
#include "support/fixture.h"
#include "support/scripted_prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace sw;

namespace {

// One Exec line and the argument list it should give for the path "/w/my pie.jpg", or nullopt
// where the line must be rejected.
struct ExecCase {
    const char* exec;
    std::optional<QStringList> expected;
};

class DesktopExec : public ::testing::TestWithParam<ExecCase> { };

TEST_P(DesktopExec, PutsTheFileInAsOneArgument)
{
    const ExecCase& c = GetParam();
    EXPECT_EQ(ExpandDesktopExec(QString::fromUtf8(c.exec), "/w/my pie.jpg"), c.expected) << c.exec;
}

// %U and %f are replaced in place, and a line with no field code gets the file appended. %i, %c
// and %k give nothing while %F gives the file. Quoted words keep their blanks and backslash
// escapes, and %% becomes one percent sign. An unterminated quote, an empty line or a line left
// with no program gives nullopt.
INSTANTIATE_TEST_SUITE_P(
    Lines, DesktopExec,
    ::testing::Values(
        ExecCase{"gimp-2.10 %U", QStringList{"gimp-2.10", "/w/my pie.jpg"}},
        ExecCase{"eog %f --new-instance", QStringList{"eog", "/w/my pie.jpg", "--new-instance"}},
        ExecCase{"krita", QStringList{"krita", "/w/my pie.jpg"}}, // no field code: the file goes last
        ExecCase{"\"/opt/Photo Tool/run\" --icon %i %c %k %F", QStringList{"/opt/Photo Tool/run", "--icon", "/w/my pie.jpg"}},
        ExecCase{"sh -c \"echo \\\"\\$1\\\"\" --open=%f 100%%",
                 QStringList{"sh", "-c", "echo \"$1\"", "--open=/w/my pie.jpg", "100%"}},
        ExecCase{"tool \"unterminated %f", std::nullopt}, ExecCase{"", std::nullopt},
        ExecCase{"%k", std::nullopt}));

class OpenAndWaitTest : public SwTest {
protected:
    // A fake editor: a shell script that paints the picture (here: appends
    // to it) and records its arguments, one per line.
    QString fakeEditor(const QString& body)
    {
        const QString path = writeFile("bin/fake-editor", ("#!/bin/sh\n" + body + "\n").toUtf8());
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    QString readAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(OpenAndWaitTest, TheConfiguredEditorGetsThePathAsOneArgumentAndIsWaitedFor)
{
    const QString log = tempPath("args.txt");
    // The script logs each argument, sleeps, then appends to its second argument, the picture; the
    // content check only passes if the wait outlasted the sleep.
    const QString editor = fakeEditor("for a in \"$@\"; do echo \"$a\" >> '" + log + "'; done\nsleep 0.2\necho painted >> \"$2\"");
    // The program path is quoted so its blanks keep it one word, and the variable is cleared
    // before the ASSERT so a failure cannot leave it set for later tests.
    qputenv("SIGNWRIGHT_PHOTO_EDITOR", QFile::encodeName("\"" + editor + "\" --edit"));
    // A name with a semicolon and blanks must reach the editor unchanged as a single argument,
    // which the log checks.
    const QString picture = writeFile("pics/dish; rm -rf x.jpg", "jpeg");
    const auto command = PhotoEditorCommand(picture);
    qunsetenv("SIGNWRIGHT_PHOTO_EDITOR");
    ASSERT_TRUE(command);
    EXPECT_EQ(command->Program, editor);
    EXPECT_EQ(command->Arguments, QStringList({"--edit", picture}));

    test::ScriptedPrompter prompter; // waits without a window
    const ProgramRunResult r = OpenAndWait(*command, prompter, "Waiting");
    EXPECT_EQ(r.Outcome, ProgramRunOutcome::Finished);
    // The program had ended when the wait returned: the picture is painted.
    EXPECT_EQ(readAll(picture), "jpegpainted\n");
    EXPECT_EQ(readAll(log), "--edit\n" + picture + "\n");
}

TEST_F(OpenAndWaitTest, AProgramThatCannotStartIsReported)
{
    test::ScriptedPrompter prompter;
    const ProgramRunResult missing = OpenAndWait({tempPath("no-such-editor"), {"x.jpg"}}, prompter, "Waiting");
    EXPECT_EQ(missing.Outcome, ProgramRunOutcome::NotStarted);
    EXPECT_FALSE(missing.Error.isEmpty());

    // Unlike fakeEditor, this sets no execute permission, so starting it fails.
    const QString notExecutable = writeFile("bin/plain", "#!/bin/sh\n");
    EXPECT_EQ(OpenAndWait({notExecutable, {}}, prompter, "Waiting").Outcome, ProgramRunOutcome::NotStarted);
}

TEST_F(OpenAndWaitTest, TheDesktopDefaultComesFromTheMimeDatabaseAndItsEntry)
{
    if (QStandardPaths::findExecutable("xdg-mime").isEmpty())
        GTEST_SKIP() << "xdg-mime is not installed";
    const QString editor = fakeEditor("exit 0");
    // xdg-mime itself checks that the entry's first Exec names a program that exists.
    writeFile("xdg/data/applications/sw-fake-editor.desktop",
              ("[Desktop Entry]\nType=Application\nName=Fake\nExec=" + editor
               + " --single\\s%f\nExec[de]=falsch\n\n[Desktop Action New]\nExec=wrong %f\n")
                  .toUtf8());
    writeFile("xdg/config/mimeapps.list", "[Default Applications]\nimage/jpeg=sw-fake-editor.desktop\n");
    const QString picture = writeFile("pics/pie.jpg", "\xFF\xD8\xFF\xE0");
    qunsetenv("SIGNWRIGHT_PHOTO_EDITOR");
    const auto command = PhotoEditorCommand(picture);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->Program, editor);
    // "\s" is the file format's own escape for a blank; the blank then separates arguments.
    EXPECT_EQ(command->Arguments, QStringList({"--single", picture}));

    // A type with no default program: nothing.
    EXPECT_FALSE(DefaultProgramFor(writeFile("pics/blob.sw-unknown-type", QByteArray("\x00\x01\x02", 3))));
}

} // namespace
