/*
 * Checks how format tables travel between memory, .HexFormat files and documents. The first tests
 * call the reader and writer directly on files of 4096 records with 24 bytes apiece; later ones go
 * through a document and watch what its listener hears, which path it remembers and when its
 * format counts as modified. A default format can lie beside the executable, in the user's data
 * folder or in a table in memory that documents share, and the tests settle which one wins. Since
 * that table outlives a single test, the fixture resets it before and after.
 */
#include "document/FormatFile.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestSupport.h"
#include "document/CQuarnelstoneDoc.h"
#include "document/FormatPair.h"

namespace {

// Touches the first record, one near the start and the last, so that a shifted or shortened table
// compares unequal. The -1 and the unterminated name exercise a negative number and a completely
// filled name field; the other records stay built-in.
CFormatTable NamedTable() {
    CFormatTable table(kEepromBytes, kBuiltInDescriptor);
    table[0] = Descriptor(2, 0, 0, "Seriennr");
    table[4] = Descriptor(1, 1, 1, "Baudrate");
    table[4095] = Descriptor(7, 5, -1, "ABCDEFGHIJKL"); // twelve bytes, no NUL
    return table;
}

TEST(FormatFileTest, BuiltInTableGivesIdenticalRecords) {
    const std::string bytes = SerializeFormatTable(CFormatTable(kEepromBytes, kBuiltInDescriptor));
    ASSERT_EQ(bytes.size(), 98304u);
    // The explicit length is needed: built from the pointer alone, the string would end at its
    // first NUL and be empty. The bytes spell 0, 1 and 1 as little-endian 32-bit numbers, then
    // twelve zero bytes of name.
    const std::string record("\0\0\0\0\1\0\0\0\1\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 24);
    for (std::size_t i = 0; i < bytes.size(); i += 24)
        ASSERT_EQ(bytes.substr(i, 24), record) << "record " << i / 24;
}

TEST(FormatFileTest, ArbitraryBytesOfRightSizeAreTakenAsTheyStand) {
    CTempFolder folder;
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(98304, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    WriteBytes(folder.File("wild.HexFormat"), bytes);

    CFormatTable table(kEepromBytes, kBuiltInDescriptor);
    ASSERT_TRUE(ReadFormatFile(folder.File("wild.HexFormat"), table).bOk);
    // Numbers far out of range and names with bytes after a NUL must come back untouched. Reading
    // therefore may not tidy a record, or loading and saving would alter a file.
    EXPECT_EQ(SerializeFormatTable(table), bytes);
    ASSERT_TRUE(WriteFormatFile(folder.File("copy.HexFormat"), table).bOk);
    EXPECT_EQ(ReadBytes(folder.File("copy.HexFormat")), bytes);
}

TEST(FormatFileTest, WrongSizeOrMissingFileLeavesTableWhole) {
    CTempFolder folder;
    const CFormatTable original = NamedTable();
    // 98304 is the one size accepted, so the sizes beside it are tried: 98303 bytes hold 4095
    // whole records and 23 bytes of another. The filler 0x02 differs from the table's content,
    // which makes a partly applied read visible.
    for (const std::size_t nSize : {std::size_t{0}, std::size_t{98303}, std::size_t{98305}}) {
        WriteBytes(folder.File("f"), std::string(nSize, '\x02'));
        // A fresh copy in each round keeps damage done by one size from reaching the next.
        CFormatTable table = original;
        const FileResult result = ReadFormatFile(folder.File("f"), table);
        EXPECT_FALSE(result.bOk);
        EXPECT_NE(result.strReason.find(std::to_string(nSize)), std::string::npos)
            << result.strReason;
        EXPECT_EQ(table, original);
    }
    CFormatTable table = original;
    EXPECT_FALSE(ReadFormatFile(folder.File("fehlt"), table).bOk);
    // A folder's path exists but is no file, so it has to fail just as the missing name does.
    EXPECT_FALSE(ReadFormatFile(folder.Path().string(), table).bOk);
    EXPECT_EQ(table, original);
}

TEST(FormatFileTest, RoundTripKeepsEveryField) {
    CTempFolder folder;
    const CFormatTable original = NamedTable();
    ASSERT_TRUE(WriteFormatFile(folder.File("t.HexFormat"), original).bOk);
    CFormatTable table(kEepromBytes, kBuiltInDescriptor);
    ASSERT_TRUE(ReadFormatFile(folder.File("t.HexFormat"), table).bOk);
    EXPECT_EQ(table, original);
    // With no NUL in the field, the length must stop at the field's end, 12, and not run on into
    // whatever follows.
    EXPECT_EQ(DescriptorNameLength(table[4095]), 12u);
}

// A write that fails half-way (here: the file size limit, as on a full disk) must leave
// the old file as it was and no temporary file behind.
TEST(FormatFileTest, FailedWriteLeavesOldFileWhole) {
    CTempFolder folder;
    const std::string strPath = folder.File("alt.HexFormat");
    const std::string oldBytes = SerializeFormatTable(NamedTable());
    WriteBytes(strPath, oldBytes);

    // The limit is set in a child process because it holds for the whole process, and a lowered
    // hard limit cannot be raised again without privilege. The parent stays free to write files in
    // later tests.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal kills a process that writes past its limit. Ignored, the write
        // call returns an error instead, which is the path under test.
        std::signal(SIGXFSZ, SIG_IGN);
        // 50000 bytes are less than the 98304 needed; the limit falls inside record 2083, which
        // starts at 49992.
        const rlimit limit{50000, 50000};
        setrlimit(RLIMIT_FSIZE, &limit);
        const FileResult result =
            WriteFormatFile(strPath, CFormatTable(kEepromBytes, kBuiltInDescriptor));
        // _exit skips destructors and exit handlers, so the child neither runs the cleanup of
        // objects copied from the parent nor carries on with the test run. Status 0 means the
        // write failed and gave a reason.
        _exit(!result.bOk && !result.strReason.empty() ? 0 : 1);
    }
    int nStatus = 0;
    waitpid(child, &nStatus, 0);
    // The exit status has a meaning only after a normal exit; a child killed by a signal stops the
    // test here.
    ASSERT_TRUE(WIFEXITED(nStatus));
    EXPECT_EQ(WEXITSTATUS(nStatus), 0) << "the write must report its failure";
    EXPECT_EQ(ReadBytes(strPath), oldBytes);
    // Counts the folder's entries: 1 is the old file alone, while a temporary file left behind
    // would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

// Gives a test its own executable folder, user folder, document and listener, so that default
// files written by one test are not found by another.
class FormatCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetDefaultFormatTable();
        m_services.m_strExecutableFolder = m_exeFolder.Folder();
        // The path is set before the listener is added, so the recorded changes start with what
        // the test itself does.
        m_document.SetPathName("/daten/eeprom.hex");
        m_document.AddListener(&m_listener);
    }
    void TearDown() override { ResetDefaultFormatTable(); }

    std::string DefaultFile() const { return m_exeFolder.File("DefaultHexFileFormat.HexFormat"); }
    // Counts changes of the Format kind alone. Tests that must rule out other kinds also check the
    // size of the whole list.
    std::size_t FormatChanges() const {
        return static_cast<std::size_t>(
            std::count_if(m_listener.m_changes.begin(), m_listener.m_changes.end(),
                          [](const CDocumentChange& change) {
                              return change.kind == DocumentChangeKind::Format;
                          }));
    }

    CFakeServices m_services;
    CTempFolder m_exeFolder;
    CTempFolder m_userFolder;
    CQuarnelstoneDoc m_document;
    CRecordingListener m_listener;
};

TEST_F(FormatCommandsTest, DefaultPathIsBesideTheExecutable) {
    // The name is appended without a separator, so the executable folder must end in a slash.
    EXPECT_EQ(DefaultFormatFilePath(), m_exeFolder.Folder() + "DefaultHexFileFormat.HexFormat");
}

TEST_F(FormatCommandsTest, SaveWritesTheTableWithoutChangingTheDocument) {
    m_document.SetFormatTable(NamedTable());
    // Drops the change reported for setting the table; whatever is in the list afterwards comes
    // from the save.
    m_listener.m_changes.clear();
    const std::string strPath = m_userFolder.File("eeprom.HexFormat");
    EXPECT_TRUE(m_document.SaveFormat(strPath).bOk);
    EXPECT_EQ(ReadBytes(strPath), SerializeFormatTable(NamedTable()));
    EXPECT_TRUE(m_listener.m_changes.empty());
    // Replacing the table does not mark the image as modified; the format has a mark of its own.
    EXPECT_FALSE(m_document.IsModified());
}

TEST_F(FormatCommandsTest, SaveIntoMissingFolderSaysWhy) {
    const FileResult result = m_document.SaveFormat(m_userFolder.File("fehlt/x.HexFormat"));
    EXPECT_FALSE(result.bOk);
    EXPECT_FALSE(result.strReason.empty());
}

TEST_F(FormatCommandsTest, LoadReplacesTableAndTellsTheListenersOnce) {
    WriteBytes(m_userFolder.File("t.HexFormat"), SerializeFormatTable(NamedTable()));
    EXPECT_TRUE(m_document.LoadFormat(m_userFolder.File("t.HexFormat")).bOk);
    EXPECT_EQ(m_document.FormatTable(), NamedTable());
    EXPECT_EQ(FormatChanges(), 1u);
    // Together with the count above this proves a single change and no other kind beside it.
    EXPECT_EQ(m_listener.m_changes.size(), 1u);
    // Loading into one document must not alter the default that other documents start from.
    EXPECT_EQ(DefaultFormatTable(), CFormatTable(kEepromBytes, kBuiltInDescriptor));
}

TEST_F(FormatCommandsTest, LoadFailuresKeepTableSayWhyAndStillTell) {
    WriteBytes(m_userFolder.File("kurz.HexFormat"), std::string(100, 'x'));
    m_document.SetFormatTable(NamedTable());
    const FileResult shortFile = m_document.LoadFormat(m_userFolder.File("kurz.HexFormat"));
    const FileResult missing = m_document.LoadFormat(m_userFolder.File("fehlt.HexFormat"));
    EXPECT_EQ(m_document.FormatTable(), NamedTable());
    EXPECT_FALSE(shortFile.bOk);
    EXPECT_NE(shortFile.strReason.find("100 Bytes"), std::string::npos);
    EXPECT_FALSE(missing.bOk);
    EXPECT_NE(FormatLoadFailedMessage(m_userFolder.File("fehlt.HexFormat"), missing.strReason)
                  .find("fehlt.HexFormat"),
              std::string::npos);
    // One change comes from SetFormatTable and one from each failed load, 1 + 2 = 3. A listener is
    // told even though the table stayed the same.
    EXPECT_EQ(FormatChanges(), 3u);
}

TEST_F(FormatCommandsTest, SaveAsDefaultThenLoadDefaultInAnotherDocument) {
    m_document.SetFormatTable(NamedTable());
    m_listener.m_changes.clear();
    EXPECT_TRUE(m_document.SaveFormatAsDefault().bOk);
    EXPECT_EQ(ReadBytes(DefaultFile()), SerializeFormatTable(NamedTable()));
    EXPECT_TRUE(m_listener.m_changes.empty());

    // Forgets the table in memory, so the other document can get these names only from the file
    // just written.
    ResetDefaultFormatTable();
    CQuarnelstoneDoc other;
    CRecordingListener otherListener;
    other.AddListener(&otherListener);
    other.LoadDefaultFormat();
    EXPECT_EQ(other.FormatTable(), NamedTable());
    ASSERT_EQ(otherListener.m_changes.size(), 1u);
    EXPECT_EQ(otherListener.m_changes[0].kind, DocumentChangeKind::Format);
}

// The default format is saved with its layout as one pair, and a new document starts
// with both; a layout there that cannot be read is not replaced unasked.
TEST_F(FormatCommandsTest, SaveAsDefaultSavesThePairAndNewDocumentsTakeIt) {
    CLayoutEntry entry;
    entry.strName = "settings.serial";
    entry.nAddress = 0;
    entry.nBytes = 4;
    CLayout layout;
    layout.entries.push_back(entry);
    m_document.SetFormatTableAndLayout(NamedTable(), layout);
    ASSERT_TRUE(m_document.SaveFormatAsDefault().bOk);

    ResetDefaultFormatTable();
    CQuarnelstoneDoc fresh;
    ASSERT_TRUE(fresh.OnNewDocument());
    EXPECT_EQ(fresh.FormatTable(), NamedTable());
    EXPECT_EQ(fresh.Layout(), layout);

    const std::string strLayout = m_exeFolder.File("DefaultHexFileFormat.HexLayout");
    // Version 2 is newer than the version 1 this program writes, so the file may hold something it
    // cannot keep. The save must refuse to overwrite it.
    WriteBytes(strLayout, "{\"format\": \"quarnelstone-layout\", \"version\": 2}");
    const CDefaultFormatPairSave refused = m_document.SaveFormatAsDefault();
    EXPECT_FALSE(refused.bOk);
    EXPECT_TRUE(refused.bLayoutRefused);
    EXPECT_EQ(refused.strPath, DefaultFile());
    EXPECT_EQ(ReadBytes(strLayout), "{\"format\": \"quarnelstone-layout\", \"version\": 2}");
    // A refused layout is not a failed write: the save must not turn to the user's data folder, so
    // that folder is not even created.
    EXPECT_FALSE(std::filesystem::exists(m_services.m_strUserDataFolder));
}

TEST_F(FormatCommandsTest, SaveAsDefaultThatCannotWriteKeepsTableInMemoryAndSays) {
    // This folder is never created and the fake services' data folder does not exist either, so
    // both places for the default fail.
    m_services.m_strExecutableFolder = m_exeFolder.Folder() + "fehlt/";
    m_document.SetFormatTable(NamedTable());
    const CDefaultFormatPairSave result = m_document.SaveFormatAsDefault();
    // The table in memory is replaced even though nothing reached the disk.
    EXPECT_EQ(DefaultFormatTable(), NamedTable());
    ASSERT_FALSE(result.bOk);
    const std::string strMessage = FormatSaveFailedMessage(result.strPath, result.strReason);
    // Both attempted paths must appear in the message, or the user would learn of one failure
    // only.
    EXPECT_NE(strMessage.find(m_exeFolder.Folder() + "fehlt/DefaultHexFileFormat"),
              std::string::npos);
    EXPECT_NE(strMessage.find("nonexistent-quarnelstone-user/DefaultHexFileFormat"),
              std::string::npos);

    // Without a readable default file the table in memory is what the next one gets.
    CQuarnelstoneDoc other;
    other.LoadDefaultFormat();
    EXPECT_EQ(other.FormatTable(), NamedTable());
}

TEST_F(FormatCommandsTest, TheFormatsFileAndMarkFollowLoadsAndSaves) {
    const std::string strFile = m_userFolder.File("t.HexFormat");
    WriteBytes(strFile, SerializeFormatTable(NamedTable()));
    EXPECT_FALSE(m_document.IsFormatModified());

    // Loaded by hand, the image's own format file does not hold it yet.
    ASSERT_TRUE(m_document.LoadFormat(strFile).bOk);
    EXPECT_EQ(m_document.FormatPathName(), strFile);
    // A load by hand sets the mark, because the file next to the image still holds the earlier
    // format.
    EXPECT_TRUE(m_document.IsFormatModified());
    // A load that fails changes neither.
    EXPECT_FALSE(m_document.LoadFormat(m_userFolder.File("fehlt.HexFormat")).bOk);
    EXPECT_EQ(m_document.FormatPathName(), strFile);

    const std::string strSaved = m_userFolder.File("neu.HexFormat");
    ASSERT_TRUE(m_document.SaveFormat(strSaved).bOk);
    EXPECT_EQ(m_document.FormatPathName(), strSaved);
    EXPECT_FALSE(m_document.IsFormatModified());
    EXPECT_FALSE(m_document.SaveFormat(m_userFolder.File("fehlt/x.HexFormat")).bOk);
    EXPECT_EQ(m_document.FormatPathName(), strSaved);

    // The image's own file is the format as it is on disk.
    m_document.SetVariable(1, Descriptor(0, 1, 1, "x"));
    // The edit of one variable sets the mark again after the save cleared it, so its absence
    // further down is the work of the companion load.
    ASSERT_TRUE(m_document.IsFormatModified());
    const std::string strImage = m_userFolder.File("bild.hex");
    // Only the format file is written; the image itself need not exist, since the search goes by
    // its name.
    WriteBytes(m_userFolder.File("bild.HexFormat"), SerializeFormatTable(NamedTable()));
    m_listener.m_changes.clear();
    EXPECT_EQ(m_document.LoadCompanionFormat(strImage).strPath,
              m_userFolder.File("bild.HexFormat"));
    EXPECT_EQ(m_document.FormatTable(), NamedTable());
    // Unlike a load by hand, loading the image's own file clears the mark: memory and that file
    // now agree.
    EXPECT_FALSE(m_document.IsFormatModified());
    EXPECT_EQ(FormatChanges(), 1u);
}

struct CompanionCase {
    const char* pszName;
    std::vector<std::pair<const char*, std::size_t>> files; // name, size (98304: valid)
    const char* pszLoaded;                                  // "" for none
    // Counts candidates that exist but were turned down. A missing candidate is not counted, as
    // the case ImagesStem shows with 0.
    std::size_t nRefused;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in place of its
// raw bytes.
void PrintTo(const CompanionCase& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

class CompanionFormatTest : public ::testing::TestWithParam<CompanionCase> {};

TEST_P(CompanionFormatTest, TheFullNameComesFirstAndOnlyAValidFileIsTaken) {
    const CompanionCase& c = GetParam();
    CTempFolder folder;
    for (const auto& [pszFile, nSize] : c.files)
        WriteBytes(folder.File(pszFile), nSize == kFormatFileBytes
                                             ? SerializeFormatTable(NamedTable())
                                             : std::string(nSize, 'x'));
    CFormatTable table(kEepromBytes, kBuiltInDescriptor);
    const CompanionFormatResult result = LoadCompanionFormat(folder.File("bild.hex"), table);
    EXPECT_EQ(result.strPath, *c.pszLoaded ? folder.File(c.pszLoaded) : std::string());
    EXPECT_EQ(result.refused.size(), c.nRefused);
    // The names appear in the table exactly when a file was taken, so a refused file cannot slip
    // in unreported.
    EXPECT_EQ(table == NamedTable(), *c.pszLoaded != '\0');
}

// In BrokenFullNamePassedOver the first candidate has 100 bytes, is refused and counted once, and
// the search goes on to the second. A broken file therefore does not hide a valid one of lower
// rank.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompanionFormatTest,
    ::testing::Values(
        CompanionCase{"None", {}, "", 0},
        CompanionCase{"ImagesStem", {{"bild.HexFormat", kFormatFileBytes}}, "bild.HexFormat", 0},
        CompanionCase{
            "FullNameFirst",
            {{"bild.hex.HexFormat", kFormatFileBytes}, {"bild.HexFormat", kFormatFileBytes}},
            "bild.hex.HexFormat",
            0},
        CompanionCase{"BrokenFullNamePassedOver",
                      {{"bild.hex.HexFormat", 100}, {"bild.HexFormat", kFormatFileBytes}},
                      "bild.HexFormat",
                      1},
        CompanionCase{"OnlyBroken", {{"bild.HexFormat", 0}}, "", 1},
        CompanionCase{"OtherNamesIgnored", {{"bild.hex.HexFormat.bak", kFormatFileBytes}}, "", 0}),
    CaseName());

TEST(CompanionFormatPathsTest, FollowTheImagesName) {
    EXPECT_EQ(CompanionFormatPaths("/a/b.hex"),
              (std::vector<std::string>{"/a/b.hex.HexFormat", "/a/b.HexFormat"}));
    // Only the last extension is dropped for the second candidate, so x.y.eep gives x.y and not x.
    EXPECT_EQ(CompanionFormatPaths("/a/x.y.eep"),
              (std::vector<std::string>{"/a/x.y.eep.HexFormat", "/a/x.y.HexFormat"}));
    // Without an extension the full name and the stem are the same, and the path is listed once.
    EXPECT_EQ(CompanionFormatPaths("bild"), (std::vector<std::string>{"bild.HexFormat"}));
}

TEST_F(FormatCommandsTest, LoadDefaultPrefersAReadableFileOverMemory) {
    WriteBytes(DefaultFile(), SerializeFormatTable(NamedTable()));
    // Record 9 now differs between memory and file, so the comparison below shows which of them
    // was used.
    DefaultFormatTable()[9] = Descriptor(1, 0, 0, "nurImSpeich");
    m_document.LoadDefaultFormat();
    EXPECT_EQ(m_document.FormatTable(), NamedTable());
}

} // namespace

namespace {

// A system install: the executable's folder cannot be written, so the default goes to
// the user's data folder and is read from there, unless a file beside the executable
// exists, which comes first.
TEST_F(FormatCommandsTest, DefaultFallsBackToUserFolder) {
    CTempFolder dataHome;
    // The test does not create this subfolder; the save has to do so before it can write.
    m_services.m_strUserDataFolder = dataHome.Folder() + "quarnelstone/";
    // The folder does not exist yet, so writing there fails, much as it would in a protected one.
    m_services.m_strExecutableFolder = m_exeFolder.Folder() + "schreibgeschuetzt/";
    m_document.SetFormatTable(NamedTable());
    EXPECT_TRUE(m_document.SaveFormatAsDefault().bOk);
    EXPECT_EQ(ReadBytes(m_services.m_strUserDataFolder + "DefaultHexFileFormat.HexFormat"),
              SerializeFormatTable(NamedTable()));

    ResetDefaultFormatTable();
    CQuarnelstoneDoc fromUser;
    ASSERT_TRUE(fromUser.OnNewDocument());
    EXPECT_EQ(fromUser.FormatTable(), NamedTable());

    // From here on both places hold a default with different content, and the one beside the
    // executable must win.
    std::filesystem::create_directory(m_services.m_strExecutableFolder);
    const CFormatTable besideTable(kEepromBytes, Descriptor(1, 0, 0, "neben"));
    WriteBytes(DefaultFormatFilePath(), SerializeFormatTable(besideTable));
    CQuarnelstoneDoc fromBeside;
    ASSERT_TRUE(fromBeside.OnNewDocument());
    EXPECT_EQ(fromBeside.FormatTable(), besideTable);
}

} // namespace

namespace {

// The default format file is found by its name, not picked in a dialog: whatever lies
// there in its place is neither waited for, nor read, nor replaced.
struct SpecialDefaultCase {
    const char* pszName;
    // The FIFO would block a plain open for reading until a writer came, /dev/zero never ends and
    // /dev/null swallows what is written.
    const char* pszLinkTarget; // nullptr: a FIFO of its own
};

void PrintTo(const SpecialDefaultCase& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

const SpecialDefaultCase kSpecialDefaults[] = {
    {"Fifo", nullptr},
    {"LinkToDevZero", "/dev/zero"},
    {"LinkToDevNull", "/dev/null"},
};

// Adds the parameter through WithParamInterface, because TestWithParam would bring a second Test
// base beside the one from the fixture.
class SpecialDefaultFormatTest : public FormatCommandsTest,
                                 public ::testing::WithParamInterface<SpecialDefaultCase> {};

TEST_P(SpecialDefaultFormatTest, IsSkippedOnLoadAndNotReplacedOnSave) {
    // Gives the save a second place that works, so that passing over the special file still ends
    // in success.
    m_services.m_strUserDataFolder = m_userFolder.Folder();
    const std::string strDefault = DefaultFile();
    if (GetParam().pszLinkTarget)
        std::filesystem::create_symlink(GetParam().pszLinkTarget, strDefault);
    else
        ASSERT_EQ(::mkfifo(strDefault.c_str(), 0600), 0);
    // read_symlink returns the link's own target without following it, so a link replaced by a
    // regular file is noticed.
    const auto isUntouched = [&] {
        return GetParam().pszLinkTarget
                   ? std::filesystem::read_symlink(strDefault) == GetParam().pszLinkTarget
                   : std::filesystem::is_fifo(strDefault);
    };

    ASSERT_TRUE(m_document.OnNewDocument());
    EXPECT_EQ(m_document.FormatTable(), CFormatTable(kEepromBytes, kBuiltInDescriptor));
    m_document.SetFormatTable(NamedTable());
    const CDefaultFormatPairSave saved = m_document.SaveFormatAsDefault();
    EXPECT_TRUE(saved.bOk) << saved.strReason;
    EXPECT_EQ(saved.strPath, UserDefaultFormatFilePath());
    EXPECT_TRUE(isUntouched());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialDefaultFormatTest, ::testing::ValuesIn(kSpecialDefaults),
                         CaseName());

TEST_F(FormatCommandsTest, ADefaultThatLinksToARegularFileIsReadAndWrittenThrough) {
    const std::string strTarget = m_userFolder.File("meine-vorgabe.HexFormat");
    WriteBytes(strTarget, SerializeFormatTable(NamedTable()));
    std::filesystem::create_symlink(strTarget, DefaultFile());
    ASSERT_TRUE(m_document.OnNewDocument());
    EXPECT_EQ(m_document.FormatTable(), NamedTable());

    const CFormatTable changed(kEepromBytes, Descriptor(1, 0, 0, "neu"));
    m_document.SetFormatTable(changed);
    ASSERT_TRUE(m_document.SaveFormatAsDefault().bOk);
    // Renaming a finished file onto the link's own path would replace the link; the new content
    // has to land at its target instead.
    EXPECT_TRUE(std::filesystem::is_symlink(DefaultFile()));
    EXPECT_EQ(ReadBytes(strTarget), SerializeFormatTable(changed));
}

} // namespace
