#include <cstring>
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QUndoStack>

#include "AppTestSupport.h"
#include "app/CChildFrame.h"
#include "app/CDocManager.h"
#include "app/CDocumentHistory.h"
#include "app/CDynamicSplitter.h"
#include "codec/PageArithmetic.h"
#include "codec/VariableCodec.h"
#include "codec/VariableTypes.h"
#include "document/CQuarnelstoneDoc.h"
#include "document/DocumentState.h"
#include "document/FormatFile.h"
#include "rows/CVarZeile.h"
#include "rows/RowColumns.h"
#include "rows/Windows1252Text.h"
#include "view/CQuarnelstoneView.h"
#include "view/FormTemplate.h"

namespace {

// Four is the least width, not the greatest: 300 gives "012C", 0x12345 gives "12345".
QString Hex4(std::uint32_t nValue) {
    return QStringLiteral("%1").arg(nValue, 4, 16, QLatin1Char('0')).toUpper();
}

// Every field, the HEX pane and every row of the view's page against the document.
void ExpectViewShowsDocument(const CQuarnelstoneView& view, const CQuarnelstoneDoc& document) {
    const auto field = [&](int nId) {
        return qobject_cast<QLineEdit*>(view.FindControl(nId))->text();
    };
    EXPECT_EQ(field(kSizeDecimalId), QString::number(document.ImageSize()));
    EXPECT_EQ(field(kSizeHexId), Hex4(static_cast<std::uint32_t>(document.ImageSize())));
    EXPECT_EQ(field(kStartDecimalId),
              QString::number(static_cast<std::int32_t>(document.StartAddress())));
    EXPECT_EQ(field(kStartHexId), Hex4(document.StartAddress()));
    for (int i = 0; i < kRecordLengthRadios; ++i)
        EXPECT_EQ(
            qobject_cast<QAbstractButton*>(view.FindControl(kFirstRecordLengthId + i))->isChecked(),
            i == document.RecordLengthExponent())
            << "radio " << i;
    const QString strPane =
        qobject_cast<QPlainTextEdit*>(view.FindControl(kHexPaneId))->toPlainText();
    EXPECT_EQ(strPane.trimmed(),
              QString::fromStdString(document.HexText()).remove(u'\r').trimmed());

    auto image = document.Image();
    for (int nRow = 0; nRow < kRowsPerPage; ++nRow) {
        const std::uint32_t nAddress = view.TopAddress() + static_cast<std::uint32_t>(nRow);
        const VariableDescriptor& descriptor = document.Variable(nAddress);
        const RowCellTexts texts =
            FormatRowCells(descriptor, static_cast<std::uint16_t>(nAddress),
                           VariableBytes(&image[nAddress], image.size() - nAddress));
        const auto text = [&](int nColumn) {
            return view.FindControl(RowCellId(nRow, nColumn))->property("text").toString();
        };
        const auto checked = [&](int nColumn) {
            return qobject_cast<QAbstractButton*>(view.FindControl(RowCellId(nRow, nColumn)))
                ->isChecked();
        };
        SCOPED_TRACE(testing::Message() << "row " << nRow);
        EXPECT_EQ(text(kColName), Windows1252ToQString(texts.strName));
        EXPECT_EQ(text(kColHexByte), Windows1252ToQString(texts.Text(kColHexByte)));
        EXPECT_EQ(text(kColDez), Windows1252ToQString(texts.Text(kColDez)));
        EXPECT_EQ(text(kColDword), Windows1252ToQString(texts.Text(kColDword)));
        for (int nType = 0; nType < 5; ++nType)
            EXPECT_EQ(checked(kColType8 + nType),
                      texts.typeChecked[static_cast<std::size_t>(nType)]);
        EXPECT_EQ(checked(kColSigned), texts.bSignedChecked);
        EXPECT_EQ(checked(kColLittleEndian), texts.bLittleEndianChecked);
        EXPECT_EQ(view.FindControl(RowCellId(nRow, kColDez))->isEnabled(),
                  IsRowCellEnabled(document.Variables(), nAddress, kColDez));
    }
}

// An opened image in two windows, the main window active, so the focus moves as a
// user's would.
class EditCommandsTest : public AppTest {
protected:
    void SetUp() override {
        // The default table is shared by the whole process. It is reset before the start, so that
        // a format left by one test cannot reach the next.
        ResetDefaultFormat();
        ASSERT_TRUE(StartApp({WriteFile(QStringLiteral("bild.hex"), kSampleHex)}));
        m_pDocument = Frame().ActiveDocument();
        ASSERT_NE(m_pDocument, nullptr);
        Trigger(CommandId::kWindowNew);
        ASSERT_EQ(Frame().DocManager().FramesOf(*m_pDocument).size(), 2);
        Frame().activateWindow();
        // Qt reports a focus widget only for an active window, so without this wait the focus
        // checks below could fail at random.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    }

    static void ResetDefaultFormat() {
        DefaultFormatTable().assign(kEepromBytes, kBuiltInDescriptor);
    }

    CDocumentHistory& History() { return *Frame().DocManager().HistoryOf(*m_pDocument); }
    CDocumentState State() { return CaptureState(*m_pDocument); }

    // Gathers the panes of each window of the document, since a split window has more than one
    // view.
    std::vector<CQuarnelstoneView*> Views() {
        std::vector<CQuarnelstoneView*> views;
        for (CChildFrame* pFrame : Frame().DocManager().FramesOf(*m_pDocument))
            for (QWidget* pPane : pFrame->Splitter().Panes())
                views.push_back(qobject_cast<CQuarnelstoneView*>(pPane));
        return views;
    }
    // The view of the active window, where the user works.
    CQuarnelstoneView& ActiveView() {
        // Takes the first pane, which is enough here as these tests do not split a window.
        return *qobject_cast<CQuarnelstoneView*>(
            Frame().ActiveChildFrame()->Splitter().Panes().constFirst());
    }
    QWidget* Control(int nId) { return ActiveView().FindControl(nId); }
    QLineEdit* Edit(int nId) { return qobject_cast<QLineEdit*>(Control(nId)); }

    // Fails if the focus did not arrive, for example because the widget is disabled. The assertion
    // ends only this helper, and the test runs on with the failure recorded.
    void Focus(QWidget* pWidget) {
        pWidget->setFocus(Qt::OtherFocusReason);
        ProcessEvents();
        ASSERT_EQ(QApplication::focusWidget(), pWidget);
    }
    // One visit: into the field, replace its text key by key, then out again.
    void TypeIn(int nId, const QString& strText) {
        QLineEdit* pEdit = Edit(nId);
        Focus(pEdit);
        pEdit->selectAll();
        QTest::keyClicks(pEdit, strText);
        LeaveToPane();
    }
    // The HEX pane serves as neutral ground: it can take the focus, but typing there changes
    // nothing.
    void LeaveToPane() { Focus(Control(kHexPaneId)); }
    void Click(int nId) {
        QTest::mouseClick(qobject_cast<QAbstractButton*>(Control(nId)), Qt::LeftButton);
        ProcessEvents();
    }
    // Like Trigger, but only a command that is enabled may be carried out.
    void Run(int nId) {
        ASSERT_TRUE(Action(nId)->isEnabled()) << nId;
        Trigger(nId);
    }

    void ExpectEveryViewShowsDocument() {
        for (const CQuarnelstoneView* pView : Views())
            ExpectViewShowsDocument(*pView, *m_pDocument);
    }

    CQuarnelstoneDoc* m_pDocument = nullptr;
};

// The change must leave the document different from before and amount to exactly one step.
struct ChangeCase {
    const char* pszName;
    std::function<void()> change;
    const char* pszStep; // the name the Edit menu gives the step
};

} // namespace

TEST_F(EditCommandsTest, EveryChangeIsOneStepThatUndoAndRedoRestoreInEveryView) {
    // A format file that differs from the built-in table at address 0x10 only, in name and type,
    // so that loading it is a visible change.
    CFormatTable format(kEepromBytes, kBuiltInDescriptor);
    std::strcpy(format[0x10].szName, "Zaehler");
    format[0x10].nType = 2;
    const QString strFormat = m_dir.filePath(QStringLiteral("bild.HexFormat"));
    ASSERT_TRUE(WriteFormatFile(strFormat.toStdString(), format).bOk);

    // The cases run one after another on the same document, and each starts from what the earlier
    // ones left. The addresses in the step names are hexadecimal: row 10 appears as 000A, row 20
    // as 0014 and row 21 as 0015.
    const ChangeCase cases[] = {
        {"ValueTypedIntoDez", [this] { TypeIn(RowCellId(1, kColDez), "123"); }, "Wert bei 0001"},
        {"NameTyped", [this] { TypeIn(RowCellId(2, kColName), "Temp"); }, "Name bei 0002"},
        {"TypeRadio", [this] { Click(RowCellId(4, kColType32)); }, "Typ bei 0004"},
        {"SignedBox", [this] { Click(RowCellId(9, kColSigned)); }, "Vorzeichen bei 0009"},
        {"ByteOrderBox", [this] { Click(RowCellId(10, kColLittleEndian)); },
         "Byte-Reihenfolge bei 000A"},
        {"SizeField", [this] { TypeIn(kSizeDecimalId, "300"); }, "Größe"},
        {"StartField", [this] { TypeIn(kStartHexId, "1000"); }, "Startadresse"},
        {"RecordLengthRadio", [this] { Click(kFirstRecordLengthId + 2); }, "Bytes je Zeile"},
        {"LoadFormat",
         [this, &strFormat] {
             // The name typed before left the format modified, undone or not.
             m_dialogs.m_saveFormatAnswers.push_back(CUserDialogs::SaveChangesAnswer::kDiscard);
             m_dialogs.m_openAnswers.push_back(strFormat);
             Run(CommandId::kLoadFormat);
         },
         "Format"},
        {"PasteIntoCell",
         [this] {
             // The second line is no number. The paste must nevertheless store a value and count
             // as one step.
             QGuiApplication::clipboard()->setText(QStringLiteral("99\nmehr"));
             Focus(Control(RowCellId(20, kColDez)));
             Run(CommandId::kEditPaste);
             LeaveToPane();
         },
         "Wert bei 0014"},
        {"CutFromCell",
         [this] {
             // Only the last digit: an emptied cell is refused and stores nothing.
             Focus(Control(RowCellId(21, kColDez)));
             // The cell shows 21, the value of the byte at address 0x15. Selecting one character
             // from position 1 cuts the "1" and leaves a valid "2".
             Edit(RowCellId(21, kColDez))->setSelection(1, 1);
             Run(CommandId::kEditCut);
             LeaveToPane();
         },
         "Wert bei 0015"},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Each round ends with everything redone, so no steps lie ahead of the current position. A
        // new change therefore adds one to the count and discards none.
        const int nSteps = History().Stack().count();
        const CDocumentState before = State();
        c.change();
        const CDocumentState after = State();
        ASSERT_NE(after, before);
        EXPECT_EQ(History().Stack().count(), nSteps + 1);
        // The menu text carries the step's name and, after the tab, the shortcut. It must follow
        // each step, as the name tells the user what will be undone.
        EXPECT_EQ(Action(CommandId::kEditUndo)->text(),
                  QStringLiteral("&Rückgängig: %1\tStrg+Z").arg(QString::fromUtf8(c.pszStep)));

        Run(CommandId::kEditUndo);
        // The whole captured state is compared, so a side effect on another part of the document
        // would show as well.
        EXPECT_EQ(State(), before);
        ExpectEveryViewShowsDocument();
        EXPECT_EQ(
            Action(CommandId::kEditRedo)->text(),
            QStringLiteral("&Wiederherstellen: %1\tStrg+Y").arg(QString::fromUtf8(c.pszStep)));

        Run(CommandId::kEditRedo);
        EXPECT_EQ(State(), after);
        ExpectEveryViewShowsDocument();
        // Nothing is left to redo after the one step that was undone.
        EXPECT_FALSE(Action(CommandId::kEditRedo)->isEnabled());
    }
    // All the way back to the file as it was opened.
    while (Action(CommandId::kEditUndo)->isEnabled())
        Trigger(CommandId::kEditUndo);
    // With no step left, the menu entry loses its name part.
    EXPECT_EQ(Action(CommandId::kEditUndo)->text(), QStringLiteral("&Rückgängig\tStrg+Z"));
    // Undoing every step makes the image clean again, but the format keeps its modified mark,
    // because undo does not take that back.
    EXPECT_FALSE(m_pDocument->IsModified());
    EXPECT_TRUE(m_pDocument->IsFormatModified());
    EXPECT_EQ(m_pDocument->Image()[0x15], 0x15);
    // The format still counts as modified, so an answer is queued for the question that closing
    // the document raises.
    m_dialogs.m_saveFormatAnswers.push_back(CUserDialogs::SaveChangesAnswer::kDiscard);
}

TEST_F(EditCommandsTest, ModifiedFlagFollowsTheStepsThroughSaveUndoAndRedo) {
    const auto modified = [&] {
        // The flag, the window's "*" and the close question agree.
        EXPECT_EQ(Frame().isWindowModified(), m_pDocument->IsModified());
        return m_pDocument->IsModified();
    };
    EXPECT_FALSE(modified());
    TypeIn(RowCellId(0, kColDez), "5");
    EXPECT_TRUE(modified());
    Run(CommandId::kEditUndo);
    EXPECT_FALSE(modified());
    Run(CommandId::kEditRedo);
    EXPECT_TRUE(modified());

    // Saving makes the current step the clean one. Undo then moves away from the saved bytes and
    // sets the mark, and redo returns to them and clears it.
    Run(CommandId::kFileSave);
    EXPECT_FALSE(modified());
    Run(CommandId::kEditUndo);
    EXPECT_TRUE(modified());
    Run(CommandId::kEditRedo);
    EXPECT_FALSE(modified());

    // A name is kept in the format, not in the HEX file: the image has nothing to save,
    // the format has, and undo does not take that back.
    EXPECT_FALSE(m_pDocument->IsFormatModified());
    TypeIn(RowCellId(3, kColName), "Nur");
    EXPECT_FALSE(modified());
    EXPECT_TRUE(m_pDocument->IsFormatModified());
    EXPECT_TRUE(Frame().windowTitle().endsWith(QStringLiteral("[Format*]")));
    EXPECT_TRUE(Action(CommandId::kEditUndo)->isEnabled());
    Run(CommandId::kEditUndo);
    EXPECT_TRUE(m_pDocument->IsFormatModified());
    Run(CommandId::kEditRedo);
    EXPECT_TRUE(m_pDocument->IsFormatModified());

    // Back at the saved bytes, closing asks about the format alone.
    TypeIn(RowCellId(0, kColDez), "6");
    EXPECT_TRUE(modified());
    // This is a new step, not an undo, yet the mark disappears: the bytes equal the saved ones
    // again. The flag follows the content and not just the position in the history.
    TypeIn(RowCellId(0, kColDez), "5");
    EXPECT_FALSE(modified());
    m_dialogs.m_saveFormatAnswers.push_back(CUserDialogs::SaveChangesAnswer::kCancel);
    Run(CommandId::kFileClose);
    // No question about the image was asked, only the one about the format, with the document's
    // title.
    EXPECT_TRUE(m_dialogs.m_askedTitles.isEmpty());
    EXPECT_EQ(m_dialogs.m_askedFormatTitles, QStringList{QStringLiteral("bild.hex")});
    // Cancelled: the document stays open.
    EXPECT_EQ(Frame().DocManager().Documents().size(), 1u);
    m_dialogs.m_saveFormatAnswers.push_back(CUserDialogs::SaveChangesAnswer::kDiscard);
    Run(CommandId::kFileClose);
    EXPECT_TRUE(Frame().DocManager().Documents().empty());
}

// A refused text leaves nothing behind: not the "123" typed on the way to "1234" in an
// 8-bit cell (not even while the text stands), not an undo step, not the modified mark.
TEST_F(EditCommandsTest, ARefusedVisitLeavesNoStepAndNoMark) {
    QLineEdit* pCell = Edit(RowCellId(0, kColDez));
    const std::uint8_t nOriginal = m_pDocument->Image()[0];
    Focus(pCell);
    pCell->selectAll();
    QTest::keyClicks(pCell, QStringLiteral("1234"));
    EXPECT_EQ(m_pDocument->Image()[0], nOriginal);
    EXPECT_EQ(pCell->text(), QStringLiteral("1234"));
    LeaveToPane();
    EXPECT_EQ(m_pDocument->Image()[0], nOriginal);
    EXPECT_EQ(History().Stack().count(), 0);
    EXPECT_FALSE(m_pDocument->IsModified());
}

TEST_F(EditCommandsTest, TypingIsOneStepAndCtrlZUndoesInTheCellFirst) {
    QLineEdit* pCell = Edit(RowCellId(0, kColDez));
    const QString strOriginal = pCell->text();
    const std::uint8_t nOriginal = m_pDocument->Image()[0];
    Focus(pCell);
    pCell->selectAll();
    QTest::keyClicks(pCell, QStringLiteral("123"));
    EXPECT_EQ(m_pDocument->Image()[0], 123);
    // Three keys have been stored, but they share one step.
    EXPECT_EQ(History().Stack().count(), 1);

    // Within the cell, Ctrl+Z takes back the typing; the document follows the text.
    for (int i = 0; i < 5 && pCell->isUndoAvailable(); ++i)
        QTest::keyClick(pCell, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pCell->text(), strOriginal);
    EXPECT_EQ(m_pDocument->Image()[0], nOriginal);
    EXPECT_EQ(History().Stack().count(), 0); // typed back: no step is left
    EXPECT_FALSE(m_pDocument->IsModified());

    // Typed again and left for another cell: Ctrl+Z there undoes the whole edit.
    pCell->selectAll();
    QTest::keyClicks(pCell, QStringLiteral("77"));
    QLineEdit* pOther = Edit(RowCellId(1, kColDez));
    Focus(pOther);
    // Leaving the cell added nothing: the step was there from typing and is now closed.
    EXPECT_EQ(History().Stack().count(), 1);
    // The second cell has no typing of its own to take back, so the shortcut reaches the
    // document's history instead.
    QTest::keyClick(pOther, Qt::Key_Z, Qt::ControlModifier);
    ProcessEvents();
    EXPECT_EQ(m_pDocument->Image()[0], nOriginal);
    // The text of a cell without the focus is refreshed as well, not only the byte behind it.
    EXPECT_EQ(pCell->text(), strOriginal);
    // And Ctrl+Y brings it back.
    QTest::keyClick(pOther, Qt::Key_Y, Qt::ControlModifier);
    ProcessEvents();
    EXPECT_EQ(m_pDocument->Image()[0], 77);
    EXPECT_EQ(pCell->text(), QStringLiteral("77"));
}

TEST_F(EditCommandsTest, TypingOnAfterThePageMovedIsAStepOfItsOwn) {
    QLineEdit* pCell = Edit(RowCellId(0, kColDez));
    Focus(pCell);
    pCell->selectAll();
    QTest::keyClicks(pCell, QStringLiteral("1"));
    // The page moves under the cell; the same cell now edits address 0x20.
    ActiveView().MovePage(kRowsPerPage);
    ProcessEvents();
    // The focus never left the cell, so losing the focus cannot be what separates the two edits.
    ASSERT_EQ(QApplication::focusWidget(), pCell);
    pCell->selectAll();
    QTest::keyClicks(pCell, QStringLiteral("2"));
    // Each value went to the address the cell showed when it was typed. A merge by cell instead of
    // address would leave one step that covers two bytes.
    EXPECT_EQ(m_pDocument->Image()[0x00], 1);
    EXPECT_EQ(m_pDocument->Image()[0x20], 2);
    EXPECT_EQ(History().Stack().count(), 2);
    EXPECT_EQ(Action(CommandId::kEditUndo)->text(),
              QStringLiteral("&Rückgängig: Wert bei 0020\tStrg+Z"));
}

TEST_F(EditCommandsTest, CopyCutAndPasteActWhereTheyCan) {
    QClipboard* pClipboard = QGuiApplication::clipboard();
    const auto enabled = [&] {
        return QString::fromLatin1("%1%2%3")
            .arg(Action(CommandId::kEditCut)->isEnabled() ? 'X' : '-')
            .arg(Action(CommandId::kEditCopy)->isEnabled() ? 'C' : '-')
            .arg(Action(CommandId::kEditPaste)->isEnabled() ? 'V' : '-');
    };
    pClipboard->setText(QStringLiteral("42"));

    // An editable cell: the whole text, or the selection.
    QLineEdit* pCell = Edit(RowCellId(3, kColDez));
    Focus(pCell);
    EXPECT_EQ(enabled(), QStringLiteral("XCV"));
    pCell->deselect();
    Run(CommandId::kEditCopy);
    EXPECT_EQ(pClipboard->text(), QStringLiteral("3"));
    pCell->setText(QStringLiteral("123"));
    pCell->setSelection(1, 1);
    QTest::keyClick(pCell, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(pClipboard->text(), QStringLiteral("2"));
    pClipboard->setText(QStringLiteral("42"));
    pCell->deselect();
    QTest::keyClick(pCell, Qt::Key_V, Qt::ControlModifier); // no selection: the whole text
    ProcessEvents();
    EXPECT_EQ(pCell->text(), QStringLiteral("42"));
    EXPECT_EQ(m_pDocument->Image()[3], 42);
    EXPECT_EQ(History().Stack().count(), 1);

    // A painted read-only cell: copy only.
    QWidget* pByte = Control(RowCellId(3, kColByte));
    Focus(pByte);
    EXPECT_EQ(enabled(), QStringLiteral("-C-"));
    QTest::keyClick(pByte, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(pClipboard->text(), QStringLiteral("42"));
    QTest::keyClick(pByte, Qt::Key_V, Qt::ControlModifier);
    ProcessEvents();
    EXPECT_EQ(m_pDocument->Image()[3], 42);
    // The double cell shows what fits of its value; a copy takes every digit.
    QWidget* pDouble = Control(RowCellId(3, kColDouble));
    const QString strWhole = pDouble->toolTip();
    ASSERT_GT(strWhole.size(), pDouble->property("text").toString().size());
    Focus(pDouble);
    QTest::keyClick(pDouble, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(pClipboard->text(), strWhole);

    // The HEX pane: copy only, the whole text or the selection.
    auto* pPane = qobject_cast<QPlainTextEdit*>(Control(kHexPaneId));
    Focus(pPane);
    EXPECT_EQ(enabled(), QStringLiteral("-C-"));
    QTest::keyClick(pPane, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(pClipboard->text(), pPane->toPlainText());
    EXPECT_TRUE(pClipboard->text().startsWith(QStringLiteral(":10000000000102")));
    QTextCursor cursor = pPane->textCursor();
    cursor.setPosition(1);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    pPane->setTextCursor(cursor);
    Run(CommandId::kEditCopy);
    EXPECT_EQ(pClipboard->text(), QStringLiteral("10"));
    const CDocumentState before = State();
    QTest::keyClick(pPane, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(pPane, Qt::Key_V, Qt::ControlModifier);
    ProcessEvents();
    EXPECT_EQ(State(), before);

    // Nothing in the focus: nothing to cut, copy or paste.
    pPane->clearFocus();
    ProcessEvents();
    EXPECT_EQ(enabled(), QStringLiteral("---"));
}

TEST_F(EditCommandsTest, LayoutEditsAndLeavingTheLayoutAreStepsUndoTakesBack) {
    // One byte at address 0 that is shown by name: 0 as UNITS_METRIC, 1 as UNITS_IMPERIAL. The
    // image holds 0 there at the start.
    CLayoutEntry units;
    units.strName = "settings.displayUnits";
    units.nAddress = 0x00;
    units.nBytes = 1;
    units.kind = LayoutKind::Enum;
    units.enumerators = {{"UNITS_METRIC", 0}, {"UNITS_IMPERIAL", 1}};
    CLayout layout;
    layout.entries.push_back(units);
    // Set directly on the document and not through a command. The snapshot is taken after this, as
    // the two undo steps below should lead back to this point and no further.
    m_pDocument->SetFormatTableAndLayout(m_pDocument->FormatTable(), layout);
    // Queued in advance, because the type click below asks whether the layout may be left, and
    // true agrees to it.
    m_dialogs.m_leaveLayoutAnswers.push_back(true);
    const CDocumentState withLayout = State();

    // A name typed into the value cell is stored as its number.
    TypeIn(RowCellId(0, kColDez), QStringLiteral("UNITS_IMPERIAL"));
    EXPECT_EQ(m_pDocument->Image()[0], 1);
    // Changing the type by hand does not fit the one-byte entry. After the question is confirmed,
    // the layout is dropped and the 16-bit type applied.
    Click(RowCellId(0, kColType16));
    EXPECT_TRUE(m_pDocument->Layout().IsEmpty());
    EXPECT_EQ(m_pDocument->Variable(0).nType, kType16);
    ASSERT_EQ(m_dialogs.m_leaveLayoutQuestions.size(), 1);
    // The question names the entry concerned, so the user knows what would be given up.
    EXPECT_TRUE(m_dialogs.m_leaveLayoutQuestions.front().contains(
        QStringLiteral("settings.displayUnits")));
    ExpectEveryViewShowsDocument();

    // Leaving the layout is one step: the entry and the descriptor come back together.
    Run(CommandId::kEditUndo);
    EXPECT_EQ(m_pDocument->Layout(), layout);
    EXPECT_EQ(m_pDocument->Variable(0).nType, kType8);
    // With the entry back, each view shows the name again. The byte is still 1, since only the
    // type change has been undone.
    for (const CQuarnelstoneView* pView : Views())
        EXPECT_EQ(pView->FindControl(RowCellId(0, kColDez))->property("text").toString(),
                  QStringLiteral("UNITS_IMPERIAL"));
    // The second undo takes back the typed value, so the byte is 0 again and its name returns in
    // each view.
    Run(CommandId::kEditUndo);
    EXPECT_EQ(State(), withLayout);
    for (const CQuarnelstoneView* pView : Views())
        EXPECT_EQ(pView->FindControl(RowCellId(0, kColDez))->property("text").toString(),
                  QStringLiteral("UNITS_METRIC"));
}

namespace {

// While a refused text stands in a cell, everything that reads the document sees the
// value the visit began with: Ctrl+S writes it, the other window and the HEX text show it.
TEST_F(EditCommandsTest, CtrlSWhileARefusedTextStandsWritesTheOldValue) {
    // Something to save beside it: 44 (0x2C) at address 4.
    QLineEdit* pOther = Edit(RowCellId(4, kColDez));
    Focus(pOther);
    pOther->selectAll();
    QTest::keyClicks(pOther, QStringLiteral("44"));
    QLineEdit* pCell = Edit(RowCellId(3, kColDez));
    Focus(pCell);
    pCell->selectAll();
    QTest::keyClicks(pCell, QStringLiteral("300"));
    EXPECT_EQ(pCell->text(), QStringLiteral("300"));
    EXPECT_FALSE(pCell->accessibleDescription().isEmpty()) << "the cell is marked refused";
    EXPECT_EQ(m_pDocument->Image()[3], 3);

    QTest::keyClick(pCell, Qt::Key_S, Qt::ControlModifier);
    ProcessEvents();
    EXPECT_FALSE(m_pDocument->IsModified()) << "Ctrl+S saved";
    QFile saved(QString::fromStdString(m_pDocument->GetPathName()));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().startsWith(":10000000000102032C05")) << "3 stays, 44 is saved";
    EXPECT_EQ(pCell->text(), QStringLiteral("300")) << "the typing stands until it is left";
    for (CQuarnelstoneView* pView : Views()) {
        if (pView == &ActiveView())
            continue;
        EXPECT_EQ(pView->FindControl(RowCellId(3, kColDez))->property("text").toString(),
                  QStringLiteral("3"));
    }

    // Corrected, the text is stored again.
    QTest::keyClick(pCell, Qt::Key_Backspace);
    EXPECT_EQ(m_pDocument->Image()[3], 30);
    EXPECT_TRUE(pCell->accessibleDescription().isEmpty());
}

// Escape brings back the text the visit began with and ends the visit: the typing
// leaves no step, and typing on begins a new one.
TEST_F(EditCommandsTest, EscapeInACellTakesTheVisitBack) {
    QLineEdit* pCell = Edit(RowCellId(2, kColDez));
    Focus(pCell);
    pCell->selectAll();
    QTest::keyClicks(pCell, QStringLiteral("99"));
    EXPECT_EQ(m_pDocument->Image()[2], 99);
    QTest::keyClick(pCell, Qt::Key_Escape);
    EXPECT_EQ(pCell->text(), QStringLiteral("2"));
    EXPECT_EQ(m_pDocument->Image()[2], 2);
    EXPECT_EQ(History().Stack().count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), pCell) << "Escape leaves the focus where it is";

    // A refused text goes with its mark.
    pCell->selectAll();
    QTest::keyClicks(pCell, QStringLiteral("1234"));
    EXPECT_FALSE(pCell->accessibleDescription().isEmpty());
    QTest::keyClick(pCell, Qt::Key_Escape);
    EXPECT_EQ(pCell->text(), QStringLiteral("2"));
    EXPECT_TRUE(pCell->accessibleDescription().isEmpty());

    // A later visit that typed nothing takes nothing back.
    QTest::keyClicks(pCell, QStringLiteral("7"));
    Focus(Edit(RowCellId(3, kColDez)));
    Focus(pCell);
    QTest::keyClick(pCell, Qt::Key_Escape);
    EXPECT_EQ(m_pDocument->Image()[2], 27);
    EXPECT_EQ(History().Stack().count(), 1);

    // A name too: the descriptor as the visit found it.
    QLineEdit* pName = Edit(RowCellId(2, kColName));
    Focus(pName);
    QTest::keyClicks(pName, QStringLiteral("Temp"));
    EXPECT_STREQ(m_pDocument->Variable(2).szName, "Temp");
    QTest::keyClick(pName, Qt::Key_Escape);
    EXPECT_STREQ(m_pDocument->Variable(2).szName, "");
    EXPECT_TRUE(pName->text().isEmpty());
}

} // namespace
