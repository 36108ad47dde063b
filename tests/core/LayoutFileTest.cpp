/*
 * Puts layout texts through ParseLayoutText and LayoutText and checks both directions: what is
 * read must arrive in the entries, and what is written must read back equal, in several tests byte
 * for byte. A large table of damaged texts shows that a layout is refused as a whole, with a
 * German reason that names the cause. Further tests cover which entries may share bytes, how
 * lookups by address treat them, which layout path belongs to a format file and how a reason
 * becomes a full message.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "document/LayoutFile.h"
#include "tests/core/TestSupport.h"

namespace {

// A layout with one entry of each kind and keys added by hand, as a user keeps it.
constexpr char kGoodLayout[] = R"({
  "format": "quarnelstone-layout",
  "version": 1,
  "project": {"owner": "Prüfstand", "tags": [1, 2]},
  "variables": [
    {"name": "mode", "address": "0x0000", "size": 2, "byteOrder": "little", "kind": "enum",
     "signed": false, "enumerators": [{"name": "MODE_OFF", "value": 0}, {"name": "MODE_AUTO", "value": 5}],
     "description": "Betriebsart"},
    {"name": "link.flags.ready", "address": "0x0002", "size": 1, "byteOrder": "little",
     "kind": "bitfield", "signed": false, "bitOffset": 0, "bitWidth": 1},
    {"name": "link.flags.trim", "address": "0x0002", "size": 1, "byteOrder": "little",
     "kind": "bitfield", "signed": true, "bitOffset": 3, "bitWidth": 3},
    {"name": "serialNumber", "address": "0x0003", "size": 8, "byteOrder": "big", "kind": "uint"},
    {"name": "label", "address": "0x000B", "size": 8, "byteOrder": "little", "kind": "text"},
    {"name": "enabled", "address": "0x0013", "size": 1, "byteOrder": "little", "kind": "bool"},
    {"name": "gain", "address": "0x0014", "size": 4, "byteOrder": "little", "kind": "float",
     "unit": "dB"},
    {"name": "scale", "address": "0x0018", "size": 8, "byteOrder": "little", "kind": "double"},
    {"name": "offset", "address": "0x0FFE", "size": 2, "byteOrder": "little", "kind": "int"}
  ]
})";

// Follows one text through reading, the lookups by name and address, writing and reading again, so
// that a value lost on the way shows up at the step that lost it.
TEST(LayoutFileTest, ReadsEveryKindAndKeepsKeysAddedByHand) {
    const CLayoutReadResult read = ParseLayoutText(kGoodLayout);
    ASSERT_TRUE(read.bOk) << read.strReason;
    ASSERT_EQ(read.layout.entries.size(), 9u);
    const CLayoutEntry& mode = read.layout.entries[0];
    EXPECT_EQ(mode.kind, LayoutKind::Enum);
    EXPECT_EQ(mode.enumerators,
              (std::vector<CLayoutEnumerator>{{"MODE_OFF", 0}, {"MODE_AUTO", 5}}));
    // A description and a unit are the entry's own keys now, read and written as such.
    EXPECT_EQ(mode.physical.strDescription, "Betriebsart");
    // The unit is looked up through the entry's name, not its position, since gain stands seventh
    // in the text.
    EXPECT_EQ(read.layout.FindByName("gain")->physical.strUnit, "dB");
    const CLayoutEntry* pTrim = read.layout.FindByName("link.flags.trim");
    // Stops the test on a missing entry, because the lines below dereference the pointer.
    ASSERT_NE(pTrim, nullptr);
    EXPECT_EQ(pTrim->nAddress, 2u);
    EXPECT_TRUE(pTrim->IsSigned());
    EXPECT_EQ(pTrim->nBitOffset, 3u);
    // Offset 3 and width 3 place the field in bits 3 to 5 of its byte, clear of the ready flag in
    // bit 0.
    EXPECT_EQ(pTrim->nBitWidth, 3u);
    EXPECT_FALSE(read.layout.FindByName("serialNumber")->bLittleEndian);
    // Both bit fields start in byte 2, so one address can yield several entries.
    EXPECT_EQ(read.layout.EntriesAt(2).size(), 2u);
    // The label starts at 0x0B and has 8 bytes, so it reaches to 0x12 and 0x0E lies inside it.
    EXPECT_EQ(read.layout.Covering(0x0E), read.layout.FindByName("label"));
    // At its first byte an entry is found by EntriesAt; Covering reports an entry that began at a
    // lower address, so it gives nothing here.
    EXPECT_EQ(read.layout.Covering(0x0B), nullptr);

    // Written and read again, nothing is lost, the user's keys included.
    const std::string strText = LayoutText(read.layout);
    const CLayoutReadResult again = ParseLayoutText(strText);
    ASSERT_TRUE(again.bOk) << again.strReason;
    EXPECT_EQ(again.layout, read.layout);
    // Writing what was just read must yield the same text again, or repeated saves would keep
    // changing the file.
    EXPECT_EQ(LayoutText(again.layout), strText);
    // The owner was added by hand and has no field in an entry, so its presence in the text proves
    // that unknown keys at the top level are carried along.
    EXPECT_NE(strText.find("\"project\": {\n    \"owner\": \"Prüfstand\""), std::string::npos)
        << strText;
}

// Checksums by name (an alias and a name in lower case keep their spelling) and by the
// parameters of a CRC, written back byte for byte.
TEST(LayoutFileTest, ChecksumsAreReadAndWrittenBackAsTheyWere) {
    CLayout layout;
    // Builds an entry whose algorithm is looked up by name. The result is dereferenced at once, so
    // the name must be a known one. The spelling is stored beside the algorithm, because the
    // writer has to repeat it and not the standard form.
    const auto add = [&](const char* pszName, std::uint32_t nAddress, std::uint32_t nBytes,
                         bool bLittle, const char* pszAlgorithm, std::uint32_t nFrom,
                         std::uint32_t nTo) {
        CLayoutEntry entry;
        entry.strName = pszName;
        entry.nAddress = nAddress;
        entry.nBytes = nBytes;
        entry.bLittleEndian = bLittle;
        entry.kind = LayoutKind::Checksum;
        entry.checksum = CLayoutChecksum{*CChecksumAlgorithm::FromName(pszAlgorithm),
                                         pszAlgorithm, nFrom, nTo};
        layout.entries.push_back(entry);
    };
    // The range includes both ends: 0x00 to 0x3D are the 62 bytes just before the checksum, which
    // sits at 0x3E and 0x3F.
    add("block.crc", 0x3E, 2, true, "crc-16/modbus", 0x00, 0x3D);
    add("log.crc", 0x80, 4, false, "CRC-32", 0x40, 0x7F);
    add("tail.sum", 0xC0, 1, true, "SUM-8/TWOS", 0x81, 0xBF);
    // This checksum has no name to go by. The empty spelling makes the writer put out the
    // parameters instead, and the poly checked below comes from this entry, the only one built
    // that way.
    CLayoutEntry byParameters;
    byParameters.strName = "own.crc";
    byParameters.nAddress = 0x100;
    byParameters.nBytes = 2;
    byParameters.bLittleEndian = false;
    byParameters.kind = LayoutKind::Checksum;
    byParameters.checksum = CLayoutChecksum{
        *CChecksumAlgorithm::FromCrcParameters({16, 0x8005, 0x1D0F, true, false, 0x0000}), "",
        0xC1, 0xFF};
    layout.entries.push_back(byParameters);

    const std::string strText = LayoutText(layout);
    EXPECT_NE(strText.find(R"("algorithm": "crc-16/modbus",)"), std::string::npos) << strText;
    EXPECT_NE(strText.find(R"("poly": "0x8005",)"), std::string::npos) << strText;
    // Addresses are written as four hexadecimal digits in upper case, so 0xC1 becomes 0x00C1.
    EXPECT_NE(strText.find("\"covers\": {\n        \"from\": \"0x00C1\",\n        \"to\": \"0x00FF\""),
              std::string::npos)
        << strText;
    const CLayoutReadResult read = ParseLayoutText(strText);
    ASSERT_TRUE(read.bOk) << read.strReason;
    EXPECT_EQ(read.layout, layout);
    EXPECT_EQ(LayoutText(read.layout), strText);
    const CLayoutEntry* pCrc = read.layout.FindByName("block.crc");
    // The pointer is tested before it is used, so a missing entry fails the assertion and does not
    // crash the run.
    ASSERT_TRUE(pCrc && pCrc->IsChecksum());
    // The algorithm reports its standard name although the file spells it in lower case; the two
    // are kept apart.
    EXPECT_EQ(pCrc->checksum->algorithm.Name(), "CRC-16/MODBUS");
    EXPECT_EQ(ChecksumRangeOf(*pCrc), (CChecksumRange{0x00, 0x3D}));
}

// Holds the text as a std::string because many cases are put together at run time, and one
// contains a raw byte that is not valid UTF-8.
struct RefusedLayout {
    const char* pszCase;
    std::string strText;
    const char* pszReason; // part of the message
};

// Prints the short case name on a failure, not the whole damaged text.
void PrintTo(const RefusedLayout& refused, std::ostream* pOut) {
    *pOut << refused.pszCase;
}

// Takes one entry or several already joined by commas and adds none itself, so cases with two
// entries supply their own separator.
std::string WithEntries(const std::string& strEntries) {
    return R"({"format": "quarnelstone-layout", "version": 1, "variables": [)" + strEntries +
           "]}";
}

// Supplies the name v, address 0x0010 and little byte order; the caller adds at least size and
// kind. A case that needs another name, address or byte order, such as a second entry, writes its
// object out in full.
std::string Entry(const std::string& strFields) {
    return R"({"name": "v", "address": "0x0010", "byteOrder": "little", )" + strFields + "}";
}

// Cases in which two entries collide depend on exact positions. In EntriesOverlap v fills 0x10 to
// 0x13 and w starts at 0x12. In BitFieldsOfTwoUnitsShareBits v takes bits 4 to 11 of two bytes,
// which reach into bits 0 to 3 of byte 0x11, where w claims bit 0. Entries in the same alternative
// of a union get no exemption, so there v at 0x10 and 0x11 collides with w at 0x11.
class LayoutRefusalTest : public ::testing::TestWithParam<RefusedLayout> {};

// The reason is compared in part, so its wording around the expected piece may change.
TEST_P(LayoutRefusalTest, RefusesWholeWithItsReason) {
    const CLayoutReadResult read = ParseLayoutText(GetParam().strText);
    EXPECT_FALSE(read.bOk);
    EXPECT_NE(read.strReason.find(GetParam().pszReason), std::string::npos) << read.strReason;
    // After a refusal the result holds no entries, not even those read before the damaged one, so
    // a caller cannot end up with half a layout.
    EXPECT_TRUE(read.layout.IsEmpty());
}

// Many cases sit just past a limit. An address of 0x0FFF with 2 bytes ends at 0x1000, one beyond
// the EEPROM. Offset 6 plus width 3 needs bit 8 of a byte that ends at bit 7. A signed field of 2
// bits holds -2 to 1, so 2 is refused; one of 3 bits holds -4 to 3, so a minimum of -5 is. An
// unsigned byte with factor 0.5 reaches 255 * 0.5 = 127.5, below the maximum of 200. The lambda at
// the end names each test after its case, so those names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Damaged, LayoutRefusalTest,
    ::testing::Values(
        RefusedLayout{"Empty", "", "kein gültiges JSON"},
        RefusedLayout{"CutShort", std::string(kGoodLayout).substr(0, 400), "kein gültiges JSON"},
        RefusedLayout{"NotUtf8", WithEntries(Entry(R"("size": 1, "kind": "uint", "x": "\xE4")")),
                      "kein gültiges JSON"},
        RefusedLayout{"NestedDeeply", std::string(100, '[') + std::string(100, ']'),
                      "verschachtelt"},
        RefusedLayout{"ForeignJson", R"({"name": "package", "version": "1.0"})",
                      "keine Layout-Datei"},
        RefusedLayout{"ForeignArray", "[1, 2, 3]", "keine Layout-Datei"},
        RefusedLayout{"NewerVersion",
                      R"({"format": "quarnelstone-layout", "version": 2, "variables": []})",
                      "Version 2 stammt von einem neueren Programm"},
        RefusedLayout{"NoVariables", R"({"format": "quarnelstone-layout", "version": 1})",
                      "„variables“ fehlt"},
        RefusedLayout{"EntryWithoutAddress",
                      WithEntries(R"({"name": "v", "size": 1, "byteOrder": "little", "kind": "uint"})"),
                      "Eintrag 1 („v“): „address“ fehlt"},
        RefusedLayout{"AddressPastEeprom",
                      WithEntries(R"({"name": "v", "address": "0x1000", "size": 1, "byteOrder": "little", "kind": "uint"})"),
                      "keine Adresse von 0x0000 bis 0x0FFF"},
        RefusedLayout{"ReachesPastEeprom",
                      WithEntries(R"({"name": "v", "address": "0x0FFF", "size": 2, "byteOrder": "little", "kind": "uint"})"),
                      "reicht über das Ende des EEPROMs"},
        RefusedLayout{"FormerlyNotAList",
                      WithEntries(Entry(R"("size": 1, "kind": "uint", "formerly": "old.v")")),
                      "„formerly“ muss eine Liste von Namen sein"},
        RefusedLayout{"FormerlyWithAnEmptyName",
                      WithEntries(Entry(R"("size": 1, "kind": "uint", "formerly": ["old.v", ""])")),
                      "„formerly“ muss eine Liste von Namen sein"},
        RefusedLayout{"UnknownRole",
                      WithEntries(Entry(R"("size": 1, "kind": "uint", "role": "version", "version": 1)")),
                      "„role“ kennt nur „layout-version“"},
        RefusedLayout{"LayoutVersionNotAnInteger",
                      WithEntries(Entry(R"("size": 4, "kind": "float", "role": "layout-version", "version": 1)")),
                      "eine Layout-Version ist eine ganze Zahl"},
        RefusedLayout{"LayoutVersionWithoutItsVersion",
                      WithEntries(Entry(R"("size": 1, "kind": "uint", "role": "layout-version")")),
                      "„version“ fehlt"},
        RefusedLayout{"LayoutVersionBeyondItsBytes",
                      WithEntries(Entry(R"("size": 1, "kind": "uint", "role": "layout-version", "version": 256)")),
                      "„version“ fehlt oder ist keine ganze Zahl, die die Layout-Version fasst"},
        RefusedLayout{"NegativeLayoutVersionOfAnUnsigned",
                      WithEntries(Entry(R"("size": 2, "kind": "uint", "role": "layout-version", "version": -1)")),
                      "die die Layout-Version fasst"},
        RefusedLayout{"TwoLayoutVersions",
                      WithEntries(R"({"name": "a", "address": "0x0000", "size": 1, "byteOrder": "little", "kind": "uint", "role": "layout-version", "version": 1}, )"
                                  R"({"name": "b", "address": "0x0001", "size": 1, "byteOrder": "little", "kind": "uint", "role": "layout-version", "version": 1})"),
                      "zwei Layout-Versionen: „a“ und „b“"},
        RefusedLayout{"UnknownKind", WithEntries(Entry(R"("size": 2, "kind": "pointer")")),
                      "unbekannte Art „pointer“"},
        RefusedLayout{"SizeUnfitForKind", WithEntries(Entry(R"("size": 3, "kind": "int")")),
                      "3 Bytes passen nicht zur Art „int“"},
        RefusedLayout{"ByteOrderUnknown",
                      WithEntries(R"({"name": "v", "address": "0x0010", "size": 1, "byteOrder": "middle", "kind": "uint"})"),
                      "„byteOrder“ ist weder"},
        RefusedLayout{"EnumeratorTooLarge",
                      WithEntries(Entry(R"("size": 1, "kind": "enum", "signed": false, "enumerators": [{"name": "BIG", "value": 256}])")),
                      "„BIG“ passt nicht in 1 Bytes"},
        RefusedLayout{"EnumeratorTwice",
                      WithEntries(Entry(R"("size": 1, "kind": "enum", "signed": true, "enumerators": [{"name": "A", "value": 1}, {"name": "A", "value": -1}])")),
                      "„A“ steht zweimal da"},
        RefusedLayout{"BitsPastUnit",
                      WithEntries(Entry(R"("size": 1, "kind": "bitfield", "signed": false, "bitOffset": 6, "bitWidth": 3)")),
                      "über die Speichereinheit hinaus"},
        RefusedLayout{"NameTwice",
                      WithEntries(Entry(R"("size": 1, "kind": "uint")") + ", " +
                                  R"({"name": "v", "address": "0x0020", "size": 1, "byteOrder": "little", "kind": "uint"})"),
                      "der Name „v“ steht zweimal da"},
        RefusedLayout{"EntriesOverlap",
                      WithEntries(Entry(R"("size": 4, "kind": "uint")") + ", " +
                                  R"({"name": "w", "address": "0x0012", "size": 1, "byteOrder": "little", "kind": "uint"})"),
                      "„w“ liegt über „v“"},
        RefusedLayout{"BitFieldsShareBits",
                      WithEntries(Entry(R"("size": 1, "kind": "bitfield", "signed": false, "bitOffset": 0, "bitWidth": 3)") + ", " +
                                  R"({"name": "w", "address": "0x0010", "size": 1, "byteOrder": "little", "kind": "bitfield", "signed": false, "bitOffset": 2, "bitWidth": 2})"),
                      "teilen sich Bits"},
        RefusedLayout{"BitFieldsOfTwoUnitsShareBits",
                      WithEntries(Entry(R"("size": 2, "kind": "bitfield", "signed": false, "bitOffset": 4, "bitWidth": 8)") + ", " +
                                  R"({"name": "w", "address": "0x0011", "size": 1, "byteOrder": "little", "kind": "bitfield", "signed": false, "bitOffset": 0, "bitWidth": 1})"),
                      "teilen sich Bits"},
        RefusedLayout{"OneAlternativeOverlapsItself",
                      WithEntries(Entry(R"("size": 2, "kind": "uint", "unions": [{"name": "u", "alternative": 1}])") + ", " +
                                  R"({"name": "w", "address": "0x0011", "size": 1, "byteOrder": "little", "kind": "uint", "unions": [{"name": "u", "alternative": 1}]})"),
                      "„w“ liegt über „v“"},
        RefusedLayout{"BitFieldEnumeratorTooWide",
                      WithEntries(Entry(R"("size": 1, "kind": "bitfield", "signed": true, "bitOffset": 0, "bitWidth": 2, "enumerators": [{"name": "BIG", "value": 2}])")),
                      "„BIG“ passt nicht in 2 Bit"},
        RefusedLayout{"ChecksumAlgorithmUnknown",
                      WithEntries(Entry(R"("size": 2, "kind": "checksum", "algorithm": "CRC-16/NOPE", "covers": {"from": "0x0000", "to": "0x000F"})")),
                      "Eintrag 1 („v“): unbekannter Prüfsummen-Algorithmus „CRC-16/NOPE“"},
        RefusedLayout{"ChecksumCoversItself",
                      WithEntries(Entry(R"("size": 2, "kind": "checksum", "algorithm": "CRC-16/MODBUS", "covers": {"from": "0x0000", "to": "0x0010"})")),
                      "Eintrag 1 („v“): "},
        RefusedLayout{"ChecksumTooNarrow",
                      WithEntries(Entry(R"("size": 1, "kind": "checksum", "algorithm": "CRC-32", "covers": {"from": "0x0000", "to": "0x000F"})")),
                      "Eintrag 1 („v“): "},
        RefusedLayout{"ChecksumSizeOdd",
                      WithEntries(Entry(R"("size": 3, "kind": "checksum", "algorithm": "CRC-32", "covers": {"from": "0x0000", "to": "0x000F"})")),
                      "3 Bytes passen nicht zur Art „checksum“"},
        RefusedLayout{"ChecksumWithoutCovers",
                      WithEntries(Entry(R"("size": 2, "kind": "checksum", "algorithm": "SUM-16")")),
                      "„covers“ fehlt"},
        RefusedLayout{"ChecksumCoversBackwards",
                      WithEntries(Entry(R"("size": 2, "kind": "checksum", "algorithm": "SUM-16", "covers": {"from": "0x0008", "to": "0x0002"})")),
                      "Eintrag 1 („v“): "},
        RefusedLayout{"CrcParameterNotHex",
                      WithEntries(Entry(R"("size": 2, "kind": "checksum", "algorithm": {"width": 16, "poly": 4129, "init": "0xFFFF", "refin": false, "refout": false, "xorout": "0x0000"}, "covers": {"from": "0x0000", "to": "0x000F"})")),
                      "„poly“ ist keine Hexadezimalzahl"},
        RefusedLayout{"CrcParameterMissing",
                      WithEntries(Entry(R"("size": 2, "kind": "checksum", "algorithm": {"width": 16, "poly": "0x1021", "init": "0xFFFF", "refout": false, "xorout": "0x0000"}, "covers": {"from": "0x0000", "to": "0x000F"})")),
                      "„refin“ ist weder true noch false"},
        RefusedLayout{"UnionWithoutAlternative",
                      WithEntries(Entry(R"("size": 1, "kind": "uint", "unions": [{"name": "u"}])")),
                      "„unions“"},
        RefusedLayout{"FactorZero", WithEntries(Entry(R"("size": 2, "kind": "uint", "factor": 0)")),
                      "Eintrag 1 („v“): „factor“ ist 0"},
        RefusedLayout{"MinAboveMax",
                      WithEntries(Entry(R"("size": 2, "kind": "int", "min": 5, "max": -5)")),
                      "Eintrag 1 („v“): „min“ (5) liegt über „max“ (-5)"},
        RefusedLayout{"MaxBeyondRawType",
                      WithEntries(Entry(R"("size": 1, "kind": "uint", "factor": 0.5, "max": 200)")),
                      "„max“ (200) liegt außerhalb dessen, was der gespeicherte Wert fassen kann (0 bis 127.5)"},
        RefusedLayout{"MinBelowSignedBitField",
                      WithEntries(Entry(R"("size": 1, "kind": "bitfield", "signed": true, "bitOffset": 0, "bitWidth": 3, "min": -5)")),
                      "„min“ (-5) liegt außerhalb dessen, was der gespeicherte Wert fassen kann (-4 bis 3)"},
        RefusedLayout{"FactorNoNumber",
                      WithEntries(Entry(R"("size": 2, "kind": "uint", "factor": "0.1")")),
                      "„factor“ ist keine Zahl"},
        RefusedLayout{"UnitNoText", WithEntries(Entry(R"("size": 4, "kind": "float", "unit": 3)")),
                      "„unit“ ist kein Text"},
        RefusedLayout{"TooManyDigits",
                      WithEntries(Entry(R"("size": 8, "kind": "double", "digits": 16)")),
                      "„digits“ ist keine ganze Zahl von 0 bis 15"}),
    [](const ::testing::TestParamInfo<RefusedLayout>& param) { return param.param.pszCase; });

// Unit, scale, limits and description are read into the entry and written back as they
// stood, whole numbers as whole numbers; on a kind that holds no number they are a
// user's keys, handed on as before.
TEST(LayoutFileTest, ScaleKeysReadAndWriteBackByteForByte) {
    // The text is laid out exactly as the writer would do it, in key order, indentation and final
    // newline, because the last check compares whole strings. Changing the writer's format means
    // changing this text too.
    const std::string strText = R"({
  "format": "quarnelstone-layout",
  "version": 1,
  "variables": [
    {
      "name": "tempOffset",
      "address": "0x0000",
      "size": 2,
      "byteOrder": "little",
      "kind": "int",
      "unit": "°C",
      "factor": 0.1,
      "offset": -40,
      "min": -40,
      "max": 125.5,
      "digits": 1,
      "description": "Abgleich des Temperaturfühlers"
    },
    {
      "name": "label",
      "address": "0x0002",
      "size": 4,
      "byteOrder": "little",
      "kind": "text",
      "description": "Name",
      "factor": 2,
      "unit": "-"
    }
  ]
}
)";
    const CLayoutReadResult read = ParseLayoutText(strText);
    ASSERT_TRUE(read.bOk) << read.strReason;
    const CLayoutPhysical& physical = read.layout.entries[0].physical;
    EXPECT_EQ(physical.strUnit, "°C");
    // Exact comparison is meant: the decimal 0.1 must be read as the same double that the compiler
    // makes of the literal.
    EXPECT_EQ(physical.factor, 0.1);
    EXPECT_EQ(physical.offset, -40.0);
    EXPECT_EQ(physical.min, -40.0);
    EXPECT_EQ(physical.max, 125.5);
    EXPECT_EQ(physical.digits, 1u);
    EXPECT_EQ(physical.strDescription, "Abgleich des Temperaturfühlers");
    const CLayoutEntry& label = read.layout.entries[1];
    EXPECT_EQ(label.physical.strDescription, "Name");
    // The kind text holds no number, so a factor of 2 on it must not scale anything.
    EXPECT_FALSE(label.physical.IsScaled());
    // The two are factor and unit. The description is an entry's own key on a text as well and is
    // not counted here.
    EXPECT_EQ(label.extraKeys.size(), 2u);
    // Shows that -40 is not written as -40.0 and that 0.1 does not grow extra digits.
    EXPECT_EQ(LayoutText(read.layout), strText);
}

// Bytes are shared where no bit is: bit fields of units that meet in one byte, and the
// alternatives of a union, nested ones included. Rows show the first alternative only.
TEST(LayoutFileTest, FormerNamesAreReadAndWrittenBack) {
    const CLayoutReadResult read = ParseLayoutText(
        WithEntries(Entry(R"("size": 1, "kind": "uint", "formerly": ["cal.gain", "gain"])")));
    ASSERT_TRUE(read.bOk) << read.strReason;
    // The list keeps the order of the file, so the names must not be sorted or merged.
    EXPECT_EQ(FormerNames(read.layout.entries.front()),
              (std::vector<std::string>{"cal.gain", "gain"}));
    EXPECT_EQ(ParseLayoutText(LayoutText(read.layout)).layout, read.layout);
}

TEST(LayoutFileTest, LayoutVersionIsReadAndWrittenBack) {
    // The value -300 needs a signed kind and two bytes: one signed byte ends at -128, and an
    // unsigned kind would refuse it.
    const CLayoutReadResult read = ParseLayoutText(WithEntries(
        Entry(R"("size": 2, "kind": "int", "role": "layout-version", "version": -300)")));
    ASSERT_TRUE(read.bOk) << read.strReason;
    const std::optional<CLayoutVersion> version = LayoutVersionOf(read.layout);
    ASSERT_TRUE(version);
    // The result points at the entry inside the layout and not at a copy, so the layout has to
    // outlive it.
    EXPECT_EQ(version->pEntry, &read.layout.entries.front());
    EXPECT_EQ(version->nVersion, -300);
    EXPECT_EQ(ParseLayoutText(LayoutText(read.layout)).layout, read.layout);
    // A "version" without the role is the user's own key and marks nothing.
    const CLayoutReadResult plain =
        ParseLayoutText(WithEntries(Entry(R"("size": 1, "kind": "uint", "version": 3)")));
    ASSERT_TRUE(plain.bOk) << plain.strReason;
    // An empty result means that no entry marks a version, which is no error for a layout.
    EXPECT_FALSE(LayoutVersionOf(plain.layout));
}

TEST(LayoutFileTest, EntriesShareBytesWhereTheyShareNoBit) {
    // chain.x uses bits 0 to 59, and its last four are bits 0 to 3 of byte 7. chain.y starts in
    // that byte at bit 4 and runs for 7 bits, through bit 2 of byte 8, so no bit is used twice.
    // u.word is alternative 0 of the union u and may lie over the two others. Those are both
    // alternative 1 there, but differ in the nested union u~2, which allows them to share byte
    // 0x10.
    const CLayoutReadResult read = ParseLayoutText(WithEntries(
        R"({"name": "chain.x", "address": "0x0000", "size": 8, "byteOrder": "little", "kind": "bitfield", "signed": false, "bitOffset": 0, "bitWidth": 60},
           {"name": "chain.y", "address": "0x0007", "size": 2, "byteOrder": "little", "kind": "bitfield", "signed": false, "bitOffset": 4, "bitWidth": 7},
           {"name": "u.word", "address": "0x0010", "size": 2, "byteOrder": "big", "kind": "uint",
            "unions": [{"name": "u", "alternative": 0}]},
           {"name": "u.low", "address": "0x0010", "size": 1, "byteOrder": "big", "kind": "uint",
            "unions": [{"name": "u", "alternative": 1}, {"name": "u~2", "alternative": 0}]},
           {"name": "u.bit", "address": "0x0010", "size": 1, "byteOrder": "big", "kind": "bitfield", "signed": false, "bitOffset": 0, "bitWidth": 1,
            "unions": [{"name": "u", "alternative": 1}, {"name": "u~2", "alternative": 1}]})"));
    ASSERT_TRUE(read.bOk) << read.strReason;
    const std::vector<const CLayoutEntry*> shown = read.layout.EntriesAt(0x10);
    // The assertion comes first because front() on an empty vector is undefined.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front()->strName, "u.word");
    // chain.x reaches into byte 7 but starts at 0, so chain.y is the one entry found there.
    EXPECT_EQ(read.layout.EntriesAt(7).size(), 1u);
    // Byte 7 belongs to chain.x in part, yet chain.y starts there and the address has an entry of
    // its own. Covering then gives nothing; one byte earlier it still gives chain.x.
    EXPECT_EQ(read.layout.Covering(7), nullptr);
    EXPECT_EQ(read.layout.Covering(6), read.layout.FindByName("chain.x"));
    ASSERT_NE(read.layout.FindByName("u.bit"), nullptr);
    // An alternative left out of the rows is still in the layout, with both its unions listed from
    // the outer to the inner.
    EXPECT_EQ(read.layout.FindByName("u.bit")->unions.size(), 2u);
    const CLayoutReadResult again = ParseLayoutText(LayoutText(read.layout));
    ASSERT_TRUE(again.bOk) << again.strReason;
    EXPECT_EQ(again.layout, read.layout);
}

TEST(LayoutFileTest, ReadFromDiskRefusesAFolderAndNamesTheLayoutBesideAFormat) {
    CTempFolder folder;
    // A folder can be opened on some systems, so the refusal must come as a result with a reason
    // and not as an empty layout.
    EXPECT_FALSE(ReadLayoutFile(folder.Path().string()).bOk);
    EXPECT_EQ(LayoutPathBesideFormat("/a/pump.HexFormat"), "/a/pump.HexLayout");
    // The extension is recognised in any case and replaced by the standard spelling; the .hex
    // before it stays.
    EXPECT_EQ(LayoutPathBesideFormat("/a/x.hex.hexformat"), "/a/x.hex.HexLayout");
    // A name with another extension keeps it and gets the new one appended, so table.bin and
    // table.HexFormat do not end up with the same layout file.
    EXPECT_EQ(LayoutPathBesideFormat("/a/table.bin"), "/a/table.bin.HexLayout");
}

// A reason follows the message's first sentence as a sentence of its own, whatever it
// begins with; "/dev/tty" is refused in German whether or not there is a terminal.
TEST(LayoutFileTest, RefusalsReadAsGermanSentences) {
    // 40 levels exceed the limit of 32. The brackets are balanced, so the depth is the sole reason
    // to refuse.
    const CLayoutReadResult deep = ParseLayoutText(std::string(40, '[') + std::string(40, ']'));
    ASSERT_FALSE(deep.bOk);
    EXPECT_EQ(LayoutLoadFailedMessage("/a/x.HexLayout", deep.strReason),
              "Die Layout-Datei „/a/x.HexLayout“ konnte nicht geladen werden.\nDie JSON-Daten "
              "sind tiefer als 32 Ebenen verschachtelt.");
    // The first letter is raised even though ü takes two bytes in UTF-8, where changing the first
    // byte alone would not do. The reason already ends in a period and gets no second one.
    EXPECT_EQ(LayoutLoadFailedMessage("/a/x.HexLayout", "überlappt."),
              "Die Layout-Datei „/a/x.HexLayout“ konnte nicht geladen werden.\nÜberlappt.");

    const CLayoutReadResult terminal = ReadLayoutFile("/dev/tty");
    ASSERT_FALSE(terminal.bOk);
    // Which reason comes depends on where the test runs: with a terminal the path is a device and
    // no regular file, without one the device cannot be opened. Both are accepted.
    EXPECT_TRUE(terminal.strReason == "Das ist keine gewöhnliche Datei" ||
                terminal.strReason == "Das Gerät ist nicht vorhanden oder nicht erreichbar")
        << terminal.strReason;
}

} // namespace
