#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "document/CQuarnelstoneDoc.h"
#include "document/DocumentEdit.h"
#include "tests/core/TestSupport.h"

namespace {

// CRC-16/MODBUS as avr-libc's _crc16_update computes it from 0xFFFF, written out
// here so that the document is checked against the firmware's own loop.
std::uint16_t FirmwareModbus(const std::vector<std::uint8_t>& image, std::uint32_t nFrom,
                             std::uint32_t nTo) {
    std::uint16_t nCrc = 0xFFFF;
    for (std::uint32_t a = nFrom; a <= nTo; ++a) {
        nCrc ^= image[a];
        for (int i = 0; i < 8; ++i)
            nCrc = (nCrc & 1) ? static_cast<std::uint16_t>((nCrc >> 1) ^ 0xA001)
                              : static_cast<std::uint16_t>(nCrc >> 1);
    }
    return nCrc;
}

CLayoutEntry ChecksumEntry(const char* pszName, std::uint32_t nAddress, std::uint32_t nBytes,
                           const char* pszAlgorithm, std::uint32_t nFrom, std::uint32_t nTo) {
    CLayoutEntry entry;
    entry.strName = pszName;
    entry.nAddress = nAddress;
    entry.nBytes = nBytes;
    entry.kind = LayoutKind::Checksum;
    entry.checksum =
        CLayoutChecksum{*CChecksumAlgorithm::FromName(pszAlgorithm), pszAlgorithm, nFrom, nTo};
    return entry;
}

std::vector<std::uint8_t> ImageOf(const CQuarnelstoneDoc& document) {
    return {document.Image().begin(), document.Image().end()};
}

std::uint16_t StoredWord(const CQuarnelstoneDoc& document, std::uint32_t nAddress) {
    return static_cast<std::uint16_t>(document.Image()[nAddress] | document.Image()[nAddress + 1]
                                                                       << 8);
}

// A block 0x00 to 0x3D with its CRC at 0x3E, and a SUM-8 over 0x40 to 0x4E at 0x4F.
class DocumentChecksumsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_document.OnNewDocument();
        m_layout.entries.push_back(ChecksumEntry("block.crc", 0x3E, 2, "CRC-16/MODBUS", 0, 0x3D));
        m_layout.entries.push_back(ChecksumEntry("tail.sum", 0x4F, 1, "SUM-8", 0x40, 0x4E));
        m_document.SetLayout(m_layout);
        m_document.RecomputeChecksums();
        m_document.AddListener(&m_listener);
    }

    CFakeServices m_services;
    CQuarnelstoneDoc m_document;
    CLayout m_layout;
    CRecordingListener m_listener;
};

TEST_F(DocumentChecksumsTest, AnEditRecomputesItsChecksumInTheSameStepAndUndoTakesBothBack) {
    ASSERT_EQ(CountWrongChecksums(m_document.ChecksumChecks()), 0u);
    const std::vector<std::uint8_t> before = ImageOf(m_document);
    CDocumentEditRecorder recorder(m_document);
    const std::uint8_t value[] = {0x00, 0xE1};
    ASSERT_TRUE(m_document.SetBytes(4, value));

    EXPECT_EQ(StoredWord(m_document, 0x3E), FirmwareModbus(ImageOf(m_document), 0, 0x3D));
    EXPECT_NE(StoredWord(m_document, 0x3E), FirmwareModbus(before, 0, 0x3D));
    EXPECT_EQ(m_document.Image()[0x4F], before[0x4F]); // another range's stays
    ASSERT_EQ(m_document.LastChecksumUpkeep().recomputed.size(), 1u);
    EXPECT_EQ(m_document.LastChecksumUpkeep().recomputed[0]->strName, "block.crc");
    // One change, told once, spanning value and checksum.
    ASSERT_EQ(m_listener.m_changes.size(), 1u);
    const CDocumentChange& change = m_listener.m_changes[0];
    EXPECT_EQ(change.nFirst, 4u);
    EXPECT_EQ(change.nFirst + change.nCount, 0x40u);

    const CDocumentEdit edit = recorder.Record(change);
    EXPECT_EQ(edit.Bytes().size(), 4u); // two of the value, two of the checksum
    edit.Undo(m_document);
    EXPECT_EQ(ImageOf(m_document), before);
    edit.Redo(m_document);
    EXPECT_EQ(StoredWord(m_document, 0x3E), FirmwareModbus(ImageOf(m_document), 0, 0x3D));
}

TEST_F(DocumentChecksumsTest, AChecksumWrongBeforeTheEditStaysWrongUntilAskedFor) {
    const std::uint8_t damage[] = {0x5A};
    m_document.SetBytes(0x10, damage, {}, CQuarnelstoneDoc::Checksums::Leave);
    ASSERT_EQ(CountWrongChecksums(m_document.ChecksumChecks()), 1u);
    const std::uint16_t nWrong = StoredWord(m_document, 0x3E);

    const std::uint8_t value[] = {0x07};
    ASSERT_TRUE(m_document.SetBytes(0x11, value));
    EXPECT_EQ(StoredWord(m_document, 0x3E), nWrong);
    ASSERT_EQ(m_document.LastChecksumUpkeep().leftWrong.size(), 1u);
    EXPECT_TRUE(m_document.LastChecksumUpkeep().recomputed.empty());

    // The user's command fixes it, as one change of its own.
    CDocumentEditRecorder recorder(m_document);
    m_listener.m_changes.clear();
    ASSERT_TRUE(m_document.RecomputeChecksums());
    EXPECT_EQ(CountWrongChecksums(m_document.ChecksumChecks()), 0u);
    ASSERT_EQ(m_listener.m_changes.size(), 1u);
    const CDocumentEdit edit = recorder.Record(m_listener.m_changes[0]);
    edit.Undo(m_document);
    EXPECT_EQ(StoredWord(m_document, 0x3E), nWrong);
    EXPECT_EQ(CountWrongChecksums(m_document.ChecksumChecks()), 1u);
}

TEST_F(DocumentChecksumsTest, BytesWrittenOverTheChecksumItselfStayAsWritten) {
    const std::uint8_t both[] = {0x11, 0x22, 0x33}; // 0x3D inside the range, 0x3E-0x3F the CRC
    ASSERT_TRUE(m_document.SetBytes(0x3D, both));
    EXPECT_EQ(StoredWord(m_document, 0x3E), 0x3322);
    EXPECT_TRUE(m_document.LastChecksumUpkeep().recomputed.empty());
}

TEST(DocumentChecksums, AnOuterChecksumSeesTheInnerOneRecomputed) {
    CLayout layout;
    layout.entries.push_back(ChecksumEntry("outer", 0x20, 4, "CRC-32", 0x00, 0x1F));
    layout.entries.push_back(ChecksumEntry("inner", 0x10, 1, "XOR-8", 0x00, 0x0F));
    std::vector<std::uint8_t> image(kEepromBytes, 0xFF);
    RecomputeAllChecksums(layout, image);
    ASSERT_EQ(CountWrongChecksums(CheckChecksums(layout, image)), 0u);
    std::vector<std::uint8_t> after = image;
    after[3] = 0x42;
    const CChecksumUpkeep upkeep = KeepChecksumsTrue(layout, image, after);
    EXPECT_EQ(upkeep.recomputed.size(), 2u);
    EXPECT_EQ(CountWrongChecksums(CheckChecksums(layout, after)), 0u);
    EXPECT_EQ(upkeep.nFirst, 0x10u);
    EXPECT_EQ(upkeep.nEnd, 0x24u);
}

} // namespace
