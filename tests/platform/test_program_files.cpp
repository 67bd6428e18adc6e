/*
 * Tests FindProgramFile, which looks for a data file under share/signwright beside an installed
 * program and otherwise in a docs folder a few levels above the program folder. Each case builds a
 * folder layout and names the file expected, or none.
 */
#include "platform/program_files.h"
#include "support/fixture.h"

#include <QDir>

namespace sw {
namespace {

struct ProgramFileCase {
    const char* name;
    std::vector<const char*> files; // created in the test's folder
    const char* programFolder;
    const char* expected; // relative to the test's folder; "" for not found
};

class ProgramFiles : public SwTest, public ::testing::WithParamInterface<ProgramFileCase> {};

TEST_P(ProgramFiles, InstalledCopyFirstThenTheSourceTreeAboveTheBuild)
{
    const ProgramFileCase& c = GetParam();
    for (const char* f : c.files)
        writeFile(f, "x");
    QDir().mkpath(tempPath(c.programFolder));
    const QString found = FindProgramFile(tempPath(c.programFolder), "help.html", "docs/help.html");
    // An empty expected string means not found, so the result must then be an empty QString.
    EXPECT_EQ(found, *c.expected ? tempPath(c.expected) : QString());
}

// The source-tree search reaches two levels up from src/build/release but not six from
// a/b/c/d/e/bin, and a folder named help.html does not count as the file.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ProgramFiles,
    ::testing::Values(
        ProgramFileCase{"installed", {"usr/bin/signwright", "usr/share/signwright/help.html"}, "usr/bin",
                        "usr/share/signwright/help.html"},
        ProgramFileCase{"buildFolder", {"src/docs/help.html", "src/build/release/signwright"}, "src/build/release",
                        "src/docs/help.html"},
        ProgramFileCase{"installedWinsOverASourceTreeAbove",
                        {"tree/docs/help.html", "tree/stage/share/signwright/help.html"}, "tree/stage/bin",
                        "tree/stage/share/signwright/help.html"},
        ProgramFileCase{"folderOfThatNameIsNoFile", {"usr/share/signwright/help.html/x"}, "usr/bin", ""},
        ProgramFileCase{"tooFarAbove", {"docs/help.html"}, "a/b/c/d/e/bin", ""},
        ProgramFileCase{"nowhere", {}, "usr/bin", ""}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace sw
