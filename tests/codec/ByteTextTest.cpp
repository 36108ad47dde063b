/*
 * Checks how bytes are written as hex text or as a C array, and how hex text is read back into
 * bytes. Reading is driven by a table in which a text either yields its bytes or is refused with a
 * reason.
 */
#include "codec/ByteText.h"

#include <gtest/gtest.h>
#include <vector>

#include "tests/CaseByName.h"

namespace {

const std::vector<std::uint8_t> kAlarmThresh = {0x00, 0x00, 0x1A, 0x42};

TEST(ByteText, HexTextHasTwoUpperCaseDigitsAByteAndOneSpaceBetween) {
    EXPECT_EQ(HexBytesText(kAlarmThresh), "00 00 1A 42");
    EXPECT_EQ(HexBytesText(std::vector<std::uint8_t>{0xFF}), "FF");
}

TEST(ByteText, CArrayIsNamedByItsFirstAddressAndBreaksAfterSixteenBytes) {
    EXPECT_EQ(CArrayText(kAlarmThresh, 0x19),
              "const unsigned char eeprom_0019[4] = {\n    0x00, 0x00, 0x1A, 0x42,\n};\n");
    // One byte more than a line holds, so the last 0xAB must stand alone on a second line.
    const std::vector<std::uint8_t> seventeen(17, 0xAB);
    const std::string text = CArrayText(seventeen, 0);
    EXPECT_NE(text.find("0xAB,\n    0xAB,\n};"), std::string::npos) << text;
}

struct ReadCase {
    const char* szName;
    const char* szText;
    std::vector<std::uint8_t> bytes; // empty: refused
};

// GoogleTest builds test names from this, so szName must be unique in its table and hold no
// spaces.
std::string ReadCaseName(const testing::TestParamInfo<ReadCase>& caseInfo) {
    return caseInfo.param.szName;
}

class ReadHexBytesTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadHexBytesTest, ReadsHexAsItIsCopiedAndRefusesEverythingElse) {
    const ReadCase& c = GetParam();
    const HexBytesVerdict verdict = ReadHexBytes(c.szText);
    if (c.bytes.empty()) {
        EXPECT_FALSE(verdict.bytes);
        EXPECT_FALSE(verdict.strReason.empty());
    } else {
        // ASSERT ends the test on a refusal, because the next line dereferences verdict.bytes.
        ASSERT_TRUE(verdict.bytes) << verdict.strReason;
        EXPECT_EQ(*verdict.bytes, c.bytes);
    }
}

const ReadCase kReadCases[] = {
    {"Spaced", "19 1A 1B 1C", {0x19, 0x1A, 0x1B, 0x1C}},
    {"LowerCaseRun", "191a1b1c", {0x19, 0x1A, 0x1B, 0x1C}},
    {"CArrayBody", "0x19, 0x1A,\n0x1b", {0x19, 0x1A, 0x1B}},
    {"TrailingLineEnd", "FF\r\n", {0xFF}},
    {"OddDigits", "19 1", {}},
    {"NotHex", "19 ZZ", {}},
    {"Empty", "  \n", {}},
    {"Words", "Hallo", {}},
};

INSTANTIATE_TEST_SUITE_P(Texts, ReadHexBytesTest, testing::ValuesIn(kReadCases), ReadCaseName);

TEST(ByteTextTest, TheReasonQuotesTheWholeCharacterThatIsNoHexDigit) {
    // The literal is split because a hex escape takes in every hex digit that follows, so the 3
    // would become part of \xA9. CE A9 is one UTF-8 character and must be quoted whole.
    EXPECT_EQ(ReadHexBytes("12 \xCE\xA9"
                           "3")
                  .strReason,
              "Der Text ist kein Hex: „\xCE\xA9“ ist keine Hex-Ziffer.");
}

TEST(ByteText, WhatIsCopiedReadsBackAsTheSameBytes) {
    EXPECT_EQ(*ReadHexBytes(HexBytesText(kAlarmThresh)).bytes, kAlarmThresh);
}

} // namespace
