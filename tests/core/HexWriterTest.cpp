/*
 * Checks HEX text written from an EEPROM image against strings worked out by hand, then checks the
 * same writing through the document class. The parameterised cases fill an image, hand it to
 * WriteHexText with size, start and exponent, and compare the whole string, so line ends and
 * checksums count too. Later tests change a CQuarnelstoneDoc and expect HexText to follow. The
 * random test loads the written text into a second document and compares the bytes, which
 * exercises writer and reader together.
 */
#include "document/HexWriter.h"

#include <gtest/gtest.h>
#include <random>
#include <span>

#include "TestSupport.h"
#include "document/CQuarnelstoneDoc.h"

namespace {

// A full record holds 2^nExponent bytes counted from nStart, not from a multiple of that length:
// start 3 with exponent 4 puts the second record at 0x0013.
struct WriterCase {
    const char* pszName;
    std::int32_t nSize;
    // Starts far above the image are allowed. In 32 bits 0xFFFFFFF0 + 16 wraps to 0, and the
    // result must still be the end record alone.
    std::uint32_t nStart;
    std::int32_t nExponent;
    bool bCountingBytes; // image[a] = a % 256 instead of all 0xFF
    std::string expected;
};

class HexWriterTest : public ::testing::TestWithParam<WriterCase> {};

TEST_P(HexWriterTest, WritesTheRecordsWrittenByHand) {
    const WriterCase& c = GetParam();
    CEepromImage image;
    image.fill(0xFF);
    if (c.bCountingBytes)
        for (std::size_t a = 0; a < image.size(); ++a)
            image[a] = static_cast<std::uint8_t>(a);
    EXPECT_EQ(WriteHexText(image, {c.nSize, c.nStart, c.nExponent, std::nullopt}), c.expected);
}

// The window's base goes into one extended linear address record, its low 16 bits into
// the records' addresses, so that the bytes land at the base again.
TEST(HexWriterTest, WindowPutsOneExtendedLinearAddressRecordFirst) {
    CEepromImage image;
    for (std::size_t a = 0; a < image.size(); ++a)
        image[a] = static_cast<std::uint8_t>(a);
    EXPECT_EQ(WriteHexText(image, {20, 0, 4, 0x810000}),
              ":02000004008179\r\n"
              ":10000000000102030405060708090A0B0C0D0E0F78\r\n"
              ":0400100010111213A6\r\n"
              ":00000001FF");
    // The base's low half is 0xF000, so image address 0x0FFE becomes 0xF000 + 0x0FFE = 0xFFFE in
    // the record, and the upper half 0x00F0 goes into the first record. The data ends exactly at
    // 0xFFFF.
    EXPECT_EQ(WriteHexText(image, {2, 0x0FFE, 0, 0xF0F000}),
              ":0200000400F00A\r\n:01FFFE00FE04\r\n:01FFFF00FF02\r\n:00000001FF");
    EXPECT_EQ(WriteHexText(image, {0, 0, 4, 0x810000}), ":00000001FF");
}

TEST(HexWriterTest, DocumentTextFollowsEveryChange) {
    CQuarnelstoneDoc document;
    document.SetWriterSettings({1, 0});
    const std::uint8_t bytes[] = {0x41, 0x42};
    document.SetBytes(0, std::span(bytes).first(1));
    EXPECT_EQ(document.HexText(), ":0100000041BE\r\n:00000001FF");
    // Same address, new value: the sum goes from 0x42 to 0x43 and the checksum from BE to BD. A
    // text kept from the first HexText call would fail here.
    document.SetBytes(0, std::span(bytes).last(1));
    EXPECT_EQ(document.HexText(), ":0100000042BD\r\n:00000001FF");
}

// Expected texts written by hand from the Intel HEX rules.
const WriterCase kWriterCases[] = {
    {"TwentyCountingBytes", 20, 0, 4, true,
     ":10000000000102030405060708090A0B0C0D0E0F78\r\n:0400100010111213A6\r\n:00000001FF"},
    {"FiveBytesFrom0010InPairs", 5, 0x10, 1, false,
     ":02001000FFFFF0\r\n:02001200FFFFEE\r\n:01001400FFEC\r\n:00000001FF"},
    {"SizeZeroIsEndRecordAlone", 0, 0x20, 3, true, ":00000001FF"},
    {"StartAt4096IsEndRecordAlone", 16, 0x1000, 4, true, ":00000001FF"},
    {"StartFarAboveImage", 16, 0xFFFFFFF0, 4, true, ":00000001FF"},
    {"UnalignedStart", 20, 3, 4, true,
     ":10000300030405060708090A0B0C0D0E0F10111245\r\n:040013001314151697\r\n:00000001FF"},
    {"OneByteRecords", 2, 0x0FFE, 0, true, ":010FFE00FEF4\r\n:010FFF00FFF2\r\n:00000001FF"},
    // The record reaching the image's end carries only the bytes that exist, and its
    // count and checksum say so.
    {"RecordAtImageEndShortened", 16, 0x0FF8, 4, false,
     ":080FF800FFFFFFFFFFFFFFFFF9\r\n:00000001FF"},
    {"SizeBeyondImageEnd", 4096, 0x0FFC, 1, true,
     ":020FFC00FCFDFA\r\n:020FFE00FEFFF4\r\n:00000001FF"},
};

INSTANTIATE_TEST_SUITE_P(Cases, HexWriterTest, ::testing::ValuesIn(kWriterCases), CaseName());

TEST(HexWriterTest, NewDocumentGivesSixteenRecordsOfFF) {
    CFakeServices services;
    CQuarnelstoneDoc document;

    const std::string ff32(32, 'F');
    std::string expected;
    // Sixteen bytes of 0xFF add up to 0xFF0, low byte 0xF0, and the count 0x10 brings that to
    // 0x00. Only the low address byte is left to negate, so address 0x0010 gives F0.
    const char* checksums[] = {"00", "F0", "E0", "D0", "C0", "B0", "A0", "90",
                               "80", "70", "60", "50", "40", "30", "20", "10"};
    for (int i = 0; i < 16; ++i) {
        char header[16];
        std::snprintf(header, sizeof header, ":10%04X00", i * 16);
        expected += header + ff32 + checksums[i] + "\r\n";
    }
    EXPECT_EQ(document.HexText(), expected + ":00000001FF");
}

TEST(HexWriterTest, RecordLengthFollowsExponent) {
    CQuarnelstoneDoc document;
    document.SetWriterSettings({4096, 0});
    document.SetRecordLengthExponent(7);
    EXPECT_EQ(document.HexText().substr(0, 9), ":80000000");
    // The first line has 9 header characters, 2 * 128 data digits, 2 checksum digits and 2
    // characters of line end, so the record for address 128 starts at 2 * 128 + 13.
    EXPECT_EQ(document.HexText().find(":80008000"), 2 * 128 + 13u);
}

// Whatever the settings, the written text reads back to the same bytes, starting at 0
// because of the end record, and every record's count and checksum hold.
TEST(HexWriterTest, WrittenTextReadsBackToTheWrittenBytes) {
    CFakeServices services;
    std::mt19937 random(20261215);
    for (int nRound = 0; nRound < 300; ++nRound) {
        CQuarnelstoneDoc written;
        CEepromImage image;
        for (auto& byte : image)
            byte = static_cast<std::uint8_t>(random());
        written.SetBytes(0, image);
        written.SetWriterSettings({static_cast<std::int32_t>(random() % 4097),
                                   static_cast<std::uint32_t>(random() % 5000)});
        written.SetRecordLengthExponent(static_cast<std::int32_t>(random() % 8));

        CQuarnelstoneDoc read;
        read.SerializeLoad(written.HexText());
        ASSERT_EQ(services.m_nBeeps, 0);

        const std::uint32_t nBegin = std::min<std::uint32_t>(written.StartAddress(), 4096);
        const std::uint32_t nEnd =
            std::min<std::uint32_t>(nBegin + static_cast<std::uint32_t>(written.ImageSize()), 4096);
        EXPECT_EQ(read.StartAddress(), 0u);
        // The size read back runs from address 0 to the end of the last data byte, not from where
        // the data begins.
        EXPECT_EQ(read.ImageSize(), static_cast<std::int32_t>(nBegin == nEnd ? 0 : nEnd));
        for (std::uint32_t a = 0; a < 4096; ++a)
            ASSERT_EQ(read.Image()[a], a >= nBegin && a < nEnd ? image[a] : 0xFF)
                << "address " << a << " round " << nRound;
        // Only a full record shows the length. Five bytes written with exponent 4 give a record of
        // 5, from which 16 cannot be recovered.
        if (nEnd - nBegin >= (1u << written.RecordLengthExponent())) {
            EXPECT_EQ(read.RecordLengthExponent(), written.RecordLengthExponent());
        }
    }
}

} // namespace
