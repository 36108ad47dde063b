/*
 * Drives the whole view offscreen against a real document: tests type into cells and fields or
 * click buttons, then compare the document's bytes and settings, the other controls and the Intel
 * HEX pane. Two broad tables, one for row cells and one for the size and start fields, build a
 * fresh document and view for each case, while the remaining tests mostly share the fixture's
 * document and its lazily made view. Edits run from control to document and back out to the
 * attached views, so the document must outlive each view. Geometry tests show the widget and let
 * pending events run before they measure. The last part covers refused texts: reason, marking,
 * status bar, undo on leaving, and the beep count.
 */
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTest>

#include "../../core/TestSupport.h"
#include "ViewTestSupport.h"
#include "rows/RowColumns.h"
#include "view/CQuarnelstoneView.h"

namespace {

constexpr int kSizeDec = kSizeDecimalId, kSizeHex = kSizeHexId, kStartDec = kStartDecimalId,
              kStartHex = kStartHexId;

// Gives null if the control with this id is no scroll bar; the callers use the result without a
// check, so a changed id ends in a crash rather than a failed expectation.
QScrollBar* PageBar(const CQuarnelstoneView& view) {
    return qobject_cast<QScrollBar*>(view.FindControl(kPageScrollBarId));
}

// Without a line break find returns npos, and substr then gives the whole text.
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// The index of a radio is also the record length exponent: radio 4 stands for 2^4 = 16 bytes. The
// result is -1 when no radio is checked, as for exponent 7, which has none.
int RecordLengthChecked(const CQuarnelstoneView& view) {
    for (int i = 0; i < kRecordLengthRadios; ++i)
        if (RecordLengthRadio(view, i)->isChecked())
            return i;
    return -1;
}

// The view refers to the document, so m_document is declared before m_pView: members die in
// reverse order, and the view goes first.
class QuarnelstoneViewTest : public ::testing::Test {
protected:
    // Built on first call, so a test can prepare the document before it and see the result of the
    // initial update. Changes made after this call test instead whether the view follows the
    // document.
    CQuarnelstoneView& View() {
        if (!m_pView)
            m_pView = NewView();
        return *m_pView;
    }
    // The caller owns the view. Held in a test's local variable, it is gone before the fixture's
    // document is.
    std::unique_ptr<CQuarnelstoneView> NewView() {
        auto pView = std::make_unique<CQuarnelstoneView>(m_document);
        pView->OnInitialUpdate();
        return pView;
    }
    // Sets the descriptor and the bytes from the same address on. An empty list leaves the bytes
    // as they are, which suits tests that care about the descriptor alone. The modified flag is
    // cleared last, because setting the bytes may have raised it.
    void SetVariable(std::size_t nAddress, VariableDescriptor descriptor,
                     std::initializer_list<std::uint8_t> bytes) {
        m_document.SetVariable(static_cast<std::uint32_t>(nAddress), descriptor);
        m_document.SetBytes(static_cast<std::uint32_t>(nAddress),
                            std::span(bytes.begin(), bytes.size()));
        // As if read so from a file: nothing unsaved yet.
        m_document.SetModifiedFlag(false);
    }

    CQuarnelstoneDoc m_document;
    std::unique_ptr<CQuarnelstoneView> m_pView;
};

// Checks the defaults together: 256 bytes from address 0, exponent 4 for records of 16 bytes, and
// an image of FF bytes. It also makes sure that building the view does not mark the document as
// modified.
TEST_F(QuarnelstoneViewTest, NewDocumentShowsItsSettingsFirstPageAndHexText) {
    const CQuarnelstoneView& view = View();
    EXPECT_EQ(Field(view, kSizeDec)->text(), QStringLiteral("256"));
    EXPECT_EQ(Field(view, kSizeHex)->text(), QStringLiteral("0100"));
    EXPECT_EQ(Field(view, kStartDec)->text(), QStringLiteral("0"));
    EXPECT_EQ(Field(view, kStartHex)->text(), QStringLiteral("0000"));
    EXPECT_EQ(RecordLengthChecked(view), 4);
    EXPECT_FALSE(RecordLengthRadio(view, 0)->isEnabled());
    EXPECT_FALSE(RecordLengthRadio(view, 1)->isEnabled());
    EXPECT_TRUE(RecordLengthRadio(view, 2)->isEnabled());

    // Row n of the first page is address n, written as four upper-case hex digits: row 31 reads
    // 001F.
    for (int nRow = 0; nRow < kRowsPerPage; ++nRow)
        EXPECT_EQ(CellText(view, nRow, kColAddress),
                  QStringLiteral("%1").arg(nRow, 4, 16, QLatin1Char('0')).toUpper());
    // Built-in descriptors: 8-bit, signed, little-endian, over bytes FF.
    EXPECT_TRUE(CellButton(view, 0, kColType8)->isChecked());
    EXPECT_TRUE(CellButton(view, 0, kColSigned)->isChecked());
    EXPECT_TRUE(CellButton(view, 0, kColLittleEndian)->isChecked());
    // The byte FF is -1 in a signed 8-bit variable, and its Windows-1252 character is ÿ.
    EXPECT_EQ(Cell(view, 0, kColDez)->text(), QStringLiteral("-1"));
    EXPECT_EQ(Cell(view, 0, kColChar)->text(), QStringLiteral("ÿ"));

    const std::string pane = PaneText(view);
    std::vector<std::string> lines;
    // The loop runs while nStart <= size, so a line break at the very end would add an empty
    // eighteenth line. The count below therefore also shows that the pane ends without one. The
    // std::min turns npos into the end of the text for the last line.
    for (std::size_t nStart = 0; nStart <= pane.size();) {
        const std::size_t nEnd = std::min(pane.find('\n', nStart), pane.size());
        lines.push_back(pane.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    // 256 bytes in records of 16 make 16 data records, and the end record is the seventeenth.
    ASSERT_EQ(lines.size(), 17u);
    // The checksum is the two's complement of the byte sum. 16 times FF is FF0, plus the length 10
    // gives 1000, whose low byte 00 has the complement 00. In the next record the address adds 10,
    // hence F0, and in the last data record F0, hence 10.
    EXPECT_EQ(lines[0], ":10000000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF00");
    EXPECT_EQ(lines[1], ":10001000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF0");
    EXPECT_EQ(lines[15], ":1000F000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF10");
    EXPECT_EQ(lines[16], ":00000001FF");
    EXPECT_FALSE(m_document.IsModified());
}

// Filling a control from the document must not be taken for typing. The unterminated name makes a
// write-back visible: a typed name keeps at most 11 characters, so a write-back would lose the L.
TEST_F(QuarnelstoneViewTest, ShowingRowsWritesNothingBack) {
    // A name that fills all 12 bytes can only come from a format file.
    VariableDescriptor full{0, 0, 0, {}};
    // Copies exactly 12 characters and no terminating zero, so whoever reads this name has to stop
    // at the array's length.
    std::memcpy(full.szName, "ABCDEFGHIJKL", 12);
    SetVariable(3, full, {0x41});
    const CFormatTable table = m_document.FormatTable();
    const auto image = m_document.Image();

    CQuarnelstoneView& view = View();
    // Paging away and back fills the rows twice more, and each pass is another chance for a wrong
    // write-back.
    view.MovePage(32);
    view.MovePage(-32);
    EXPECT_EQ(Cell(view, 3, kColName)->text(), QStringLiteral("ABCDEFGHIJKL"));
    EXPECT_EQ(m_document.FormatTable(), table);
    EXPECT_EQ(m_document.Image(), image);
    EXPECT_FALSE(m_document.IsModified());
}

// One edit in row 0 and what it must lead to. The descriptor's values are type, little-endian,
// signed and name; the types used here are 0 for 8 bits, 1 for 16, 2 for 32, 3 for float and 4 for
// double.
struct RowEditCase {
    const char* pszCase;
    VariableDescriptor descriptor; // of address 0
    std::array<std::uint8_t, 4> bytes;
    int nColumn;
    const char* pszTyped; // UTF-8
    // Only the first four bytes are compared; what a longer variable holds beyond them is checked
    // through the texts of other rows.
    std::array<std::uint8_t, 4> expectedBytes;
    const char* pszExpectedName;                            // Windows-1252
    std::vector<std::pair<int, const char*>> expectedTexts; // cell id, UTF-8
    // A changed name leaves this false. It is true once a byte was stored on the way, even if a
    // refusal takes that byte back again.
    bool bModified;
};

// The text arrives key by key, so shorter texts are stored before the final one. 70000 passes
// through 7, 70, 700 and 7000; the fifth digit is refused, the bytes return to 0, yet the modified
// flag stays set. Byte order shows in the neighbouring rows: ABCD in little-endian puts CD at
// address 0 and AB at address 1. The double 1.0 is 3FF0 followed by zeros, so in little-endian its
// F0 (240) lies at address 6 and its 3F (63) at address 7.
TEST_F(QuarnelstoneViewTest, TypedTextGoesThroughTheCodecIntoTheImageAndTheFollowingRows) {
    const auto dez = [](int nRow) { return RowCellId(nRow, kColDez); };
    const auto hex = [](int nRow) { return RowCellId(nRow, kColHex); };
    const auto hexByte = [](int nRow) { return RowCellId(nRow, kColHexByte); };
    // clang-format off
    const std::vector<RowEditCase> cases = {
        {"007 in the dez cell of an 8-bit variable", {0, 0, 0, ""}, {0xFF, 0xFF, 0xFF, 0xFF},
         kColDez, "007", {0x07, 0xFF, 0xFF, 0xFF}, "",
         {{dez(0), "007"}, {hex(0), "07"}, {hexByte(0), "07"}, {RowCellId(0, kColByte), "7"}}, true},
        {"hex ABCD, 16-bit little-endian", {1, 1, 0, ""}, {0x12, 0x34, 0x56, 0x78},
         kColHex, "ABCD", {0xCD, 0xAB, 0x56, 0x78}, "",
         {{dez(0), "43981"}, {hexByte(1), "AB"}}, true},
        {"hex ABCD, 16-bit big-endian", {1, 0, 0, ""}, {0x12, 0x34, 0x56, 0x78},
         kColHex, "ABCD", {0xAB, 0xCD, 0x56, 0x78}, "",
         {{hexByte(1), "CD"}}, true},
        // 7000 was stored on the way; the refused 70000 stores nothing.
        // The 7000 typed on the way is taken back: the document holds the visit's start.
        {"dez 70000 does not fit 16 bits", {1, 0, 0, ""}, {0, 0, 0, 0},
         kColDez, "70000", {0, 0, 0, 0}, "",
         {{dez(0), "70000"}, {hex(0), "0000"}}, true},
        {"dez -1, 32-bit", {2, 0, 0, ""}, {0, 0, 0, 0},
         kColDez, "-1", {0xFF, 0xFF, 0xFF, 0xFF}, "",
         {{hex(0), "FFFFFFFF"}, {RowCellId(0, kColDword), "4294967295"},
          {RowCellId(3, kColByte), "255"}}, true},
        {"hex byte 1FF stores its last two digits", {0, 0, 0, ""}, {0, 0, 0, 0},
         kColHexByte, "1FF", {0xFF, 0, 0, 0}, "",
         {{hexByte(0), "1FF"}, {dez(0), "255"}}, true},
        {"character euro", {0, 0, 0, ""}, {'A', 0, 0, 0},
         kColChar, "€", {0x80, 0, 0, 0}, "",
         {{dez(0), "128"}}, true},
        {"character a umlaut", {0, 0, 0, ""}, {'A', 0, 0, 0},
         kColChar, "ä", {0xE4, 0, 0, 0}, "",
         {{hexByte(0), "E4"}}, true},
        {"character without a Windows-1252 code", {0, 0, 0, ""}, {'A', 0, 0, 0},
         kColChar, "你", {'?', 0, 0, 0}, "",
         {{RowCellId(0, kColChar), "你"}}, true},
        {"two characters store the first", {0, 0, 0, ""}, {0, 0, 0, 0},
         kColChar, "AB", {'A', 0, 0, 0}, "",
         {{RowCellId(0, kColChar), "AB"}}, true},
        {"a name takes 11 characters while typed", {0, 0, 0, ""}, {0, 0, 0, 0},
         kColName, "ABCDEFGHIJKLMN", {0, 0, 0, 0}, "ABCDEFGHIJK",
         {{RowCellId(0, kColName), "ABCDEFGHIJK"}}, false},
        {"a German name", {0, 0, 0, ""}, {0, 0, 0, 0},
         kColName, "Größe", {0, 0, 0, 0}, "Gr\xF6\xDF" "e",
         {}, false},
        {"the same value writes nothing", {0, 0, 0, ""}, {5, 0, 0, 0},
         kColDez, "5", {5, 0, 0, 0}, "",
         {}, false},
        {"a float takes a decimal comma", {3, 0, 0, ""}, {0x12, 0x34, 0, 0},
         kColDez, "2,5", {0x40, 0x20, 0, 0}, "",
         {{hex(0), "40200000"}, {hexByte(1), "20"}, {RowCellId(0, kColFloat), "2.5"}}, true},
        {"a float text that is no number stores nothing", {3, 1, 0, ""}, {0x12, 0x34, 0, 0},
         kColDez, "zwei", {0x12, 0x34, 0, 0}, "",
         {{hex(0), "00003412"}, {dez(0), "zwei"}}, false},
        {"a double's raw bits in the hex cell", {4, 1, 0, ""}, {0, 0, 0, 0},
         kColHex, "3FF0000000000000", {0, 0, 0, 0}, "",
         {{dez(0), "1"}, {RowCellId(6, kColByte), "240"}, {RowCellId(7, kColByte), "63"}}, true},
    };
    // clang-format on
    for (const RowEditCase& c : cases) {
        // Names the case in each failure message, since all cases run in one test.
        SCOPED_TRACE(c.pszCase);
        // A new document and view for each case keep bytes, names and the modified flag from
        // reaching the next one. The document is declared first and so outlives the view.
        CQuarnelstoneDoc document;
        document.SetVariable(0, c.descriptor);
        document.SetBytes(0, std::span(c.bytes.begin(), c.bytes.size()));
        // Setting up the bytes may count as a change; from here on the flag tells only what the
        // typing did.
        document.SetModifiedFlag(false);
        CQuarnelstoneView view(document);
        view.OnInitialUpdate();

        TypeInto(Cell(view, 0, c.nColumn), QString::fromUtf8(c.pszTyped));

        EXPECT_TRUE(
            std::equal(c.expectedBytes.begin(), c.expectedBytes.end(), document.Image().begin()));
        EXPECT_STREQ(document.Variable(0).szName, c.pszExpectedName);
        // The ids belong to line edits as well as to read-only cells, so the text is read through
        // the Qt property instead of a cast to one widget class.
        for (const auto& [nId, pszText] : c.expectedTexts)
            EXPECT_EQ(view.FindControl(nId)->property("text").toString(),
                      QString::fromUtf8(pszText))
                << "cell " << nId;
        EXPECT_EQ(document.IsModified(), c.bModified);
        // Compares the whole pane with the document's own HEX lines, also in cases where nothing
        // was stored, so the pane can neither lag behind nor run ahead.
        EXPECT_EQ(PaneText(view), DocumentHexLines(document));
    }
}

// The new checksum follows from the length 10, the byte 07 and fifteen times FF: the low byte of
// the sum is 08, and its complement is F8.
TEST_F(QuarnelstoneViewTest, AnEditShowsTheNewRecordInTheHexPaneAtOnce) {
    SetVariable(0, {0, 0, 0, ""}, {0xFF});
    CQuarnelstoneView& view = View();
    TypeInto(Cell(view, 0, kColDez), QStringLiteral("7"));
    EXPECT_EQ(FirstLine(PaneText(view)), ":1000000007FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF8");
}

// Row 1 shows each byte value, and the text shown there goes into row 0, where it must give the
// same byte again. This holds the two directions of the character conversion together, including
// codes that Windows-1252 leaves without a printable character.
TEST_F(QuarnelstoneViewTest, EveryByteShownInTheCharacterCellReadsBackAsThatByte) {
    CQuarnelstoneView& view = View();
    for (int nByte = 0; nByte < 256; ++nByte) {
        const auto nShown = static_cast<std::uint8_t>(nByte);
        m_document.SetBytes(1, std::span(&nShown, 1));
        const QString shown = Cell(view, 1, kColChar)->text();
        // Byte 0 is shown as an empty cell, so there is no text to carry over.
        if (nByte == 0) {
            EXPECT_TRUE(shown.isEmpty());
            continue;
        }
        // Row 0 first gets a byte that differs from the one expected. If it already held 'A' when
        // 'A' is pasted, a paste that stored nothing would still pass.
        const std::uint8_t nOther = nByte == 'A' ? 'B' : 'A';
        m_document.SetBytes(0, std::span(&nOther, 1));
        QLineEdit* pTarget = Cell(view, 0, kColChar);
        // With everything selected, insert replaces the old character instead of adding to it; the
        // first of two characters would be the one stored.
        pTarget->selectAll();
        pTarget->insert(shown); // pasted: control characters cannot be typed
        EXPECT_EQ(m_document.Image()[0], nByte)
            << "shown as U+" << static_cast<int>(shown.at(0).unicode());
    }
}

// An empty text has no character to store, so the byte 'A' stays while the cell stands empty.
// Showing the row again, here through the signed box, fills the cell from the document.
TEST_F(QuarnelstoneViewTest, EmptiedCharacterCellChangesNothingUntilTheRowIsShownAgain) {
    SetVariable(0, {0, 0, 0, ""}, {'A'});
    CQuarnelstoneView& view = View();
    TypeInto(Cell(view, 0, kColChar), QString());
    EXPECT_EQ(m_document.Image()[0], 'A');
    EXPECT_TRUE(Cell(view, 0, kColChar)->text().isEmpty());
    EXPECT_FALSE(m_document.IsModified());

    Click(CellButton(view, 0, kColSigned));
    EXPECT_EQ(Cell(view, 0, kColChar)->text(), QStringLiteral("A"));
}

// Descriptor clicks change how the bytes are read, never the bytes: 12 34 is 0x1234 in big-endian
// and 0x3412 = 13330 in little-endian. None of them, nor the name, marks the document as modified.
TEST_F(QuarnelstoneViewTest, ClicksChangeOnlyTheDescriptor) {
    SetVariable(0, {1, 0, 0, "Wert"}, {0x12, 0x34});
    SetVariable(2, {0, 0, 5, ""}, {0xFE});
    CQuarnelstoneView& view = View();

    Click(CellButton(view, 0, kColLittleEndian));
    EXPECT_EQ(Cell(view, 0, kColDez)->text(), QStringLiteral("13330"));
    EXPECT_EQ(m_document.Variable(0).bLittleEndian, 1);

    Click(CellButton(view, 2, kColSigned)); // 5 counts as set
    // The flag counts as set for any nonzero value, so the click turns 5 into 0 and not into 1 or
    // 4. The byte FE then reads 254 instead of -2.
    EXPECT_EQ(m_document.Variable(2).bSigned, 0);
    EXPECT_EQ(Cell(view, 2, kColDez)->text(), QStringLiteral("254"));

    // A type radio shows the whole row again, the name cell included, and leaves the
    // radios of the next row alone.
    TypeInto(Cell(view, 0, kColName), QStringLiteral("Wert mit langem Namen"));
    Click(CellButton(view, 0, kColType32));
    EXPECT_EQ(m_document.Variable(0).nType, 2);
    // The stored name holds the first 11 characters typed, and the row shown again takes its text
    // from there.
    EXPECT_EQ(Cell(view, 0, kColName)->text(), QStringLiteral("Wert mit la"));
    EXPECT_TRUE(CellButton(view, 0, kColType32)->isChecked());
    EXPECT_FALSE(CellButton(view, 0, kColType16)->isChecked());
    EXPECT_TRUE(CellButton(view, 1, kColType8)->isChecked());

    EXPECT_EQ(m_document.Image()[0], 0x12);
    EXPECT_EQ(m_document.Image()[1], 0x34);
    EXPECT_FALSE(m_document.IsModified());
}

// Tells whether a row's value cells, from the character to the hex column, are enabled. They must
// agree; a mixed row is reported as a failure here and then counts as not enabled.
bool ValueCellsEnabled(const CQuarnelstoneView& view, int nRow) {
    bool bAll = true, bNone = true;
    for (int nColumn = kColChar; nColumn <= kColHex; ++nColumn) {
        const bool bEnabled = view.FindControl(RowCellId(nRow, nColumn))->isEnabled();
        bAll = bAll && bEnabled;
        bNone = bNone && !bEnabled;
    }
    EXPECT_TRUE(bAll || bNone) << "row " << nRow << " is half enabled";
    return bAll;
}

// A variable disables the value cells of the further addresses it covers. The 32-bit one at 0x1F
// reaches to 0x22, so on the second page rows 0 to 2 are off and row 3, address 0x23, is the first
// free one. The pass therefore has to look back before the page's first address.
TEST_F(QuarnelstoneViewTest, EnablePassFollowsVariablesSpanningAddressesAlsoFromThePreviousPage) {
    SetVariable(0x1F, {2, 0, 0, ""}, {});
    CQuarnelstoneView& view = View();
    // Type radios and names stay enabled in all rows, covered or not, so that the layout can still
    // be changed there.
    for (int nRow = 0; nRow < kRowsPerPage; ++nRow) {
        EXPECT_TRUE(CellButton(view, nRow, kColTypeFloat)->isEnabled());
        EXPECT_TRUE(CellButton(view, nRow, kColTypeDouble)->isEnabled());
        EXPECT_TRUE(CellButton(view, nRow, kColType32)->isEnabled());
        EXPECT_TRUE(Cell(view, nRow, kColName)->isEnabled());
    }

    view.MovePage(32);
    EXPECT_FALSE(ValueCellsEnabled(view, 0));
    EXPECT_FALSE(ValueCellsEnabled(view, 1));
    EXPECT_FALSE(ValueCellsEnabled(view, 2));
    EXPECT_TRUE(ValueCellsEnabled(view, 3));

    // A click runs the pass at once.
    Click(CellButton(view, 4, kColType16));
    // 16 bits at row 4 cover row 5 and nothing more; going back to 8 bits frees it again.
    EXPECT_FALSE(ValueCellsEnabled(view, 5));
    EXPECT_TRUE(ValueCellsEnabled(view, 6));
    Click(CellButton(view, 4, kColType8));
    EXPECT_TRUE(ValueCellsEnabled(view, 5));
}

// The view exists before the table is replaced, so it has to follow by itself. The 32-bit variable
// at address 0 covers rows 1 to 3; row 1 still shows its name, and row 4 is free.
TEST_F(QuarnelstoneViewTest, ReplacedFormatTableShowsAtOnceWithItsEnableState) {
    CQuarnelstoneView& view = View();
    CFormatTable table(kEepromBytes, VariableDescriptor{0, 0, 0, "Neu"});
    table[0].nType = 2;
    m_document.SetFormatTable(table);

    EXPECT_EQ(Cell(view, 1, kColName)->text(), QStringLiteral("Neu"));
    EXPECT_TRUE(CellButton(view, 0, kColType32)->isChecked());
    EXPECT_FALSE(ValueCellsEnabled(view, 1));
    EXPECT_TRUE(ValueCellsEnabled(view, 4));
}

// One text typed into one of the four fields, with the settings that must follow. nStartBefore
// gives the start address a value other than 0 where a case has to show that it was kept.
struct FieldCase {
    const char* pszCase;
    std::uint32_t nStartBefore;
    int nField;
    const char* pszTyped;
    std::int32_t nSize;
    std::uint32_t nStart;
    std::vector<std::pair<int, const char*>> expectedFields;
    bool bModified;
};

// Decimal and hexadecimal fields follow different rules. A decimal 0 is ignored, a hexadecimal 0
// is taken. Sizes are held to 4096, which is also what -5 leads to, while start addresses keep
// their full 32 bits: -16 becomes FFFFFFF0 and is shown as -16 again.
TEST_F(QuarnelstoneViewTest, SizeAndStartFieldsSetTheWriterSettings) {
    // clang-format off
    const std::vector<FieldCase> cases = {
        {"decimal size", 0, kSizeDec, "300", 300, 0, {{kSizeDec, "300"}, {kSizeHex, "012C"}}, true},
        {"too large", 0, kSizeDec, "5000", 4096, 0, {{kSizeDec, "5000"}, {kSizeHex, "1000"}}, true},
        {"negative", 0, kSizeDec, "-5", 4096, 0, {{kSizeDec, "-5"}, {kSizeHex, "1000"}}, true},
        {"decimal 0 is ignored", 0, kSizeDec, "0", 256, 0, {{kSizeHex, "0100"}}, false},
        {"not a number", 0, kSizeDec, "abc", 256, 0, {{kSizeHex, "0100"}}, false},
        {"hexadecimal 0", 0, kSizeHex, "0", 0, 0, {{kSizeDec, "0"}, {kSizeHex, "0"}}, true},
        {"hexadecimal too large", 0, kSizeHex, "2000", 4096, 0,
         {{kSizeDec, "4096"}, {kSizeHex, "2000"}}, true},
        {"decimal start without clamp", 0, kStartDec, "5000", 256, 5000, {{kStartHex, "1388"}}, true},
        {"hexadecimal start", 0, kStartHex, "FFFFFFF0", 256, 0xFFFFFFF0, {{kStartDec, "-16"}}, true},
        {"negative decimal start", 0, kStartDec, "-16", 256, 0xFFFFFFF0, {{kStartHex, "FFFFFFF0"}},
         true},
        {"emptied decimal start", 0x20, kStartDec, "", 256, 0x20, {{kStartHex, "0020"}}, false},
        {"decimal start 0 is ignored", 0x20, kStartDec, "0", 256, 0x20, {{kStartHex, "0020"}}, false},
        {"hexadecimal start 0", 0x20, kStartHex, "0", 256, 0, {{kStartDec, "0"}}, true},
    };
    // clang-format on
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.pszCase);
        CQuarnelstoneDoc document;
        // Changes the start address only; the size is passed on as the document has it.
        document.SetWriterSettings({document.ImageSize(), c.nStartBefore});
        document.SetModifiedFlag(false);
        CQuarnelstoneView view(document);
        view.OnInitialUpdate();

        TypeInto(Field(view, c.nField), QString::fromLatin1(c.pszTyped));

        EXPECT_EQ(document.ImageSize(), c.nSize);
        EXPECT_EQ(document.StartAddress(), c.nStart);
        // The field typed in keeps the text as typed, such as 5000 or 2000, while its partner
        // shows the size really set, 1000 or 4096.
        for (const auto& [nId, pszText] : c.expectedFields)
            EXPECT_EQ(Field(view, nId)->text(), QString::fromLatin1(pszText)) << "field " << nId;
        EXPECT_EQ(document.IsModified(), c.bModified);
        EXPECT_EQ(PaneText(view), DocumentHexLines(document));
    }
}

// With no bytes to write there is no data record left. Only the hexadecimal field leads here,
// because the decimal one ignores 0.
TEST_F(QuarnelstoneViewTest, HexadecimalSizeZeroLeavesTheEndRecordAlone) {
    CQuarnelstoneView& view = View();
    TypeInto(Field(view, kSizeHex), QStringLiteral("0"));
    EXPECT_EQ(PaneText(view), ":00000001FF");
}

// The click goes to the second view, and the first must follow through the document. Exponent 6
// means 64 bytes, so the first record starts with the length 40, followed by address 0000 and type
// 00: nine characters with the colon.
TEST_F(QuarnelstoneViewTest, RecordLengthRadioRebuildsTheHexTextOfEveryView) {
    CQuarnelstoneView& first = View();
    const auto pSecond = NewView();
    Click(RecordLengthRadio(first, 4)); // already checked: nothing changes
    EXPECT_FALSE(m_document.IsModified());

    Click(RecordLengthRadio(*pSecond, 6));
    EXPECT_EQ(m_document.RecordLengthExponent(), 6);
    EXPECT_TRUE(m_document.IsModified());
    for (const CQuarnelstoneView* pView : {&first, pSecond.get()}) {
        EXPECT_EQ(RecordLengthChecked(*pView), 6);
        EXPECT_EQ(PaneText(*pView).substr(0, 9), ":40000000");
    }
}

// The exponent comes from the file's records and may be one the user cannot choose. 80 hex is 128
// = 2^7 bytes, beyond the last radio, so none is checked. A single byte is 2^0, whose radio is
// checked although it is disabled.
TEST_F(QuarnelstoneViewTest, RecordLengthFromAFileWithoutARadioOrWithADisabledOne) {
    const std::string longRecord = ":80000000" + std::string(256, '0') + "80\r\n:00000001FF\r\n";
    m_document.SerializeLoad(longRecord);
    ASSERT_EQ(m_document.RecordLengthExponent(), 7);
    EXPECT_EQ(RecordLengthChecked(View()), -1);

    m_document.SerializeLoad(":0100000055AA\r\n:00000001FF\r\n");
    ASSERT_EQ(m_document.RecordLengthExponent(), 0);
    const auto pView = NewView();
    EXPECT_EQ(RecordLengthChecked(*pView), 0);
    EXPECT_FALSE(RecordLengthRadio(*pView, 0)->isEnabled());
}

// Page position belongs to a view, and everything else shown here belongs to the document. With
// the byte 12 the first record's sum ends in 13, so its checksum is ED.
TEST_F(QuarnelstoneViewTest, TwoViewsKeepTheirOwnPagesButShowEveryChangeAtOnce) {
    CQuarnelstoneView& first = View();
    const auto pSecond = NewView();

    // A row edit reaches the other view's rows and HEX pane at once.
    TypeInto(Cell(first, 0, kColHexByte), QStringLiteral("12"));
    EXPECT_EQ(FirstLine(PaneText(first)), ":1000000012FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFED");
    EXPECT_EQ(PaneText(*pSecond), PaneText(first));
    EXPECT_EQ(Cell(*pSecond, 0, kColHexByte)->text(), QStringLiteral("12"));

    // A field hint reaches both; only the field typed in keeps its text.
    TypeInto(Field(first, kSizeHex), QStringLiteral("200"));
    EXPECT_EQ(m_document.ImageSize(), 512);
    EXPECT_EQ(Field(*pSecond, kSizeDec)->text(), QStringLiteral("512"));
    EXPECT_EQ(Field(*pSecond, kSizeHex)->text(), QStringLiteral("0200"));
    // Normalizing the text to 0200 here would disturb the user in the middle of typing, so only
    // the other view shows four digits.
    EXPECT_EQ(Field(first, kSizeHex)->text(), QStringLiteral("200"));
    EXPECT_EQ(PaneText(*pSecond), PaneText(first));

    first.MovePage(64);
    EXPECT_EQ(first.TopAddress(), 64u);
    EXPECT_EQ(pSecond->TopAddress(), 0u);
    EXPECT_EQ(CellText(*pSecond, 0, kColAddress), QStringLiteral("0000"));

    // A view that goes away has to leave the document's list, or the next update would call a dead
    // object.
    m_pView.reset();
    EXPECT_EQ(m_document.GetViews().size(), 1u);
}

// 4096 bytes in pages of 32 rows make 128 pages, with values 0 to 127. The maximum is 128, one
// more than the last page, so each move to it has to be pulled back to 127.
TEST_F(QuarnelstoneViewTest, PageScrollBarStepsThroughAllPagesAndStopsAtBothEnds) {
    CQuarnelstoneView& view = View();
    QScrollBar* pBar = PageBar(view);
    EXPECT_EQ(pBar->minimum(), 0);
    EXPECT_EQ(pBar->maximum(), 128);

    // Alternates single and page steps to show that both move by exactly one page: 127 steps end
    // at 127 * 32 = 4064, which is 0FE0.
    for (int nStep = 1; nStep <= 127; ++nStep)
        pBar->triggerAction(nStep % 2 ? QAbstractSlider::SliderSingleStepAdd
                                      : QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(view.TopAddress(), 4064u);
    EXPECT_EQ(pBar->value(), 127);
    EXPECT_EQ(CellText(view, 0, kColAddress), QStringLiteral("0FE0"));
    EXPECT_EQ(CellText(view, 31, kColAddress), QStringLiteral("0FFF"));
    pBar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(view.TopAddress(), 4064u);
    EXPECT_EQ(pBar->value(), 127);

    // However the value changes, the view pages with it.
    pBar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(view.TopAddress(), 0u);
    pBar->setValue(5); // as the bar's own "Hierher scrollen" does
    EXPECT_EQ(view.TopAddress(), 160u);
    EXPECT_EQ(CellText(view, 0, kColAddress), QStringLiteral("00A0"));
    // Goes to 128 first and must come to rest on 127, with the view still on the last page.
    pBar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(view.TopAddress(), 4064u);
    EXPECT_EQ(pBar->value(), 127);

    for (int nStep = 1; nStep <= 127; ++nStep)
        pBar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(view.TopAddress(), 0u);
    pBar->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(view.TopAddress(), 0u);
    EXPECT_EQ(pBar->value(), 0);
    EXPECT_EQ(CellText(view, 0, kColAddress), QStringLiteral("0000"));
}

// The view pages during the drag, not only on release. The value past the last page is corrected
// while the thumb is still held, and letting go must not bring it back.
TEST_F(QuarnelstoneViewTest, DraggingTheThumbPagesWhileItMoves) {
    CQuarnelstoneView& view = View();
    QScrollBar* pBar = PageBar(view);
    pBar->setSliderDown(true);
    pBar->setSliderPosition(5);
    EXPECT_EQ(view.TopAddress(), 160u);
    EXPECT_EQ(CellText(view, 0, kColAddress), QStringLiteral("00A0"));
    pBar->setSliderPosition(128);
    EXPECT_EQ(view.TopAddress(), 4064u);
    EXPECT_EQ(pBar->sliderPosition(), 127);
    pBar->setSliderDown(false);
    EXPECT_EQ(pBar->value(), 127);
}

TEST_F(QuarnelstoneViewTest,
       CellsStandUnderTheirCaptionsBelowTheHexPaneAndTabThroughTheEditableOnes) {
    CQuarnelstoneView& view = View();
    const QRect pane = view.FindControl(kHexPaneId)->geometry();
    // Row positions are reckoned from the HEX pane: the columns start 20 pixels right of its left
    // edge, the first row 38 pixels below its bottom.
    const int nLeft = pane.x() + 20, nTop = pane.y() + pane.height() + 38;
    const QWidget* pForm = view.FindControl(kHexPaneId)->parentWidget();
    for (int nRow = 0; nRow < kRowsPerPage; ++nRow)
        for (const RowColumnInfo& column : kRowColumnTable) {
            const QWidget* pCell = view.FindControl(RowCellId(nRow, column.nColumn));
            // Cells need not be direct children of the form, so their position is mapped to it
            // before comparing. Rows follow one another without a gap, each kRowHeight high.
            ASSERT_EQ(
                QRect(pCell->mapTo(pForm, QPoint(0, 0)), pCell->size()),
                QRect(nLeft + column.nLeft, nTop + kRowHeight * nRow, column.nWidth, kRowHeight))
                << "row " << nRow << ", column " << column.nColumn;
        }

    int nCaptions = 0;
    for (const QLabel* pLabel : pForm->findChildren<QLabel*>()) {
        // A label counts as a caption if it stands exactly one row height above the first row;
        // other labels of the form are passed over.
        if (pLabel->y() != nTop - kRowHeight)
            continue;
        const auto column = std::find_if(
            kRowColumnTable.begin(), kRowColumnTable.end(),
            [&](const RowColumnInfo& info) { return nLeft + info.nLeft == pLabel->x(); });
        ASSERT_NE(column, kRowColumnTable.end());
        EXPECT_EQ(pLabel->text(), QString::fromLatin1(RowColumnHeader(column->nColumn)));
        ++nCaptions;
    }
    // Catches a missing caption, which the loop alone would not notice.
    EXPECT_EQ(nCaptions, kRowColumns);

    // The template has no control between the last record-length radio and the start.
    const int nGap = kFirstRecordLengthId + kRecordLengthRadios;
    for (int nId = kFirstFormId; nId <= kLastFormId; ++nId)
        EXPECT_EQ(view.FindControl(nId) == nullptr, nId == nGap) << nId;
    EXPECT_EQ(view.FindControl(RowCellId(0, kRowColumns)), nullptr);
    EXPECT_EQ(view.FindControl(kRowIdBase - 1), nullptr);
    // Accepts the last cell of the last row and rejects a form field, the widget that holds the
    // cells, and null.
    EXPECT_TRUE(view.IsRowCell(view.FindControl(RowCellId(31, kColDouble))));
    EXPECT_FALSE(view.IsRowCell(view.FindControl(kSizeDecimalId)));
    EXPECT_FALSE(view.IsRowCell(Cell(view, 0, kColName)->parentWidget()));
    EXPECT_FALSE(view.IsRowCell(nullptr));

    // The Tab key visits name, radio "1", the signed and byte-order boxes, character, hex
    // byte, dez and hex of each row.
    std::vector<QWidget*> tabbed;
    // The focus chain also holds widgets that Tab does not stop at, so only those with TabFocus
    // are collected. Nine stops are the eight of row 0 and the name of row 1, which shows that the
    // order goes on row by row.
    for (QWidget* pWidget = Cell(view, 0, kColName); tabbed.size() < 9;
         pWidget = pWidget->nextInFocusChain())
        if (pWidget->focusPolicy() & Qt::TabFocus)
            tabbed.push_back(pWidget);
    const std::vector<QWidget*> expected = {
        Cell(view, 0, kColName),         CellButton(view, 0, kColType8),
        CellButton(view, 0, kColSigned), CellButton(view, 0, kColLittleEndian),
        Cell(view, 0, kColChar),         Cell(view, 0, kColHexByte),
        Cell(view, 0, kColDez),          Cell(view, 0, kColHex),
        Cell(view, 1, kColName)};
    EXPECT_EQ(tabbed, expected);
}

// A single view is taken through all cases, so the Tab stop has to move each time the document's
// exponent changes. It is the checked radio if that one may be chosen, and otherwise the first
// enabled one, radio 2.
TEST_F(QuarnelstoneViewTest, TabEntersTheRecordLengthRadiosAtTheCheckedOne) {
    CQuarnelstoneView& view = View();
    // The radio Tab stops at after the hexadecimal size field, before the start fields.
    const auto tabStopAfterSize = [&] {
        QWidget* pNext = Field(view, kSizeHex)->nextInFocusChain();
        while (!(pNext->focusPolicy() & Qt::TabFocus))
            pNext = pNext->nextInFocusChain();
        return pNext;
    };
    const struct {
        const char* pszCase;
        int nExponent;
        int nStop;
    } cases[] = {
        {"16 bytes, the default", 4, 4},
        {"64 bytes", 6, 6},
        // 2 bytes (from a file) may not be chosen, 7 has no radio: the first that may be.
        {"a checked radio the user may not choose", 1, 2},
        {"none checked", 7, 2},
    };
    for (const auto& c : cases) {
        m_document.SetRecordLengthExponent(c.nExponent);
        EXPECT_EQ(tabStopAfterSize(), RecordLengthRadio(view, c.nStop)) << c.pszCase;
        // Taking a radio out of the Tab order must not stop a click from giving it the focus.
        for (int i = 0; i < kRecordLengthRadios; ++i)
            EXPECT_TRUE(RecordLengthRadio(view, i)->focusPolicy() & Qt::ClickFocus) << i;
    }
    // After the radios, the start fields.
    QWidget* pNext = RecordLengthRadio(view, 2)->nextInFocusChain();
    // The last case left radio 2 as the only stop of the group, so the search passes over the
    // other radios and ends at the decimal start field.
    while (!(pNext->focusPolicy() & Qt::TabFocus))
        pNext = pNext->nextInFocusChain();
    EXPECT_EQ(pNext, Field(view, kStartDec));
}

TEST_F(QuarnelstoneViewTest, LastColumnsScrollIntoViewWithASmallFontInANarrowWindow) {
    QWidget window;
    QFont small = window.font();
    small.setPointSizeF(6);
    window.setFont(small);
    // The window owns the view as its child and deletes it at the end of the test, while the
    // fixture's document still exists.
    auto* pView = new CQuarnelstoneView(m_document, &window);
    pView->OnInitialUpdate();
    window.resize(300, 300);
    pView->resize(300, 300);
    window.show();
    // Layout and scroll ranges settle only when the pending events have run; measuring before that
    // would give the old geometry.
    QApplication::processEvents();
    QWidget* pLast = pView->FindControl(RowCellId(0, kColDouble));
    pView->ensureWidgetVisible(pLast, 0, 0);
    QApplication::processEvents();
    // The cell's rectangle in viewport coordinates; it has to lie inside completely, so a last
    // column cut off at the right edge fails.
    const QRect inViewport(pLast->mapTo(pView->viewport(), QPoint(0, 0)), pLast->size());
    EXPECT_TRUE(pView->viewport()->rect().contains(inViewport))
        << inViewport.x() << " + " << inViewport.width() << " in " << pView->viewport()->width();
}

TEST_F(QuarnelstoneViewTest, WidestValuesFitTheirCellsAndIndicatorsShow) {
    // The dez cell shows 32-bit values with a sign although the signed flag is 0 here. 80 00 00 00
    // therefore gives the longest text, -2147483648 with 11 characters, and four times FF fills
    // the DWORD and hex cells.
    SetVariable(0, {2, 0, 0, ""}, {0x80, 0, 0, 0});
    SetVariable(4, {2, 0, 0, ""}, {0xFF, 0xFF, 0xFF, 0xFF});
    CQuarnelstoneView& view = View();
    ASSERT_EQ(Cell(view, 0, kColDez)->text(), QStringLiteral("-2147483648"));
    ASSERT_EQ(CellText(view, 4, kColDword), QStringLiteral("4294967295"));
    ASSERT_EQ(Cell(view, 4, kColHex)->text(), QStringLiteral("FFFFFFFF"));
    for (const int nRow : {0, 4})
        for (int nColumn = kColName; nColumn <= kColLong; ++nColumn)
            if (kRowColumnTable[static_cast<std::size_t>(nColumn)].kind == CellKind::Edit ||
                kRowColumnTable[static_cast<std::size_t>(nColumn)].kind == CellKind::ReadOnlyEdit) {
                const QWidget* pCell = view.FindControl(RowCellId(nRow, nColumn));
                const QString text = CellText(view, nRow, nColumn);
                // Leaves 5 pixels of the cell's width free beside the text.
                EXPECT_LE(pCell->fontMetrics().horizontalAdvance(text), pCell->width() - 5)
                    << "clipped: " << text.toStdString();
            }

    const QWidget* pCheck = CellButton(view, 0, kColSigned);
    const QWidget* pRadio = CellButton(view, 0, kColType8);
    EXPECT_LE(pCheck->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, pCheck),
              pCheck->width());
    EXPECT_LE(pRadio->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, pRadio),
              pRadio->width());
}

// Follows the pane through three sizes: full height with 17 lines, shrunk with 3, and back to full
// height with 257 lines, where it must not grow beyond its first height.
TEST_F(QuarnelstoneViewTest, HexPaneIsAsHighAsItsLinesUpToTheTemplatesHeight) {
    CQuarnelstoneView& view = View();
    view.resize(view.sizeHint() + QSize(0, 100));
    view.show();
    QApplication::processEvents();
    const QWidget* pPane = view.FindControl(kHexPaneId);
    const int nTemplateHeight = pPane->height(); // 256 bytes: 17 records, more than it shows
    const auto rowsTop = [&] { return Cell(view, 0, kColName)->mapTo(&view, QPoint(0, 0)).y(); };
    const int nRowsTop = rowsTop();

    TypeInto(Field(view, kSizeDec), QStringLiteral("32")); // two records and the end
    QApplication::processEvents();
    const int nLineHeight = HexPane(view)->fontMetrics().lineSpacing();
    EXPECT_LT(pPane->height(), nTemplateHeight);
    // Three lines have to fit, and the upper limit leaves at most two line heights for frame and
    // margins.
    EXPECT_GE(pPane->height(), 3 * nLineHeight);
    EXPECT_LE(pPane->height(), 5 * nLineHeight);
    // The fields and the rows move up with the pane's edge.
    EXPECT_EQ(rowsTop(), nRowsTop - (nTemplateHeight - pPane->height()));
    EXPECT_EQ(view.FindControl(kSizeDec)->y(), pPane->y() + pPane->height());

    TypeInto(Field(view, kSizeDec), QStringLiteral("4096"));
    QApplication::processEvents();
    EXPECT_EQ(pPane->height(), nTemplateHeight);
    EXPECT_EQ(rowsTop(), nRowsTop);
}

// Measures the bar in viewport coordinates, as the user sees it. Its lower end stays 5 pixels
// above the bottom whether the view is taller than its size hint, cut to 100 pixels below the
// bar's top, or too low for the pane.
TEST_F(QuarnelstoneViewTest, PageScrollBarReachesDownToJustAboveTheBottomOfTheView) {
    CQuarnelstoneView& view = View();
    view.show();
    const QWidget* pBar = view.FindControl(kPageScrollBarId);
    // Maps the point just below the bar's last pixel, so the result is its bottom edge. It is a
    // lambda because the value is needed again after each resize.
    const auto barBottomInView = [&] {
        return pBar->mapTo(view.viewport(), QPoint(0, pBar->height())).y();
    };
    const int nBarTopInView = pBar->mapTo(view.viewport(), QPoint(0, 0)).y();

    view.resize(view.sizeHint().width(), view.sizeHint().height() + 200);
    QApplication::processEvents();
    EXPECT_EQ(barBottomInView(), view.viewport()->height() - 5);

    view.resize(view.width(), nBarTopInView + 100);
    QApplication::processEvents();
    EXPECT_EQ(barBottomInView(), view.viewport()->height() - 5);

    // Too low for the HEX pane and the fields, the view shows the rows alone, and the
    // bar beside them from their captions down.
    view.resize(view.width(), nBarTopInView - 20);
    // The pending layout has to run first, since it decides whether the pane and the fields are
    // hidden.
    QApplication::processEvents();
    EXPECT_FALSE(view.FindControl(kHexPaneId)->isVisible());
    EXPECT_FALSE(view.FindControl(kSizeDecimalId)->isVisible());
    EXPECT_LT(pBar->mapTo(view.viewport(), QPoint(0, 0)).y(), 10);
    EXPECT_EQ(barBottomInView(), view.viewport()->height() - 5);
    EXPECT_LT(Cell(view, 0, kColDez)->mapTo(view.viewport(), QPoint(0, 0)).y(), 40);

    // Given room again, the pane and the fields come back.
    view.resize(view.sizeHint().width(), view.sizeHint().height() + 200);
    QApplication::processEvents();
    EXPECT_TRUE(view.FindControl(kHexPaneId)->isVisible());
    EXPECT_EQ(barBottomInView(), view.viewport()->height() - 5);
}

// A text the value rule refuses stores nothing, is marked with its reason while it
// stands, and leaving the cell takes back the whole visit with one beep.
struct RefusedTextCase {
    const char* pszName;
    VariableDescriptor descriptor;
    int nColumn;
    const char* pszTyped;
    // A part of the German reason that is enough to tell the cause, such as the range; the full
    // wording may change around it.
    const char* pszReasonPart;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// the struct. Without it a failure would print the raw bytes of the case.
void PrintTo(const RefusedTextCase& c, std::ostream* pStream) {
    *pStream << c.pszName;
}

const RefusedTextCase kRefusedTextCases[] = {
    {"Unsigned8BitDez300", {0, 0, 0, ""}, kColDez, "300", "0 bis 255"},
    {"Signed8BitDezMinus200", {0, 0, 1, ""}, kColDez, "-200", "-128"},
    {"Unsigned16BitDez70000", {1, 0, 0, ""}, kColDez, "70000", "65535"},
    {"Unsigned8BitHex1FF", {0, 0, 0, ""}, kColHex, "1FF", "0 bis FF"},
    {"NoNumber", {1, 1, 0, ""}, kColDez, "x", "keine Zahl"},
    {"Emptied", {1, 1, 0, ""}, kColDez, "", "Kein Wert"},
};

// The counter of beeps belongs to a single test, so each case starts from zero.
class RefusedTextTest : public ::testing::TestWithParam<RefusedTextCase> {
protected:
    CFakeServices m_services;
};

TEST_P(RefusedTextTest, StoresNothingSaysWhyAndLeavingUndoesTheVisit) {
    const RefusedTextCase& c = GetParam();
    CQuarnelstoneDoc document;
    document.SetVariable(0, c.descriptor);
    // Both bytes are set because the cases differ in width and byte order: 05 00 is 5 in 8 bits or
    // in little-endian and 1280 in 16-bit big-endian. For that reason the text to return to is
    // read from the cell and not written out here.
    const std::uint8_t before[] = {0x05, 0x00};
    document.SetBytes(0, before);
    document.SetModifiedFlag(false);
    CQuarnelstoneView view(document);
    view.OnInitialUpdate();
    QLineEdit* pCell = Cell(view, 0, c.nColumn);
    const QString strShown = pCell->text();

    TypeInto(pCell, QString::fromUtf8(c.pszTyped));
    EXPECT_NE(pCell->toolTip().indexOf(QString::fromUtf8(c.pszReasonPart)), -1)
        << pCell->toolTip().toStdString();
    // The refused text is marked by a background that differs from the view's normal one.
    EXPECT_NE(pCell->palette().color(QPalette::Base), view.palette().color(QPalette::Base));

    // Return ends the visit. With 300, the 3 and the 30 were accepted on the way, and still the
    // byte has to be 05 again and not 30. One beep is given for the visit, not one for each
    // refused key.
    QTest::keyClick(pCell, Qt::Key_Return);
    EXPECT_EQ(document.Image()[0], 0x05);
    EXPECT_EQ(document.Image()[1], 0x00);
    EXPECT_EQ(pCell->text(), strShown);
    EXPECT_TRUE(pCell->toolTip().isEmpty());
    EXPECT_EQ(m_services.m_nBeeps, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedTextTest, ::testing::ValuesIn(kRefusedTextCases),
                         CaseName());

// The status bar texts a view sends up to its main window.
class CStatusTips final : public QObject {
public:
    // Empty texts are kept too, since an empty one is what clears the status bar.
    QStringList texts;

protected:
    bool eventFilter(QObject*, QEvent* pEvent) override {
        if (pEvent->type() == QEvent::StatusTip)
            texts.append(static_cast<QStatusTipEvent*>(pEvent)->tip());
        // Only listens: false lets the event go on to the view.
        return false;
    }
};

// Does not depend on a case, so it is a TEST_F on the same fixture, runs once and must not call
// GetParam.
TEST_F(RefusedTextTest, ACorrectedTextTakesItsReasonOutOfTheStatusBar) {
    CQuarnelstoneDoc document;
    document.SetVariable(0, VariableDescriptor{0, 0, 0, ""});
    CQuarnelstoneView view(document);
    view.OnInitialUpdate();
    CStatusTips tips;
    view.installEventFilter(&tips);
    QLineEdit* pCell = Cell(view, 0, kColDez);

    TypeInto(pCell, QStringLiteral("300"));
    // An assertion and not an expectation, because last() must not be called on an empty list.
    ASSERT_FALSE(tips.texts.isEmpty());
    EXPECT_TRUE(tips.texts.last().contains(QStringLiteral("0 bis 255")))
        << tips.texts.last().toStdString();
    QTest::keyClick(pCell, Qt::Key_Backspace);
    // Backspace turns 300 into 30, which fits 8 bits and is stored at once. The reason has to go
    // with the refused text, so the last message is empty.
    EXPECT_EQ(document.Image()[0], 30);
    EXPECT_EQ(tips.texts.last(), QString());
}

TEST_F(QuarnelstoneViewTest, PlusAndMinusStepTheValueAndRefuseToLeaveItsRange) {
    CFakeServices services;
    CQuarnelstoneView& view = View();
    // The view already exists here, so the row has to take over the new variable before the first
    // click.
    SetVariable(0, {0, 0, 0, "Zaehler"}, {0xFE});
    const auto click = [&](int nColumn) {
        qobject_cast<QAbstractButton*>(view.FindControl(RowCellId(0, nColumn)))->click();
    };
    click(kColPlus);
    EXPECT_EQ(m_document.Image()[0], 0xFF);
    EXPECT_EQ(Cell(view, 0, kColDez)->text(), QStringLiteral("255"));
    // At 255 the step is refused: the byte neither wraps round to 0 nor changes, and one beep
    // tells the user. The two steps down then start from 255 and end at FD.
    click(kColPlus);
    EXPECT_EQ(m_document.Image()[0], 0xFF) << "255 + 1 leaves 8 bits without sign";
    EXPECT_EQ(services.m_nBeeps, 1);
    click(kColMinus);
    click(kColMinus);
    EXPECT_EQ(m_document.Image()[0], 0xFD);
}

// The size and start fields refuse an empty text and one without a number, as the
// cells do: marked, said, and taken back as a whole when the field is left.
TEST_F(QuarnelstoneViewTest, SizeAndStartFieldsRefuseTextsWithoutANumber) {
    CFakeServices services;
    CQuarnelstoneView& view = View();
    const struct {
        int nId;
        const char* pszTyped;
        const char* pszReasonPart;
    } cases[] = {
        {kSizeDecimalId, "", "Kein Wert"},
        {kSizeHexId, "zz", "keine Hexadezimalzahl"},
        {kStartDecimalId, "x1", "keine Dezimalzahl"},
    };
    // The cases share one view and one document, so each visit has to end without a trace before
    // the next field is entered.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszTyped);
        QLineEdit* pField = Field(view, c.nId);
        const QString strShown = pField->text();
        TypeInto(pField, QString::fromLatin1(c.pszTyped));
        EXPECT_NE(pField->toolTip().indexOf(QString::fromUtf8(c.pszReasonPart)), -1)
            << pField->toolTip().toStdString();
        QTest::keyClick(pField, Qt::Key_Return);
        EXPECT_EQ(pField->text(), strShown);
        EXPECT_TRUE(pField->toolTip().isEmpty());
    }
    EXPECT_EQ(m_document.ImageSize(), CQuarnelstoneDoc::kDefaultImageSize);
    EXPECT_EQ(m_document.StartAddress(), 0u);
    // One beep for each field left with a refused text, although the texts of two characters were
    // refused at each key.
    EXPECT_EQ(services.m_nBeeps, 3);
}

} // namespace
