/*
 * Drives the main window through its commands and checks what the user would find afterwards:
 * menus, bars, captions, messages and files on disk. A test starts the program through the
 * fixture, triggers commands by their number and then reads the widgets, the document manager or
 * the written file. Answers to dialogs are queued in m_dialogs before the command that asks for
 * them, and the requests, questions and errors recorded there are compared after it. Tests with
 * several cases therefore clear these records between the cases. A start without arguments opens
 * one new document, and many of the counts below include it.
 */
#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWhatsThis>

#include "AppTestSupport.h"
#include "app/CChildFrame.h"
#include "app/CDocManager.h"
#include "app/CDynamicSplitter.h"
#include "app/CHelpWindow.h"
#include "app/CRecentFileList.h"
#include "app/StringTable.h"
#include "document/CQuarnelstoneDoc.h"
#include "document/FormatFile.h"
#include "res/CommandIds.h"
#include "rows/RowColumns.h"
#include "view/CQuarnelstoneView.h"

namespace {

// A menu as the user reads it: popup captions, then "-" for separators and item texts,
// "(grau)" after an item that is disabled.
QStringList MenuBarContents(QMenuBar* pMenuBar) {
    QStringList lines;
    // Expects each entry of the menu bar to be a popup, since its menu is used without a test.
    for (QAction* pPopup : pMenuBar->actions()) {
        lines.append(QStringLiteral("[") + pPopup->text() + QStringLiteral("]"));
        for (QAction* pItem : pPopup->menu()->actions()) {
            // The text keeps its "&" and the key after the tab, as in "&Neu\tStrg+N", so a changed
            // access key or shortcut fails the comparison just as a changed caption does.
            lines.append(pItem->isSeparator()
                             ? QStringLiteral("-")
                             : pItem->text() +
                                   (pItem->isEnabled() ? QString() : QStringLiteral(" (grau)")));
            // A submenu's items follow it, indented.
            if (pItem->menu())
                for (QAction* pSubItem : pItem->menu()->actions())
                    lines.append(QStringLiteral("  ") + pSubItem->text() +
                                 (pSubItem->isEnabled() ? QString() : QStringLiteral(" (grau)")));
        }
    }
    return lines;
}

// Without a row and column this is the top left pane, the one a window has before it is split. The
// result is null if the pane holds another kind of widget.
CQuarnelstoneView* PaneView(CChildFrame* pFrame, int nRow = 0, int nColumn = 0) {
    return qobject_cast<CQuarnelstoneView*>(pFrame->Splitter().Pane(nRow, nColumn));
}

// Types a new value into the "dez" cell of row 0, as the user would.
void EditFirstValue(CChildFrame* pFrame, const QString& strValue) {
    auto* pCell = qobject_cast<QLineEdit*>(PaneView(pFrame)->FindControl(RowCellId(0, kColDez)));
    // ASSERT leaves only this helper, not the test that called it; the caller runs on with the
    // value unchanged.
    ASSERT_NE(pCell, nullptr);
    // The selection makes the first key replace the old value instead of adding to it. The
    // document takes the text while it is typed: callers find it modified without the cell having
    // been left.
    pCell->selectAll();
    QTest::keyClicks(pCell, strValue);
}

} // namespace

using ShellTest = AppTest;

// Compares the whole menu bar as one list in both states, so an item that is added, moved, renamed
// or greyed has to be changed here as well.
TEST_F(ShellTest, MenusFollowWhetherADocumentWindowIsOpen) {
    ASSERT_TRUE(StartApp());
    ASSERT_TRUE(Frame().ShowsDocumentMenu());
    // The new document's first dez cell has the focus: cut and copy have a text.
    EXPECT_EQ(MenuBarContents(Frame().menuBar()), (QStringList{"[&Datei]",
                                                               "&Neu\tStrg+N",
                                                               "Ö&ffnen...\tStrg+O",
                                                               "S&chließen",
                                                               "&Speichern\tStrg+S",
                                                               "Speichern &unter...",
                                                               "-",
                                                               "Sa&ve Format As Default",
                                                               "Load Defaul&t Format",
                                                               "Save Format &As..",
                                                               "&Load Format",
                                                               "Format aus &ELF laden...",
                                                               "Auf neue Fi&rmware übertragen...",
                                                               "-",
                                                               "&Werte exportieren...",
                                                               "Werte im&portieren...",
                                                               "-",
                                                               "&Drucken...\tStrg+P",
                                                               "Seitenans&icht",
                                                               "-",
                                                               "Letzte Datei (grau)",
                                                               "&Beenden\tStrg+Q",
                                                               "-",
                                                               "[&Bearbeiten]",
                                                               "&Rückgängig\tStrg+Z (grau)",
                                                               "&Wiederherstellen\tStrg+Y (grau)",
                                                               "-",
                                                               "&Ausschneiden\tStrg+X",
                                                               "&Kopieren\tStrg+C",
                                                               "K&opieren als",
                                                               "  &Hex",
                                                               "  &C-Array",
                                                               "  &Intel-HEX-Datensätze",
                                                               "  &Werte der Variablen",
                                                               "&Einfügen\tStrg+V (grau)",
                                                               "-",
                                                               "&Gehe zu Adresse...\tStrg+G",
                                                               "&Suchen...\tStrg+F",
                                                               "Wei&tersuchen\tF3",
                                                               "Rückwärts s&uchen\tUmschalt+F3",
                                                               "-",
                                                               "&Variable...",
                                                               "Prüfsummen &neu berechnen (grau)",
                                                               "Prüfsumme fest&legen...",
                                                               "Prü&fsumme suchen...",
                                                               "[&Ansicht]",
                                                               "&Symbolleiste",
                                                               "Status&leiste",
                                                               "Sp&rache",
                                                               "  &Deutsch",
                                                               "  &English",
                                                               "  Wie das &System",
                                                               "[&Fenster]",
                                                               "&Neues Fenster",
                                                               "Ü&berlappend",
                                                               "Neben&einander",
                                                               "&Symbole anordnen",
                                                               "&Teilen",
                                                               "&Vergleichen mit...",
                                                               "[&Hilfe]",
                                                               "Hilfe&themen",
                                                               "-",
                                                               "&Info über Quarnelstone..."}));

    // The new document is unmodified, so it closes without a question, and as it was the only one
    // the shorter menu bar takes over.
    Trigger(CommandId::kFileClose);
    ASSERT_FALSE(Frame().ShowsDocumentMenu());
    // Without a document the menus Bearbeiten and Fenster are gone altogether, while "S&chließen"
    // stays in its place and is only greyed.
    EXPECT_EQ(
        MenuBarContents(Frame().menuBar()),
        (QStringList{"[&Datei]", "&Neu\tStrg+N", "Ö&ffnen...\tStrg+O", "S&chließen (grau)", "-",
                     "Letzte Datei (grau)", "-", "&Beenden\tStrg+Q", "[&Ansicht]", "&Symbolleiste",
                     "Status&leiste", "Sp&rache", "  &Deutsch", "  &English", "  Wie das &System",
                     "[&Hilfe]", "Hilfe&themen", "-", "&Info über Quarnelstone..."}));
}

// Collects the access keys of one menu after the other, with a document open and then without. Two
// items of the same menu may not share a letter; items of different menus may. Only the items
// directly in a popup are looked at, not those of its submenus.
TEST_F(ShellTest, EveryMenuItemHasAnAccessKeyOfItsOwnInItsMenu) {
    ASSERT_TRUE(StartApp());
    for (const bool bDocument : {true, false}) {
        if (!bDocument)
            Trigger(CommandId::kFileClose);
        ASSERT_EQ(Frame().ShowsDocumentMenu(), bDocument);
        for (QAction* pPopup : Frame().menuBar()->actions()) {
            // Maps each letter to the label that uses it, so that a clash can name both items. A
            // new map for each popup keeps the menus apart.
            QMap<QChar, QString> keys;
            for (QAction* pItem : pPopup->menu()->actions()) {
                // The recent files are numbered; the place holder stands for them.
                if (pItem->isSeparator() || pItem->text() == QStringLiteral("Letzte Datei"))
                    continue;
                // Cuts off the shortcut after the tab: "&Neu\tStrg+N" becomes "&Neu".
                const QString strLabel = pItem->text().section(u'\t', 0, 0);
                const qsizetype nAmpersand = strLabel.indexOf(u'&');
                // This has to end the test: without an "&" the index is -1, and the next line
                // would take the label's first character for the key.
                ASSERT_GE(nAmpersand, 0) << strLabel.toStdString() << " has no access key";
                // For "Ö&ffnen..." the "&" is at 1 and the key is "f". Access keys ignore case, so
                // "&S" and "&s" in one menu have to count as the same key.
                const QChar key = strLabel.at(nAmpersand + 1).toLower();
                EXPECT_FALSE(keys.contains(key))
                    << strLabel.toStdString() << " and " << keys.value(key).toStdString()
                    << " share " << QString(key).toStdString();
                keys.insert(key, strLabel);
            }
        }
    }
}

// Reads the enabled state of a table of commands with a document and again without one. In between
// it presses keys whose commands are disabled and checks that the document does not change.
TEST_F(ShellTest, CommandsNeedWhatTheyActOnAndTheirKeysDoNothingWithoutIt) {
    ASSERT_TRUE(StartApp());
    // Cut, copy and paste follow the focus; without one they have nothing to act on.
    if (QWidget* pFocus = QApplication::focusWidget())
        pFocus->clearFocus();
    // Text left on the clipboard by another program or test could otherwise enable paste.
    QGuiApplication::clipboard()->clear();
    // The changes of focus and clipboard have to be handled before the states are read.
    ProcessEvents();
    struct Case {
        int nId;
        bool bWithDocument;
        bool bWithout;
    };
    // Undo and redo are off in both columns because the new document has no change yet; cut, copy
    // and paste are off because nothing has the focus.
    const Case cases[] = {
        {CommandId::kFileNew, true, true},
        {CommandId::kFileSave, true, false},
        {CommandId::kLoadFormat, true, false},
        {CommandId::kWindowSplit, true, false},
        {CommandId::kNextPane, true, false},
        {CommandId::kAppAbout, true, true},
        {CommandId::kContextHelp, true, true},
        {CommandId::kEditUndo, false, false},
        {CommandId::kEditRedo, false, false},
        {CommandId::kEditCut, false, false},
        {CommandId::kEditCopy, false, false},
        {CommandId::kEditPaste, false, false},
        {CommandId::kFilePrint, true, false},
        {CommandId::kFilePrintPreview, true, false},
        // Kopieren als copies the selected bytes or those of the row the status bar names,
        // the one the focus was in last.
        {CommandId::kCopyAsHex, true, false},
        {CommandId::kCopyAsValues, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Action(c.nId)->isEnabled(), c.bWithDocument) << c.nId;

    CQuarnelstoneDoc* pDocument = Frame().ActiveDocument();
    const auto image = pDocument->Image();
    // The keys go to the main window, not to a cell, since after clearFocus no cell should act on
    // them. Cut, paste and undo were found disabled just above, so neither the image nor the
    // modified flag may move.
    for (const char* pszKeys : {"Ctrl+X", "Ctrl+V", "Shift+Ins", "Ctrl+Z", "Alt+Backspace"})
        QTest::keySequence(&Frame(), QKeySequence(QString::fromLatin1(pszKeys)));
    ProcessEvents();
    EXPECT_EQ(pDocument->Image(), image);
    EXPECT_FALSE(pDocument->IsModified());

    // Relies on the keys having left the document unmodified, as otherwise closing it would ask a
    // question for which no answer is queued.
    Trigger(CommandId::kFileClose);
    for (const Case& c : cases)
        EXPECT_EQ(Action(c.nId)->isEnabled(), c.bWithout) << c.nId;
}

// Compares the tooltips in order, with "-" for each separator, which fixes the grouping as well as
// the buttons. The space before "Save as Default-Format" belongs to the expected text.
TEST_F(ShellTest, ToolbarHoldsTheThirteenButtonsWithTheirTooltips) {
    ASSERT_TRUE(StartApp());
    QStringList tips;
    for (QAction* pAction : Frame().ToolBar().actions())
        tips.append(pAction->isSeparator() ? QStringLiteral("-") : pAction->toolTip());
    EXPECT_EQ(tips, (QStringList{"Neu", "Öffnen", "Speichern", "-", "Format-Datei Öffnen",
                                 " Save as Default-Format", "Format Speichern", "-", "Ausschneiden",
                                 "Kopieren", "Einfügen", "-", "Drucken", "Vergleichen mit", "Info",
                                 "Hilfe"}));
    // This command has no prompt, and the empty string is what is expected of it, unlike the
    // command below.
    EXPECT_EQ(Action(CommandId::kLoadDefaultFormat)->statusTip(), QString());
    EXPECT_EQ(Action(CommandId::kFileNew)->statusTip(),
              QStringLiteral("Erstellt ein neues Dokument."));
    EXPECT_TRUE(Frame().ToolBar().isMovable());
    EXPECT_TRUE(Frame().ToolBar().isFloatable());
    EXPECT_EQ(Frame().ToolBar().allowedAreas(), Qt::AllToolBarAreas);
    for (QAction* pAction : Frame().ToolBar().actions()) {
        if (!pAction->isSeparator()) {
            // A null pixmap means that the icon has no picture, as when its image could not be
            // loaded; the button would then appear blank.
            EXPECT_FALSE(pAction->icon().pixmap(16, 16).isNull())
                << pAction->objectName().toStdString();
        }
    }
}

TEST_F(ShellTest, StatusBarShowsIdleTextPromptsAndLitLockKeys) {
    // Set before StartApp so that the indicators already show this state when they first appear.
    // The values stand in the order of the panes: the first and third are lit, the second stays
    // empty.
    m_lockKeys = LockKeys{true, false, true};
    ASSERT_TRUE(StartApp());
    // The idle text has a pane of its own, while the prompts of commands are the status bar's
    // current message, so the two are read from different places.
    EXPECT_EQ(Frame().MessagePane().text(),
              QStringLiteral("Drücken Sie F1, um die Hilfe anzuzeigen."));
    EXPECT_EQ(Frame().LockIndicators().Pane(0)->text(), QStringLiteral("CAP"));
    EXPECT_EQ(Frame().LockIndicators().Pane(1)->text(), QString());
    EXPECT_EQ(Frame().LockIndicators().Pane(2)->text(), QStringLiteral("SCRL"));

    m_lockKeys = LockKeys{false, true, false};
    // Takes up the changed lock keys at once, so the test does not have to wait for the indicators
    // to notice them.
    Frame().LockIndicators().Refresh();
    EXPECT_EQ(Frame().LockIndicators().Pane(0)->text(), QString());
    EXPECT_EQ(Frame().LockIndicators().Pane(1)->text(), QStringLiteral("NUM"));

    // Does what Qt does when the pointer comes to rest on a menu item: it sends the action's
    // prompt to the window.
    Action(CommandId::kFileOpen)->showStatusText(&Frame());
    EXPECT_EQ(Frame().statusBar()->currentMessage(),
              QStringLiteral("Öffnet ein vorhandenes Dokument."));
}

// Follows the captions through a growing set of windows: two new documents, one opened file, a
// second window on that file, and the same file opened again.
TEST_F(ShellTest, NewDocumentsAreNumberedAndOpenedOnesCarryTheFileName) {
    ASSERT_TRUE(StartApp());
    CDocManager& manager = Frame().DocManager();
    ASSERT_EQ(manager.Documents().size(), 1u);
    EXPECT_EQ(manager.Documents()[0]->GetTitle(), "Quarnelstone1");
    Trigger(CommandId::kFileNew);
    EXPECT_EQ(Frame().ActiveDocument()->GetTitle(), "Quarnelstone2");
    // "[*]" is the place where Qt shows the mark of a modified window. windowTitle() returns it as
    // it was set, so it belongs in the comparison even though the user does not see it.
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Quarnelstone - Quarnelstone2[*]"));

    const QString strPath = WriteFile(QStringLiteral("eeprom.hex"), kSampleHex);
    m_dialogs.m_openAnswers.push_back(strPath);
    Trigger(CommandId::kFileOpen);
    CQuarnelstoneDoc* pDocument = Frame().ActiveDocument();
    ASSERT_NE(pDocument, nullptr);
    EXPECT_EQ(pDocument->GetTitle(), "eeprom.hex");
    // The expected byte equals its address, which shows that the data was read and also that it
    // landed in the right place.
    EXPECT_EQ(pDocument->Image()[0x1F], 0x1F);
    // Opening records the filters it offered, so the texts of the file dialog can be checked
    // without showing one.
    EXPECT_EQ(m_dialogs.m_openRequests.back().filters,
              (QStringList{"Intel-HEX-Dateien (*.hex *.eep *.ihx *.ihex)", "Alle Dateien (*)"}));

    // A second window on the same document: both captions get their number.
    Trigger(CommandId::kWindowNew);
    const QList<CChildFrame*> frames = manager.FramesOf(*pDocument);
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames[0]->windowTitle(), QStringLiteral("eeprom.hex:1[*]"));
    EXPECT_EQ(frames[1]->windowTitle(), QStringLiteral("eeprom.hex:2[*]"));

    // Opening it again brings its window forward instead of a second copy.
    m_dialogs.m_openAnswers.push_back(strPath);
    // The count stays at three: two new documents and eeprom.hex. A second copy would make it
    // four.
    Trigger(CommandId::kFileOpen);
    EXPECT_EQ(manager.Documents().size(), 3u);

    // The "&Fenster" menu lists every window.
    emit Frame().WindowMenu()->aboutToShow();
    QStringList listed;
    // The entries for windows can be checked and the fixed commands of this menu cannot, which is
    // how they are told apart. The list has one entry for each window, so eeprom.hex appears
    // twice.
    for (QAction* pItem : Frame().WindowMenu()->actions())
        if (pItem->isCheckable())
            listed.append(pItem->text());
    EXPECT_EQ(listed, (QStringList{"&1 Quarnelstone1", "&2 Quarnelstone2", "&3 eeprom.hex:1",
                                   "&4 eeprom.hex:2"}));
}

// Tries to open a missing file, a folder, a pipe and a file that is too large. Each attempt must
// give no document and exactly one message with the path and the reason.
TEST_F(ShellTest, OpeningRefusesWhatIsNoReadableHexFileAndSaysWhy) {
    ASSERT_TRUE(StartApp());
    const QString strFifo = m_dir.filePath(QStringLiteral("pipe.hex"));
    // Opening a pipe for reading normally blocks until someone writes to it, so the program has to
    // look at the kind of file first; otherwise this test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(strFifo).constData(), 0600), 0);
    const QString strHuge = m_dir.filePath(QStringLiteral("huge.hex"));
    {
        QFile huge(strHuge);
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        // One byte more than is allowed, so the case tests the limit itself and not just some
        // large size.
        ASSERT_TRUE(huge.resize(CQuarnelstoneDoc::kMaxHexFileBytes + 1)); // sparse, costs no disk
    }
    struct Case {
        QString strPath;
        QString strReason;
    };
    // The reasons are parts of the German messages; rewording a message may mean changing its
    // entry here.
    const Case cases[] = {
        {m_dir.filePath(QStringLiteral("fehlt.hex")), QStringLiteral("existiert nicht")},
        {m_dir.path(), QStringLiteral("Ordner")},
        {strFifo, QStringLiteral("keine gewöhnliche Datei")},
        {strHuge, QStringLiteral("groß")},
    };
    const auto nDocuments = Frame().DocManager().Documents().size();
    for (const Case& c : cases) {
        // Errors pile up over the cases; without this the count of one would fail from the second
        // case on.
        m_dialogs.m_errors.clear();
        EXPECT_EQ(Frame().DocManager().OpenDocumentFile(c.strPath), nullptr);
        ASSERT_EQ(m_dialogs.m_errors.size(), 1) << c.strPath.toStdString();
        EXPECT_TRUE(m_dialogs.m_errors[0].contains(c.strPath))
            << m_dialogs.m_errors[0].toStdString();
        EXPECT_TRUE(m_dialogs.m_errors[0].contains(c.strReason))
            << m_dialogs.m_errors[0].toStdString();
    }
    // A refused file must not leave a half-opened document behind.
    EXPECT_EQ(Frame().DocManager().Documents().size(), nDocuments);
}

// Saves a new document that has no file yet. The program has to ask for a name, complete it, write
// the change and take the name over as the title and as the first recent file.
TEST_F(ShellTest, SaveAsAddsTheExtensionAndWritesTheHexText) {
    ASSERT_TRUE(StartApp());
    CQuarnelstoneDoc* pDocument = Frame().ActiveDocument();
    // 171 is AB in hex, the byte looked for in the saved text below.
    EditFirstValue(Frame().ActiveChildFrame(), QStringLiteral("171"));
    ASSERT_TRUE(pDocument->IsModified());

    m_dialogs.m_saveAnswers.push_back(m_dir.filePath(QStringLiteral("neu")));
    // Plain "Speichern" is used on purpose: with no file to write to, it has to ask just as
    // "Speichern unter..." does.
    Trigger(CommandId::kFileSave);
    ASSERT_EQ(m_dialogs.m_saveRequests.size(), 1u);
    EXPECT_EQ(m_dialogs.m_saveRequests[0].strProposedName, QStringLiteral("Quarnelstone1.hex"));
    const QString strSaved = m_dir.filePath(QStringLiteral("neu.hex"));
    QFile saved(strSaved);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The start of the first Intel HEX record: 10 for sixteen data bytes, 0000 for the address, 00
    // for a data record, then the first byte, AB.
    EXPECT_TRUE(saved.readAll().startsWith(":10000000AB"));
    EXPECT_FALSE(pDocument->IsModified());
    EXPECT_EQ(pDocument->GetTitle(), "neu.hex");
    EXPECT_EQ(m_pApp->RecentFiles().Files().value(0), strSaved);

    // Saving again goes to the same file without asking.
    Trigger(CommandId::kFileSave);
    // Still the one request from before, so the second save did not open a dialog.
    EXPECT_EQ(m_dialogs.m_saveRequests.size(), 1u);
}

TEST_F(ShellTest, AFailedSaveKeepsTheChangesAndNamesFileAndReason) {
    ASSERT_TRUE(StartApp());
    CQuarnelstoneDoc* pDocument = Frame().ActiveDocument();
    EditFirstValue(Frame().ActiveChildFrame(), QStringLiteral("5"));
    // The folder "fehlt" is never created, so writing the file has to fail whatever rights the
    // test runs with.
    const QString strTarget = m_dir.filePath(QStringLiteral("fehlt/abbild.hex"));
    m_dialogs.m_saveAnswers.push_back(strTarget);
    Trigger(CommandId::kFileSaveAs);
    ASSERT_EQ(m_dialogs.m_errors.size(), 1);
    EXPECT_TRUE(m_dialogs.m_errors[0].contains(strTarget));
    EXPECT_TRUE(m_dialogs.m_errors[0].contains(QStringLiteral("existiert nicht")))
        << m_dialogs.m_errors[0].toStdString();
    // The document has to stay modified: if the flag were cleared, closing it would ask nothing
    // and the change would be lost. The title stays too, as no file was written under the new
    // name.
    EXPECT_TRUE(pDocument->IsModified());
    EXPECT_EQ(pDocument->GetTitle(), "Quarnelstone1");
}

// Goes through the ways to close a modified document in turn, cancelling each until the last.
// Every cancelled step must leave the document open and modified, as the next step needs it that
// way.
TEST_F(ShellTest, ClosingAModifiedDocumentAsksFirstOnEveryPath) {
    const QString strPath = WriteFile(QStringLiteral("a.hex"), kSampleHex);
    ASSERT_TRUE(StartApp({strPath}));
    CQuarnelstoneDoc* pDocument = Frame().ActiveDocument();
    // 66 is 42 in hex, the byte that the saved file has to start its data with at the end.
    EditFirstValue(Frame().ActiveChildFrame(), QStringLiteral("66"));

    // "Schließen", cancelled: nothing closes.
    m_dialogs.m_saveChangesAnswers = {CUserDialogs::SaveChangesAnswer::kCancel};
    Trigger(CommandId::kFileClose);
    EXPECT_EQ(m_dialogs.m_askedTitles, QStringList{"a.hex"});
    ASSERT_EQ(Frame().DocManager().Documents().size(), 1u);

    // The close box of the last window, cancelled.
    m_dialogs.m_saveChangesAnswers = {CUserDialogs::SaveChangesAnswer::kCancel};
    // Closes the window itself rather than through the command, as its close box does. Since it is
    // the document's last window, the document would go with it.
    Frame().ActiveChildFrame()->close();
    ProcessEvents();
    ASSERT_EQ(Frame().DocManager().Documents().size(), 1u);

    // A second window closes without a question; the last one asks.
    Trigger(CommandId::kWindowNew);
    Frame().ActiveChildFrame()->close();
    ProcessEvents();
    // Two are the questions from the cancelled steps above. Closing the extra window added none,
    // because the document was still shown in the other one.
    EXPECT_EQ(m_dialogs.m_askedTitles.size(), 2);

    // "Beenden", cancelled: the program stays.
    m_dialogs.m_saveChangesAnswers = {CUserDialogs::SaveChangesAnswer::kCancel};
    // One refusal has to stop the whole exit: neither the main window nor the document may go.
    Trigger(CommandId::kAppExit);
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_EQ(Frame().DocManager().Documents().size(), 1u);

    // "Beenden", saving: the file gets the change, then all closes.
    m_dialogs.m_saveChangesAnswers = {CUserDialogs::SaveChangesAnswer::kSave};
    Trigger(CommandId::kAppExit);
    EXPECT_FALSE(Frame().isVisible());
    EXPECT_TRUE(Frame().DocManager().Documents().empty());
    QFile saved(strPath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // 42 stands after the record's length, address and type, so the change was written before the
    // document was closed.
    EXPECT_TRUE(saved.readAll().startsWith(":1000000042"));
    (void)pDocument;
}

// The counterpart to saving on close: the question is answered with "discard", so the document
// goes and its file stays as it was.
TEST_F(ShellTest, DiscardingClosesWithoutWriting) {
    const QString strPath = WriteFile(QStringLiteral("b.hex"), kSampleHex);
    ASSERT_TRUE(StartApp({strPath}));
    EditFirstValue(Frame().ActiveChildFrame(), QStringLiteral("1"));
    m_dialogs.m_saveChangesAnswers = {CUserDialogs::SaveChangesAnswer::kDiscard};
    Trigger(CommandId::kFileClose);
    EXPECT_TRUE(Frame().DocManager().Documents().empty());
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compares the whole file, so even the same data written in another form would be noticed.
    EXPECT_EQ(file.readAll(), kSampleHex);
}

// Opens more files than the list holds, compares the list with the expected order and its menu
// items with it, then restarts the program and finally removes a file that is still listed.
TEST_F(ShellTest, RecentFilesKeepOrderLimitAndSurviveARestart) {
    ASSERT_TRUE(StartApp());
    QStringList paths;
    // Eighteen files are two more than the list keeps, so the first two have to drop out.
    for (int i = 0; i < 18; ++i) {
        paths.append(WriteFile(QStringLiteral("datei%1.hex").arg(i), kSampleHex));
        ASSERT_NE(Frame().DocManager().OpenDocumentFile(paths.back()), nullptr);
    }
    // Opening an older one again moves it to the top.
    Frame().DocManager().OpenDocumentFile(paths[5]);
    // File 5 stands first, then the others from 17 downwards without it: 17 to 6, then 4, 3 and 2.
    // That makes sixteen; files 0 and 1 are gone. If 5 were not skipped in the loop it would be
    // expected twice.
    const QStringList expected = [&] {
        QStringList list{paths[5]};
        for (int i = 17; list.size() < 16; --i)
            if (i != 5)
                list.append(paths[i]);
        return list;
    }();
    EXPECT_EQ(m_pApp->RecentFiles().Files(), expected);

    const QList<QAction*> items = Frame().FileMenu()->actions();
    QStringList mruTexts;
    // The entries are known by their command number, as their texts depend on the paths.
    for (QAction* pItem : items)
        if (pItem->data().toInt() >= CommandId::kFileMruFirst &&
            pItem->data().toInt() <= CommandId::kFileMruLast)
            mruTexts.append(pItem->text());
    ASSERT_EQ(mruTexts.size(), 16);
    EXPECT_TRUE(mruTexts[0].startsWith(QStringLiteral("&1 ")));
    // The tenth entry puts the "&" before its zero, so 0 is its access key and does not clash with
    // the 1 of the first entry.
    EXPECT_TRUE(mruTexts[9].startsWith(QStringLiteral("1&0 ")));
    for (const QString& strText : mruTexts) {
        // section cuts off the number before the first space and keeps everything after it,
        // further spaces included, so the limit applies to the shown path alone.
        EXPECT_LE(strText.section(u' ', 1).size(), CRecentFileList::kMaxDisplayLength)
            << strText.toStdString();
    }

    m_dialogs.m_saveChangesAnswers.clear();
    // The list has to pass through the stored settings: the program that is started next is a new
    // one and knows the order only from there.
    StopApp();
    ASSERT_TRUE(StartApp());
    EXPECT_EQ(m_pApp->RecentFiles().Files(), expected);

    // An entry that no longer opens leaves the list.
    QFile::remove(paths[5]);
    // Entry 0 is file 5, which was moved to the top above and has just been deleted.
    emit Frame().openRecentFile(0);
    ProcessEvents();
    // One entry fewer and one error: the missing file is reported once and taken off the list, and
    // the rest stay.
    EXPECT_EQ(m_pApp->RecentFiles().Files().size(), 15);
    EXPECT_FALSE(m_pApp->RecentFiles().Files().contains(paths[5]));
    EXPECT_EQ(m_dialogs.m_errors.size(), 1);
}

// Saves the untouched format first, then renames a variable and tries three loads: one cancelled,
// one of a bad file, one of the saved file. The name "Q" shows after each whether the table was
// replaced.
TEST_F(ShellTest, FormatCommandsUseTheDialogsAndNotifyTheViews) {
    ASSERT_TRUE(StartApp());
    CQuarnelstoneDoc* pDocument = Frame().ActiveDocument();
    const QString strFormat = m_dir.filePath(QStringLiteral("mein.HexFormat"));
    m_dialogs.m_saveAnswers.push_back(strFormat);
    Trigger(CommandId::kSaveFormatAs);
    ASSERT_EQ(m_dialogs.m_saveRequests.size(), 1u);
    EXPECT_EQ(m_dialogs.m_saveRequests[0].strProposedName,
              QStringLiteral("Quarnelstone1.HexFormat"));
    EXPECT_EQ(m_dialogs.m_saveRequests[0].strDefaultSuffix, QStringLiteral("HexFormat"));
    EXPECT_EQ(m_dialogs.m_saveRequests[0].filters,
              (QStringList{"Formatdateien (*.HexFormat)", "Alle Dateien (*)"}));
    // A format file has a fixed size; the short file further down is refused because of that.
    EXPECT_EQ(QFileInfo(strFormat).size(), static_cast<qint64>(kFormatFileBytes));

    // Load Format cancelled: the table stays.
    VariableDescriptor renamed = pDocument->Variable(0);
    renamed.szName[0] = 'Q';
    // The name cell read below has to follow this call by itself: nothing in the test asks the
    // view to update.
    pDocument->SetVariable(0, renamed);
    CQuarnelstoneView* pView = PaneView(Frame().ActiveChildFrame());
    auto* pName = qobject_cast<QLineEdit*>(pView->FindControl(RowCellId(0, kColName)));
    ASSERT_NE(pName, nullptr);
    EXPECT_EQ(pName->text(), QStringLiteral("Q"));
    // The renamed variable is a change to the format: each load asks about it first.
    m_dialogs.m_saveFormatAnswers = {CUserDialogs::SaveChangesAnswer::kDiscard,
                                     CUserDialogs::SaveChangesAnswer::kDiscard,
                                     CUserDialogs::SaveChangesAnswer::kDiscard};
    // An empty path is what a cancelled file dialog returns. The question about the changed format
    // is answered first, so this load takes one of the three answers as well.
    m_dialogs.m_openAnswers.push_back(QString());
    Trigger(CommandId::kLoadFormat);
    EXPECT_EQ(pName->text(), QStringLiteral("Q"));

    // A file of the wrong size is reported, naming it.
    const QString strShort = WriteFile(QStringLiteral("kurz.HexFormat"), QByteArray(100, '\0'));
    m_dialogs.m_openAnswers.push_back(strShort);
    Trigger(CommandId::kLoadFormat);
    ASSERT_EQ(m_dialogs.m_errors.size(), 1);
    EXPECT_TRUE(m_dialogs.m_errors[0].contains(QStringLiteral("kurz.HexFormat")));
    // The failed load must not have touched the table, not even its first entry.
    EXPECT_EQ(pDocument->Variable(0).szName[0], 'Q');

    // A damaged layout beside a good format is left out and named; the format loads.
    WriteFile(QStringLiteral("mein.HexLayout"), QByteArray("{\"version\": "));
    m_dialogs.m_openAnswers.push_back(strFormat);
    Trigger(CommandId::kLoadFormat);
    ASSERT_EQ(m_dialogs.m_errors.size(), 2);
    EXPECT_TRUE(m_dialogs.m_errors[1].contains(QStringLiteral("mein.HexLayout")));
    // The format was saved before the renaming, so loading it takes the "Q" away again. This
    // proves that the load went through in spite of the damaged layout.
    EXPECT_NE(pDocument->Variable(0).szName[0], 'Q');
    EXPECT_TRUE(pDocument->Layout().IsEmpty());
}

TEST_F(ShellTest, DroppedFilesOpenInOrder) {
    ASSERT_TRUE(StartApp());
    const QString strFirst = WriteFile(QStringLiteral("eins.hex"), kSampleHex);
    const QString strSecond = WriteFile(QStringLiteral("zwei.hex"), kSampleHex);
    // The address in the middle is no local file. It has to be passed over without keeping the
    // file after it from opening.
    EXPECT_TRUE(Frame().OnDropFiles({QUrl::fromLocalFile(strFirst),
                                     QUrl(QStringLiteral("https://example.org/x.hex")),
                                     QUrl::fromLocalFile(strSecond)}));
    ProcessEvents();
    const auto documents = Frame().DocManager().Documents();
    // The new document from the start and the two dropped files, in the order in which they were
    // dropped.
    ASSERT_EQ(documents.size(), 3u);
    EXPECT_EQ(documents[1]->GetTitle(), "eins.hex");
    EXPECT_EQ(documents[2]->GetTitle(), "zwei.hex");
}

// A line edit takes dropped text by itself. Sends the drop straight to a cell and checks that the
// file is opened and that nothing is inserted.
TEST_F(ShellTest, FilesDroppedOnACellOpenAndLeaveTheCellAlone) {
    ASSERT_TRUE(StartApp());
    const QString strFile = WriteFile(QStringLiteral("drei.hex"), kSampleHex);
    auto* pView = Frame().findChild<CQuarnelstoneView*>();
    ASSERT_NE(pView, nullptr);
    auto* pCell = qobject_cast<QLineEdit*>(pView->FindControl(RowCellId(0, kColDez)));
    const QString before = pCell->text();

    // As file managers send it: the address, and the same as text.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(strFile)});
    // The text is what makes the case hard: without it the cell would have nothing to insert, and
    // the test would pass in any case.
    data.setText(QUrl::fromLocalFile(strFile).toString());
    const QPoint point = pCell->rect().center();
    // In a real drag the drop only reaches a widget that accepted the entry, so acceptance is
    // checked before the drop is sent.
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pCell, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pCell, &drop);
    ProcessEvents();

    EXPECT_EQ(pCell->text(), before);
    const auto documents = Frame().DocManager().Documents();
    ASSERT_EQ(documents.size(), 2u);
    // The cell's text could look the same while the document had taken a change, so the flag is
    // checked too.
    EXPECT_FALSE(documents[0]->IsModified());
    EXPECT_EQ(documents[1]->GetTitle(), "drei.hex");
}

// Asks for help in general, then with a cell in focus, and last for a page that does not exist.
TEST_F(ShellTest, HelpShowsThePageForWhatIsActive) {
    ASSERT_TRUE(StartApp());
    Trigger(CommandId::kHelpFinder);
    EXPECT_EQ(Frame().HelpWindow().CurrentPage(), QStringLiteral("index"));

    CQuarnelstoneView* pView = PaneView(Frame().ActiveChildFrame());
    QWidget* pCell = pView->FindControl(RowCellId(3, kColHex));
    Frame().activateWindow();
    pCell->setFocus();
    ProcessEvents();
    // Whether the window really becomes active depends on the platform the test runs on. Without
    // the focus the help has no cell to go by, so this part is left out instead of failing.
    if (QApplication::focusWidget() == pCell) {
        Trigger(CommandId::kHelp);
        EXPECT_EQ(Frame().HelpWindow().CurrentPage(), QStringLiteral("rows"));
    }
    EXPECT_FALSE(pCell->whatsThis().isEmpty());
    EXPECT_FALSE(pView->FindControl(1002)->whatsThis().isEmpty());

    // An unknown page must give false and a message with the page's name, not an empty window.
    EXPECT_FALSE(Frame().HelpWindow().ShowPage(QStringLiteral("gibtsnicht")));
    ASSERT_EQ(m_dialogs.m_errors.size(), 1);
    EXPECT_TRUE(m_dialogs.m_errors[0].contains(QStringLiteral("gibtsnicht")));
}

// Checks the bar and the check mark in the menu together, so that the two cannot drift apart. Each
// command is a switch: triggered twice, it restores the first state.
TEST_F(ShellTest, ToolbarAndStatusBarCanBeHiddenAndShownAgain) {
    ASSERT_TRUE(StartApp());
    QAction* pToolbar = Action(CommandId::kViewToolbar);
    QAction* pStatus = Action(CommandId::kViewStatusBar);
    ASSERT_TRUE(pToolbar->isChecked());
    Trigger(CommandId::kViewToolbar);
    EXPECT_FALSE(Frame().ToolBar().isVisible());
    EXPECT_FALSE(pToolbar->isChecked());
    Trigger(CommandId::kViewStatusBar);
    EXPECT_FALSE(Frame().statusBar()->isVisible());
    Trigger(CommandId::kViewToolbar);
    Trigger(CommandId::kViewStatusBar);
    EXPECT_TRUE(Frame().ToolBar().isVisible());
    EXPECT_TRUE(Frame().statusBar()->isVisible());
    EXPECT_TRUE(pStatus->isChecked());
}

TEST_F(ShellTest, WindowCommandsArrangeTheDocumentWindows) {
    ASSERT_TRUE(StartApp());
    // A fixed size gives the three windows the same room on every screen.
    Frame().resize(900, 700);
    ProcessEvents();
    Trigger(CommandId::kFileNew);
    Trigger(CommandId::kFileNew);
    QMdiArea& area = Frame().MdiArea();
    // Qt lists the windows in the order of their creation unless told otherwise, so an index keeps
    // meaning the same window after the commands below have moved it.
    const QList<QMdiSubWindow*> windows = area.subWindowList();
    ASSERT_EQ(windows.size(), 3);

    Trigger(CommandId::kWindowTileHorz);
    const int nWidth = area.viewport()->width();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(windows[i]->width(), nWidth) << i;
        if (i > 0) {
            // QRect's bottom is the last row inside the rectangle: a window with top 0 and height
            // 200 has bottom 199, and its neighbour starts at 200. The +1 therefore means that
            // there is neither a gap nor an overlap.
            EXPECT_EQ(windows[i]->geometry().top(), windows[i - 1]->geometry().bottom() + 1) << i;
        }
    }

    Trigger(CommandId::kWindowCascade);
    EXPECT_LT(windows[0]->pos().y(), windows[1]->pos().y());

    // Only minimised windows are arranged by the command below; the third stays open and is not
    // checked.
    windows[0]->showMinimized();
    windows[1]->showMinimized();
    Trigger(CommandId::kWindowArrange);
    EXPECT_EQ(windows[0]->geometry().bottom(), area.viewport()->rect().bottom());
    // The icons stand side by side from the left along the lower edge; right() is again the last
    // column inside, hence the +1.
    EXPECT_EQ(windows[1]->geometry().left(), windows[0]->geometry().right() + 1);
}

// A file with a wrong checksum named on the command line is reported before the main
// window first shows; the report must stand alone, not over the idle text.
TEST_F(ShellTest, ReportOfAFileOpenedAtStartStandsAloneInTheStatusBar) {
    // The sixteen data bytes 00 to 0F add up to 78 hex, and the length byte 10 makes it 88. The
    // right checksum would be 78, which brings the sum to 100 hex, but the record ends in 00.
    const QString strPath =
        WriteFile(QStringLiteral("kaputt.hex"), ":10000000000102030405060708090A0B0C0D0E0F00\n");
    ASSERT_TRUE(StartApp({strPath}));
    Frame().show();
    ProcessEvents();
    EXPECT_TRUE(
        Frame().statusBar()->currentMessage().contains(QStringLiteral("falscher Prüfsumme")));
    // The report is the status bar's message and the idle text has its own pane; that pane has to
    // be hidden or both would be seen at once.
    EXPECT_FALSE(Frame().MessagePane().isVisible());
}

// The user types "ziel", but the file written is "ziel.hex", a name the file dialog never saw. The
// program has to ask about replacing it on its own, and each case gives one course of that
// question.
TEST_F(ShellTest, SaveAsAsksBeforeReplacingAFileTheAddedExtensionNames) {
    struct Case {
        const char* pszWhat;
        bool bExists;
        std::deque<bool> replaceAnswers;
        std::deque<QString> saveAnswers; // after the first, which is always "ziel"
        bool bWritten;
        std::size_t nDialogs;
    };
    const Case cases[] = {
        {"new name: no question", false, {}, {}, true, 1},
        {"existing, replaced", true, {true}, {}, true, 1},
        {"existing, kept: the dialog comes again and is cancelled",
         true,
         {false},
         {QString()},
         false,
         2},
    };
    for (const Case& c : cases) {
        // Puts the case's name into the message of a failure, as the checks in the loop are the
        // same for all of them.
        SCOPED_TRACE(c.pszWhat);
        // Each case gets a program of its own, so the document is new and has no file name left
        // from the case before.
        ASSERT_TRUE(StartApp());
        const QString strTarget = m_dir.filePath(QStringLiteral("ziel.hex"));
        // The folder outlives the restarts, so the file from the previous case would still be
        // there.
        QFile::remove(strTarget);
        if (c.bExists)
            WriteFile(QStringLiteral("ziel.hex"), QByteArrayLiteral("alt"));
        // The records belong to the test and not to the program, so they too outlive a restart.
        m_dialogs.m_saveRequests.clear();
        m_dialogs.m_replaceQuestions.clear();
        m_dialogs.m_replaceAnswers = c.replaceAnswers;
        m_dialogs.m_saveAnswers = {m_dir.filePath(QStringLiteral("ziel"))};
        for (const QString& strAnswer : c.saveAnswers)
            m_dialogs.m_saveAnswers.push_back(strAnswer);

        Trigger(CommandId::kFileSaveAs);
        EXPECT_EQ(m_dialogs.m_saveRequests.size(), c.nDialogs);
        // The question must name the completed path, "ziel.hex", since that is the file at stake.
        // For a new name there is no question at all.
        EXPECT_EQ(m_dialogs.m_replaceQuestions, c.bExists ? QStringList{strTarget} : QStringList{});
        QFile file(strTarget);
        // In each of these cases the file exists in the end, either written now or kept from
        // before.
        ASSERT_EQ(file.open(QIODevice::ReadOnly), c.bWritten || c.bExists);
        // Tells the two apart: a written file starts with an Intel HEX record, a kept one still
        // holds "alt".
        EXPECT_EQ(file.readAll().startsWith(":10000000"), c.bWritten);
        if (c.nDialogs > 1) { // asked again with the name it would have replaced
            EXPECT_EQ(m_dialogs.m_saveRequests.back().strProposedName, strTarget);
        }
        StopApp();
    }
}

// Enters the help mode, checks that passing prompts do not disturb its message, that the commands
// have a text to show, and that a click explains a command instead of running it.
TEST_F(ShellTest, HelpModeKeepsItsPromptAndExplainsTheCommandClickedOn) {
    ASSERT_TRUE(StartApp());
    Frame().show();
    ProcessEvents();
    const QString strHelpMode = LoadString(ResourceId::kHelpModeMessage);

    Trigger(CommandId::kContextHelp);
    ASSERT_TRUE(QWhatsThis::inWhatsThisMode());
    EXPECT_EQ(Frame().statusBar()->currentMessage(), strHelpMode);
    // Neither the prompt of a command the pointer passes nor the empty one after it
    // replaces the help-mode prompt.
    Action(CommandId::kFileOpen)->showStatusText(&Frame());
    // An empty status tip is what Qt sends when the pointer leaves an item; normally it would
    // clear the message.
    QStatusTipEvent leave{QString()};
    QApplication::sendEvent(&Frame().ToolBar(), &leave);
    EXPECT_EQ(Frame().statusBar()->currentMessage(), strHelpMode);

    // Every menu item and toolbar button has a text to show: its own, or its prompt.
    QList<QAction*> commands = Frame().ToolBar().actions();
    // findChildren also goes into nested menus, so the items of the submenus are included.
    for (QMenu* pMenu : Frame().menuBar()->findChildren<QMenu*>())
        commands += pMenu->actions();
    for (QAction* pAction : commands) {
        // Separators, items that open a menu and entries without a command number are no commands,
        // so they need no text.
        if (pAction->isSeparator() || pAction->menu() || !pAction->data().isValid())
            continue;
        const int nId = pAction->data().toInt();
        // A text that starts with "<" is one written for the command itself in rich text. Any
        // other has to be the prompt, for commands that have one.
        if (!CommandPrompt(nId).isEmpty() && !pAction->whatsThis().startsWith(u'<')) {
            EXPECT_EQ(pAction->whatsThis(), CommandPrompt(nId)) << nId;
        }
        EXPECT_FALSE(pAction->whatsThis().isEmpty()) << nId;
    }

    // A click on a button in help mode explains it instead of carrying it out.
    QWidget* pNewButton = Frame().ToolBar().widgetForAction(Action(CommandId::kFileNew));
    ASSERT_NE(pNewButton, nullptr);
    EXPECT_EQ(pNewButton->whatsThis(), CommandPrompt(CommandId::kFileNew));
    const auto nDocuments = Frame().DocManager().Documents().size();
    QTest::mouseClick(pNewButton, Qt::LeftButton);
    ProcessEvents();
    // The button is "Neu"; had the click carried it out, there would be one document more.
    EXPECT_EQ(Frame().DocManager().Documents().size(), nDocuments);
    bool bExplained = false;
    // Qt shows the explanation in a private class of its own, so the window can only be found by
    // its class name.
    for (QWidget* pWidget : QApplication::topLevelWidgets())
        bExplained = bExplained || (pWidget->isVisible() &&
                                    qstrcmp(pWidget->metaObject()->className(), "QWhatsThat") == 0);
    EXPECT_TRUE(bExplained);

    // The explanation and the mode belong to the whole application, not to this window, so they
    // are ended here before they can reach the next test.
    QWhatsThis::hideText();
    QWhatsThis::leaveWhatsThisMode();
    ProcessEvents();
    // Leaving the mode has to take its prompt away, so that the status bar is free for other
    // messages again.
    EXPECT_EQ(Frame().statusBar()->currentMessage(), QString());
}
