#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <random>

#include "TestSupport.h"
#include "codec/CellEdit.h"
#include "codec/RowColumn.h"
#include "codec/VariableCodec.h"

namespace {

// An image with some bytes at one address, and the descriptor there.
struct Variable {
    std::array<std::uint8_t, kEepromBytes> image{};
    VariableDescriptor descriptor;
    int nAddress;

    // The address plus the number of bytes must not exceed kEepromBytes, because the loop writes
    // without a bounds check. Bytes that aren't given stay FF.
    Variable(int nAddressIn, std::vector<std::uint8_t> bytes, VariableDescriptor d)
        : descriptor(d), nAddress(nAddressIn) {
        image.fill(0xFF);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            image[static_cast<std::size_t>(nAddress) + i] = bytes[i];
    }
    // Reaches from the address to the end of the image, not just over the variable. At 4094 it is
    // two bytes long, which is how the tests present a variable that is cut off. The view points
    // into this object and must not outlive it.
    VariableBytes Bytes() {
        return VariableBytes(&image[static_cast<std::size_t>(nAddress)],
                             kEepromBytes - static_cast<std::size_t>(nAddress));
    }
    // Returns a copy, so later edits don't alter it. n must stay within the image, as nothing
    // limits it here.
    std::vector<std::uint8_t> At(std::size_t n) const {
        return {image.begin() + nAddress, image.begin() + nAddress + static_cast<std::ptrdiff_t>(n)};
    }
    // Formats afresh from the current descriptor and bytes. A result that was kept doesn't follow
    // later edits, so tests call this again after a change.
    RowCellTexts Texts() { return FormatRowCells(descriptor, static_cast<std::uint16_t>(nAddress), Bytes()); }
};

struct DisplayCase {
    const char* pszName;
    std::vector<std::uint8_t> bytes;
    VariableDescriptor descriptor;
    // columns 12 to 20: hex byte, dez, hex, BYTE, WORD, DWORD, char, short, long
    std::array<const char*, 9> texts;
};

// In the first row FE DC is little-endian 0xDCFE: 56574 as WORD, and 56574 - 65536 = -8962 in the
// signed columns. Dez follows the signed flag for 8 and 16 bits, but a 32-bit variable shows a
// signed number even with the flag clear: 0xFEDC1234 appears as -19131852. An unknown type is
// shown by its first byte, F0 as 240.
const DisplayCase kDisplayCases[] = {
    {"Word16BothFlags", {0xFE, 0xDC, 0x12, 0x34}, Descriptor(1, 1, 1),
     {"FE", "-8962", "DCFE", "254", "56574", "873651454", "-2", "-8962", "873651454"}},
    {"Dword32FlagsClearReadsSigned", {0xFE, 0xDC, 0x12, 0x34}, Descriptor(2, 0, 0),
     {"FE", "-19131852", "FEDC1234", "254", "65244", "4275835444", "-2", "-292", "-19131852"}},
    {"AllOnes32", {0xFF, 0xFF, 0xFF, 0xFF}, Descriptor(2, 1, 0),
     {"FF", "-1", "FFFFFFFF", "255", "65535", "4294967295", "-1", "-1", "-1"}},
    {"MinLong", {0x80, 0, 0, 0}, Descriptor(2, 0, 1),
     {"80", "-2147483648", "80000000", "128", "32768", "2147483648", "-128", "-32768", "-2147483648"}},
    {"UnsignedByteNoLeadingZero", {0x07, 0, 0, 0}, Descriptor(0, 1, 0),
     {"07", "7", "7", "7", "7", "7", "7", "7", "7"}},
    {"UnknownTypeShowsFirstByte", {0xF0, 1, 2, 3}, Descriptor(9, 0, 0),
     {"F0", "240", "F0", "240", "61441", "4026597891", "-16", "-4095", "-268369405"}},
};

class CodecDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(CodecDisplay, CellTextsAndRoundTrip) {
    const DisplayCase& c = GetParam();
    Variable v(0x10, c.bytes, c.descriptor);
    const RowCellTexts texts = v.Texts();
    EXPECT_EQ(texts.strAddress, "0010");
    for (int nColumn = kColHexByte; nColumn <= kColLong; ++nColumn)
        EXPECT_EQ(texts.Text(nColumn), c.texts[static_cast<std::size_t>(nColumn - kColHexByte)])
            << "column " << nColumn;

    // What the row shows, typed back, changes nothing.
    const auto before = v.image;
    // Each of these columns compares before writing, so putting back its own text must report no
    // change.
    for (int nColumn : {kColHexByte, kColDez, kColHex})
        EXPECT_FALSE(ApplyCellEdit(nColumn, texts.Text(nColumn), v.descriptor, v.Bytes()))
            << "column " << nColumn;
    // The character column asks for a new display even if the byte stays the same, so its return
    // value is left out and the image is compared instead.
    ApplyCellEdit(kColChar, texts.Text(kColChar), v.descriptor, v.Bytes());
    EXPECT_EQ(v.image, before);
}

INSTANTIATE_TEST_SUITE_P(Cases, CodecDisplay, ::testing::ValuesIn(kDisplayCases),
                         CaseName());

TEST(Codec, ChecksAndCharacterCells) {
    Variable v(0, {'A'}, Descriptor(1, 1, 1, "Temp"));
    RowCellTexts texts = v.Texts();
    EXPECT_EQ(texts.strName, "Temp");
    // The index is the type code, so code 1 ticks the second of the five boxes.
    EXPECT_EQ(texts.typeChecked, (std::array<bool, 5>{false, true, false, false, false}));
    EXPECT_TRUE(texts.bSignedChecked);
    EXPECT_TRUE(texts.bLittleEndianChecked);
    EXPECT_EQ(texts.Text(kColChar), "A");

    v.image[0] = 0;
    // A type code of -1 belongs to none of the five boxes, and any nonzero sign flag, here 5,
    // counts as signed.
    v.descriptor = Descriptor(-1, 0, 5);
    texts = v.Texts();
    EXPECT_EQ(texts.Text(kColChar), "") << "byte 0 shows nothing";
    EXPECT_EQ(texts.typeChecked, (std::array<bool, 5>{}));
    EXPECT_TRUE(texts.bSignedChecked);
}

// Exactly as many bytes are compared as after holds. A row can list more than the variable owns to
// prove that its neighbour was left alone, as "CharStoresFirstByteOnly" does with the FF behind
// 'A'.
struct EditCase {
    const char* pszName;
    VariableDescriptor descriptor;
    std::vector<std::uint8_t> before;
    int nColumn;
    std::string text;
    bool bShowAgain;
    std::vector<std::uint8_t> after;
};

// 13330 is 0x3412 and is stored big-endian as 34 12. Dez refuses what doesn't fit, such as 300 in
// 8 bits, but takes -1 as FF even when unsigned. The hex byte column is more lenient: "1FF" keeps
// its last two digits, and "xyz" stores 0, while an empty text changes nothing. The wider hex
// column refuses blanks between digits.
const EditCase kEditCases[] = {
    {"Dez16BigEndian", Descriptor(1, 0, 0), {0x12, 0x34}, kColDez, "13330", true, {0x34, 0x12}},
    {"Dez16SameValueWritesNothing", Descriptor(1, 0, 0), {0x12, 0x34}, kColDez, "4660", false, {0x12, 0x34}},
    {"Hex16LittleEndian", Descriptor(1, 1, 0), {0, 0}, kColHex, "ABCD", true, {0xCD, 0xAB}},
    {"Hex16BigEndian", Descriptor(1, 0, 0), {0, 0}, kColHex, "ABCD", true, {0xAB, 0xCD}},
    {"Dez16BigEndianLikeHex", Descriptor(1, 0, 0), {0, 0}, kColDez, "43981", true, {0xAB, 0xCD}},
    {"Dez8OutOfRangeStoresNothing", Descriptor(0, 1, 0), {0}, kColDez, "300", false, {0}},
    {"Dez8MinusOne", Descriptor(0, 1, 0), {0}, kColDez, "-1", true, {0xFF}},
    {"Dez8EmptyStoresNothing", Descriptor(0, 1, 0), {0x55}, kColDez, "", false, {0x55}},
    {"Dez8LettersAfterDigitsStoreNothing", Descriptor(0, 1, 0), {0x55}, kColDez, " 12abc", false, {0x55}},
    {"Dez8OutOfInt32StoresNothing", Descriptor(0, 1, 0), {0x55}, kColDez, "2147483648", false, {0x55}},
    {"Dez8TypedWithLeadingZeros", Descriptor(0, 1, 0), {0}, kColDez, "007", true, {7}},
    {"HexByteLastTwoDigits", Descriptor(0, 1, 0), {0}, kColHexByte, "1FF", true, {0xFF}},
    {"HexByteUnchangedSaysNo", Descriptor(0, 1, 0), {0xFF}, kColHexByte, "ff", false, {0xFF}},
    {"HexByteNoDigitsStoresZero", Descriptor(0, 1, 0), {0x12}, kColHexByte, "xyz", true, {0}},
    {"HexByteEmptyIgnored", Descriptor(0, 1, 0), {0x12}, kColHexByte, "", false, {0x12}},
    {"Dez16OutOfRangeStoresNothing", Descriptor(1, 1, 0), {0, 0}, kColDez, "70000", false, {0, 0}},
    {"Dez16MinusOneAnySign", Descriptor(1, 0, 0), {0, 0}, kColDez, "-1", true, {0xFF, 0xFF}},
    {"Dez32MinBigEndian", Descriptor(2, 0, 1), {0, 0, 0, 0}, kColDez, "-2147483648", true, {0x80, 0, 0, 0}},
    {"Hex32LittleEndian", Descriptor(2, 1, 0), {0, 0, 0, 0}, kColHex, "12345678", true, {0x78, 0x56, 0x34, 0x12}},
    {"Hex32BlanksStoreNothing", Descriptor(2, 1, 0), {0, 0, 0, 0}, kColHex, "12 34 56 78", false, {0, 0, 0, 0}},
    {"Dez32AboveInt32StoresItsBits", Descriptor(2, 0, 0), {0, 0, 0, 0}, kColDez, "4294967295", true, {0xFF, 0xFF, 0xFF, 0xFF}},
    {"CharStoresFirstByteOnly", Descriptor(0, 1, 0), {0}, kColChar, "AB", true, {'A', 0xFF}},
    {"CharSameValueStillShows", Descriptor(0, 1, 0), {'A'}, kColChar, "A", true, {'A'}},
    {"CharEmptyIgnored", Descriptor(0, 1, 0), {'A'}, kColChar, "", false, {'A'}},
    {"ReadOnlyColumnIgnored", Descriptor(0, 1, 0), {0x12}, kColByte, "5", false, {0x12}},
};

class CodecEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(CodecEdit, StoresBytes) {
    const EditCase& c = GetParam();
    Variable v(0x20, c.before, c.descriptor);
    // The return value and the bytes are checked separately, because an unchanged image alone
    // doesn't show whether the row is redrawn.
    EXPECT_EQ(ApplyCellEdit(c.nColumn, c.text, v.descriptor, v.Bytes()), c.bShowAgain);
    EXPECT_EQ(v.At(c.after.size()), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, CodecEdit, ::testing::ValuesIn(kEditCases),
                         CaseName());

TEST(Codec, NameIsCutToElevenAndKeepsTheRestOfTheField) {
    // Twelve letters fill the field to its last byte, leaving no NUL. The edit below must
    // therefore write its own terminator at index 11.
    VariableDescriptor d = Descriptor(0, 1, 1, "ABCDEFGHIJKL");
    std::array<std::uint8_t, 1> byte{0};
    EXPECT_TRUE(ApplyCellEdit(kColName, "ABCDEFGHIJKLMN", d, byte));
    EXPECT_STREQ(d.szName, "ABCDEFGHIJK");
    EXPECT_EQ(d.szName[11], '\0');

    EXPECT_TRUE(ApplyCellEdit(kColName, "xy", d, byte));
    EXPECT_STREQ(d.szName, "xy");
    // "xy" and its NUL take indexes 0 to 2, so index 3 still holds the 'D' of the longer name.
    EXPECT_EQ(d.szName[3], 'D') << "bytes after the NUL keep what they held";
}

TEST(Codec, ClicksChangeDescriptorNeverBytes) {
    VariableDescriptor d = Descriptor(0, 1, 5);
    // The steps run in order on one descriptor, so each expected state builds on the one before. A
    // sign flag of 5 counts as set: the first click clears it to 0 and the next makes it 1.
    // Clicking the type already chosen keeps it, since type cells select and don't toggle. Plus,
    // minus and dez return false and leave the descriptor alone.
    const struct {
        int nColumn;
        bool bShow;
        VariableDescriptor after;
    } steps[] = {
        {kColType16, true, Descriptor(1, 1, 5)}, {kColType16, true, Descriptor(1, 1, 5)},
        {kColSigned, true, Descriptor(1, 1, 0)}, {kColSigned, true, Descriptor(1, 1, 1)},
        {kColLittleEndian, true, Descriptor(1, 0, 1)}, {kColTypeDouble, true, Descriptor(4, 0, 1)},
        {kColPlus, false, Descriptor(4, 0, 1)},  {kColMinus, false, Descriptor(4, 0, 1)},
        {kColDez, false, Descriptor(4, 0, 1)},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(ApplyCellClick(step.nColumn, d), step.bShow) << step.nColumn;
        EXPECT_EQ(d, step.after) << step.nColumn;
    }
}

TEST(Codec, LittleEndianToggleReadsTheSameBytesDifferently) {
    Variable v(0, {0x12, 0x34}, Descriptor(1, 0, 0));
    EXPECT_EQ(v.Texts().Text(kColDez), "4660");
    // The click flips the reading and not the bytes: 12 34 goes from 0x1234, 4660, to 0x3412,
    // 13330.
    ApplyCellClick(kColLittleEndian, v.descriptor);
    EXPECT_EQ(v.Texts().Text(kColDez), "13330");
    EXPECT_EQ(v.At(2), (std::vector<std::uint8_t>{0x12, 0x34}));
}

// Nothing is read or written past the image's end: missing bytes read as FF and a
// store keeps to the bytes that exist.
TEST(Codec, VariablesAtTheImageEnd) {
    // A 32-bit variable with just two bytes left in the image. The absent ones are taken as FF,
    // giving 0x1234FFFF.
    Variable v(4094, {0x12, 0x34}, Descriptor(2, 0, 0));
    EXPECT_EQ(v.Texts().Text(kColDword), std::to_string(0x1234FFFFu));
    EXPECT_TRUE(ApplyCellEdit(kColHex, "AABBCCDD", v.descriptor, v.Bytes()));
    EXPECT_EQ(v.At(2), (std::vector<std::uint8_t>{0xAA, 0xBB}));
    // AA BB is already stored, and the differing digits 0000 belong to bytes beyond the end, so
    // nothing changes.
    EXPECT_FALSE(ApplyCellEdit(kColHex, "AABB0000", v.descriptor, v.Bytes()))
        << "only the bytes inside count as changed";

    // Little-endian with one byte left: that byte is the low half, and the absent high half reads
    // as FF, giving 0xFF01. Storing 2 below therefore keeps the 02 and loses just a zero.
    Variable last(4095, {0x01}, Descriptor(1, 1, 0));
    EXPECT_EQ(last.Texts().Text(kColWord), std::to_string(0xFF01));
    EXPECT_TRUE(ApplyCellEdit(kColDez, "2", last.descriptor, last.Bytes()));
    EXPECT_EQ(last.image[4095], 2);
}

TEST(Codec, EveryByteThroughDezAndHexOfAnEightBitVariable) {
    for (const int bSigned : {0, 1})
        for (int nByte = 0; nByte < 256; ++nByte) {
            Variable v(0, {static_cast<std::uint8_t>(nByte)}, Descriptor(0, 1, bSigned));
            const RowCellTexts texts = v.Texts();
            for (const int nColumn : {kColDez, kColHex}) {
                // Starts from the inverted byte, which differs from nByte in all eight bits. The
                // edit must then really write, and its return value must be true.
                Variable fresh(0, {static_cast<std::uint8_t>(~nByte)}, v.descriptor);
                EXPECT_TRUE(ApplyCellEdit(nColumn, texts.Text(nColumn), fresh.descriptor, fresh.Bytes()));
                // Stops at the first mismatch, so a general fault doesn't print hundreds of
                // failures.
                ASSERT_EQ(fresh.image[0], nByte) << texts.Text(nColumn);
            }
        }
}

TEST(Codec, ParseHexDigitsAndSignedDecimal) {
    // Characters that aren't hex digits are skipped, so "x1 A" is 0x1A. Each digit pushes the
    // value up by four bits, and from nine digits the first one falls out at the top.
    const std::pair<const char*, std::uint32_t> hex[] = {
        {"1A", 26}, {"x1 A", 26}, {"G", 0}, {"", 0}, {"123456789", 0x23456789}, {"ffffffff", 0xFFFFFFFF}};
    for (const auto& [pszText, nValue] : hex)
        EXPECT_EQ(ParseHexDigits(pszText), nValue) << pszText;

    // Leading blanks are skipped, and reading stops at the first character that isn't a digit:
    // "1-2" gives 1. Numbers outside 32 signed bits give 0, as do texts without a number, so a
    // caller can't tell these from a typed zero.
    const std::pair<const char*, std::int32_t> dec[] = {
        {"", 0}, {"-", 0}, {"  -12x", -12}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {"2147483648", 0}, {"99999999999999999999", 0}, {"--1", 0}, {"+5", 0}, {"1-2", 1}};
    for (const auto& [pszText, nValue] : dec)
        EXPECT_EQ(ParseSignedDecimal(pszText), nValue) << pszText;
}

TEST(Codec, VariablesCoverTheAddressesTheirBytesSpan) {
    // The variable's own address is never in the list, just the bytes behind it. Code 17 covers
    // one further byte, as code 1 does, while -3 covers none. At 4094 the span is cut at the last
    // address.
    const struct {
        int nType;
        int nAt;
        std::vector<int> covered;
    } cases[] = {
        {2, 10, {11, 12, 13}}, {1, 10, {11}}, {3, 10, {11, 12, 13}},
        {4, 10, {11, 12, 13, 14, 15, 16, 17}}, {17, 10, {11}}, {0, 10, {}}, {-3, 10, {}},
        {2, 4094, {4095}}, {4, 4090, {4091, 4092, 4093, 4094, 4095}},
    };
    for (const auto& c : cases) {
        CFormatTable table(kEepromBytes, kBuiltInDescriptor);
        table[static_cast<std::size_t>(c.nAt)].nType = c.nType;
        // Looks one address before the variable and up to nine behind its start, so a span that is
        // too long shows up as well. The limits keep the index inside the table.
        for (int a = std::max(0, c.nAt - 1); a < std::min(kEepromBytes, c.nAt + 10); ++a) {
            const bool bExpected = std::find(c.covered.begin(), c.covered.end(), a) != c.covered.end();
            EXPECT_EQ(IsAddressCovered(table, a), bExpected) << "type " << c.nType << " address " << a;
        }
    }
    // Although each entry here is four bytes wide, address 0 has no predecessor that could cover
    // it.
    CFormatTable table(kEepromBytes, Descriptor(2, 0, 0));
    EXPECT_FALSE(IsAddressCovered(table, 0));
}

TEST(Codec, LocaleDoesNotChangeTexts) {
    const char* pszOld = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string it returned.
    const std::string strOld = pszOld ? pszOld : "C";
    // German writes a decimal comma, which would show up at once in "1.5". The fallback lets the
    // test run on systems where that locale isn't installed.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        std::setlocale(LC_ALL, "C.UTF-8");
    Variable v(0, {0xFF, 0xFF, 0xFF, 0xFF}, Descriptor(2, 1, 0));
    EXPECT_EQ(v.Texts().Text(kColDword), "4294967295");
    EXPECT_EQ(ParseSignedDecimal("-1234567"), -1234567);
    Variable f(0, {0x3F, 0xC0, 0, 0}, Descriptor(3, 0, 0));
    EXPECT_EQ(f.Texts().Text(kColFloat), "1.5");
    EXPECT_EQ(f.Texts().Text(kColDez), "1.5");
    // The comma is read as a decimal mark in this locale and in others, and the value equals the
    // one held, so false means unchanged here.
    EXPECT_FALSE(ApplyCellEdit(kColDez, "1,5", f.descriptor, f.Bytes()));
    EXPECT_FALSE(ApplyCellEdit(kColDez, "1.5", f.descriptor, f.Bytes()));
    // The locale belongs to the whole process, so it must be put back for the tests that follow.
    // The checks above use EXPECT, which carries on after a failure, so this line is still
    // reached.
    std::setlocale(LC_ALL, strOld.c_str());
}

// Eight bytes from the address, as they lie in the image, read as binary32 and binary64.
struct IeeePatternCase {
    const char* pszName;
    std::vector<std::uint8_t> bytes;
    bool bLittleEndian;
    const char* pszFloat;
    const char* pszDouble;
    // Bit texts run from the most significant digit down, whatever the byte order: 00 00 20 C0 in
    // little-endian is "C0200000".
    const char* pszFloatBits;
    const char* pszDoubleBits;
};

// The float reads the first four bytes and the double all eight, so one pattern gives unrelated
// numbers. In big-endian, 3F 80 followed by zeros is 1 as a float, while as a double its exponent
// gives 2 to the power of -7, or 0.0078125. In little-endian the first four bytes are the low half
// of the double, which is why pi as a float becomes a tiny subnormal double.
const IeeePatternCase kIeeePatternCases[] = {
    {"Zero", {0, 0, 0, 0, 0, 0, 0, 0}, false, "0", "0", "00000000", "0000000000000000"},
    {"NegativeZero", {0x80, 0, 0, 0, 0, 0, 0, 0}, false, "-0", "-0", "80000000", "8000000000000000"},
    {"OneAsFloatBigEndian", {0x3F, 0x80, 0, 0, 0, 0, 0, 0}, false, "1", "0.0078125", "3F800000",
     "3F80000000000000"},
    {"OneAsDoubleLittleEndian", {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, true, "0", "1", "00000000",
     "3FF0000000000000"},
    {"NegativeFloatLittleEndian", {0, 0, 0x20, 0xC0, 0, 0, 0, 0}, true, "-2.5", "1.592532974e-314",
     "C0200000", "00000000C0200000"},
    {"NegativeDoubleBigEndian", {0xC0, 0x04, 0, 0, 0, 0, 0, 0}, false, "-2.0625", "-2.5",
     "C0040000", "C004000000000000"},
    {"PiLittleEndian", {0xDB, 0x0F, 0x49, 0x40, 0, 0, 0, 0}, true, "3.1415927", "5.328646264e-315",
     "40490FDB", "0000000040490FDB"},
    {"SmallestSubnormals", {0, 0, 0, 1, 0, 0, 0, 1}, false, "1e-45", "2.1219957915e-314",
     "00000001", "0000000100000001"},
    {"LargestFiniteFloat", {0x7F, 0x7F, 0xFF, 0xFF, 0, 0, 0, 0}, false, "3.4028235e+38",
     "1.4044470919183048e+306", "7F7FFFFF", "7F7FFFFF00000000"},
    {"LargestFiniteDoubleLittleEndian", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xEF, 0x7F}, true,
     "nan", "1.7976931348623157e+308", "FFFFFFFF", "7FEFFFFFFFFFFFFF"},
    {"PlusInfinityFloat", {0x7F, 0x80, 0, 0, 0, 0, 0, 0}, false, "inf", "1.4044477616111843e+306",
     "7F800000", "7F80000000000000"},
    {"MinusInfinityDouble", {0xFF, 0xF0, 0, 0, 0, 0, 0, 0}, false, "nan", "-inf", "FFF00000",
     "FFF0000000000000"},
    {"MinusInfinityFloatLittleEndian", {0, 0, 0x80, 0xFF, 0, 0, 0, 0}, true, "-inf",
     "2.117851268e-314", "FF800000", "00000000FF800000"},
    {"QuietNan", {0x7F, 0xC0, 0, 0, 0, 0, 0, 0}, false, "nan", "2.247116418577895e+307", "7FC00000",
     "7FC0000000000000"},
    {"ErasedBytes", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, false, "nan", "nan",
     "FFFFFFFF", "FFFFFFFFFFFFFFFF"},
};

class IeeeCellTest : public ::testing::TestWithParam<IeeePatternCase> {};

// Every row shows both readings whatever its type; a float or double variable shows its
// own in "dez" and its raw bits in "hex".
TEST_P(IeeeCellTest, BytesShowAsFloatAndDoubleInEveryRow) {
    const IeeePatternCase& c = GetParam();
    const int bLittleEndian = c.bLittleEndian ? 1 : 0;
    // Includes the unknown code 9, since the two floating-point columns must not depend on the
    // type.
    for (const int nType : {0, 1, 2, 3, 4, 9}) {
        // Adds the type to any failure message in this pass of the loop.
        SCOPED_TRACE("type " + std::to_string(nType));
        Variable v(0x10, c.bytes, Descriptor(nType, bLittleEndian, 0));
        const RowCellTexts texts = v.Texts();
        EXPECT_EQ(texts.Text(kColFloat), c.pszFloat);
        EXPECT_EQ(texts.Text(kColDouble), c.pszDouble);
        if (nType == 3) {
            EXPECT_EQ(texts.Text(kColDez), c.pszFloat);
            EXPECT_EQ(texts.Text(kColHex), c.pszFloatBits);
        } else if (nType == 4) {
            EXPECT_EQ(texts.Text(kColDez), c.pszDouble);
            EXPECT_EQ(texts.Text(kColHex), c.pszDoubleBits);
        }
        // What a float or double row shows, typed back, changes nothing.
        const auto before = v.image;
        // Just the two floating-point types are typed back here; integer rows have their own round
        // trip in CodecDisplay. A shown "nan" must keep the exact NaN held, or erased bytes would
        // change without the user having altered anything.
        if (nType == 3 || nType == 4) {
            for (const int nColumn : {kColDez, kColHex})
                EXPECT_FALSE(ApplyCellEdit(nColumn, texts.Text(nColumn), v.descriptor, v.Bytes()))
                    << "column " << nColumn;
        }
        EXPECT_EQ(v.image, before);
    }
}

INSTANTIATE_TEST_SUITE_P(Patterns, IeeeCellTest, ::testing::ValuesIn(kIeeePatternCases),
                         CaseName());

struct IeeeEditCase {
    const char* pszName;
    VariableDescriptor descriptor;
    std::vector<std::uint8_t> before;
    int nColumn;
    const char* pszText;
    bool bShowAgain;
    std::vector<std::uint8_t> after; // the eight bytes from the address
};

// As a float and as a double these bytes are NaN, so any number typed over them is a real change.
// It must stand above the table below, which copies it during initialization; within one source
// file that runs from top to bottom.
const std::vector<std::uint8_t> kErased(8, 0xFF);

// "-2,5" as a little-endian float is C0200000, stored as 00 00 20 C0. A float refuses 1e39 as too
// large and 1e-50 as too small instead of storing infinity or zero, while a double takes 1e300.
// "nan" over a number writes 7FC00000, but over a NaN it keeps the bits held. In hex, few digits
// are filled with zeros on the left, so "1" is 00000001, and more digits than the type has are
// refused.
const IeeeEditCase kIeeeEditCases[] = {
    {"FloatDecimalPoint", Descriptor(3, 0, 0), kErased, kColDez, "1.5", true,
     {0x3F, 0xC0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
    {"FloatDecimalCommaLittleEndian", Descriptor(3, 1, 0), kErased, kColDez, "-2,5", true,
     {0, 0, 0x20, 0xC0, 0xFF, 0xFF, 0xFF, 0xFF}},
    {"FloatExponent", Descriptor(3, 0, 0), kErased, kColDez, "1e-3", true,
     {0x3A, 0x83, 0x12, 0x6F, 0xFF, 0xFF, 0xFF, 0xFF}},
    {"FloatBlanksAndPlusSignStoreNothing", Descriptor(3, 0, 0), kErased, kColDez, " +0.1 ", false,
     kErased},
    {"FloatSubnormal", Descriptor(3, 0, 0), kErased, kColDez, "1e-45", true,
     {0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF}},
    {"FloatMinusInfinity", Descriptor(3, 0, 0), kErased, kColDez, "-inf", true,
     {0xFF, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
    {"FloatNanReplacesANumber", Descriptor(3, 0, 0), std::vector<std::uint8_t>(8, 0), kColDez,
     "nan", true, {0x7F, 0xC0, 0, 0, 0, 0, 0, 0}},
    {"FloatNanKeepsTheNanHeld", Descriptor(3, 0, 0), kErased, kColDez, "nan", false, kErased},
    {"FloatSameValueWritesNothing", Descriptor(3, 0, 0), {0x3F, 0x80, 0, 0, 0, 0, 0, 0}, kColDez,
     "1.000", false, {0x3F, 0x80, 0, 0, 0, 0, 0, 0}},
    {"FloatBeyondRangeStoresNothing", Descriptor(3, 0, 0), kErased, kColDez, "1e39", false,
     kErased},
    {"FloatBelowSmallestStoresNothing", Descriptor(3, 0, 0), kErased, kColDez, "1e-50", false,
     kErased},
    {"FloatEmptyStoresNothing", Descriptor(3, 0, 0), kErased, kColDez, "", false, kErased},
    {"FloatHalfTypedExponentStoresNothing", Descriptor(3, 0, 0), kErased, kColDez, "1e", false,
     kErased},
    {"FloatTrailingLettersStoreNothing", Descriptor(3, 0, 0), kErased, kColDez, "1.5x", false,
     kErased},
    {"FloatPointAndCommaStoreNothing", Descriptor(3, 0, 0), kErased, kColDez, "1.000,5", false,
     kErased},
    {"FloatTwoSignsStoreNothing", Descriptor(3, 0, 0), kErased, kColDez, "+-1", false, kErased},
    {"FloatBitsBigEndian", Descriptor(3, 0, 0), kErased, kColHex, "3F800000", true,
     {0x3F, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
    {"FloatBitsLittleEndianLowerCase", Descriptor(3, 1, 0), kErased, kColHex, "40490fdb", true,
     {0xDB, 0x0F, 0x49, 0x40, 0xFF, 0xFF, 0xFF, 0xFF}},
    {"FloatBitsFewDigitsFillFromTheLeft", Descriptor(3, 0, 0), kErased, kColHex, "1", true,
     {0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF}},
    {"FloatBitsNineDigitsStoreNothing", Descriptor(3, 0, 0), kErased, kColHex, "123456789", false,
     kErased},
    {"FloatBitsNonDigitStoresNothing", Descriptor(3, 0, 0), kErased, kColHex, "3F8G", false,
     kErased},
    {"FloatBitsEmptyStoresNothing", Descriptor(3, 0, 0), kErased, kColHex, "", false, kErased},
    {"DoubleDecimalPoint", Descriptor(4, 0, 0), kErased, kColDez, "0.1", true,
     {0x3F, 0xB9, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A}},
    {"DoubleDecimalCommaLittleEndian", Descriptor(4, 1, 0), kErased, kColDez, "-2,5", true,
     {0, 0, 0, 0, 0, 0, 0x04, 0xC0}},
    {"DoubleTakesWhatAFloatCannot", Descriptor(4, 0, 0), kErased, kColDez, "1e300", true,
     {0x7E, 0x37, 0xE4, 0x3C, 0x88, 0x00, 0x75, 0x9C}},
    {"DoubleSmallestSubnormal", Descriptor(4, 0, 0), kErased, kColDez, "5e-324", true,
     {0, 0, 0, 0, 0, 0, 0, 1}},
    {"DoubleBeyondRangeStoresNothing", Descriptor(4, 0, 0), kErased, kColDez, "1e309", false,
     kErased},
    {"DoubleBitsLittleEndian", Descriptor(4, 1, 0), kErased, kColHex, "3FF0000000000000", true,
     {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
    {"DoubleBitsSeventeenDigitsStoreNothing", Descriptor(4, 0, 0), kErased, kColHex,
     "3FF00000000000000", false, kErased},
};

class IeeeEditTest : public ::testing::TestWithParam<IeeeEditCase> {};

TEST_P(IeeeEditTest, TypedTextStoresItsBytes) {
    const IeeeEditCase& c = GetParam();
    Variable v(0x20, c.before, c.descriptor);
    EXPECT_EQ(ApplyCellEdit(c.nColumn, c.pszText, v.descriptor, v.Bytes()), c.bShowAgain);
    // Compares eight bytes for a float too, so the four behind it are shown to be untouched.
    EXPECT_EQ(v.At(8), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, IeeeEditTest, ::testing::ValuesIn(kIeeeEditCases), CaseName());

// Bits in the variable's byte order; the descriptor decides float or double.
Variable IeeeVariable(std::uint64_t nBits, const VariableDescriptor& descriptor) {
    // Any type other than 3 is treated as eight bytes wide, so callers should pass 3 or 4.
    const int nBytes = descriptor.nType == 3 ? 4 : 8;
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < nBytes; ++i) {
        // Says which byte of the value lands at position i, counted from the lowest. For a
        // big-endian float, i = 0 gives 3, a shift of 24 bits, so 3F800000 starts with 3F; in
        // little-endian the shift is 0 and the last 00 comes first.
        const int nShift = descriptor.bLittleEndian ? i : nBytes - 1 - i;
        bytes.push_back(static_cast<std::uint8_t>(nBits >> (8 * nShift)));
    }
    return Variable(0x40, bytes, descriptor);
}

// The text a float or double shows, typed into a cell over other bytes, stores the same
// value again: each NaN a NaN, every other value its exact bits.
void ExpectTextsReadBack(std::uint64_t nBits, const VariableDescriptor& descriptor) {
    Variable v = IeeeVariable(nBits, descriptor);
    const RowCellTexts texts = v.Texts();
    const bool bNan = texts.Text(kColDez) == "nan";
    for (const int nColumn : {kColDez, kColHex}) {
        // The low 31 bits are inverted, so the start always differs from the value. If nBits is a
        // NaN the start is not one: its exponent bits are zero, and typing "nan" then has to
        // replace a number instead of keeping what is held.
        Variable fresh = IeeeVariable(~nBits & 0x7FFFFFFF, descriptor);
        ApplyCellEdit(nColumn, texts.Text(nColumn), fresh.descriptor, fresh.Bytes());
        // The text "nan" doesn't carry the payload of a NaN, so from dez just another NaN can be
        // expected. Hex holds the full pattern and must bring it back bit for bit.
        if (bNan && nColumn == kColDez)
            EXPECT_EQ(fresh.Texts().Text(kColDez), "nan");
        else
            EXPECT_EQ(fresh.At(8), v.At(8)) << texts.Text(nColumn);
    }
}

TEST(IeeeRoundTripTest, EdgeValuesAndRandomBitsReadBackThroughDezAndHex) {
    // The values sit at the borders of the format: both zeros, the smallest and largest subnormal,
    // the smallest normal number, the largest finite ones and the infinities. 0x3DCCCCCD, the
    // float nearest to 0.1, is there because it has no exact decimal counterpart that is short.
    const std::uint64_t floatEdges[] = {0,          0x80000000, 0x00000001, 0x007FFFFF,
                                        0x00800000, 0x7F7FFFFF, 0xFF7FFFFF, 0x7F800000,
                                        0xFF800000, 0x7FC00000, 0x3F800000, 0x3DCCCCCD};
    const std::uint64_t doubleEdges[] = {
        0, 0x8000000000000000, 1, 0x000FFFFFFFFFFFFF, 0x0010000000000000, 0x7FEFFFFFFFFFFFFF,
        0xFFEFFFFFFFFFFFFF, 0x7FF0000000000000, 0xFFF0000000000000, 0x7FF8000000000000,
        0x3FF0000000000000, 0x3FB999999999999A};
    for (const int bLittleEndian : {0, 1}) {
        for (const std::uint64_t nBits : floatEdges)
            ExpectTextsReadBack(nBits, Descriptor(3, bLittleEndian, 0));
        for (const std::uint64_t nBits : doubleEdges)
            ExpectTextsReadBack(nBits, Descriptor(4, bLittleEndian, 0));
    }
    // A fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937_64 random(20261216);
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t nBits = random();
        // A float uses the low half of the same random number. The lowest bit of i alternates the
        // byte order, big-endian for even passes and little-endian for odd ones.
        ExpectTextsReadBack(nBits & 0xFFFFFFFF, Descriptor(3, i & 1, 0));
        ExpectTextsReadBack(nBits, Descriptor(4, i & 1, 0));
    }
}

TEST(IeeeRoundTripTest, RandomValuesKeepTheirBitsThroughTheShortestText) {
    std::mt19937 random(4711);
    std::uniform_real_distribution<float> floats(-1e6F, 1e6F);
    std::uniform_real_distribution<double> doubles(-1e-3, 1e-3);
    for (int i = 0; i < 2000; ++i) {
        const float f = floats(random);
        // The width of 4 must match the float that FloatText was given, as 8 matches the double
        // below. Comparing bits is stricter than comparing values: it would tell -0 from 0, which
        // are equal as numbers.
        EXPECT_EQ(ParseFloatText(FloatText(f), 4).nBits, std::bit_cast<std::uint32_t>(f));
        const double d = doubles(random);
        EXPECT_EQ(ParseFloatText(FloatText(d), 8).nBits, std::bit_cast<std::uint64_t>(d));
    }
}

TEST(IeeeRoundTripTest, RoundedTextsTakeTheShorterNotation) {
    // nDigits counts significant digits, not decimals: 123.456 with 4 gives "123.5". For 1234567
    // with 3, "1.23e6" is shorter than "1230000" and is chosen. Zeros at the end are dropped, so
    // 0.30000000000000004 rounded to 16 digits is just "0.3". Exponents carry no plus sign here,
    // unlike the "e+38" in the cell texts.
    const struct {
        double value;
        int nDigits;
        const char* pszText;
    } cases[] = {
        {1234567.0, 3, "1.23e6"},     {0.000123456, 3, "1.23e-4"},
        {-2.5, 5, "-2.5"},            {1e20, 4, "1e20"},
        {0.30000000000000004, 16, "0.3"}, {3.4028234663852886e38, 6, "3.40282e38"},
        {-1.5e-300, 2, "-1.5e-300"},  {123.456, 4, "123.5"},
        {0.0, 3, "0"},                {-INFINITY, 3, "-inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundedFloatText(c.value, c.nDigits), c.pszText) << c.value;
}

} // namespace
