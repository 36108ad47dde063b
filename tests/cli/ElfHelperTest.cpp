// quarnelstone-cli links no ELF reader and hands the commands that read ELF files to
// its helper: which commands go, where the helper is looked for, and what the user sees
// when it is there, reached through a link, or missing.

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "CliTestSupport.h"
#include "cli/CliCommandLine.h"
#include "cli/CliElfHelper.h"

namespace {

namespace fs = std::filesystem;

struct HandOverCase {
    const char* pszName;
    std::vector<std::string> args;
    bool bNeedsElfReader;
};

const HandOverCase kHandOverCases[] = {
    {"FromElf", {"format", "from-elf", "a.elf", "-o", "a.HexFormat"}, true},
    {"FromElfIntoImage",
     {"format", "from-elf", "a.elf", "--into", "a.HexFormat", "--image", "a.hex"},
     true},
    {"FromElfHelp", {"format", "from-elf", "--help"}, false},
    {"Info", {"info", "a.hex"}, false},
    {"Rewrite", {"rewrite", "a.hex"}, false},
    {"Set", {"set", "a.hex", "0x10=5", "-o", "b.hex"}, false},
    {"Vars", {"vars", "a.hex", "--format", "a.HexFormat"}, false},
    {"FormatShow", {"format", "show", "a.HexFormat"}, false},
    {"ToolHelp", {"--help"}, false},
};

void PrintTo(const HandOverCase& handOver, std::ostream* pOut) {
    *pOut << handOver.pszName;
}

class ElfHandOver : public ::testing::TestWithParam<HandOverCase> {};

TEST_P(ElfHandOver, GoesToTheHelperOnlyWhenTheCommandReadsAnElfFile) {
    const CCliResult<CCommandLine> commandLine = ParseCommandLine(GetParam().args);
    ASSERT_TRUE(commandLine) << commandLine.Error().strMessage;
    EXPECT_EQ(NeedsElfReader(*commandLine), GetParam().bNeedsElfReader);
}

INSTANTIATE_TEST_SUITE_P(Commands, ElfHandOver, ::testing::ValuesIn(kHandOverCases), CaseName());

TEST(ElfHelperPath, LiesAtTheBuildsPlaceRelativeToTheToolsRealFolder) {
    const fs::path helper(QUARNELSTONE_CLI_ELF_HELPER);
    const fs::path tool(QUARNELSTONE_CLI_EXECUTABLE);
    EXPECT_EQ(fs::path(ElfHelperPath(fs::canonical(tool).string())), fs::canonical(helper));
    // Under another prefix, as a package installs it: inside that prefix, by its plain path.
    const std::string strUnder = ElfHelperPath("/opt/qs/bin/quarnelstone-cli");
    EXPECT_EQ(strUnder.rfind("/opt/qs/", 0), 0u) << strUnder;
    EXPECT_EQ(fs::path(strUnder).filename(), "quarnelstone-cli-elf");
    EXPECT_EQ(fs::path(strUnder), fs::path(strUnder).lexically_normal());
}

TEST(ElfHelperPath, IsNothingWithoutAnAbsoluteOwnPath) {
    EXPECT_EQ(ElfHelperPath(""), "");
    EXPECT_EQ(ElfHelperPath("quarnelstone-cli"), "");
    EXPECT_EQ(ElfHelperPath("bin/quarnelstone-cli"), "");
}

// Runs an executable in a folder of the test's own, with PATH as given: the tool must
// find its helper whatever the current folder and PATH hold.
ToolRun RunIn(const std::string& strExecutable, const std::vector<std::string>& args,
              const CCliTempFolder& folder, const std::string& strPath) {
    std::string strPathVariable = "PATH=" + strPath;
    char* environment[] = {strPathVariable.data(), nullptr};
    return RunTool(args, folder.File(".stdout"), folder.File(".stderr"),
                   {strExecutable, folder.Path(), environment});
}

class ElfHelperRun : public ::testing::Test {
protected:
    void SetUp() override {
        // A helper by that name wherever a careless lookup would try one: beside a copy
        // of the tool, in the current folder and in PATH. Each leaves a mark when run.
        for (const char* pszFolder : {"bin", "path"}) {
            fs::create_directories(m_folder.Path() / pszFolder);
            PlantDecoy(m_folder.Path() / pszFolder / "quarnelstone-cli-elf");
        }
        PlantDecoy(m_folder.Path() / "quarnelstone-cli-elf");
        m_strPath = (m_folder.Path() / "path").string() + ":/usr/bin:/bin";
    }

    void PlantDecoy(const fs::path& path) const {
        WriteBytes(path.string(), "#!/bin/sh\ntouch " + File("decoy-ran") + "\n");
        ::chmod(path.c_str(), 0755);
    }

    std::string File(const std::string& strName) const { return m_folder.File(strName); }

    std::vector<std::string> FromElf(const std::string& strFormat) const {
        return {"format", "from-elf", QUARNELSTONE_TEST_SENSOR_ELF, "-o", File(strFormat)};
    }

    CCliTempFolder m_folder;
    std::string m_strPath;
};

TEST_F(ElfHelperRun, ReadsTheFirmwareThroughTheHelperWithItsOutputAndExitCode) {
    const ToolRun run =
        RunIn(QUARNELSTONE_CLI_EXECUTABLE, FromElf("sensor.HexFormat"), m_folder, m_strPath);
    EXPECT_EQ(run.nExitCode, 0) << run.strErr;
    EXPECT_EQ(run.strOut.rfind("Name\tGespeichert\tAdd\tTyp\ts\tE\n", 0), 0u) << run.strOut;
    EXPECT_NE(run.strOut.find("\nrunCounter\trunCounter\t0x0010\t32\t0\t1\n"), std::string::npos)
        << run.strOut;
    EXPECT_TRUE(fs::is_regular_file(File("sensor.HexFormat")));
    EXPECT_TRUE(fs::is_regular_file(File("sensor.HexLayout")));
    EXPECT_FALSE(fs::exists(File("decoy-ran")));

    // The helper's refusal is the command's: its message and exit code, nothing written.
    const ToolRun refused =
        RunIn(QUARNELSTONE_CLI_EXECUTABLE,
              {"format", "from-elf", File("missing.elf"), "-o", File("missing.HexFormat")},
              m_folder, m_strPath);
    EXPECT_EQ(refused.nExitCode, 1);
    EXPECT_EQ(refused.strErr.rfind("quarnelstone-cli: ", 0), 0u) << refused.strErr;
    EXPECT_NE(refused.strErr.find("missing.elf"), std::string::npos) << refused.strErr;
    EXPECT_FALSE(fs::exists(File("missing.HexFormat")));
}

TEST_F(ElfHelperRun, FindsTheHelperBesideTheRealFileWhenCalledThroughALink) {
    fs::create_symlink(fs::canonical(QUARNELSTONE_CLI_EXECUTABLE),
                       m_folder.Path() / "bin" / "linked-cli");
    const ToolRun run =
        RunIn(File("bin/linked-cli"), FromElf("linked.HexFormat"), m_folder, m_strPath);
    EXPECT_EQ(run.nExitCode, 0) << run.strErr;
    EXPECT_TRUE(fs::is_regular_file(File("linked.HexFormat")));
    EXPECT_FALSE(fs::exists(File("decoy-ran")));
}

TEST_F(ElfHelperRun, SaysInGermanWhereTheMissingHelperBelongsAndWritesNothing) {
    // A copy of the tool without its libexec folder; decoys all around it.
    const fs::path lone = m_folder.Path() / "bin" / "quarnelstone-cli";
    fs::copy_file(QUARNELSTONE_CLI_EXECUTABLE, lone);
    const ToolRun run = RunIn(lone.string(), FromElf("lone.HexFormat"), m_folder, m_strPath);
    EXPECT_EQ(run.nExitCode, 1);
    EXPECT_EQ(run.strOut, "");
    const std::string strExpected = ElfHelperPath(fs::canonical(lone).string());
    EXPECT_EQ(run.strErr, "quarnelstone-cli: ELF-Dateien liest das Hilfsprogramm „" + strExpected +
                              "“; es lässt sich nicht starten: Die Datei oder der Ordner "
                              "existiert nicht; nichts geschrieben (ist das Paket quarnelstone "
                              "vollständig installiert?)\n");
    EXPECT_FALSE(fs::exists(File("lone.HexFormat")));
    EXPECT_FALSE(fs::exists(File("lone.HexLayout")));
    EXPECT_FALSE(fs::exists(File("decoy-ran")));

    // The commands that need no ELF reader run as ever without it.
    WriteBytes(File("twenty.hex"), kTwentyBytesHex);
    const ToolRun info = RunIn(lone.string(), {"info", File("twenty.hex")}, m_folder, m_strPath);
    EXPECT_EQ(info.nExitCode, 0) << info.strErr;
    EXPECT_EQ(info.strOut.rfind("size: 20\n", 0), 0u) << info.strOut;
}

} // namespace
