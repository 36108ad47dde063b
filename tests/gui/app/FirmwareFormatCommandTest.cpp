/*
 * Drives the command that loads a format from an ELF file through the running main window, with
 * scripted dialog answers in place of a user. Each test starts the app, queues the answers,
 * triggers the menu item, and then reads the results from the document, the views and the dialog
 * record. One test covers a successful load seen in two windows; the other covers a file that is
 * refused and a cancelled file choice, both of which must leave the format table as it was.
 */
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "AppTestSupport.h"
#include "app/CChildFrame.h"
#include "app/CDocManager.h"
#include "app/CDynamicSplitter.h"
#include "document/CQuarnelstoneDoc.h"
#include "res/CommandIds.h"
#include "rows/RowColumns.h"
#include "tests/core/TestSupport.h"
#include "view/CQuarnelstoneView.h"

namespace {

QString FirmwarePath(const char* pszName) {
    // The directory macro has to expand to a plain string literal, since it is joined to "/" at
    // compile time.
    return QStringLiteral(QUARNELSTONE_TEST_FIRMWARE_DIR "/") + QString::fromLatin1(pszName);
}

class FirmwareFormatCommandTest : public AppTest {
protected:
    // Chooses the command in the document's "Datei" menu, as the user does.
    void ChooseFromFileMenu() {
        QAction* pChosen = nullptr;
        // The text is compared whole, including the & of the access key, so changing the German
        // menu text or its key means changing it here too.
        for (QAction* pItem : Frame().FileMenu()->actions())
            if (pItem->text() == QStringLiteral("Format aus &ELF laden..."))
                pChosen = pItem;
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_NE(pChosen, nullptr);
        ASSERT_TRUE(pChosen->isEnabled());
        pChosen->trigger();
        ProcessEvents();
    }

    // The name cell of row r in every view of the active document.
    QStringList NameCells(int nRow) {
        QStringList names;
        // Gives one entry per window whose top left pane is a document view, so two windows on one
        // document yield two names.
        for (CChildFrame* pFrame : Frame().DocManager().Frames())
            if (auto* pView = qobject_cast<CQuarnelstoneView*>(pFrame->Splitter().Pane(0, 0)))
                names.append(qobject_cast<QLineEdit*>(pView->FindControl(RowCellId(nRow, kColName)))
                                 ->text());
        return names;
    }
};

TEST_F(FirmwareFormatCommandTest, FillsTheFormatOfEveryViewAndShowsTheReport) {
    ASSERT_TRUE(StartApp());
    Trigger(CommandId::kWindowNew); // a second window on the same document
    CQuarnelstoneDoc* pDocument = Frame().ActiveDocument();
    ASSERT_NE(pDocument, nullptr);
    // Address 0x100 is checked again after the load: entries the ELF file does not replace must
    // survive.
    pDocument->SetVariable(0x100, Descriptor(2, 0, 0, "bleibt"));

    QAction* pAction = Action(CommandId::kLoadFormatFromElf);
    EXPECT_FALSE(pAction->statusTip().isEmpty());
    EXPECT_FALSE(pAction->whatsThis().isEmpty());

    // The variable set above is a change to the format: it is asked about first.
    m_dialogs.m_saveFormatAnswers.push_back(CUserDialogs::SaveChangesAnswer::kDiscard);
    // Answers must be queued before the command is chosen, because the dialogs are asked while it
    // runs.
    m_dialogs.m_openAnswers.push_back(FirmwarePath("avr.elf"));
    ChooseFromFileMenu();
    EXPECT_EQ(m_dialogs.m_askedFormatTitles.size(), 1);

    ASSERT_EQ(m_dialogs.m_openRequests.size(), 1u);
    EXPECT_TRUE(m_dialogs.m_openRequests[0]
                    .filters.join(QLatin1Char(' '))
                    .contains(QStringLiteral("*.elf")));
    EXPECT_EQ(pDocument->Variable(0x23), Descriptor(2, 1, 0, "cfg.baud"));
    EXPECT_EQ(pDocument->Variable(0x100), Descriptor(2, 0, 0, "bleibt"));
    // Two equal names, one per window, show that the second view was refreshed as well.
    EXPECT_EQ(NameCells(0), (QStringList{"u8", "u8"}));
    EXPECT_EQ(NameCells(3), (QStringList{"u16", "u16"}));

    ASSERT_EQ(m_dialogs.m_reports.size(), 1u);
    EXPECT_TRUE(m_dialogs.m_reports[0].first.contains(QStringLiteral("avr.elf")));
    const QString& strReport = m_dialogs.m_reports[0].second;
    EXPECT_TRUE(strReport.contains(QStringLiteral("temperatureSensor.gainValue  t.gainValue")))
        << strReport.toStdString();
    EXPECT_TRUE(strReport.contains(QStringLiteral("- bits.a: Bitfeld"))) << strReport.toStdString();
    EXPECT_TRUE(m_dialogs.m_errors.isEmpty());
    // The status bar names where the format came from, and that it is not saved yet.
    EXPECT_EQ(Frame().FormatPane().text(), QStringLiteral("Format: aus avr.elf *"));
}

TEST_F(FirmwareFormatCommandTest, AFileWithoutLayoutChangesNothingAndSaysWhy) {
    ASSERT_TRUE(StartApp());
    CQuarnelstoneDoc* pDocument = Frame().ActiveDocument();
    ASSERT_NE(pDocument, nullptr);
    // A copy, not a reference, so that the later comparison is against the state before both
    // attempts.
    const CFormatTable before = pDocument->FormatTable();

    m_dialogs.m_openAnswers.push_back(FirmwarePath("avr-stripped.elf"));
    ChooseFromFileMenu();
    ASSERT_EQ(m_dialogs.m_errors.size(), 1);
    EXPECT_TRUE(m_dialogs.m_errors[0].contains(QStringLiteral("gestrippt")));

    m_dialogs.m_openAnswers.push_back(QString()); // cancelled
    ChooseFromFileMenu();
    // Checked once after both attempts, so it covers the refused file and the cancelled choice
    // together.
    EXPECT_EQ(pDocument->FormatTable(), before);
    EXPECT_TRUE(m_dialogs.m_reports.empty());
}

} // namespace
