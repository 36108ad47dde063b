#include <gtest/gtest.h>

#include "TestSupport.h"
#include "document/CQuarnelstoneDoc.h"
#include "document/FormatFile.h"

namespace {

class QuarnelstoneDocTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetDefaultFormatTable();
        m_services.m_strExecutableFolder = m_exeFolder.Folder();
    }
    void TearDown() override { ResetDefaultFormatTable(); }

    void WriteDefaultFileNaming(int nAddress, const char* pszName) {
        CFormatTable table(kEepromBytes, kBuiltInDescriptor);
        table[static_cast<std::size_t>(nAddress)] = Descriptor(1, 0, 0, pszName);
        WriteBytes(m_exeFolder.File("DefaultHexFileFormat.HexFormat"), SerializeFormatTable(table));
    }

    CFakeServices m_services;
    CTempFolder m_exeFolder;
};

TEST_F(QuarnelstoneDocTest, ConstructedDocumentHoldsEndRecordAndDefaultSettings) {
    DefaultFormatTable()[3] = Descriptor(2, 0, 0, "x");
    const CQuarnelstoneDoc document;
    EXPECT_EQ(document.m_nImageSize, 256);
    EXPECT_EQ(document.m_nStartAddress, 0u);
    EXPECT_EQ(document.m_nRecordLengthExponent, 4);
    EXPECT_EQ(document.m_strHexText, ":00000001FF");
    for (const std::uint8_t byte : document.m_image)
        ASSERT_EQ(byte, 0xFF);
    EXPECT_EQ(document.m_formatTable, DefaultFormatTable());
    EXPECT_FALSE(document.IsModified());
}

TEST_F(QuarnelstoneDocTest, BuiltInDescriptorsBeforeAnyDefaultFile) {
    const CQuarnelstoneDoc document;
    ASSERT_EQ(document.m_formatTable.size(), 4096u);
    for (const VariableDescriptor& d : document.m_formatTable)
        ASSERT_EQ(d, Descriptor(0, 1, 1));
}

TEST_F(QuarnelstoneDocTest, NewDocumentReloadsDefaultFileOpenedDocumentDoesNot) {
    WriteDefaultFileNaming(5, "Erste");
    CQuarnelstoneDoc first;
    ASSERT_TRUE(first.OnNewDocument());
    EXPECT_STREQ(first.m_formatTable[5].szName, "Erste");

    // Changed on disk: a new document sees it, an opened one keeps the table in memory.
    WriteDefaultFileNaming(6, "Zweite");
    CQuarnelstoneDoc opened;
    opened.SerializeLoad(std::string(":0100000041BE"));
    EXPECT_STREQ(opened.m_formatTable[5].szName, "Erste");
    EXPECT_STREQ(opened.m_formatTable[6].szName, "");
    EXPECT_EQ(opened.m_image[0], 0x41);

    CQuarnelstoneDoc second;
    ASSERT_TRUE(second.OnNewDocument());
    EXPECT_STREQ(second.m_formatTable[6].szName, "Zweite");
    EXPECT_EQ(second.m_formatTable.size(), 4096u);
}

TEST_F(QuarnelstoneDocTest, EmptyFileKeepsConstructedState) {
    CQuarnelstoneDoc viewed, moved;
    viewed.SerializeLoad(std::string_view());
    moved.SerializeLoad(std::string());
    for (const CQuarnelstoneDoc* pDocument : {&viewed, &moved}) {
        EXPECT_EQ(pDocument->m_nImageSize, 256);
        EXPECT_EQ(pDocument->m_strHexText, ":00000001FF");
    }
}

TEST_F(QuarnelstoneDocTest, LoadedTextEndsAtFirstNulWhetherCopiedOrTakenOver) {
    const std::string content(":0100000041BE\0:0100010042BC", 27);
    CQuarnelstoneDoc viewed, moved;
    viewed.SerializeLoad(std::string_view(content));
    moved.SerializeLoad(std::string(content));
    for (const CQuarnelstoneDoc* pDocument : {&viewed, &moved}) {
        EXPECT_EQ(pDocument->m_strHexText, ":0100000041BE");
        EXPECT_EQ(pDocument->m_nImageSize, 1);
        EXPECT_EQ(pDocument->m_image[1], 0xFF);
    }
}

TEST_F(QuarnelstoneDocTest, ParseKeepsSettingsTheTextLacksAndBeepsOncePerTextWithWrongChecksums) {
    CQuarnelstoneDoc document;
    document.m_nStartAddress = 0x123;
    document.m_nRecordLengthExponent = 6;
    document.m_strHexText = "Kommentar\r\n";
    document.ParseHexText();
    EXPECT_EQ(document.m_nStartAddress, 0x123u);
    EXPECT_EQ(document.m_nRecordLengthExponent, 6);
    EXPECT_EQ(document.m_nImageSize, 0);
    EXPECT_EQ(m_services.m_nBeeps, 0);

    document.m_strHexText = ":02002000ABCD00\r\n:02002000ABCD01\r\n";
    const HexReadReport report = document.ParseHexText();
    EXPECT_EQ(report.nChecksumErrors, 2u);
    EXPECT_EQ(m_services.m_nBeeps, 1);
    EXPECT_EQ(document.m_nStartAddress, 0x20u);
    EXPECT_EQ(document.m_nImageSize, 0x22);
    EXPECT_EQ(document.m_strHexText, ":02002000ABCD00\r\n:02002000ABCD01\r\n");
}

TEST_F(QuarnelstoneDocTest, StoreWritesRebuiltTextAndClearsModifiedOnlyOnSuccess) {
    CQuarnelstoneDoc document;
    document.m_nImageSize = 1;
    document.m_image[0] = 0x41;
    document.SetModifiedFlag();

    EXPECT_FALSE(document.SerializeStore([](std::string_view) { return false; }));
    EXPECT_TRUE(document.IsModified());

    std::string written;
    EXPECT_TRUE(document.SerializeStore([&](std::string_view text) {
        written = text;
        return true;
    }));
    EXPECT_EQ(written, ":0100000041BE\r\n:00000001FF");
    EXPECT_FALSE(document.IsModified());
}

} // namespace
