#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QWheelEvent>

#include "AppTestSupport.h"
#include "app/CChildFrame.h"
#include "app/CDynamicSplitter.h"
#include "app/CNavigationCommands.h"
#include "app/CNavigationDialogs.h"
#include "app/CPositionPane.h"
#include "codec/ByteText.h"
#include "document/CQuarnelstoneDoc.h"
#include "platform/Translation.h"
#include "res/CommandIds.h"
#include "rows/RowColumns.h"
#include "tests/CaseByName.h"
#include "view/CQuarnelstoneView.h"
#include "view/FormTemplate.h"

namespace {

// The program with the example calibration block, its own format and layout beside it,
// the window active so keys reach the focused cell as they would from the keyboard.
class ExampleNavigationTest : public AppTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartApp({QStringLiteral(QUARNELSTONE_EXAMPLES_DIR "/calibration.hex")}));
        Frame().show();
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        ProcessEvents();
    }

    CQuarnelstoneDoc& Document() { return *Frame().ActiveDocument(); }
    CDynamicSplitter& Splitter() { return Frame().ActiveChildFrame()->Splitter(); }
    CQuarnelstoneView& View() { return *qobject_cast<CQuarnelstoneView*>(Splitter().Pane(0, 0)); }

    QWidget* CellOf(CQuarnelstoneView& view, std::uint32_t nAddress, int nColumn) {
        if (nAddress < view.TopAddress() || nAddress >= view.TopAddress() + kRowsPerPage)
            return nullptr;
        return view.FindControl(RowCellId(static_cast<int>(nAddress - view.TopAddress()), nColumn));
    }
    // The address and column of the focused cell, as "0004/13"; "none" elsewhere.
    std::string FocusedPlace() {
        QWidget* pFocus = QApplication::focusWidget();
        for (QWidget* pPane : Splitter().Panes()) {
            auto* pView = qobject_cast<CQuarnelstoneView*>(pPane);
            if (!pView->IsRowCell(pFocus))
                continue;
            const RowCell cell = *RowCellOfId(pFocus->objectName().toInt());
            return QStringLiteral("%1/%2")
                .arg(pView->TopAddress() + static_cast<std::uint32_t>(cell.nRow), 4, 16,
                     QLatin1Char('0'))
                .arg(cell.nColumn)
                .toUpper()
                .toStdString();
        }
        return "none";
    }
    static std::string Place(std::uint32_t nAddress, int nColumn) {
        return QStringLiteral("%1/%2")
            .arg(nAddress, 4, 16, QLatin1Char('0'))
            .arg(nColumn)
            .toUpper()
            .toStdString();
    }
    void Key(int nKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* pFocus = QApplication::focusWidget();
        ASSERT_NE(pFocus, nullptr);
        QTest::keyClick(pFocus, static_cast<Qt::Key>(nKey), modifiers);
        ProcessEvents();
    }
    void Focus(std::uint32_t nAddress, int nColumn) {
        View().FocusAddress(nAddress, nColumn);
        ProcessEvents();
        ASSERT_EQ(FocusedPlace(), Place(nAddress, nColumn));
    }
    QString StatusField(const char* pszName) {
        auto* pLabel = Frame().statusBar()->findChild<QLabel*>(QString::fromLatin1(pszName));
        return pLabel && pLabel->isVisible() ? pLabel->text() : QString();
    }
    // Ctrl+G with a hexadecimal address typed, as from the keyboard.
    void GoTo(const char* pszAddress) {
        Key(Qt::Key_G, Qt::ControlModifier);
        CGoToAddressDlg* pDialog = Frame().NavigationCommands().GoToDialog();
        ASSERT_NE(pDialog, nullptr);
        ASSERT_TRUE(pDialog->isVisible());
        QTest::keyClicks(&pDialog->AddressField(), QString::fromLatin1(pszAddress));
        QTest::keyClick(&pDialog->AddressField(), Qt::Key_Return);
        ProcessEvents();
    }
};

TEST_F(ExampleNavigationTest, AWideWindowShowsTheFirmwaresFullNamesAndTypingEditsTheStoredOne) {
    QLineEdit* pName = qobject_cast<QLineEdit*>(CellOf(View(), 0x08, kColName));
    ASSERT_NE(pName, nullptr);
    EXPECT_EQ(pName->text(), QStringLiteral("c.o.x"));
    Frame().resize(1900, 1000);
    Frame().ActiveChildFrame()->showMaximized();
    ProcessEvents();
    EXPECT_EQ(pName->text(), QStringLiteral("calibration.offset.x"));
    EXPECT_EQ(CellOf(View(), 0x0E, kColName)->property("text").toString(),
              QStringLiteral("calibration.gain"));

    // In the cell, the stored name: what typing changes.
    Focus(0x08, kColName);
    EXPECT_EQ(pName->text(), QStringLiteral("c.o.x"));
    QTest::keyClicks(pName, QStringLiteral("OffsetX"));
    EXPECT_EQ(std::string(Document().Variable(0x08).szName), "OffsetX");
    Key(Qt::Key_Down);
    EXPECT_EQ(pName->text(), QStringLiteral("calibration.offset.x"));

    // Back at its own size, the stored names again.
    Frame().ActiveChildFrame()->showNormal();
    Frame().ActiveChildFrame()->ResizeToFit(Frame().MdiArea().viewport()->size());
    ProcessEvents();
    EXPECT_EQ(pName->text(), QStringLiteral("OffsetX"));
}

// The same with a few variables of the format's own types instead of the example's.
class NavigationTest : public ExampleNavigationTest {
protected:
    void SetUp() override {
        ExampleNavigationTest::SetUp();
        // The variables the keys are tried on, whatever the example's own format and
        // layout make of the block: 32-bit numbers at 0000 and 0004, a float of 0.9875
        // at 0018.
        CFormatTable table(kEepromBytes, kBuiltInDescriptor);
        table[0x00] = VariableDescriptor{2, 1, 0, "SerialNo"};
        table[0x04] = VariableDescriptor{2, 1, 0, "BaudRate"};
        table[0x18] = VariableDescriptor{3, 1, 1, "TempScale"};
        Document().SetFormatTableAndLayout(table, {});
        const std::uint8_t scale[] = {0xCD, 0xCC, 0x7C, 0x3F}; // 0.9875f, little-endian
        Document().SetBytes(0x18, scale);
        ProcessEvents();
    }
};

TEST_F(ExampleNavigationTest, NoKeyOrGoToLosesTheFocusInsideAWideVariable) {
    // Opening leaves the focus in the first variable's dez cell.
    EXPECT_EQ(FocusedPlace(), Place(0x00, kColDez));
    EXPECT_EQ(StatusField("PositionPane").left(4), QStringLiteral("0000"));

    // 0024 lies inside operatingSeconds (0021, 8 bytes, only in the layout).
    Focus(0x04, kColDez);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(FocusedPlace(), Place(0x21, kColDez));
    EXPECT_TRUE(StatusField("PositionPane").startsWith(QStringLiteral("0021 operatingSeconds")))
        << StatusField("PositionPane").toStdString();
    // and the keys go on from there.
    Key(Qt::Key_Down);
    EXPECT_EQ(FocusedPlace(), Place(0x29, kColDez));
    Key(Qt::Key_PageUp);
    EXPECT_EQ(FocusedPlace(), Place(0x08, kColDez));
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(FocusedPlace(), Place(0xFFF, kColDez));

    // From any page, an address inside a wide variable or text leads to its own cell.
    struct Case {
        const char* pszAddress;
        std::uint32_t nExpected;
    };
    for (const std::uint32_t nFromTop : {0x000u, 0x040u, 0xFE0u})
        for (const Case& c : {Case{"22", 0x21}, Case{"24", 0x21}, Case{"2F", 0x2E},
                              Case{"12", 0x10}, Case{"10", 0x10}}) {
            Focus(nFromTop, kColDez);
            GoTo(c.pszAddress);
            EXPECT_EQ(FocusedPlace(), Place(c.nExpected, kColDez))
                << c.pszAddress << " from page " << nFromTop;
        }
    // Typing then changes that variable, not a name somewhere else.
    GoTo("2F");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("LAB-9"));
    EXPECT_EQ(Document().Image()[0x32], '9')
        << QApplication::focusWidget()->property("text").toString().toStdString();
}

// Whether the address cell of nAddress, on the page shown, wears the selection's colour.
bool MarkedSelected(CQuarnelstoneView& view, std::uint32_t nAddress) {
    QWidget* pCell =
        view.FindControl(RowCellId(static_cast<int>(nAddress - view.TopAddress()), kColAddress));
    return pCell->palette().color(QPalette::Base) ==
           QApplication::palette(pCell).color(QPalette::Highlight);
}

TEST_F(ExampleNavigationTest, ShiftWithTheArrowAndPageKeysSelectsBytesAcrossPages) {
    // alarmThresh, a float, at 0019: its inner bytes hold no focus, yet the selection
    // grows byte by byte through them.
    Focus(0x19, kColDez);
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_TRUE(View().Selection());
    EXPECT_EQ(View().Selection()->First(), 0x19u);
    EXPECT_EQ(View().Selection()->Last(), 0x1Cu);
    EXPECT_TRUE(StatusField("PositionPane")
                    .startsWith(QStringLiteral("Auswahl: 0019\u2013001C (4 Bytes)")));
    EXPECT_EQ(FocusedPlace(), Place(0x19, kColDez));
    EXPECT_TRUE(MarkedSelected(View(), 0x19));
    EXPECT_TRUE(MarkedSelected(View(), 0x1C));
    EXPECT_FALSE(MarkedSelected(View(), 0x1D));
    EXPECT_FALSE(MarkedSelected(View(), 0x18));

    // Shift+PageDown takes the end a page on, onto the next page; Shift+Up back a byte.
    Key(Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(View().TopAddress(), 0x20u);
    EXPECT_EQ(View().Selection()->Last(), 0x3Cu);
    EXPECT_TRUE(MarkedSelected(View(), 0x20));
    Key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(View().Selection()->Last(), 0x3Bu);
    EXPECT_EQ(View().Selection()->Anchor(), 0x19u);

    // A move without Shift ends the selection, and the marks go with it.
    Key(Qt::Key_Down);
    EXPECT_FALSE(View().Selection());
    EXPECT_FALSE(MarkedSelected(View(), 0x30));
    EXPECT_FALSE(StatusField("PositionPane").startsWith(QStringLiteral("Auswahl")));
}

TEST_F(ExampleNavigationTest, ShiftAndAClickSelectFromTheFocusedAddressToTheRowClicked) {
    Focus(0x08, kColHexByte);
    QTest::mouseClick(CellOf(View(), 0x05, kColHexByte), Qt::LeftButton, Qt::ShiftModifier);
    ProcessEvents();
    ASSERT_TRUE(View().Selection());
    EXPECT_EQ(View().Selection()->First(), 0x05u);
    EXPECT_EQ(View().Selection()->Last(), 0x08u);
    EXPECT_TRUE(StatusField("PositionPane")
                    .startsWith(QStringLiteral("Auswahl: 0005\u20130008 (4 Bytes)")));
    // A click without Shift starts afresh.
    QTest::mouseClick(CellOf(View(), 0x0A, kColHexByte), Qt::LeftButton);
    ProcessEvents();
    EXPECT_FALSE(View().Selection());
}

TEST_F(ExampleNavigationTest, CtrlCCopiesASelectionAsHexAndAPasteWritesItBackAsOneStep) {
    // alarmThresh, 38.5 as a little-endian float.
    Focus(0x19, kColDez);
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("00 00 1A 42"));

    // Pasted over channelEnabled[0] and [1], bytes the block's CRC covers: the CRC
    // follows in the same step, which one undo takes back whole.
    const CEepromImage before = Document().Image();
    Focus(0x1D, kColHexByte);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    QGuiApplication::clipboard()->setText(QStringLiteral("12 34"));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Document().Image()[0x1D], 0x12);
    EXPECT_EQ(Document().Image()[0x1E], 0x34);
    EXPECT_NE(Document().Image()[0x37], before[0x37]);
    EXPECT_EQ(CountWrongChecksums(Document().ChecksumChecks()), 0u);
    Trigger(CommandId::kEditUndo);
    ProcessEvents();
    EXPECT_EQ(Document().Image(), before);
}

// The find dialog with a text and a kind, searched forward by Return.
void FindInDialog(CFindDlg& dialog, FindKind kind, const QString& strText) {
    dialog.KindRadio(kind).click();
    dialog.SearchField().setText(strText);
    QTest::keyClick(&dialog.SearchField(), Qt::Key_Return);
    ProcessEvents();
}

TEST_F(ExampleNavigationTest, FindsBytesAndTextOnEveryPageBothWaysAndSaysWhenItWrapsRound) {
    const std::uint8_t dead[] = {0xDE, 0xAD};
    Document().SetBytes(0x123, dead);
    Document().SetBytes(0xA00, dead);
    const std::uint8_t oil[] = {0xD6, 0x6C}; // "Öl" in Windows-1252
    Document().SetBytes(0x345, oil);
    Focus(0x00, kColDez);
    Trigger(CommandId::kFindVariable);
    CFindDlg* pDialog = Frame().NavigationCommands().FindDialog();
    ASSERT_NE(pDialog, nullptr);
    FindInDialog(*pDialog, FindKind::Bytes, QStringLiteral("dead"));
    EXPECT_FALSE(pDialog->isVisible());
    EXPECT_EQ(View().TopAddress(), 0x120u);
    EXPECT_EQ(FocusedPlace(), Place(0x123, kColDez));
    ASSERT_TRUE(View().Selection());
    EXPECT_EQ(View().Selection()->First(), 0x123u);
    EXPECT_EQ(View().Selection()->Last(), 0x124u);
    EXPECT_TRUE(StatusField("PositionPane").startsWith(QStringLiteral("Auswahl: 0123\u20130124")))
        << StatusField("PositionPane").toStdString();

    const QString strWrappedForward =
        QStringLiteral("Am Ende des Abbilds angekommen, vom Anfang an weitergesucht.");
    Trigger(CommandId::kFindNext);
    EXPECT_EQ(FocusedPlace(), Place(0xA00, kColDez));
    Trigger(CommandId::kFindNext);
    EXPECT_EQ(FocusedPlace(), Place(0x123, kColDez));
    EXPECT_EQ(Frame().statusBar()->currentMessage(), strWrappedForward);
    Trigger(CommandId::kFindPrevious);
    EXPECT_EQ(FocusedPlace(), Place(0xA00, kColDez));
    EXPECT_EQ(Frame().statusBar()->currentMessage(),
              QStringLiteral("Am Anfang des Abbilds angekommen, vom Ende an weitergesucht."));

    // Bytes inside a float: its row holds the focus, and F3 still goes on from the find.
    const std::uint8_t inFloat[] = {0x1A, 0x42}; // alarmThreshold's last two bytes
    Document().SetBytes(0x7F0, inFloat);
    Trigger(CommandId::kFindVariable);
    FindInDialog(*pDialog, FindKind::Bytes, QStringLiteral("1A 42")); // from 0A00, round
    EXPECT_EQ(FocusedPlace(), Place(0x19, kColDez));
    EXPECT_EQ(View().Selection()->First(), 0x1Bu);
    Trigger(CommandId::kFindNext);
    EXPECT_EQ(View().Selection()->First(), 0x7F0u);
    Trigger(CommandId::kFindNext);
    EXPECT_EQ(View().Selection()->First(), 0x1Bu);

    // Text as the character cells hold it, in Windows-1252, forward and back.
    Trigger(CommandId::kFindVariable);
    FindInDialog(*pDialog, FindKind::Text, QStringLiteral("Öl"));
    EXPECT_EQ(FocusedPlace(), Place(0x345, kColDez));
    EXPECT_EQ(View().Selection()->Last(), 0x346u);
    Trigger(CommandId::kFindVariable);
    pDialog->KindRadio(FindKind::Text).click();
    pDialog->SearchField().setText(QStringLiteral("LAB-7"));
    QTest::mouseClick(&pDialog->PreviousButton(), Qt::LeftButton);
    ProcessEvents();
    EXPECT_EQ(FocusedPlace(), Place(0x2E, kColDez));
    EXPECT_EQ(View().Selection()->Last(), 0x32u);

    // What is nowhere, or no hex, or no character of the code page, keeps the dialog
    // open with the reason.
    const struct {
        FindKind kind;
        const char* szText;
        const char* szReason;
    } refusals[] = {
        {FindKind::Bytes, "BE EF", "Die Bytes „BE EF“ stehen nirgends im Abbild."},
        {FindKind::Bytes, "BEX", "Der Text ist kein Hex: „X“ ist keine Hex-Ziffer."},
        {FindKind::Text, "LAB-8", "Der Text „LAB-8“ steht nirgends im Abbild."},
        {FindKind::Text, "Ω",
         "„Ω“ gibt es in Windows-1252 nicht, in dem die Zeichen des "
         "Abbilds stehen."},
    };
    for (const auto& refusal : refusals) {
        Trigger(CommandId::kFindVariable);
        FindInDialog(*pDialog, refusal.kind, QString::fromUtf8(refusal.szText));
        EXPECT_TRUE(pDialog->isVisible());
        EXPECT_EQ(pDialog->ReasonLabel().text(), QString::fromUtf8(refusal.szReason));
        pDialog->reject();
        ProcessEvents();
    }
}

TEST_F(ExampleNavigationTest, TheFindDialogNamesItsFieldByKindAndTabEntersTheKindsAtTheChecked) {
    Trigger(CommandId::kFindVariable);
    CFindDlg* pDialog = Frame().NavigationCommands().FindDialog();
    ASSERT_NE(pDialog, nullptr);
    EXPECT_EQ(pDialog->SearchField().accessibleName(), QStringLiteral("Name oder Teil davon"));
    pDialog->KindRadio(FindKind::Bytes).click();
    EXPECT_EQ(pDialog->SearchField().accessibleName(), QStringLiteral("Bytes in Hex-Ziffern"));
    pDialog->SearchField().setFocus();
    QTest::keyClick(&pDialog->SearchField(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &pDialog->KindRadio(FindKind::Bytes));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &pDialog->NextButton());
    pDialog->KindRadio(FindKind::Name).click();
    pDialog->reject();
}

TEST_F(ExampleNavigationTest, AWholeBlockWithItsTrueChecksumPastesAsItIs) {
    // The block as another image holds it: a channel changed, its CRC true for that.
    const CEepromImage before = Document().Image();
    const std::uint8_t channelOff[] = {0x00};
    Document().SetBytes(0x1D, channelOff);
    const CEepromImage other = Document().Image();
    ASSERT_NE(other[0x37], before[0x37]);
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(HexBytesText(std::span<const std::uint8_t>(other).first(0x39))));
    Trigger(CommandId::kEditUndo);
    ProcessEvents();
    ASSERT_EQ(Document().Image(), before);

    Focus(0x00, kColHexByte);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Document().Image(), other);
    EXPECT_EQ(CountWrongChecksums(Document().ChecksumChecks()), 0u);
}

TEST_F(ExampleNavigationTest, WithoutASelectionAPasteOnTheAddressOrByteCellStartsAtItsRow) {
    const CEepromImage before = Document().Image();
    QGuiApplication::clipboard()->setText(QStringLiteral("0x01, 0x02, 0x03"));
    Focus(0x1D, kColHexByte);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ((std::vector<std::uint8_t>(&Document().Image()[0x1D], &Document().Image()[0x20])),
              (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(CountWrongChecksums(Document().ChecksumChecks()), 0u);
    // The address cell, clicked, stands for its row as well.
    QTest::mouseClick(CellOf(View(), 0x08, kColAddress), Qt::LeftButton);
    ProcessEvents();
    QGuiApplication::clipboard()->setText(QStringLiteral("FFFF"));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Document().Image()[0x08], 0xFF);
    EXPECT_EQ(Document().Image()[0x09], 0xFF);
    Trigger(CommandId::kEditUndo);
    Trigger(CommandId::kEditUndo);
    ProcessEvents();
    EXPECT_EQ(Document().Image(), before);

    // A value cell still takes a paste as typing: its own value, not bytes.
    Focus(0x14, kColDez);
    QGuiApplication::clipboard()->setText(QStringLiteral("12"));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Document().Image()[0x14], 12);
}

// The lines quarnelstone-cli vars prints for the example: the header and those named.
QString VarsLines(std::initializer_list<const char*> names) {
    QProcess vars;
    // The tool speaks the program's language, whatever the locale says.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUARNELSTONE_LANG"),
                       CurrentMessageLanguage() == MessageLanguage::English ? QStringLiteral("en")
                                                                            : QStringLiteral("de"));
    vars.setProcessEnvironment(environment);
    vars.start(
        QStringLiteral(QUARNELSTONE_CLI_EXECUTABLE),
        {QStringLiteral("vars"), QStringLiteral(QUARNELSTONE_EXAMPLES_DIR "/calibration.hex")});
    EXPECT_TRUE(vars.waitForFinished(10000));
    const QStringList lines = QString::fromUtf8(vars.readAllStandardOutput()).split(u'\n');
    QString strLines = lines.front() + u'\n';
    for (const QString& strLine : lines)
        for (const char* pszName : names)
            if (strLine.startsWith(QString::fromUtf8(pszName) + u'\t'))
                strLines += strLine + u'\n';
    return strLines;
}

TEST_F(ExampleNavigationTest, CopyAsGivesHexACArrayTheWritersRecordsAndTheValuesVarsLists) {
    // 001A to 001D: the last three bytes of alarmThreshold and a channel.
    Focus(0x1D, kColDez);
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Up, Qt::ShiftModifier);
    ASSERT_EQ(View().Selection()->First(), 0x1Au);
    ASSERT_EQ(View().Selection()->Last(), 0x1Du);
    QClipboard& clipboard = *QGuiApplication::clipboard();
    Trigger(CommandId::kCopyAsHex);
    EXPECT_EQ(clipboard.text(), QStringLiteral("00 1A 42 01"));
    Trigger(CommandId::kCopyAsCArray);
    EXPECT_EQ(clipboard.text(), QStringLiteral("const unsigned char eeprom_001A[4] = {\n"
                                               "    0x00, 0x1A, 0x42, 0x01,\n};\n"));
    Trigger(CommandId::kCopyAsValues);
    EXPECT_EQ(clipboard.text(), VarsLines({"alarmThreshold", "channelEnabled[0]"}));

    // The records hold these bytes at these addresses, and no others: as our reader and,
    // where it is installed, python3-intelhex read them.
    Trigger(CommandId::kCopyAsHexRecords);
    const std::string strRecords = clipboard.text().toStdString();
    const HexReadResult read = ReadHexText(strRecords);
    EXPECT_EQ(read.report.nChecksumErrors, 0u);
    EXPECT_EQ(read.nImageSize, 0x1E);
    EXPECT_TRUE(std::equal(&read.image[0x1A], &read.image[0x1E], &Document().Image()[0x1A]));
    QProcess intelhex;
    // Debian's interpreter, which has the package, whatever else is on PATH.
    intelhex.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys, intelhex\n"
                        "h = intelhex.IntelHex(sys.stdin)\n"
                        "print(' '.join('%04X:%02X' % (a, h[a]) for a in h.addresses()))")});
    intelhex.write(QByteArray::fromStdString(strRecords));
    intelhex.closeWriteChannel();
    ASSERT_TRUE(intelhex.waitForFinished(10000));
    if (intelhex.exitCode() == 0)
        EXPECT_EQ(QString::fromUtf8(intelhex.readAllStandardOutput()).trimmed(),
                  QStringLiteral("001A:00 001B:1A 001C:42 001D:01"));
    else
        ADD_FAILURE() << "python3-intelhex: " << intelhex.readAllStandardError().toStdString();

    // Without a selection, the focused variable's bytes; bytes without a name have no
    // values to copy, and the status bar says so.
    Focus(0x19, kColDez);
    Trigger(CommandId::kCopyAsHex);
    EXPECT_EQ(clipboard.text(), QStringLiteral("00 00 1A 42"));
    Focus(0x40, kColDez);
    Trigger(CommandId::kCopyAsValues);
    EXPECT_EQ(clipboard.text(), QStringLiteral("00 00 1A 42"));
    EXPECT_EQ(Frame().statusBar()->currentMessage(),
              QStringLiteral("Nicht kopiert: Von 0040 bis 0040 liegt keine benannte Variable."));
}

struct RefusedPasteCase {
    const char* szName;
    std::uint32_t nAt;
    const char* szClipboard;
    const char* szReason;
};

std::string RefusedPasteName(const testing::TestParamInfo<RefusedPasteCase>& caseInfo) {
    return caseInfo.param.szName;
}

class RefusedPasteTest : public ExampleNavigationTest,
                         public testing::WithParamInterface<RefusedPasteCase> {};

TEST_P(RefusedPasteTest, APasteThatDoesNotFitChangesNothingAndSaysWhy) {
    const RefusedPasteCase& c = GetParam();
    const CEepromImage before = Document().Image();
    const bool bModified = Document().IsModified();
    Focus(c.nAt, kColHexByte);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.szClipboard));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Document().Image(), before);
    EXPECT_EQ(Document().IsModified(), bModified);
    EXPECT_TRUE(Frame().statusBar()->currentMessage().contains(QString::fromUtf8(c.szReason)))
        << Frame().statusBar()->currentMessage().toStdString();
}

const RefusedPasteCase kRefusedPastes[] = {
    {"NotHex", 0x41, "12 GZ", "keine Hex-Ziffer"},
    {"OddDigits", 0x41, "123", "zwei Hex-Ziffern"},
    {"PastTheEnd", 0xFFF, "01 02 03", "3 Bytes ab 0FFF reichen \u00FCber das Ende"},
    // The example's file keeps 0000 to 0038: a byte past it would be lost on saving.
    {"PastTheImageSize", 0x36, "01 02 03 04",
     "4 Bytes ab 0036 reichen \u00FCber das Ende des Abbilds bei 0038 hinaus."},
    {"OntoTheChecksum", 0x36, "01 00 00",
     "Die Pr\u00FCfsumme \u201EcalibrationCrc\u201C bei 0037 wird berechnet"},
    {"BeyondALimit", 0x04, "05 00 00 00",
     "\u201Ecalibration.baudRate\u201C bei 0004: 5 Bd liegt unter dem Mindestwert 1200 Bd"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RefusedPasteTest, testing::ValuesIn(kRefusedPastes),
                         RefusedPasteName);

TEST_F(NavigationTest, ArrowPageAndEndKeysMoveLikeASpreadsheetAcrossPages) {
    // Nothing in the fixture's table makes these addresses wider than one byte, so Down and Up
    // move by one.
    Focus(0x21, kColDez);
    Key(Qt::Key_Down);
    EXPECT_EQ(FocusedPlace(), Place(0x22, kColDez));
    Key(Qt::Key_Up);
    EXPECT_EQ(FocusedPlace(), Place(0x21, kColDez));

    // SerialNo and BaudRate are 32-bit variables, so the dez cells of the three addresses
    // after each take no input: Down goes from variable to variable, Up back.
    Focus(0x00, kColDez);
    Key(Qt::Key_Down);
    EXPECT_EQ(FocusedPlace(), Place(0x04, kColDez));
    Key(Qt::Key_Down);
    EXPECT_EQ(FocusedPlace(), Place(0x08, kColDez));
    Key(Qt::Key_Up);
    EXPECT_EQ(FocusedPlace(), Place(0x04, kColDez));

    // Down from the last row shows the next page.
    Focus(0x1F, kColHexByte);
    // 0x1F is row 31, the last of the 32 on the first page, so the next address becomes row 0 of
    // the page at 0x20.
    Key(Qt::Key_Down);
    EXPECT_EQ(View().TopAddress(), 0x20u);
    EXPECT_EQ(FocusedPlace(), Place(0x20, kColHexByte));
    Key(Qt::Key_Up);
    EXPECT_EQ(View().TopAddress(), 0x00u);
    EXPECT_EQ(FocusedPlace(), Place(0x1F, kColHexByte));

    // PageDown shows the next 32 addresses, same row, same column.
    Focus(0x05, kColName);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(View().TopAddress(), 0x20u);
    EXPECT_EQ(FocusedPlace(), Place(0x25, kColName));
    Key(Qt::Key_PageUp);
    EXPECT_EQ(FocusedPlace(), Place(0x05, kColName));

    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(FocusedPlace(), Place(0xFFF, kColName));
    // The last page starts at 0x1000 - 0x20 = 0xFE0. The scroll bar counts pages, so its value is
    // 0xFE0 / 0x20 = 127.
    EXPECT_EQ(View().TopAddress(), 0xFE0u);
    EXPECT_EQ(qobject_cast<QScrollBar*>(View().FindControl(kPageScrollBarId))->value(), 127);
    Key(Qt::Key_PageDown); // on the last page: the last row
    EXPECT_EQ(FocusedPlace(), Place(0xFFF, kColName));
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(FocusedPlace(), Place(0x000, kColName));
    EXPECT_EQ(View().TopAddress(), 0u);
}

TEST_F(NavigationTest, ReturnStoresAndMovesDownAndEachCellIsAVisitOfItsOwn) {
    Focus(0x14, kColDez); // HwRevision, 8 bit
    auto* pEdit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(pEdit, nullptr);
    pEdit->selectAll();
    QTest::keyClicks(pEdit, QStringLiteral("7"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Document().Image()[0x14], 7);
    EXPECT_EQ(FocusedPlace(), Place(0x15, kColDez));
    // Arriving selects the text, so typing replaces it, as after Tab.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
    // Return was not pressed: the byte is in the image as soon as it is typed.
    EXPECT_EQ(Document().Image()[0x15], 9);
    // Two cells, two steps to undo.
    Trigger(CommandId::kEditUndo);
    // Undo takes back only the stay in this cell and returns the example's byte 0x01. The 7 stored
    // in the cell before remains.
    EXPECT_EQ(Document().Image()[0x15], 0x01);
    EXPECT_EQ(Document().Image()[0x14], 7);
}

TEST_F(NavigationTest, TabReachesTheCheckedTypeTheSignedAndByteOrderBoxes) {
    // BaudRate is a 32-bit number: Tab enters the type radios at "32 Bit".
    Focus(0x04, kColName);
    std::vector<int> columns;
    for (int i = 0; i < 8; ++i) {
        Key(Qt::Key_Tab);
        columns.push_back(RowCellOfId(QApplication::focusWidget()->objectName().toInt())->nColumn);
    }
    EXPECT_EQ(columns, (std::vector<int>{kColType32, kColSigned, kColLittleEndian, kColChar,
                                         kColHexByte, kColDez, kColHex, kColName}));
    // A click on another type moves the stop with it; Shift+Tab comes back to it.
    Focus(0x08, kColName);
    Key(Qt::Key_Tab);
    EXPECT_EQ(FocusedPlace(), Place(0x08, kColType8));
    QTest::mouseClick(CellOf(View(), 0x08, kColTypeFloat), Qt::LeftButton);
    ProcessEvents();
    Focus(0x08, kColSigned);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(FocusedPlace(), Place(0x08, kColTypeFloat));
}

TEST_F(NavigationTest, TheWheelOverTheRowsTurnsPagesAndKeepsTheFocusedColumn) {
    Focus(0x16, kColHexByte);
    // A different cell from the focused one, because the wheel acts on what is under the mouse
    // while the focus has to keep its own column.
    QWidget* pCell = View().FindControl(RowCellId(10, kColWord));
    // One notch of a wheel is an angle of 120, and a negative angle turns towards higher
    // addresses. The event goes to the cell, where it would arrive under a real mouse, and has to
    // find its way to the view.
    const auto turn = [&](int nAngle) {
        const QPointF position(5, 5);
        QWheelEvent wheel(position, pCell->mapToGlobal(position), QPoint(), QPoint(0, nAngle),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pCell, &wheel);
        ProcessEvents();
    };
    // One notch is one page: the top goes from 0x00 to 0x20 and the focus from 0x16 to 0x36. The
    // two notches after it lead to 0x60, and the two halves of 60 add up to one page back, to
    // 0x40.
    turn(-120);
    EXPECT_EQ(View().TopAddress(), 0x20u);
    EXPECT_EQ(FocusedPlace(), Place(0x36, kColHexByte));
    turn(-240);
    EXPECT_EQ(View().TopAddress(), 0x60u);
    turn(60); // half a notch does nothing yet
    EXPECT_EQ(View().TopAddress(), 0x60u);
    turn(60);
    EXPECT_EQ(View().TopAddress(), 0x40u);
    // Ten notches would go back 10 x 0x20 = 0x140 from 0x40; the view stops at 0.
    turn(1200);
    EXPECT_EQ(View().TopAddress(), 0u);
}

TEST_F(NavigationTest, GoToAddressTakesHexOrDecimalAndRefusesAddressesOutsideTheImage) {
    Trigger(CommandId::kGoToAddress);
    // Trigger returns while the dialog is still open, so the test can fill it in directly. The
    // same pointer is used for the second opening: the dialog is hidden when it is done, not
    // deleted.
    CGoToAddressDlg* pDialog = Frame().NavigationCommands().GoToDialog();
    ASSERT_NE(pDialog, nullptr);
    ASSERT_TRUE(pDialog->isVisible());
    EXPECT_EQ(pDialog->AddressField().accessibleName(), QStringLiteral("Adresse"));

    const auto enter = [&](const QString& strText) {
        pDialog->AddressField().setText(strText);
        QTest::keyClick(&pDialog->AddressField(), Qt::Key_Return);
        ProcessEvents();
    };
    // Without a prefix the text is read as hexadecimal: 0x1000 is one past the last address 0xFFF.
    // The dialog stays open and shows the reason.
    enter(QStringLiteral("1000"));
    EXPECT_TRUE(pDialog->isVisible());
    EXPECT_TRUE(pDialog->ReasonLabel().isVisible());
    EXPECT_TRUE(pDialog->ReasonLabel().text().contains(QStringLiteral("außerhalb des Abbilds")))
        << pDialog->ReasonLabel().text().toStdString();
    enter(QStringLiteral("0x100"));
    EXPECT_FALSE(pDialog->isVisible());
    EXPECT_EQ(View().TopAddress(), 0x100u);
    EXPECT_EQ(FocusedPlace(), Place(0x100, kColDez));

    Trigger(CommandId::kGoToAddress);
    pDialog->DecimalRadio().setChecked(true);
    // 4095 is 0xFFF when read as decimal. Read as hexadecimal it would lie outside the image.
    enter(QStringLiteral("4095"));
    EXPECT_EQ(FocusedPlace(), Place(0xFFF, kColDez));
}

TEST_F(NavigationTest, FindVariableFindsAnyPartOfANameOnAnyPageAndGoesOnWithF3) {
    VariableDescriptor limit = Document().Variable(0x700);
    std::strcpy(limit.szName, "TEMPLIMIT");
    Document().SetVariable(0x700, limit);
    Focus(0x00, kColName);

    Trigger(CommandId::kFindVariable);
    CFindDlg* pDialog = Frame().NavigationCommands().FindDialog();
    ASSERT_NE(pDialog, nullptr);
    pDialog->SearchField().setText(QStringLiteral("templ"));
    QTest::mouseClick(&pDialog->NextButton(), Qt::LeftButton);
    ProcessEvents();
    EXPECT_FALSE(pDialog->isVisible());
    EXPECT_EQ(View().TopAddress(), 0x700u);
    EXPECT_EQ(FocusedPlace(), Place(0x700, kColName));

    // "temp" finds TempScale, then wraps round to TEMPLIMIT, and back.
    Trigger(CommandId::kFindVariable);
    pDialog->SearchField().setText(QStringLiteral("temp"));
    QTest::mouseClick(&pDialog->NextButton(), Qt::LeftButton);
    ProcessEvents();
    EXPECT_EQ(FocusedPlace(), Place(0x18, kColName));
    Trigger(CommandId::kFindNext);
    EXPECT_EQ(FocusedPlace(), Place(0x700, kColName));
    Trigger(CommandId::kFindPrevious);
    EXPECT_EQ(FocusedPlace(), Place(0x18, kColName));

    Trigger(CommandId::kFindVariable);
    pDialog->SearchField().setText(QStringLiteral("Druck"));
    QTest::mouseClick(&pDialog->NextButton(), Qt::LeftButton);
    ProcessEvents();
    EXPECT_TRUE(pDialog->isVisible());
    EXPECT_EQ(pDialog->ReasonLabel().text(),
              QStringLiteral("Keine Variable mit „Druck“ im Namen."));
    pDialog->reject();
}

TEST_F(NavigationTest, AClickOrReturnOnAHexRecordGoesToItsFirstAddress) {
    auto* pPane = qobject_cast<QPlainTextEdit*>(View().FindControl(kHexPaneId));
    ASSERT_NE(pPane, nullptr);
    const QTextBlock second = pPane->document()->findBlockByNumber(1);
    // In a hex record the first byte is the length and the next two are the address: 10, 0010, 00
    // means 16 bytes from 0x0010. That is the address the click has to reach.
    ASSERT_TRUE(second.text().startsWith(QStringLiteral(":10001000")));
    // cursorRect works in viewport coordinates, so the click is sent to the viewport and not to
    // the text widget itself.
    const QRect line = pPane->cursorRect(QTextCursor(second));
    QTest::mouseClick(pPane->viewport(), Qt::LeftButton, Qt::NoModifier, line.center());
    ProcessEvents();
    EXPECT_EQ(FocusedPlace(), Place(0x10, kColDez));

    // The end record leads nowhere; Return on the first record to 0000.
    Key(Qt::Key_PageDown);
    // PageDown has moved the view to 0x20, so reaching 0 is a real move. Key sends to the focused
    // widget, so the pane needs the focus first, and its text cursor then decides which record
    // Return follows.
    pPane->setFocus();
    pPane->setTextCursor(QTextCursor(pPane->document()->firstBlock()));
    Key(Qt::Key_Return);
    EXPECT_EQ(View().TopAddress(), 0u);
    EXPECT_EQ(FocusedPlace(), Place(0x00, kColDez));
}

TEST_F(NavigationTest, StatusBarNamesTheFocusedAddressVariableTypeAndFormatFile) {
    Focus(0x04, kColDez);
    EXPECT_EQ(StatusField("PositionPane"),
              QStringLiteral("0004 BaudRate · 32 Bit ohne Vorzeichen, Little Endian"));
    // The image's own format, changed by the names above.
    EXPECT_EQ(StatusField("FormatPane"), QStringLiteral("Format: calibration.HexFormat *"));
    // Same column, 0x04 + 0x20 = 0x24. This address has no name and the built-in type, and the
    // text for a single byte leaves out the byte order.
    Key(Qt::Key_PageDown);
    EXPECT_EQ(StatusField("PositionPane"),
              QStringLiteral("0024 (ohne Namen) · 8 Bit mit Vorzeichen"));
    // A change of type shows at once.
    VariableDescriptor variable = Document().Variable(0x24);
    // The type is changed through the document while the focus stays put, so the pane has to
    // follow the document and not just focus changes. Type 3 is the float that TempScale uses too.
    variable.nType = 3;
    Document().SetVariable(0x24, variable);
    ProcessEvents();
    EXPECT_TRUE(StatusField("PositionPane").endsWith(QStringLiteral("float, Little Endian")))
        << StatusField("PositionPane").toStdString();
}

// A firmware's name has no bound: the pane shows the start of one of 8 MB in one line,
// its tooltip more, a screen reader all of it, and acting characters show as escapes.
TEST_F(NavigationTest, AHugeNameIsElidedInTheStatusBarAndWholeForAScreenReader) {
    CLayout layout;
    CLayoutEntry entry;
    entry.strName = "<b>\x1B[2J\u202E" + std::string(8'000'000, 'n');
    entry.nAddress = 0x04;
    entry.nBytes = 4;
    entry.kind = LayoutKind::Uint;
    layout.entries.push_back(entry);
    Document().SetFormatTableAndLayout(Document().FormatTable(), layout);
    ProcessEvents();
    Focus(0x04, kColDez);

    auto* pPane = Frame().statusBar()->findChild<QLabel*>(QStringLiteral("PositionPane"));
    const QString strShown = StatusField("PositionPane");
    EXPECT_TRUE(strShown.startsWith(QStringLiteral("0004 <b>\\x1B[2J\\u202Ennn")))
        << strShown.left(100).toStdString();
    EXPECT_TRUE(strShown.endsWith(QChar(0x2026)));
    EXPECT_LE(pPane->sizeHint().width(), Frame().statusBar()->width());
    EXPECT_GT(pPane->accessibleDescription().size(), 8'000'000);
    EXPECT_LT(pPane->toolTip().size(), 11'000);
}

TEST_F(NavigationTest, AWideWindowGivesTheValueCellsRoomForEveryDigit) {
    // A double beside the example's float.
    Document().SetVariable(0x1C, VariableDescriptor{4, 1, 1, "Faktor"});
    // In little-endian order this is 0x3FD5555555555555, the double nearest to one third. Its
    // eight bytes fill 0x1C to 0x23 and so reach past the first page.
    const std::uint8_t third[] = {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0xD5, 0x3F};
    Document().SetBytes(0x1C, third);
    ProcessEvents();
    const QWidget* pFloat = CellOf(View(), 0x18, kColFloat);
    // Kept as the width at normal size, to compare with both the wide window and the return from
    // it. pFloat stays the same widget throughout.
    const int nTemplateWidth = pFloat->width();
    EXPECT_EQ(nTemplateWidth, kRowColumnTable[kColFloat].nWidth);

    // Too low for all 32 rows: the vertical scroll bar's room is left to it.
    Frame().resize(1600, 700);
    Frame().ActiveChildFrame()->showMaximized();
    ProcessEvents();
    EXPECT_GT(pFloat->width(), nTemplateWidth);
    EXPECT_TRUE(View().verticalScrollBar()->isVisible());
    EXPECT_FALSE(View().horizontalScrollBar()->isVisible());
    EXPECT_EQ(pFloat->property("text").toString(), QStringLiteral("0.9875"));
    EXPECT_EQ(CellOf(View(), 0x1C, kColHex)->property("text").toString(),
              QStringLiteral("3FD5555555555555"));
    // Sixteen digits in the cell, not cut by its edge.
    const auto* pHex = qobject_cast<const QLineEdit*>(CellOf(View(), 0x1C, kColHex));
    EXPECT_LE(pHex->fontMetrics().horizontalAdvance(pHex->text()) + 6, pHex->width());
    // The length counts characters, so the decimal separator and the digit before it are included.
    EXPECT_GE(CellOf(View(), 0x1C, kColDez)->property("text").toString().size(), 16);
    // Integer hex cells show every digit of their type.
    EXPECT_EQ(CellOf(View(), 0x04, kColHex)->property("text").toString(),
              QStringLiteral("0001C200"));
    EXPECT_EQ(CellOf(View(), 0x14, kColHex)->property("text").toString(), QStringLiteral("03"));

    // Back to its own size, every cell stands where the template has it.
    Frame().ActiveChildFrame()->showNormal();
    // The frame has to leave the maximised state before it can be given a size of its own.
    Frame().ActiveChildFrame()->ResizeToFit(Frame().MdiArea().viewport()->size());
    ProcessEvents();
    EXPECT_EQ(pFloat->width(), nTemplateWidth)
        << "viewport " << View().viewport()->width() << " hint " << View().sizeHint().width()
        << " frame " << Frame().ActiveChildFrame()->width() << " max "
        << Frame().ActiveChildFrame()->isMaximized();
}

TEST_F(NavigationTest, EveryPaneOfATwoByTwoSplitShowsRowsToEditIn) {
    Frame().resize(1400, 1000);
    CChildFrame* pFrame = Frame().ActiveChildFrame();
    pFrame->showMaximized();
    ProcessEvents();
    CDynamicSplitter& splitter = Splitter();
    // One bar splits the height and the other the width, which gives four panes, each with its own
    // view of the same document.
    splitter.MoveRowBar(splitter.height() / 2);
    splitter.MoveColumnBar(splitter.width() / 2);
    ProcessEvents();
    ASSERT_EQ(splitter.Panes().size(), 4);
    // Raised before each use, so the panes type 11, 12, 13 and 14. As every value is new, a pane
    // whose input got lost would leave the previous one in the image and be noticed.
    std::uint8_t nValue = 10;
    for (QWidget* pPane : splitter.Panes()) {
        auto* pView = qobject_cast<CQuarnelstoneView*>(pPane);
        QWidget* pCell = CellOf(*pView, 0x04, kColDez);
        // The cell is mapped into the viewport's coordinates to be compared with it. Only the top
        // left corner has to be visible, since a narrow pane may cut off the rest; the click at
        // (5, 5) lands near that corner.
        const QRect cell(pCell->mapTo(pView->viewport(), QPoint(0, 0)), pCell->size());
        EXPECT_TRUE(pView->viewport()->rect().contains(cell.topLeft()))
            << "pane at " << pPane->x() << "," << pPane->y();
        QTest::mouseClick(pCell, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        auto* pEdit = qobject_cast<QLineEdit*>(pCell);
        pEdit->selectAll();
        QTest::keyClicks(pEdit, QString::number(++nValue));
        EXPECT_EQ(Document().Image()[0x04], nValue);
    }
}

} // namespace
