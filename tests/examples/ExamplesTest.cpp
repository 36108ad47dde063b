#include <cstring>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include "../core/TestSupport.h"
#include "codec/CellEdit.h"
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

// An example image opened as the program opens it: calibration.hex brings its own
// format file along; the others are given the same format.
class CExample {
public:
    explicit CExample(const std::string& strFile) {
        m_report = m_doc.SerializeLoad(ReadBytes(kExamples + "/" + strFile));
        m_bFormatRead = !m_doc.LoadCompanionFormat(kExamples + "/" + strFile).strPath.empty() ||
                        m_doc.LoadFormat(kExamples + "/calibration.HexFormat").bOk;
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
    EXPECT_EQ(example.m_doc.ImageSize(), 0x39);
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
                                  {{"c.serialNo", "2406117"},
                                   {"c.baudRate", "115200"},
                                   {"c.o.x", "-12"},
                                   {"c.o.y", "7"},
                                   {"c.o.z", "-3"},
                                   {"c.gain", "1017"},
                                   {"runCounter", "1234567"},
                                   {"hwRevision", "3"},
                                   {"calFlags", "1"},
                                   {"tempOffset", "-2"},
                                   {"displayUnit", "1"},
                                   {"alarmThresh", "38.5"},
                                   {"tempScale", "0.9875"},
                                   {"deviceLa[0]", "76"},
                                   {"deviceLa[5]", "0"},
                                   {"loggingEnab", "1"}}},
                      // The firmware's own initial values.
                      ExampleCase{"factory",
                                  "factory.hex",
                                  0,
                                  {{"c.serialNo", "2406117"},
                                   {"c.baudRate", "9600"},
                                   {"c.o.x", "0"},
                                   {"c.gain", "1000"},
                                   {"runCounter", "0"},
                                   {"displayUnit", "0"},
                                   {"alarmThresh", "42.5"},
                                   {"channelE[0]", "1"},
                                   {"tempScale", "0.9875"},
                                   {"deviceLa[0]", "83"},
                                   {"deviceLa[5]", "82"},
                                   {"loggingEnab", "1"}}},
                      // One flipped byte: read all the same, the damage shows in the baud rate.
                      ExampleCase{"damaged", "damaged.hex", 1, {{"c.baudRate", "115456"}}}),
    CaseName());

TEST(ExampleWalkThrough, NamingEditingAndSavingGiveTheFilesTheReadmeShows) {
    CExample example("calibration.hex");
    ASSERT_TRUE(example.m_bFormatRead);
    EXPECT_FALSE(example.m_doc.IsFormatModified());
    CTempFolder folder;

    // c.o.x is renamed; the format, not the image, is modified by that.
    example.Type(0x08, kColName, "OffsetX");
    EXPECT_EQ(example.Find("c.o.x"), -1);
    EXPECT_EQ(example.Row(0x08).Text(kColDez), "-12");
    EXPECT_TRUE(example.m_doc.IsFormatModified());
    example.Type(4, kColDez, "57600");
    // The float takes a decimal comma.
    ASSERT_EQ(example.Find("alarmThresh"), 0x19);
    example.Type(0x19, kColDez, "37,5");
    EXPECT_EQ(example.Row(0x19).Text(kColHex), "42160000");

    std::string strSaved;
    ASSERT_TRUE(example.m_doc.SerializeStore([&](std::string_view text) {
        strSaved = text;
        return true;
    }));
    // Worked out by hand: 57600 is 00 E1 00 00 little-endian, 37.5 as a float 42160000,
    // little-endian 00 00 16 42 from 0x19 on; the records from 0x20 on are the file's own
    // but for the firmware's CRC-16/MODBUS at 0x37, which python3-crccheck gives as 0x1EF5
    // over these bytes.
    EXPECT_EQ(strSaved, ":10000000E5B6240000E10000F4FF0700FDFFF9035E\r\n"
                        ":1000100087D612000301FE01000000164201010014\r\n"
                        ":100020000000F2052A01000000CDCC7C3F1B4C41B2\r\n"
                        ":09003000422D3700000001F51E0D\r\n"
                        ":00000001FF");

    ASSERT_TRUE(example.m_doc.SaveFormat(folder.File("calibration.HexFormat")).bOk);
    EXPECT_FALSE(example.m_doc.IsFormatModified());
    CFormatTable reread(kEepromBytes, kBuiltInDescriptor);
    ASSERT_TRUE(ReadFormatFile(folder.File("calibration.HexFormat"), reread).bOk);
    EXPECT_STREQ(reread[0x08].szName, "OffsetX");
    EXPECT_STREQ(reread[0x10].szName, "runCounter");
    EXPECT_EQ(reread[0x10].bLittleEndian, 1);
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
         {"calibration.hex", "calibration.HexFormat", "calibration.HexLayout", "factory.hex",
          "damaged.hex", "cut.hex", "firmware.hex", "calibration-v2.HexFormat",
          "calibration-v2.HexLayout", "factory-v2.hex"})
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
    EXPECT_EQ(format.table[0x29], Descriptor(3, 1, 1, "tempScale"));
    EXPECT_EQ(format.table[0x2E], Descriptor(0, 1, 1, "deviceLa[0]"));
    EXPECT_EQ(format.table[0x36], Descriptor(0, 1, 0, "loggingEnab"));
    // The avr-libc section marker is named as left out; the 8-byte counter and the bit
    // fields have no type in a format.
    const std::vector<std::string> expectedNotes = {
        "__eeprom: ", "operatingSeconds: Ganzzahl mit 8 Bytes", "linkFlags.ready: Bitfeld (1 Bit)",
        "linkFlags.mode: Bitfeld (2 Bit)", "linkFlags.retries: Bitfeld (3 Bit)"};
    ASSERT_EQ(format.notes.size(), expectedNotes.size());
    for (std::size_t n = 0; n < expectedNotes.size(); ++n)
        EXPECT_TRUE(format.notes[n].starts_with(expectedNotes[n])) << format.notes[n];
    // Nothing of the block is left unnamed but the counter and the byte of bit fields.
    EXPECT_STREQ(format.table[0x21].szName, "");
    EXPECT_STREQ(format.table[0x2D].szName, "");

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
    for (const char* pszElf : {"sensor-firmware.elf", "sensor-firmware-v2.elf"})
        EXPECT_TRUE(ReadBytes(folder.File(pszElf)) == ReadBytes(kExamples + "/" + pszElf))
            << "examples/" << pszElf << " is not what make-firmware.sh makes of its source";
}

// The example format is the firmware's: what from-elf makes of the ELF file, unchanged.
TEST(ExampleFirmware, DescribesTheBlockTheExampleFormatDescribes) {
    const CFirmwareReadResult read =
        ReadFirmwareLayout(kExamples + "/sensor-firmware.elf", kDefaultFirmwareSection);
    ASSERT_TRUE(std::holds_alternative<CFirmwareLayout>(read));
    const CFirmwareFormat format = MakeFirmwareFormat(
        std::get<CFirmwareLayout>(read), CFormatTable(kEepromBytes, kBuiltInDescriptor));
    CFormatTable shipped(kEepromBytes, kBuiltInDescriptor);
    ASSERT_TRUE(ReadFormatFile(kExamples + "/calibration.HexFormat", shipped).bOk);
    for (int a = 0; a < kEepromBytes; ++a)
        ASSERT_EQ(shipped[a], format.table[a]) << "address " << a;
}

} // namespace
