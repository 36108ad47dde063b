#pragma once

#include <functional>
#include <memory>
#include <span>

#include <QList>
#include <QMainWindow>
#include <QUrl>

#include "app/CLockIndicators.h"
#include "app/ProgramLanguage.h"
#include "res/MenuTables.h"

class CChildFrame;
class CCommandActions;
class CDocManager;
class CDocumentHistory;
class CEditCommands;
class CHelpWindow;
class CNavigationCommands;
class CPositionPane;
class CQuarnelstoneView;
class CQuarnelstoneDoc;
class CRecentFileList;
class CUserDialogs;
class QLabel;
class QMdiArea;
class QMenu;
class QPrinter;
class QSettings;
class QToolBar;

// The main window: document windows in an MDI area, menu 128 while none is open and
// menu 130 while one is, toolbar 128, the status bar with its message and lock-key
// panes. It routes the commands of documents and windows to the active ones and
// enables all commands in one place.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    CMainFrame(CUserDialogs& dialogs, CRecentFileList& recentFiles,
               CLockIndicators::Reader lockKeyReader = ReadLockKeys);
    ~CMainFrame() override;

    CCommandActions& Commands() const { return *m_pCommands; }
    CDocManager& DocManager() const { return *m_pDocManager; }
    QMdiArea& MdiArea() const { return *m_pMdiArea; }
    QToolBar& ToolBar() const { return *m_pToolBar; }
    CLockIndicators& LockIndicators() const { return *m_pLockIndicators; }
    QLabel& MessagePane() const { return *m_pMessagePane; }
    QLabel& DamagePane() const { return *m_pDamagePane; }
    QLabel& ChecksumPane() const { return *m_pChecksumPane; }
    QLabel& FormatPane() const { return *m_pFormatPane; }
    CHelpWindow& HelpWindow();

    CChildFrame* ActiveChildFrame() const;
    // Fenster › Vergleichen mit...: the active document against an image the user picks.
    void CompareActiveDocument();
    CQuarnelstoneDoc* ActiveDocument() const;
    // The undo history of the active document, or null.
    CDocumentHistory* ActiveHistory() const;
    CEditCommands& EditCommands() const { return *m_pEditCommands; }
    // The pane of the active document window that has or last had the focus, or null.
    CQuarnelstoneView* ActiveView() const;
    CNavigationCommands& NavigationCommands() const { return *m_pNavigation; }
    CPositionPane& PositionPane() const { return *m_pPositionPane; }

    // Prints the document's sheet on a printer set up already; says so and returns
    // false when the printer cannot be used.
    bool PrintDocument(CQuarnelstoneDoc& document, QPrinter& printer);

    // True while menu 130 is shown.
    bool ShowsDocumentMenu() const { return m_bDocumentMenu; }
    QMenu* FileMenu() const;   // the "&Datei" popup of the menu shown
    QMenu* WindowMenu() const; // "&Fenster" of menu 130

    // Size, place and maximised state of the window and which bars it shows, as the user
    // left them in the last run. Read before the window first shows.
    void ReadSettings(const QSettings& settings);
    void WriteSettings(QSettings& settings) const;

    // Brings the window to the front, restoring it when minimised, as for a request from
    // another start of the program.
    void BringToFront();

    // Opens each of the files in turn, as "Öffnen..." would.
    void OpenFiles(const QStringList& paths);
    // Files dropped on the window: the local ones open in their order, others are ignored.
    bool OnDropFiles(const QList<QUrl>& urls);

    // True from the moment the user asked to end the program, unless he cancelled.
    bool IsClosing() const { return m_bClosing; }

    // Shows the help page for what is active (F1) or a page by name.
    void ShowContextHelp();
    void ShowHelpPage(const QString& strPage);
    // "Variable...": the focused variable's description in a dialog, taken as one
    // undoable format change.
    void EditVariable();

signals:
    void openRecentFile(int nIndex);

protected:
    void closeEvent(QCloseEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    struct MenuSet {
        QList<QMenu*> popups;
        QMenu* pFileMenu = nullptr;
        QMenu* pWindowMenu = nullptr;
        QAction* pMruAnchor = nullptr; // recent files go in before this item
    };

    MenuSet BuildMenus(std::span<const MenuItemEntry> table);
    void CreateToolBar();
    void CreateStatusBar();
    void ConnectCommands();
    void ConnectEditCommands();
    // Ansicht › Sprache: the choice is kept for the settings and read at the next start.
    void ConnectLanguageCommands();
    void ChooseLanguage(LanguageChoice choice);
    // Runs a command of the active document as one undo step of its own.
    std::function<void()> DocumentCommand(std::function<void(CQuarnelstoneDoc&)> command);
    void OnFilePrint();
    void OnFilePrintPreview();
    void UpdateUndoTexts();
    void UpdateCommandState();
    void UpdateRecentFileMenus();
    void UpdateWindowList();
    void UpdateTitle();
    void UpdateDamagePane();
    // The active document's wrong checksums: how many, and in the tooltip which, with
    // the stored and the computed value.
    void UpdateChecksumPane();
    void UpdateFormatPane();
    void TileHorizontally();
    void ArrangeIcons();

    std::unique_ptr<CCommandActions> m_pCommands;
    CRecentFileList& m_recentFiles;
    CUserDialogs& m_dialogs;
    QMdiArea* m_pMdiArea = nullptr;
    std::unique_ptr<CDocManager> m_pDocManager;
    std::unique_ptr<CEditCommands> m_pEditCommands;
    CNavigationCommands* m_pNavigation = nullptr;
    CPositionPane* m_pPositionPane = nullptr;
    QToolBar* m_pToolBar = nullptr;
    QLabel* m_pMessagePane = nullptr;
    CLockIndicators* m_pLockIndicators = nullptr;
    // The active document's damaged lines, as long as it is active; the message area
    // forgets them at the next hover.
    QLabel* m_pDamagePane = nullptr;
    QLabel* m_pChecksumPane = nullptr;
    // The active document's format file, and whether its format has unsaved changes.
    QLabel* m_pFormatPane = nullptr;
    CLockIndicators::Reader m_lockKeyReader;
    CHelpWindow* m_pHelpWindow = nullptr;

    MenuSet m_menu128;
    MenuSet m_menu130;
    bool m_bDocumentMenu = false;
    LanguageChoice m_languageChoice = LanguageChoice::kSystem;
    QString m_strUndoText; // the menu texts without a step's name
    QString m_strRedoText;
    bool m_bClosing = false;
    bool m_bEverShown = false;
    QAction* m_pMruPlaceholder = nullptr;
    QList<QAction*> m_mruActions;
    QList<QAction*> m_windowListActions;
};
