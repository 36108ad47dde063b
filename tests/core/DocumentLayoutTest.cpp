#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "document/CQuarnelstoneDoc.h"
#include "document/DocumentEdit.h"
#include "document/FormatPair.h"
#include "document/LayoutFile.h"
#include "tests/core/TestSupport.h"

namespace {

// Builds equal layouts on each call, so tests can compare a result with a fresh one. The entry
// covers addresses 4 to 11, and the extra key's value carries its own quotes as part of the text.
CLayout OneEntryLayout(const char* pszName) {
    CLayoutEntry entry;
    entry.strName = pszName;
    entry.nAddress = 4;
    entry.nBytes = 8;
    entry.kind = LayoutKind::Text;
    entry.extraKeys = {{"unit", "\"-\""}};
    CLayout layout;
    layout.entries.push_back(entry);
    return layout;
}

class DocumentLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_document.OnNewDocument();
        // Registered after OnNewDocument, so notices from that call are not recorded and the tests
        // can count changes from zero.
        m_document.AddListener(&m_listener);
    }

    void WriteText(const std::string& strPath, const std::string& strText) {
        // Binary mode keeps line ends as given. The stream closes when the function returns, so
        // the text is complete before a test loads it.
        std::ofstream file(strPath, std::ios::binary);
        file << strText;
    }

    // Members are built in this order and destroyed in reverse, so the services and the folder
    // exist before the document and outlive it.
    CFakeServices m_services;
    CTempFolder m_folder;
    CQuarnelstoneDoc m_document;
    CRecordingListener m_listener;
};

TEST_F(DocumentLayoutTest, SetLayoutTellsItsOwnKindAndUndoTakesItBack) {
    CDocumentEditRecorder recorder(m_document);
    EXPECT_TRUE(m_document.SetLayout(OneEntryLayout("label")));
    // Setting an equal layout returns false and sends no notice, which is why one change is
    // expected below.
    EXPECT_FALSE(m_document.SetLayout(OneEntryLayout("label")));
    ASSERT_EQ(m_listener.m_changes.size(), 1u);
    EXPECT_EQ(m_listener.m_changes[0].kind, DocumentChangeKind::Layout);
    // The entry ends at address 11, yet row 0x123 is concerned too: a layout change is not limited
    // to the rows its entries cover.
    EXPECT_TRUE(m_listener.m_changes[0].ConcernsRow(0x123, 1));
    EXPECT_FALSE(m_document.IsModified());

    const CDocumentEdit edit = recorder.Record(m_listener.m_changes[0]);
    ASSERT_FALSE(edit.IsEmpty());
    edit.Undo(m_document);
    EXPECT_TRUE(m_document.Layout().IsEmpty());
    edit.Redo(m_document);
    EXPECT_EQ(m_document.Layout(), OneEntryLayout("label"));
}

TEST_F(DocumentLayoutTest, FormatAndLayoutChangeAsOneStep) {
    CDocumentEditRecorder recorder(m_document);
    CFormatTable table = m_document.FormatTable();
    table[4].nType = 2;
    EXPECT_TRUE(m_document.SetFormatTableAndLayout(table, OneEntryLayout("label")));
    ASSERT_EQ(m_listener.m_changes.size(), 1u);
    // Both parts changed, but only one notice arrives, and it has the Format kind. The edit
    // recorded from it must therefore carry the layout as well.
    EXPECT_EQ(m_listener.m_changes[0].kind, DocumentChangeKind::Format);
    const CDocumentEdit edit = recorder.Record(m_listener.m_changes[0]);
    edit.Undo(m_document);
    EXPECT_TRUE(m_document.Layout().IsEmpty());
    EXPECT_EQ(m_document.Variable(4).nType, 0);
    // One undo restores the table and the layout with a single further notice: one for the change,
    // one for the undo.
    EXPECT_EQ(m_listener.m_changes.size(), 2u);
}

TEST_F(DocumentLayoutTest, FormatLoadsAndSavesTheLayoutBesideIt) {
    m_document.SetFormatTableAndLayout(m_document.FormatTable(), OneEntryLayout("label"));
    const std::string strFormat = m_folder.File("pump.HexFormat");
    ASSERT_TRUE(m_document.SaveFormat(strFormat).bOk);
    // Only the format path was given to SaveFormat; the layout is found under the same name with
    // the other extension.
    const CLayoutReadResult written = ReadLayoutFile(m_folder.File("pump.HexLayout"));
    ASSERT_TRUE(written.bOk) << written.strReason;
    EXPECT_EQ(written.layout, OneEntryLayout("label"));

    CQuarnelstoneDoc other;
    other.OnNewDocument();
    ASSERT_TRUE(other.LoadFormat(strFormat).bOk);
    EXPECT_TRUE(other.LayoutLoadResult().bOk);
    EXPECT_EQ(other.Layout(), OneEntryLayout("label"));

    // A format without a layout beside it takes the layout away.
    const std::string strPlain = m_folder.File("plain.HexFormat");
    CQuarnelstoneDoc plain;
    plain.OnNewDocument();
    ASSERT_TRUE(plain.SaveFormat(strPlain).bOk);
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("plain.HexLayout")));
    // This document still holds the layout from the first load, so an empty one afterwards shows
    // that loading cleared it. The missing file counts as success, not as a failed load.
    ASSERT_TRUE(other.LoadFormat(strPlain).bOk);
    EXPECT_TRUE(other.Layout().IsEmpty());
    EXPECT_TRUE(other.LayoutLoadResult().bOk);

    // Saved without a layout over a pair, the stale layout is emptied, not kept.
    ASSERT_TRUE(plain.SaveFormat(strFormat).bOk);
    const CLayoutReadResult emptied = ReadLayoutFile(m_folder.File("pump.HexLayout"));
    ASSERT_TRUE(emptied.bOk);
    EXPECT_TRUE(emptied.layout.IsEmpty());
}

TEST_F(DocumentLayoutTest, DamagedLayoutBesideTheFormatIsLeftOutWholeAndSaidWhy) {
    m_document.SetFormatTableAndLayout(m_document.FormatTable(), OneEntryLayout("label"));
    const std::string strFormat = m_folder.File("pump.HexFormat");
    ASSERT_TRUE(m_document.SaveFormat(strFormat).bOk);
    // Replaces the good layout just saved. Both variables take the single byte at 0x0000, so "b"
    // overlaps "a".
    WriteText(m_folder.File("pump.HexLayout"),
              R"({"format": "quarnelstone-layout", "version": 1, "variables": [)"
              R"({"name": "a", "address": "0x0000", "size": 1, "byteOrder": "little", "kind": "uint"},)"
              R"({"name": "b", "address": "0x0000", "size": 1, "byteOrder": "little", "kind": "uint"}]})");
    // The format itself still loads; only LayoutLoadResult tells of the bad layout.
    ASSERT_TRUE(m_document.LoadFormat(strFormat).bOk);
    // Neither the earlier "label" entry nor "a", which overlaps nothing before it, may remain.
    EXPECT_TRUE(m_document.Layout().IsEmpty());
    const auto& result = m_document.LayoutLoadResult();
    EXPECT_FALSE(result.bOk);
    EXPECT_EQ(result.strPath, m_folder.File("pump.HexLayout"));
    EXPECT_EQ(LayoutLoadFailedMessage(result.strPath, result.strReason),
              "Die Layout-Datei „" + result.strPath +
                  "“ konnte nicht geladen werden.\n„b“ liegt über „a“.");
}


// A layout the document could not take is not replaced by a format save unless the
// caller says so: the program asks, the batch tool refuses.
struct UnreadLayoutCase {
    const char* pszName;
    const char* pszText;
};

class UnreadLayoutSurvivesSave : public ::testing::TestWithParam<UnreadLayoutCase> {
protected:
    CFakeServices m_services;
    CTempFolder m_folder;
};

TEST_P(UnreadLayoutSurvivesSave, UnlessTheCallerSaysReplace) {
    const std::string strFormat = m_folder.File("calibration.HexFormat");
    const std::string strLayout = m_folder.File("calibration.HexLayout");
    ASSERT_TRUE(WriteFormatFile(strFormat, CFormatTable(kEepromBytes, kBuiltInDescriptor)).bOk);
    const std::string strText = GetParam().pszText;
    WriteBytes(strLayout, strText);

    CQuarnelstoneDoc document;
    document.OnNewDocument();
    ASSERT_TRUE(document.LoadFormat(strFormat).bOk);
    ASSERT_FALSE(document.LayoutLoadResult().bOk);
    document.SetVariable(8, Descriptor(1, 1, 1, "OffsetX"));

    const CFormatPairSave refused = document.SaveFormat(strFormat);
    EXPECT_FALSE(refused.bOk);
    EXPECT_TRUE(refused.bLayoutRefused);
    EXPECT_FALSE(refused.bFormatWritten);
    EXPECT_EQ(refused.companion.strPath, strLayout);
    EXPECT_NE(refused.strReason.find("nichts geschrieben"), std::string::npos);
    EXPECT_EQ(ReadBytes(strLayout), strText);
    EXPECT_TRUE(document.IsFormatModified());

    const CFormatPairSave kept =
        document.SaveFormat(strFormat, {CompanionAnswer::Keep, CompanionAnswer::Keep});
    ASSERT_TRUE(kept.bOk) << kept.strReason;
    EXPECT_TRUE(kept.bFormatWritten && !kept.bLayoutWritten);
    EXPECT_EQ(ReadBytes(strLayout), strText);
    EXPECT_FALSE(document.IsFormatModified());
    CFormatTable reread(kEepromBytes, kBuiltInDescriptor);
    ASSERT_TRUE(ReadFormatFile(strFormat, reread).bOk);
    EXPECT_STREQ(reread[8].szName, "OffsetX");

    const CFormatPairSave replaced =
        document.SaveFormat(strFormat, {CompanionAnswer::Replace, CompanionAnswer::Replace});
    ASSERT_TRUE(replaced.bOk) << replaced.strReason;
    EXPECT_TRUE(replaced.bLayoutWritten);
    EXPECT_EQ(ReadFormatPair(strFormat).layout.state, CompanionLayoutState::Read);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadLayoutSurvivesSave,
    ::testing::Values(
        UnreadLayoutCase{"TrailingComma",
                         R"({"format": "quarnelstone-layout", "version": 1, "variables": [],})"},
        UnreadLayoutCase{"LaterVersion",
                         R"({"format": "quarnelstone-layout", "version": 2, "variables": []})"}),
    CaseName());

// A pair that does not belong together (a save cut off, a file copied by hand) is named
// when it is loaded, and its layout is not laid over the format; a layout from before
// the digest loads as it always did.
TEST_F(DocumentLayoutTest, AMixedPairIsNamedAndItsLayoutLeftOut) {
    m_document.SetFormatTableAndLayout(m_document.FormatTable(), OneEntryLayout("label"));
    const std::string strFormat = m_folder.File("pump.HexFormat");
    const std::string strLayout = m_folder.File("pump.HexLayout");
    ASSERT_TRUE(m_document.SaveFormat(strFormat).bOk);
    EXPECT_NE(ReadBytes(strLayout).find(FormatFileDigest(m_document.FormatTable())),
              std::string::npos);

    CFormatTable other = m_document.FormatTable();
    other[4] = Descriptor(2, 1, 0, "Zaehler");
    ASSERT_TRUE(WriteFormatFile(strFormat, other).bOk); // as a copy by hand would
    CQuarnelstoneDoc reader;
    reader.OnNewDocument();
    ASSERT_TRUE(reader.LoadFormat(strFormat).bOk);
    EXPECT_TRUE(reader.Layout().IsEmpty());
    EXPECT_FALSE(reader.LayoutLoadResult().bOk);
    EXPECT_TRUE(reader.LayoutLoadResult().bMismatched);
    EXPECT_NE(reader.LayoutLoadResult().strReason.find("anderen Format-Datei"), std::string::npos);
    // Saving over it asks too: what was left out is not emptied unasked.
    const std::string strMixed = ReadBytes(strLayout);
    EXPECT_TRUE(reader.SaveFormat(strFormat).bLayoutRefused);
    EXPECT_EQ(ReadBytes(strLayout), strMixed);

    WriteText(strLayout, LayoutText(OneEntryLayout("label")));
    ASSERT_TRUE(reader.LoadFormat(strFormat).bOk);
    EXPECT_TRUE(reader.LayoutLoadResult().bOk);
    EXPECT_EQ(reader.Layout(), OneEntryLayout("label"));
}

} // namespace
