/*
 * Builds the main window and connects its menus, tool bar and status bar to the documents in the
 * MDI area. Command handlers look up the active frame, view or document when they run, so they
 * follow the user from window to window. Signals from the MDI area, the document manager and the
 * edit commands lead to UpdateCommandState, which brings enabled commands, undo texts, menu set,
 * title and panes up to date. Two menu sets exist side by side, one for when a document window is
 * open and one for when none is. Closing the window saves modified documents first and can be
 * called off there.
 */
#include "app/CMainFrame.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QSizeGrip>
#include <QStatusBar>
#include <QToolBar>
#include <QWhatsThis>

#include "app/ByteCopy.h"
#include "app/CChildFrame.h"
#include "app/CCommandActions.h"
#include "app/CComparePanel.h"
#include "app/CDocManager.h"
#include "app/CDocumentHistory.h"
#include "app/CDynamicSplitter.h"
#include "app/CEditCommands.h"
#include "app/CHelpWindow.h"
#include "app/CNavigationCommands.h"
#include "app/CPositionPane.h"
#include "app/CPrintSheet.h"
#include "app/CRecentFileList.h"
#include "app/CStatusField.h"
#include "app/CUserDialogs.h"
#include "app/CVariableDlg.h"
#include "app/ChecksumCommands.h"
#include "app/FormatCommands.h"
#include "app/ProgramLanguage.h"
#include "app/MigrationCommand.h"
#include "app/Resources.h"
#include "app/StringTable.h"
#include "app/ValueCommands.h"
#include "document/CQuarnelstoneDoc.h"
#include "platform/PlatformServices.h"
#include "res/ToolbarTable.h"
#include "rows/ShownText.h"
#include "view/CQuarnelstoneView.h"

namespace {

// How long a report about a file stays in the status bar.
constexpr int kReportMessageMilliseconds = 15000;
// No status bar is wider than this many characters; a path or a reason may be longer.
constexpr qsizetype kLongestPaneText = 500;

// The window's own keys in the settings file's "Settings" section.
const QString kSettingsSection = QStringLiteral("Settings/");
const QString kGeometryKey = QStringLiteral("WindowGeometry");
const QString kMaximizedKey = QStringLiteral("WindowMaximized");
const QString kToolBarKey = QStringLiteral("ToolBar");
const QString kStatusBarKey = QStringLiteral("StatusBar");

// Ansicht › Sprache: each item and the choice it stands for.
constexpr std::pair<int, LanguageChoice> kLanguageCommands[] = {
    {CommandId::kViewLanguageGerman, LanguageChoice::kGerman},
    {CommandId::kViewLanguageEnglish, LanguageChoice::kEnglish},
    {CommandId::kViewLanguageSystem, LanguageChoice::kSystem},
};

// Passes the length along, so the text need not end in a null character.
QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A menu text with its step name after the label: "&Rückgängig: Wert bei 0004\tStrg+Z".
QString WithStepName(const QString& strMenuText, const QString& strStep) {
    if (strStep.isEmpty())
        return strMenuText;
    // The tab separates label and shortcut. Without one nTab is -1, for which left() returns the
    // whole text, and the step name simply goes at the end.
    const qsizetype nTab = strMenuText.indexOf(u'\t');
    QString strName = strStep;
    // A single '&' would be taken as the mark of a mnemonic and vanish from the step name.
    strName.replace(u'&', QStringLiteral("&&"));
    return strMenuText.left(nTab) + QStringLiteral(": ") + strName +
           (nTab < 0 ? QString() : strMenuText.mid(nTab));
}

// Two sizes of the same picture, so that a high-density screen gets the 32-pixel one instead of an
// enlarged small one.
QIcon ToolbarIcon(std::string_view name) {
    const QString strBase = QStringLiteral(":/toolbar/") + FromView(name);
    QIcon icon;
    icon.addFile(strBase + QStringLiteral(".png"), QSize(16, 16));
    icon.addFile(strBase + QStringLiteral("@2x.png"), QSize(32, 32));
    return icon;
}

} // namespace

// The order matters: the document manager needs the MDI area, the menus need the command actions
// and recent-file actions, and ConnectCommands needs the tool bar. UpdateCommandState comes after
// all of these because it touches menus, panes and edit commands.
CMainFrame::CMainFrame(CUserDialogs& dialogs, CRecentFileList& recentFiles,
                       CLockIndicators::Reader lockKeyReader)
    : m_recentFiles(recentFiles), m_dialogs(dialogs), m_lockKeyReader(std::move(lockKeyReader)) {
    LoadResources();
    setObjectName(QStringLiteral("MainFrame"));
    setWindowTitle(LoadString(ResourceId::kMainFrame));
    setWindowIcon(AppIcon());
    setAcceptDrops(true);

    m_pMdiArea = new QMdiArea(this);
    setCentralWidget(m_pMdiArea);
    m_pDocManager = std::make_unique<CDocManager>(dialogs, recentFiles, *m_pMdiArea);

    m_pCommands = std::make_unique<CCommandActions>(this);
    // Both callbacks are asked anew at each use, so the edit commands follow the active window
    // without being told of a switch.
    m_pEditCommands = std::make_unique<CEditCommands>(
        [this]() -> QWidget* { return ActiveChildFrame(); }, [this] { return ActiveHistory(); });
    m_pMruPlaceholder = new QAction(tr("Letzte Datei"), this);
    m_pMruPlaceholder->setEnabled(false);
    // The recent-file actions are made once, up to the maximum count; UpdateRecentFileMenus later
    // sets their texts and inserts as many as there are files. Each emits its fixed index, not a
    // path.
    for (int i = 0; i < CommandId::kMruCount; ++i) {
        auto* pAction = new QAction(this);
        pAction->setData(CommandId::kFileMruFirst + i);
        pAction->setStatusTip(CommandPrompt(CommandId::kFileMruFirst + i));
        pAction->setWhatsThis(pAction->statusTip());
        connect(pAction, &QAction::triggered, this, [this, i] { emit openRecentFile(i); });
        m_mruActions.append(pAction);
    }

    m_menu128 = BuildMenus(kMenu128);
    m_menu130 = BuildMenus(kMenu130);
    CreateToolBar();
    CreateStatusBar();
    menuBar()->setAccessibleName(tr("Menüleiste"));
    ConnectCommands();

    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, [this] { UpdateCommandState(); });
    connect(m_pDocManager.get(), &CDocManager::documentsChanged, this,
            [this] { UpdateCommandState(); });
    connect(m_pDocManager.get(), &CDocManager::historyChanged, this,
            [this] { UpdateCommandState(); });
    connect(m_pEditCommands.get(), &CEditCommands::stateChanged, this,
            [this] { UpdateCommandState(); });
    connect(m_pDocManager.get(), &CDocManager::statusMessage, this,
            [this](const QString& strMessage) {
                // Paths and a refused layout's reason: one line of what fits.
                statusBar()->showMessage(VisibleText(ShortenedText(strMessage, kLongestPaneText)),
                                         kReportMessageMilliseconds);
            });
    connect(&m_recentFiles, &CRecentFileList::changed, this, [this] { UpdateRecentFileMenus(); });
    qApp->installEventFilter(this);

    UpdateRecentFileMenus();
    m_bDocumentMenu = true; // forces the first switch
    UpdateCommandState();
    // Most of the screen, so a form fits without scrolling where it can.
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 1280, 960);
    // Nine tenths of the free screen, but at most 1600 by 1200: on 1920 by 1080 this gives 1600 by
    // 972, as only the width hits the limit.
    resize(QSize(screen.width() * 9 / 10, screen.height() * 9 / 10).boundedTo(QSize(1600, 1200)));
}

// The event filter and the edit commands' signals are cut first, so that the focus changes caused
// by closing the documents do not run UpdateCommandState through them on a window that is being
// taken down.
CMainFrame::~CMainFrame() {
    qApp->removeEventFilter(this);
    m_pEditCommands->disconnect(this);
    // Document windows go while the MDI area they live in and this window are whole.
    m_pDocManager->CloseAllDocuments();
    // The status bar outlives the MDI area by a moment; a focus change then must not ask
    // for the active view.
    disconnect(qApp, nullptr, m_pPositionPane, nullptr);
}

// Walks the flat table once, keeping the open popup and the present target for items as state. A
// popup entry has to come before any item, separator or submenu, since those are added through
// these pointers. The result names the popups in order along with the places that are filled in
// later.
CMainFrame::MenuSet CMainFrame::BuildMenus(std::span<const MenuItemEntry> table) {
    MenuSet set;
    QMenu* pPopup = nullptr;
    // Where items go: the popup, or a submenu of it while one is open.
    QMenu* pItems = nullptr;
    bool bAfterMru = false;
    for (const MenuItemEntry& entry : table) {
        switch (entry.kind) {
        case MenuItemEntry::kSubmenu:
            pItems = pPopup->addMenu(QCoreApplication::translate("Menu", entry.text.data()));
            // Qt would otherwise hide separators that stand at an edge or next to each other; here
            // they show as the table has them.
            pItems->setSeparatorsCollapsible(false);
            break;
        case MenuItemEntry::kSubmenuEnd:
            pItems = pPopup;
            break;
        case MenuItemEntry::kPopup:
            pPopup = new QMenu(QCoreApplication::translate("Menu", entry.text.data()), this);
            pItems = pPopup;
            pPopup->setSeparatorsCollapsible(false);
            set.popups.append(pPopup);
            // The first popup of a table is taken as the file menu, so its position in the table
            // matters.
            if (set.popups.size() == 1)
                set.pFileMenu = pPopup;
            // Compared with the table's own text, not the translated title, so the menu is found
            // in whatever language is shown.
            if (entry.text == "&Fenster")
                set.pWindowMenu = pPopup;
            break;
        case MenuItemEntry::kSeparator: {
            QAction* pSeparator = pItems->addSeparator();
            // The entry right after the grey item becomes the anchor: recent files are inserted
            // before it, and so appear where the grey item stands in the table.
            if (bAfterMru)
                set.pMruAnchor = pSeparator;
            bAfterMru = false;
            break;
        }
        // Adds no action itself; it only marks that the next entry is the anchor.
        case MenuItemEntry::kGreyItem:
            // The recent-file place holder: filled in by UpdateRecentFileMenus.
            bAfterMru = true;
            break;
        case MenuItemEntry::kItem: {
            QAction* pAction = m_pCommands->Action(entry.nId);
            pItems->addAction(pAction);
            if (bAfterMru)
                set.pMruAnchor = pAction;
            bAfterMru = false;
            break;
        }
        }
    }
    // The window list is rebuilt each time the menu opens, so it needs no update when windows
    // come, go or change their titles.
    if (set.pWindowMenu)
        connect(set.pWindowMenu, &QMenu::aboutToShow, this, [this] { UpdateWindowList(); });
    return set;
}

void CMainFrame::CreateToolBar() {
    m_pToolBar = new QToolBar(tr("Symbolleiste"), this);
    m_pToolBar->setObjectName(QStringLiteral("ToolBar128"));
    m_pToolBar->setIconSize(QSize(16, 16));
    m_pToolBar->setMovable(true);
    m_pToolBar->setFloatable(true);
    m_pToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const ToolbarEntry& entry : kToolbar128) {
        // Command 0 stands for a separator.
        if (entry.nCommand == 0) {
            m_pToolBar->addSeparator();
            continue;
        }
        // The same QAction object as in the menus, so text, tick and enabled state are shared; the
        // icon set here belongs to that shared action too.
        QAction* pAction = m_pCommands->Action(entry.nCommand);
        pAction->setIcon(ToolbarIcon(entry.image));
        m_pToolBar->addAction(pAction);
    }
    addToolBar(Qt::TopToolBarArea, m_pToolBar);
}

void CMainFrame::CreateStatusBar() {
    // Every field gives way in a narrow window, so the window is never wider than the
    // screen for them.
    m_pMessagePane = new CStatusField(statusBar());
    m_pMessagePane->setText(LoadString(ResourceId::kIdleMessage));
    m_pMessagePane->setObjectName(QStringLiteral("MessagePane"));
    m_pMessagePane->setTextFormat(Qt::PlainText);
    // The stretch factor gives the message pane the spare width. The panes added as permanent
    // widgets sit at the right and are not covered by temporary messages.
    statusBar()->addWidget(m_pMessagePane, 1);
    m_pFormatPane = new CStatusField(statusBar());
    m_pFormatPane->setObjectName(QStringLiteral("FormatPane"));
    m_pFormatPane->setTextFormat(Qt::PlainText);
    m_pFormatPane->setAccessibleName(tr("Format-Datei"));
    // Hidden until UpdateFormatPane finds an active document.
    m_pFormatPane->hide();
    statusBar()->addPermanentWidget(m_pFormatPane);
    m_pDamagePane = new CStatusField(statusBar());
    m_pDamagePane->setObjectName(QStringLiteral("DamagePane"));
    m_pDamagePane->setTextFormat(Qt::PlainText);
    m_pDamagePane->hide();
    statusBar()->addPermanentWidget(m_pDamagePane);
    m_pChecksumPane = new CStatusField(statusBar());
    m_pChecksumPane->setObjectName(QStringLiteral("ChecksumPane"));
    m_pChecksumPane->setTextFormat(Qt::PlainText);
    m_pChecksumPane->hide();
    statusBar()->addPermanentWidget(m_pChecksumPane);
    m_pPositionPane = new CPositionPane(*statusBar(), [this] { return ActiveView(); });
    // The bar paints a message over its fields, where no screen reader finds it: the
    // message is the bar's name while it stands, and a change of name is announced.
    statusBar()->setAccessibleDescription(tr("Statusleiste"));
    if (auto* pGrip = statusBar()->findChild<QSizeGrip*>())
        pGrip->setAccessibleName(tr("Fenstergröße ändern"));
    statusBar()->setAccessibleName(m_pMessagePane->text());
    // An empty message means the temporary one has gone, so the name goes back to the text of the
    // message pane.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& strMessage) {
        statusBar()->setAccessibleName(strMessage.isEmpty() ? m_pMessagePane->text() : strMessage);
    });
    m_pLockIndicators = new CLockIndicators(*statusBar(), m_lockKeyReader);
}

void CMainFrame::ConnectCommands() {
    CCommandActions& commands = *m_pCommands;
    // Wraps a command so that it runs only with an active document, looked up at the time of the
    // call. Unlike DocumentCommand it does not go through the document's history; it serves
    // closing, saving and opening another window.
    auto onDocument = [this](auto member) {
        return [this, member] {
            if (CQuarnelstoneDoc* pDocument = ActiveDocument())
                member(*pDocument);
        };
    };
    commands.SetHandler(CommandId::kFileClose, onDocument([this](CQuarnelstoneDoc& document) {
                            m_pDocManager->OnFileClose(document);
                        }));
    commands.SetHandler(CommandId::kFileSave, onDocument([this](CQuarnelstoneDoc& document) {
                            m_pDocManager->OnFileSave(document);
                        }));
    commands.SetHandler(CommandId::kFileSaveAs, onDocument([this](CQuarnelstoneDoc& document) {
                            m_pDocManager->OnFileSaveAs(document);
                        }));
    commands.SetHandler(CommandId::kSaveFormatAsDefault,
                        DocumentCommand([this](CQuarnelstoneDoc& document) {
                            SaveFormatAsDefault(document, m_dialogs);
                        }));
    commands.SetHandler(CommandId::kLoadDefaultFormat,
                        DocumentCommand([this](CQuarnelstoneDoc& document) {
                            LoadDefaultFormat(document, m_dialogs);
                        }));
    commands.SetHandler(
        CommandId::kSaveFormatAs,
        DocumentCommand([this](CQuarnelstoneDoc& document) { SaveFormatAs(document, m_dialogs); }));
    commands.SetHandler(CommandId::kLoadFormat, DocumentCommand([this](CQuarnelstoneDoc& document) {
                            LoadFormat(document, m_dialogs);
                        }));
    commands.SetHandler(CommandId::kLoadFormatFromElf,
                        DocumentCommand([this](CQuarnelstoneDoc& document) {
                            LoadFormatFromElf(document, m_dialogs);
                        }));
    commands.SetHandler(
        CommandId::kRecomputeChecksums, DocumentCommand([this](CQuarnelstoneDoc& document) {
            // Counted before the recalculation, because the message tells how many were wrong
            // until now.
            const std::size_t nWrong = CountWrongChecksums(document.ChecksumChecks());
            if (document.RecomputeChecksums())
                statusBar()->showMessage(tr("%1 Prüfsumme(n) neu berechnet.").arg(nWrong));
            UpdateChecksumPane();
        }),
        [this] {
            // This second function says when the command is available: only with an active
            // document that has at least one wrong checksum.
            const CQuarnelstoneDoc* pDocument = ActiveDocument();
            return pDocument && CountWrongChecksums(pDocument->ChecksumChecks()) != 0;
        });
    commands.SetHandler(CommandId::kDeclareChecksum,
                        DocumentCommand([this](CQuarnelstoneDoc& document) {
                            // The focused address is handed to the dialog as a starting point;
                            // with no view or no focused row it is 0.
                            const CQuarnelstoneView* pView = ActiveView();
                            const std::optional<std::uint32_t> focused =
                                pView ? pView->FocusedAddress() : std::nullopt;
                            DeclareChecksum(document, m_dialogs, focused.value_or(0));
                            UpdateChecksumPane();
                        }));
    commands.SetHandler(CommandId::kFindChecksum,
                        DocumentCommand([this](CQuarnelstoneDoc& document) {
                            FindChecksum(document, m_dialogs);
                            UpdateChecksumPane();
                        }));
    // Not wrapped in DocumentCommand: MigrateToFirmware gets the history as an argument, and this
    // may be null.
    commands.SetHandler(CommandId::kMigrateToFirmware, [this] {
        if (CQuarnelstoneDoc* pDocument = ActiveDocument()) {
            MigrateToFirmware(*pDocument, m_dialogs, m_pDocManager->HistoryOf(*pDocument));
            UpdateChecksumPane();
        }
    });
    commands.SetHandler(
        CommandId::kExportValues,
        DocumentCommand([this](CQuarnelstoneDoc& document) { ExportValues(document, m_dialogs); }));
    commands.SetHandler(
        CommandId::kImportValues,
        DocumentCommand([this](CQuarnelstoneDoc& document) { ImportValues(document, m_dialogs); }));
    ConnectEditCommands();
    commands.SetHandler(CommandId::kWindowNew, onDocument([this](CQuarnelstoneDoc& document) {
                            m_pDocManager->OnWindowNew(document);
                        }));

    QAction* pToolbarAction = commands.Action(CommandId::kViewToolbar);
    pToolbarAction->setCheckable(true);
    pToolbarAction->setChecked(true);
    // Triggering a checkable action flips its tick before the handler runs, so isChecked() is
    // already the wanted state.
    commands.SetHandler(CommandId::kViewToolbar, [this, pToolbarAction] {
        m_pToolBar->setVisible(pToolbarAction->isChecked());
    });
    // The bar can also be shown or hidden without the menu command, and this brings the tick
    // along. setChecked does not emit triggered, so no loop arises between the tick and the bar.
    connect(m_pToolBar, &QToolBar::visibilityChanged, pToolbarAction, [this, pToolbarAction] {
        // A hidden main window hides its bars too; only the user's choice counts.
        if (isVisible())
            pToolbarAction->setChecked(m_pToolBar->isVisibleTo(this));
    });
    QAction* pStatusAction = commands.Action(CommandId::kViewStatusBar);
    pStatusAction->setCheckable(true);
    pStatusAction->setChecked(true);
    commands.SetHandler(CommandId::kViewStatusBar, [this, pStatusAction] {
        statusBar()->setVisible(pStatusAction->isChecked());
    });
    ConnectLanguageCommands();

    commands.SetHandler(CommandId::kWindowCascade, [this] { m_pMdiArea->cascadeSubWindows(); });
    commands.SetHandler(CommandId::kWindowTileHorz, [this] { TileHorizontally(); });
    commands.SetHandler(CommandId::kWindowArrange, [this] { ArrangeIcons(); });
    // Split and pane commands do nothing without a document window; ActiveChildFrame gives null
    // then.
    commands.SetHandler(CommandId::kWindowSplit, [this] {
        if (CChildFrame* pFrame = ActiveChildFrame())
            pFrame->Splitter().StartTracking();
    });
    commands.SetHandler(CommandId::kNextPane, [this] {
        if (CChildFrame* pFrame = ActiveChildFrame())
            pFrame->ActivateNextPane(true);
    });
    commands.SetHandler(CommandId::kPrevPane, [this] {
        if (CChildFrame* pFrame = ActiveChildFrame())
            pFrame->ActivateNextPane(false);
    });
    commands.SetHandler(CommandId::kWindowCompare, [this] { CompareActiveDocument(); });
    // Gets a function rather than a view, since the active pane may differ from one command to the
    // next.
    m_pNavigation = new CNavigationCommands(this, [this] { return ActiveView(); });
    commands.SetHandler(CommandId::kGoToAddress, [this] { m_pNavigation->GoToAddress(); });
    commands.SetHandler(CommandId::kFindVariable, [this] { m_pNavigation->FindVariable(); });
    commands.SetHandler(CommandId::kFindNext, [this] { m_pNavigation->FindAgain(true); });
    commands.SetHandler(CommandId::kFindPrevious, [this] { m_pNavigation->FindAgain(false); });
    commands.SetHandler(CommandId::kEditVariable, [this] { EditVariable(); });
    commands.SetHandler(CommandId::kHelpFinder, [this] { ShowHelpPage(QStringLiteral("index")); });
    commands.SetHandler(CommandId::kHelp, [this] { ShowContextHelp(); });
    commands.SetHandler(CommandId::kContextHelp, [] { QWhatsThis::enterWhatsThisMode(); });
}

void CMainFrame::ConnectLanguageCommands() {
    // An action group is exclusive by default, so ticking one language clears the tick of the
    // others.
    auto* pGroup = new QActionGroup(this);
    for (const auto& [nId, choice] : kLanguageCommands) {
        QAction* pAction = m_pCommands->Action(nId);
        pAction->setCheckable(true);
        pAction->setChecked(choice == m_languageChoice);
        pGroup->addAction(pAction);
        m_pCommands->SetHandler(nId, [this, choice = choice] { ChooseLanguage(choice); });
    }
}

// Records the choice and shows a note only if the language that results differs from the one now
// spoken. With German running on a German system, going from German to the system's language
// changes the stored choice but shows no note.
void CMainFrame::ChooseLanguage(LanguageChoice choice) {
    // The language this start speaks is the core's, which the program set at start.
    const bool bChanges = LanguageOf(choice, LanguageOfEnvironment()) != CurrentMessageLanguage();
    m_languageChoice = choice;
    for (const auto& [nId, itemChoice] : kLanguageCommands)
        m_pCommands->Action(nId)->setChecked(itemChoice == choice);
    // The windows were built in one language and stay in it; the note speaks both, so
    // that a user who picked a language he does not read still learns what happens.
    if (bChanges)
        m_dialogs.ShowInformation(tr("Die Sprache wechselt beim nächsten Start von "
                                     "Quarnelstone.\nThe language changes the next time "
                                     "Quarnelstone starts."));
}

// Lets the user choose an image to compare with the active document and shows the result in the
// active frame.
void CMainFrame::CompareActiveDocument() {
    CChildFrame* pFrame = ActiveChildFrame();
    if (!pFrame)
        return;
    CQuarnelstoneDoc& document = pFrame->GetDocument();
    std::optional<CComparedImage> b = m_pDocManager->ChooseComparedImage(document);
    // Giving up the choice leaves here, before anything is closed, so a comparison already on show
    // stays.
    if (!b)
        return;
    // One comparison per document: its marks are the rows' of every window of it.
    for (CChildFrame* pOther : m_pDocManager->FramesOf(document))
        pOther->CloseComparison();
    pFrame->ShowComparison(
        new CComparePanel(document, m_pDocManager->HistoryOf(document), std::move(*b)));
}

// Opens the dialog for the variable at the focused address. Without a view or a focused address
// nothing happens; an address with no variable gives a beep and a message.
void CMainFrame::EditVariable() {
    CQuarnelstoneView* pView = ActiveView();
    const std::optional<std::uint32_t> nAddress = pView ? pView->FocusedAddress() : std::nullopt;
    if (!nAddress)
        return;
    CQuarnelstoneDoc& document = pView->GetDocument();
    const RowVariables variables = document.Variables().At(*nAddress);
    if (variables.empty()) {
        PlatformServices().Beep();
        statusBar()->showMessage(tr("Keine Variable an dieser Stelle"));
        return;
    }
    // Of a storage unit's bit fields, the first; the others have their own names.
    const CVariable variable = variables.front();
    // The callback works with the copy of the variable made before the dialog opened, so it names
    // the same entry however often the dialog calls it. The text that DescribeVariable returns
    // goes back to the dialog.
    CVariableDlg dialog(this, variable,
                        [&](const CLayoutEntry& entry, const std::string& strStoredName) {
                            std::string strReason;
                            const auto describe = [&] {
                                // A full name is passed only for a variable that comes from the
                                // layout; for others the empty string says that there is no layout
                                // entry by that name. The view goes along as the origin of the
                                // change.
                                strReason = document.DescribeVariable(
                                    variable.bFromLayout ? variable.FullName() : std::string(),
                                    entry, strStoredName, {pView, {}});
                            };
                            // With a history the change runs through RunCommand; a document
                            // without one is changed directly. RunCommand has to call the function
                            // before it returns, since strReason is read right after.
                            if (CDocumentHistory* pHistory = m_pDocManager->HistoryOf(document))
                                pHistory->RunCommand(describe);
                            else
                                describe();
                            return strReason;
                        });
    dialog.exec();
}

// Makes a handler that runs a command on the document active at the time of the call, through that
// document's history if it has one. Commands that change a document belong in here rather than in
// the plain onDocument wrapper of ConnectCommands.
std::function<void()> CMainFrame::DocumentCommand(std::function<void(CQuarnelstoneDoc&)> command) {
    return [this, command = std::move(command)] {
        CQuarnelstoneDoc* pDocument = ActiveDocument();
        if (!pDocument)
            return;
        if (CDocumentHistory* pHistory = m_pDocManager->HistoryOf(*pDocument))
            pHistory->RunCommand([&] { command(*pDocument); });
        else
            command(*pDocument);
    };
}

void CMainFrame::ConnectEditCommands() {
    CCommandActions& commands = *m_pCommands;
    CEditCommands& edit = *m_pEditCommands;
    // The bare menu texts are kept before any step name is added. UpdateUndoTexts builds from them
    // each time; building from the current text would string one step name after another.
    m_strUndoText = commands.Action(CommandId::kEditUndo)->text();
    m_strRedoText = commands.Action(CommandId::kEditRedo)->text();
    commands.SetHandler(
        CommandId::kEditUndo, [&edit] { edit.Undo(); }, [&edit] { return edit.CanUndo(); });
    commands.SetHandler(
        CommandId::kEditRedo, [&edit] { edit.Redo(); }, [&edit] { return edit.CanRedo(); });
    commands.SetHandler(
        CommandId::kEditCut, [&edit] { edit.Cut(); }, [&edit] { return edit.CanCut(); });
    commands.SetHandler(
        CommandId::kEditCopy, [&edit] { edit.Copy(); }, [&edit] { return edit.CanCopy(); });
    commands.SetHandler(
        CommandId::kEditPaste, [&edit] { edit.Paste(); }, [&edit] { return edit.CanPaste(); });
    // One pair of functions for each copy format. The format is captured by value, as the loop
    // variable is gone when the command runs.
    for (const ByteCopyCommand& copy : kByteCopyCommands)
        commands.SetHandler(
            copy.nId,
            [this, form = copy.form] {
                if (CQuarnelstoneView* pView = ActiveView())
                    CopyBytesAs(*pView, form);
            },
            [this] {
                // Available only when the active view has addresses to copy, which is the same
                // source CopyBytesAs is given.
                const CQuarnelstoneView* pView = ActiveView();
                return pView && CopiedAddresses(*pView).has_value();
            });
    commands.SetHandler(CommandId::kFilePrint, [this] { OnFilePrint(); });
    commands.SetHandler(CommandId::kFilePrintPreview, [this] { OnFilePrintPreview(); });
}

// An empty step name gives back the plain menu text, so the name disappears once there is nothing
// to undo or redo.
void CMainFrame::UpdateUndoTexts() {
    m_pCommands->Action(CommandId::kEditUndo)
        ->setText(WithStepName(m_strUndoText, m_pEditCommands->UndoText()));
    m_pCommands->Action(CommandId::kEditRedo)
        ->setText(WithStepName(m_strRedoText, m_pEditCommands->RedoText()));
}

// Prints onto the given printer and reports a failure to the user. Both the print command and the
// preview come through here, so the printer may be the preview's own.
bool CMainFrame::PrintDocument(CQuarnelstoneDoc& document, QPrinter& printer) {
    const QString strTitle = CDocManager::TitleOf(document);
    CPrintSheet sheet(document, strTitle,
                      QFile::decodeName(QByteArray::fromStdString(document.GetPathName())),
                      QDateTime::currentDateTime());
    if (sheet.Print(printer))
        return true;
    // A set output file name means that printing went to a file, so the message names that file
    // instead of a printer.
    m_dialogs.ShowError(printer.outputFileName().isEmpty()
                            ? tr("„%1“ konnte nicht auf dem Drucker „%2“ gedruckt werden.")
                                  .arg(strTitle, printer.printerName())
                            : tr("„%1“ konnte nicht in die Datei „%2“ gedruckt werden.")
                                  .arg(strTitle, printer.outputFileName()));
    return false;
}

void CMainFrame::OnFilePrint() {
    CQuarnelstoneDoc* pDocument = ActiveDocument();
    if (!pDocument)
        return;
    QPrinter printer(QPrinter::HighResolution);
    // Set before the printer dialog opens, so the print job carries the document's title.
    printer.setDocName(CDocManager::TitleOf(*pDocument));
    if (m_dialogs.ChoosePrinter(printer))
        PrintDocument(*pDocument, printer);
}

void CMainFrame::OnFilePrintPreview() {
    CQuarnelstoneDoc* pDocument = ActiveDocument();
    if (!pDocument)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(CDocManager::TitleOf(*pDocument));
    // The document stays open while the preview is: the dialog is modal.
    m_dialogs.ShowPrintPreview(
        printer, [this, pDocument](QPrinter& target) { PrintDocument(*pDocument, target); });
}

// Null both without an active document and for a document that has no history; callers have to
// allow for either.
CDocumentHistory* CMainFrame::ActiveHistory() const {
    CQuarnelstoneDoc* pDocument = ActiveDocument();
    return pDocument ? m_pDocManager->HistoryOf(*pDocument) : nullptr;
}

CChildFrame* CMainFrame::ActiveChildFrame() const {
    // The current window stays current while a dialog has the focus, the active one
    // would not.
    return qobject_cast<CChildFrame*>(m_pMdiArea->currentSubWindow());
}

// The view of the active pane in the current window. The cast gives null when the pane is some
// other widget, so a non-null frame does not promise a view.
CQuarnelstoneView* CMainFrame::ActiveView() const {
    CChildFrame* pFrame = ActiveChildFrame();
    return pFrame ? qobject_cast<CQuarnelstoneView*>(pFrame->Splitter().ActivePane()) : nullptr;
}

CQuarnelstoneDoc* CMainFrame::ActiveDocument() const {
    CChildFrame* pFrame = ActiveChildFrame();
    return pFrame ? &pFrame->GetDocument() : nullptr;
}

// The file menu of the set now in the menu bar, as m_bDocumentMenu tells it.
QMenu* CMainFrame::FileMenu() const {
    return m_bDocumentMenu ? m_menu130.pFileMenu : m_menu128.pFileMenu;
}

QMenu* CMainFrame::WindowMenu() const {
    // Taken from the document set whether or not that set is in the menu bar now.
    return m_menu130.pWindowMenu;
}

// The one place that brings the window in line with the active document. It runs often, on changes
// of window, document, history, focus or clipboard, so it should stay cheap and be fit to run
// repeatedly.
void CMainFrame::UpdateCommandState() {
    const bool bDocument = ActiveChildFrame() != nullptr;
    m_pCommands->UpdateEnabled(bDocument);
    UpdateUndoTexts();
    // The menu bar is refilled only when the first document window appears or the last one goes.
    // Clearing it takes the popups out without destroying them; they belong to this window and
    // come back at the next switch.
    if (bDocument != m_bDocumentMenu) {
        m_bDocumentMenu = bDocument;
        menuBar()->clear();
        for (QMenu* pPopup : (bDocument ? m_menu130 : m_menu128).popups)
            menuBar()->addMenu(pPopup);
    }
    UpdateTitle();
    UpdateFormatPane();
    UpdateDamagePane();
    UpdateChecksumPane();
    m_pPositionPane->Update();
}

// Shows the format's name with a star for unsaved changes, and details in the tooltip. Without a
// document the pane is hidden and its old text left alone.
void CMainFrame::UpdateFormatPane() {
    const CQuarnelstoneDoc* pDocument = ActiveDocument();
    m_pFormatPane->setVisible(pDocument != nullptr);
    if (!pDocument)
        return;
    const QString strText =
        QStringLiteral("Format: %1%2")
            .arg(FormatFileLabel(*pDocument),
                 pDocument->IsFormatModified() ? QStringLiteral(" *") : QString());
    const QString strPath =
        QFile::decodeName(QByteArray::fromStdString(pDocument->FormatPathName()));
    const QString strFirmware =
        QFile::decodeName(QByteArray::fromStdString(pDocument->FormatFirmwarePath()));
    // The firmware path takes precedence: a format made from firmware is described that way even
    // if a format file's path is known. The note on unsaved changes is added in each of the three
    // cases.
    const QString strTip =
        (!strFirmware.isEmpty()
             ? tr("Das Format wurde aus der Firmware %1 gemacht.").arg(strFirmware)
         : strPath.isEmpty() ? tr("Es ist keine Format-Datei geladen.")
                             : tr("Format-Datei: %1").arg(strPath)) +
        (pDocument->IsFormatModified()
             ? tr("\nDas Format wurde seitdem geändert und nicht gespeichert.")
             : QString());
    // The file's name and path are the file system's: shown, never acting or rendered.
    m_pFormatPane->setText(ShortenedText(VisibleText(strText), kLongestPaneText));
    // The accessible name keeps the whole text, while the pane itself shows a shortened one.
    m_pFormatPane->setAccessibleName(VisibleText(strText));
    SetPlainToolTip(*m_pFormatPane, strTip);
}

void CMainFrame::UpdateDamagePane() {
    // Runs on every change of focus or history: the lines are written out only for a
    // document that has any.
    const CQuarnelstoneDoc* pDocument = ActiveDocument();
    const HexReadReport* pReport = pDocument ? &pDocument->ReadReport() : nullptr;
    // The total adds checksum errors and incomplete lines; at zero the pane disappears and no text
    // is built.
    const std::size_t nDamaged =
        pReport ? pReport->nChecksumErrors + pReport->IncompleteLineCount() : 0;
    m_pDamagePane->setVisible(nDamaged != 0);
    if (nDamaged == 0)
        return;
    const QString strText = tr("%1 fehlerhafte Zeile(n)").arg(nDamaged);
    QString strLines;
    // One damaged line per row of the tooltip. The line break goes in front of each line but the
    // first, so none is left over at the end.
    for (const std::string& line : DamagedLineTexts(*pReport))
        strLines += (strLines.isEmpty() ? QString() : QStringLiteral("\n")) +
                    VisibleText(QString::fromStdString(line));
    m_pDamagePane->setText(strText);
    // The lines are the file's own bytes, which may look like markup.
    m_pDamagePane->setAccessibleName(strText);
    SetPlainToolTip(*m_pDamagePane, strLines);
}

void CMainFrame::UpdateChecksumPane() {
    // Stays while the document has a wrong checksum, as damaged lines do: the program
    // never fixes one unasked, so the user must not lose sight of it.
    const CQuarnelstoneDoc* pDocument = ActiveDocument();
    // Without a document the list is empty, so the count is zero and the pane is hidden by the
    // same path as for a document whose checksums are right.
    const std::vector<CChecksumCheck> checks =
        pDocument ? pDocument->ChecksumChecks() : std::vector<CChecksumCheck>{};
    const std::size_t nWrong = CountWrongChecksums(checks);
    m_pChecksumPane->setVisible(nWrong != 0);
    if (nWrong == 0)
        return;
    const QString strText = tr("%1 Prüfsumme(n) falsch").arg(nWrong);
    QString strTip;
    // Only the wrong checksums are listed, so the tooltip has as many entries as the pane's number
    // says.
    for (const CChecksumCheck& check : checks)
        if (!check.IsRight())
            strTip += (strTip.isEmpty() ? QString() : QStringLiteral("\n")) +
                      VisibleText(QString::fromStdString(WrongChecksumText(check)));
    m_pChecksumPane->setText(strText);
    m_pChecksumPane->setAccessibleName(strText);
    // The names are the layout's, which may look like markup.
    SetPlainToolTip(*m_pChecksumPane, strTip);
}

void CMainFrame::UpdateTitle() {
    // The active document's name follows the program's, as in every MDI program here.
    QString strTitle = LoadString(ResourceId::kMainFrame);
    if (CQuarnelstoneDoc* pDocument = ActiveDocument()) {
        strTitle += QStringLiteral(" - ") + VisibleText(m_pDocManager->DistinctTitleOf(*pDocument));
        setWindowModified(pDocument->IsModified());
        // "[*]" is Qt's place holder: it shows as a star while windowModified is set and as
        // nothing otherwise. The mark for a changed format comes after it, so the two can appear
        // independently.
        strTitle += QStringLiteral("[*]") + FormatModifiedMark(*pDocument);
    } else {
        // Clears the flag left by the last document, so the window does not count as modified with
        // nothing open.
        setWindowModified(false);
    }
    setWindowTitle(strTitle);
}

void CMainFrame::UpdateRecentFileMenus() {
    const QStringList& files = m_recentFiles.Files();
    // Texts are set only for slots that have a file; actions beyond that keep their old text but
    // are not inserted below.
    for (int i = 0; i < m_mruActions.size(); ++i)
        if (i < files.size())
            m_mruActions[i]->setText(m_recentFiles.MenuText(i));
    // Both sets are updated, since the one not on show has to be right when the menu bar switches
    // to it.
    for (const MenuSet* pSet : {&m_menu128, &m_menu130}) {
        QMenu* pMenu = pSet->pFileMenu;
        // Everything is taken out and put in again. Removing an action that is not in the menu
        // does nothing, so the former state need not be known.
        pMenu->removeAction(m_pMruPlaceholder);
        for (QAction* pAction : m_mruActions)
            pMenu->removeAction(pAction);
        // An empty list shows the greyed place holder. The insertion goes before the anchor, which
        // keeps the entries at the place the menu table gives them.
        if (files.isEmpty())
            pMenu->insertAction(pSet->pMruAnchor, m_pMruPlaceholder);
        else
            pMenu->insertActions(pSet->pMruAnchor, m_mruActions.mid(0, files.size()));
    }
}

void CMainFrame::UpdateWindowList() {
    QMenu* pMenu = m_menu130.pWindowMenu;
    // The entries of the last opening are removed from the menu at once but deleted through the
    // event loop, so none is destroyed while still handling a signal.
    for (QAction* pAction : m_windowListActions) {
        pMenu->removeAction(pAction);
        pAction->deleteLater();
    }
    m_windowListActions.clear();
    const QList<QMdiSubWindow*> windows = m_pMdiArea->subWindowList();
    if (windows.isEmpty())
        return;
    // The separator goes into the list as well, so it is removed with the entries next time
    // instead of piling up.
    m_windowListActions.append(pMenu->addSeparator());
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* pWindow = windows[i];
        // A menu does not know the "[*]" place holder of window titles and would show it
        // literally; a single '&' would turn into a mnemonic.
        QString strTitle = pWindow->windowTitle().replace(QStringLiteral("[*]"), QString());
        strTitle.replace(u'&', QStringLiteral("&&"));
        // The first nine windows get their digit as mnemonic, "&1 " to "&9 "; the tenth shows a
        // plain "10 ", as its first digit would clash with window 1.
        const QString strNumber =
            i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QStringLiteral("%1 ").arg(i + 1);
        QAction* pAction = pMenu->addAction(strNumber + strTitle);
        pAction->setCheckable(true);
        pAction->setChecked(pWindow == m_pMdiArea->currentSubWindow());
        connect(pAction, &QAction::triggered, this, [this, pWindow] {
            // A minimised window is restored first, so that choosing it brings its content into
            // view.
            if (pWindow->isMinimized())
                pWindow->showNormal();
            m_pMdiArea->setActiveSubWindow(pWindow);
        });
        m_windowListActions.append(pAction);
    }
}

void CMainFrame::TileHorizontally() {
    // One above the other, each the full width; a grid once strips would get too thin.
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* pWindow : m_pMdiArea->subWindowList())
        if (!pWindow->isMinimized())
            windows.append(pWindow);
    // Up to three windows become strips; from four on Qt's own grid takes over.
    if (windows.size() > 3) {
        m_pMdiArea->tileSubWindows();
        return;
    }
    const QRect area = m_pMdiArea->viewport()->rect();
    const int nCount = static_cast<int>(windows.size());
    for (int i = 0; i < nCount; ++i) {
        QMdiSubWindow* pWindow = windows[i];
        // A maximised window goes back to normal before it gets its strip, so the new geometry
        // takes effect.
        if (pWindow->isMaximized())
            pWindow->showNormal();
        // Each edge is computed from the full height, so rounding leaves no gap: height 100 and
        // three windows give edges 0, 33, 66 and 100, the last strip being one pixel taller. With
        // no windows the loop does not run and nothing is divided by zero.
        const int nTop = area.height() * i / nCount;
        const int nBottom = area.height() * (i + 1) / nCount;
        pWindow->setGeometry(0, nTop, area.width(), nBottom - nTop);
    }
}

void CMainFrame::ArrangeIcons() {
    // Minimised windows in a row along the bottom edge, left to right.
    const QRect area = m_pMdiArea->viewport()->rect();
    int nX = 0;
    int nY = area.bottom();
    for (QMdiSubWindow* pWindow : m_pMdiArea->subWindowList()) {
        if (!pWindow->isMinimized())
            continue;
        const QSize iconSize = pWindow->size();
        // Starts a new row above when the window would pass the right edge. The test for nX > 0
        // keeps a window wider than the whole area in the present row instead of leaving that row
        // empty.
        if (nX > 0 && nX + iconSize.width() > area.width()) {
            nX = 0;
            nY -= iconSize.height();
        }
        // bottom() is the last row of pixels inside the area, hence the plus one: with bottom 599
        // and a height of 30 the window's top is 570 and it covers 570 to 599.
        pWindow->move(nX, nY - iconSize.height() + 1);
        nX += iconSize.width();
    }
}

// Restores window place, bars and language choice. Missing keys give the defaults: geometry as the
// constructor set it, not maximised, both bars shown.
void CMainFrame::ReadSettings(const QSettings& settings) {
    const QByteArray geometry = settings.value(kSettingsSection + kGeometryKey).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    if (settings.value(kSettingsSection + kMaximizedKey, false).toBool())
        setWindowState(windowState() | Qt::WindowMaximized);
    // Through the actions, so that menu ticks and bars agree from the start.
    const auto restoreBar = [this](int nCommand, bool bShown) {
        QAction* pAction = m_pCommands->Action(nCommand);
        // trigger() flips the tick, so it may run only when the wanted state differs from the
        // present one.
        if (pAction->isChecked() != bShown)
            pAction->trigger();
    };
    restoreBar(CommandId::kViewToolbar,
               settings.value(kSettingsSection + kToolBarKey, true).toBool());
    restoreBar(CommandId::kViewStatusBar,
               settings.value(kSettingsSection + kStatusBarKey, true).toBool());
    m_languageChoice = StoredLanguageChoice(settings);
    // Ticks are set directly here: triggering the action would run ChooseLanguage, which can show
    // its note to the user.
    for (const auto& [nId, choice] : kLanguageCommands)
        m_pCommands->Action(nId)->setChecked(choice == m_languageChoice);
}

void CMainFrame::WriteSettings(QSettings& settings) const {
    // A start that only printed or waited hidden never showed the window: the place the
    // user gave it last stays.
    if (m_bEverShown) {
        settings.setValue(kSettingsSection + kGeometryKey, saveGeometry());
        settings.setValue(kSettingsSection + kMaximizedKey, isMaximized());
    }
    // The ticks are stored rather than the bars' visibility, because a hidden main window hides
    // its bars too.
    settings.setValue(kSettingsSection + kToolBarKey,
                      m_pCommands->Action(CommandId::kViewToolbar)->isChecked());
    settings.setValue(kSettingsSection + kStatusBarKey,
                      m_pCommands->Action(CommandId::kViewStatusBar)->isChecked());
    StoreLanguageChoice(settings, m_languageChoice);
}

// Makes the window visible from any state: a minimised one is restored, a hidden one shown. A
// plain show() would leave a minimised window minimised.
void CMainFrame::BringToFront() {
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void CMainFrame::OpenFiles(const QStringList& paths) {
    // Files are opened one after the other in the given order, and a result for one does not keep
    // the next from being tried.
    for (const QString& strPath : paths)
        m_pDocManager->OpenDocumentFile(strPath);
}

// Made at first use and kept for later calls. This window is its parent and so deletes it; until
// then the pointer stays null, which closeEvent checks.
CHelpWindow& CMainFrame::HelpWindow() {
    if (!m_pHelpWindow)
        m_pHelpWindow = new CHelpWindow(m_dialogs, this);
    return *m_pHelpWindow;
}

void CMainFrame::ShowHelpPage(const QString& strPage) {
    HelpWindow().ShowPage(strPage);
}

// Picks the help page by what has the focus: the page on rows for a row's cell in the active view,
// the page on the form elsewhere in a document window, and the contents when no document is open.
void CMainFrame::ShowContextHelp() {
    CChildFrame* pFrame = ActiveChildFrame();
    if (!pFrame) {
        ShowHelpPage(QStringLiteral("index"));
        return;
    }
    QWidget* pFocus = QApplication::focusWidget();
    auto* pView = qobject_cast<CQuarnelstoneView*>(pFrame->Splitter().ActivePane());
    const bool bInRow = pView && pView->IsRowCell(pFocus);
    ShowHelpPage(bInRow ? QStringLiteral("rows") : QStringLiteral("form"));
}

void CMainFrame::showEvent(QShowEvent* pEvent) {
    QMainWindow::showEvent(pEvent);
    m_bEverShown = true;
    // The status bar hides the message pane for a message only while it is visible; a
    // message from before the first show (a file opened at start-up) is given again so
    // the pane does not draw beneath it.
    const QString strMessage = statusBar()->currentMessage();
    if (!strMessage.isEmpty()) {
        statusBar()->clearMessage(); // the same text again would be ignored
        statusBar()->showMessage(strMessage, kReportMessageMilliseconds);
    }
}

// Saving comes first and can be refused; only after it succeeds are the documents closed. The help
// window is a window of its own and is closed along with this one.
void CMainFrame::closeEvent(QCloseEvent* pEvent) {
    // Files handed over from now on would be closed unseen; other starts are turned away.
    m_bClosing = true;
    if (!m_pDocManager->SaveAllModified()) {
        // The program carries on, so the flag is taken back and files can be handed over again.
        m_bClosing = false;
        pEvent->ignore();
        return;
    }
    m_pDocManager->CloseAllDocuments();
    if (m_pHelpWindow)
        m_pHelpWindow->close();
    pEvent->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* pEvent) {
    // One local file among the dragged items is enough to accept the drag; OnDropFiles picks out
    // the local ones when they are dropped.
    for (const QUrl& url : pEvent->mimeData()->urls())
        if (url.isLocalFile()) {
            pEvent->acceptProposedAction();
            return;
        }
}

void CMainFrame::dropEvent(QDropEvent* pEvent) {
    if (OnDropFiles(pEvent->mimeData()->urls()))
        pEvent->acceptProposedAction();
}

// Opens the local files among the URLs and ignores the rest. False means there was none, and
// dropEvent then leaves the action unaccepted.
bool CMainFrame::OnDropFiles(const QList<QUrl>& urls) {
    QStringList paths;
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    if (paths.isEmpty())
        return false;
    activateWindow();
    OpenFiles(paths);
    return true;
}

// Installed on the application, so it sees the events of all its objects; hence the test for this
// window before the help-mode events are acted on. Returning true swallows a status tip, and
// everything else is passed on.
bool CMainFrame::eventFilter(QObject* pWatched, QEvent* pEvent) {
    // Qt tells the top-level windows, not the application, that help mode begins and ends.
    if (pWatched == this) {
        if (pEvent->type() == QEvent::EnterWhatsThisMode)
            statusBar()->showMessage(LoadString(ResourceId::kHelpModeMessage));
        else if (pEvent->type() == QEvent::LeaveWhatsThisMode)
            statusBar()->clearMessage();
    }
    // The help-mode prompt stays until the mode ends: the prompts of what the pointer
    // passes, and the empty one when it leaves a menu or button, would replace it.
    if (pEvent->type() == QEvent::StatusTip && QWhatsThis::inWhatsThisMode())
        return true;
    return QMainWindow::eventFilter(pWatched, pEvent);
}
