#include <cstring>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include "../core/TestSupport.h"
#include "codec/RowColumn.h"
#include "codec/VariableCodec.h"
#include "codec/VariableTypes.h"
#include "document/CQuarnelstoneDoc.h"
#include "document/FormatFile.h"
#include "firmware/ElfLayoutReader.h"
#include "firmware/FirmwareFormat.h"

extern char** environ;

namespace {

const std::string kExamples = QUARNELSTONE_EXAMPLES_DIR;

// An example image opened as the program opens it, with the example format loaded.
class CExample {
public:
    explicit CExample(const std::string& strFile) {
        m_report = m_doc.SerializeLoad(ReadBytes(kExamples + "/" + strFile));
        m_bFormatRead = m_doc.LoadFormat(kExamples + "/calibration.HexFormat").bOk;
    }

    // Address of the variable of that name; -1 when none has it.
    int Find(const char* pszName) const {
        for (int a = 0; a < kEepromBytes; ++a)
            if (std::strncmp(m_doc.Variable(a).szName, pszName,
                             sizeof(VariableDescriptor::szName)) == 0)
                return a;
        return -1;
    }

    RowCellTexts Row(int nAddress) {
        return FormatRowCells(m_doc.Variable(nAddress), static_cast<std::uint16_t>(nAddress),
                              ConstVariableBytes(m_doc.Image()).subspan(nAddress));
    }

    // Types text into a cell of the row at nAddress, as the program does: the codec
    // works on copies, and the document takes what changed.
    void Type(int nAddress, int nColumn, std::string_view text) {
        const auto nAt = static_cast<std::uint32_t>(nAddress);
        VariableDescriptor descriptor = m_doc.Variable(nAt);
        std::array<std::uint8_t, kWidestVariableBytes> bytes{};
        std::copy_n(m_doc.Image().begin() + nAddress, bytes.size(), bytes.begin());
        ApplyCellEdit(nColumn, text, descriptor, bytes);
        m_doc.SetVariable(nAt, descriptor);
        m_doc.SetBytes(nAt, bytes);
    }

    CQuarnelstoneDoc m_doc;
    HexReadReport m_report;
    bool m_bFormatRead = false;
};

struct ExampleCase {
    const char* pszName;
    const char* pszFile;
    std::size_t nChecksumErrors;
    // Name and the text of its "dez" cell, as the README's walk-through shows them.
    std::vector<std::pair<const char*, const char*>> values;
};

// Test names stay readable in ctest's listing.
void PrintTo(const ExampleCase& c, std::ostream* pOut) {
    *pOut << c.pszFile;
}

class ExampleFile : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(ExampleFile, ReadsWithTheValuesTheReadmeShows) {
    const ExampleCase& c = GetParam();
    CExample example(c.pszFile);
    ASSERT_TRUE(example.m_bFormatRead);
    EXPECT_EQ(example.m_doc.ImageSize(), 32);
    EXPECT_EQ(example.m_doc.StartAddress(), 0u);
    EXPECT_EQ(example.m_doc.RecordLengthExponent(), 4);
    EXPECT_EQ(example.m_report.nChecksumErrors, c.nChecksumErrors);
    for (const auto& [pszVariable, pszDez] : c.values) {
        const int nAddress = example.Find(pszVariable);
        ASSERT_GE(nAddress, 0) << pszVariable;
        EXPECT_EQ(example.Row(nAddress).Text(kColDez), pszDez) << pszVariable;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ExampleFile,
    ::testing::Values(ExampleCase{"calibration",
                                  "calibration.hex",
                                  0,
                                  {{"SerialNo", "2406117"},
                                   {"BaudRate", "115200"},
                                   {"OffsetX", "-12"},
                                   {"OffsetY", "7"},
                                   {"OffsetZ", "-3"},
                                   {"Gain", "1017"},
                                   {"RunCounter", "1234567"},
                                   {"HwRevision", "3"},
                                   {"CalFlags", "1"},
                                   {"TempScale", "0.9875"}}},
                      ExampleCase{"factory",
                                  "factory.hex",
                                  0,
                                  {{"SerialNo", "2406117"},
                                   {"BaudRate", "9600"},
                                   {"OffsetX", "0"},
                                   {"Gain", "1000"},
                                   {"RunCounter", "0"},
                                   {"TempScale", "1"}}},
                      // One flipped byte: read all the same, the damage shows in BaudRate.
                      ExampleCase{"damaged", "damaged.hex", 1, {{"BaudRate", "115456"}}}),
    CaseName());

TEST(ExampleWalkThrough, NamingEditingAndSavingGiveTheFilesTheReadmeShows) {
    CExample example("calibration.hex");
    ASSERT_TRUE(example.m_bFormatRead);
    CTempFolder folder;

    // The unnamed byte at 0x16 becomes a signed 8-bit TempOffset.
    ASSERT_EQ(example.Find("TempOffset"), -1);
    example.Type(0x16, kColName, "TempOffset");
    EXPECT_EQ(example.Row(0x16).Text(kColDez), "-2");
    example.Type(4, kColDez, "57600");
    // The float takes a decimal comma.
    const int nTempScale = example.Find("TempScale");
    ASSERT_EQ(nTempScale, 0x18);
    example.Type(0x18, kColDez, "1,0125");
    EXPECT_EQ(example.Row(0x18).Text(kColHex), "3F81999A");

    std::string strSaved;
    ASSERT_TRUE(example.m_doc.SerializeStore([&](std::string_view text) {
        strSaved = text;
        return true;
    }));
    // Worked out by hand: 57600 is 00 E1 00 00 little-endian, 1.0125 as a float
    // 3F81999A, little-endian 9A 99 81 3F.
    EXPECT_EQ(strSaved, ":10000000E5B6240000E10000F4FF0700FDFFF9035E\r\n"
                        ":100010000012D6870301FEFF9A99813FFFFFFFFF81\r\n"
                        ":00000001FF");

    ASSERT_TRUE(
        WriteFormatFile(folder.File("calibration.HexFormat"), example.m_doc.FormatTable()).bOk);
    CFormatTable reread(kEepromBytes, kBuiltInDescriptor);
    ASSERT_TRUE(ReadFormatFile(folder.File("calibration.HexFormat"), reread).bOk);
    EXPECT_STREQ(reread[0x16].szName, "TempOffset");
    EXPECT_STREQ(reread[0x10].szName, "RunCounter");
    EXPECT_EQ(reread[0x10].bLittleEndian, 0);
}

// The examples are the batch tool's own output: made again, they come out byte for
// byte the same, so a change in the tool or the writer shows here first.
TEST(ExampleFiles, AreWhatTheBatchToolMakesOfTheirScript) {
    CTempFolder folder;
    std::string strScript = kExamples + "/make-examples.sh";
    std::string strCli = QUARNELSTONE_CLI_EXECUTABLE;
    std::string strOut = folder.Path().string();
    std::string strBash = "bash";
    char* argv[] = {strBash.data(), strScript.data(), strCli.data(), strOut.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawnp(&pid, "bash", nullptr, nullptr, argv, environ), 0);
    int nStatus = 0;
    ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
    ASSERT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0);

    for (const char* pszFile :
         {"calibration.hex", "calibration.HexFormat", "factory.hex", "damaged.hex"})
        EXPECT_EQ(ReadBytes(folder.File(pszFile)), ReadBytes(kExamples + "/" + pszFile)) << pszFile;
}

// The example firmware gives the layout the README shows, and its source and script
// still make the file that is kept.
TEST(ExampleFirmware, GivesTheLayoutTheReadmeShows) {
    const std::string strElf = kExamples + "/sensor-firmware.elf";
    const CFirmwareReadResult read = ReadFirmwareLayout(strElf, kDefaultFirmwareSection);
    ASSERT_TRUE(std::holds_alternative<CFirmwareLayout>(read));
    const CFirmwareLayout& layout = std::get<CFirmwareLayout>(read);
    const CFirmwareFormat format =
        MakeFirmwareFormat(layout, CFormatTable(kEepromBytes, kBuiltInDescriptor));
    EXPECT_EQ(format.table[0x00], Descriptor(2, 1, 0, "c.serialNo"));
    EXPECT_EQ(format.table[0x08], Descriptor(1, 1, 1, "c.o.x"));
    EXPECT_EQ(format.table[0x16], Descriptor(0, 1, 1, "tempOffset"));
    EXPECT_EQ(format.table[0x19], Descriptor(3, 1, 1, "alarmThresh"));
    EXPECT_EQ(format.table[0x20], Descriptor(0, 1, 0, "channelE[3]"));
    // The avr-libc section marker is named as left out; the 8-byte counter has no type.
    ASSERT_EQ(format.notes.size(), 2u);
    EXPECT_TRUE(format.notes[0].starts_with("__eeprom: "));
    EXPECT_TRUE(format.notes[1].starts_with("operatingSeconds: Ganzzahl mit 8 Bytes"));

    CTempFolder folder;
    std::string strScript = kExamples + "/make-firmware.sh";
    std::string strOut = folder.Path().string();
    std::string strBash = "bash";
    char* argv[] = {strBash.data(), strScript.data(), strOut.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawnp(&pid, "bash", nullptr, nullptr, argv, environ), 0);
    int nStatus = 0;
    ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
    ASSERT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0);
    EXPECT_TRUE(ReadBytes(folder.File("sensor-firmware.elf")) == ReadBytes(strElf))
        << "examples/sensor-firmware.elf is not what make-firmware.sh makes of its source";
}

} // namespace
