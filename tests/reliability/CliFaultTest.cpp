#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <thread>

#include "FaultSupport.h"
#include "document/CQuarnelstoneDoc.h"
#include "document/FormatFile.h"
#include "document/FormatPair.h"

namespace {

struct CliEnd {
    ChildEnd end;
    bool bHung = false;
    std::string strErr;
};

enum class SizeLimit { None, Fails, Kills };

// Runs the batch tool with stdin from /dev/null and its output in files of the
// folder's own; a run that has not ended after a minute counts as hung and is killed.
CliEnd RunCli(const CTempFolder& folder, std::vector<std::string> args,
              SizeLimit limit = SizeLimit::None) {
    args.insert(args.begin(), QUARNELSTONE_CLI_EXECUTABLE);
    const std::string strOut = folder.File(".ausgabe"), strErr = folder.File(".fehler");
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(strOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(strErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(126);
        if (limit != SizeLimit::None)
            LimitFileSize(4096, limit == SizeLimit::Fails);
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    CliEnd run;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    int nStatus = 0;
    while (waitpid(child, &nStatus, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            run.bHung = true;
            kill(child, SIGKILL);
            waitpid(child, &nStatus, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    run.end = WIFSIGNALED(nStatus) ? ChildEnd{true, WTERMSIG(nStatus)}
                                   : ChildEnd{false, WEXITSTATUS(nStatus)};
    run.strErr = ReadBytes(strErr);
    return run;
}

// A whole image, so that a rewrite writes well past the size limit.
std::string FullImageHex() {
    CQuarnelstoneDoc doc;
    CEepromImage image;
    for (std::size_t a = 0; a < image.size(); ++a)
        image[a] = static_cast<std::uint8_t>(a * 7);
    doc.SetBytes(0, image);
    doc.SetWriterSettings({kEepromBytes, 0});
    return doc.HexText();
}

// ---------------------------------------------------------------------------------------
// Inputs the tool must turn away: with a German reason, exit code 1, without hanging and
// without reading what it refuses.

struct InputCase {
    const char* pszName;
    std::vector<std::string> (*pArrange)(const CTempFolder& folder); // the arguments
    const char* pszWatched; // a file in the folder that must stay unread, or empty
    const char* pszReason;
};

// A case shows as its name in test output, not as a dump of its bytes.
void PrintTo(const InputCase& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

std::vector<std::string> InfoOnDirectory(const CTempFolder& folder) {
    std::filesystem::create_directory(folder.Path() / "ordner.hex");
    return {"info", folder.File("ordner.hex")};
}

std::vector<std::string> InfoOnFifo(const CTempFolder& folder) {
    mkfifo(folder.File("rohr.hex").c_str(), 0600);
    return {"info", folder.File("rohr.hex")};
}

std::vector<std::string> InfoOnDevice(const CTempFolder&) {
    return {"info", "/dev/zero"};
}

std::vector<std::string> InfoOnHugeFile(const CTempFolder& folder) {
    MakeSparseFile(folder.File("riesig.hex"), std::uintmax_t{5} << 30);
    return {"info", folder.File("riesig.hex")};
}

std::vector<std::string> ShowWithHugeFormatFile(const CTempFolder& folder) {
    WriteBytes(folder.File("gut.hex"), FullImageHex());
    MakeSparseFile(folder.File("riesig.HexFormat"), std::uintmax_t{5} << 30);
    return {"show", folder.File("gut.hex"), "--format", folder.File("riesig.HexFormat")};
}

std::vector<std::string> DefineInHugeFormatFile(const CTempFolder& folder) {
    MakeSparseFile(folder.File("riesig.HexFormat"), std::uintmax_t{5} << 30);
    return {"format", "define", folder.File("riesig.HexFormat"), "0x10", "Wert", "--type", "16"};
}

class CliRefusedInput : public ::testing::TestWithParam<InputCase> {};

TEST_P(CliRefusedInput, SaysWhyAndReadsNothing) {
    const InputCase& c = GetParam();
    CTempFolder folder;
    const std::vector<std::string> args = c.pArrange(folder);
    std::optional<CReadWatch> watch;
    std::uintmax_t nWatchedSize = 0;
    if (*c.pszWatched) {
        watch.emplace(folder.File(c.pszWatched));
        ASSERT_TRUE(watch->IsWatching());
        nWatchedSize = std::filesystem::file_size(folder.File(c.pszWatched));
    }
    const CliEnd run = RunCli(folder, args);
    ASSERT_FALSE(run.bHung);
    EXPECT_FALSE(run.end.bSignalled) << "signal " << run.end.nCode;
    EXPECT_EQ(run.end.nCode, 1);
    EXPECT_NE(run.strErr.find(c.pszReason), std::string::npos) << run.strErr;
    if (watch) {
        EXPECT_FALSE(watch->WasRead());
        EXPECT_EQ(std::filesystem::file_size(folder.File(c.pszWatched)), nWatchedSize);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliRefusedInput,
    ::testing::Values(InputCase{"Directory", InfoOnDirectory, "", "Ordner"},
                      InputCase{"Fifo", InfoOnFifo, "", "keine gewöhnliche Datei"},
                      InputCase{"Device", InfoOnDevice, "", "keine gewöhnliche Datei"},
                      InputCase{"HugeHexFile", InfoOnHugeFile, "riesig.hex", "zu groß"},
                      InputCase{"HugeFormatFile", ShowWithHugeFormatFile, "riesig.HexFormat",
                                "5368709120"},
                      InputCase{"DefineInHugeFormatFile", DefineInHugeFormatFile,
                                "riesig.HexFormat", "5368709120"}),
    CaseName());

// A program file given as a HEX file is read as text like any other: no crash.
TEST(CliHostileInput, AnExecutableIsReadWithoutHarm) {
    CTempFolder folder;
    const CliEnd run = RunCli(folder, {"info", QUARNELSTONE_CLI_EXECUTABLE});
    ASSERT_FALSE(run.bHung);
    EXPECT_FALSE(run.end.bSignalled) << "signal " << run.end.nCode;
    EXPECT_LE(run.end.nCode, 1) << run.strErr;
}

// ---------------------------------------------------------------------------------------
// Writes that fail or are cut short leave the old file whole, and the tool says why.

struct OutputCase {
    const char* pszName;
    // Makes the target and returns its path; strOld is what an existing target holds.
    std::string (*pArrange)(const CTempFolder& folder, const std::string& strOld);
    SizeLimit limit;
    const char* pszReason; // empty: the tool is killed and says nothing
};

// A case shows as its name in test output, not as a dump of its bytes.
void PrintTo(const OutputCase& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

std::string TargetIsADirectory(const CTempFolder& folder, const std::string&) {
    std::filesystem::create_directory(folder.Path() / "ziel");
    WriteBytes(folder.File("ziel/darin.txt"), "bleibt");
    return folder.File("ziel");
}

std::string TargetIsAFifo(const CTempFolder& folder, const std::string&) {
    mkfifo(folder.File("ziel").c_str(), 0600);
    return folder.File("ziel");
}

std::string FolderIsAFile(const CTempFolder& folder, const std::string& strOld) {
    WriteBytes(folder.File("ablage"), strOld);
    return folder.File("ablage/ziel");
}

std::string FolderIsMissing(const CTempFolder& folder, const std::string&) {
    return folder.File("fehlt/ziel");
}

std::string OldFile(const CTempFolder& folder, const std::string& strOld) {
    WriteBytes(folder.File("ziel"), strOld);
    return folder.File("ziel");
}

struct OutputCommand {
    const char* pszName;
    std::string (*pOld)();
    std::vector<std::string> (*pArgs)(const CTempFolder& folder, const std::string& strTarget);
};

std::string OldHex() {
    return ":0400000001020304F2\r\n:00000001FF";
}
std::string OldFormat() {
    return SerializeFormatTable(CFormatTable(kEepromBytes, kBuiltInDescriptor));
}

constexpr OutputCommand kOutputCommands[] = {
    {"rewrite", OldHex,
     [](const CTempFolder& folder, const std::string& strTarget) -> std::vector<std::string> {
         return {"rewrite", folder.File("eingabe.hex"), "-o", strTarget};
     }},
    {"format define", OldFormat,
     [](const CTempFolder&, const std::string& strTarget) -> std::vector<std::string> {
         return {"format", "define", strTarget, "0x20", "Zaehler", "--type", "32"};
     }},
};

class CliFailedWrite : public ::testing::TestWithParam<OutputCase> {};

TEST_P(CliFailedWrite, LeavesTheOldFileWhole) {
    const OutputCase& c = GetParam();
    for (const OutputCommand& command : kOutputCommands) {
        CTempFolder folder;
        WriteBytes(folder.File("eingabe.hex"), FullImageHex());
        const std::string strTarget = c.pArrange(folder, command.pOld());
        const auto before = Snapshot(folder.Path());

        const CliEnd run = RunCli(folder, command.pArgs(folder, strTarget), c.limit);
        ASSERT_FALSE(run.bHung) << command.pszName;
        if (c.limit == SizeLimit::Kills) {
            EXPECT_TRUE(run.end.bSignalled && run.end.nCode == SIGXFSZ) << command.pszName;
            // A killed process cannot tidy up; where the file system has no unnamed
            // files its temporary file may stay. The target is what it was.
            EXPECT_TRUE(ReadBytes(strTarget) == command.pOld()) << command.pszName;
            continue;
        }
        EXPECT_FALSE(run.end.bSignalled) << command.pszName << ": signal " << run.end.nCode;
        EXPECT_EQ(run.end.nCode, 1) << command.pszName;
        EXPECT_NE(run.strErr.find(c.pszReason), std::string::npos)
            << command.pszName << ": " << run.strErr;
        EXPECT_TRUE(Snapshot(folder.Path()) == before) << command.pszName << ": the folder changed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliFailedWrite,
    ::testing::Values(
        OutputCase{"TargetIsADirectory", TargetIsADirectory, SizeLimit::None, "Ordner"},
        OutputCase{"TargetIsAFifo", TargetIsAFifo, SizeLimit::None, "keine gewöhnliche Datei"},
        OutputCase{"FolderIsAFile", FolderIsAFile, SizeLimit::None, "kein Ordner"},
        OutputCase{"FolderIsMissing", FolderIsMissing, SizeLimit::None, "existiert nicht"},
        OutputCase{"FileSizeLimitReached", OldFile, SizeLimit::Fails, "zu groß"},
        OutputCase{"KilledMidWrite", OldFile, SizeLimit::Kills, ""}),
    CaseName());

// set --in-place rewrites its own input: a cut write must not cost the user that file.
TEST(CliInPlace, ACutWriteKeepsTheInput) {
    for (const SizeLimit limit : {SizeLimit::Fails, SizeLimit::Kills}) {
        CTempFolder folder;
        const std::string strInput = folder.File("eeprom.hex");
        const std::string original = FullImageHex();
        WriteBytes(strInput, original);
        const CliEnd run = RunCli(folder, {"set", strInput, "--in-place", "0x0010=0x7F"}, limit);
        ASSERT_FALSE(run.bHung);
        EXPECT_NE(run.end.nCode, 0);
        EXPECT_TRUE(ReadBytes(strInput) == original);
    }
}

// format from-elf --into writes a format and its layout: a kill at any moment leaves
// the old pair, the new one, or a pair that reading names as mixed.
TEST(CliPairSave, AKillAtAnyMomentLeavesOnePairOrANamedMix) {
    const std::string strElf =
        // Not beside __FILE__: the build may name the source by a path relative to itself.
        (std::filesystem::path(QUARNELSTONE_EXAMPLES_DIR) / "sensor-firmware.elf").string();
    CTempFolder folder;
    const std::string strFormat = folder.File("calibration.HexFormat");
    const std::string strLayout = folder.File("calibration.HexLayout");
    ASSERT_EQ(RunCli(folder, {"format", "from-elf", strElf, "-o", strFormat}).end.nCode, 0);
    const std::string strNewFormat = ReadBytes(strFormat), strNewLayout = ReadBytes(strLayout);
    // The old pair differs from what --into makes of it in a name the firmware gives.
    ASSERT_EQ(
        RunCli(folder, {"format", "define", strFormat, "0x08", "Alt", "--type", "16"}).end.nCode,
        0);
    const std::string strOldFormat = ReadBytes(strFormat), strOldLayout = ReadBytes(strLayout);
    ASSERT_NE(strOldLayout, strNewLayout);

    int nMixed = 0;
    for (int nDelayUs = 0; nDelayUs < 6000; nDelayUs += 300) {
        WriteBytes(strFormat, strOldFormat);
        WriteBytes(strLayout, strOldLayout);
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int null = open("/dev/null", O_RDWR);
            dup2(null, 0), dup2(null, 1), dup2(null, 2);
            execl(QUARNELSTONE_CLI_EXECUTABLE, QUARNELSTONE_CLI_EXECUTABLE, "format", "from-elf",
                  strElf.c_str(), "--into", strFormat.c_str(), nullptr);
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(nDelayUs));
        kill(child, SIGKILL);
        WaitForChild(child);
        const std::string strFormatNow = ReadBytes(strFormat), strLayoutNow = ReadBytes(strLayout);
        const bool bOld = strFormatNow == strOldFormat && strLayoutNow == strOldLayout;
        const bool bNew = strFormatNow == strNewFormat && strLayoutNow == strNewLayout;
        const bool bNamedMix =
            ReadFormatPair(strFormat).layout.state == CompanionLayoutState::Mismatched;
        EXPECT_TRUE(bOld || bNew || bNamedMix) << "killed after " << nDelayUs << " µs";
        nMixed += !bOld && !bNew;
    }
    // A mix needs a kill between two renames a few microseconds apart: rare, and named.
    EXPECT_LT(nMixed, 20);
}

} // namespace
