#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <thread>

#include "FaultSupport.h"
#include "document/CQuarnelstoneDoc.h"
#include "document/FormatFile.h"
#include "document/FormatPair.h"
#include "document/LayoutFile.h"
#include "platform/FileIo.h"

namespace {

constexpr std::uint64_t kHexFileLimit = 64u << 20;
constexpr std::uintmax_t kFiveGiB = std::uintmax_t{5} << 30;

CFormatTable MarkedTable() {
    CFormatTable table(kEepromBytes, kBuiltInDescriptor);
    table[0] = Descriptor(2, 0, 0, "Seriennr");
    table[4095] = Descriptor(1, 1, 0, "Ende");
    return table;
}

// ---------------------------------------------------------------------------------------
// Files that must be refused are refused before a byte of them is read.

struct UnreadCase {
    const char* pszName;
    std::uintmax_t nSize;
    bool bFormatFile; // else: a HEX file read with the HEX file limit
    const char* pszReason;
};

// A case shows as its name in test output, not as a dump of its bytes.
void PrintTo(const UnreadCase& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

class RefusedUnread : public ::testing::TestWithParam<UnreadCase> {};

TEST_P(RefusedUnread, WithAGermanReason) {
    const UnreadCase& c = GetParam();
    CTempFolder folder;
    const std::string strPath = folder.File("datei");
    MakeSparseFile(strPath, c.nSize);
    CReadWatch watch(strPath);
    if (!watch.IsWatching())
        GTEST_SKIP() << "inotify is not available here";

    if (!c.bFormatFile) {
        const FileReadResult read = ReadRegularFile(strPath, kHexFileLimit);
        EXPECT_FALSE(read.bOk);
        EXPECT_TRUE(read.data.empty());
        EXPECT_NE(read.strReason.find(c.pszReason), std::string::npos) << read.strReason;
    } else {
        CFormatTable table = MarkedTable();
        const FileResult result = ReadFormatFile(strPath, table);
        EXPECT_FALSE(result.bOk);
        EXPECT_NE(result.strReason.find(c.pszReason), std::string::npos) << result.strReason;
        EXPECT_EQ(table, MarkedTable());

        // As the default format file, looked for beside the executable and then in the
        // user's folder: the default table stays, and the implicit read stays silent.
        CFakeServices services;
        services.m_strExecutableFolder = folder.Folder();
        services.m_strUserDataFolder = folder.Folder();
        std::filesystem::rename(strPath, folder.File(kDefaultFormatFileName));
        DefaultFormatTable() = MarkedTable();
        LoadDefaultFormatTable();
        EXPECT_EQ(DefaultFormatTable(), MarkedTable());
        ResetDefaultFormatTable();
    }
    EXPECT_FALSE(watch.WasRead());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedUnread,
    ::testing::Values(
        UnreadCase{"HexFileOfFiveGiB", kFiveGiB, false, "zu groß"},
        UnreadCase{"HexFileOneByteOverTheLimit", kHexFileLimit + 1, false, "zu groß"},
        UnreadCase{"FormatFileOneByteShort", kFormatFileBytes - 1, true, "98303 Bytes"},
        UnreadCase{"FormatFileOneByteLong", kFormatFileBytes + 1, true, "98305 Bytes"},
        UnreadCase{"FormatFileOfFiveGiB", kFiveGiB, true, "5368709120 Bytes"}),
    CaseName());

// A program file is no HEX file, but reading one must still give a sane document.
TEST(HostileInput, AnExecutableReadsAsATextWithoutHarm) {
    const FileReadResult read = ReadRegularFile("/proc/self/exe", kHexFileLimit);
    ASSERT_TRUE(read.bOk) << read.strReason;
    ASSERT_GT(read.data.size(), 1000u);
    CQuarnelstoneDoc doc;
    doc.SerializeLoad(read.data);
    EXPECT_GE(doc.ImageSize(), 0);
    EXPECT_LE(doc.ImageSize(), kEepromBytes);
    EXPECT_GE(doc.RecordLengthExponent(), 0);
    EXPECT_LE(doc.RecordLengthExponent(), CQuarnelstoneDoc::kMaxRecordLengthExponent);
    EXPECT_EQ(doc.HexText().substr(doc.HexText().size() - 11), ":00000001FF");
}

// ---------------------------------------------------------------------------------------
// A save that cannot be done says why and changes nothing on disk: no truncated file,
// no stray temporary file, no directory emptied.

constexpr char kOldContent[] = ":0400000001020304F2\r\n:00000001FF";

// Each arrangement returns the path to save to, or nothing where this machine cannot
// set the fault up. It runs in a child process of its own.
struct SaveFailureCase {
    const char* pszName;
    std::optional<std::string> (*pArrange)(const std::filesystem::path& folder);
    const char* pszReason;
};

// A case shows as its name in test output, not as a dump of its bytes.
void PrintTo(const SaveFailureCase& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

std::optional<std::string> TargetIsADirectory(const std::filesystem::path& folder) {
    std::filesystem::create_directory(folder / "eeprom.hex");
    WriteBytes((folder / "eeprom.hex" / "darin.txt").string(), "bleibt");
    return (folder / "eeprom.hex").string();
}

std::optional<std::string> TargetIsAFifo(const std::filesystem::path& folder) {
    mkfifo((folder / "rohr").c_str(), 0600);
    return (folder / "rohr").string();
}

std::optional<std::string> FolderIsAFile(const std::filesystem::path& folder) {
    WriteBytes((folder / "ablage").string(), kOldContent);
    return (folder / "ablage" / "eeprom.hex").string();
}

std::optional<std::string> FolderIsMissing(const std::filesystem::path& folder) {
    return (folder / "fehlt" / "eeprom.hex").string();
}

// Permission bits do not stop root; then this case cannot be arranged.
std::optional<std::string> FolderIsReadOnly(const std::filesystem::path& folder) {
    if (geteuid() == 0)
        return std::nullopt;
    const std::filesystem::path readOnly = folder / "nur-lesen";
    std::filesystem::create_directory(readOnly);
    WriteBytes((readOnly / "eeprom.hex").string(), kOldContent);
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_exec);
    return (readOnly / "eeprom.hex").string();
}

// The file size limit stands in for a full disk everywhere, root or not.
std::optional<std::string> FileSizeLimitReached(const std::filesystem::path& folder) {
    WriteBytes((folder / "eeprom.hex").string(), kOldContent);
    LimitFileSize(1024, true);
    return (folder / "eeprom.hex").string();
}

// A real full disk: a tiny tmpfs in a mount namespace of the child's own, where the
// machine allows it (root with CAP_SYS_ADMIN).
std::optional<std::string> DiskIsFull(const std::filesystem::path& folder) {
    const std::filesystem::path disk = folder / "voll";
    std::filesystem::create_directory(disk);
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") != 0)
        return std::nullopt;
    WriteBytes((disk / "eeprom.hex").string(), kOldContent);
    // Two pages are left: each save fills them and fails part way through.
    WriteBytes((disk / "ballast").string(), std::string(4096, 'x'));
    return (disk / "eeprom.hex").string();
}

// The ways the program saves: the HEX writer through the document, and the format
// commands as the user gives them. Each returns what the user would be told.
struct SaveWay {
    const char* pszName;
    FileResult (*pSave)(const std::string& strPath);
};

FileResult SaveHexDocument(const std::string& strPath) {
    CQuarnelstoneDoc doc;
    doc.SetWriterSettings({kEepromBytes, 0});
    FileResult result;
    const bool bSaved = doc.SerializeStore([&](std::string_view text) {
        result = WriteFileAtomically(strPath, text);
        return result.bOk;
    });
    if (!bSaved && !doc.IsModified())
        return FileResult{false, "das Dokument gilt trotz des Fehlers als gespeichert"};
    return result;
}

FileResult SaveFormatAs(const std::string& strPath) {
    CQuarnelstoneDoc doc;
    const FileResult result = doc.SaveFormat(strPath);
    if (result.bOk)
        return {};
    const std::string strMessage = FormatSaveFailedMessage(strPath, result.strReason);
    if (strMessage.find(strPath) == std::string::npos)
        return FileResult{false, "die Meldung nennt die Datei nicht: " + strMessage};
    return FileResult{false, strMessage};
}

constexpr SaveWay kSaveWays[] = {{"HEX-Datei", SaveHexDocument}, {"Format-Datei", SaveFormatAs}};

class FailedSave : public ::testing::TestWithParam<SaveFailureCase> {};

TEST_P(FailedSave, SaysWhyAndLeavesEverythingAsItWas) {
    const SaveFailureCase& c = GetParam();
    for (const SaveWay& way : kSaveWays) {
        CTempFolder folder;
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        // The child sets the fault up, saves and checks the folder afterwards; it
        // writes back what went wrong, or nothing.
        const ChildEnd end = RunInChild([&] {
            close(pipeEnds[0]);
            const std::optional<std::string> path = c.pArrange(folder.Path());
            if (!path)
                return kChildCannotArrange;
            const auto before = Snapshot(folder.Path());
            const FileResult result = way.pSave(*path);
            std::string strProblem;
            if (result.bOk)
                strProblem = "meldet Erfolg";
            else if (result.strReason.find(c.pszReason) == std::string::npos)
                strProblem = "Grund fehlt: " + result.strReason;
            else if (Snapshot(folder.Path()) != before)
                strProblem = "der Ordner hat sich verändert";
            const ssize_t nWritten = write(pipeEnds[1], strProblem.data(), strProblem.size());
            return nWritten == static_cast<ssize_t>(strProblem.size()) ? 0 : 1;
        });
        close(pipeEnds[1]);
        std::string strProblem(4096, '\0');
        const ssize_t nRead = read(pipeEnds[0], strProblem.data(), strProblem.size());
        close(pipeEnds[0]);
        strProblem.resize(static_cast<std::size_t>(std::max<ssize_t>(nRead, 0)));

        if (!end.bSignalled && end.nCode == kChildCannotArrange)
            GTEST_SKIP() << "this machine cannot set up " << c.pszName;
        EXPECT_FALSE(end.bSignalled) << way.pszName << ": signal " << end.nCode;
        EXPECT_EQ(end.nCode, 0) << way.pszName;
        EXPECT_EQ(strProblem, "") << way.pszName;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedSave,
    ::testing::Values(SaveFailureCase{"TargetIsADirectory", TargetIsADirectory,
                                      "Ordner, keine Datei"},
                      SaveFailureCase{"TargetIsAFifo", TargetIsAFifo, "keine gewöhnliche Datei"},
                      SaveFailureCase{"FolderIsAFile", FolderIsAFile, "kein Ordner"},
                      SaveFailureCase{"FolderIsMissing", FolderIsMissing, "existiert nicht"},
                      SaveFailureCase{"FolderIsReadOnly", FolderIsReadOnly, "Zugriff verweigert"},
                      SaveFailureCase{"FileSizeLimitReached", FileSizeLimitReached, "zu groß"},
                      SaveFailureCase{"DiskIsFull", DiskIsFull, "kein Platz"}),
    CaseName());

// ---------------------------------------------------------------------------------------
// A process that dies while it saves leaves the old file or the new one, never a mix.

struct Writer {
    const char* pszName;
    FileResult (*pWrite)(const std::string& strPath);
    std::string (*pExpected)();
};

std::string NewFormatBytes() {
    return SerializeFormatTable(MarkedTable());
}
FileResult WriteNewFormat(const std::string& strPath) {
    return WriteFormatFile(strPath, MarkedTable());
}
std::string NewHexBytes() {
    return std::string(200000, 'A');
}
FileResult WriteNewHex(const std::string& strPath) {
    return WriteFileAtomically(strPath, NewHexBytes());
}

constexpr Writer kWriters[] = {{"Format-Datei", WriteNewFormat, NewFormatBytes},
                               {"HEX-Datei", WriteNewHex, NewHexBytes}};

TEST(KilledWhileSaving, TheFileSizeSignalMidWriteLeavesTheOldFile) {
    for (const Writer& writer : kWriters) {
        CTempFolder folder;
        const std::string strPath = folder.File("ziel");
        WriteBytes(strPath, kOldContent);
        const ChildEnd end = RunInChild([&] {
            LimitFileSize(8192, false);
            writer.pWrite(strPath);
            return 0;
        });
        ASSERT_TRUE(end.bSignalled) << writer.pszName << ": the write was expected to be cut";
        EXPECT_EQ(end.nCode, SIGXFSZ);
        EXPECT_EQ(ReadBytes(strPath), kOldContent) << writer.pszName;
    }
}

TEST(KilledWhileSaving, AKillAtAnyMomentLeavesOneWholeVersion) {
    CTempFolder folder;
    const std::string strPath = folder.File("ziel.hex");
    const std::string first(4u << 20, '1');
    const std::string second(4u << 20, '2');
    WriteBytes(strPath, first);
    for (int nDelayMs = 0; nDelayMs < 40; nDelayMs += 4) {
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i)
                WriteFileAtomically(strPath, i % 2 ? first : second);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(nDelayMs));
        kill(child, SIGKILL);
        WaitForChild(child);
        const std::string content = ReadBytes(strPath);
        EXPECT_TRUE(content == first || content == second)
            << "after " << nDelayMs << " ms: " << content.size() << " bytes of a mix";
    }
}

// ---------------------------------------------------------------------------------------
// A save through a symbolic link replaces the file it points to and keeps the link, as
// the program's own saves do.

TEST(SaveThroughLink, ReplacesTheLinkedFileAndKeepsTheLink) {
    for (const Writer& writer : kWriters) {
        CTempFolder folder;
        std::filesystem::create_directory(folder.Path() / "echt");
        const std::string strTarget = folder.File("echt/eeprom.dat");
        const std::string strLink = folder.File("verweis");
        WriteBytes(strTarget, kOldContent);
        std::filesystem::create_symlink("echt/eeprom.dat", strLink);

        const FileResult result = writer.pWrite(strLink);
        ASSERT_TRUE(result.bOk) << writer.pszName << ": " << result.strReason;
        EXPECT_TRUE(std::filesystem::is_symlink(strLink)) << writer.pszName;
        EXPECT_TRUE(ReadBytes(strTarget) == writer.pExpected()) << writer.pszName;
        EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"echt", "verweis"}));
    }
}

// ---------------------------------------------------------------------------------------
// A format and its layout are saved as one: stopped or failed at any step, the save
// leaves both old files, both new ones, or a pair that reading names as mixed.

CLayout PairLayout(const char* pszName) {
    CLayoutEntry entry;
    entry.strName = pszName;
    entry.nAddress = 0;
    entry.nBytes = 4;
    entry.kind = LayoutKind::Uint;
    CLayout layout;
    layout.entries.push_back(entry);
    return layout;
}

CFormatTable RenamedTable() {
    CFormatTable table = MarkedTable();
    table[0] = Descriptor(2, 0, 0, "Serial");
    return table;
}

// How a step is hit: the process dies there, the step fails, or it and every later
// step fail (so that putting the first file back fails as well).
enum class StepFault { Kill, Fail, FailFromHere };

struct StepFaultCase {
    const char* pszName;
    StepFault fault;
    bool bOldLayoutNamesFormat; // else the old layout is one of an older program
    bool bCannotSwap;           // the file system cannot swap two files in one step
};

int g_nStepToHit = 0;
int g_nStepsSeen = 0;
StepFault g_fault = StepFault::Fail;
bool g_bCannotSwap = false;

int HitStep(SaveStep step, std::size_t) {
    if (g_bCannotSwap && step == SaveStep::Exchange)
        return EINVAL;
    const int nStep = g_nStepsSeen++;
    if (nStep < g_nStepToHit || (nStep > g_nStepToHit && g_fault != StepFault::FailFromHere))
        return 0;
    if (g_fault == StepFault::Kill)
        raise(SIGKILL);
    return EIO;
}

// Exit codes of the child.
constexpr int kChildSaved = 0, kChildFailed = 1, kChildNeverHit = 2, kChildLied = 3;

class PairSaveStopped : public ::testing::TestWithParam<StepFaultCase> {};

TEST_P(PairSaveStopped, AtAnyStepLeavesOnePairOrANamedMix) {
    const StepFaultCase& c = GetParam();
    const std::string strOldLayout =
        LayoutText(PairLayout("old"),
                   c.bOldLayoutNamesFormat ? FormatFileDigest(MarkedTable()) : std::string());
    const std::string strNewLayout =
        LayoutText(PairLayout("new"), FormatFileDigest(RenamedTable()));
    const std::string strOldFormat = SerializeFormatTable(MarkedTable());
    const std::string strNewFormat = SerializeFormatTable(RenamedTable());
    int nStep = 0;
    for (; nStep < 64; ++nStep) {
        CTempFolder folder;
        const std::string strFormat = folder.File("calibration.HexFormat");
        const std::string strLayout = folder.File("calibration.HexLayout");
        WriteBytes(strFormat, strOldFormat);
        WriteBytes(strLayout, strOldLayout);
        const ChildEnd end = RunInChild([&] {
            g_nStepToHit = nStep;
            g_fault = c.fault;
            g_bCannotSwap = c.bCannotSwap;
            SetSaveStepProbe(HitStep);
            const CFormatPairSave save =
                WriteFormatPair(strFormat, RenamedTable(), PairLayout("new"));
            if (g_nStepsSeen <= nStep)
                return save.bOk ? kChildNeverHit : kChildLied;
            // A failure says what it left: both as they were, or which one is new.
            const bool bSaysBoth =
                save.strReason.find("beide Dateien bleiben") != std::string::npos;
            const bool bSaysOneIsNew = save.strReason.find("schon ersetzt") != std::string::npos;
            if (!save.bOk && bSaysBoth == bSaysOneIsNew)
                return kChildLied;
            return save.bOk ? kChildSaved : kChildFailed;
        });
        if (!end.bSignalled && end.nCode == kChildNeverHit)
            break;
        const std::string strFormatNow = ReadBytes(strFormat);
        const std::string strLayoutNow = ReadBytes(strLayout);
        const bool bOld = strFormatNow == strOldFormat && strLayoutNow == strOldLayout;
        const bool bNew = strFormatNow == strNewFormat && strLayoutNow == strNewLayout;
        const bool bNamedMix =
            ReadFormatPair(strFormat).layout.state == CompanionLayoutState::Mismatched;
        SCOPED_TRACE("step " + std::to_string(nStep));
        ASSERT_NE(end.nCode, kChildLied) << "the result does not say what was written";
        if (c.fault == StepFault::Kill) {
            EXPECT_TRUE(end.bSignalled);
            EXPECT_TRUE(bOld || bNew || bNamedMix);
        } else {
            EXPECT_FALSE(end.bSignalled);
            EXPECT_TRUE(end.nCode == kChildSaved ? bNew : bOld || bNamedMix);
            if (c.fault == StepFault::Fail && end.nCode == kChildFailed) {
                EXPECT_TRUE(bOld) << "a single failure is undone whole";
            }
            // Only an old file that could not be put back stays aside, for the user.
            if (c.fault == StepFault::Fail) {
                EXPECT_EQ(
                    FolderEntries(folder.Path()),
                    (std::vector<std::string>{"calibration.HexFormat", "calibration.HexLayout"}));
            }
        }
        // Whatever is left, the old and the new formats are whole files, and the new
        // layout is never read as belonging to the old format or the old to the new.
        EXPECT_TRUE(strFormatNow == strOldFormat || strFormatNow == strNewFormat);
        if (!bOld && !bNew) {
            EXPECT_TRUE(bNamedMix);
        }
    }
    EXPECT_GT(nStep, 8) << "the save took fewer steps than it has";
    EXPECT_LT(nStep, 64) << "the save never ended";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PairSaveStopped,
    ::testing::Values(StepFaultCase{"Killed", StepFault::Kill, true, false},
                      StepFaultCase{"KilledOverAnOlderLayout", StepFault::Kill, false, false},
                      StepFaultCase{"Failed", StepFault::Fail, true, false},
                      StepFaultCase{"FailedAndCannotPutBack", StepFault::FailFromHere, true, false},
                      StepFaultCase{"KilledWhereFilesCannotSwap", StepFault::Kill, true, true},
                      StepFaultCase{"FailedWhereFilesCannotSwap", StepFault::Fail, true, true},
                      StepFaultCase{"FailedAndCannotPutBackWhereFilesCannotSwap",
                                    StepFault::FailFromHere, true, true}),
    CaseName());

} // namespace
