/*
 * Checks both directions between the bytes of a layout entry and its text: bytes shown as a value,
 * and typed text read into bytes or refused with a German reason. Tables run through parameterised
 * tests, while separate tests cover whole storage units of bit fields, single steps, and physical
 * scales with limits. An accepted verdict carries the complete new bytes, a refused edit a reason
 * and no bytes. The readers take Windows-1252, while shown values and reasons are UTF-8, so new
 * rows must keep the two apart.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "codec/LayoutValueText.h"
#include "platform/Windows1252.h"
#include "ScalingCases.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

CLayoutEntry Entry(LayoutKind kind, std::uint32_t nBytes, bool bSigned = false,
                   bool bLittleEndian = true) {
    CLayoutEntry entry;
    entry.strName = "v";
    entry.kind = kind;
    entry.nBytes = nBytes;
    entry.bSigned = bSigned;
    entry.bLittleEndian = bLittleEndian;
    return entry;
}

// The numbers leave gaps on purpose of the cases: 2 and 7 are valid contents without a name and
// are handled as plain numbers.
CLayoutEntry Mode() {
    CLayoutEntry entry = Entry(LayoutKind::Enum, 2);
    entry.strName = "mode";
    entry.enumerators = {{"MODE_OFF", 0}, {"MODE_ON", 1}, {"MODE_AUTO", 5}};
    return entry;
}

// The sign matters for the lookup: 0xFE has to be read as -2 to find TRIM_LOW, since as 254 it
// would match no enumerator.
CLayoutEntry Trim() {
    CLayoutEntry entry = Entry(LayoutKind::Enum, 1, true);
    entry.enumerators = {{"TRIM_LOW", -2}, {"TRIM_HIGH", 2}};
    return entry;
}

// The offset counts from the least significant bit of the unit after its byte order is applied.
// The big-endian bytes 2B C3 form 0x2BC3; shifted right by 4 and cut to 10 bits this is 0x2BC, or
// 700.
CLayoutEntry Field(const char* pszName, std::uint32_t nOffset, std::uint32_t nWidth,
                   bool bSigned = false, std::uint32_t nBytes = 1, bool bLittleEndian = true) {
    CLayoutEntry entry = Entry(LayoutKind::BitField, nBytes, bSigned, bLittleEndian);
    entry.strName = pszName;
    entry.nBitOffset = nOffset;
    entry.nBitWidth = nWidth;
    return entry;
}

// ready:1, mode:2, trim:3 (signed) in one byte, as kinds_layout.c's link.flags.
const CLayoutEntry kReady = Field("link.flags.ready", 0, 1);
// The binary literals in the tests are split by field with the highest bits first: 0b101'10'1
// holds trim 101, mode 10 and ready 1, so mode reads 2.
const CLayoutEntry kMode = Field("link.flags.mode", 1, 2);
// Three signed bits run from -4 to 3, so 101 is 5 - 8 = -3.
const CLayoutEntry kTrim = Field("link.flags.trim", 3, 3, true);

struct ShownCase {
    const char* pszCase;
    CLayoutEntry entry;
    Bytes bytes;
    std::string strShown;
    // For text this is the hex of the whole field, including the bytes behind the NUL that the
    // shown value leaves out.
    std::string strRaw;
    // True where a double can hold the value exactly. The 64-bit rows put the edge at 2^53, which
    // still counts; larger ones, infinity and text do not.
    bool bRawNumber;
};

void PrintTo(const ShownCase& shown, std::ostream* pOut) {
    *pOut << shown.pszCase;
}

class LayoutShownTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(LayoutShownTest, ShowsTheValueAndItsNumber) {
    const ShownCase& c = GetParam();
    EXPECT_EQ(LayoutValueText(c.entry, c.bytes), c.strShown);
    const CLayoutRaw raw = LayoutRawValue(c.entry, c.bytes);
    EXPECT_EQ(raw.strText, c.strRaw);
    EXPECT_EQ(raw.bNumber, c.bRawNumber);
}

// Text stops at the first NUL: A B C 0 X shows "ABC". Without a NUL all bytes are shown, with a
// line feed escaped as \x0A and the Windows-1252 bytes E4 and 80 turned into ä and €. The eight
// bytes with 0x20 at index 6 are 2^53 in little-endian order.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LayoutShownTest,
    ::testing::Values(
        ShownCase{"EnumeratorByName", Mode(), {5, 0}, "MODE_AUTO", "5", true},
        ShownCase{"EnumWithoutNameAsNumber", Mode(), {7, 0}, "7", "7", true},
        ShownCase{"SignedEnumNegative", Trim(), {0xFE}, "TRIM_LOW", "-2", true},
        ShownCase{"Uint64Whole", Entry(LayoutKind::Uint, 8), Bytes(8, 0xFF),
                  "18446744073709551615", "18446744073709551615", false},
        ShownCase{"Uint64BigEndian", Entry(LayoutKind::Uint, 8, false, false),
                  {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}, "81985529216486895",
                  "81985529216486895", false},
        ShownCase{"Uint64UpTo2To53IsANumber", Entry(LayoutKind::Uint, 8),
                  {0, 0, 0, 0, 0, 0, 0x20, 0}, "9007199254740992", "9007199254740992", true},
        ShownCase{"Int64Negative", Entry(LayoutKind::Int, 8), {0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                  "-5", "-5", true},
        ShownCase{"Int16", Entry(LayoutKind::Int, 2), {0xF9, 0xFF}, "-7", "-7", true},
        ShownCase{"TextUpToNul", Entry(LayoutKind::Text, 8), {'A', 'B', 'C', 0, 'X', 0, 0, 0},
                  "ABC", "4142430058000000", false},
        ShownCase{"TextControlsEscapedAndWindows1252", Entry(LayoutKind::Text, 4),
                  {'a', '\n', 0xE4, 0x80}, "a\\x0Aä€", "610AE480", false},
        ShownCase{"BoolTrue", Entry(LayoutKind::Bool, 1), {1}, "1", "1", true},
        ShownCase{"Float", Entry(LayoutKind::Float, 4), {0, 0, 0xC0, 0x3F}, "1.5", "1.5", true},
        ShownCase{"DoubleInfinity", Entry(LayoutKind::Double, 8),
                  {0, 0, 0, 0, 0, 0, 0xF0, 0x7F}, "inf", "inf", false},
        ShownCase{"BitFieldUnsigned", kMode, {0b101'10'1}, "2", "2", true},
        ShownCase{"BitFieldSigned", kTrim, {0b101'10'1}, "-3", "-3", true},
        ShownCase{"BitFieldBigEndianUnit", Field("w.high", 4, 10, false, 2, false),
                  {0x2B, 0xC3}, "700", "700", true}),
    [](const ::testing::TestParamInfo<ShownCase>& param) { return param.param.pszCase; });

// Each field drops the prefix it shares with the others, so link.flags.ready appears as "ready".
// ReadLayoutUnitText takes the same form back.
TEST(LayoutValueTextTest, StorageUnitShowsEachFieldByItsOwnName) {
    const std::vector<const CLayoutEntry*> fields = {&kReady, &kMode, &kTrim};
    EXPECT_EQ(LayoutUnitText(fields, Bytes{0b101'10'1}), "ready=1 mode=2 trim=-3");
}

struct EditCase {
    const char* pszCase;
    CLayoutEntry entry;
    // The starting bytes count where an edit must keep or clear something: neighbouring bits have
    // to survive, while the old 'x' bytes of a text have to give way to NULs.
    Bytes before;
    // In "zw\xF6lf" the escape ends at the l, which is no hex digit. A letter from a to f in that
    // place would become part of the escape, so such a literal has to be split.
    std::string strTyped; // Windows-1252
    // Empty can serve as the mark for a refusal because an accepted edit returns the full bytes of
    // its entry, and each entry here has at least one.
    Bytes after;          // empty: refused
    std::string strReason;
};

void PrintTo(const EditCase& edit, std::ostream* pOut) {
    *pOut << edit.pszCase;
}

class LayoutEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(LayoutEditTest, StoresWholeOrRefusesWithTheReason) {
    const EditCase& c = GetParam();
    const CLayoutVerdict verdict = ReadLayoutValueText(c.entry, c.before, c.strTyped);
    if (c.after.empty()) {
        EXPECT_FALSE(verdict.Accepted());
        EXPECT_TRUE(verdict.bytes.empty());
        EXPECT_EQ(verdict.strReason, c.strReason);
    } else {
        EXPECT_TRUE(verdict.Accepted()) << verdict.strReason;
        EXPECT_EQ(verdict.bytes, c.after);
    }
}

// An integer may be typed in its own range or as the other reading of the same bits: two unsigned
// bits take 0 to 3 and also -2 to -1, so 4 is the first to fail. A char[8] takes seven characters,
// since the last byte is kept for the NUL. A float accepts the decimal comma, and "1,5" gives the
// bytes of 1.5.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LayoutEditTest,
    ::testing::Values(
        EditCase{"EnumByName", Mode(), {0, 0}, "MODE_AUTO", {5, 0}, ""},
        EditCase{"EnumByNumberWithoutName", Mode(), {0, 0}, "7", {7, 0}, ""},
        EditCase{"SignedEnumByName", Trim(), {0}, "TRIM_LOW", {0xFE}, ""},
        EditCase{"EnumUnknownName", Mode(), {0, 0}, "MODE_FAST", {},
                 "„MODE_FAST“ ist weder ein Name der Aufzählung (MODE_OFF, MODE_ON, MODE_AUTO) "
                 "noch eine ganze Zahl"},
        EditCase{"EnumNumberTooLarge", Mode(), {0, 0}, "65536", {},
                 "Wert 65536 passt nicht in 16 Bit ohne Vorzeichen (0 bis 65535, im "
                 "Zweierkomplement auch -32768 bis -1)"},
        EditCase{"Uint64Largest", Entry(LayoutKind::Uint, 8), Bytes(8, 0), "18446744073709551615",
                 Bytes(8, 0xFF), ""},
        EditCase{"Uint64BigEndian", Entry(LayoutKind::Uint, 8, false, false), Bytes(8, 0),
                 "81985529216486895", {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}, ""},
        EditCase{"Int64Smallest", Entry(LayoutKind::Int, 8), Bytes(8, 0), "-9223372036854775808",
                 {0, 0, 0, 0, 0, 0, 0, 0x80}, ""},
        EditCase{"Uint64TooLarge", Entry(LayoutKind::Uint, 8), Bytes(8, 0),
                 "18446744073709551616", {},
                 "Wert 18446744073709551616 passt nicht in 64 Bit ohne Vorzeichen (0 bis "
                 "18446744073709551615, im Zweierkomplement auch -9223372036854775808 bis -1)"},
        EditCase{"Int8LikeTheDezCell", Entry(LayoutKind::Int, 1), {0}, "-129", {},
                 "Wert -129 passt nicht in 8 Bit mit Vorzeichen (-128 bis 127, als Bitmuster "
                 "auch 128 bis 255)"},
        EditCase{"IntegerNoNumber", Entry(LayoutKind::Uint, 2), {0, 0}, "zw\xF6lf", {},
                 "„zwölf“ ist keine Zahl"},
        EditCase{"TextPaddedWithNul", Entry(LayoutKind::Text, 8), Bytes(8, 'x'), "ABC",
                 {'A', 'B', 'C', 0, 0, 0, 0, 0}, ""},
        EditCase{"TextLongestFits", Entry(LayoutKind::Text, 8), Bytes(8, 0), "ABCDEFG",
                 {'A', 'B', 'C', 'D', 'E', 'F', 'G', 0}, ""},
        EditCase{"TextEmptyClears", Entry(LayoutKind::Text, 3), Bytes(3, 'x'), "", Bytes(3, 0),
                 ""},
        EditCase{"TextTooLong", Entry(LayoutKind::Text, 8), Bytes(8, 0), "ABCDEFGH", {},
                 "„ABCDEFGH“ hat 8 Zeichen; der Text nimmt höchstens 7 (char[8] mit "
                 "abschließendem NUL)"},
        EditCase{"BitFieldChangesOnlyItsBits", kMode, {0b101'10'1}, "3", {0b101'11'1}, ""},
        EditCase{"SignedBitFieldNegative", kTrim, {0b000'11'1}, "-4", {0b100'11'1}, ""},
        EditCase{"BitFieldTooWide", kMode, {0}, "4", {},
                 "Wert 4 passt nicht in 2 Bit ohne Vorzeichen (0 bis 3, im Zweierkomplement "
                 "auch -2 bis -1)"},
        EditCase{"BoolByWord", Entry(LayoutKind::Bool, 1), {0}, "true", {1}, ""},
        EditCase{"BoolRefusesTwo", Entry(LayoutKind::Bool, 1), {0}, "2", {},
                 "„2“ ist kein Wahrheitswert (0, 1, true oder false)"},
        EditCase{"FloatLikeTheDezCell", Entry(LayoutKind::Float, 4), Bytes(4, 0), "1,5",
                 {0, 0, 0xC0, 0x3F}, ""},
        EditCase{"NumberEmpty", Entry(LayoutKind::Int, 4), Bytes(4, 0), "", {},
                 "Kein Wert angegeben"}),
    [](const ::testing::TestParamInfo<EditCase>& param) { return param.param.pszCase; });

TEST(LayoutValueTextTest, UnitTextChangesOnlyTheFieldsItNames) {
    const std::vector<const CLayoutEntry*> fields = {&kReady, &kMode, &kTrim};
    const Bytes before{0b101'10'1};
    // Going from mode=2 to mode=3 sets one bit, and the two fields typed with their old values
    // come out unchanged.
    CLayoutVerdict verdict = ReadLayoutUnitText(fields, before, "ready=1 mode=3 trim=-3");
    ASSERT_TRUE(verdict.Accepted()) << verdict.strReason;
    EXPECT_EQ(verdict.bytes, Bytes{0b101'11'1});
    // Fields left out of the text keep their bits, and spaces around the assignment are ignored.
    verdict = ReadLayoutUnitText(fields, before, "  ready=0 ");
    ASSERT_TRUE(verdict.Accepted()) << verdict.strReason;
    EXPECT_EQ(verdict.bytes, Bytes{0b101'10'0});

    // An edit applies as a whole or not at all: ready=0 is fine by itself, but the unknown name
    // after it refuses the entire text.
    verdict = ReadLayoutUnitText(fields, before, "ready=0 speed=1");
    EXPECT_FALSE(verdict.Accepted());
    EXPECT_EQ(verdict.strReason, "„speed“ ist kein Bitfeld dieser Speichereinheit");
    verdict = ReadLayoutUnitText(fields, before, "ready=0 mode=9");
    EXPECT_FALSE(verdict.Accepted());
    // The reason begins with the field's name, because a text with several assignments would not
    // show otherwise which one failed.
    EXPECT_TRUE(verdict.strReason.starts_with("mode: Wert 9 passt nicht in 2 Bit")) << verdict.strReason;
    EXPECT_TRUE(verdict.bytes.empty());
}

// An enumeration in bits 3 to 5 of a byte, signed, as -fshort-enums lays one out.
TEST(LayoutValueTextTest, BitFieldOfAnEnumerationShowsAndTakesItsNamesInItsOwnBits) {
    // The kind stays BitField; the enumerators alone make the entry show and take names.
    CLayoutEntry trim = Field("cfg.trim", 3, 3, true);
    trim.enumerators = {{"TRIM_LOW", -2}, {"TRIM_MID", 0}, {"TRIM_HIGH", 1}};
    // The set bits below the field would spoil the value if they were not masked off. Bits 3 to 5
    // are 110, or -2. The next check has 011, or 3, which no enumerator names, so the number is
    // shown.
    EXPECT_EQ(LayoutValueText(trim, Bytes{0b110'111}), "TRIM_LOW");
    EXPECT_EQ(LayoutValueText(trim, Bytes{0b011'000}), "3");
    // The bits around the field are mixed ones and zeros, so an edit that cleared or set its
    // neighbours would be noticed.
    CLayoutVerdict verdict = ReadLayoutValueText(trim, Bytes{0b10'000'101}, "TRIM_HIGH");
    ASSERT_TRUE(verdict.Accepted()) << verdict.strReason;
    EXPECT_EQ(verdict.bytes, Bytes{0b10'001'101});
    // A number that has a name is accepted too: -2 stores 110, the pattern of TRIM_LOW.
    verdict = ReadLayoutValueText(trim, Bytes{0b10'000'101}, "-2");
    ASSERT_TRUE(verdict.Accepted()) << verdict.strReason;
    EXPECT_EQ(verdict.bytes, Bytes{0b10'110'101});
    verdict = ReadLayoutValueText(trim, Bytes{0}, "TRIM_FAST");
    EXPECT_FALSE(verdict.Accepted());
    EXPECT_NE(verdict.strReason.find("weder ein Name der Aufzählung"), std::string::npos);
}

TEST(LayoutValueTextTest, StepsWithinTheOwnRangeAndRefusesTextsAndEnds) {
    // The field already holds its maximum of 3. The reason gives the signed range alone: a step
    // does not go on into the bit patterns 4 to 7, which would turn the value negative.
    CLayoutVerdict verdict = StepLayoutValue(kTrim, Bytes{0b011'00'0}, +1);
    EXPECT_FALSE(verdict.Accepted());
    EXPECT_EQ(verdict.strReason, "3 + 1 passt nicht in 3 Bit mit Vorzeichen (-4 bis 3)");
    verdict = StepLayoutValue(kTrim, Bytes{0b011'10'1}, -1);
    ASSERT_TRUE(verdict.Accepted());
    EXPECT_EQ(verdict.bytes, Bytes{0b010'10'1});
    // The largest 64-bit value must not wrap round to 0.
    verdict = StepLayoutValue(Entry(LayoutKind::Uint, 8), Bytes(8, 0xFF), +1);
    EXPECT_FALSE(verdict.Accepted());
    // A step counts numbers, not enumerators: from MODE_ON it goes to 2, which has no name, and
    // not on to MODE_AUTO at 5.
    verdict = StepLayoutValue(Mode(), Bytes{1, 0}, +1);
    ASSERT_TRUE(verdict.Accepted());
    EXPECT_EQ(verdict.bytes, (Bytes{2, 0}));
    EXPECT_FALSE(StepLayoutValue(Entry(LayoutKind::Text, 4), Bytes(4, 0), +1).Accepted());
}

} // namespace

namespace {

class PhysicalValueTest : public ::testing::TestWithParam<ScalingCase> {};

TEST_P(PhysicalValueTest, TakesAndShowsThePhysicalValue) {
    const ScalingCase& scaling = GetParam();
    // Zeroed bytes of the entry's own size, so whatever is nonzero afterwards was stored by the
    // edit.
    const Bytes before(scaling.entry.nBytes, 0x00);
    const CLayoutVerdict verdict =
        ReadLayoutValueText(scaling.entry, before, Utf8ToWindows1252(scaling.strTyped));
    // Here strShownOrReason is the expected reason. For accepted rows it is the value shown after
    // storing.
    if (scaling.stored.empty()) {
        EXPECT_FALSE(verdict.Accepted());
        EXPECT_EQ(verdict.strReason, scaling.strShownOrReason);
        return;
    }
    ASSERT_TRUE(verdict.Accepted()) << verdict.strReason;
    EXPECT_EQ(verdict.bytes, scaling.stored);
    EXPECT_EQ(verdict.strNote, scaling.strNote);
    // Shown from the stored bytes and not from the typed text, so rounding to the scale's step
    // becomes visible.
    EXPECT_EQ(LayoutValueText(scaling.entry, verdict.bytes), scaling.strShownOrReason);
}

// GoogleTest registers these runs as Scalings/PhysicalValueTest, so the plain tests below can use
// the same suite name without clashing with the fixture class.
INSTANTIATE_TEST_SUITE_P(Scalings, PhysicalValueTest, ::testing::ValuesIn(ScalingCases()),
                         [](const ::testing::TestParamInfo<ScalingCase>& param) {
                             return std::string(param.param.pszName);
                         });

// The raw rules keep their own form (hex, a step) but not a way past the limits.
TEST(PhysicalValueTest, RawHexAndStepsStayWithinTheLimits) {
    // One raw step is a tenth of a degree, so raw 200 is exactly the maximum of 20 °C and 201 is
    // the first value beyond it. The limit itself is allowed.
    const CLayoutEntry entry = TenthsOfADegree();
    EXPECT_TRUE(ReadLayoutRawText(entry, Bytes{0, 0}, "200").Accepted());
    EXPECT_EQ(ReadLayoutRawText(entry, Bytes{0, 0}, "201").strReason,
              "20.1 °C liegt über dem Höchstwert 20 °C");
    EXPECT_FALSE(ReadLayoutHexText(entry, "00C9").Accepted());
    // The bytes C8 00 are 200, where a step up must fail although a 16-bit integer has plenty of
    // room. From 199 the same step succeeds.
    EXPECT_FALSE(StepLayoutValue(entry, Bytes{0xC8, 0x00}, +1).Accepted());
    EXPECT_EQ(StepLayoutValue(entry, Bytes{0xC7, 0x00}, +1).bytes, (Bytes{0xC8, 0x00}));
    // The bytes B7 FF are -73, or -7.3 °C. Should no physical value come back, the 0 put in its
    // place fails the comparison.
    EXPECT_DOUBLE_EQ(LayoutPhysicalValue(entry, Bytes{0xB7, 0xFF}).value_or(0), -7.3);
}

// The widest integers meet a double's rounding at their ends: 2^63 - 1 and 2^64 - 1
// are the nearest a physical value can reach, never a wrapped one.
TEST(PhysicalValueTest, TheWidestIntegersStoreTheirEndsWithoutWrapping) {
    // As a double the typed number rounds up to 2^63, and taking off the offset of 0.5 does not
    // change it. That is one more than the type holds, so the top value has to be stored instead.
    const CLayoutEntry wideSigned = ScaledEntry(LayoutKind::Int, 8, Scale("", 1, 0.5));
    const CLayoutVerdict top = ReadLayoutValueText(wideSigned, Bytes(8, 0), "9223372036854775807");
    ASSERT_TRUE(top.Accepted()) << top.strReason;
    EXPECT_EQ(top.bytes, (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
    const CLayoutEntry wideUnsigned = ScaledEntry(LayoutKind::Uint, 8, Scale("", 2));
    // The typed number rounds to 2^65, and the factor 2 makes it 2^64, one past the largest
    // unsigned value. The expected bytes are all FF, not the zeros a wrapped conversion would
    // leave.
    const CLayoutVerdict all = ReadLayoutValueText(wideUnsigned, Bytes(8, 0), "3.6893488147419103e19");
    ASSERT_TRUE(all.Accepted()) << all.strReason;
    EXPECT_EQ(all.bytes, Bytes(8, 0xFF));
}

} // namespace
