/*
 * Exercises the document's whole life: construction, new document, load, store and each kind of
 * change. A document takes its format table from a default table in memory, which OnNewDocument
 * refreshes from a file in the executable's folder, so the order of these calls decides which
 * names appear. Recording listeners show what a change is told as, and the fake services count
 * beeps. One table of cases runs the mutators through the same checks of return value, modified
 * marks, notifications and HEX text.
 */
#include <functional>
#include <gtest/gtest.h>
#include <span>

#include "TestSupport.h"
#include "document/CQuarnelstoneDoc.h"
#include "document/FormatFile.h"

namespace {

class QuarnelstoneDocTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The default table outlives a document and a test, so entries left by one test would turn
        // up in documents built by the next.
        ResetDefaultFormatTable();
        m_services.m_strExecutableFolder = m_exeFolder.Folder();
    }
    void TearDown() override { ResetDefaultFormatTable(); }

    // Writes a whole table of built-in descriptors with a single named one, so the name tells
    // which state of the file a document got. nAddress has to be from 0 to 4095. A second call
    // replaces the file, and the earlier name is gone from it.
    void WriteDefaultFileNaming(int nAddress, const char* pszName) {
        CFormatTable table(kEepromBytes, kBuiltInDescriptor);
        table[static_cast<std::size_t>(nAddress)] = Descriptor(1, 0, 0, pszName);
        WriteBytes(m_exeFolder.File("DefaultHexFileFormat.HexFormat"), SerializeFormatTable(table));
    }

    CFakeServices m_services;
    CTempFolder m_exeFolder;
};

TEST_F(QuarnelstoneDocTest, ConstructedDocumentHoldsErasedImageAndDefaultSettings) {
    // Changed before construction, to show that the constructor takes the default table as it
    // stands and not the built-in one.
    DefaultFormatTable()[3] = Descriptor(2, 0, 0, "x");
    const CQuarnelstoneDoc document;
    EXPECT_EQ(document.ImageSize(), 256);
    EXPECT_EQ(document.StartAddress(), 0u);
    EXPECT_EQ(document.RecordLengthExponent(), 4);
    for (const std::uint8_t byte : document.Image())
        ASSERT_EQ(byte, 0xFF);
    EXPECT_EQ(document.HexText().substr(0, 45), ":10000000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF00\r\n");
    EXPECT_EQ(document.FormatTable(), DefaultFormatTable());
    EXPECT_FALSE(document.IsModified());
}

TEST_F(QuarnelstoneDocTest, BuiltInDescriptorsBeforeAnyDefaultFile) {
    const CQuarnelstoneDoc document;
    ASSERT_EQ(document.FormatTable().size(), 4096u);
    for (const VariableDescriptor& d : document.FormatTable())
        ASSERT_EQ(d, Descriptor(0, 1, 1));
}

TEST_F(QuarnelstoneDocTest, NewDocumentReloadsDefaultFileOpenedDocumentDoesNot) {
    WriteDefaultFileNaming(5, "Erste");
    CQuarnelstoneDoc first;
    ASSERT_TRUE(first.OnNewDocument());
    EXPECT_STREQ(first.Variable(5).szName, "Erste");

    // Changed on disk: a new document sees it, an opened one keeps the table in memory.
    WriteDefaultFileNaming(6, "Zweite");
    // The first document's OnNewDocument has put the file's table into memory, and this one is
    // built from there. Loading a HEX text does not go back to the file, so the name at 6 stays
    // empty.
    CQuarnelstoneDoc opened;
    opened.SerializeLoad(std::string(":0100000041BE"));
    EXPECT_STREQ(opened.Variable(5).szName, "Erste");
    EXPECT_STREQ(opened.Variable(6).szName, "");
    EXPECT_EQ(opened.Image()[0], 0x41);

    CQuarnelstoneDoc second;
    ASSERT_TRUE(second.OnNewDocument());
    EXPECT_STREQ(second.Variable(6).szName, "Zweite");
    EXPECT_EQ(second.FormatTable().size(), 4096u);
}

TEST_F(QuarnelstoneDocTest, EmptyFileKeepsConstructedStateAndTellsNobody) {
    CQuarnelstoneDoc document;
    CRecordingListener listener;
    document.AddListener(&listener);
    const std::string strBefore = document.HexText();
    document.SerializeLoad(std::string_view());
    EXPECT_EQ(document.ImageSize(), 256);
    EXPECT_EQ(document.HexText(), strBefore);
    EXPECT_TRUE(listener.m_changes.empty());
}

TEST_F(QuarnelstoneDocTest, LoadedTextEndsAtFirstNulAndTellsOfEverything) {
    // The length is given because the constructor would otherwise stop at the NUL itself: 13
    // characters, the NUL and 13 more make 27. The second record's checksum is right, so only the
    // NUL keeps 0x42 out of address 1.
    const std::string content(":0100000041BE\0:0100010042BC", 27);
    CQuarnelstoneDoc document;
    CRecordingListener listener;
    document.AddListener(&listener);
    document.SerializeLoad(content);
    EXPECT_EQ(document.HexText(), ":0100000041BE\r\n:00000001FF");
    EXPECT_EQ(document.ImageSize(), 1);
    EXPECT_EQ(document.Image()[1], 0xFF);
    ASSERT_EQ(listener.m_changes.size(), 1u);
    EXPECT_EQ(listener.m_changes[0].kind, DocumentChangeKind::Everything);
}

TEST_F(QuarnelstoneDocTest, LoadKeepsSettingsTheTextLacksAndBeepsOncePerTextWithWrongChecksums) {
    CQuarnelstoneDoc document;
    document.SetWriterSettings({256, 0x123});
    document.SetRecordLengthExponent(6);
    // A text without any record sets the size to 0, but offers nothing to take a start or a record
    // length from, so these two stay.
    document.SerializeLoad("Kommentar\r\n");
    EXPECT_EQ(document.StartAddress(), 0x123u);
    EXPECT_EQ(document.RecordLengthExponent(), 6);
    EXPECT_EQ(document.ImageSize(), 0);
    EXPECT_EQ(m_services.m_nBeeps, 0);

    // Both checksums are wrong, since 0x02 + 0x20 + 0xAB + 0xCD = 0x19A calls for 66. The report
    // counts two errors, the beep comes once for the whole text.
    const HexReadReport report = document.SerializeLoad(":02002000ABCD00\r\n:02002000ABCD01\r\n");
    EXPECT_EQ(report.nChecksumErrors, 2u);
    EXPECT_EQ(m_services.m_nBeeps, 1);
    EXPECT_EQ(document.StartAddress(), 0x20u);
    // The size is the end address, 0x20 + 2, and not the number of bytes read.
    EXPECT_EQ(document.ImageSize(), 0x22);
}

TEST_F(QuarnelstoneDocTest, StoreWritesTheTextAndClearsModifiedOnlyOnSuccess) {
    CQuarnelstoneDoc document;
    document.SetWriterSettings({1, 0});
    const std::uint8_t byte = 0x41;
    document.SetBytes(0, std::span(&byte, 1));
    EXPECT_TRUE(document.IsModified());

    // A writer that reports failure must leave the mark in place, or the unsaved change would look
    // saved.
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

// Each mutator checks its arguments, changes the state, marks the document modified
// where a save writes something else, and tells every listener once what changed.
struct MutatorCase {
    const char* pszName;
    // Gives back the mutator's own result, which is true only if the state really changed.
    std::function<bool(CQuarnelstoneDoc&, const CChangeOrigin&)> mutate;
    bool bChanges;
    // What a change is told as; refused arguments change nothing and tell nobody.
    DocumentChangeKind kind = DocumentChangeKind::Everything;
    // The range told to listeners, as first address and number of addresses. Settings and record
    // length concern no address and leave both at 0.
    std::uint32_t nFirst = 0;
    std::uint32_t nCount = 0;
    // For a case that changes something, false means that the format's own mark is expected
    // instead.
    bool bMarksModified = false;
};

const std::uint8_t kTwoBytes[] = {0x12, 0x34};

void PrintTo(const MutatorCase& c, std::ostream* pStream) {
    *pStream << c.pszName;
}

// Accepted values differ from those of a new document, or nothing would change. The bytes at 0xFE
// lie inside the default size of 256, so they also show in the HEX text. Two bytes at 0xFFF would
// end past the image, and the call is refused whole instead of writing the first.
const MutatorCase kMutatorCases[] = {
    {"BytesInsideTheImage",
     [](CQuarnelstoneDoc& d, const CChangeOrigin& o) { return d.SetBytes(0xFE, kTwoBytes, o); },
     true, DocumentChangeKind::Bytes, 0xFE, 2, true},
    {"BytesPastTheImage",
     [](CQuarnelstoneDoc& d, const CChangeOrigin& o) { return d.SetBytes(0xFFF, kTwoBytes, o); },
     false},
    {"BytesAsTheyAre",
     [](CQuarnelstoneDoc& d, const CChangeOrigin& o) {
         // A new document is erased already, so writing these bytes changes nothing and counts as
         // no change.
         const std::uint8_t erased[] = {0xFF, 0xFF};
         return d.SetBytes(0, erased, o);
     },
     false},
    {"Variable",
     [](CQuarnelstoneDoc& d, const CChangeOrigin& o) {
         return d.SetVariable(7, Descriptor(1, 0, 0, "Gain"), o);
     },
     true, DocumentChangeKind::Variable, 7, 1, false},
    {"VariablePastTheImage",
     [](CQuarnelstoneDoc& d, const CChangeOrigin& o) {
         return d.SetVariable(4096, Descriptor(1, 0, 0), o);
     },
     false},
    {"WholeFormat",
     [](CQuarnelstoneDoc& d, const CChangeOrigin& o) {
         return d.SetFormatTable(CFormatTable(kEepromBytes, Descriptor(2, 1, 0)), o);
     },
     true, DocumentChangeKind::Format, 0, 4096, false},
    {"FormatOfTheWrongLength",
     [](CQuarnelstoneDoc& d, const CChangeOrigin& o) {
         return d.SetFormatTable(CFormatTable(10, Descriptor(2, 1, 0)), o);
     },
     false},
    {"WriterSettings",
     [](CQuarnelstoneDoc& d, const CChangeOrigin& o) {
         return d.SetWriterSettings({512, 0x10}, o);
     },
     true, DocumentChangeKind::WriterSettings, 0, 0, true},
    {"SizeBeyondTheImage",
     [](CQuarnelstoneDoc& d, const CChangeOrigin& o) {
         return d.SetWriterSettings({4097, 0}, o);
     },
     false},
    {"RecordLength",
     [](CQuarnelstoneDoc& d, const CChangeOrigin& o) { return d.SetRecordLengthExponent(5, o); },
     true, DocumentChangeKind::RecordLength, 0, 0, true},
    {"RecordLengthBeyondSeven",
     [](CQuarnelstoneDoc& d, const CChangeOrigin& o) { return d.SetRecordLengthExponent(8, o); },
     false},
};

class DocumentMutatorTest : public ::testing::TestWithParam<MutatorCase> {
protected:
    CFakeServices m_services;
};

TEST_P(DocumentMutatorTest, ChecksChangesMarksAndTellsOnce) {
    // The fixture has no SetUp to do this, and the document built below takes its table from the
    // shared default.
    ResetDefaultFormatTable();
    const MutatorCase& c = GetParam();
    CQuarnelstoneDoc document;
    CRecordingListener first, second;
    document.AddListener(&first);
    document.AddListener(&second);
    const std::string strTextBefore = document.HexText();
    // The key stands for nothing here; it only has to reach the listeners unchanged.
    const CChangeOrigin origin{nullptr, {7, 0x10, 3}};

    EXPECT_EQ(c.mutate(document, origin), c.bChanges);

    EXPECT_EQ(document.IsModified(), c.bChanges && c.bMarksModified);
    // What does not change the HEX file changes the format, which has a mark of its own.
    EXPECT_EQ(document.IsFormatModified(), c.bChanges && !c.bMarksModified);
    for (const CRecordingListener* pListener : {&first, &second}) {
        // Has to stop the test on a wrong count, because the first element is read below.
        ASSERT_EQ(pListener->m_changes.size(), c.bChanges ? 1u : 0u);
        if (!c.bChanges)
            continue;
        const CDocumentChange& change = pListener->m_changes[0];
        EXPECT_EQ(change.kind, c.kind);
        EXPECT_EQ(change.nFirst, c.nFirst);
        EXPECT_EQ(change.nCount, c.nCount);
        EXPECT_EQ(change.origin.key, origin.key);
    }
    // The HEX text follows the bytes and the settings, never the format.
    EXPECT_EQ(document.HexText() != strTextBefore, c.bChanges && c.bMarksModified);
}

INSTANTIATE_TEST_SUITE_P(Cases, DocumentMutatorTest, ::testing::ValuesIn(kMutatorCases),
                         CaseName());

TEST(DocumentChangeTest, ConcernsTheRowsThatReadWhatChanged) {
    const CDocumentChange bytes{DocumentChangeKind::Bytes, 0x10, 2, {}};
    // The row reads 0x09 to 0x10 and the change covers 0x10 and 0x11, so they meet at one byte. A
    // row from 0x08 ends at 0x0F, and one from 0x12 begins after the change.
    EXPECT_TRUE(bytes.ConcernsRow(0x09, 8)) << "a double at 0x09 reads 0x10";
    EXPECT_FALSE(bytes.ConcernsRow(0x08, 8));
    EXPECT_TRUE(bytes.ConcernsRow(0x11, 8));
    EXPECT_FALSE(bytes.ConcernsRow(0x12, 8));
    const CDocumentChange variable{DocumentChangeKind::Variable, 0x10, 1, {}};
    // A changed descriptor concerns only the row at its own address. The row at 0x0F reaches over
    // 0x10 with its 8 bytes but is not described by it.
    EXPECT_TRUE(variable.ConcernsRow(0x10, 8));
    EXPECT_FALSE(variable.ConcernsRow(0x0F, 8));
    // The extra parentheses keep the commas inside the braces from splitting the macro's argument.
    EXPECT_FALSE((CDocumentChange{DocumentChangeKind::WriterSettings, 0, 0, {}}.ConcernsRow(0, 8)));
    EXPECT_TRUE((CDocumentChange{DocumentChangeKind::Format, 0, 4096, {}}.ConcernsRow(0x123, 8)));
}

} // namespace
