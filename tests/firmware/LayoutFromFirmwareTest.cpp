/*
 * Checks the layout derived from firmware, from the debug information through the layout file to
 * the commands that use it. ReadFirmwareLayout and MakeFirmwareFormat give a layout that is
 * compared with a hand-written table, across compilers and DWARF versions, and then as text that
 * must survive a round trip. The command tests write a format with its layout beside it, change or
 * damage one of the two and watch how later commands treat the pair. LayoutCliTest starts from a
 * fresh image, format and layout for each test and runs vars, set, diff and show on them. The last
 * test covers how union members are marked.
 */
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "cli/CliCommands.h"
#include "codec/LayoutValueText.h"
#include "document/CQuarnelstoneDoc.h"
#include "document/FormatPair.h"
#include "document/LayoutFile.h"
#include "firmware/ElfLayoutReader.h"
#include "firmware/FirmwareFormat.h"
#include "tests/core/TestSupport.h"

// Kept outside the unnamed namespace because GoogleTest finds PrintTo through the namespace of the
// argument's type. Enumerators and extra keys appear as counts, and units or unions not at all, so
// two unequal entries can print alike.
void PrintTo(const CLayoutEntry& entry, std::ostream* pOut) {
    *pOut << entry.strName << " @" << entry.nAddress << "+" << entry.nBytes << " "
          << LayoutKindName(entry.kind) << (entry.bLittleEndian ? " LE" : " BE")
          << " s=" << entry.bSigned << " bits " << entry.nBitOffset << "+" << entry.nBitWidth
          << " enumerators " << entry.enumerators.size() << " keys " << entry.extraKeys.size();
}

void PrintTo(const CLayout& layout, std::ostream* pOut) {
    for (const CLayoutEntry& entry : layout.entries) {
        PrintTo(entry, pOut);
        *pOut << "\n";
    }
}

namespace {

std::string FirmwarePath(const std::string& strName) {
    return std::string(QUARNELSTONE_TEST_FIRMWARE_DIR) + "/" + strName;
}

// Returns an empty layout after reporting a read error, so callers must check the size or look for
// null before they use an entry.
CLayout LayoutOf(const std::string& strFile) {
    CFirmwareReadResult read = ReadFirmwareLayout(FirmwarePath(strFile), ".eeprom");
    if (const auto* pError = std::get_if<CFirmwareError>(&read)) {
        ADD_FAILURE() << pError->strMessage;
        return {};
    }
    const CFirmwareLayout& firmware = std::get<CFirmwareLayout>(read);
    // Starting from a table of built-in descriptors gives what a new format would get, without
    // anything handed on from an older one.
    return MakeFirmwareFormat(firmware, CFormatTable(kEepromBytes, kBuiltInDescriptor)).layout;
}

// What an entry says apart from where it lies, which differs between compilers.
struct EntryShape {
    std::string strName;
    LayoutKind kind;
    bool bSigned;
    std::uint32_t nBitOffset;
    std::uint32_t nBitWidth;
    std::vector<CLayoutEnumerator> enumerators;
    // The defaulted comparison takes in each field above, so a field added here is compared in all
    // builds at once.
    friend bool operator==(const EntryShape&, const EntryShape&) = default;
};

// Keeps the order of the entries, which the callers rely on when they compare two lists index by
// index.
std::vector<EntryShape> Shapes(const CLayout& layout) {
    std::vector<EntryShape> shapes;
    for (const CLayoutEntry& e : layout.entries)
        shapes.push_back({e.strName, e.kind, e.IsSigned(), e.nBitOffset, e.nBitWidth,
                          e.enumerators});
    return shapes;
}

// Lives beside EntryShape in the unnamed namespace, where GoogleTest looks for it. The enumerators
// take part in the comparison but are not printed.
void PrintTo(const EntryShape& shape, std::ostream* pOut) {
    *pOut << shape.strName << " " << LayoutKindName(shape.kind) << " s=" << shape.bSigned
          << " bits " << shape.nBitOffset << "+" << shape.nBitWidth;
}

// Fields not named here keep the defaults of CLayoutEntry, so the expected entries also pin down
// that a plain variable has no bit place, enumerators, extra keys or unions.
CLayoutEntry Entry(std::string strName, std::uint32_t nAddress, std::uint32_t nBytes,
                   LayoutKind kind, bool bSigned = false) {
    CLayoutEntry entry;
    entry.strName = std::move(strName);
    entry.nAddress = nAddress;
    entry.nBytes = nBytes;
    entry.kind = kind;
    entry.bSigned = bSigned;
    return entry;
}

// nAddress and nBytes describe the storage that is read, nOffset counts from its lowest bit. An
// offset of 3 with a width of 3 means bits 3 to 5.
CLayoutEntry Bits(std::string strName, std::uint32_t nAddress, std::uint32_t nBytes,
                  std::uint32_t nOffset, std::uint32_t nWidth, bool bSigned = false) {
    CLayoutEntry entry = Entry(std::move(strName), nAddress, nBytes, LayoutKind::BitField, bSigned);
    entry.nBitOffset = nOffset;
    entry.nBitWidth = nWidth;
    return entry;
}

// The size is fixed at 2 bytes, which suits the AVR table alone. Other builds are compared through
// Shapes, which drops the size.
CLayoutEntry Enumeration(std::string strName, std::uint32_t nAddress, bool bSigned,
                         std::vector<CLayoutEnumerator> enumerators) {
    CLayoutEntry entry = Entry(std::move(strName), nAddress, 2, LayoutKind::Enum, bSigned);
    entry.enumerators = std::move(enumerators);
    return entry;
}

// kinds_layout.c as avr-gcc lays it out: no alignment, 2-byte enumerations.
CLayout ExpectedAvrKinds() {
    CLayout layout;
    // The addresses follow from the sizes without gaps: mode takes 0x00 and 0x01, link.rate 0x02
    // and 0x03, the three flags share 0x04, and serialNumber starts at 0x05. The byte array gives
    // an entry per element, while the text stays one entry. wide.high covers bits 4 to 13 and so
    // crosses a byte boundary, which is why its storage is 2 bytes.
    layout.entries = {
        Enumeration("mode", 0x00, false, {{"MODE_OFF", 0}, {"MODE_ON", 1}, {"MODE_AUTO", 5}}),
        Entry("link.rate", 0x02, 2, LayoutKind::Uint),
        Bits("link.flags.ready", 0x04, 1, 0, 1),
        Bits("link.flags.mode", 0x04, 1, 1, 2),
        Bits("link.flags.trim", 0x04, 1, 3, 3, true),
        Entry("serialNumber", 0x05, 8, LayoutKind::Uint),
        Entry("offsetNanoseconds", 0x0D, 8, LayoutKind::Int),
        Entry("label", 0x15, 8, LayoutKind::Text),
        Entry("enabled", 0x1D, 1, LayoutKind::Bool),
        Entry("gain", 0x1E, 4, LayoutKind::Float),
        Entry("alarmThreshold", 0x22, 2, LayoutKind::Uint),
        Entry("calibrationOffset", 0x24, 2, LayoutKind::Int),
        Entry("rawBytes[0]", 0x26, 1, LayoutKind::Uint),
        Entry("rawBytes[1]", 0x27, 1, LayoutKind::Uint),
        Enumeration("trim", 0x28, true, {{"TRIM_LOW", -2}, {"TRIM_ZERO", 0}, {"TRIM_HIGH", 2}}),
        Bits("wide.low", 0x2A, 2, 0, 4),
        Bits("wide.high", 0x2A, 2, 4, 10),
    };
    return layout;
}

TEST(LayoutFromFirmwareTest, AvrFirmwareGivesEachKindWithItsDetails) {
    const CLayout layout = LayoutOf("avr-kinds-dwarf4.elf");
    const CLayout expected = ExpectedAvrKinds();
    // Ends the test on a different count, since the loop below indexes both lists with the same
    // number.
    ASSERT_EQ(layout.entries.size(), expected.entries.size());
    for (std::size_t i = 0; i < expected.entries.size(); ++i)
        EXPECT_EQ(layout.entries[i], expected.entries[i]) << expected.entries[i].strName;
}

// DWARF 2 and 3 place bit fields by DW_AT_bit_offset, 4 and 5 by DW_AT_data_bit_offset;
// the host's compiler aligns and widens. Every build must say the same.
class LayoutAcrossBuildsTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LayoutAcrossBuildsTest, SaysWhatTheAvrBuildSays) {
    const CLayout layout = LayoutOf(GetParam() + ".elf");
    // Addresses and sizes are compared for the AVR builds alone. The check below, which leaves
    // them out, applies to the AVR and the host builds alike.
    if (GetParam().starts_with("avr")) {
        EXPECT_EQ(layout, ExpectedAvrKinds());
    }
    std::vector<EntryShape> shapes = Shapes(layout);
    std::vector<EntryShape> expected = Shapes(ExpectedAvrKinds());
    ASSERT_EQ(shapes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(shapes[i], expected[i]);
}

// The section's initial bytes read through each entry give what the source assigns:
// the bit fields' places and the byte order are right in every build.
TEST_P(LayoutAcrossBuildsTest, ReadsTheInitialValuesTheSourceAssigns) {
    // Does not use LayoutOf because the section's initial bytes are needed too, and that helper
    // returns just the layout.
    CFirmwareReadResult read = ReadFirmwareLayout(FirmwarePath(GetParam() + ".elf"), ".eeprom");
    // Must come before std::get, which throws if the result holds an error.
    ASSERT_TRUE(std::holds_alternative<CFirmwareLayout>(read));
    const CFirmwareLayout& firmware = std::get<CFirmwareLayout>(read);
    const CLayout layout =
        MakeFirmwareFormat(firmware, CFormatTable(kEepromBytes, kBuiltInDescriptor)).layout;
    // The values make a wrong place or byte order visible. The serial number is
    // 0x0123456789ABCDEF, with eight different bytes. wide holds 3 in its low 4 bits and 700 above
    // them, stored as 700 * 16 + 3 = 0x2BC3, so a field shifted by one bit reads differently.
    const std::map<std::string, std::string> expected = {
        {"mode", "MODE_AUTO"},          {"link.rate", "9600"},
        {"link.flags.ready", "1"},      {"link.flags.mode", "2"},
        {"link.flags.trim", "-3"},      {"serialNumber", "81985529216486895"},
        {"offsetNanoseconds", "-5"},    {"label", "ABC"},
        {"enabled", "1"},               {"gain", "1.5"},
        {"alarmThreshold", "300"},      {"calibrationOffset", "-7"},
        {"rawBytes[0]", "1"},           {"rawBytes[1]", "2"},
        {"trim", "TRIM_LOW"},           {"wide.low", "3"},
        {"wide.high", "700"},
    };
    std::map<std::string, std::string> shown;
    for (const CLayoutEntry& entry : layout.entries)
        shown[entry.strName] =
            LayoutValueText(entry, std::span(firmware.initialBytes).subspan(entry.nAddress));
    // Comparing whole maps also catches a variable that is missing or one that nobody expected.
    EXPECT_EQ(shown, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Builds, LayoutAcrossBuildsTest,
    ::testing::Values("avr-kinds-dwarf2", "avr-kinds-dwarf3", "avr-kinds-dwarf4", "avr-kinds-dwarf5",
                      "gcc-kinds-dwarf2", "gcc-kinds-dwarf3", "gcc-kinds-dwarf4",
                      "gcc-kinds-dwarf5"),
    [](const ::testing::TestParamInfo<std::string>& param) {
        // GoogleTest accepts just letters, digits and underscores in these names, so the dashes of
        // the file names are replaced.
        std::string strName = param.param;
        std::replace(strName.begin(), strName.end(), '-', '_');
        return strName;
    });

// Equal layouts alone would not show a change in spacing or key order, and equal texts alone would
// not show a field that is never written. Both are checked.
TEST(LayoutFromFirmwareTest, FileReadBackEqualsWhatWasWrittenByteForByte) {
    for (const char* pszFile : {"avr-kinds-dwarf4.elf", "gcc-kinds-dwarf5.elf", "avr.elf"}) {
        SCOPED_TRACE(pszFile);
        const CLayout layout = LayoutOf(pszFile);
        const std::string strText = LayoutText(layout);
        const CLayoutReadResult read = ParseLayoutText(strText);
        ASSERT_TRUE(read.bOk) << read.strReason << "\n" << strText;
        EXPECT_EQ(read.layout, layout);
        EXPECT_EQ(LayoutText(read.layout), strText);
    }
}

struct CommandRun {
    int nExitCode = -1;
    std::string strOut;
    std::string strErr;
};

// Takes the full command line, subcommand included, because these tests call several commands. It
// runs in process and catches both streams.
CommandRun RunTool(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    const int nExitCode = RunCommandLine(args, out, err);
    return {nExitCode, out.str(), err.str()};
}

// Binary mode keeps line ends as they are. A file that cannot be opened gives an empty string, so
// a comparison of two texts does not by itself prove that the file exists.
std::string FileText(const std::string& strPath) {
    std::ifstream file(strPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class FromElfLayoutTest : public ::testing::Test {
protected:
    CTempFolder m_folder;
    CFakeServices m_services;
};

TEST_F(FromElfLayoutTest, WritesTheLayoutBesideTheFormatAndLeavesTheFormatAsBefore) {
    const std::string strFormat = m_folder.File("kinds.HexFormat");
    const CommandRun run =
        RunTool({"format", "from-elf", FirmwarePath("avr-kinds-dwarf4.elf"), "-o", strFormat});
    ASSERT_EQ(run.nExitCode, 0) << run.strErr;
    // No option names the layout: its path is that of the format with another extension.
    const CLayoutReadResult read = ReadLayoutFile(m_folder.File("kinds.HexLayout"));
    ASSERT_TRUE(read.bOk) << read.strReason;
    EXPECT_EQ(read.layout, ExpectedAvrKinds());

    CFirmwareReadResult firmware =
        ReadFirmwareLayout(FirmwarePath("avr-kinds-dwarf4.elf"), ".eeprom");
    const CFirmwareFormat format = MakeFirmwareFormat(std::get<CFirmwareLayout>(firmware),
                                                      CFormatTable(kEepromBytes, kBuiltInDescriptor));
    // The format must consist of exactly the bytes that the table alone gives, so the layout
    // leaves no trace in it.
    EXPECT_EQ(FileText(strFormat), SerializeFormatTable(format.table));
}

// A unit, limits and a description as a user gives them, beside a key this program
// does not know.
void AddUsersKeys(CLayoutEntry& entry) {
    entry.physical.strUnit = "°C";
    entry.physical.factor = 0.1;
    entry.physical.offset = -40;
    entry.physical.min = -40;
    entry.physical.max = 125.5;
    entry.physical.strDescription = "Alarm ab";
    entry.extraKeys = {{"note", "{\"de\":\"Alarm ab\"}"}};
}

TEST_F(FromElfLayoutTest, IntoKeepsWhatTheUserAddedAndNamesWhatIsGone) {
    const std::string strFormat = m_folder.File("kinds.HexFormat");
    ASSERT_EQ(RunTool({"format", "from-elf", FirmwarePath("avr-kinds-dwarf4.elf"), "-o", strFormat})
                  .nExitCode,
              0);
    const std::string strLayout = m_folder.File("kinds.HexLayout");
    CLayout edited = ReadLayoutFile(strLayout).layout;
    // A key of the file itself, not of a variable. It has to be handed on in the same way.
    edited.extraKeys["project"] = "\"Heizung\"";
    for (CLayoutEntry& entry : edited.entries)
        if (entry.strName == "alarmThreshold")
            AddUsersKeys(entry);
    // The rename leaves the old layout with a name that the firmware does not have and without one
    // that it has. The run must report the first and bring back the second.
    for (CLayoutEntry& entry : edited.entries)
        if (entry.strName == "calibrationOffset")
            entry.strName = "oldOffset";
    ASSERT_TRUE(WriteLayoutFile(strLayout, edited).bOk);

    const CommandRun run =
        RunTool({"format", "from-elf", FirmwarePath("avr-kinds-dwarf4.elf"), "--into", strFormat});
    ASSERT_EQ(run.nExitCode, 0) << run.strErr;
    EXPECT_NE(run.strErr.find("Hinweis: oldOffset: steht im bisherigen Layout"),
              std::string::npos)
        << run.strErr;
    const CLayoutReadResult read = ReadLayoutFile(strLayout);
    ASSERT_TRUE(read.bOk) << read.strReason;
    // The expected result is the firmware's own layout plus the user's keys. oldOffset is gone and
    // calibrationOffset is back, without anything carried over from the renamed entry.
    CLayout expected = ExpectedAvrKinds();
    expected.extraKeys["project"] = "\"Heizung\"";
    for (CLayoutEntry& entry : expected.entries)
        if (entry.strName == "alarmThreshold")
            AddUsersKeys(entry);
    EXPECT_EQ(read.layout, expected);
}

TEST_F(FromElfLayoutTest, DamagedLayoutBesideIntoStopsBeforeAnythingIsWritten) {
    const std::string strFormat = m_folder.File("kinds.HexFormat");
    // The pair comes from avr.elf and the later runs use another firmware, so a format written
    // despite the damage would differ from the copy taken here.
    ASSERT_EQ(RunTool({"format", "from-elf", FirmwarePath("avr.elf"), "-o", strFormat}).nExitCode, 0);
    const std::string strBefore = FileText(strFormat);
    {
        // The text breaks off inside an array and is no valid JSON. The inner block closes the
        // stream, so the bytes are in the file before it is read again.
        std::ofstream damaged(m_folder.File("kinds.HexLayout"), std::ios::binary);
        damaged << "{\"format\": \"quarnelstone-layout\", \"version\": 1, \"variables\": [";
    }
    const std::string strDamaged = FileText(m_folder.File("kinds.HexLayout"));
    // Every command that writes a pair there refuses, whether it reads the layout to
    // hand it on (--into) or would write a new one (-o).
    for (const char* pszTarget : {"--into", "-o"}) {
        const CommandRun run =
            RunTool({"format", "from-elf", FirmwarePath("avr-kinds-dwarf4.elf"), pszTarget, strFormat});
        EXPECT_NE(run.nExitCode, 0) << pszTarget;
        EXPECT_NE(run.strErr.find("kein gültiges JSON"), std::string::npos) << run.strErr;
        EXPECT_NE(run.strErr.find("nichts geschrieben"), std::string::npos) << run.strErr;
        EXPECT_EQ(FileText(strFormat), strBefore) << pszTarget;
        EXPECT_EQ(FileText(m_folder.File("kinds.HexLayout")), strDamaged) << pszTarget;
    }
    // A command on the format alone changes it and leaves the layout as it is.
    const CommandRun define =
        RunTool({"format", "define", strFormat, "0x30", "Neu", "--type", "8"});
    EXPECT_EQ(define.nExitCode, 0) << define.strErr;
    EXPECT_NE(define.strErr.find("bleibt, wie sie ist"), std::string::npos) << define.strErr;
    EXPECT_NE(FileText(strFormat), strBefore);
    // The damaged text must survive this too, so that a user can still repair it by hand.
    EXPECT_EQ(FileText(m_folder.File("kinds.HexLayout")), strDamaged);
}

// The layout names the format it was saved with: a change of the format alone saves it
// again, so the pair still belongs together, while a format replaced by hand is told
// apart and its layout is not used.
TEST_F(FromElfLayoutTest, APairStaysTogetherAndAMixedOneIsNamed) {
    // Format and image share the name kinds, which is how vars finds the format when no option
    // names it.
    const std::string strFormat = m_folder.File("kinds.HexFormat");
    const std::string strImage = m_folder.File("kinds.hex");
    ASSERT_EQ(RunTool({"format", "from-elf", FirmwarePath("avr-kinds-dwarf4.elf"), "-o", strFormat,
                       "--image", strImage})
                  .nExitCode,
              0);
    // Changes the format through the tool, which must save the layout again with it. The state
    // checked next would otherwise no longer be Read.
    ASSERT_EQ(RunTool({"format", "define", strFormat, "0x30", "Neu", "--type", "8"}).nExitCode, 0);
    EXPECT_EQ(ReadFormatPair(strFormat).layout.state, CompanionLayoutState::Read);
    const CommandRun together = RunTool({"vars", strImage});
    EXPECT_EQ(together.nExitCode, 0) << together.strErr;
    EXPECT_EQ(together.strErr.find("anderen Format-Datei"), std::string::npos) << together.strErr;

    CFormatTable other(kEepromBytes, kBuiltInDescriptor);
    // Writes the format directly, past the commands that keep the pair together. The layout beside
    // it now names a format that is no longer there.
    ASSERT_TRUE(WriteFormatFile(strFormat, other).bOk);
    const CommandRun mixed = RunTool({"vars", strImage});
    EXPECT_NE(mixed.strErr.find("wurde mit einer anderen Format-Datei gespeichert"),
              std::string::npos)
        << mixed.strErr;
    // The mismatch is reported and the layout left out. The exit code is not fixed here.
    EXPECT_NE(mixed.strErr.find("bleibt unbeachtet"), std::string::npos) << mixed.strErr;
}

} // namespace

namespace {

// The batch tool on kinds_layout.c's image, with the format and the layout beside it.
class LayoutCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The files come from the command itself. If this fails, the ASSERT in SetUp keeps
        // GoogleTest from running the test body on files that are not there.
        const CommandRun run = RunTool({"format", "from-elf", FirmwarePath("avr-kinds-dwarf4.elf"),
                                        "-o", Format(), "--image", Image()});
        ASSERT_EQ(run.nExitCode, 0) << run.strErr;
    }

    std::string Format() const { return m_folder.File("kinds.HexFormat"); }
    std::string Image() const { return m_folder.File("kinds.hex"); }

    // Returns a copy of the whole EEPROM, because the document ends with the function. Comparing
    // two of these covers the addresses outside the section as well.
    static std::array<std::uint8_t, kEepromBytes> ImageOf(const std::string& strPath) {
        CQuarnelstoneDoc document;
        document.SerializeLoad(FileText(strPath));
        return document.Image();
    }

    CTempFolder m_folder;
    CFakeServices m_services;
};

TEST_F(LayoutCliTest, VarsListsEachVariableWithItsKindValueAndNumber) {
    const CommandRun run = RunTool({"vars", Image(), "--format", Format(), "--json"});
    ASSERT_EQ(run.nExitCode, 0) << run.strErr;
    // value is always text, raw depends on the kind. The serial number's raw value is a string,
    // since it lies above 2 to the power of 53 and a JSON reader working with doubles would lose
    // digits. A text's raw value is its 8 stored bytes in hex: 41 42 43 for ABC, then zeros.
    for (const char* pszLine :
         {R"({"name": "mode", "address": "0x0000", "kind": "enum", "value": "MODE_AUTO", "raw": 5})",
          R"({"name": "link.flags.trim", "address": "0x0004", "kind": "bitfield", "value": "-3", "raw": -3})",
          R"({"name": "serialNumber", "address": "0x0005", "kind": "uint", "value": "81985529216486895", "raw": "81985529216486895"})",
          R"({"name": "label", "address": "0x0015", "kind": "text", "value": "ABC", "raw": "4142430000000000"})",
          R"({"name": "enabled", "address": "0x001D", "kind": "bool", "value": "1", "raw": 1})",
          R"({"name": "gain", "address": "0x001E", "kind": "float", "value": "1.5", "raw": 1.5})",
          R"({"name": "trim", "address": "0x0028", "kind": "enum", "value": "TRIM_LOW", "raw": -2})"})
        EXPECT_NE(run.strOut.find(pszLine), std::string::npos) << pszLine << "\n" << run.strOut;

    const CommandRun text = RunTool({"vars", Image(), "--format", Format()});
    EXPECT_TRUE(text.strOut.starts_with("Name\tAdd\tArt\tWert\tRoh\nmode\t0x0000\tenum\tMODE_AUTO\t5\n"))
        << text.strOut;
    // Without --format, the image's own format file and the layout beside it are taken.
    EXPECT_EQ(RunTool({"vars", Image()}).strOut, text.strOut);
    // An image with no format file beside it has no variables to list.
    const std::string strAlone = m_folder.File("alone.hex");
    // Copies the image alone. Under its new name it has no format beside it, although
    // kinds.HexFormat lies in the same folder.
    std::filesystem::copy_file(Image(), strAlone);
    const CommandRun alone = RunTool({"vars", strAlone});
    EXPECT_EQ(alone.nExitCode, 2) << alone.strErr;
    EXPECT_TRUE(alone.strOut.empty()) << alone.strOut;
}

TEST_F(LayoutCliTest, SetChangesExactlyTheBytesAndBitsNamed) {
    const std::string strOut = m_folder.File("set.hex");
    // Seven assignments in one call: by name, by enumerator, to single bits, as true/false word
    // and by address, where 0x000D stands for the variable that begins there.
    const CommandRun run =
        RunTool({"set", Image(), "--format", Format(), "-o", strOut, "mode=MODE_ON",
                 "link.flags.ready=0", "link.flags.trim=2", "label=Hallo",
                 "serialNumber=18446744073709551614", "0x000D=0x10", "enabled=false"});
    ASSERT_EQ(run.nExitCode, 0) << run.strErr;
    // Starts from the original image and changes just the bytes expected to differ, so the
    // comparison below also fails if any other byte was touched.
    std::array<std::uint8_t, kEepromBytes> expected = ImageOf(Image());
    expected[0x00] = 1; // MODE_ON, the high byte stays 0
    expected[0x04] = 0b010'10'0; // ready 0, mode 2 kept, trim 2
    // The text is shorter than its 8 bytes, and the rest is filled with zeros.
    const std::uint8_t hallo[8] = {'H', 'a', 'l', 'l', 'o', 0, 0, 0};
    std::copy(std::begin(hallo), std::end(hallo), expected.begin() + 0x15);
    // 18446744073709551614 is two below 2 to the power of 64, so its bytes are all FF apart from
    // the lowest, FE, which comes first.
    std::fill(expected.begin() + 0x05, expected.begin() + 0x0D, 0xFF);
    expected[0x05] = 0xFE;
    // The variable takes 8 bytes and held -5, whose upper bytes are FF. Writing 0x10 must clear
    // them, not just replace the byte at the given address.
    std::fill(expected.begin() + 0x0D, expected.begin() + 0x15, 0x00);
    expected[0x0D] = 0x10;
    expected[0x1D] = 0;
    EXPECT_EQ(ImageOf(strOut), expected);

    const CommandRun diff = RunTool({"diff", Image(), strOut, "--format", Format()});
    // diff returns 1 when it finds differences and 0 when the images agree, as the last check of
    // this test shows.
    EXPECT_EQ(diff.nExitCode, 1) << diff.strErr;
    EXPECT_NE(diff.strOut.find("0000\tmode\tMODE_AUTO\tMODE_ON\t05 00\t01 00\n"), std::string::npos)
        << diff.strOut;
    // The byte goes from 0x2D to 0x14. In bits that is 101'10'1 to 010'10'0: trim from -3 to 2,
    // mode 2 in both, ready from 1 to 0.
    EXPECT_NE(diff.strOut.find("0004\tlink.flags.trim\t-3\t2\t2D\t14\n"), std::string::npos)
        << diff.strOut;
    // Its byte changed but its own two bits did not, so it must not be listed. A comparison by
    // bytes would show it.
    EXPECT_EQ(diff.strOut.find("link.flags.mode"), std::string::npos) << diff.strOut;
    EXPECT_EQ(RunTool({"diff", Image(), Image(), "--format", Format()}).nExitCode, 0);
}

TEST_F(LayoutCliTest, SetRefusesWholeWithTheCodecsReason) {
    const std::string strOut = m_folder.File("refused.hex");
    struct Refused {
        const char* pszAssignment;
        const char* pszMessage;
    };
    // Each value misses its limit in another way. The 8-byte text takes 7 characters, 4 needs
    // three bits where two are there, and 18446744073709551616 is one more than 64 bits can hold.
    for (const Refused& refused :
         {Refused{"mode=MODE_FAST", "Die Variable „mode“ an 0x0000: „MODE_FAST“ ist weder ein "
                                    "Name der Aufzählung (MODE_OFF, MODE_ON, MODE_AUTO) noch "
                                    "eine ganze Zahl"},
          Refused{"label=Zu lang!!", "Die Variable „label“ an 0x0015: „Zu lang!!“ hat 9 "
                                     "Zeichen; der Text nimmt höchstens 7"},
          Refused{"link.flags.mode=4", "Die Variable „link.flags.mode“ an 0x0004: Wert 4 passt "
                                       "nicht in 2 Bit ohne Vorzeichen"},
          Refused{"serialNumber=18446744073709551616", "passt nicht in 64 Bit ohne Vorzeichen"},
          Refused{"label=Ω", "enthält Zeichen, die es in Windows-1252 nicht gibt"}}) {
        SCOPED_TRACE(refused.pszAssignment);
        // A valid assignment comes first. If the tool wrote what it had accepted up to the fault,
        // the output file would exist.
        const CommandRun run = RunTool({"set", Image(), "--format", Format(), "-o", strOut,
                                        "mode=MODE_ON", refused.pszAssignment});
        EXPECT_NE(run.nExitCode, 0);
        EXPECT_NE(run.strErr.find(refused.pszMessage), std::string::npos) << run.strErr;
        EXPECT_FALSE(std::filesystem::exists(strOut));
    }
}

TEST_F(LayoutCliTest, LayoutOptionAndDamagedLayoutBesideTheFormat) {
    const std::string strMoved = m_folder.File("elsewhere.json");
    // Moved, not copied, so that nothing lies beside the format when the next command looks there.
    std::filesystem::rename(m_folder.File("kinds.HexLayout"), strMoved);
    // Without its layout the format names the bytes by their short names only.
    const CommandRun bare = RunTool({"vars", Image(), "--format", Format()});
    ASSERT_EQ(bare.nExitCode, 0) << bare.strErr;
    EXPECT_EQ(bare.strOut.find("MODE_AUTO"), std::string::npos) << bare.strOut;
    // The same file under a free name works once it is given by --layout, so the lookup by name is
    // what failed before.
    const CommandRun named =
        RunTool({"vars", Image(), "--format", Format(), "--layout", strMoved});
    EXPECT_NE(named.strOut.find("MODE_AUTO"), std::string::npos) << named.strOut;

    {
        std::ofstream damaged(m_folder.File("kinds.HexLayout"), std::ios::binary);
        // This is valid JSON of another kind, so the message has to say that it is no layout file,
        // unlike the broken syntax tested earlier.
        damaged << R"({"format": "etwas anderes"})";
    }
    for (const char* pszCommand : {"vars", "set", "show"}) {
        std::vector<std::string> args = {pszCommand, Image(), "--format", Format()};
        // set needs an output and an assignment. Without them it would fail on its arguments and
        // never show how it treats the layout.
        if (std::string(pszCommand) == "set")
            args.insert(args.end(), {"-o", m_folder.File("x.hex"), "mode=1"});
        const CommandRun run = RunTool(args);
        EXPECT_EQ(run.nExitCode, 1) << pszCommand << run.strErr;
        EXPECT_NE(run.strErr.find("kinds.HexLayout“ lässt sich nicht lesen: keine Layout-Datei"),
                  std::string::npos)
            << run.strErr;
    }
    // For diff, 1 already means that the images differ, so a failure has to return 2. The images
    // are the same here, which rules out a real difference.
    EXPECT_EQ(RunTool({"diff", Image(), Image(), "--format", Format()}).nExitCode, 2);
}

// Every member of a union reaches the layout as one of its alternatives; only the first
// of each is what a row shows, and a nested union adds its own alternative to the
// outer one's.
TEST(UnionLayoutTest, EachAlternativeIsMarkedWithItsUnions) {
    // Two compilers for the host and one for AVR, with DWARF 2, 4 and 5, must mark the members
    // alike.
    for (const char* pszFile : {"oracle-gcc-unions-dwarf4.elf", "oracle-clang-unions-dwarf5.elf",
                                "oracle-avr-unions-dwarf2.elf"}) {
        SCOPED_TRACE(pszFile);
        const CLayout layout = LayoutOf(pszFile);
        // A missing name is reported and gives an empty list, so the remaining names are still
        // checked. ASSERT is not possible in a lambda that returns a value.
        const auto unionsOf = [&](const char* pszName) {
            const CLayoutEntry* pEntry = layout.FindByName(pszName);
            EXPECT_NE(pEntry, nullptr) << pszName;
            return pEntry ? pEntry->unions : std::vector<CLayoutUnionMember>{};
        };
        using Members = std::vector<CLayoutUnionMember>;
        // Each mark pairs the path of the union with the alternative's number, counted from 0:
        // value is the first member of ee_flags, the struct bits the second.
        EXPECT_EQ(unionsOf("ee_flags.value"), (Members{{"ee_flags", 0}}));
        EXPECT_EQ(unionsOf("ee_flags.bits.rest"), (Members{{"ee_flags", 1}}));
        EXPECT_EQ(unionsOf("ee_settings.mask.homing"), (Members{{"ee_settings.mask", 1}}));
        EXPECT_EQ(unionsOf("ee_settings.num.f"), (Members{{"ee_settings.num", 1}}));
        // Marks are listed from the outside in: inner is alternative 2 of nested, and bit0 belongs
        // to alternative 1 of inner.
        EXPECT_EQ(unionsOf("ee_settings.nested.inner.bit0"),
                  (Members{{"ee_settings.nested", 2}, {"ee_settings.nested.inner", 1}}));
        EXPECT_TRUE(unionsOf("ee_settings.flags[1].bits.x").size() == 1);
        const CLayoutEntry* pWord = layout.FindByName("ee_settings.mask.word");
        ASSERT_NE(pWord, nullptr);
        // ee_settings.mask also has an alternative 1, seen above with homing, yet the address
        // gives one entry. The pointer comparison shows that it is the layout's own entry for
        // word.
        const std::vector<const CLayoutEntry*> shown = layout.EntriesAt(pWord->nAddress);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown.front(), pWord);
    }
}

} // namespace
