/*
 * Feeds short Intel HEX texts to the reader and checks both of its results: the 4096-byte image
 * with its settings, and the report of what the image could not keep. The first table covers
 * image, start address and record length, the second the counts in the report, the third the
 * German sentences made from them. Without a window base, extended address records are only
 * reported; with one they are applied, and the image holds the 0x1000 addresses from that base on.
 * Damaged input is no failure here: the reader keeps what it can and accounts for the rest.
 */
#include "document/HexReader.h"

#include <gtest/gtest.h>
#include <optional>

#include "TestSupport.h"

namespace {

// Records below were checked by hand against the Intel HEX checksum rule.
constexpr const char* kEightBytesAt0100 = ":080100000001020304050607DB\r\n";
// Has no line end, so texts that finish with it also check that the last record needs none.
constexpr const char* kEndOfFile = ":00000001FF";

// Builds long data fields, such as 128 times A5 for the record of length 0x80. There the count and
// the data add up to 21248, which is 83 * 256, so the checksum is 00.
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
        // The sum starts with the count and the low address byte. The high address byte and the
        // record type are 0 in all sixteen records and add nothing.
        unsigned nSum = 0x10 + nRecord * 16;
        char line[64];
        int n = std::snprintf(line, sizeof line, ":10%04X00", nRecord * 16);
        for (unsigned i = 0; i < 16; ++i) {
            const unsigned nByte = nRecord * 16 + i;
            nSum += nByte;
            // n is the length so far, so each pair overwrites the NUL of the last one. A finished
            // line needs 45 characters and a NUL, which fits the 64.
            n += std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n), "%02X", nByte);
        }
        // The first record sums to 0x10 + 120 = 0x88 and gets 0x78. The outer remainder turns
        // 0x100 into 0 when the sum is a multiple of 256; without it three digits would be
        // printed.
        std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n), "%02X\r\n",
                      (0x100 - nSum % 256) % 256);
        text += line;
    }
    return text + kEndOfFile;
}

// Stand for "the text provides none" in the table.
constexpr std::uint32_t kNoStart = 0x4444;
// No row expects 5 as a real exponent, nor 0x4444 as a real start, so a value that was found
// cannot pass for a missing one.
constexpr std::int32_t kNoExponent = 5;

// nSize is one past the highest address stored, not the number of bytes: eight bytes at 0x100 give
// 0x108. nExponent is the record length as a power of two.
struct ReaderCase {
    const char* pszName;
    std::string text;
    std::int32_t nSize;
    std::uint32_t nStart;   // or kNoStart
    std::int32_t nExponent; // or kNoExponent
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
        EXPECT_EQ(read.image[static_cast<std::size_t>(nAddress)], nValue) << "address " << nAddress;
    // Everything from the image size up must still be fill, which shows that no byte was stored
    // beyond the reported size. ASSERT stops at the first wrong address instead of printing
    // thousands.
    for (std::size_t a = static_cast<std::size_t>(c.nSize); a < read.image.size(); ++a)
        ASSERT_EQ(read.image[a], kImageFillValue) << "address " << a;
}

// The exponent is rounded down: 24 bytes lie between 16 and 32 and give 4. It comes from the count
// a record declares, so a record cut to one byte of its 3 still gives 1. The start is the lowest
// data record address, 0x10 when 0x20 and 0x10 occur, but an end record sets it to its own address
// 0. A data record at 0x1000 stores nothing and still sets both. Wrong checksums are counted while
// their data is kept.
const ReaderCase kReaderCases[] = {
    {"FullFirstPage",
     FirstPageOfCountingBytes(),
     0x100,
     0,
     4,
     0,
     {{0x00, 0x00}, {0x7F, 0x7F}, {0xFF, 0xFF}, {0x100, 0xFF}, {0xFFF, 0xFF}}},
    {"StartFromLowestRecordWithoutEndRecord",
     kEightBytesAt0100,
     0x108,
     0x100,
     3,
     0,
     {{0xFF, 0xFF}, {0x100, 0}, {0x107, 7}, {0x108, 0xFF}}},
    {"EndRecordSuppliesAddressZero",
     std::string(kEightBytesAt0100) + kEndOfFile,
     0x108,
     0,
     3,
     0,
     {}},
    {"ExtendedLinearAddressCountsButIsNotApplied",
     std::string(":020000040001F9\r\n") + kEightBytesAt0100,
     0x108,
     0,
     3,
     0,
     {{0x100, 0}}},
    {"LongestRecord24BytesGivesExponent4",
     ":18000000000102030405060708090A0B0C0D0E0F1011121314151617D4",
     24,
     0,
     4,
     0,
     {{23, 23}}},
    {"OneByteRecordGivesExponent0", ":010000005AA5", 1, 0, 0, 0, {{0, 0x5A}}},
    {"RecordOf128BytesGivesExponent7",
     ":80000000" + Repeat("A5", 128) + "00",
     128,
     0,
     7,
     0,
     {{127, 0xA5}}},
    {"BytesPast0FFFDropped",
     ":100FF80011111111111111111111111111111111D9",
     4096,
     0x0FF8,
     4,
     0,
     {{0xFF7, 0xFF}, {0xFF8, 0x11}, {0xFFF, 0x11}}},
    {"RecordAt1000StoresNothingButSetsStartAndExponent",
     ":041000002222222264",
     0,
     0x1000,
     2,
     0,
     {}},
    {"LowerCaseDigits", ":02002000abcd66", 0x22, 0x20, 1, 0, {{0x20, 0xAB}, {0x21, 0xCD}}},
    {"BackToBackRecords",
     ":02002000ABCD66:03001000010203E7",
     0x22,
     0x10,
     1,
     0,
     {{0x10, 1}, {0x12, 3}, {0x21, 0xCD}}},
    {"LaterRecordWinsSameAddress",
     ":02002000ABCD66\n:0100200011CE\n",
     0x22,
     0x20,
     1,
     0,
     {{0x20, 0x11}, {0x21, 0xCD}}},
    {"WrongChecksumKeptAndCounted",
     ":02002000ABCD00\r\n:02002000ABCD01\r\n",
     0x22,
     0x20,
     1,
     2,
     {{0x20, 0xAB}}},
    {"NineDigitEndRecordHasNoEffect", ":00000001F\r\n", 0, kNoStart, kNoExponent, 0, {{0, 0xFF}}},
    {"FirstByteNulReadsAsEmpty",
     std::string("\0:02002000ABCD66", 16),
     0,
     kNoStart,
     kNoExponent,
     0,
     {{0x20, 0xFF}}},
    {"NulEndsTheText",
     std::string(":02002000ABCD66\0:03001000010203E7", 33),
     0x22,
     0x20,
     1,
     0,
     {{0x10, 0xFF}}},
    {"SpaceInsideHeaderPassesRecordOver",
     ":02002 000ABCD66",
     0,
     kNoStart,
     kNoExponent,
     0,
     {{0x20, 0xFF}}},
    {"TextWithoutRecords", "Kommentar\r\n\r\n", 0, kNoStart, kNoExponent, 0, {}},
    {"ZeroCountDataRecordKeepsExponent", ":00001000F0\r\n", 0, 0x0010, kNoExponent, 0, {}},
    // A cut record keeps the whole pairs it has and invents none; its checksum is missing,
    // so it counts as incomplete, not as a wrong checksum.
    {"CutRecordKeepsOnlyItsWholePairs", ":0300000041", 1, 0, 1, 0, {{0, 0x41}, {1, 0xFF}}},
    {"CutRecordDropsAHalfPair", ":030000004142F", 2, 0, 1, 0, {{1, 0x42}, {2, 0xFF}}},
    {"CutBeforeItsChecksumKeepsAllData", ":0100000041F", 1, 0, 0, 0, {{0, 0x41}}},
    {"CutRecordInTheMiddleOfTheFile",
     ":04001000AABB\r\n:0100000055AA\r\n",
     0x12,
     0,
     2,
     0,
     {{0x10, 0xAA}, {0x11, 0xBB}, {0x12, 0xFF}, {0, 0x55}}},
};

// The prefix makes this suite Cases/HexReaderTest and so keeps it apart from the plain tests of
// the same name below. Case names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HexReaderTest, ::testing::ValuesIn(kReaderCases), CaseName());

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

// Small files, one for each kind of thing the image cannot keep as the file has it.
// Without a window the image is what it always was; the report only adds the account.
struct FindingCase {
    const char* pszName;
    std::string text;
    std::optional<std::uint32_t> windowBase;
    HexReadReport expected; // the new fields only
    std::int32_t nSize;
    std::vector<std::pair<int, int>> bytes; // address, expected value
};

// Fills only the fields the finding table compares. The others keep their defaults and are not
// looked at, so a row says nothing about checksums or a missing end record.
HexReadReport Expect(std::size_t nDataRecords, std::size_t nOutside, std::uint32_t nLowestOutside,
                     std::size_t nExtended, std::vector<std::uint32_t> bases,
                     std::size_t nOverwritten, std::uint32_t nFirstOverwritten,
                     std::size_t nAfterEnd, std::size_t nLineAfterEnd) {
    HexReadReport report;
    report.nDataRecords = nDataRecords;
    report.nBytesOutside = nOutside;
    report.nLowestOutside = nLowestOutside;
    report.nExtendedAddressRecords = nExtended;
    report.extendedBases = std::move(bases);
    report.nOverwrittenBytes = nOverwritten;
    report.nFirstOverwritten = nFirstOverwritten;
    report.nDataRecordsAfterEnd = nAfterEnd;
    report.nFirstLineAfterEnd = nLineAfterEnd;
    return report;
}

// In the second row 0xFFE and 0xFFF are stored, while 0x1000, 0x1001 and 0x1100 make three bytes
// outside. Segment 0x1000 times 16 and linear 0x0001 shifted by 16 both give 0x10000, so three
// address records list one base. Of three writes to 0x20 only the one with another value counts as
// overwriting. In a window, outside addresses are absolute: the second byte at offset 0xFFF from
// 0xF00000 is 0xF01000. The split literal keeps a digit after \0 from being read as part of the
// octal escape.
const FindingCase kFindingCases[] = {
    {"NothingToSay",
     std::string(kEightBytesAt0100) + kEndOfFile,
     std::nullopt,
     Expect(1, 0, 0, 0, {}, 0, 0, 0, 0),
     0x108,
     {{0x100, 0}}},
    {"BytesAbove0FFFCountedFromTheLowest",
     ":040FFE001122334445\r\n:01100000559A\r\n",
     std::nullopt,
     Expect(2, 3, 0x1000, 0, {}, 0, 0, 0, 0),
     0x1000,
     {{0xFFE, 0x11}, {0xFFF, 0x22}}},
    {"ExtendedLinearAddressNamedButNotApplied",
     ":02000004008179\r\n:0100000055AA\r\n",
     std::nullopt,
     Expect(1, 0, 0, 1, {0x810000}, 0, 0, 0, 0),
     1,
     {{0, 0x55}}},
    {"ExtendedSegmentAddressNamedButNotApplied",
     ":020000021000EC\r\n:0100000055AA\r\n:020000021000EC\r\n:020000040001F9\r\n",
     std::nullopt,
     Expect(1, 0, 0, 3, {0x10000}, 0, 0, 0, 0),
     1,
     {{0, 0x55}}},
    {"ZeroBaseIsNoFinding",
     ":020000040000FA\r\n:0100000055AA\r\n",
     std::nullopt,
     Expect(1, 0, 0, 0, {}, 0, 0, 0, 0),
     1,
     {{0, 0x55}}},
    {"AddressWrittenTwiceWithOtherBytesLaterWins",
     ":0100200011CE\r\n:0100200011CE\r\n:0100200022BD\r\n",
     std::nullopt,
     Expect(3, 0, 0, 0, {}, 1, 0x20, 0, 0),
     0x21,
     {{0x20, 0x22}}},
    {"DataAfterEndRecordStillStored",
     ":0100000055AA\r\n:00000001FF\r\n:010001006698\r\n",
     std::nullopt,
     Expect(2, 0, 0, 0, {}, 0, 0, 1, 3),
     2,
     {{1, 0x66}}},
    {"NoDataRecordAtAll",
     std::string("\xFF\xFE:\0"
                 "1\0"
                 "0\0",
                 8),
     std::nullopt,
     Expect(0, 0, 0, 0, {}, 0, 0, 0, 0),
     0,
     {}},
    {"EndRecordAloneHasNoData",
     kEndOfFile,
     std::nullopt,
     Expect(0, 0, 0, 0, {}, 0, 0, 0, 0),
     0,
     {}},
    // In a window, extended addresses are applied and what lies outside is counted.
    {"WindowTakesTheDataBehindItsBase",
     ":02000004008179\r\n:02000000AABB99\r\n:020000040000FA\r\n:01001000559A\r\n:00000001FF",
     0x810000,
     Expect(2, 1, 0x10, 0, {}, 0, 0, 0, 0),
     2,
     {{0, 0xAA}, {1, 0xBB}, {0x10, 0xFF}}},
    {"WindowCountsTheTailPastItsEnd",
     ":0200000400F00A\r\n:020FFF000102ED\r\n",
     0xF00000,
     Expect(1, 1, 0xF01000, 0, {}, 0, 0, 0, 0),
     0x1000,
     {{0xFFF, 0x01}}},
    {"WindowAppliesSegmentAddresses",
     ":02000002F0000C\r\n:0100000055AA\r\n",
     0xF0000,
     Expect(1, 0, 0, 0, {}, 0, 0, 0, 0),
     1,
     {{0, 0x55}}},
};

class HexReadFindingTest : public ::testing::TestWithParam<FindingCase> {};

TEST_P(HexReadFindingTest, ReportsWhatTheImageCannotKeep) {
    const FindingCase& c = GetParam();
    const HexReadResult read = ReadHexText(c.text, {c.windowBase});
    const HexReadReport& report = read.report;
    // The fields are compared one by one, so a failure names the count that is wrong.
    EXPECT_EQ(report.nDataRecords, c.expected.nDataRecords);
    EXPECT_EQ(report.nBytesOutside, c.expected.nBytesOutside);
    EXPECT_EQ(report.nLowestOutside, c.expected.nLowestOutside);
    EXPECT_EQ(report.nExtendedAddressRecords, c.expected.nExtendedAddressRecords);
    EXPECT_EQ(report.extendedBases, c.expected.extendedBases);
    EXPECT_EQ(report.nOverwrittenBytes, c.expected.nOverwrittenBytes);
    EXPECT_EQ(report.nFirstOverwritten, c.expected.nFirstOverwritten);
    EXPECT_EQ(report.nDataRecordsAfterEnd, c.expected.nDataRecordsAfterEnd);
    EXPECT_EQ(report.nFirstLineAfterEnd, c.expected.nFirstLineAfterEnd);
    EXPECT_EQ(read.nImageSize, c.nSize);
    for (const auto& [nAddress, nValue] : c.bytes)
        EXPECT_EQ(read.image[static_cast<std::size_t>(nAddress)], nValue) << "address " << nAddress;
    // Each finding gets its own sentence.
    const std::size_t nKinds =
        (report.HasNoRecord() ? 1 : 0) + (report.nBytesOutside != 0) +
        (report.nExtendedAddressRecords != 0) + (report.nOverwrittenBytes != 0) +
        (report.nDataRecordsAfterEnd != 0) + (report.IncompleteLineCount() != 0) +
        (!report.HasNoRecord() && !report.bEndRecord);
    // A tail past the window without an end record gives two sentences, one for each. A text with
    // no record at all gives just one, because the missing end record is then not mentioned
    // separately.
    EXPECT_EQ(HexReadFindingTexts(report).size(), nKinds);
}

INSTANTIATE_TEST_SUITE_P(Files, HexReadFindingTest, ::testing::ValuesIn(kFindingCases), CaseName());

// The findings a cut, empty or trailing file gets, spelled out in full.
struct FindingTextCase {
    const char* pszName;
    std::string text;
    std::optional<std::uint32_t> windowBase;
    std::vector<std::string> findings;
};

// Counts of one take their own singular wording, so both forms appear here. Short runs and cut
// records share one sentence with their lines merged in order, 1, 2, 3. After the end record blank
// lines are ignored and a short run such as :CRC counts as text, not as an incomplete record. If a
// data record follows the end record, that finding stands alone, even with more text behind it.
const FindingTextCase kFindingTextCases[] = {
    {"WellFormedFileIsQuiet", std::string(kEightBytesAt0100) + kEndOfFile, std::nullopt, {}},
    {"EndRecordAloneIsAQuietEmptyImage", ":00000001FF\r\n", std::nullopt, {}},
    {"CutLastRecordAndNoEndRecord",
     ":0100000055AA\r\n:10001000AABB",
     std::nullopt,
     {"1 Datensatz ist unvollständig (Zeile 2); nur seine ganzen Bytepaare sind übernommen, "
      "kein Byte ist ergänzt",
      "kein Endedatensatz: die Datei ist vielleicht abgeschnitten"}},
    {"ShortRunsAndCutRecordsShareOneFinding",
     ":0000\r\n:0400000011\r\n:02\r\n:00000001FF",
     std::nullopt,
     {"3 Datensätze sind unvollständig (Zeilen 1, 2, 3); nur ihre ganzen Bytepaare sind "
      "übernommen, kein Byte ist ergänzt"}},
    {"CommentLineAfterEndRecord",
     ":0100000055AA\r\n:00000001FF\r\n;CRC=4F2A\r\n",
     std::nullopt,
     {"Hinter dem Ende-Datensatz steht noch Text (ab Zeile 3); er ist übergangen"}},
    {"ShortRunAfterEndRecordIsTextNotARecord",
     ":00000001FF\n\n:CRC\n\x1A",
     std::nullopt,
     {"Hinter dem Ende-Datensatz steht noch Text (ab Zeile 3); er ist übergangen"}},
    {"OneDataRecordAfterEndRecord",
     ":00000001FF\r\n:0100000055AA\r\n;x",
     std::nullopt,
     {"1 Datensatz steht hinter dem Ende-Datensatz (ab Zeile 2); er ist trotzdem übernommen"}},
    {"AllDataOutsideTheWindowTakesNothing",
     ":0100000055AA\r\n:00000001FF",
     0x810000,
     {"1 Datenbyte liegt außerhalb des Abbilds (0x810000 bis 0x810FFF), das niedrigste an "
      "0x0000; es ist nicht übernommen, das Abbild hat gar nichts übernommen und bleibt leer"}},
    {"TextWithoutAnyRecord",
     "Kommentar\r\n",
     std::nullopt,
     {"Kein einziger Datensatz; das ist wohl keine Intel-HEX-Datei, das Abbild bleibt leer"}},
};

class HexReadFindingTextTest : public ::testing::TestWithParam<FindingTextCase> {};

TEST_P(HexReadFindingTextTest, SaysWhatTheFileLacksOrCarriesBeyondItsEnd) {
    const FindingTextCase& c = GetParam();
    // Comparing the whole list also fixes the order of the sentences and catches an extra one.
    EXPECT_EQ(HexReadFindingTexts(ReadHexText(c.text, {c.windowBase}).report), c.findings);
}

INSTANTIATE_TEST_SUITE_P(Files, HexReadFindingTextTest, ::testing::ValuesIn(kFindingTextCases),
                         CaseName());

TEST(HexReaderTest, AddressRecordsCountTheirChecksumsAndCutsLikeDataRecords) {
    // Line 1: wrong checksum on an 04 record, which still applies; line 3: an 02 record cut
    // before its checksum; line 4: a cut data record.
    const HexReadResult read =
        ReadHexText(":02000004008178\r\n:0100000055AA\r\n:020000021000\r\n:0100000077\r\n"
                    ":00000001FF",
                    {0x810000});
    EXPECT_EQ(read.report.checksumErrorLines, std::vector<std::size_t>({1}));
    EXPECT_EQ(read.report.incompleteRecordLines, std::vector<std::size_t>({3, 4}));
    EXPECT_EQ(read.image[0], 0x55);
    EXPECT_EQ(read.report.nBytesOutside, 1u);
}

TEST(HexReaderTest, LineNumbersCountCrLfAndCrLfAlike) {
    const HexReadReport report =
        ReadHexText(":0100000055AB\r:0100000055AB\r\n:0100000055AB\n\n:0100000055AB").report;
    EXPECT_EQ(report.checksumErrorLines, std::vector<std::size_t>({1, 2, 3, 5}));
}

TEST(HexReaderTest, FindingTextsNameWhatAndHowMuch) {
    const HexReadReport report =
        ReadHexText(":02000004008179\r\n:040FFE001122334445\r\n:00000001FF\r\n:0100200011CE\r\n"
                    ":0100200022BD")
            .report;
    const std::vector<std::string> texts = HexReadFindingTexts(report);
    // Must stop the test on a mismatch, because the lines below index the list.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], "2 Datenbytes liegen außerhalb des Abbilds (0x0000 bis 0x0FFF), das "
                        "niedrigste an 0x1000; sie sind nicht übernommen");
    EXPECT_NE(texts[1].find("1 erweiterter Adressdatensatz mit einer Basis ungleich 0 (0x810000)"),
              std::string::npos)
        << texts[1];
    EXPECT_NE(texts[2].find("1 Byte ist mit einem anderen Wert noch einmal geschrieben, zuerst an "
                            "0x0020"),
              std::string::npos)
        << texts[2];
    EXPECT_NE(texts[3].find("2 Datensätze stehen hinter dem Ende-Datensatz (ab Zeile 4)"),
              std::string::npos)
        << texts[3];
    const std::string strWarning = HexReadWarningText("fw.hex", report);
    EXPECT_NE(strWarning.find("„fw.hex“"), std::string::npos);
    EXPECT_NE(strWarning.find("Beim Speichern wird nur das Abbild geschrieben."),
              std::string::npos);
    // A report without findings gives an empty string, so a caller can tell from the text alone
    // whether there is anything to show.
    EXPECT_EQ(HexReadWarningText("fw.hex",
                                 ReadHexText(std::string(kEightBytesAt0100) + kEndOfFile).report),
              "");
}

} // namespace
