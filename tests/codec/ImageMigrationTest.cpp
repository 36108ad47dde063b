/*
 * Runs MigrateImage on small hand-built layouts and images and compares the new bytes, the report
 * lines and the refusals with expected values. Helpers build single layout entries, a table pairs
 * an old and a new entry with their bytes, and one parameterised test takes each row through the
 * same checks. Two further tests use several variables at once, for moved, added and dropped ones
 * and for a checksum over the new image. Expected notes are fragments of the German report text,
 * so rewording a message can break a row here.
 */
#include "codec/ImageMigration.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "document/DocumentChecksums.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Both sides of a table row start with the name "v", so the migration pairs them by name unless
// another helper renames one. The byte order stays at the entry's default, and the table writes
// its multi-byte values low byte first.
CLayoutEntry Entry(LayoutKind kind, std::uint32_t nBytes, bool bSigned = false) {
    CLayoutEntry entry;
    entry.strName = "v";
    entry.kind = kind;
    entry.nBytes = nBytes;
    entry.bSigned = bSigned;
    return entry;
}

CLayoutEntry Named(CLayoutEntry entry, const char* pszName) {
    entry.strName = pszName;
    return entry;
}

// Enumerators are matched by name, not by number: raw 1 is MODE_ON under Mode(0, 1) and becomes 4
// under Mode(3, 4). With bKeepAuto false the name behind 7 is gone, so an old value of 7 has
// nowhere to go and is refused.
CLayoutEntry Mode(std::int64_t nOff, std::int64_t nOn, bool bKeepAuto = true) {
    CLayoutEntry entry = Entry(LayoutKind::Enum, 1);
    entry.enumerators = {{"MODE_OFF", nOff}, {"MODE_ON", nOn}};
    if (bKeepAuto)
        entry.enumerators.push_back({"MODE_AUTO", 7});
    return entry;
}

// The offset counts from the least significant bit. Field(0, 3) reads 101, or 5, from 0xF5.
// Field(4, 4) puts that 5 into the high nibble and leaves the low one at the default 0xF, which
// gives 0x5F.
CLayoutEntry Field(std::uint32_t nOffset, std::uint32_t nWidth) {
    CLayoutEntry entry = Entry(LayoutKind::BitField, 1);
    entry.nBitOffset = nOffset;
    entry.nBitWidth = nWidth;
    return entry;
}

// A physical value is raw * factor + offset, and the new raw value comes from solving this for the
// new scale. Raw 25 at 0.1 V is 2.5 V, which a step of 1 V stores as 3, with a note that it was
// rounded.
CLayoutEntry Scaled(double factor, double offset, const char* pszUnit, std::uint32_t nBytes = 1,
                    bool bSigned = true) {
    CLayoutEntry entry = Entry(bSigned ? LayoutKind::Int : LayoutKind::Uint, nBytes);
    entry.physical.factor = factor;
    entry.physical.offset = offset;
    entry.physical.strUnit = pszUnit;
    return entry;
}

// The old name is wrapped as a one-element JSON array, such as ["cal.gain"]. It goes in as it is,
// so pass names without quotes or backslashes.
CLayoutEntry Formerly(CLayoutEntry entry, const char* pszNewName, const char* pszOldName) {
    entry.strName = pszNewName;
    entry.extraKeys.emplace("formerly", std::string("[\"") + pszOldName + "\"]");
    return entry;
}

// The variable that holds the image's layout version, as the layout states it.
CLayoutEntry Version(std::int64_t nVersion, std::uint32_t nBytes = 1) {
    // Rows also pair this entry with a plain variable of the same name but without the role. That
    // shows the mark in the new layout, not the name, makes the migration write a version.
    CLayoutEntry entry = Named(Entry(LayoutKind::Uint, nBytes), "layoutVersion");
    // Extra keys hold a value as JSON text, hence the inner quotes around this string; the version
    // number in the next key has none.
    entry.extraKeys.emplace("role", "\"layout-version\"");
    entry.extraKeys.emplace("version", std::to_string(nVersion));
    return entry;
}

// One variable from an old layout to a new one, both at address 0.
struct MigrationCase {
    const char* pszCase;
    CLayoutEntry from;
    Bytes oldBytes;
    CLayoutEntry to;
    // Lets a refused variable keep its default instead. A refusal of the whole image stands in
    // spite of it.
    bool bForce;
    // Not looked at in rows with bWholeImage, which have no line that could carry a fate.
    MigrationFate fate;
    // Compared as a prefix: image bytes past this length go unchecked.
    Bytes newBytes;      // the new image from address 0, the new default 0xFF where refused
    const char* pszNote; // a part of the note; empty: no note
    // The new firmware's factory image.
    Bytes defaults = {};
    // Refused as a whole (the layout version): no lines, no image, the note in strRefusal.
    bool bWholeImage = false;
};

// GoogleTest finds this overload through the namespace of its argument, so it must stay beside
// MigrationCase. Without it a failing row would be printed as a dump of its bytes.
void PrintTo(const MigrationCase& c, std::ostream* pOut) {
    *pOut << c.pszCase;
}

class MigrationCases : public ::testing::TestWithParam<MigrationCase> {};

TEST_P(MigrationCases, CarriesConvertsOrRefusesTheValue) {
    const MigrationCase& c = GetParam();
    // The layouts are passed by address, so they are named locals that live through the call.
    CLayout oldLayout{{c.from}, {}};
    CLayout newLayout{{c.to}, {}};
    const CMigration migration =
        MigrateImage({&oldLayout, c.oldBytes, &newLayout, c.defaults, 0, c.bForce});
    // A wrong layout version means the old layout does not describe these bytes, so no variable is
    // converted at all. The test must leave here, because the checks further down read the first
    // line and the image.
    if (c.bWholeImage) {
        EXPECT_TRUE(migration.IsRefused());
        EXPECT_NE(migration.strRefusal.find(c.pszNote), std::string::npos) << migration.strRefusal;
        EXPECT_TRUE(migration.lines.empty());
        EXPECT_TRUE(migration.image.empty());
        return;
    }
    // A single refused variable leaves strRefusal empty and is told through its line, although
    // IsRefused is true for both kinds of refusal.
    EXPECT_EQ(migration.strRefusal, "");
    // Fatal on failure, because front() on an empty vector is undefined.
    ASSERT_EQ(migration.lines.size(), 1u);
    const CMigrationLine& line = migration.lines.front();
    EXPECT_EQ(line.fate, c.fate) << line.strNote;
    EXPECT_EQ(line.strNewName, c.to.strName);
    EXPECT_EQ(line.strOldName, c.from.strName);
    EXPECT_EQ(Bytes(migration.image.begin(), migration.image.begin() + c.newBytes.size()),
              c.newBytes);
    // An empty fragment demands an empty note, so an unexpected remark on a plain carry fails as
    // well.
    if (*c.pszNote)
        EXPECT_NE(line.strNote.find(c.pszNote), std::string::npos) << line.strNote;
    else
        EXPECT_EQ(line.strNote, "");
    EXPECT_EQ(migration.IsRefused(), c.fate == MigrationFate::Refused);
    // The mark belongs to a default that force brought about; force alone does not set it.
    EXPECT_EQ(line.bForced, c.bForce && c.fate == MigrationFate::Defaulted);
}

// The refused numbers do not fit their target: {0x2C, 0x01} is 300, over 255; {0x40, 0x9C} is
// 40000, over 32767; and 0x01000001 is 2^24 + 1, the first whole number a 32-bit float cannot
// hold. The float 0x421A0000 is 38.5 and has no integer form, while 0xC1200000 is -10 and becomes
// 0xF6. Rows that set bWholeImage must also spell out defaults, as {} when there is no factory
// image, because the fields are filled by position.
const MigrationCase kMigrationCases[] = {
    {"SameTypeCarried",
     Entry(LayoutKind::Uint, 2),
     {0x34, 0x12},
     Entry(LayoutKind::Uint, 2),
     false,
     MigrationFate::Carried,
     {0x34, 0x12},
     ""},
    {"CounterWidenedTo32Bits",
     Entry(LayoutKind::Uint, 2),
     {0x34, 0x12},
     Entry(LayoutKind::Uint, 4),
     false,
     MigrationFate::Converted,
     {0x34, 0x12, 0, 0},
     ""},
    {"NegativeKeepsItsSignWhenWidened",
     Entry(LayoutKind::Int, 1),
     {0xFE},
     Entry(LayoutKind::Int, 2),
     false,
     MigrationFate::Converted,
     {0xFE, 0xFF},
     ""},
    {"NarrowedValueThatFits",
     Entry(LayoutKind::Uint, 4),
     {200, 0, 0, 0},
     Entry(LayoutKind::Uint, 1),
     false,
     MigrationFate::Converted,
     {200},
     ""},
    {"NarrowedValueThatDoesNotFitIsRefused",
     Entry(LayoutKind::Uint, 2),
     {0x2C, 0x01},
     Entry(LayoutKind::Uint, 1),
     false,
     MigrationFate::Refused,
     {0xFF},
     "300"},
    {"ForcedRefusalKeepsTheDefault",
     Entry(LayoutKind::Uint, 2),
     {0x2C, 0x01},
     Entry(LayoutKind::Uint, 1),
     true,
     MigrationFate::Defaulted,
     {0xFF},
     "300"},
    {"NegativeIntoUnsignedIsRefused",
     Entry(LayoutKind::Int, 1),
     {0xFF},
     Entry(LayoutKind::Uint, 1),
     false,
     MigrationFate::Refused,
     {0xFF},
     "-1"},
    {"UnsignedBeyondSignedIsRefused",
     Entry(LayoutKind::Uint, 2),
     {0x40, 0x9C},
     Entry(LayoutKind::Int, 2),
     false,
     MigrationFate::Refused,
     {0xFF, 0xFF},
     "40000"},
    {"IntegerToFloatExact",
     Entry(LayoutKind::Int, 2),
     {0xF6, 0xFF},
     Entry(LayoutKind::Float, 4),
     false,
     MigrationFate::Converted,
     {0x00, 0x00, 0x20, 0xC1},
     ""},
    {"IntegerToFloatInexactIsRefused",
     Entry(LayoutKind::Uint, 4),
     {0x01, 0x00, 0x00, 0x01},
     Entry(LayoutKind::Float, 4),
     false,
     MigrationFate::Refused,
     {0xFF, 0xFF, 0xFF, 0xFF},
     "nicht genau"},
    {"WholeFloatToInteger",
     Entry(LayoutKind::Float, 4),
     {0x00, 0x00, 0x20, 0xC1},
     Entry(LayoutKind::Int, 1),
     false,
     MigrationFate::Converted,
     {0xF6},
     ""},
    {"FractionalFloatToIntegerIsRefused",
     Entry(LayoutKind::Float, 4),
     {0x00, 0x00, 0x1A, 0x42},
     Entry(LayoutKind::Uint, 2),
     false,
     MigrationFate::Refused,
     {0xFF, 0xFF},
     "38.5"},
    {"FloatToDouble",
     Entry(LayoutKind::Float, 4),
     {0x00, 0x00, 0x1A, 0x42},
     Entry(LayoutKind::Double, 8),
     false,
     MigrationFate::Converted,
     {0, 0, 0, 0, 0, 0x40, 0x43, 0x40},
     ""},
    {"EnumeratorRenumberedByName",
     Mode(0, 1),
     {1},
     Mode(3, 4),
     false,
     MigrationFate::Converted,
     {4},
     "MODE_ON: Wert 1 → 4"},
    {"EnumeratorSameNumbersCarried",
     Mode(0, 1),
     {7},
     Mode(0, 1),
     false,
     MigrationFate::Carried,
     {7},
     ""},
    {"VanishedEnumeratorIsRefused",
     Mode(0, 1),
     {7},
     Mode(0, 1, false),
     false,
     MigrationFate::Refused,
     {0xFF},
     "MODE_AUTO"},
    {"VanishedEnumeratorForcedToTheDefault",
     Mode(0, 1),
     {7},
     Mode(0, 1, false),
     true,
     MigrationFate::Defaulted,
     {0xFF},
     "MODE_AUTO"},
    {"BitFieldByValueIntoOtherBits",
     Field(0, 3),
     {0xF5},
     Field(4, 4),
     false,
     MigrationFate::Converted,
     {0x5F},
     ""},
    {"BitFieldTooNarrowIsRefused",
     Field(0, 4),
     {0x0D},
     Field(0, 2),
     false,
     MigrationFate::Refused,
     {0xFF},
     "13"},
    {"TextPadded",
     Entry(LayoutKind::Text, 4),
     {'A', 'B', 0, 0},
     Entry(LayoutKind::Text, 6),
     false,
     MigrationFate::Converted,
     {'A', 'B', 0, 0, 0, 0},
     "von 4 auf 6"},
    {"TextCut",
     Entry(LayoutKind::Text, 6),
     {'S', 'E', 'N', 'S', 'O', 0},
     Entry(LayoutKind::Text, 4),
     false,
     MigrationFate::Converted,
     {'S', 'E', 'N', 0},
     "gekürzt"},
    {"TextIntoNumberIsRefused",
     Entry(LayoutKind::Text, 2),
     {'A', 0},
     Entry(LayoutKind::Uint, 2),
     false,
     MigrationFate::Refused,
     {0xFF, 0xFF},
     "Art"},
    // 50 half degrees are 25 °C; the new scale starts at -40 °C: (25 + 40) / 0.5 = 130.
    {"PhysicalThroughBothScales",
     Scaled(0.5, 0, "°C"),
     {50},
     Scaled(0.5, -40, "°C", 1, false),
     false,
     MigrationFate::Converted,
     {130},
     ""},
    {"PhysicalRoundedToTheNewStep",
     Scaled(0.1, 0, "V"),
     {25},
     Scaled(1, 0, "V"),
     false,
     MigrationFate::Converted,
     {3},
     "gerundet"},
    {"PhysicalWithAnotherUnitIsRefused",
     Scaled(1, 0, "°C"),
     {20},
     Scaled(1, 0, "°F"),
     false,
     MigrationFate::Refused,
     {0xFF},
     "°F"},
    {"UnitLeftOutWithTheSameScaleKeepsTheRawValue",
     Scaled(1, 0, "Bd", 4, false),
     {0x00, 0xC2, 0x01, 0},
     Entry(LayoutKind::Uint, 4),
     false,
     MigrationFate::Converted,
     {0x00, 0xC2, 0x01, 0},
     "Einheit „Bd“ fehlt"},
    {"ScaleLeftOutIsRefused",
     Scaled(0.5, 0, "°C"),
     {0xFE},
     Entry(LayoutKind::Int, 1),
     false,
     MigrationFate::Refused,
     {0xFF},
     "keine Einheit"},
    {"RenamedByFormerly",
     Named(Entry(LayoutKind::Uint, 1), "cal.gain"),
     {9},
     Formerly(Entry(LayoutKind::Uint, 1), "cal.gainRaw", "cal.gain"),
     false,
     MigrationFate::Carried,
     {9},
     ""},
    {"LayoutVersionOfTheNewLayoutWritten",
     Version(1),
     {1},
     Version(2, 2),
     false,
     MigrationFate::Converted,
     {2, 0},
     "Layout-Version 2 des neuen Layouts"},
    {"SameLayoutVersionCarried",
     Version(3),
     {3},
     Version(3),
     false,
     MigrationFate::Carried,
     {3},
     "Layout-Version 3"},
    {"UnmarkedOldVersionVariableTakesTheNewVersion",
     Named(Entry(LayoutKind::Uint, 1), "layoutVersion"),
     {1},
     Version(2),
     false,
     MigrationFate::Converted,
     {2},
     "Layout-Version 2"},
    {"OnlyTheOldLayoutMarksItsVersion",
     Version(1),
     {1},
     Named(Entry(LayoutKind::Uint, 1), "layoutVersion"),
     false,
     MigrationFate::Carried,
     {1},
     ""},
    {"FactoryImageOfTheNewVersion",
     Version(1),
     {1},
     Version(2),
     false,
     MigrationFate::Converted,
     {2},
     "Layout-Version 2",
     {2}},
    {"ImageOfAnotherVersionThanTheOldLayoutIsRefused",
     Version(1),
     {3},
     Version(2),
     false,
     MigrationFate::Refused,
     {},
     "trägt in „layoutVersion“ die Layout-Version 3, das alte Layout beschreibt Version 1",
     {},
     true},
    {"ForceDoesNotOverrideTheLayoutVersion",
     Version(1),
     {3},
     Version(2),
     true,
     MigrationFate::Refused,
     {},
     "Layout-Version 3",
     {},
     true},
    {"OldLayoutsVersionBeyondTheImageIsRefused",
     Version(1, 2),
     {1},
     Version(2),
     false,
     MigrationFate::Refused,
     {},
     "reicht nicht bis zur Layout-Version",
     {},
     true},
    {"ImageAlreadyOfTheNewVersionIsRefused",
     Named(Entry(LayoutKind::Uint, 1), "layoutVersion"),
     {2},
     Version(2),
     false,
     MigrationFate::Refused,
     {},
     "schon die Layout-Version 2 des neuen Layouts",
     {},
     true},
    {"FactoryImageOfAnotherVersionIsRefused",
     Version(1),
     {1},
     Version(2),
     false,
     MigrationFate::Refused,
     {},
     "Das Werksabbild trägt in „layoutVersion“ die Layout-Version 5",
     {5},
     true},
};

// The case names become part of the test names, so GoogleTest needs them unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(OneVariable, MigrationCases, ::testing::ValuesIn(kMigrationCases),
                         [](const auto& param) { return std::string(param.param.pszCase); });

CLayoutEntry At(CLayoutEntry entry, const char* pszName, std::uint32_t nAddress) {
    entry.strName = pszName;
    entry.nAddress = nAddress;
    return entry;
}

// The old bytes are 0x3039, or 12345, then 0x2A, or 42, and 0xF4, or -12. Every kept variable
// changes its address, so bytes copied in place would end up in the wrong variable.
TEST(ImageMigration, MovesVariablesAddsDefaultsAndReportsDropped) {
    CLayout oldLayout{{At(Entry(LayoutKind::Uint, 2), "counter", 0),
                       At(Entry(LayoutKind::Uint, 1), "legacy", 2),
                       At(Entry(LayoutKind::Int, 1), "offset", 3)},
                      {}};
    CLayout newLayout{{At(Entry(LayoutKind::Int, 1), "offset", 0),
                       At(Entry(LayoutKind::Uint, 1), "added", 1),
                       At(Entry(LayoutKind::Uint, 4), "counter", 4)},
                      {}};
    const Bytes oldImage{0x39, 0x30, 0x2A, 0xF4};
    // Byte 1 is the default of "added", 0x11 or 17. Byte 8 lies behind the last variable, which
    // ends at 7, and shows that the factory image is taken over beyond what the layout names.
    const Bytes defaults{0, 0x11, 0, 0, 0, 0, 0, 0, 0x22};

    const CMigration factory = MigrateImage({&oldLayout, oldImage, &newLayout, defaults, 0, false});
    EXPECT_EQ(factory.image, (Bytes{0xF4, 0x11, 0, 0, 0x39, 0x30, 0, 0, 0x22}));
    // Lines follow the order of the new layout, and old variables without a successor come after
    // them. The indices below rely on that.
    ASSERT_EQ(factory.lines.size(), 4u);
    EXPECT_EQ(factory.lines[0].fate, MigrationFate::Carried);
    EXPECT_EQ(factory.lines[0].strNewValue, "-12");
    EXPECT_EQ(factory.lines[1].fate, MigrationFate::Defaulted);
    EXPECT_EQ(factory.lines[1].strNewValue, "17");
    EXPECT_EQ(factory.lines[2].fate, MigrationFate::Converted);
    EXPECT_EQ(factory.lines[2].strOldValue, "12345");
    EXPECT_EQ(factory.lines[2].strNewValue, "12345");
    EXPECT_EQ(factory.lines[3].fate, MigrationFate::Dropped);
    EXPECT_EQ(factory.lines[3].strOldName, "legacy");
    EXPECT_EQ(factory.lines[3].strOldValue, "42");

    // Without a factory image, what the old firmware lacks reads as unwritten EEPROM.
    const CMigration unwritten = MigrateImage({&oldLayout, oldImage, &newLayout, {}, 16, false});
    // The requested 16 bytes win over the layout, which ends at 8. Byte 1 belongs to "added" and
    // byte 2 to no variable, and both read 0xFF.
    EXPECT_EQ(unwritten.image.size(), 16u);
    EXPECT_EQ(unwritten.image[1], 0xFF);
    EXPECT_EQ(unwritten.image[2], 0xFF);
    EXPECT_EQ(unwritten.lines[1].strNote.find("0xFF") != std::string::npos, true);
}

TEST(ImageMigration, ComputesTheNewChecksumsOverTheNewBytes) {
    CLayout oldLayout{{At(Entry(LayoutKind::Uint, 2), "counter", 0)}, {}};
    CLayoutEntry crc = At(Entry(LayoutKind::Checksum, 2), "crc", 4);
    // The bounds 0 and 3 are the first and last byte of the widened counter. The old counter has
    // two bytes, so a sum over the old image would not match.
    crc.checksum =
        CLayoutChecksum{*CChecksumAlgorithm::FromName("CRC-16/MODBUS"), "CRC-16/MODBUS", 0, 3};
    CLayout newLayout{{At(Entry(LayoutKind::Uint, 4), "counter", 0), crc}, {}};
    const Bytes oldImage{0x39, 0x30};

    const CMigration migration = MigrateImage({&oldLayout, oldImage, &newLayout, {}, 0, false});
    ASSERT_EQ(migration.recomputed.size(), 1u);
    // The checksum is verified by computing it again from the finished image, so no expected
    // number has to be kept in step with the algorithm named above.
    const std::vector<CChecksumCheck> checks = CheckChecksums(newLayout, migration.image);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_TRUE(checks.front().IsRight());
    // The old layout has no "crc", yet the line says Converted and not Defaulted, since the value
    // was computed. It comes last because "crc" ends the new layout and nothing was dropped.
    EXPECT_EQ(migration.lines.back().fate, MigrationFate::Converted);
    EXPECT_EQ(migration.lines.back().strNewName, "crc");
}

} // namespace
