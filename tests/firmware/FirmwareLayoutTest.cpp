/*
 * Follows firmware from the ELF file to the printed report: the reader gives a layout,
 * MakeFirmwareFormat() lays it over an existing descriptor table, and FirmwareReportText() writes
 * both as text. Layout() and Format() keep one result per file, which the table-driven cases and
 * most single tests share, so a test that wants to change one has to copy it. The notes take their
 * language at reading time; the English test therefore reads for itself and sets German again
 * before it asserts anything.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <variant>

#include "codec/VariableTypes.h"
#include "firmware/ElfLayoutReader.h"
#include "firmware/FirmwareFormat.h"
#include "platform/Translation.h"
#include "tests/core/TestSupport.h"

namespace {

std::string FirmwarePath(const std::string& strName) {
    return std::string(QUARNELSTONE_TEST_FIRMWARE_DIR) + "/" + strName;
}

// Type numbers as Descriptor() takes them in its first argument. Signedness is passed separately,
// so k8, k16 and k32 each serve signed and unsigned integers.
constexpr std::int32_t k8 = 0;
constexpr std::int32_t k16 = 1;
constexpr std::int32_t k32 = 2;
constexpr std::int32_t kFloat = 3;
constexpr std::int32_t kDouble = 4;

// The caches below use the file name alone as key, so one file must not be listed with two
// different sections: the second would get the layout of the first.
struct FirmwareFile {
    const char* pszFile;
    const char* pszSection;
};

const FirmwareFile kAvr{"avr.elf", ".eeprom"};
const FirmwareFile kHostDwarf4{"host-dwarf4.elf", ".calib"};
const FirmwareFile kHostDwarf5{"host-dwarf5.elf", ".calib"};

// Reads once per file; every case of a file shares the result.
const CFirmwareLayout& Layout(const FirmwareFile& file) {
    static std::map<std::string, CFirmwareLayout> layouts;
    auto it = layouts.find(file.pszFile);
    if (it == layouts.end()) {
        CFirmwareReadResult read = ReadFirmwareLayout(FirmwarePath(file.pszFile), file.pszSection);
        if (const auto* pError = std::get_if<CFirmwareError>(&read))
            ADD_FAILURE() << pError->strMessage;
        // After a failed read an empty layout is stored, so the message appears once and the later
        // cases of that file fail on their missing variables instead.
        it = layouts
                 .emplace(file.pszFile, std::holds_alternative<CFirmwareLayout>(read)
                                            ? std::get<CFirmwareLayout>(read)
                                            : CFirmwareLayout{})
                 .first;
    }
    return it->second;
}

// The base table holds the built-in descriptor at each address. An entry that still equals it
// afterwards is one the firmware gave no name, which the report cases depend on.
const CFirmwareFormat& Format(const FirmwareFile& file) {
    static std::map<std::string, CFirmwareFormat> formats;
    auto it = formats.find(file.pszFile);
    if (it == formats.end())
        it = formats
                 .emplace(file.pszFile,
                          MakeFirmwareFormat(Layout(file),
                                             CFormatTable(kEepromBytes, kBuiltInDescriptor)))
                 .first;
    return it->second;
}

struct VariableCase {
    const char* pszName; // of the test case
    const FirmwareFile* pFile;
    const char* pszFullName;
    // The name as the table keeps it, at most 11 bytes. An index survives the cut:
    // calibrationTable[1] becomes calibrat[1], 8 + 3 bytes. A name already taken gets a number:
    // temperatureSensorB becomes temperatu~2, 9 + 2 bytes.
    const char* pszStored;
    // Counted from the start of the section, and also the index into the table. For h_huge[4063]
    // it is 0x20 + 4063 = 4095, or 0xFFF, the last byte of the EEPROM.
    int nAddress;
    std::int32_t nType;
    bool bSigned;
};

// Addresses from the order of the sources: AVR packs without gaps, the host aligns.
const VariableCase kVariableCases[] = {
    {"Uint8", &kAvr, "u8", "u8", 0x00, k8, false},
    {"Int8", &kAvr, "s8", "s8", 0x01, k8, true},
    {"PlainCharIsSigned", &kAvr, "ch", "ch", 0x02, k8, true},
    {"Uint16", &kAvr, "u16", "u16", 0x03, k16, false},
    {"Int16", &kAvr, "s16", "s16", 0x05, k16, true},
    {"Uint32", &kAvr, "u32", "u32", 0x07, k32, false},
    {"Int32", &kAvr, "s32", "s32", 0x0B, k32, true},
    {"BoolIsUnsigned8", &kAvr, "flag", "flag", 0x0F, k8, false},
    {"EnumWithoutNegativesIsUnsigned", &kAvr, "mode", "mode", 0x10, k16, false},
    {"EnumWithNegativeIsSigned", &kAvr, "dir", "dir", 0x12, k16, true},
    {"FloatIsF", &kAvr, "gain", "gain", 0x14, kFloat, true},
    {"FourByteDoubleIsF", &kAvr, "scale", "scale", 0x18, kFloat, true},
    {"ConstVolatileTypedefLookedThrough", &kAvr, "cv", "cv", 0x1C, k16, false},
    {"TwoBytePointerIsUnsigned16", &kAvr, "ptr", "ptr", 0x1E, k16, false},
    {"ArrayFirstElement", &kAvr, "lut[0]", "lut[0]", 0x20, k8, false},
    {"ArrayLastElement", &kAvr, "lut[2]", "lut[2]", 0x22, k8, false},
    {"StructMember", &kAvr, "cfg.baud", "cfg.baud", 0x23, k32, false},
    {"StructMemberAfterWider", &kAvr, "cfg.mode", "cfg.mode", 0x27, k8, false},
    {"NestedStructMember", &kAvr, "cfg.lim.lo", "cfg.lim.lo", 0x28, k16, true},
    {"NestedStructSecondMember", &kAvr, "cfg.lim.hi", "cfg.lim.hi", 0x2A, k16, true},
    {"ArrayInStruct", &kAvr, "cfg.tag[2]", "cfg.tag[2]", 0x2E, k8, true},
    {"UnionByFirstMember", &kAvr, "both.word", "both.word", 0x2F, k16, false},
    {"MemberBeforePadding", &kAvr, "pad.a", "pad.a", 0x3A, k8, false},
    {"AlignedMemberAfterPadding", &kAvr, "pad.b", "pad.b", 0x3C, k16, false},
    {"LongOuterNameShrinksToLetter", &kAvr, "temperatureSensor.offset", "t.offset", 0x3E, k8,
     false},
    {"ShrunkNameUsesAllElevenBytes", &kAvr, "temperatureSensor.gainValue", "t.gainValue", 0x3F, k16,
     true},
    {"LongArrayNameKeepsIndex", &kAvr, "calibrationTable[1]", "calibrat[1]", 0x42, k8, false},
    {"LongNameCut", &kAvr, "temperatureSensorA", "temperature", 0x43, k8, false},
    {"LongNameCutStaysUnique", &kAvr, "temperatureSensorB", "temperatu~2", 0x44, k8, false},
    {"HostDwarf4Uint16", &kHostDwarf4, "h_u16", "h_u16", 0x00, k16, false},
    {"HostDwarf4EightByteDoubleIsD", &kHostDwarf4, "h_dbl", "h_dbl", 0x08, kDouble, true},
    {"HostDwarf4ArrayInside", &kHostDwarf4, "h_huge[4063]", "h_hug[4063]", 0xFFF, k8, false},
    {"HostDwarf5Uint16", &kHostDwarf5, "h_u16", "h_u16", 0x00, k16, false},
    {"HostDwarf5EightByteDoubleIsD", &kHostDwarf5, "h_dbl", "h_dbl", 0x08, kDouble, true},
    {"HostDwarf5ArrayFirst", &kHostDwarf5, "h_huge[0]", "h_huge[0]", 0x20, k8, false},
};

class FirmwareVariableTest : public ::testing::TestWithParam<VariableCase> {};

// Looks a value up by its full name, then checks both places that describe it: the row with stored
// name and address, and the table entry at that address.
TEST_P(FirmwareVariableTest, BecomesDescriptorAtItsAddress) {
    const VariableCase& c = GetParam();
    const CFirmwareFormat& format = Format(*c.pFile);
    const auto row =
        std::find_if(format.rows.begin(), format.rows.end(),
                     [&](const CFirmwareFormatRow& r) { return r.strFullName == c.pszFullName; });
    // The iterator is dereferenced next, so a missing variable has to end the test here.
    ASSERT_NE(row, format.rows.end()) << c.pszFullName << " fehlt";
    EXPECT_EQ(row->strStoredName, c.pszStored);
    EXPECT_EQ(row->nAddress, c.nAddress);
    // Every file here is little-endian.
    EXPECT_EQ(format.table[static_cast<std::size_t>(c.nAddress)],
              Descriptor(c.nType, 1, c.bSigned ? 1 : 0, c.pszStored));
}

INSTANTIATE_TEST_SUITE_P(Firmware, FirmwareVariableTest, ::testing::ValuesIn(kVariableCases),
                         CaseName());

struct ReportCase {
    const char* pszName;
    const FirmwareFile* pFile;
    // Compared as a prefix; what follows it in the note is not checked.
    const char* pszNote; // the whole line starts with the variable's name
    // Need not be the first byte the note speaks of. For the union it is 0x30, the second byte of
    // both.word, whose name stands at 0x2F. For h_huge the reported bytes lie behind the EEPROM,
    // so an address in front of the array is taken.
    int nUnnamedAddress; // a byte the case leaves unnamed
};

const ReportCase kReportCases[] = {
    {"EightByteInteger", &kAvr, "big64: Ganzzahl mit 8 Bytes", 0x31},
    {"BitFieldFirst", &kAvr, "bits.a: Bitfeld (3 Bit)", 0x39},
    {"BitFieldSecond", &kAvr, "bits.b: Bitfeld (5 Bit)", 0x39},
    {"UnionOtherMembers", &kAvr,
     "both: Union, im Format nach ihrem ersten Glied beschrieben; "
     "die anderen stehen nur im Layout: both.bytes",
     0x30},
    {"PaddingInStruct", &kAvr, "pad: Füllbytes 0x003B (1 Byte)", 0x3B},
    {"SectionTailAfterLastVariable", &kAvr, "temperatureSensorB: Lücke dahinter 0x0045", 0x45},
    {"AlignmentGapBetweenVariables", &kHostDwarf5, "h_u16: Lücke dahinter 0x0002–0x0007", 0x02},
    {"EightBytePointer", &kHostDwarf5, "h_ptr: Zeiger mit 8 Bytes", 0x10},
    {"BeyondTheEeprom", &kHostDwarf5, "h_huge: 936 Bytes liegen hinter den 4096 Bytes des EEPROMs",
     0x18},
};

class FirmwareReportTest : public ::testing::TestWithParam<ReportCase> {};

// A value the format cannot express must do both: appear in the notes and leave the table as it
// was. A note alone would not show that a wrong descriptor was written.
TEST_P(FirmwareReportTest, IsReportedAndLeftUnnamed) {
    const ReportCase& c = GetParam();
    const CFirmwareFormat& format = Format(*c.pFile);
    EXPECT_TRUE(
        std::any_of(format.notes.begin(), format.notes.end(),
                    [&](const std::string& strNote) { return strNote.starts_with(c.pszNote); }))
        << "Hinweise:\n"
        << ::testing::PrintToString(format.notes);
    EXPECT_EQ(format.table[static_cast<std::size_t>(c.nUnnamedAddress)], kBuiltInDescriptor);
}

INSTANTIATE_TEST_SUITE_P(Firmware, FirmwareReportTest, ::testing::ValuesIn(kReportCases),
                         CaseName());

TEST(FirmwareFormatTest, DescribesEveryValueOnceAndNothingElse) {
    const CFirmwareFormat& format = Format(kAvr);
    // 14 plain variables; lut, cfg, both, pad, temperatureSensor, calibrationTable and
    // the two long names give 3 + 7 + 1 + 2 + 2 + 2 + 2 values.
    EXPECT_EQ(format.rows.size(), 14u + 3 + 7 + 1 + 2 + 2 + 2 + 2);
    // 0x46 is the length of the whole section, addresses 0x00 to 0x45. Padding, gaps and values
    // without a type count as described too, so this is not the sum of the sizes of the rows.
    EXPECT_EQ(format.nDescribedBytes, 0x46);
    for (const CFirmwareFormatRow& row : format.rows)
        EXPECT_LE(DescriptorNameLength(format.table[static_cast<std::size_t>(row.nAddress)]), 11u);
    // Bytes a wider variable covers stay as an empty format has them.
    EXPECT_EQ(format.table[0x08], kBuiltInDescriptor);
}

TEST(FirmwareFormatTest, KeepsAddressesOutsideTheSectionAndTheirNames) {
    // The base entries differ from the built-in descriptor in type and name, so an entry that was
    // kept can be told from one that was reset.
    CFormatTable base(kEepromBytes, Descriptor(k32, 0, 0, "old"));
    // Lies outside the section and already uses the name temperatureSensorA would be cut to.
    base[0x200] = Descriptor(k8, 1, 1, "temperature");
    const CFirmwareFormat format = MakeFirmwareFormat(Layout(kAvr), base);
    // The first address behind the section keeps its old entry.
    EXPECT_EQ(format.table[0x46], Descriptor(k32, 0, 0, "old"));
    EXPECT_EQ(format.table[0x200], Descriptor(k8, 1, 1, "temperature"));
    // Inside the section but behind the last variable: the old entry gives way to the built-in
    // one, although no variable claims the byte.
    EXPECT_EQ(format.table[0x45], kBuiltInDescriptor);
    // With "temperature" taken at 0x200, the first long name already needs ~2 and the second moves
    // on to ~3. Over an empty table they are "temperature" and "temperatu~2".
    EXPECT_EQ(format.table[0x43], Descriptor(k8, 1, 0, "temperatu~2"));
    EXPECT_EQ(format.table[0x44], Descriptor(k8, 1, 0, "temperatu~3"));
}

TEST(FirmwareFormatTest, ReadsTheSectionsInitialBytes) {
    const CFirmwareLayout& layout = Layout(kAvr);
    // One byte for each address of the section, so the indexes below are the same addresses the
    // rows use.
    ASSERT_EQ(layout.initialBytes.size(), 0x46u);
    EXPECT_EQ(layout.initialBytes[0x00], 0x12); // u8
    // The value is 0x1234: 0x34 at address 0x03 and 0x12 at 0x04.
    EXPECT_EQ(layout.initialBytes[0x03], 0x34); // u16, low byte first
    EXPECT_EQ(layout.initialBytes[0x04], 0x12);
    // Where the ELF file places the section. The addresses in rows and table leave this out and
    // begin at 0.
    EXPECT_EQ(layout.nSectionAddress, 0x810000u);
    EXPECT_TRUE(layout.bLittleEndian);
}

TEST(FirmwareFormatTest, ReportTextListsEveryValueAndNote) {
    const std::string strText = FirmwareReportText(Layout(kAvr), Format(kAvr));
    // The text fixes the column order of full name, stored name and address, with two spaces
    // between them. A stored name of 11 bytes is as long as one can be.
    EXPECT_NE(strText.find("temperatureSensor.gainValue  t.gainValue  0x003F"), std::string::npos)
        << strText;
    EXPECT_NE(strText.find("- big64: Ganzzahl mit 8 Bytes"), std::string::npos) << strText;
}

// Names come from the firmware's debug information: a line end, an escape sequence or a
// direction override in one shows as an escape and adds no line or column to the report.
TEST(FirmwareFormatTest, ReportTextShowsActingCharactersOfNamesAsEscapes) {
    // Layout and format are copied here, since the cached ones are shared with the other tests.
    CFirmwareLayout layout = Layout(kAvr);
    const std::string strHonest = FirmwareReportText(layout, Format(kAvr));
    // The line count of the untouched report is the measure for the altered one.
    const auto nLines = std::count(strHonest.begin(), strHonest.end(), '\n');
    CFirmwareFormat format = Format(kAvr);
    ASSERT_FALSE(format.rows.empty());
    // Holds a line feed, an escape sequence and U+202E, which turns the direction of the text; the
    // part behind the line feed imitates a row of its own.
    format.rows.front().strFullName = "cfg\nB  fake  0x0000\x1B[2J\u202Eemaners";
    format.notes.push_back("cfg\n- eine falsche Zeile\x07");
    layout.strSection = ".eeprom\n";
    const std::string strText = FirmwareReportText(layout, format);
    // The one extra line is the added note. The line feeds inside the name, the note and the
    // section name must not add to the count.
    EXPECT_EQ(std::count(strText.begin(), strText.end(), '\n'), nLines + 1) << strText;
    // The escape for the line feed ends after two digits: in \x0AB the B is the letter that
    // followed it in the name.
    EXPECT_NE(strText.find("cfg\\x0AB  fake  0x0000\\x1B[2J\\u202Eemaners"), std::string::npos)
        << strText;
    // The note's own line feed shows as \x0A, while the real one after \x07 ends its line in the
    // report.
    EXPECT_NE(strText.find("- cfg\\x0A- eine falsche Zeile\\x07\n"), std::string::npos) << strText;
    EXPECT_EQ(strText.find('\x1B'), std::string::npos);
}

} // namespace

namespace {

// Read afresh in English: the notes are worded when the firmware is read.
TEST(FirmwareInEnglishTest, ReportAndRefusalsReadInEnglish) {
    // The language is a setting for the whole process, so all reading and report writing that
    // should be English has to happen before it is set back.
    SetMessageLanguage(MessageLanguage::English);
    CFirmwareReadResult read = ReadFirmwareLayout(FirmwarePath(kAvr.pszFile), kAvr.pszSection);
    const CFirmwareReadResult object = ReadFirmwareLayout(FirmwarePath("avr.o"), ".eeprom");
    const CFirmwareReadResult stripped =
        ReadFirmwareLayout(FirmwarePath("avr-stripped.elf"), ".eeprom");
    // Stays empty if the firmware could not be read; the checks on the report then fail instead of
    // reaching for a layout that is not there.
    std::string strReport;
    if (const auto* pLayout = std::get_if<CFirmwareLayout>(&read))
        strReport = FirmwareReportText(
            *pLayout, MakeFirmwareFormat(*pLayout, CFormatTable(kEepromBytes, kBuiltInDescriptor)));
    // Has to come before the first ASSERT: one that fails leaves the test at once, and English
    // would stay set for the tests after it.
    SetMessageLanguage(MessageLanguage::German);

    // rfind() with position 0 can match only at the very start, so this means "begins with".
    EXPECT_EQ(strReport.rfind("Section .eeprom: ", 0), 0u) << strReport;
    EXPECT_NE(strReport.find("\nName  "), std::string::npos) << strReport;
    EXPECT_NE(strReport.find("  Stored  "), std::string::npos) << strReport;
    EXPECT_NE(strReport.find("\nNotes:\n"), std::string::npos) << strReport;
    // big64 begins at 0x31 and has 8 bytes, which makes 0x38 the last one.
    EXPECT_NE(strReport.find("- big64: an integer of 8 bytes has no type in the format (only 1, "
                             "2 and 4 bytes); 0x0031–0x0038 without a name, 8-bit signed\n"),
              std::string::npos)
        << strReport;
    ASSERT_TRUE(std::holds_alternative<CFirmwareError>(object));
    // Compared as a whole, path and quotation marks included; the message for the stripped file is
    // checked only from the closing quotation mark on.
    EXPECT_EQ(std::get<CFirmwareError>(object).strMessage,
              "“" + FirmwarePath("avr.o") + "” is an object file; the linked firmware is needed");
    ASSERT_TRUE(std::holds_alternative<CFirmwareError>(stripped));
    EXPECT_NE(std::get<CFirmwareError>(stripped).strMessage.find(
                  "” is stripped: neither symbols nor debugging information."),
              std::string::npos);
    // German again once German is chosen.
    EXPECT_EQ(FirmwareReportText(Layout(kAvr), Format(kAvr)).rfind("Abschnitt .eeprom: ", 0), 0u);
}

} // namespace
