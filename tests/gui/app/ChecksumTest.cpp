#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include "AppTestSupport.h"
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
constexpr int kCalibrationCrcRow = 0x14;
constexpr int kBlockBytes = 0x32;

QByteArray ReadAll(const QString& strPath) {
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Built(const char* pszName) {
    return QStringLiteral(QUARNELSTONE_CHECKED_FIRMWARE_DIR "/") + QString::fromLatin1(pszName);
}

class ChecksumTest : public AppTest {
protected:
    // The image beside its format and layout under the name given, as a user keeps them.
    QString PlaceImage(const QString& strName, const QByteArray& hexText) {
        WriteFile(strName + QStringLiteral(".HexFormat"), ReadAll(Built("checked.HexFormat")));
        WriteFile(strName + QStringLiteral(".HexLayout"), ReadAll(Built("checked.HexLayout")));
        return WriteFile(strName + QStringLiteral(".hex"), hexText);
    }

    CQuarnelstoneView* View() {
        return qobject_cast<CQuarnelstoneView*>(Frame().ActiveChildFrame()->Splitter().Pane(0, 0));
    }

    QLineEdit* DezCell(int nRow) {
        return qobject_cast<QLineEdit*>(View()->FindControl(RowCellId(nRow, kColDez)));
    }

    CQuarnelstoneDoc& Document() { return *Frame().DocManager().Documents().back(); }

    // What the firmware's own start-up check, built for the host, says of these bytes:
    // its exit code, 0 when it accepts every block.
    int FirmwareCheck(const std::uint8_t* pBytes) {
        const QString strImage =
            WriteFile(QStringLiteral("image.bin"),
                      QByteArray(reinterpret_cast<const char*>(pBytes), kBlockBytes));
        QProcess check;
        check.start(Built("checked-firmware-host"), {strImage});
        EXPECT_TRUE(check.waitForFinished(10000));
        return check.exitCode();
    }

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
    EXPECT_TRUE(m_dialogs.m_information.isEmpty())
        << m_dialogs.m_information.join("\n").toStdString();
    EXPECT_FALSE(Frame().ChecksumPane().isVisibleTo(&Frame()));
    const CEepromImage factory = Document().Image();

    // The checksum's own cell takes no input; the value's does.
    ASSERT_NE(DezCell(kCalibrationCrcRow), nullptr);
    EXPECT_FALSE(DezCell(kCalibrationCrcRow)->isEnabled());
    QLineEdit* pGain = DezCell(kGainRow);
    ASSERT_NE(pGain, nullptr);
    EXPECT_EQ(pGain->text(), QStringLiteral("1017"));
    pGain->setFocus();
    pGain->selectAll();
    QTest::keyClicks(pGain, QStringLiteral("1020"));
    ProcessEvents();
    EXPECT_NE(Document().Image()[kCalibrationCrcRow], factory[kCalibrationCrcRow]);
    EXPECT_EQ(DezCell(kCalibrationCrcRow)->text().toUInt(),
              Document().Image()[kCalibrationCrcRow] | Document().Image()[kCalibrationCrcRow + 1]
                                                           << 8);
    Trigger(CommandId::kFileSave);
    EXPECT_TRUE(m_dialogs.m_errors.isEmpty());
    EXPECT_EQ(FirmwareCheckOfFile(strPath), 0);

    // Four keystrokes are one step: one undo brings back value and checksum. Another
    // cell has the focus, so that the step is the document's, not the cell's own text.
    DezCell(0)->setFocus();
    ProcessEvents();
    Trigger(CommandId::kEditUndo);
    EXPECT_EQ(Document().Image(), factory);
    EXPECT_FALSE(Action(CommandId::kRecomputeChecksums)->isEnabled());
}

TEST_F(ChecksumTest, AWrongChecksumIsNamedOnOpeningAndFixedOnlyOnTheUsersCommand) {
    // A byte of the calibration block damaged by hand on the way.
    CQuarnelstoneDoc source;
    source.SerializeLoad(ReadAll(Built("factory.hex")).toStdString());
    const std::uint8_t damagedByte = source.Image()[2] ^ 0x40;
    source.SetBytes(2, std::span(&damagedByte, 1), {}, CQuarnelstoneDoc::Checksums::Leave);
    std::string strDamaged;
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
    EXPECT_NE(FirmwareCheck(Document().Image().data()), 0);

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
    EXPECT_NE(FirmwareCheck(Document().Image().data()), 0);
    EXPECT_TRUE(Frame().ChecksumPane().isVisibleTo(&Frame()));

    DezCell(0)->setFocus();
    ProcessEvents();
    Trigger(CommandId::kRecomputeChecksums);
    EXPECT_EQ(FirmwareCheck(Document().Image().data()), 0);
    EXPECT_FALSE(Frame().ChecksumPane().isVisibleTo(&Frame()));
    EXPECT_TRUE(DezCell(kCalibrationCrcRow)->toolTip().isEmpty());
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
    for (CLayoutEntry& entry : layout.entries)
        if (entry.strName == "counters.crc") {
            entry.kind = LayoutKind::Uint;
            entry.checksum.reset();
        }
    Document().SetLayout(layout);
    ProcessEvents();

    m_dialogs.m_bDeclareChecksum = true;
    DezCell(0)->setFocus();
    Trigger(CommandId::kFindChecksum);
    ASSERT_EQ(m_dialogs.m_checksumQuestions.size(), 1);
    EXPECT_TRUE(m_dialogs.m_checksumQuestions[0].contains(
        QStringLiteral("CRC-32/ISO-HDLC über 0x0016 bis 0x0025, gespeichert an 0x0026")))
        << m_dialogs.m_checksumQuestions[0].toStdString();
    const CLayoutEntry* pDeclared = Document().Layout().FindByName("counters.crc");
    ASSERT_NE(pDeclared, nullptr);
    EXPECT_TRUE(pDeclared->IsChecksum());
    EXPECT_EQ(CountWrongChecksums(Document().ChecksumChecks()), 0u);
    Trigger(CommandId::kEditUndo);
    EXPECT_FALSE(Document().Layout().FindByName("counters.crc")->IsChecksum());
}

} // namespace
