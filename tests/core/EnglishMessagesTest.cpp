#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "checksum/ChecksumPlace.h"
#include "document/DocumentChecksums.h"
#include "document/FormatFile.h"
#include "document/HexReadReport.h"
#include "document/HexReader.h"
#include "document/LayoutFile.h"
#include "platform/FileIo.h"
#include "platform/Translation.h"
#include "tests/core/TestSupport.h"

// The core's messages in an English run: whole English sentences with the values in
// place, English quotes around names, and the plural the count asks for. The German
// texts are checked word for word by each module's own tests.
namespace {

class EnglishMessagesTest : public ::testing::Test {
protected:
    void SetUp() override { SetMessageLanguage(MessageLanguage::English); }
    // German is every other test's language.
    void TearDown() override { SetMessageLanguage(MessageLanguage::German); }
};

struct EnglishFindingCase {
    const char* pszName;
    std::string text;
    std::optional<std::uint32_t> windowBase;
    std::vector<std::string> findings;
};

const EnglishFindingCase kEnglishFindingCases[] = {
    {"OneCutRecordAndNoEndRecord",
     ":0100000055AA\r\n:10001000AABB",
     std::nullopt,
     {"1 record is incomplete (line 2); only its whole byte pairs are taken, no byte is made up",
      "no end record: the file may be cut short"}},
    {"ThreeCutRecords",
     ":0000\r\n:0400000011\r\n:02\r\n:00000001FF",
     std::nullopt,
     {"3 records are incomplete (lines 1, 2, 3); only their whole byte pairs are taken, no byte "
      "is made up"}},
    {"OneByteOutsideAndNothingTaken",
     ":0100000055AA\r\n:00000001FF",
     0x810000,
     {"1 data byte lies outside the image (0x810000 to 0x810FFF), the lowest at 0x0000; it is "
      "not taken, and the image took nothing at all and stays empty"}},
    {"ManyOfEachKind",
     ":02000004008179\r\n:040FFE001122334445\r\n:00000001FF\r\n:0100200011CE\r\n:0100200022BD",
     std::nullopt,
     {"2 data bytes lie outside the image (0x0000 to 0x0FFF), the lowest at 0x1000; they are not "
      "taken",
      "1 extended address record with a base other than 0 (0x810000); the data after it is "
      "placed at its 16-bit address, not at the full one",
      "1 byte is written again with another value, first at 0x0020; the later value counts",
      "2 data records follow the end record (from line 4); they are taken all the same"}},
    {"TextAfterTheEnd",
     ":0100000055AA\r\n:00000001FF\r\n;CRC=4F2A\r\n",
     std::nullopt,
     {"Text follows the end record (from line 3); it is passed over"}},
};

class EnglishFindingTest : public EnglishMessagesTest,
                           public ::testing::WithParamInterface<EnglishFindingCase> {};

TEST_P(EnglishFindingTest, CountsAndPlacesReadAsEnglish) {
    const EnglishFindingCase& c = GetParam();
    EXPECT_EQ(HexReadFindingTexts(ReadHexText(c.text, {c.windowBase}).report), c.findings);
}

INSTANTIATE_TEST_SUITE_P(Files, EnglishFindingTest, ::testing::ValuesIn(kEnglishFindingCases),
                         [](const ::testing::TestParamInfo<EnglishFindingCase>& testCase) {
                             return testCase.param.pszName;
                         });

TEST_F(EnglishMessagesTest, HexWarningAndDamagedLinesAreEnglishAround) {
    const HexReadReport report =
        ReadHexText(":0100000055AB\r\n:0000\r\n:10001000AABB\r\n:00000001FF").report;
    EXPECT_EQ(HexReadWarningText("fw.hex", report, true),
              "“fw.hex” holds what the image of 4096 bytes cannot take as it is:\n\n"
              "• 2 records are incomplete (lines 2, 3); only their whole byte pairs are taken, no "
              "byte is made up.\n\n"
              "Saving writes the image back into the whole file; everything outside it stays as "
              "it is.");
    EXPECT_EQ(DamagedLineTexts(report),
              (std::vector<std::string>{"Line 1: wrong checksum", "Line 2: incomplete, skipped",
                                        "Line 3: record incomplete"}));
}

TEST_F(EnglishMessagesTest, FileFailuresNameThePathAndTheReason) {
    const CTempFolder folder;
    const std::string strMissing = folder.File("missing.HexFormat");
    CFormatTable table;
    const FileResult missing = ReadFormatFile(strMissing, table);
    EXPECT_EQ(FormatLoadFailedMessage(strMissing, missing.strReason),
              "The format file “" + strMissing +
                  "” could not be loaded.\nThe file or folder does not exist.");

    const std::string strShort = folder.File("short.HexFormat");
    std::ofstream(strShort) << "abc";
    EXPECT_EQ(ReadFormatFile(strShort, table).strReason,
              "The file is 3 bytes long; a format file has exactly " +
                  std::to_string(kFormatFileBytes) + " bytes");

    EXPECT_EQ(WriteFileAtomically(folder.Path().string(), "x").strReason,
              "This is a folder, not a file");

    const std::string strLayout = folder.File("broken.HexLayout");
    std::ofstream(strLayout) << "{";
    EXPECT_EQ(LayoutLoadFailedMessage(strLayout, ReadLayoutFile(strLayout).strReason),
              "The layout file “" + strLayout +
                  "” could not be loaded.\nNot valid JSON in UTF-8 (at byte 2).");
}

TEST_F(EnglishMessagesTest, ChecksumProblemsAndWrongChecksumsReadAsEnglish) {
    const CChecksumAlgorithm crc16 = *CChecksumAlgorithm::FromName("CRC-16/MODBUS");
    const ChecksumByteOrder little = ChecksumByteOrder::Little;
    EXPECT_EQ(ChecksumDeclarationProblem(crc16, {0x10, 2, little}, {0, 0xFF}, 4096),
              "The checksum at 0x0010 lies in the range it checks (0x0000 to 0x00FF)");
    EXPECT_EQ(ChecksumDeclarationProblem(crc16, {62, 1, little}, {0, 61}, 64),
              "CRC-16/MODBUS needs 2 bytes, not 1");
    EXPECT_EQ(CrcParametersProblem({16, 0x1020, 0, false, false, 0}),
              "The polynomial 0x1020 is even; a CRC polynomial always has the term x^0");

    const CLayoutReadResult read = ParseLayoutText(
        R"({"format": "quarnelstone-layout", "version": 1, "variables": [{"name": "crc",
            "address": "0x0000", "size": 2, "byteOrder": "little", "kind": "checksum",
            "algorithm": "CRC-99", "covers": {"from": "0x0002", "to": "0x000F"}}]})");
    EXPECT_EQ(read.strReason, "Entry 1 (“crc”): unknown checksum algorithm “CRC-99”");

    CLayoutEntry entry;
    entry.strName = "calibration.crc";
    entry.nBytes = 2;
    entry.kind = LayoutKind::Checksum;
    entry.checksum = CLayoutChecksum{crc16, "CRC-16/MODBUS", 0x0000, 0x003D};
    EXPECT_EQ(WrongChecksumText({&entry, 0x1234, 0xA5F1}),
              "calibration.crc: stored 0x1234, computed 0xA5F1 (CRC-16/MODBUS over 0x0000 to "
              "0x003D)");
}

} // namespace
