/*
 * Checks how rows behave when a layout describes variables more fully than the format table's
 * short descriptors can. The fixture builds one document from a table, SettingsLayout and bytes to
 * match, and opens two views on it. Tests type or click in the first view, then compare the image
 * bytes, the cell texts and the second view. Leaving a cell, which ends a visit and decides what
 * stays stored, is imitated by triggering editingFinished. Questions before a type change are
 * answered by the fixture, which also records them.
 */
#include <gtest/gtest.h>
#include <tuple>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QTest>

#include "ViewTestSupport.h"
#include "codec/VariableTypes.h"
#include "document/CQuarnelstoneDoc.h"

namespace {

// A firmware's settings as a layout describes them: an enumeration, a storage unit of two
// bit fields, a 64-bit counter, a text of twelve bytes and a bool.
constexpr std::uint32_t kEnumAddress = 0x00;    // 2 bytes
// Each address follows the end of the variable before it: 0+2 is 2, 2+1 is 3, 3+8 is 0x0B and
// 0x0B+12 is 0x17. Changing one moves the later ones and the fixture's byte array as well.
constexpr std::uint32_t kUnitAddress = 0x02;    // 1 byte
constexpr std::uint32_t kCounterAddress = 0x03; // 8 bytes
constexpr std::uint32_t kLabelAddress = 0x0B;   // 12 bytes
constexpr std::uint32_t kBoolAddress = 0x17;    // 1 byte

CLayoutEntry Entry(const char* pszName, std::uint32_t nAddress, std::uint32_t nBytes,
                   LayoutKind kind) {
    CLayoutEntry entry;
    entry.strName = pszName;
    entry.nAddress = nAddress;
    entry.nBytes = nBytes;
    entry.kind = kind;
    return entry;
}

CLayout SettingsLayout() {
    CLayout layout;
    CLayoutEntry units = Entry("settings.displayUnits", kEnumAddress, 2, LayoutKind::Enum);
    // The values have a gap, so the 5 of UNITS_NAUTICAL cannot be mistaken for its position in the
    // list, which is 2.
    units.enumerators = {{"UNITS_METRIC", 0}, {"UNITS_IMPERIAL", 1}, {"UNITS_NAUTICAL", 5}};
    layout.entries.push_back(units);
    CLayoutEntry ready = Entry("link.flags.ready", kUnitAddress, 1, LayoutKind::BitField);
    ready.nBitWidth = 1;
    CLayoutEntry mode = Entry("link.flags.mode", kUnitAddress, 1, LayoutKind::BitField);
    // This field takes bits 1 and 2, above ready in bit 0. The fixture's 0b101 therefore reads as
    // ready=1 and mode=2.
    mode.nBitOffset = 1;
    mode.nBitWidth = 2;
    layout.entries.push_back(ready);
    layout.entries.push_back(mode);
    layout.entries.push_back(Entry("settings.totalRuntime", kCounterAddress, 8, LayoutKind::Uint));
    layout.entries.push_back(Entry("settings.label", kLabelAddress, 12, LayoutKind::Text));
    layout.entries.push_back(Entry("settings.alarmEnabled", kBoolAddress, 1, LayoutKind::Bool));
    layout.Sort();
    return layout;
}

VariableDescriptor Named(std::int32_t nType, const char* pszName) {
    VariableDescriptor descriptor{.nType = nType, .bLittleEndian = 1, .bSigned = 0, .szName = {}};
    // strncpy fills the rest of the array with zeros but writes no terminator when the text takes
    // up the whole array, so a name passed in must be shorter than szName.
    std::strncpy(descriptor.szName, pszName, sizeof descriptor.szName);
    return descriptor;
}

class LayoutRowsTest : public ::testing::Test {
protected:
    LayoutRowsTest() {
        CFormatTable table(kEepromBytes, kBuiltInDescriptor);
        table[kEnumAddress] = Named(kType16, "displayUnit");
        table[kUnitAddress] = Named(kType8, "flags");
        // The descriptor says 32 bits where the layout has 64, so tests can tell which of the two
        // a row follows.
        table[kCounterAddress] = Named(kType32, "totalRuntim");
        table[kLabelAddress] = Named(kType8, "label");
        table[kBoolAddress] = Named(kType8, "alarmEnable");
        m_document.SetFormatTableAndLayout(table, SettingsLayout());
        const std::uint8_t bytes[] = {
            0x01,  0x00,                                                 // UNITS_IMPERIAL
            0b101,                                                       // ready=1 mode=2
            0x08,  0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,             // 0x0102030405060708
            'A',   'B',  'C',  0,    0,    0,    0,    0,    0, 0, 0, 0, // "ABC"
            1,
        };
        m_document.SetBytes(0, bytes);
        // Cleared so that the flag the edit tests find set comes from the edit and not from this
        // setup.
        m_document.SetModifiedFlag(false);
        for (auto& pView : m_views) {
            pView = std::make_unique<CQuarnelstoneView>(m_document);
            pView->OnInitialUpdate();
            // The question is answered from m_bAnswerYes and recorded, so no dialog waits for a
            // user. The default answer is No, and a test that wants the layout given up must set
            // the flag first.
            pView->SetYesNoQuestion([this](const QString& strQuestion) {
                m_questions.append(strQuestion);
                return m_bAnswerYes;
            });
        }
    }

    CQuarnelstoneView& First() { return *m_views[0]; }
    CQuarnelstoneView& Second() { return *m_views[1]; }
    // A row number equals its address as long as the view stays at top address 0. The layout ends
    // before 0x18, within the first page.
    static int Row(std::uint32_t nAddress) { return static_cast<int>(nAddress); }
    std::vector<std::uint8_t> ImageBytes(std::uint32_t nAddress, std::size_t nCount) const {
        const auto first = m_document.Image().begin() + nAddress;
        return {first, first + static_cast<std::ptrdiff_t>(nCount)};
    }

    CQuarnelstoneDoc m_document;
    std::array<std::unique_ptr<CQuarnelstoneView>, 2> m_views;
    QStringList m_questions;
    bool m_bAnswerYes = false;
};

TEST_F(LayoutRowsTest, DezCellsShowTheFirmwaresValuesAndTheNameCellsTheFullName) {
    const struct {
        std::uint32_t nAddress;
        const char* pszDez;
        const char* pszShortName;
        const char* pszFullName;
    } cases[] = {
        {kEnumAddress, "UNITS_IMPERIAL", "displayUnit", "settings.displayUnits"},
        {kUnitAddress, "ready=1 mode=2", "flags", "link.flags.ready, link.flags.mode"},
        {kCounterAddress, "72623859790382856", "totalRuntim", "settings.totalRuntime"},
        {kLabelAddress, "ABC", "label", "settings.label"},
        {kBoolAddress, "1", "alarmEnable", "settings.alarmEnabled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszFullName);
        const int nRow = Row(c.nAddress);
        // The counter's bytes, 08 down to 01, are read low byte first as 0x0102030405060708, which
        // is 72623859790382856. The two bit fields share one byte and so one cell.
        EXPECT_EQ(CellText(First(), nRow, kColDez), QString::fromUtf8(c.pszDez));
        EXPECT_EQ(CellText(First(), nRow, kColName), QString::fromUtf8(c.pszShortName));
        EXPECT_EQ(Cell(First(), nRow, kColName)->toolTip(), QString::fromUtf8(c.pszFullName));
    }
    // A number no enumerator has stands as the number.
    const std::uint8_t unnamed[] = {7, 0};
    m_document.SetBytes(kEnumAddress, unnamed);
    EXPECT_EQ(CellText(First(), Row(kEnumAddress), kColDez), QStringLiteral("7"));
    // A row without a layout entry keeps its plain tooltip-free name cell.
    EXPECT_TRUE(Cell(First(), Row(0x20 - 1), kColName)->toolTip().isEmpty());
}

TEST_F(LayoutRowsTest, RadiosShowTheLayoutsType) {
    // The enumeration reads as 16 bits without sign; the text has no radio of its own.
    EXPECT_TRUE(CellButton(First(), Row(kEnumAddress), kColType16)->isChecked());
    EXPECT_FALSE(CellButton(First(), Row(kEnumAddress), kColSigned)->isChecked());
    // The loop counts on the type columns being numbered without a gap from kColType8 to
    // kColTypeDouble.
    for (int nColumn = kColType8; nColumn <= kColTypeDouble; ++nColumn)
        EXPECT_FALSE(CellButton(First(), Row(kLabelAddress), nColumn)->isChecked()) << nColumn;
    // The descriptor says 32 bits; the row shows the layout's 64.
    EXPECT_FALSE(CellButton(First(), Row(kCounterAddress), kColType32)->isChecked());
}

TEST_F(LayoutRowsTest, RowsInsideALongTextAreLockedAndFollowItsChanges) {
    // The text's later bytes are no variables of their own, though the format says 8 bit.
    for (std::uint32_t nAddress = kLabelAddress + 1; nAddress < kLabelAddress + 12; ++nAddress)
        EXPECT_FALSE(Cell(First(), Row(nAddress), kColDez)->isEnabled()) << nAddress;
    EXPECT_TRUE(Cell(First(), Row(kLabelAddress), kColDez)->isEnabled());
    EXPECT_TRUE(Cell(First(), Row(kBoolAddress), kColDez)->isEnabled());
    const std::uint8_t filled[] = {'D', 'E', 'F', 'G', 'H', 'I'};
    // The six letters continue ABC from offset 3. Their addresses belong to locked rows, yet it is
    // the label's first row that must be refreshed, because its text spans them.
    m_document.SetBytes(kLabelAddress + 3, filled);
    EXPECT_EQ(CellText(Second(), Row(kLabelAddress), kColDez), QStringLiteral("ABCDEFGHI"));
    // A byte past the first eight of the text still reaches the row that shows it.
    const std::uint8_t letter[] = {'J'};
    m_document.SetBytes(kLabelAddress + 9, letter);
    EXPECT_EQ(CellText(Second(), Row(kLabelAddress), kColDez), QStringLiteral("ABCDEFGHIJ"));
}

struct LayoutEditCase {
    const char* pszName;
    std::uint32_t nAddress;
    const char* pszTyped;
    std::vector<std::uint8_t> after; // the bytes from nAddress; the rest stay as they were
};

void PrintTo(const LayoutEditCase& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

class LayoutRowEditTest : public LayoutRowsTest,
                          public ::testing::WithParamInterface<LayoutEditCase> {};

TEST_P(LayoutRowEditTest, ChangesExactlyTheBytesConcernedInEveryView) {
    const LayoutEditCase& c = GetParam();
    // The expected bytes are the 32 before the edit with the case's bytes laid over them, so a
    // stray change outside the edited variable fails too.
    std::vector<std::uint8_t> expected(m_document.Image().begin(),
                                       m_document.Image().begin() + 0x20);
    std::copy(c.after.begin(), c.after.end(), expected.begin() + c.nAddress);

    TypeInto(Cell(First(), Row(c.nAddress), kColDez), QString::fromUtf8(c.pszTyped));
    EXPECT_EQ(ImageBytes(0, 0x20), expected);
    EXPECT_TRUE(Cell(First(), Row(c.nAddress), kColDez)->accessibleDescription().isEmpty());
    EXPECT_TRUE(m_document.IsModified());
    // The other view shows the value as the layout reads it, the typing view the text typed.
    EXPECT_EQ(CellText(First(), Row(c.nAddress), kColDez), QString::fromUtf8(c.pszTyped));
    // Triggering the signal by hand runs what leaving the cell would. After that both views show
    // the stored value in the layout's form, so a typed 5 has to read UNITS_NAUTICAL in both.
    Cell(First(), Row(c.nAddress), kColDez)->editingFinished();
    EXPECT_EQ(CellText(Second(), Row(c.nAddress), kColDez),
              CellText(First(), Row(c.nAddress), kColDez));
}

// The bit field cases start from 0b101. Setting mode to 3 fills bits 1 and 2 and keeps bit 0,
// giving 0b111; ready=0 with mode=1 gives 0b010. The largest 64-bit number sets eight bytes to FF.
// Eleven letters are the longest label, because the twelfth byte is needed for the NUL.
INSTANTIATE_TEST_SUITE_P(
    LayoutRows, LayoutRowEditTest,
    ::testing::Values(
        LayoutEditCase{"EnumeratorByName", kEnumAddress, "UNITS_NAUTICAL", {5, 0}},
        LayoutEditCase{"EnumeratorByNumber", kEnumAddress, "5", {5, 0}},
        LayoutEditCase{"OneBitFieldKeepsTheOthersBits", kUnitAddress, "mode=3", {0b111}},
        LayoutEditCase{"BothBitFields", kUnitAddress, "ready=0 mode=1", {0b010}},
        LayoutEditCase{"WholeSixtyFourBitValue",
                       kCounterAddress,
                       "18446744073709551615",
                       {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        LayoutEditCase{
            "TextPaddedWithNul", kLabelAddress, "Hallo", {'H', 'a', 'l', 'l', 'o', 0, 0, 0}},
        LayoutEditCase{"LongestText",
                       kLabelAddress,
                       "ABCDEFGHIJK",
                       {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 0}},
        LayoutEditCase{"BoolOff", kBoolAddress, "0", {0}}),
    [](const ::testing::TestParamInfo<LayoutEditCase>& param) { return param.param.pszName; });

TEST_F(LayoutRowsTest, ARefusedTextIsMarkedStoresNothingAndLeavingTakesTheVisitBack) {
    const std::vector<std::uint8_t> before = ImageBytes(0, 0x20);
    const struct {
        std::uint32_t nAddress;
        const char* pszTyped;
    } refused[] = {
        {kEnumAddress, "UNITS_MARTIAN"},
        {kUnitAddress, "speed=1"},
        {kLabelAddress, "ABCDEFGHIJKL"}, // twelve characters leave no room for the NUL
        {kCounterAddress, "18446744073709551616"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.pszTyped);
        QLineEdit* pCell = Cell(First(), Row(r.nAddress), kColDez);
        // Parts of these texts are valid by themselves: ABCDEFGHIJK fits the label, and the
        // counter's number is 2 to the power of 64, just one too many. Unchanged bytes after
        // leaving therefore also show that nothing from halfway through the typing has stayed.
        TypeInto(pCell, QString::fromUtf8(r.pszTyped));
        EXPECT_FALSE(pCell->accessibleDescription().isEmpty());
        EXPECT_EQ(pCell->toolTip(), pCell->accessibleDescription());
        pCell->editingFinished();
        EXPECT_TRUE(pCell->accessibleDescription().isEmpty());
        EXPECT_EQ(ImageBytes(0, 0x20), before);
    }
    EXPECT_EQ(CellText(First(), Row(kEnumAddress), kColDez), QStringLiteral("UNITS_IMPERIAL"));
}

TEST_F(LayoutRowsTest, AnEnumerationOffersItsNamesForCompletion) {
    QLineEdit* pCell = Cell(First(), Row(kEnumAddress), kColDez);
    QCompleter* pCompleter = pCell->completer();
    ASSERT_NE(pCompleter, nullptr);
    EXPECT_FALSE(pCompleter->popup()->accessibleName().isEmpty());
    // The order is by name, not by value: UNITS_IMPERIAL with 1 stands before UNITS_METRIC with 0.
    // A completer that searches by halving would miss matches in a list sorted in another way.
    QStringList names;
    for (int i = 0; i < pCompleter->model()->rowCount(); ++i)
        names.append(pCompleter->model()->index(i, 0).data().toString());
    // In the completer's order, which it bisects.
    EXPECT_EQ(names, QStringList({"UNITS_IMPERIAL", "UNITS_METRIC", "UNITS_NAUTICAL"}));
    EXPECT_EQ(Cell(First(), Row(kLabelAddress), kColDez)->completer(), nullptr);

    // A name taken from the list is stored as if typed.
    emit pCompleter->activated(QStringLiteral("UNITS_NAUTICAL"));
    EXPECT_EQ(ImageBytes(kEnumAddress, 2), (std::vector<std::uint8_t>{5, 0}));
}

TEST_F(LayoutRowsTest, PlusAndMinusStepTheLayoutsValue) {
    // Stepping works on the whole 64-bit number, whose lowest byte is stored first: 08 becomes 09
    // and the other seven stay. The enumeration goes from 1 down to 0, the value of UNITS_METRIC.
    Click(CellButton(First(), Row(kCounterAddress), kColPlus));
    EXPECT_EQ(ImageBytes(kCounterAddress, 8),
              (std::vector<std::uint8_t>{0x09, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}));
    Click(CellButton(First(), Row(kEnumAddress), kColMinus));
    EXPECT_EQ(ImageBytes(kEnumAddress, 2), (std::vector<std::uint8_t>{0, 0}));
}

TEST_F(LayoutRowsTest, ATypeClickAsksAndOnlyYesLeavesTheLayout) {
    // The answer is still No here. The click must then change neither the layout nor the
    // descriptor, and the 16-bit radio must stay checked.
    Click(CellButton(First(), Row(kEnumAddress), kColType8));
    ASSERT_EQ(m_questions.size(), 1);
    EXPECT_TRUE(m_questions.front().contains(QStringLiteral("settings.displayUnits")));
    EXPECT_FALSE(m_document.Layout().EntriesAt(kEnumAddress).empty());
    EXPECT_TRUE(CellButton(First(), Row(kEnumAddress), kColType16)->isChecked());
    EXPECT_EQ(m_document.Variable(kEnumAddress).nType, kType16);

    m_bAnswerYes = true;
    // Yes removes the layout's entry and still carries out the click. The row then falls back on
    // its descriptor: 16 bits, now signed, under the short name, and its value reads 1 instead of
    // UNITS_IMPERIAL.
    Click(CellButton(First(), Row(kEnumAddress), kColSigned));
    ASSERT_EQ(m_questions.size(), 2);
    EXPECT_TRUE(m_document.Layout().EntriesAt(kEnumAddress).empty());
    EXPECT_EQ(m_document.Layout().entries.size(), SettingsLayout().entries.size() - 1);
    const VariableDescriptor& left = m_document.Variable(kEnumAddress);
    EXPECT_EQ(left.nType, kType16);
    EXPECT_EQ(left.bSigned, 1);
    EXPECT_STREQ(left.szName, "displayUnit");
    for (CQuarnelstoneView* pView : {&First(), &Second()}) {
        EXPECT_EQ(CellText(*pView, Row(kEnumAddress), kColDez), QStringLiteral("1"));
        EXPECT_TRUE(CellButton(*pView, Row(kEnumAddress), kColSigned)->isChecked());
        EXPECT_TRUE(Cell(*pView, Row(kEnumAddress), kColName)->toolTip().isEmpty());
    }
    // Rows without layout entries take clicks as before, without a question.
    Click(CellButton(First(), Row(0x1F), kColType16));
    EXPECT_EQ(m_questions.size(), 2);
    EXPECT_EQ(m_document.Variable(0x1F).nType, kType16);
}

TEST_F(LayoutRowsTest, ANoLeavesTheTrueRadioChecked) {
    const std::array<int, 5> radios = {kColType8, kColType16, kColType32, kColTypeFloat,
                                       kColTypeDouble};
    // Returns a list and not a single column, since the right answer can be that no radio is
    // checked.
    const auto checkedRadios = [&](std::uint32_t nAddress) {
        std::vector<int> checked;
        for (const int nColumn : radios)
            if (CellButton(First(), Row(nAddress), nColumn)->isChecked())
                checked.push_back(nColumn);
        return checked;
    };
    // An enumeration of 16 bits, and a 64-bit counter the format has no radio for.
    for (const auto& [nAddress, nClicked, expected] :
         {std::tuple{kEnumAddress, kColType8, std::vector<int>{kColType16}},
          std::tuple{kCounterAddress, kColType32, std::vector<int>{}}}) {
        SCOPED_TRACE(nAddress);
        // A click checks the radio before its handler can ask, so a No has to put the old state
        // back. For the counter that state is no checked radio, which an exclusive group does not
        // restore by itself.
        CellButton(First(), Row(nAddress), nClicked)->click();
        EXPECT_EQ(checkedRadios(nAddress), expected);
    }
    EXPECT_EQ(m_questions.size(), 2);
}

// The hex cell of a 64-bit layout variable shows and takes all of its 16 digits.
TEST_F(LayoutRowsTest, TheHexCellFollowsTheLayoutsVariable) {
    QLineEdit* pHex = Cell(First(), Row(kCounterAddress), kColHex);
    EXPECT_EQ(pHex->text(), QStringLiteral("0102030405060708"));
    EXPECT_EQ(CellText(First(), Row(kEnumAddress), kColHex), QStringLiteral("0001"));

    // FF replaces the whole number and not just its last two digits: the seven upper bytes become
    // 0.
    TypeInto(pHex, QStringLiteral("FF"));
    EXPECT_EQ(ImageBytes(kCounterAddress, 8),
              (std::vector<std::uint8_t>{0xFF, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(CellText(First(), Row(kCounterAddress), kColDez), QStringLiteral("255"));
    TypeInto(pHex, QStringLiteral("123456789ABCDEF0"));
    EXPECT_EQ(ImageBytes(kCounterAddress, 8),
              (std::vector<std::uint8_t>{0xF0, 0xDE, 0xBC, 0x9A, 0x78, 0x56, 0x34, 0x12}));
    EXPECT_EQ(CellText(Second(), Row(kCounterAddress), kColHex),
              QStringLiteral("123456789ABCDEF0"));
    // Seventeen digits do not fit: refused, and the document holds what the cell held
    // when the visit began, before the typing above, in the same visit of the cell.
    TypeInto(pHex, QStringLiteral("1FFFFFFFFFFFFFFFF"));
    EXPECT_FALSE(pHex->accessibleDescription().isEmpty());
    EXPECT_EQ(ImageBytes(kCounterAddress, 8),
              (std::vector<std::uint8_t>{0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}));
    EXPECT_EQ(CellText(Second(), Row(kCounterAddress), kColHex),
              QStringLiteral("0102030405060708"));
}

// A layout variable the format has no name for shows the firmware's in its Name cell,
// as a hint: the stored name stays empty until the user types one.
TEST_F(LayoutRowsTest, TheNameCellOfAnUnnamedLayoutVariableShowsItsFullName) {
    CFormatTable table = m_document.FormatTable();
    // The descriptor loses its name while the layout keeps its entry, so the full name is the one
    // left to show.
    table[kCounterAddress] = kBuiltInDescriptor;
    m_document.SetFormatTableAndLayout(table, m_document.Layout());
    QLineEdit* pName = Cell(First(), Row(kCounterAddress), kColName);
    EXPECT_TRUE(pName->text().isEmpty());
    EXPECT_EQ(pName->placeholderText(), QStringLiteral("settings.totalRuntime"));
    EXPECT_TRUE(Cell(First(), Row(kEnumAddress), kColName)->placeholderText().isEmpty())
        << "a stored name is shown as it is";
}

TEST_F(LayoutRowsTest, TheStatusBarNamesTheFocusedRowByItsFullNameAndType) {
    First().show();
    First().activateWindow();
    // Keyboard focus needs an active window; in an inactive one setFocus would take effect later,
    // and the position text would not follow yet.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&First()));
    Cell(First(), Row(kEnumAddress), kColDez)->setFocus();
    QTRY_VERIFY(First().PositionText().contains(QStringLiteral("settings.displayUnits")));
    // The firmware's type, not the descriptor's, follows the full name.
    const std::pair<std::uint32_t, const char*> places[] = {
        {kEnumAddress, "0000 settings.displayUnits · Aufzählung, 16 Bit, Little Endian"},
        {kUnitAddress, "0002 link.flags.ready, link.flags.mode · Bitfelder in 8 Bit"},
        {kCounterAddress, "0003 settings.totalRuntime · 64 Bit ohne Vorzeichen, Little Endian"},
        {kLabelAddress, "000B settings.label · Text, 12 Bytes"},
        {kBoolAddress, "0017 settings.alarmEnabled · bool"},
    };
    for (const auto& [nAddress, pszText] : places) {
        Cell(First(), Row(nAddress), kColDez)->setFocus();
        // Keeps processing events until the text matches or the time runs out, so the test does
        // not depend on when the focus change arrives.
        QTRY_COMPARE(First().PositionText(), QString::fromUtf8(pszText));
    }
}

} // namespace

TEST_F(LayoutRowsTest, AValueWiderThanItsCellEndsInAnEllipsis) {
    First().show();
    auto* pDez = qobject_cast<QLineEdit*>(Cell(First(), Row(kEnumAddress), kColDez));
    ASSERT_NE(pDez, nullptr);
    const QString whole = pDez->text();
    // Half the width of the text forces the cell to shorten it.
    pDez->setFixedWidth(pDez->fontMetrics().horizontalAdvance(whole) / 2);
    const QImage cut = pDez->grab().toImage();

    // It looks exactly as the cell would with the shortened text typed in, which fits:
    // the line edit's own painting, two pixels of margin on either side.
    const QString elided = pDez->fontMetrics().elidedText(whole, Qt::ElideRight, pDez->width() - 4);
    // If the text were not cut, the pictures compared below would say nothing about the ellipsis.
    ASSERT_TRUE(elided.endsWith(QChar(0x2026))) << elided.toStdString();
    pDez->setText(elided);
    // setText leaves the cursor at the end, which can scroll a line edit; position 0 shows the
    // text from its beginning, so the two pictures can be compared.
    pDez->setCursorPosition(0);
    EXPECT_EQ(cut, pDez->grab().toImage());
    // What a screen reader and a copy take stays whole.
    pDez->setText(whole);
    EXPECT_EQ(pDez->text(), QStringLiteral("UNITS_IMPERIAL"));
}
