// Several views of one document: whatever changes in one shows in all of them at once.

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QUrl>

#include "ViewTestSupport.h"
#include "codec/PageArithmetic.h"
#include "codec/VariableTypes.h"
#include "rows/CVarZeile.h"
#include "rows/Windows1252Text.h"

namespace {

// The texts of the size and start fields, written out: a check that formatted them from
// the document as the view does would share the view's mistakes.
struct FieldTexts {
    // The hex texts are upper case and padded to four digits, so 256 reads 0100. A negative start
    // needs eight, because it is written as its 32-bit two's complement: -16 reads FFFFFFF0.
    const char* pszSizeDecimal;
    const char* pszSizeHex;
    const char* pszStartDecimal;
    const char* pszStartHex;
};

// The fixture's document: 256 bytes from address 0.
constexpr FieldTexts kUnchangedFields{"256", "0100", "0", "0000"};

// Checks everything a view shows: the fields against their expected texts, and the record
// length, HEX pane, and the texts, check states and enable states of every row of its page
// against the document. The control nTypingId is the one the user is typing in; it keeps
// the typed text.
void ExpectShowsDocument(const CQuarnelstoneView& view, CQuarnelstoneDoc& document,
                         const FieldTexts& expectedFields, int nTypingId = 0) {
    const std::pair<int, const char*> fields[] = {
        {kSizeDecimalId, expectedFields.pszSizeDecimal},
        {kSizeHexId, expectedFields.pszSizeHex},
        {kStartDecimalId, expectedFields.pszStartDecimal},
        {kStartHexId, expectedFields.pszStartHex},
    };
    for (const auto& [nId, pszText] : fields) {
        // The typed text may differ in form from what the document would be shown as. After typing
        // 200 into the hex size field, that field still reads 200 while the other view reads 0200.
        if (nId != nTypingId) {
            EXPECT_EQ(Field(view, nId)->text(), QString::fromLatin1(pszText)) << "field " << nId;
        }
    }
    for (int i = 0; i < kRecordLengthRadios; ++i)
        EXPECT_EQ(RecordLengthRadio(view, i)->isChecked(), i == document.RecordLengthExponent())
            << "record length radio " << i;

    EXPECT_EQ(PaneText(view), DocumentHexLines(document));

    for (int nRow = 0; nRow < kRowsPerPage; ++nRow) {
        // Rows count from the view's own top address, so the check also holds for a view that was
        // moved to another page. At top address 64, row 3 is address 67.
        const std::uint32_t nAddress = view.TopAddress() + static_cast<std::uint32_t>(nRow);
        const RowCellTexts texts =
            FormatRowCells(document.Variable(nAddress), static_cast<std::uint16_t>(nAddress),
                           ConstVariableBytes(document.Image()).subspan(nAddress));
        SCOPED_TRACE("row " + std::to_string(nRow));
        for (const int nColumn : {kColName, kColAddress, kColChar, kColHexByte, kColDez, kColHex,
                                  kColByte, kColWord, kColDword, kColChar8, kColShort, kColLong}) {
            if (RowCellId(nRow, nColumn) != nTypingId) {
                QString expected =
                    Windows1252ToQString(nColumn == kColName ? texts.strName : texts.Text(nColumn));
                // The hex cell of an integer shows every digit of its type.
                const VariableTypeInfo* pType = FindVariableType(document.Variable(nAddress).nType);
                // Padding goes to two digits per byte: a 16-bit 12 is expected as 0012.
                // Floating-point types stay as formatted, and the null check covers a descriptor
                // whose type number FindVariableType does not know. A text that is already long
                // enough is left as it is.
                if (nColumn == kColHex && pType && pType->kind == ValueKind::Integer)
                    expected = expected.rightJustified(2 * pType->nBytes, QLatin1Char('0'));
                EXPECT_EQ(CellText(view, nRow, nColumn), expected) << "column " << nColumn;
            }
        }
        // Relies on the five type columns being numbered in a row from kColType8, in the same
        // order as typeChecked.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(CellButton(view, nRow, kColType8 + i)->isChecked(), texts.typeChecked[i])
                << "type radio " << i;
        EXPECT_EQ(CellButton(view, nRow, kColSigned)->isChecked(), texts.bSignedChecked);
        EXPECT_EQ(CellButton(view, nRow, kColLittleEndian)->isChecked(),
                  texts.bLittleEndianChecked);
        // The enable state is asked of the whole variable table, not of this row's descriptor,
        // since a wider variable at an earlier address can cover the row and lock its cells.
        for (const int nColumn : kSwitchedRowColumns)
            EXPECT_EQ(view.FindControl(RowCellId(nRow, nColumn))->isEnabled(),
                      IsRowCellEnabled(document.Variables(), nAddress, nColumn))
                << "enable state of column " << nColumn;
    }
}

// Two views share one document here. Tests act on one of them, or on the document itself, and read
// the result from the other view and from the document. Both views are built after the document is
// filled, so they start from the same state.
class DocumentViewsTest : public ::testing::Test {
protected:
    DocumentViewsTest() {
        // Bytes 0 to 3 are 11 22 33 44, all 8-bit; a 16-bit variable at 4 spans 5.
        const std::uint8_t bytes[] = {0x11, 0x22, 0x33, 0x44, 0x12, 0x34};
        m_document.SetBytes(0, bytes);
        // Low byte first, the bytes 12 34 make 0x3412 at address 4. Signed and 16 bits wide, the
        // variable lets the cases below check sign, byte order and a row covered by its
        // predecessor.
        m_document.SetVariable(
            4, VariableDescriptor{.nType = 1, .bLittleEndian = 1, .bSigned = 1, .szName = {}});
        m_document.SetModifiedFlag(false);
        m_pFirst = NewView();
        m_pSecond = NewView();
    }

    std::unique_ptr<CQuarnelstoneView> NewView() {
        auto pView = std::make_unique<CQuarnelstoneView>(m_document);
        pView->OnInitialUpdate();
        return pView;
    }

    // The views work on the document they were built with, so it is declared before them: members
    // are destroyed in reverse order, and the views go first.
    CQuarnelstoneDoc m_document;
    std::unique_ptr<CQuarnelstoneView> m_pFirst;
    std::unique_ptr<CQuarnelstoneView> m_pSecond;
};

struct ChangeCase {
    const char* pszName;
    // Makes the change in the first view; answers the control typed in, if any.
    std::function<int(CQuarnelstoneView& first, CQuarnelstoneDoc& document)> change;
    FieldTexts fields = kUnchangedFields; // after the change
};

// A failed case reads as its name, not as the bytes of its function object.
void PrintTo(const ChangeCase& changeCase, std::ostream* pOut) {
    *pOut << changeCase.pszName;
}

int TypeIntoCell(CQuarnelstoneView& view, int nRow, int nColumn, const char* pszText) {
    TypeInto(Cell(view, nRow, nColumn), QString::fromUtf8(pszText));
    return RowCellId(nRow, nColumn);
}

int TypeIntoField(CQuarnelstoneView& view, int nId, const char* pszText) {
    TypeInto(Field(view, nId), QString::fromLatin1(pszText));
    return nId;
}

// A click leaves no half-typed text behind, so 0 is returned and both views are compared in full.
int ClickCell(CQuarnelstoneView& view, int nRow, int nColumn) {
    Click(CellButton(view, nRow, nColumn));
    return 0;
}

const ChangeCase kChangeCases[] = {
    // The rows before the edited one show wider variables over its byte.
    {"HexByteOfAByteThatAnEarlierVariableSpans",
     [](CQuarnelstoneView& view, CQuarnelstoneDoc&) {
         // Byte 5 is the high byte of the little-endian variable at 4. Typing AB turns that
         // variable from 0x3412 into 0xAB12, so row 4 must be refreshed although the edit was made
         // in row 5.
         return TypeIntoCell(view, 5, kColHexByte, "AB");
     }},
    {"DezValueOfAWideVariable",
     [](CQuarnelstoneView& view, CQuarnelstoneDoc&) {
         return TypeIntoCell(view, 4, kColDez, "-2");
     }},
    {"Character", [](CQuarnelstoneView& view,
                     CQuarnelstoneDoc&) { return TypeIntoCell(view, 0, kColChar, "ä"); }},
    {"Name", [](CQuarnelstoneView& view,
                CQuarnelstoneDoc&) { return TypeIntoCell(view, 2, kColName, "Größe"); }},
    // Covers rows 1 to 3, whose value cells must then refuse input in every view.
    {"TypeRadio",
     [](CQuarnelstoneView& view, CQuarnelstoneDoc&) { return ClickCell(view, 0, kColType32); }},
    {"SignedCheckBox",
     [](CQuarnelstoneView& view, CQuarnelstoneDoc&) { return ClickCell(view, 4, kColSigned); }},
    {"LittleEndianCheckBox",
     [](CQuarnelstoneView& view, CQuarnelstoneDoc&) {
         // The box starts checked, so the click clears it. The bytes stay 12 34, but read high
         // byte first they make 0x1234 instead of 0x3412.
         return ClickCell(view, 4, kColLittleEndian);
     }},
    {"DecimalSize",
     [](CQuarnelstoneView& view, CQuarnelstoneDoc&) {
         return TypeIntoField(view, kSizeDecimalId, "300");
     },
     {"300", "012C", "0", "0000"}},
    {"HexSize",
     [](CQuarnelstoneView& view, CQuarnelstoneDoc&) {
         return TypeIntoField(view, kSizeHexId, "200");
     },
     {"512", "0200", "0", "0000"}},
    {"DecimalStart",
     [](CQuarnelstoneView& view, CQuarnelstoneDoc&) {
         return TypeIntoField(view, kStartDecimalId, "-16");
     },
     {"256", "0100", "-16", "FFFFFFF0"}},
    {"HexStart",
     [](CQuarnelstoneView& view, CQuarnelstoneDoc&) {
         return TypeIntoField(view, kStartHexId, "1F0");
     },
     {"256", "0100", "496", "01F0"}},
    {"RecordLength",
     [](CQuarnelstoneView& view, CQuarnelstoneDoc&) {
         Click(RecordLengthRadio(view, 5));
         return 0;
     }},
    // As "Load Format" and "Load Default Format" replace the table.
    {"LoadedFormat",
     [](CQuarnelstoneView&, CQuarnelstoneDoc& document) {
         CFormatTable table(
             kEepromBytes,
             VariableDescriptor{.nType = 0, .bLittleEndian = 0, .bSigned = 0, .szName = "Neu"});
         table[0].nType = 2;
         table[4] =
             VariableDescriptor{.nType = 1, .bLittleEndian = 1, .bSigned = 1, .szName = "Wort"};
         document.SetFormatTable(table);
         return 0;
     }},
    {"LoadedHexText",
     [](CQuarnelstoneView&, CQuarnelstoneDoc& document) {
         // The first record holds four data bytes at address 0. Its checksum makes the record's
         // bytes sum to zero modulo 256: 04+01+02+03+04 is 0E, and 0E+F2 is 100. The second record
         // ends the file, which leaves a size of 4.
         document.SerializeLoad(":0400000001020304F2\r\n:00000001FF\r\n");
         return 0;
     },
     {"4", "0004", "0", "0000"}},
};

class DocumentViewsChangeTest : public DocumentViewsTest,
                                public ::testing::WithParamInterface<ChangeCase> {};

// The checks follow the change with no refresh in between, so a view that would catch up only
// later fails here. The view that was not typed in is checked without exemptions.
TEST_P(DocumentViewsChangeTest, BothViewsShowTheDocumentAtOnce) {
    const int nTypingId = GetParam().change(*m_pFirst, m_document);
    {
        SCOPED_TRACE("the other view");
        ExpectShowsDocument(*m_pSecond, m_document, GetParam().fields);
    }
    {
        SCOPED_TRACE("the view changed in");
        ExpectShowsDocument(*m_pFirst, m_document, GetParam().fields, nTypingId);
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, DocumentViewsChangeTest, ::testing::ValuesIn(kChangeCases),
                         [](const ::testing::TestParamInfo<ChangeCase>& caseInfo) {
                             return std::string(caseInfo.param.pszName);
                         });

// The second view makes row 0 a 32-bit variable, which covers rows 1 to 3. The first view must
// show the new type, lock row 1 and read row 0 alike; otherwise an edit there would be made for a
// type its user cannot see.
TEST_F(DocumentViewsTest, AStaleViewCannotWriteWithATypeItDoesNotShow) {
    Click(CellButton(*m_pSecond, 0, kColType32));
    EXPECT_TRUE(CellButton(*m_pFirst, 0, kColType32)->isChecked());
    EXPECT_FALSE(Cell(*m_pFirst, 1, kColDez)->isEnabled());
    EXPECT_EQ(Cell(*m_pFirst, 0, kColDez)->text(), Cell(*m_pSecond, 0, kColDez)->text());
    EXPECT_EQ(CellText(*m_pFirst, 0, kColDword), CellText(*m_pSecond, 0, kColDword));
}

TEST_F(DocumentViewsTest, AFieldOfAnotherViewNeverUndoesASize) {
    TypeInto(Field(*m_pFirst, kSizeHexId), QStringLiteral("200"));
    EXPECT_EQ(Field(*m_pSecond, kSizeHexId)->text(), QStringLiteral("0200"));
    // Emptying the decimal field gives no number to apply. The size must stay at the 512 set
    // through the first view and not return to the 256 the second view started with.
    TypeInto(Field(*m_pSecond, kSizeDecimalId), QString());
    EXPECT_EQ(m_document.ImageSize(), 512);
}

// Both inputs end at 4096 bytes, hex 1000. The second one starts from the 256 bytes the first
// round left, so the size has to be brought to 4096 anew.
TEST_F(DocumentViewsTest, AFieldTakesTheUsersTypingAfterAClampedSize) {
    for (const char* pszSize : {"5000", "-5"}) {
        TypeInto(Field(*m_pFirst, kSizeDecimalId), QString::fromLatin1(pszSize));
        ASSERT_EQ(m_document.ImageSize(), kEepromBytes);
        QLineEdit* pHex = Field(*m_pFirst, kSizeHexId);
        EXPECT_EQ(pHex->text(), QStringLiteral("1000"));
        // Puts the cursor at the end without selecting, so Backspace takes one digit off 1000 and
        // leaves 100, which is 256. The field must keep that text and not be padded to 0100 while
        // the user is still typing.
        pHex->end(false);
        QTest::keyClick(pHex, Qt::Key_Backspace);
        EXPECT_EQ(pHex->text(), QStringLiteral("100"));
        EXPECT_EQ(m_document.ImageSize(), 0x100);
        EXPECT_EQ(Field(*m_pFirst, kSizeDecimalId)->text(), QStringLiteral("256"));
    }
}

TEST_F(DocumentViewsTest, ALeftCellOrFieldShowsWhatTheDocumentHolds) {
    // 57600 does not fit 8 bits: while it stands refused the document holds what the
    // cell held when the visit began, and leaving the cell shows that again.
    QLineEdit* pDez = Cell(*m_pFirst, 0, kColDez);
    TypeInto(pDez, QStringLiteral("57600"));
    EXPECT_EQ(m_document.Image()[0], 0x11);
    EXPECT_EQ(pDez->text(), QStringLiteral("57600"));
    QTest::keyClick(pDez, Qt::Key_Return); // ends the editing as leaving the cell does
    EXPECT_EQ(m_document.Image()[0], 0x11);
    EXPECT_EQ(pDez->text(), QStringLiteral("17"));

    QLineEdit* pSize = Field(*m_pFirst, kSizeDecimalId);
    TypeInto(pSize, QStringLiteral("5000"));
    QTest::keyClick(pSize, Qt::Key_Return);
    EXPECT_EQ(pSize->text(), QStringLiteral("4096"));
}

TEST_F(DocumentViewsTest, APageChangeInOneViewLeavesTheOthersPage) {
    m_pFirst->MovePage(64);
    EXPECT_EQ(m_pFirst->TopAddress(), 64u);
    EXPECT_EQ(m_pSecond->TopAddress(), 0u);
    // The edited address 0 is not on the first view's page, but its HEX pane covers the whole
    // document and must still follow.
    TypeInto(Cell(*m_pSecond, 0, kColHexByte), QStringLiteral("7F"));
    ExpectShowsDocument(*m_pFirst, m_document, kUnchangedFields);
    EXPECT_EQ(CellText(*m_pFirst, 0, kColAddress), QStringLiteral("0040"));

    // A destroyed view has to leave the document's list, or the next change would be sent to an
    // object that is gone.
    m_pFirst.reset();
    EXPECT_EQ(m_document.GetViews().size(), 1u);
}

// A drag from a file manager: the file's address and, as GTK and KDE send it, the
// same as text.
std::unique_ptr<QMimeData> FileDrag(const QString& strPath) {
    auto pData = std::make_unique<QMimeData>();
    pData->setUrls({QUrl::fromLocalFile(strPath)});
    pData->setText(QUrl::fromLocalFile(strPath).toString());
    return pData;
}

// Drags data onto pTarget and drops it there; true when the target took the drop.
bool DragAndDrop(QWidget* pTarget, const QMimeData& data) {
    const QPoint point = pTarget->rect().center();
    // The events go straight to the widget, without a real drag by the window system. Both point
    // at data and do not copy it, so data must live until the call returns.
    QDragEnterEvent enter(point, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(pTarget, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(point), enter.dropAction(), &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pTarget, &drop);
    return drop.isAccepted();
}

TEST_F(DocumentViewsTest, DroppedFilesAreOpenedAndNoControlTakesDroppedText) {
    const QString strPath = QStringLiteral("/tmp/abgelegt.hex");
    struct Target {
        const char* pszKind;
        QWidget* pWidget;
        std::function<QString()> text;
    };
    QLineEdit* pCell = Cell(*m_pFirst, 0, kColHexByte);
    QLineEdit* pField = Field(*m_pFirst, kStartHexId);
    // The pane's text is read from the edit itself, but the drop goes to its viewport, the child
    // widget that receives the mouse and drag events of a scroll area.
    QPlainTextEdit* pPane = HexPane(*m_pFirst);
    const Target targets[] = {
        {"cell", pCell, [pCell] { return pCell->text(); }},
        {"field", pField, [pField] { return pField->text(); }},
        {"HEX pane", pPane->viewport(), [pPane] { return pPane->toPlainText(); }},
    };
    const auto image = m_document.Image();
    for (const Target& target : targets) {
        SCOPED_TRACE(target.pszKind);
        const QString before = target.text();
        // A new spy for each target starts at zero signals. That the count is still 1 after the
        // text drop shows that the refused text announced no file.
        QSignalSpy dropped(m_pFirst.get(), &CQuarnelstoneView::filesDropped);
        EXPECT_TRUE(DragAndDrop(target.pWidget, *FileDrag(strPath)));
        ASSERT_EQ(dropped.size(), 1);
        EXPECT_EQ(dropped.at(0).at(0).toStringList(), QStringList{strPath});

        QMimeData text;
        // FF would be valid input for a hex cell, so the refusal has to come from the kind of drop
        // and not from the content.
        text.setText(QStringLiteral("FF"));
        EXPECT_FALSE(DragAndDrop(target.pWidget, text));
        EXPECT_EQ(dropped.size(), 1);
        EXPECT_EQ(target.text(), before);
    }
    EXPECT_EQ(m_document.Image(), image);
    EXPECT_FALSE(m_document.IsModified());
}

TEST_F(DocumentViewsTest, ScreenReadersReadEveryCellWithItsAddressAndColumn) {
    QAccessible::setActive(true);
    struct Expected {
        int nRow;
        int nColumn;
        const char* pszName;
    };
    const Expected cells[] = {
        {4, kColByte, "0004 BYTE"}, // painted
        {4, kColWord, "0004 WORD"}, // painted
        {4, kColAddress, "0004 Adresse"}, {4, kColDez, "0004 dez"}, {0, kColChar, "0000 Zeichen"},
    };
    for (const Expected& cell : cells) {
        const QString value = CellText(*m_pFirst, cell.nRow, cell.nColumn);
        ASSERT_FALSE(value.isEmpty()) << cell.pszName;
        QAccessibleInterface* pAccessible = QAccessible::queryAccessibleInterface(
            m_pFirst->FindControl(RowCellId(cell.nRow, cell.nColumn)));
        ASSERT_NE(pAccessible, nullptr);
        EXPECT_EQ(pAccessible->text(QAccessible::Name), QString::fromUtf8(cell.pszName));
        EXPECT_EQ(pAccessible->text(QAccessible::Value), value);
        QAccessibleTextInterface* pText = pAccessible->textInterface();
        ASSERT_NE(pText, nullptr) << cell.pszName;
        EXPECT_EQ(pText->text(0, pText->characterCount()), value);
        EXPECT_EQ(pAccessible->state().readOnly, cell.nColumn == kColByte ||
                                                     cell.nColumn == kColWord ||
                                                     cell.nColumn == kColAddress);
    }
    // A page change names the cells after their new addresses.
    m_pFirst->MovePage(kRowsPerPage);
    // A page is 32 rows, so row 0 now stands for address 0x20. The name is asked for again after
    // the move.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(m_pFirst->FindControl(RowCellId(0, kColDez)))
                  ->text(QAccessible::Name),
              QStringLiteral("0020 dez"));
    for (const int nId : {kSizeDecimalId, kStartHexId, kHexPaneId})
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(m_pFirst->FindControl(nId))
                         ->text(QAccessible::Name)
                         .isEmpty())
            << nId;
    QAccessible::setActive(false);
}

} // namespace
