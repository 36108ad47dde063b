#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestSupport.h"
#include "document/CQuarnelstoneDoc.h"
#include "document/FormatFile.h"

namespace {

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
    const std::string record("\0\0\0\0\1\0\0\0\1\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 24);
    for (std::size_t i = 0; i < bytes.size(); i += 24)
        ASSERT_EQ(bytes.substr(i, 24), record) << "record " << i / 24;
}

TEST(FormatFileTest, ArbitraryBytesOfRightSizeAreTakenAsTheyStand) {
    CTempFolder folder;
    std::mt19937 random(7);
    std::string bytes(98304, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    WriteBytes(folder.File("wild.HexFormat"), bytes);

    CFormatTable table(kEepromBytes, kBuiltInDescriptor);
    ASSERT_TRUE(ReadFormatFile(folder.File("wild.HexFormat"), table).bOk);
    EXPECT_EQ(SerializeFormatTable(table), bytes);
    ASSERT_TRUE(WriteFormatFile(folder.File("copy.HexFormat"), table).bOk);
    EXPECT_EQ(ReadBytes(folder.File("copy.HexFormat")), bytes);
}

TEST(FormatFileTest, WrongSizeOrMissingFileLeavesTableWhole) {
    CTempFolder folder;
    const CFormatTable original = NamedTable();
    for (const std::size_t nSize : {std::size_t{0}, std::size_t{98303}, std::size_t{98305}}) {
        WriteBytes(folder.File("f"), std::string(nSize, '\x02'));
        CFormatTable table = original;
        const FileResult result = ReadFormatFile(folder.File("f"), table);
        EXPECT_FALSE(result.bOk);
        EXPECT_NE(result.strReason.find(std::to_string(nSize)), std::string::npos) << result.strReason;
        EXPECT_EQ(table, original);
    }
    CFormatTable table = original;
    EXPECT_FALSE(ReadFormatFile(folder.File("fehlt"), table).bOk);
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
    EXPECT_EQ(DescriptorNameLength(table[4095]), 12u);
}

// A write that fails half-way (here: the file size limit, as on a full disk) must leave
// the old file as it was and no temporary file behind.
TEST(FormatFileTest, FailedWriteLeavesOldFileWhole) {
    CTempFolder folder;
    const std::string strPath = folder.File("alt.HexFormat");
    const std::string oldBytes = SerializeFormatTable(NamedTable());
    WriteBytes(strPath, oldBytes);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{50000, 50000};
        setrlimit(RLIMIT_FSIZE, &limit);
        const FileResult result =
            WriteFormatFile(strPath, CFormatTable(kEepromBytes, kBuiltInDescriptor));
        _exit(!result.bOk && !result.strReason.empty() ? 0 : 1);
    }
    int nStatus = 0;
    waitpid(child, &nStatus, 0);
    ASSERT_TRUE(WIFEXITED(nStatus));
    EXPECT_EQ(WEXITSTATUS(nStatus), 0) << "the write must report its failure";
    EXPECT_EQ(ReadBytes(strPath), oldBytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

class FormatCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetDefaultFormatTable();
        m_services.m_strExecutableFolder = m_exeFolder.Folder();
        m_document.SetPathName("/daten/eeprom.hex");
        m_document.AddView(&m_view);
    }
    void TearDown() override { ResetDefaultFormatTable(); }

    std::string DefaultFile() const { return m_exeFolder.File("DefaultHexFileFormat.HexFormat"); }

    CFakeServices m_services;
    CTempFolder m_exeFolder;
    CTempFolder m_userFolder;
    CQuarnelstoneDoc m_document;
    CRecordingView m_view;
};

TEST_F(FormatCommandsTest, DefaultPathIsBesideTheExecutable) {
    EXPECT_EQ(DefaultFormatFilePath(), m_exeFolder.Folder() + "DefaultHexFileFormat.HexFormat");
}

TEST_F(FormatCommandsTest, SaveAsProposesTitleAndWritesChosenFile) {
    m_document.m_formatTable = NamedTable();
    m_services.m_promptAnswer = m_userFolder.File("eeprom.HexFormat");
    m_document.OnSaveFormatAs();
    EXPECT_EQ(m_services.m_proposedNames, std::vector<std::string>({"eeprom.hex.HexFormat"}));
    EXPECT_EQ(ReadBytes(*m_services.m_promptAnswer), SerializeFormatTable(NamedTable()));
    EXPECT_TRUE(m_view.m_hints.empty());
    EXPECT_TRUE(m_services.m_failures.empty());
    EXPECT_FALSE(m_document.IsModified());
}

TEST_F(FormatCommandsTest, SaveAsCancelledWritesNothing) {
    m_document.OnSaveFormatAs();
    EXPECT_TRUE(std::filesystem::is_empty(m_userFolder.Path()));
    EXPECT_TRUE(m_services.m_failures.empty());
}

TEST_F(FormatCommandsTest, SaveAsIntoMissingFolderIsReported) {
    m_services.m_promptAnswer = m_userFolder.File("fehlt/x.HexFormat");
    m_document.OnSaveFormatAs();
    ASSERT_EQ(m_services.m_failures.size(), 1u);
    EXPECT_NE(m_services.m_failures[0].find("fehlt/x.HexFormat"), std::string::npos);
    EXPECT_NE(m_services.m_failures[0].find("nicht gespeichert"), std::string::npos);
}

TEST_F(FormatCommandsTest, LoadFormatReplacesTableAndNotifiesRows) {
    WriteBytes(m_userFolder.File("t.HexFormat"), SerializeFormatTable(NamedTable()));
    m_services.m_promptAnswer = m_userFolder.File("t.HexFormat");
    m_document.OnLoadFormat();
    EXPECT_EQ(m_document.m_formatTable, NamedTable());
    EXPECT_EQ(m_view.m_hints, std::vector<long>({1}));
    EXPECT_EQ(DefaultFormatTable(), CFormatTable(kEepromBytes, kBuiltInDescriptor));
}

TEST_F(FormatCommandsTest, LoadFormatFailuresKeepTableReportAndStillNotify) {
    WriteBytes(m_userFolder.File("kurz.HexFormat"), std::string(100, 'x'));
    const struct {
        std::optional<std::string> answer;
        std::size_t nFailures;
    } cases[] = {
        {std::nullopt, 0},
        {m_userFolder.File("kurz.HexFormat"), 1},
        {m_userFolder.File("fehlt.HexFormat"), 2},
    };
    m_document.m_formatTable = NamedTable();
    for (const auto& c : cases) {
        m_services.m_promptAnswer = c.answer;
        m_document.OnLoadFormat();
        EXPECT_EQ(m_document.m_formatTable, NamedTable());
        EXPECT_EQ(m_services.m_failures.size(), c.nFailures);
    }
    EXPECT_EQ(m_view.m_hints, std::vector<long>({1, 1, 1}));
    EXPECT_NE(m_services.m_failures[0].find("100 Bytes"), std::string::npos);
    EXPECT_NE(m_services.m_failures[1].find("fehlt.HexFormat"), std::string::npos);
}

TEST_F(FormatCommandsTest, SaveAsDefaultThenLoadDefaultInAnotherDocument) {
    m_document.m_formatTable = NamedTable();
    m_document.OnSaveFormatAsDefault();
    EXPECT_TRUE(m_services.m_failures.empty());
    EXPECT_EQ(ReadBytes(DefaultFile()), SerializeFormatTable(NamedTable()));
    EXPECT_TRUE(m_view.m_hints.empty());

    ResetDefaultFormatTable();
    CQuarnelstoneDoc other;
    CRecordingView otherView;
    other.AddView(&otherView);
    other.OnLoadDefaultFormat();
    EXPECT_EQ(other.m_formatTable, NamedTable());
    EXPECT_EQ(otherView.m_hints, std::vector<long>({1}));
}

TEST_F(FormatCommandsTest, SaveAsDefaultThatCannotWriteKeepsTableInMemoryAndSays) {
    m_services.m_strExecutableFolder = m_exeFolder.Folder() + "fehlt/";
    m_document.m_formatTable = NamedTable();
    m_document.OnSaveFormatAsDefault();
    EXPECT_EQ(DefaultFormatTable(), NamedTable());
    ASSERT_EQ(m_services.m_failures.size(), 1u);
    EXPECT_NE(m_services.m_failures[0].find(m_exeFolder.Folder() + "fehlt/DefaultHexFileFormat"),
              std::string::npos);
    EXPECT_NE(m_services.m_failures[0].find("nonexistent-quarnelstone-user/DefaultHexFileFormat"),
              std::string::npos);

    // Without a readable default file the table in memory is what the next one gets.
    CQuarnelstoneDoc other;
    other.OnLoadDefaultFormat();
    EXPECT_EQ(other.m_formatTable, NamedTable());
}

TEST_F(FormatCommandsTest, LoadDefaultPrefersAReadableFileOverMemory) {
    WriteBytes(DefaultFile(), SerializeFormatTable(NamedTable()));
    DefaultFormatTable()[9] = Descriptor(1, 0, 0, "nurImSpeich");
    m_document.OnLoadDefaultFormat();
    EXPECT_EQ(m_document.m_formatTable, NamedTable());
    EXPECT_TRUE(m_services.m_failures.empty()) << "the implicit read stays silent";
}

} // namespace

namespace {

// A system install: the executable's folder cannot be written, so the default goes to
// the user's data folder and is read from there, unless a file beside the executable
// exists, which comes first.
TEST_F(FormatCommandsTest, DefaultFallsBackToUserFolder) {
    CTempFolder dataHome;
    m_services.m_strUserDataFolder = dataHome.Folder() + "quarnelstone/";
    m_services.m_strExecutableFolder = m_exeFolder.Folder() + "schreibgeschuetzt/";
    m_document.m_formatTable = NamedTable();
    m_document.OnSaveFormatAsDefault();
    EXPECT_TRUE(m_services.m_failures.empty());
    EXPECT_EQ(ReadBytes(m_services.m_strUserDataFolder + "DefaultHexFileFormat.HexFormat"),
              SerializeFormatTable(NamedTable()));

    ResetDefaultFormatTable();
    CQuarnelstoneDoc fromUser;
    ASSERT_TRUE(fromUser.OnNewDocument());
    EXPECT_EQ(fromUser.m_formatTable, NamedTable());

    std::filesystem::create_directory(m_services.m_strExecutableFolder);
    const CFormatTable besideTable(kEepromBytes, Descriptor(1, 0, 0, "neben"));
    WriteBytes(DefaultFormatFilePath(), SerializeFormatTable(besideTable));
    CQuarnelstoneDoc fromBeside;
    ASSERT_TRUE(fromBeside.OnNewDocument());
    EXPECT_EQ(fromBeside.m_formatTable, besideTable);
}

} // namespace
