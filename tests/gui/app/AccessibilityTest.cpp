#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "AppTestSupport.h"
#include "app/CChildFrame.h"
#include "app/CDocManager.h"
#include "app/CDynamicSplitter.h"
#include "app/CNavigationCommands.h"
#include "app/CNavigationDialogs.h"
#include "document/CQuarnelstoneDoc.h"
#include "res/CommandIds.h"
#include "rows/RowColumns.h"
#include "view/CQuarnelstoneView.h"
#include "view/FormTemplate.h"

namespace {

QString AccessibleName(QObject* pObject) {
    QAccessibleInterface* pInterface = QAccessible::queryAccessibleInterface(pObject);
    return pInterface ? pInterface->text(QAccessible::Name) : QString();
}

// The program with the example calibration block, as a screen reader sees it. The
// offscreen platform has no accessibility bridge to announce changes through: that they
// reach a screen reader is tried under X, through AT-SPI (scripts/keyboard-check).
class AccessibilityTest : public AppTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartApp({QStringLiteral(QUARNELSTONE_EXAMPLES_DIR "/calibration.hex")}));
        Frame().show();
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        ProcessEvents();
    }

    CQuarnelstoneView& View() {
        return *qobject_cast<CQuarnelstoneView*>(Frame().ActiveChildFrame()->Splitter().Pane(0, 0));
    }
    QLineEdit* Cell(std::uint32_t nAddress, int nColumn) {
        View().FocusAddress(nAddress, nColumn);
        ProcessEvents();
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }
    QLabel& StatusField(const char* pszName) {
        return *Frame().statusBar()->findChild<QLabel*>(QString::fromLatin1(pszName));
    }
};

TEST_F(AccessibilityTest, TheRowFieldAndEveryRefusalAreHeardAsTheirText) {
    // The status bar's row field is named by the place.
    QLabel& position = StatusField("PositionPane");
    Cell(0x04, kColDez);
    EXPECT_TRUE(position.text().startsWith(QStringLiteral("0004 calibration.baudRate")))
        << position.text().toStdString();
    EXPECT_EQ(AccessibleName(&position), position.text());
    EXPECT_EQ(position.accessibleDescription(), QStringLiteral("Position"));

    // A refused value: the message the bar paints is its name while it stands, and is
    // gone once the cell is left.
    QStatusBar& bar = *Frame().statusBar();
    QLineEdit* pRevision = Cell(0x14, kColDez);
    ASSERT_NE(pRevision, nullptr);
    QTest::keyClicks(pRevision, QStringLiteral("300"));
    ProcessEvents();
    EXPECT_TRUE(bar.currentMessage().contains(QStringLiteral("passt nicht in 8 Bit")))
        << bar.currentMessage().toStdString();
    EXPECT_EQ(AccessibleName(&bar), bar.currentMessage());
    QTest::keyClick(pRevision, Qt::Key_Tab);
    ProcessEvents();
    EXPECT_EQ(bar.currentMessage(), QString());
    EXPECT_EQ(AccessibleName(&bar), StatusField("MessagePane").text());

    // The go-to dialog's refusal.
    Trigger(CommandId::kGoToAddress);
    CGoToAddressDlg* pGoTo = Frame().NavigationCommands().GoToDialog();
    QTest::keyClicks(&pGoTo->AddressField(), QStringLiteral("xyz"));
    QTest::keyClick(&pGoTo->AddressField(), Qt::Key_Return);
    ProcessEvents();
    EXPECT_FALSE(pGoTo->ReasonLabel().text().isEmpty());
    EXPECT_EQ(AccessibleName(&pGoTo->ReasonLabel()), pGoTo->ReasonLabel().text());
    pGoTo->reject();

    // The find dialog's, and the same without the dialog (F3), in the status bar.
    Trigger(CommandId::kFindVariable);
    CFindDlg* pFind = Frame().NavigationCommands().FindDialog();
    pFind->SearchField().setText(QStringLiteral("xyz"));
    QTest::keyClick(&pFind->SearchField(), Qt::Key_Return);
    ProcessEvents();
    const QString strNotFound = QStringLiteral("Keine Variable mit „xyz“ im Namen.");
    EXPECT_EQ(AccessibleName(&pFind->ReasonLabel()), strNotFound);
    pFind->reject();
    ProcessEvents();
    Trigger(CommandId::kFindNext);
    EXPECT_EQ(AccessibleName(&bar), strNotFound);
}

TEST_F(AccessibilityTest, EveryControlOfTheWindowHasAName) {
    // Toolbar buttons by the command's plain name, without its keys.
    for (QToolButton* pButton : Frame().ToolBar().findChildren<QToolButton*>()) {
        if (!pButton->defaultAction())
            continue; // the bar's own extension button
        const QString strName = AccessibleName(pButton);
        EXPECT_FALSE(strName.isEmpty()) << pButton->defaultAction()->objectName().toStdString();
        EXPECT_FALSE(strName.contains(u'\t')) << strName.toStdString();
    }
    QAction* pHelp = Action(CommandId::kContextHelp);
    EXPECT_EQ(AccessibleName(Frame().ToolBar().widgetForAction(pHelp)), QStringLiteral("Hilfe"));
    EXPECT_EQ(AccessibleName(Frame().ToolBar().widgetForAction(Action(CommandId::kFileNew))),
              QStringLiteral("Neu"));

    EXPECT_EQ(AccessibleName(View().FindControl(kHexPaneId)), QStringLiteral("HEX-Text"));
    // The lock-key fields also while the key is off.
    for (const char* pszKey : {"CAP", "NUM", "SCRL"})
        EXPECT_FALSE(AccessibleName(&StatusField(pszKey)).isEmpty()) << pszKey;
    // The two "c" captions say which is the character and which the byte.
    QStringList captions;
    for (QLabel* pLabel : View().widget()->findChildren<QLabel*>())
        if (pLabel->text() == QStringLiteral("c"))
            captions.append(AccessibleName(pLabel));
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"Byte hex", "Zeichen"}));
}

TEST_F(AccessibilityTest, AtEightHundredBySixHundredTheStatusBarFieldsGiveWay) {
    Cell(0x04, kColDez);
    Frame().resize(800, 600);
    ProcessEvents();
    EXPECT_LE(Frame().width(), 800);
    QStatusBar& bar = *Frame().statusBar();
    for (QWidget* pField : bar.findChildren<QLabel*>()) {
        if (pField->isVisible()) {
            EXPECT_LE(pField->geometry().right(), bar.width())
                << pField->objectName().toStdString();
        }
    }
    // The row field is cut, not lost: a screen reader still hears all of it.
    QLabel& position = StatusField("PositionPane");
    EXPECT_LT(position.width(), position.sizeHint().width());
    EXPECT_EQ(AccessibleName(&position), position.text());
}

using KeysTest = AccessibilityTest;

TEST_F(KeysTest, ControlPlusAndMinusStepTheValueLikeTheButtons) {
    CQuarnelstoneDoc& document = *Frame().ActiveDocument();
    QLineEdit* pRevision = Cell(0x14, kColDez); // hwRevision, 8 bits without a sign: 3
    ASSERT_NE(pRevision, nullptr);
    const std::uint8_t nStart = document.Image()[0x14];
    const struct {
        const char* pszKeys;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int nDelta;
    } cases[] = {
        {"Ctrl++", Qt::Key_Plus, Qt::ControlModifier, 1},
        {"Ctrl+Shift++ (a US keyboard)", Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 2},
        {"Ctrl+- on the keypad", Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 1},
        {"Ctrl+-", Qt::Key_Minus, Qt::ControlModifier, 0},
    };
    for (const auto& c : cases) {
        QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
        ProcessEvents();
        EXPECT_EQ(document.Image()[0x14], nStart + c.nDelta) << c.pszKeys;
    }
    // The focus stayed in the cell throughout, and "-" alone is typed there.
    EXPECT_EQ(QApplication::focusWidget(), pRevision);
    QTest::keyClick(pRevision, Qt::Key_Minus);
    EXPECT_TRUE(pRevision->text().contains(u'-')) << pRevision->text().toStdString();
}

TEST_F(KeysTest, TwoFilesOfOneNameAreToldApartByTheirFolders) {
    QDir(m_dir.path()).mkpath(QStringLiteral("a/board"));
    QDir(m_dir.path()).mkpath(QStringLiteral("b/board"));
    QDir(m_dir.path()).mkpath(QStringLiteral("c"));
    const QString strFirst = WriteFile(QStringLiteral("a/board/eeprom.hex"), kSampleHex);
    const QString strSecond = WriteFile(QStringLiteral("b/board/eeprom.hex"), kSampleHex);
    const QString strThird = WriteFile(QStringLiteral("c/eeprom.hex"), kSampleHex);
    CDocManager& manager = Frame().DocManager();
    const auto titles = [&] {
        QStringList list;
        for (CChildFrame* pFrame : manager.Frames())
            list.append(pFrame->windowTitle().remove(QStringLiteral("[*]")));
        return list;
    };
    ASSERT_TRUE(manager.OpenDocumentFile(strFirst));
    EXPECT_EQ(titles().last(), QStringLiteral("eeprom.hex"));
    ASSERT_TRUE(manager.OpenDocumentFile(strSecond));
    EXPECT_EQ(titles().mid(1), (QStringList{"eeprom.hex (a/board)", "eeprom.hex (b/board)"}));
    ASSERT_TRUE(manager.OpenDocumentFile(strThird));
    EXPECT_EQ(titles().mid(1),
              (QStringList{"eeprom.hex (a/board)", "eeprom.hex (b/board)", "eeprom.hex (c)"}));
    EXPECT_TRUE(Frame().windowTitle().contains(QStringLiteral("eeprom.hex (c)")))
        << Frame().windowTitle().toStdString();
    // Once one is closed, the names that no longer clash lose their folder again.
    Trigger(CommandId::kFileClose);
    Frame().MdiArea().setActiveSubWindow(manager.Frames().at(1));
    Trigger(CommandId::kFileClose);
    EXPECT_EQ(titles().mid(1), (QStringList{"eeprom.hex"}));
}

} // namespace
