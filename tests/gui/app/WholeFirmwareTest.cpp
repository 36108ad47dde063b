/*
 * Checks the opening of a HEX file that holds a whole firmware, where the user must choose which
 * part of the address space to edit as EEPROM. The tests give the answers to the program's
 * questions in advance, open the file through the application, and compare the window, the
 * messages and the saved bytes with texts written out by hand. One test covers the size of a
 * document window when a message appears during the start, and the last uses the choice dialog
 * alone.
 */
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "AppTestSupport.h"
#include "app/CChildFrame.h"
#include "app/CDocManager.h"
#include "app/CDynamicSplitter.h"
#include "app/CEepromWindowDlg.h"
#include "document/CQuarnelstoneDoc.h"
#include "res/CommandIds.h"
#include "rows/RowColumns.h"
#include "view/CQuarnelstoneView.h"

namespace {

// Flash at 0x0000, four EEPROM bytes at 0x810000, as avr-objcopy writes a whole firmware.
constexpr char kFlashRecord[] = ":100000000C9434000C9446000C9446000C9446006A\r\n";
// The first record sets the upper 16 address bits to 0081, so the data record's offset 0000 means
// address 0x810000.
constexpr char kEepromRecords[] = ":02000004008179\r\n:0400000001020304F2\r\n:00000001FF\r\n";

// A file that cannot be read gives an empty array, which fails the comparison with the expected
// text.
QByteArray ReadAll(const QString& strPath) {
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class WholeFirmwareTest : public AppTest {
protected:
    // The cell with the decimal value of the first row, or null if the pane is no view or has no
    // such line edit. A document window must be active.
    QLineEdit* FirstDezCell() {
        auto* pView =
            qobject_cast<CQuarnelstoneView*>(Frame().ActiveChildFrame()->Splitter().Pane(0, 0));
        return pView ? qobject_cast<QLineEdit*>(pView->FindControl(RowCellId(0, kColDez)))
                     : nullptr;
    }
};

TEST_F(WholeFirmwareTest, OpensTheChosenWindowAndSavesItBackIntoTheWholeFile) {
    const QString strPath =
        WriteFile(QStringLiteral("firmware.hex"), QByteArray(kFlashRecord) + kEepromRecords);
    ASSERT_TRUE(StartApp());
    Frame().show();
    // Set before the file is opened, because the question is asked inside OpenDocumentFile.
    m_dialogs.m_windowAnswers = {CEepromWindowChoice{kAvrEepromBase}};

    ASSERT_NE(Frame().DocManager().OpenDocumentFile(strPath), nullptr);
    ProcessEvents();

    ASSERT_EQ(m_dialogs.m_windowQuestions.size(), 1u);
    EXPECT_EQ(m_dialogs.m_windowQuestions[0].first, QStringLiteral("firmware.hex"));
    // The 4 bytes at 0x810000 come first; the second offer starts at the lowest data in the file,
    // the 16 bytes of the flash record at 0.
    const std::vector<CEepromWindowOffer> expectedOffers = {{EepromWindowKind::kAvr, 0x810000, 4},
                                                            {EepromWindowKind::kLowestData, 0, 16}};
    EXPECT_EQ(m_dialogs.m_windowQuestions[0].second, expectedOffers);
    EXPECT_TRUE(Frame().ActiveChildFrame()->windowTitle().contains(
        QStringLiteral("firmware.hex – EEPROM-Fenster ab 0x810000")))
        << Frame().ActiveChildFrame()->windowTitle().toStdString();
    EXPECT_TRUE(m_dialogs.m_information.isEmpty()) << "the flash is no loss worth a box";

    QLineEdit* pCell = FirstDezCell();
    ASSERT_NE(pCell, nullptr);
    EXPECT_EQ(pCell->text(), QStringLiteral("1"));
    pCell->selectAll();
    // 171 is AB in hex, the byte expected in the saved file.
    QTest::keyClicks(pCell, QStringLiteral("171"));
    Trigger(CommandId::kFileSave);

    EXPECT_TRUE(m_dialogs.m_errors.isEmpty());
    // Only the edited byte and its checksum differ: 04 + AB + 02 + 03 + 04 is B8, and 100 - B8
    // gives 48. The flash record must come back unchanged although it lies outside the window.
    EXPECT_EQ(ReadAll(strPath), QByteArray(kFlashRecord) +
                                    ":02000004008179\r\n:04000000AB02030448\r\n:00000001FF\r\n");
}

TEST_F(WholeFirmwareTest, CancelLeavesTheFileUnopened) {
    const QString strPath =
        WriteFile(QStringLiteral("firmware.hex"), QByteArray(kFlashRecord) + kEepromRecords);
    ASSERT_TRUE(StartApp());
    const std::size_t nBefore = Frame().DocManager().Documents().size();
    // An empty answer stands for a cancelled question: no document is returned, none is added.
    m_dialogs.m_windowAnswers = {std::nullopt};

    EXPECT_EQ(Frame().DocManager().OpenDocumentFile(strPath), nullptr);
    ProcessEvents();
    EXPECT_EQ(Frame().DocManager().Documents().size(), nBefore);
}

// A file named on the command line opens before the main window shows; the message
// box's event loop then ran the window's first sizing while the area had no size yet.
TEST_F(WholeFirmwareTest, TheDocumentWindowKeepsItsSizeWhenAMessageAppears) {
    // One byte at address 0x20. The second file writes that address twice, which is what brings up
    // the message.
    const QString strPlain = WriteFile(QStringLiteral("glatt.hex"), ":0100200011CE\r\n:00000001FF");
    const QString strTwice =
        WriteFile(QStringLiteral("doppelt.hex"), ":0100200011CE\r\n:0100200022BD\r\n:00000001FF");
    // Turns the event loop while a message is shown, as a real box would.
    m_dialogs.m_whileShown = [] { ProcessEvents(); };
    // Starts the program with one file, measures its document window and stops it again, so both
    // files meet a fresh start. The lambda returns a value, which rules out the ASSERT macros
    // here.
    const auto sizeAfterStart = [this](const QString& strPath) {
        EXPECT_TRUE(StartApp({strPath}));
        ProcessEvents();
        const QSize size = Frame().ActiveChildFrame()->size();
        StopApp();
        return size;
    };

    const QSize plain = sizeAfterStart(strPlain);
    const QSize withMessage = sizeAfterStart(strTwice);

    // One message for two starts: the plain file causes none, so the two sizes really compare a
    // start without a box to one with it.
    EXPECT_EQ(m_dialogs.m_information.size(), 1);
    EXPECT_EQ(withMessage, plain);
    // Equal sizes alone would also hold if both windows had collapsed.
    EXPECT_GT(plain.width(), 300);
}

TEST(EepromWindowDlgTest, TakesATypedAddressOnlyWhenItIsAWindow) {
    CEepromWindowDlg dialog(QStringLiteral("fw.hex"), {{EepromWindowKind::kAvr, 0x810000, 4}});
    auto* pOk = dialog.findChild<QPushButton*>();
    auto* pAddress = dialog.findChild<QLineEdit*>(QStringLiteral("CustomAddress"));
    auto* pAsRead = dialog.findChild<QRadioButton*>(QStringLiteral("AsRead"));
    ASSERT_NE(pAddress, nullptr);
    ASSERT_NE(pAsRead, nullptr);
    // The offered window is selected from the start, so the dialog has a valid answer before any
    // input.
    ASSERT_TRUE(dialog.Choice().has_value());
    EXPECT_EQ(dialog.Choice()->windowBase, std::optional<std::uint32_t>(0x810000));

    // Typing replaces the selected offer as the answer. This number is well formed but not
    // accepted as a window, so there is no choice at all, and the dialog does not fall back to the
    // offer.
    QTest::keyClicks(pAddress, QStringLiteral("0x81F001"));
    EXPECT_FALSE(dialog.Choice().has_value());
    EXPECT_FALSE(pOk->isEnabled());
    pAddress->clear();
    QTest::keyClicks(pAddress, QStringLiteral("0x820000"));
    ASSERT_TRUE(dialog.Choice().has_value());
    EXPECT_EQ(dialog.Choice()->windowBase, std::optional<std::uint32_t>(0x820000));
    EXPECT_TRUE(pOk->isEnabled());

    QTest::mouseClick(pAsRead, Qt::LeftButton);
    ASSERT_TRUE(dialog.Choice().has_value());
    // Two kinds of empty must be kept apart: no Choice means that there is no valid answer, while
    // a Choice without a windowBase is the valid answer to take the file as it is read.
    EXPECT_EQ(dialog.Choice()->windowBase, std::nullopt);
}

} // namespace
