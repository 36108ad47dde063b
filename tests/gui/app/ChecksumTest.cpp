/*
 * Checks how the program keeps, reports, repairs, finds and declares checksums in an image, with
 * the firmware's own check as the independent judge of the first two tests. The fixture places an
 * image beside its format and layout, and the tests open it in the running program, type into
 * cells or trigger commands, and compare document, window and firmware verdict. Before an undo the
 * focus goes to another cell, because a cell with fresh typing would take the undo for its own
 * text. The layout files must be in place before the document is opened.
 */
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include "AppTestSupport.h"
#include "app/CChecksumDeclareDlg.h"
#include "app/CChildFrame.h"
#include "app/CDocManager.h"
#include "app/CDynamicSplitter.h"
#include "document/CQuarnelstoneDoc.h"
#include "res/CommandIds.h"
#include "rows/RowColumns.h"
#include "view/CQuarnelstoneView.h"

namespace {

// The checked firmware's blocks: calibration.gain at 0x0A, its CRC-16/MODBUS at 0x14;
// the three blocks end at 0x31.
constexpr int kGainRow = 0x0A;
// The stored CRC takes two bytes, low byte first, at 0x14 and 0x15.
constexpr int kCalibrationCrcRow = 0x14;
// A count, not an address: the last byte is 0x31, so 0x31 + 1 = 0x32, which is 50 bytes.
constexpr int kBlockBytes = 0x32;

// A file that cannot be opened gives an empty array and no failure here; it shows up later, when
// the test works with the empty content.
QByteArray ReadAll(const QString& strPath) {
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The folder is a string literal defined by the build and joined to the slash at compile time.
QString Built(const char* pszName) {
    return QStringLiteral(QUARNELSTONE_CHECKED_FIRMWARE_DIR "/") + QString::fromLatin1(pszName);
}

class ChecksumTest : public AppTest {
protected:
    // The image beside its format and layout under the name given, as a user keeps them.
    QString PlaceImage(const QString& strName, const QByteArray& hexText) {
        // The three files differ in their ending alone: "factory" gives factory.HexFormat,
        // factory.HexLayout and factory.hex. The path of the image is the one returned, ready to
        // be opened.
        WriteFile(strName + QStringLiteral(".HexFormat"), ReadAll(Built("checked.HexFormat")));
        WriteFile(strName + QStringLiteral(".HexLayout"), ReadAll(Built("checked.HexLayout")));
        return WriteFile(strName + QStringLiteral(".hex"), hexText);
    }

    // Needs an active child frame. The result is null if the first pane holds another kind of
    // widget.
    CQuarnelstoneView* View() {
        return qobject_cast<CQuarnelstoneView*>(Frame().ActiveChildFrame()->Splitter().Pane(0, 0));
    }

    // Null when the row has no such control or it is not a line edit, so the first use of a cell
    // in a test is checked before it is dereferenced.
    QLineEdit* DezCell(int nRow) {
        return qobject_cast<QLineEdit*>(View()->FindControl(RowCellId(nRow, kColDez)));
    }

    // The last document in the list, which is the one just opened as these tests open a single
    // file. The list must not be empty.
    CQuarnelstoneDoc& Document() { return *Frame().DocManager().Documents().back(); }

    // What the firmware's own start-up check, built for the host, says of these bytes:
    // its exit code, 0 when it accepts every block.
    int FirmwareCheck(const std::uint8_t* pBytes) {
        // Reads exactly kBlockBytes from the pointer, so the image must hold at least 50 bytes.
        // WriteFile has closed the file before the check starts, and a later call overwrites it.
        const QString strImage =
            WriteFile(QStringLiteral("image.bin"),
                      QByteArray(reinterpret_cast<const char*>(pBytes), kBlockBytes));
        QProcess check;
        check.start(Built("checked-firmware-host"), {strImage});
        // The exit code means something only once the process has ended; after ten seconds without
        // an end the failure is recorded here.
        EXPECT_TRUE(check.waitForFinished(10000));
        return check.exitCode();
    }

    // Loads the saved text into a fresh document, so the verdict is about what reached the disk
    // and not about the bytes the open document holds in memory.
    int FirmwareCheckOfFile(const QString& strPath) {
        CQuarnelstoneDoc saved;
        saved.SerializeLoad(ReadAll(strPath).toStdString());
        return FirmwareCheck(saved.Image().data());
    }
};

TEST_F(ChecksumTest, AnEditKeepsTheBlockTheFirmwareAcceptsAndOneUndoTakesBothBack) {
    const QString strPath = PlaceImage(QStringLiteral("factory"), ReadAll(Built("factory.hex")));
    ASSERT_TRUE(StartApp());
    Frame().show();
    ASSERT_NE(Frame().DocManager().OpenDocumentFile(strPath), nullptr);
    ProcessEvents();
    // The factory image has right checksums, so opening it must bring up no message.
    EXPECT_TRUE(m_dialogs.m_information.isEmpty())
        << m_dialogs.m_information.join("\n").toStdString();
    // isVisibleTo asks whether the pane would show if the frame did, so the answer does not depend
    // on the state of the window itself.
    EXPECT_FALSE(Frame().ChecksumPane().isVisibleTo(&Frame()));
    // A copy, taken before the first edit, to measure both the change and the complete undo
    // against.
    const CEepromImage factory = Document().Image();

    // The checksum's own cell takes no input; the value's does.
    ASSERT_NE(DezCell(kCalibrationCrcRow), nullptr);
    EXPECT_FALSE(DezCell(kCalibrationCrcRow)->isEnabled());
    QLineEdit* pGain = DezCell(kGainRow);
    ASSERT_NE(pGain, nullptr);
    EXPECT_EQ(pGain->text(), QStringLiteral("1017"));
    pGain->setFocus();
    // Selected so that the first key replaces the old number; otherwise the digits would be put
    // into 1017.
    pGain->selectAll();
    QTest::keyClicks(pGain, QStringLiteral("1020"));
    ProcessEvents();
    EXPECT_NE(Document().Image()[kCalibrationCrcRow], factory[kCalibrationCrcRow]);
    // The shift binds tighter than the bitwise or, so this is low byte | (high byte << 8): bytes
    // 0x34 and 0x12 would read 0x1234, shown as 4660. It proves that the disabled cell was
    // refreshed along with the image.
    EXPECT_EQ(DezCell(kCalibrationCrcRow)->text().toUInt(),
              Document().Image()[kCalibrationCrcRow] | Document().Image()[kCalibrationCrcRow + 1]
                                                           << 8);
    // No file name is queued, so a save that asked for one would fail the test.
    Trigger(CommandId::kFileSave);
    EXPECT_TRUE(m_dialogs.m_errors.isEmpty());
    EXPECT_EQ(FirmwareCheckOfFile(strPath), 0);

    // Four keystrokes are one step: one undo brings back value and checksum. Another
    // cell has the focus, so that the step is the document's, not the cell's own text.
    DezCell(0)->setFocus();
    ProcessEvents();
    Trigger(CommandId::kEditUndo);
    // The whole image is compared, so a checksum left behind by the undo would show as well as a
    // value.
    EXPECT_EQ(Document().Image(), factory);
    // With all checksums right again there is nothing to recompute, and the command must be off.
    EXPECT_FALSE(Action(CommandId::kRecomputeChecksums)->isEnabled());
}

TEST_F(ChecksumTest, AWrongChecksumIsNamedOnOpeningAndFixedOnlyOnTheUsersCommand) {
    // A byte of the calibration block damaged by hand on the way.
    CQuarnelstoneDoc source;
    source.SerializeLoad(ReadAll(Built("factory.hex")).toStdString());
    // Flipping one bit makes sure that the byte differs whatever it was: 0x00 would become 0x40,
    // and 0x40 would become 0x00. Byte 2 lies in the range 0x00 to 0x13 that the CRC at 0x14
    // covers.
    const std::uint8_t damagedByte = source.Image()[2] ^ 0x40;
    // Leave asks for the stored CRC to stay as it was, so that data and checksum disagree in the
    // file.
    source.SetBytes(2, std::span(&damagedByte, 1), {}, CQuarnelstoneDoc::Checksums::Leave);
    std::string strDamaged;
    // The text is copied, as the view need not outlast the call. The assignment replaces what was
    // there, so it counts on getting the text in one piece.
    source.SerializeStore([&](std::string_view text) {
        strDamaged = text;
        return true;
    });
    const QString strPath =
        PlaceImage(QStringLiteral("damaged"), QByteArray::fromStdString(strDamaged));
    ASSERT_TRUE(StartApp());
    Frame().show();
    ASSERT_NE(Frame().DocManager().OpenDocumentFile(strPath), nullptr);
    ProcessEvents();
    // The firmware must refuse the bytes first; otherwise the messages checked below would prove
    // nothing.
    EXPECT_NE(FirmwareCheck(Document().Image().data()), 0);

    // One message for the whole file, naming the number of wrong checksums and the one concerned.
    ASSERT_EQ(m_dialogs.m_information.size(), 1);
    EXPECT_TRUE(m_dialogs.m_information[0].contains(QStringLiteral("1 Prüfsumme ist falsch")));
    EXPECT_TRUE(
        m_dialogs.m_information[0].contains(QStringLiteral("calibration.crc: gespeichert 0x")));
    EXPECT_TRUE(Frame().ChecksumPane().isVisibleTo(&Frame()));
    EXPECT_EQ(Frame().ChecksumPane().text(), QStringLiteral("1 Prüfsumme(n) falsch"));
    EXPECT_TRUE(Frame().ChecksumPane().toolTip().contains(QStringLiteral("calibration.crc")));
    EXPECT_TRUE(
        DezCell(kCalibrationCrcRow)->toolTip().contains(QStringLiteral("Prüfsumme falsch")));

    // An edit inside the block leaves it wrong: only the command fixes it.
    QLineEdit* pGain = DezCell(kGainRow);
    pGain->setFocus();
    pGain->selectAll();
    QTest::keyClicks(pGain, QStringLiteral("999"));
    ProcessEvents();
    // Had the edit renewed the CRC, the firmware would accept the block and the damage at byte 2
    // would be hidden without the user knowing.
    EXPECT_NE(FirmwareCheck(Document().Image().data()), 0);
    EXPECT_TRUE(Frame().ChecksumPane().isVisibleTo(&Frame()));

    DezCell(0)->setFocus();
    ProcessEvents();
    Trigger(CommandId::kRecomputeChecksums);
    // Accepted means that the checksum fits the bytes as they now are: the damaged byte and the
    // typed 999 are still there. The command renews the checksum and does not restore data.
    EXPECT_EQ(FirmwareCheck(Document().Image().data()), 0);
    EXPECT_FALSE(Frame().ChecksumPane().isVisibleTo(&Frame()));
    EXPECT_TRUE(DezCell(kCalibrationCrcRow)->toolTip().isEmpty());
    // One undo takes the recomputation back, so the firmware's refusal and the warning in the
    // window both return.
    Trigger(CommandId::kEditUndo);
    EXPECT_NE(FirmwareCheck(Document().Image().data()), 0);
    EXPECT_TRUE(Frame().ChecksumPane().isVisibleTo(&Frame()));
}

TEST_F(ChecksumTest, TheSearchOffersTheMostPlausibleChecksumAndDeclaresItAsOneStep) {
    const QString strPath = PlaceImage(QStringLiteral("factory"), ReadAll(Built("factory.hex")));
    ASSERT_TRUE(StartApp());
    Frame().show();
    ASSERT_NE(Frame().DocManager().OpenDocumentFile(strPath), nullptr);
    ProcessEvents();
    // As from the firmware alone, which knows no checksum: the counters' CRC a plain integer.
    CLayout layout = Document().Layout();
    // Kind and checksum data are changed together, since an entry that kept one of them would
    // still be half declared. The bytes in the image stay as they are, which gives the search
    // something to find.
    for (CLayoutEntry& entry : layout.entries)
        if (entry.strName == "counters.crc") {
            entry.kind = LayoutKind::Uint;
            entry.checksum.reset();
        }
    Document().SetLayout(layout);
    ProcessEvents();

    // Set before the trigger, because the question is asked and answered while the command runs.
    m_dialogs.m_bDeclareChecksum = true;
    DezCell(0)->setFocus();
    Trigger(CommandId::kFindChecksum);
    ASSERT_EQ(m_dialogs.m_checksumQuestions.size(), 1);
    // The range 0x16 to 0x25 holds 16 bytes, and the four bytes of the CRC follow directly at 0x26
    // to 0x29.
    EXPECT_TRUE(m_dialogs.m_checksumQuestions[0].contains(
        QStringLiteral("CRC-32/ISO-HDLC über 0x0016 bis 0x0025, gespeichert an 0x0026")))
        << m_dialogs.m_checksumQuestions[0].toStdString();
    const CLayoutEntry* pDeclared = Document().Layout().FindByName("counters.crc");
    ASSERT_NE(pDeclared, nullptr);
    EXPECT_TRUE(pDeclared->IsChecksum());
    // The stored bytes already agree with the new declaration, so declaring it turns no checksum
    // wrong.
    EXPECT_EQ(CountWrongChecksums(Document().ChecksumChecks()), 0u);
    Trigger(CommandId::kEditUndo);
    // The entry itself is still found after the undo; it has merely gone back to being no
    // checksum.
    EXPECT_FALSE(Document().Layout().FindByName("counters.crc")->IsChecksum());
}

TEST_F(ChecksumTest, DeclaringProposesTheFocusedVariableAndIsOneStep) {
    const QString strPath = PlaceImage(QStringLiteral("factory"), ReadAll(Built("factory.hex")));
    ASSERT_TRUE(StartApp());
    Frame().show();
    ASSERT_NE(Frame().DocManager().OpenDocumentFile(strPath), nullptr);
    ProcessEvents();
    CLayout layout = Document().Layout();
    // Takes the declaration away and leaves its byte at 0x31 in the image, so that declaring it
    // again can be checked against a value known to fit.
    std::erase_if(layout.entries, [](const CLayoutEntry& e) { return e.strName == "trim.sum"; });
    Document().SetLayout(layout);
    ProcessEvents();

    // The focused address is what the proposal starts from, so it must be set before the command.
    View()->FocusAddress(0x31, kColName);
    ProcessEvents();
    CLayoutEntry declared;
    // First round with Cancel: the proposal is still recorded and can be examined, while the
    // layout must stay equal to the one set above.
    m_dialogs.m_checksumDeclaration = std::nullopt;
    Trigger(CommandId::kDeclareChecksum);
    ASSERT_EQ(m_dialogs.m_checksumProposals.size(), 1u);
    declared = m_dialogs.m_checksumProposals[0];
    EXPECT_EQ(declared.nAddress, 0x31u);
    EXPECT_EQ(declared.nBytes, 1u);
    EXPECT_EQ(declared.checksum->algorithm.Name(), "SUM-8/TWOS");
    // The proposed range ends at the byte just before the checksum, 0x31 - 1 = 0x30.
    EXPECT_EQ(declared.checksum->nTo, 0x30u);
    EXPECT_EQ(Document().Layout(), layout) << "cancelled: nothing declared";

    declared.strName = "trim.sum";
    // The start is moved to 0x2A, just behind the counters' CRC, so the sum covers the seven bytes
    // 0x2A to 0x30. The count of wrong checksums below shows that the stored byte fits this range.
    declared.checksum->nFrom = 0x2A;
    m_dialogs.m_checksumDeclaration = declared;
    Trigger(CommandId::kDeclareChecksum);
    ASSERT_NE(Document().Layout().FindByName("trim.sum"), nullptr);
    EXPECT_EQ(CountWrongChecksums(Document().ChecksumChecks()), 0u);
    // Moves the focus off the name cell first, so that the undo goes to the document's step.
    View()->FocusAddress(0, kColDez);
    ProcessEvents();
    Trigger(CommandId::kEditUndo);
    EXPECT_EQ(Document().Layout().FindByName("trim.sum"), nullptr);
}

// The dialog itself: every field named by its label, usable by keys alone, and a place
// the checksum cannot take refused in words.
TEST_F(ChecksumTest, TheDeclarationDialogIsLabelledAndRefusesWhatCannotBeStored) {
    ASSERT_TRUE(StartApp());
    CLayoutEntry proposal;
    proposal.strName = "calibration.crc";
    // The two bytes at 0x14 follow directly on the range 0x00 to 0x13, so the dialog starts from a
    // declaration that fits.
    proposal.nAddress = 0x14;
    proposal.nBytes = 2;
    proposal.kind = LayoutKind::Checksum;
    proposal.checksum =
        CLayoutChecksum{*CChecksumAlgorithm::FromName("CRC-16/MODBUS"), "CRC-16/MODBUS", 0, 0x13};
    CChecksumDeclareDlg dialog(proposal, 0x32, nullptr);
    dialog.show();
    ProcessEvents();
    auto* pForm = dialog.findChild<QFormLayout*>();
    ASSERT_NE(pForm, nullptr);
    // A buddy and an ampersand belong together: the ampersand gives the label its shortcut key,
    // and the buddy is the field that the key moves to. With one of them missing the field could
    // not be reached that way.
    for (int nRow = 0; nRow < pForm->rowCount(); ++nRow) {
        auto* pLabel = qobject_cast<QLabel*>(pForm->itemAt(nRow, QFormLayout::LabelRole)->widget());
        QWidget* pField = pForm->itemAt(nRow, QFormLayout::FieldRole)->widget();
        ASSERT_NE(pLabel, nullptr);
        EXPECT_EQ(pLabel->buddy(), pField) << pLabel->text().toStdString();
        EXPECT_TRUE(pLabel->text().contains(QLatin1Char('&'))) << pLabel->text().toStdString();
    }
    // The CRC-32 needs four bytes: chosen by keys, the size follows; then the range is
    // made to cover the checksum itself, which is refused.
    auto* pAlgorithm = qobject_cast<QComboBox*>(pForm->itemAt(1, QFormLayout::FieldRole)->widget());
    // The fields are found by their row in the form: 1 is the algorithm, 4 the end of the range, 5
    // the size. Moving a row in the dialog means changing these numbers.
    pAlgorithm->setFocus();
    pAlgorithm->setCurrentText(QStringLiteral("CRC-32/ISO-HDLC"));
    auto* pSize = qobject_cast<QComboBox*>(pForm->itemAt(5, QFormLayout::FieldRole)->widget());
    EXPECT_EQ(pSize->currentText(), QStringLiteral("4"));
    auto* pTo = qobject_cast<QLineEdit*>(pForm->itemAt(4, QFormLayout::FieldRole)->widget());
    pTo->setFocus();
    pTo->selectAll();
    // Read as hexadecimal: 0x15 lies inside the four bytes 0x14 to 0x17 that the CRC-32 would
    // take. Read as decimal it would be 0x0F, which lies before them.
    QTest::keyClicks(pTo, QStringLiteral("15"));
    QTest::keyClick(pTo, Qt::Key_Return);
    // Refusing means that Return neither closes the dialog nor leaves a declaration behind.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.Declared().has_value());
    pTo->selectAll();
    // 0x13 is the last end of range that stays clear of the checksum at 0x14, so the same key now
    // succeeds.
    QTest::keyClicks(pTo, QStringLiteral("13"));
    QTest::keyClick(pTo, Qt::Key_Return);
    ASSERT_TRUE(dialog.Declared().has_value());
    EXPECT_EQ(dialog.Declared()->nBytes, 4u);
    EXPECT_EQ(dialog.Declared()->checksum->algorithm.Name(), "CRC-32/ISO-HDLC");
}

} // namespace
