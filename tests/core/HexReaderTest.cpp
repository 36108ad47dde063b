#include <gtest/gtest.h>

#include "TestSupport.h"
#include "document/HexReader.h"

namespace {

// Records below were checked by hand against the Intel HEX checksum rule.
constexpr const char* kEightBytesAt0100 = ":080100000001020304050607DB\r\n";
constexpr const char* kEndOfFile = ":00000001FF";

std::string Repeat(const std::string& strPiece, int nTimes) {
    std::string text;
    for (int i = 0; i < nTimes; ++i)
        text += strPiece;
    return text;
}

// Sixteen 16-byte records of 0x00..0xFF at 0x0000..0x00FF.
std::string FirstPageOfCountingBytes() {
    std::string text;
    for (unsigned nRecord = 0; nRecord < 16; ++nRecord) {
        unsigned nSum = 0x10 + nRecord * 16;
        char line[64];
        int n = std::snprintf(line, sizeof line, ":10%04X00", nRecord * 16);
        for (unsigned i = 0; i < 16; ++i) {
            const unsigned nByte = nRecord * 16 + i;
            nSum += nByte;
            n += std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n), "%02X", nByte);
        }
        std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n), "%02X\r\n",
                      (0x100 - nSum % 256) % 256);
        text += line;
    }
    return text + kEndOfFile;
}

// Stand for "the text provides none" in the table.
constexpr std::uint32_t kNoStart = 0x4444;
constexpr std::int32_t kNoExponent = 5;

struct ReaderCase {
    const char* pszName;
    std::string text;
    std::int32_t nSize;
    std::uint32_t nStart;    // or kNoStart
    std::int32_t nExponent;  // or kNoExponent
    std::size_t nChecksumErrors;
    std::vector<std::pair<int, int>> bytes; // address, expected value
};

class HexReaderTest : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(HexReaderTest, FillsImageAndSettingsFromTheRecords) {
    const ReaderCase& c = GetParam();
    const HexReadResult read = ReadHexText(c.text);

    EXPECT_EQ(read.nImageSize, c.nSize);
    EXPECT_EQ(read.startAddress.value_or(kNoStart), c.nStart);
    EXPECT_EQ(read.recordLengthExponent.value_or(kNoExponent), c.nExponent);
    EXPECT_EQ(read.report.nChecksumErrors, c.nChecksumErrors);
    for (const auto& [nAddress, nValue] : c.bytes)
        EXPECT_EQ(read.image[static_cast<std::size_t>(nAddress)], nValue)
            << "address " << nAddress;
    for (std::size_t a = static_cast<std::size_t>(c.nSize); a < read.image.size(); ++a)
        ASSERT_EQ(read.image[a], kImageFillValue) << "address " << a;
}

const ReaderCase kReaderCases[] = {
    {"FullFirstPage", FirstPageOfCountingBytes(), 0x100, 0, 4, 0,
     {{0x00, 0x00}, {0x7F, 0x7F}, {0xFF, 0xFF}, {0x100, 0xFF}, {0xFFF, 0xFF}}},
    {"StartFromLowestRecordWithoutEndRecord", kEightBytesAt0100, 0x108, 0x100, 3, 0,
     {{0xFF, 0xFF}, {0x100, 0}, {0x107, 7}, {0x108, 0xFF}}},
    {"EndRecordSuppliesAddressZero", std::string(kEightBytesAt0100) + kEndOfFile, 0x108, 0, 3, 0, {}},
    {"ExtendedLinearAddressCountsButIsNotApplied",
     std::string(":020000040001F9\r\n") + kEightBytesAt0100, 0x108, 0, 3, 0, {{0x100, 0}}},
    {"LongestRecord24BytesGivesExponent4",
     ":18000000000102030405060708090A0B0C0D0E0F1011121314151617D4", 24, 0, 4, 0, {{23, 23}}},
    {"OneByteRecordGivesExponent0", ":010000005AA5", 1, 0, 0, 0, {{0, 0x5A}}},
    {"RecordOf128BytesGivesExponent7", ":80000000" + Repeat("A5", 128) + "00", 128, 0, 7, 0,
     {{127, 0xA5}}},
    {"BytesPast0FFFDropped", ":100FF80011111111111111111111111111111111D9", 4096, 0x0FF8, 4, 0,
     {{0xFF7, 0xFF}, {0xFF8, 0x11}, {0xFFF, 0x11}}},
    {"RecordAt1000StoresNothingButSetsStartAndExponent", ":041000002222222264", 0, 0x1000, 2, 0, {}},
    {"LowerCaseDigits", ":02002000abcd66", 0x22, 0x20, 1, 0, {{0x20, 0xAB}, {0x21, 0xCD}}},
    {"BackToBackRecords", ":02002000ABCD66:03001000010203E7", 0x22, 0x10, 1, 0,
     {{0x10, 1}, {0x12, 3}, {0x21, 0xCD}}},
    {"LaterRecordWinsSameAddress", ":02002000ABCD66\n:0100200011CE\n", 0x22, 0x20, 1, 0,
     {{0x20, 0x11}, {0x21, 0xCD}}},
    {"WrongChecksumKeptAndCounted", ":02002000ABCD00\r\n:02002000ABCD01\r\n", 0x22, 0x20, 1, 2,
     {{0x20, 0xAB}}},
    {"NineDigitEndRecordHasNoEffect", ":00000001F\r\n", 0, kNoStart, kNoExponent, 0, {{0, 0xFF}}},
    {"FirstByteNulReadsAsEmpty", std::string("\0:02002000ABCD66", 16), 0, kNoStart, kNoExponent, 0, {{0x20, 0xFF}}},
    {"NulEndsTheText", std::string(":02002000ABCD66\0:03001000010203E7", 33), 0x22, 0x20, 1, 0,
     {{0x10, 0xFF}}},
    {"SpaceInsideHeaderPassesRecordOver", ":02002 000ABCD66", 0, kNoStart, kNoExponent, 0, {{0x20, 0xFF}}},
    {"TextWithoutRecords", "Kommentar\r\n\r\n", 0, kNoStart, kNoExponent, 0, {}},
    {"ZeroCountDataRecordKeepsExponent", ":00001000F0\r\n", 0, 0x0010, kNoExponent, 0, {}},
    // A cut record reads the positions past the end as the text's NUL.
    {"TruncatedLastRecordReadsZeros", ":0300000041", 3, 0, 1, 1, {{0, 0x41}, {1, 0}, {2, 0}}},
    {"HalfPairAtEndIsItsFirstDigit", ":0100000041F", 1, 0, 0, 1, {{0, 0x41}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, HexReaderTest, ::testing::ValuesIn(kReaderCases),
                         CaseName());

TEST(HexReaderTest, ReportNamesLinesOfWrongChecksumsAndShortRuns) {
    const HexReadReport report =
        ReadHexText(":02002000ABCD66\r\n:0000\r\n:02002000ABCD00\r\n" + std::string(kEndOfFile))
            .report;
    EXPECT_EQ(report.nChecksumErrors, 1u);
    EXPECT_EQ(report.checksumErrorLines, std::vector<std::size_t>({3}));
    EXPECT_EQ(report.nSkippedRuns, 1u);
    EXPECT_EQ(report.skippedRunLines, std::vector<std::size_t>({2}));
    EXPECT_EQ(report.nRecords, 3u);
}

TEST(HexPairValueTest, ReadsPairsAsTheReaderDoes) {
    const struct {
        const char* pszText;
        std::size_t nPos;
        int nValue;
    } cases[] = {
        {"1F", 0, 0x1F}, {"af", 0, 0xAF}, {"1G", 0, 1}, {"G1", 0, 1}, {"A", 0, 10},
        {"", 0, 0},      {"12", 2, 0},    {"12", 7, 0}, {"x12", 1, 0x12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexPairValue(c.pszText, c.nPos), c.nValue) << c.pszText << " at " << c.nPos;
}

} // namespace
