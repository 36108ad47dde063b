#include <gtest/gtest.h>

#include <clocale>

#include "TestSupport.h"
#include "codec/RowColumn.h"
#include "codec/VariableCodec.h"

namespace {

// An image with some bytes at one address, and the descriptor there.
struct Variable {
    std::array<std::uint8_t, kEepromBytes> image{};
    VariableDescriptor descriptor;
    int nAddress;

    Variable(int nAddressIn, std::vector<std::uint8_t> bytes, VariableDescriptor d)
        : descriptor(d), nAddress(nAddressIn) {
        image.fill(0xFF);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            image[static_cast<std::size_t>(nAddress) + i] = bytes[i];
    }
    VariableBytes Bytes() {
        return VariableBytes(&image[static_cast<std::size_t>(nAddress)],
                             kEepromBytes - static_cast<std::size_t>(nAddress));
    }
    std::vector<std::uint8_t> At(std::size_t n) const {
        return {image.begin() + nAddress, image.begin() + nAddress + static_cast<std::ptrdiff_t>(n)};
    }
    RowCellTexts Texts() { return FormatRowCells(descriptor, static_cast<std::uint16_t>(nAddress), Bytes()); }
};

struct DisplayCase {
    const char* pszName;
    std::vector<std::uint8_t> bytes;
    VariableDescriptor descriptor;
    // columns 12 to 20: hex byte, dez, hex, BYTE, WORD, DWORD, char, short, long
    std::array<const char*, 9> texts;
};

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
    {"FloatShowsFirstByte", {0xF0, 1, 2, 3}, Descriptor(3, 1, 1),
     {"F0", "-16", "F0", "240", "496", "50463216", "-16", "496", "50463216"}},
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
    for (int nColumn : {kColHexByte, kColDez, kColHex})
        EXPECT_FALSE(ApplyCellEdit(nColumn, texts.Text(nColumn), v.descriptor, v.Bytes()))
            << "column " << nColumn;
    ApplyCellEdit(kColChar, texts.Text(kColChar), v.descriptor, v.Bytes());
    EXPECT_EQ(v.image, before);
}

INSTANTIATE_TEST_SUITE_P(Cases, CodecDisplay, ::testing::ValuesIn(kDisplayCases),
                         CaseName());

TEST(Codec, ChecksAndCharacterCells) {
    Variable v(0, {'A'}, Descriptor(1, 1, 1, "Temp"));
    RowCellTexts texts = v.Texts();
    EXPECT_EQ(texts.strName, "Temp");
    EXPECT_EQ(texts.typeChecked, (std::array<bool, 5>{false, true, false, false, false}));
    EXPECT_TRUE(texts.bSignedChecked);
    EXPECT_TRUE(texts.bLittleEndianChecked);
    EXPECT_EQ(texts.Text(kColChar), "A");

    v.image[0] = 0;
    v.descriptor = Descriptor(-1, 0, 5);
    texts = v.Texts();
    EXPECT_EQ(texts.Text(kColChar), "") << "byte 0 shows nothing";
    EXPECT_EQ(texts.typeChecked, (std::array<bool, 5>{}));
    EXPECT_TRUE(texts.bSignedChecked);
    EXPECT_EQ(texts.Text(kColFloat), "");
}

struct EditCase {
    const char* pszName;
    VariableDescriptor descriptor;
    std::vector<std::uint8_t> before;
    int nColumn;
    std::string text;
    bool bShowAgain;
    std::vector<std::uint8_t> after;
};

const EditCase kEditCases[] = {
    {"Dez16BigEndian", Descriptor(1, 0, 0), {0x12, 0x34}, kColDez, "13330", true, {0x34, 0x12}},
    {"Dez16SameValueWritesNothing", Descriptor(1, 0, 0), {0x12, 0x34}, kColDez, "4660", false, {0x12, 0x34}},
    {"Hex16LittleEndian", Descriptor(1, 1, 0), {0, 0}, kColHex, "ABCD", true, {0xCD, 0xAB}},
    {"Hex16BigEndian", Descriptor(1, 0, 0), {0, 0}, kColHex, "ABCD", true, {0xAB, 0xCD}},
    {"Dez16BigEndianLikeHex", Descriptor(1, 0, 0), {0, 0}, kColDez, "43981", true, {0xAB, 0xCD}},
    {"Dez8TakesLow8Bits", Descriptor(0, 1, 0), {0}, kColDez, "300", true, {0x2C}},
    {"Dez8MinusOne", Descriptor(0, 1, 0), {0}, kColDez, "-1", true, {0xFF}},
    {"Dez8EmptyStoresZero", Descriptor(0, 1, 0), {0x55}, kColDez, "", true, {0x00}},
    {"Dez8LettersAfterDigits", Descriptor(0, 1, 0), {0x55}, kColDez, " 12abc", true, {12}},
    {"Dez8OutOfInt32IsZero", Descriptor(0, 1, 0), {0x55}, kColDez, "2147483648", true, {0}},
    {"Dez8TypedWithLeadingZeros", Descriptor(0, 1, 0), {0}, kColDez, "007", true, {7}},
    {"HexByteLastTwoDigits", Descriptor(0, 1, 0), {0}, kColHexByte, "1FF", true, {0xFF}},
    {"HexByteUnchangedSaysNo", Descriptor(0, 1, 0), {0xFF}, kColHexByte, "ff", false, {0xFF}},
    {"HexByteNoDigitsStoresZero", Descriptor(0, 1, 0), {0x12}, kColHexByte, "xyz", true, {0}},
    {"HexByteEmptyIgnored", Descriptor(0, 1, 0), {0x12}, kColHexByte, "", false, {0x12}},
    {"Dez16Wraps", Descriptor(1, 1, 0), {0, 0}, kColDez, "70000", true, {0x70, 0x11}},
    {"Dez16MinusOneAnySign", Descriptor(1, 0, 0), {0, 0}, kColDez, "-1", true, {0xFF, 0xFF}},
    {"Dez32MinBigEndian", Descriptor(2, 0, 1), {0, 0, 0, 0}, kColDez, "-2147483648", true, {0x80, 0, 0, 0}},
    {"Hex32LittleEndian", Descriptor(2, 1, 0), {0, 0, 0, 0}, kColHex, "x12 34 56 78", true, {0x78, 0x56, 0x34, 0x12}},
    {"CharStoresFirstByteOnly", Descriptor(0, 1, 0), {0}, kColChar, "AB", true, {'A', 0xFF}},
    {"CharSameValueStillShows", Descriptor(0, 1, 0), {'A'}, kColChar, "A", true, {'A'}},
    {"CharEmptyIgnored", Descriptor(0, 1, 0), {'A'}, kColChar, "", false, {'A'}},
    {"FloatStoresNothing", Descriptor(3, 1, 0), {0x12}, kColDez, "5", false, {0x12}},
    {"DoubleStoresNothing", Descriptor(4, 1, 0), {0x12}, kColHex, "5", false, {0x12}},
    {"ReadOnlyColumnIgnored", Descriptor(0, 1, 0), {0x12}, kColByte, "5", false, {0x12}},
};

class CodecEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(CodecEdit, StoresBytes) {
    const EditCase& c = GetParam();
    Variable v(0x20, c.before, c.descriptor);
    EXPECT_EQ(ApplyCellEdit(c.nColumn, c.text, v.descriptor, v.Bytes()), c.bShowAgain);
    EXPECT_EQ(v.At(c.after.size()), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, CodecEdit, ::testing::ValuesIn(kEditCases),
                         CaseName());

TEST(Codec, NameIsCutToElevenAndKeepsTheRestOfTheField) {
    VariableDescriptor d = Descriptor(0, 1, 1, "ABCDEFGHIJKL");
    std::array<std::uint8_t, 1> byte{0};
    EXPECT_TRUE(ApplyCellEdit(kColName, "ABCDEFGHIJKLMN", d, byte));
    EXPECT_STREQ(d.szName, "ABCDEFGHIJK");
    EXPECT_EQ(d.szName[11], '\0');

    EXPECT_TRUE(ApplyCellEdit(kColName, "xy", d, byte));
    EXPECT_STREQ(d.szName, "xy");
    EXPECT_EQ(d.szName[3], 'D') << "bytes after the NUL keep what they held";
}

TEST(Codec, ClicksChangeDescriptorNeverBytes) {
    VariableDescriptor d = Descriptor(0, 1, 5);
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
    ApplyCellClick(kColLittleEndian, v.descriptor);
    EXPECT_EQ(v.Texts().Text(kColDez), "13330");
    EXPECT_EQ(v.At(2), (std::vector<std::uint8_t>{0x12, 0x34}));
}

// Nothing is read or written past the image's end: missing bytes read as FF and a
// store keeps to the bytes that exist.
TEST(Codec, VariablesAtTheImageEnd) {
    Variable v(4094, {0x12, 0x34}, Descriptor(2, 0, 0));
    EXPECT_EQ(v.Texts().Text(kColDword), std::to_string(0x1234FFFFu));
    EXPECT_TRUE(ApplyCellEdit(kColHex, "AABBCCDD", v.descriptor, v.Bytes()));
    EXPECT_EQ(v.At(2), (std::vector<std::uint8_t>{0xAA, 0xBB}));
    EXPECT_FALSE(ApplyCellEdit(kColHex, "AABB0000", v.descriptor, v.Bytes()))
        << "only the bytes inside count as changed";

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
                Variable fresh(0, {static_cast<std::uint8_t>(~nByte)}, v.descriptor);
                EXPECT_TRUE(ApplyCellEdit(nColumn, texts.Text(nColumn), fresh.descriptor, fresh.Bytes()));
                ASSERT_EQ(fresh.image[0], nByte) << texts.Text(nColumn);
            }
        }
}

TEST(Codec, ParseHexDigitsAndSignedDecimal) {
    const std::pair<const char*, std::uint32_t> hex[] = {
        {"1A", 26}, {"x1 A", 26}, {"G", 0}, {"", 0}, {"123456789", 0x23456789}, {"ffffffff", 0xFFFFFFFF}};
    for (const auto& [pszText, nValue] : hex)
        EXPECT_EQ(ParseHexDigits(pszText), nValue) << pszText;

    const std::pair<const char*, std::int32_t> dec[] = {
        {"", 0}, {"-", 0}, {"  -12x", -12}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {"2147483648", 0}, {"99999999999999999999", 0}, {"--1", 0}, {"+5", 0}, {"1-2", 1}};
    for (const auto& [pszText, nValue] : dec)
        EXPECT_EQ(ParseSignedDecimal(pszText), nValue) << pszText;
}

TEST(Codec, CoveredAddresses) {
    const struct {
        int nType;
        int nAt;
        std::vector<int> covered;
    } cases[] = {
        {2, 10, {11, 12, 13}}, {1, 10, {11}}, {3, 10, {11}}, {4, 10, {11}}, {17, 10, {11}},
        {0, 10, {}}, {-3, 10, {}}, {2, 4094, {4095}},
    };
    for (const auto& c : cases) {
        CFormatTable table(kEepromBytes, kBuiltInDescriptor);
        table[static_cast<std::size_t>(c.nAt)].nType = c.nType;
        for (int a = std::max(0, c.nAt - 1); a < std::min(kEepromBytes, c.nAt + 6); ++a) {
            const bool bExpected = std::find(c.covered.begin(), c.covered.end(), a) != c.covered.end();
            EXPECT_EQ(IsAddressCovered(table, a), bExpected) << "type " << c.nType << " address " << a;
        }
    }
    CFormatTable table(kEepromBytes, Descriptor(2, 0, 0));
    EXPECT_FALSE(IsAddressCovered(table, 0));
}

TEST(Codec, LocaleDoesNotChangeTexts) {
    const char* pszOld = std::setlocale(LC_ALL, nullptr);
    const std::string strOld = pszOld ? pszOld : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        std::setlocale(LC_ALL, "C.UTF-8");
    Variable v(0, {0xFF, 0xFF, 0xFF, 0xFF}, Descriptor(2, 1, 0));
    EXPECT_EQ(v.Texts().Text(kColDword), "4294967295");
    EXPECT_EQ(ParseSignedDecimal("-1234567"), -1234567);
    std::setlocale(LC_ALL, strOld.c_str());
}

} // namespace
