#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTreeView>

#include "AppTestSupport.h"
#include "app/CChildFrame.h"
#include "app/CComparePanel.h"
#include "app/CDynamicSplitter.h"
#include "document/CQuarnelstoneDoc.h"
#include "res/CommandIds.h"
#include "rows/RowColumns.h"
#include "view/CQuarnelstoneView.h"

namespace {

const QString kExamples = QStringLiteral(QUARNELSTONE_EXAMPLES_DIR);

// The names the batch tool's diff lists for the pair, the truth the panel must match.
QStringList DiffNames(const QString& strA, const QString& strB) {
    QProcess diff;
    diff.start(QStringLiteral(QUARNELSTONE_CLI_EXECUTABLE), {QStringLiteral("diff"), strA, strB});
    EXPECT_TRUE(diff.waitForFinished(30000));
    QStringList names;
    const QStringList lines = QString::fromUtf8(diff.readAllStandardOutput()).split(u'\n');
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (!lines[i].isEmpty())
            names.append(lines[i].section(u'\t', 1, 1));
    return names;
}

// The example calibration block compared with its factory block.
class CompareTest : public AppTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartApp({kExamples + QStringLiteral("/calibration.hex")}));
        Frame().show();
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        ProcessEvents();
    }

    void CompareWith(const QString& strFile) {
        m_dialogs.m_openAnswers = {kExamples + "/" + strFile};
        Trigger(CommandId::kWindowCompare);
    }

    CChildFrame& Window() { return *Frame().ActiveChildFrame(); }
    CComparePanel& Panel() { return *Window().Comparison(); }
    QAbstractItemModel& Lines() { return *Panel().List().model(); }
    CQuarnelstoneView& View() {
        return *qobject_cast<CQuarnelstoneView*>(Window().Splitter().Pane(0, 0));
    }
    static QWidget* CellOf(CQuarnelstoneView& view, std::uint32_t nAddress, int nColumn) {
        view.ShowPage(nAddress / kRowsPerPage * kRowsPerPage);
        return view.FindControl(RowCellId(static_cast<int>(nAddress % kRowsPerPage), nColumn));
    }
    // What the row's mark says to a screen reader: empty for a row without one.
    QString MarkOf(std::uint32_t nAddress, CQuarnelstoneView* pView = nullptr) {
        return CellOf(pView ? *pView : View(), nAddress, kColDez)->accessibleDescription();
    }
    QStringList ListedNames() {
        QStringList names;
        for (int i = 0; i < Lines().rowCount(); ++i)
            names.append(Lines().index(i, 1).data().toString());
        return names;
    }
    void SelectLines(std::initializer_list<int> rows) {
        QItemSelectionModel& selection = *Panel().List().selectionModel();
        selection.clearSelection();
        for (const int nRow : rows)
            selection.select(Lines().index(nRow, 0),
                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QString UndoText() { return Action(CommandId::kEditUndo)->text(); }
};

TEST_F(CompareTest, ListsWhatDiffListsAndMarksTheirRows) {
    CompareWith(QStringLiteral("factory.hex"));
    ASSERT_NE(Window().Comparison(), nullptr);
    const QStringList expected =
        DiffNames(kExamples + "/calibration.hex", kExamples + "/factory.hex");
    ASSERT_EQ(expected.size(), 14);
    EXPECT_EQ(ListedNames(), expected);
    EXPECT_EQ(Panel().Title(), QStringLiteral("Vergleich mit factory.hex: 14 Unterschiede"));
    // The list has the focus, and a line reads as a sentence with both values.
    EXPECT_TRUE(Panel().List().hasFocus());
    EXPECT_EQ(Lines().index(0, 1).data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("calibration.baudRate, 0004: in A 115200 Bd, in B 9600 Bd, weicht ab"));

    // Without the filter every named variable shows; the alike ones unmarked.
    Panel().findChild<QCheckBox*>()->setChecked(false);
    EXPECT_GT(Lines().rowCount(), 14);
    EXPECT_EQ(Lines().index(0, 1).data().toString(), QStringLiteral("calibration.serialNo"));
    EXPECT_EQ(Lines().index(0, 0).data().toString(), QString());
    Panel().findChild<QCheckBox*>()->setChecked(true);
    EXPECT_EQ(Lines().rowCount(), 14);

    EXPECT_EQ(MarkOf(0x04), QStringLiteral("weicht ab; in B: 9600 Bd"));
    EXPECT_EQ(MarkOf(0x00), QString());
    EXPECT_EQ(MarkOf(0x2D), QStringLiteral("weicht ab; in B: ready=1 mode=2 retries=3"));

    // Typed to B's value, the row loses its mark at once and the list its line.
    auto* pDez = qobject_cast<QLineEdit*>(CellOf(View(), 0x04, kColDez));
    pDez->setFocus();
    pDez->selectAll();
    QTest::keyClicks(pDez, QStringLiteral("9600"));
    ProcessEvents();
    EXPECT_EQ(MarkOf(0x04), QString());
    // The checksum over the block still differs, with the other values.
    EXPECT_EQ(Lines().rowCount(), 13);
    EXPECT_EQ(Panel().Title(), QStringLiteral("Vergleich mit factory.hex: 13 Unterschiede"));

    // A window opened later marks the same rows.
    Trigger(CommandId::kWindowNew);
    auto* pSecond =
        qobject_cast<CQuarnelstoneView*>(Frame().ActiveChildFrame()->Splitter().Pane(0, 0));
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(MarkOf(0x08, pSecond), QStringLiteral("weicht ab; in B: 0"));
}

TEST_F(CompareTest, TakesTheSelectedValuesAcrossAsOneStep) {
    CompareWith(QStringLiteral("factory.hex"));
    CQuarnelstoneDoc& document = Window().GetDocument();
    const CEepromImage before = document.Image();
    SelectLines({0, 1}); // the baud rate and the offset's x
    Panel().TakeSelected();
    EXPECT_EQ(document.Image()[0x04], 0x80);
    EXPECT_EQ(document.Image()[0x08], 0x00);
    EXPECT_EQ(Panel().DifferenceCount(), 12U);
    EXPECT_EQ(MarkOf(0x04), QString());
    EXPECT_TRUE(UndoText().startsWith(QStringLiteral("&Rückgängig: 2 Werte aus factory.hex")))
        << UndoText().toStdString();

    Trigger(CommandId::kEditUndo);
    EXPECT_TRUE(document.Image() == before);
    EXPECT_EQ(Panel().DifferenceCount(), 14U);
    EXPECT_EQ(MarkOf(0x04), QStringLiteral("weicht ab; in B: 9600 Bd"));
    Trigger(CommandId::kEditRedo);
    EXPECT_EQ(Panel().DifferenceCount(), 12U);

    // Everything else: A is then the factory block, bit fields and all.
    Panel().TakeAll();
    EXPECT_EQ(Panel().DifferenceCount(), 0U);
    EXPECT_EQ(Lines().rowCount(), 0);
    EXPECT_TRUE(UndoText().startsWith(QStringLiteral("&Rückgängig: 12 Werte aus factory.hex")));
    const QByteArray factory = [] {
        QFile file(kExamples + "/factory.hex");
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }();
    CQuarnelstoneDoc reference;
    reference.SerializeLoad(factory.toStdString());
    EXPECT_TRUE(document.Image() == reference.Image());
}

TEST_F(CompareTest, KeysReachTheListAndGoToTheVariable) {
    CompareWith(QStringLiteral("factory.hex"));
    QTreeView& list = Panel().List();
    ASSERT_TRUE(list.hasFocus());
    // Return on the second line: the focus is in A's row of the offset's x.
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Return);
    ProcessEvents();
    EXPECT_EQ(View().FocusedAddress(), 0x08U);
    // F6 from the only pane goes to the list, and on to the pane again.
    Trigger(CommandId::kNextPane);
    EXPECT_TRUE(list.hasFocus());
    Trigger(CommandId::kNextPane);
    EXPECT_TRUE(View().isAncestorOf(QApplication::focusWidget()));
    Trigger(CommandId::kPrevPane);
    EXPECT_TRUE(list.hasFocus());
}

TEST_F(CompareTest, ReadsAWholeFirmwareThroughItsEepromWindow) {
    m_dialogs.m_windowAnswers = {CEepromWindowChoice{0x810000}};
    CompareWith(QStringLiteral("firmware.hex"));
    ASSERT_NE(Window().Comparison(), nullptr);
    EXPECT_EQ(m_dialogs.m_windowQuestions.size(), 1U);
    // The firmware initialises the block as the factory image holds it.
    EXPECT_EQ(ListedNames(), DiffNames(kExamples + "/calibration.hex", kExamples + "/factory.hex"));
    bool bNamesWindow = false;
    for (const QLabel* pLabel : Panel().findChildren<QLabel*>())
        bNamesWindow |= pLabel->text().contains(QStringLiteral("EEPROM-Fenster ab 0x810000"));
    EXPECT_TRUE(bNamesWindow);

    // Closed, the comparison leaves no mark behind.
    Window().CloseComparison();
    ProcessEvents();
    EXPECT_EQ(MarkOf(0x04), QString());
}

} // namespace
