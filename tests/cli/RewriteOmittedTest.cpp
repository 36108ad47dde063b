/*
 * Runs the real command-line tool once for each table row on a twenty-byte image, then checks its
 * exit code, its complete error output and whether the output file exists.
 */
#include <gtest/gtest.h>

#include "CliTestSupport.h"

// rewrite says what a start and size leave out, in the words the program's save asks with.

namespace {

struct RewriteCase {
    const char* pszName;
    std::vector<std::string> options;
    int nExitCode;
    const char* pszErr; // the whole standard error
    bool bWritten;
};

// The counts follow from the twenty bytes at 0x0000 to 0x0013. Start 16 leaves out 0x0000 to
// 0x000F, hence 16 bytes; start 65536 lies past the data, so all 20 are named; size 19 ends at
// 0x0012, which leaves one byte at 0x0013 and needs the singular wording.
const RewriteCase kRewriteCases[] = {
    {"WholeImageSaysNothing", {}, 0, "", true},
    {"StartSixteenWarns",
     {"--start", "16"},
     0,
     "quarnelstone-cli: Warnung: 16 Bytes ab 0x0000 liegen außerhalb von Start und Größe und "
     "werden nicht gespeichert\n",
     true},
    {"StartPastTheImageWarns",
     {"--start", "65536"},
     0,
     "quarnelstone-cli: Warnung: 20 Bytes ab 0x0000 liegen außerhalb von Start und Größe und "
     "werden nicht gespeichert\n",
     true},
    {"StrictRefuses",
     {"--size", "19", "--strict"},
     1,
     "quarnelstone-cli: 1 Byte ab 0x0013 liegt außerhalb von Start und Größe und wird nicht "
     "gespeichert; wegen --strict abgebrochen\n",
     false},
};

class RewriteOmitted : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(RewriteOmitted, WarnsOrRefusesWhenDataIsLeftOut) {
    const RewriteCase& c = GetParam();
    CCliTempFolder folder;
    WriteBytes(folder.File("good.hex"), kTwentyBytesHex);
    std::vector<std::string> args = {"rewrite", folder.File("good.hex"), "-o",
                                     folder.File("out.hex")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ToolRun run = RunTool(args, folder.File(".stdout"), folder.File(".stderr"));
    EXPECT_EQ(run.nExitCode, c.nExitCode);
    // Compared as a whole, so an additional line fails too, and the first row demands silence.
    EXPECT_EQ(run.strErr, c.pszErr);
    EXPECT_EQ(std::filesystem::exists(folder.File("out.hex")), c.bWritten);
}

INSTANTIATE_TEST_SUITE_P(Cases, RewriteOmitted, ::testing::ValuesIn(kRewriteCases), CaseName());

} // namespace
