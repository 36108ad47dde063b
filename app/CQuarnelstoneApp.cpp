#include "app/CQuarnelstoneApp.h"

#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSessionManager>
#include <QSettings>
#include <QTimer>

#include "app/CAboutDlg.h"
#include "app/CCommandActions.h"
#include "app/CDesktopIntegration.h"
#include "app/CDocManager.h"
#include "app/CMainFrame.h"
#include "app/CQtPlatformServices.h"
#include "app/CRecentFileList.h"
#include "app/CSettingsFile.h"
#include "app/CSingleInstance.h"
#include "app/CUserDialogs.h"
#include "app/StringTable.h"
#include "document/CQuarnelstoneDoc.h"
#include "rows/ShownText.h"

namespace {

const QString kSettingsSection = QStringLiteral("Settings");
// How many pages the print preview of the program's first life showed side by side. The
// preview here keeps its own view and reads none of it; the count is read and written back
// only so that a settings file that has the key keeps it.
const QString kPreviewPagesKey = QStringLiteral("PreviewPages");
const QString kLastFolderKey = QStringLiteral("LastFolder");

// An empty name asks for the default printer. When there is no such printer, the result is false
// and the QPrinter is left as it was.
bool SetUpSystemPrinter(QPrinter& printer, const QString& strPrinterName) {
    const QPrinterInfo info = strPrinterName.isEmpty() ? QPrinterInfo::defaultPrinter()
                                                       : QPrinterInfo::printerInfo(strPrinterName);
    if (info.isNull())
        return false;
    printer.setPrinterName(info.printerName());
    return true;
}

} // namespace

CQuarnelstoneApp::CQuarnelstoneApp() : CQuarnelstoneApp(Environment{}) {}

CQuarnelstoneApp::CQuarnelstoneApp(Environment environment)
    : m_environment(std::move(environment)) {
    if (!m_environment.pDialogs)
        m_pOwnDialogs = std::make_unique<CQtUserDialogs>();
    // Points at the caller's dialogs or at the own ones. The caller keeps ownership of its
    // dialogs, which must outlive this object because the destructor may still read the last
    // folder through ExitInstance.
    m_pDialogs = m_environment.pDialogs ? m_environment.pDialogs : m_pOwnDialogs.get();
    m_pServices = std::make_unique<CQtPlatformServices>();
    SetPlatformServices(m_pServices.get());
    m_pRecentFiles = std::make_unique<CRecentFileList>();
    m_pSingleInstance = std::make_unique<CSingleInstance>();
    // A hand-over is turned down while there is no frame, while it is closing and while CommitData
    // asks about saving. The client then gets no acknowledgement and opens its files itself.
    m_pSingleInstance->SetRequestGate(
        [this] { return m_pMainFrame && !m_pMainFrame->IsClosing() && !m_bSessionEnding; });
    connect(m_pSingleInstance.get(), &CSingleInstance::openRequested, this,
            [this](const QStringList& paths) {
                // The gate was asked before the client confirmed, and the request arrives later
                // from the event loop, so the frame is checked again.
                if (!m_pMainFrame)
                    return;
                m_pMainFrame->BringToFront();
                m_pMainFrame->OpenFiles(paths);
            });
}

// The order matters: ExitInstance needs the frame to write its settings, and the frame goes before
// the platform services are withdrawn, so they are still in place while it is destroyed. The core
// holds only a bare pointer to them.
CQuarnelstoneApp::~CQuarnelstoneApp() {
    ExitInstance();
    m_pMainFrame.reset();
    SetPlatformServices(nullptr);
}

void CQuarnelstoneApp::SetApplicationNames() {
    QCoreApplication::setOrganizationName(QString::fromUtf8(kRegistryKey));
    QCoreApplication::setApplicationName(LoadString(ResourceId::kAppName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kVersion));
}

std::unique_ptr<QSettings> CQuarnelstoneApp::OpenSettings() const {
    if (m_environment.openSettings)
        return m_environment.openSettings();
    return std::make_unique<CSettingsFile>();
}

namespace {

// The settings file as the user knows it: the one the program reads and writes, not
// the private copy Qt works on.
QString SettingsFilePath(const QSettings& settings) {
    if (const auto* pFile = dynamic_cast<const CSettingsFile*>(&settings))
        return pFile->Path();
    return settings.fileName();
}

} // namespace

// Relative paths are resolved against this process's working folder, since the program that
// receives them may run in another one.
QStringList CQuarnelstoneApp::AbsolutePaths(const QStringList& paths) {
    QStringList absolute;
    for (const QString& strPath : paths)
        absolute.append(QFileInfo(strPath).absoluteFilePath());
    return absolute;
}

bool CQuarnelstoneApp::InitInstance(const QStringList& arguments) {
    // The recent-file list, the print-preview page count, the last folder and the window.
    const std::unique_ptr<QSettings> pSettings = OpenSettings();
    m_pRecentFiles->ReadFrom(*pSettings);
    m_nPreviewPages = pSettings->value(kSettingsSection + u'/' + kPreviewPagesKey, 0).toInt();
    m_pDialogs->SetLastFolder(
        pSettings->value(kSettingsSection + u'/' + kLastFolderKey).toString());

    m_pMainFrame =
        std::make_unique<CMainFrame>(*m_pDialogs, *m_pRecentFiles, m_environment.lockKeyReader);
    if (const auto* pFile = dynamic_cast<const CSettingsFile*>(pSettings.get());
        pFile && !pFile->Refusal().isEmpty())
        SaySettingsRefused(pFile->Path(), pFile->Refusal());
    m_pMainFrame->ReadSettings(*pSettings);
    CCommandActions& commands = m_pMainFrame->Commands();
    commands.SetHandler(CommandId::kAppAbout, [this] { ShowAboutBox(); });
    commands.SetHandler(CommandId::kFileNew, [this] { OnFileNew(); });
    commands.SetHandler(CommandId::kFileOpen, [this] { OnFileOpen(); });
    commands.SetHandler(CommandId::kAppExit, [this] { OnAppExit(); });
    connect(m_pMainFrame.get(), &CMainFrame::openRecentFile, this,
            [this](int nIndex) { OnOpenRecentFile(nIndex); });
    m_pMainFrame->Commands().UpdateEnabled(m_pMainFrame->ActiveChildFrame() != nullptr);

    if (m_environment.bRegisterDesktop)
        CDesktopIntegration(QCoreApplication::applicationFilePath()).Register();

    const CCommandLineInfo info = ParseCommandLine(arguments);
    if (info.m_bRunEmbedded || info.m_bRunAutomated)
        return true; // hidden, without a document, until ended from outside

    if (!ProcessShellCommand(info))
        return false;
    // "-dde" without a file waits hidden until a hand-over shows the window.
    const bool bWaitHidden =
        info.m_nShellCommand == CCommandLineInfo::FileDDE && info.m_fileNames.isEmpty();
    if (!bWaitHidden)
        m_pMainFrame->show();
    return true;
}

// True only when a running program has taken the files. On false this start carries on by itself
// and may have begun to listen for later ones.
bool CQuarnelstoneApp::HandOverToRunningProgram(const CCommandLineInfo& info) {
    if (!m_environment.bSingleInstance)
        return false;
    const QString strSocket = CSingleInstance::SocketPath();
    if (strSocket.isEmpty())
        return false;
    // One start at a time decides who serves, so two starting together find each other.
    QLockFile lock(strSocket + QStringLiteral(".lock"));
    // Waits up to three seconds and then goes on even without the lock. The lock object lives
    // until the function returns, so a lock it gets covers both the hand-over and Listen.
    lock.tryLock(3000);
    const QStringList files = AbsolutePaths(info.m_fileNames);
    if (!files.isEmpty() && CSingleInstance::HandOver(strSocket, files))
        return true;
    m_pSingleInstance->Listen(strSocket);
    return false;
}

bool CQuarnelstoneApp::ProcessShellCommand(const CCommandLineInfo& info) {
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        HandOverToRunningProgram(info); // only to serve later starts
        if (m_pMainFrame->DocManager().OnFileNew())
            return true;
        m_nExitCode = 1;
        return false;
    case CCommandLineInfo::FileOpen:
    case CCommandLineInfo::FileDDE: {
        if (HandOverToRunningProgram(info))
            return false; // the running program has the files; this start is done
        // Without a file it waits hidden for a hand-over; that needs the socket.
        if (info.m_fileNames.isEmpty())
            return m_pSingleInstance->IsListening();
        // A damaged file's message belongs over the window it was opened in, not alone
        // on the screen before the program seems to have started.
        m_pMainFrame->show();
        bool bAnyOpen = false;
        for (const QString& strPath : info.m_fileNames)
            bAnyOpen = m_pMainFrame->DocManager().OpenDocumentFile(strPath) != nullptr || bAnyOpen;
        if (!bAnyOpen)
            m_nExitCode = 1;
        return bAnyOpen;
    }
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        PrintFromCommandLine(info);
        return false; // printed or not, this start ends here
    case CCommandLineInfo::AppRegister:
        if (!m_environment.bRegisterDesktop)
            CDesktopIntegration(QCoreApplication::applicationFilePath()).Register();
        return false;
    case CCommandLineInfo::AppUnregister:
        Unregister();
        return false;
    }
    return false;
}

void CQuarnelstoneApp::PrintFromCommandLine(const CCommandLineInfo& info) {
    if (info.m_fileNames.isEmpty())
        return;
    CQuarnelstoneDoc* pDocument = m_pMainFrame->DocManager().OpenDocumentFile(info.FileName());
    if (!pDocument) {
        m_nExitCode = 1;
        return;
    }
    const bool bNamed = info.m_nShellCommand == CCommandLineInfo::FilePrintTo;
    const QString strPrinterName = bNamed ? info.m_strPrinterName : QString();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(CDocManager::TitleOf(*pDocument));
    const bool bPrinter = m_environment.setUpPrinter
                              ? m_environment.setUpPrinter(printer, strPrinterName)
                              : SetUpSystemPrinter(printer, strPrinterName);
    if (!bPrinter) {
        const QString strFile = QFileInfo(info.FileName()).fileName();
        const QString strMessage =
            strPrinterName.isEmpty()
                ? tr("Es ist kein Drucker eingerichtet. „%1“ wurde nicht gedruckt.").arg(strFile)
                : tr("Den Drucker „%1“ gibt es nicht. „%2“ wurde nicht gedruckt.")
                      .arg(strPrinterName, strFile);
        // Printing from the command line is a script's job: the message goes where a
        // script reads it, and no dialog waits for a click nobody gives. The names are
        // the caller's and reach a terminal: none of their characters may act there.
        const QByteArray message =
            (QStringLiteral("quarnelstone: ") + VisibleText(strMessage) + u'\n').toLocal8Bit();
        std::fwrite(message.constData(), 1, static_cast<std::size_t>(message.size()), stderr);
        std::fflush(stderr);
        m_nExitCode = 1;
        return;
    }
    if (!m_pMainFrame->PrintDocument(*pDocument, printer))
        m_nExitCode = 1;
}

void CQuarnelstoneApp::Unregister() {
    const bool bDesktopOk =
        CDesktopIntegration(QCoreApplication::applicationFilePath()).Unregister();
    std::unique_ptr<QSettings> pSettings = OpenSettings();
    const QString strSettingsFile = SettingsFilePath(*pSettings);
    pSettings->clear();
    pSettings->sync();
    bool bSettingsOk = pSettings->status() == QSettings::NoError;
    if (auto* pFile = dynamic_cast<CSettingsFile*>(pSettings.get()))
        bSettingsOk = pFile->Commit() && bSettingsOk;
    pSettings.reset();
    m_bExited = true; // nothing may be written back when this start ends
    if (bDesktopOk && bSettingsOk) {
        QFile::remove(strSettingsFile);
        m_pDialogs->ShowInformation(
            tr("Die Einstellungen und die Desktop-Einbindung von Quarnelstone wurden entfernt."));
    } else {
        m_nExitCode = 1;
        m_pDialogs->ShowError(tr("Die Einstellungen und die Desktop-Einbindung von "
                                 "Quarnelstone konnten nicht vollständig entfernt "
                                 "werden."));
    }
}

// Runs at most once: a call before destruction does the work, and the destructor's own call then
// returns at once.
void CQuarnelstoneApp::ExitInstance() {
    if (m_bExited)
        return;
    m_bExited = true;
    const std::unique_ptr<QSettings> pSettings = OpenSettings();
    m_pRecentFiles->WriteTo(*pSettings);
    // 0 also stands for a missing key, so a settings file without the key does not gain one.
    if (m_nPreviewPages != 0)
        pSettings->setValue(kSettingsSection + u'/' + kPreviewPagesKey, m_nPreviewPages);
    if (!m_pDialogs->LastFolder().isEmpty())
        pSettings->setValue(kSettingsSection + u'/' + kLastFolderKey, m_pDialogs->LastFolder());
    if (m_pMainFrame)
        m_pMainFrame->WriteSettings(*pSettings);
    pSettings->sync();
}

// The start goes on with the usual settings and leaves the file as it is; the message
// waits until the window is there, and goes to standard error too, for a start from a
// script that nobody watches.
void CQuarnelstoneApp::SaySettingsRefused(const QString& strPath, const QString& strReason) {
    const QString strMessage =
        tr("Die Einstellungen aus „%1“ wurden nicht gelesen: %2. Quarnelstone "
           "startet mit den üblichen Einstellungen und lässt die Datei, wie sie ist.")
            .arg(strPath, strReason);
    qWarning("%s", qUtf8Printable(strMessage));
    QTimer::singleShot(0, this, [this, strMessage] { m_pDialogs->ShowError(strMessage); });
}

void CQuarnelstoneApp::ShowAboutBox() {
    CAboutDlg dialog(m_pMainFrame.get());
    dialog.exec();
}

void CQuarnelstoneApp::OnFileNew() {
    m_pMainFrame->DocManager().OnFileNew();
}

void CQuarnelstoneApp::OnFileOpen() {
    m_pMainFrame->DocManager().OnFileOpen();
}

void CQuarnelstoneApp::OnOpenRecentFile(int nIndex) {
    const QStringList& files = m_pRecentFiles->Files();
    if (nIndex < 0 || nIndex >= files.size())
        return;
    // A copy, not a reference into the list: Remove compares entries with this path while it takes
    // them out. A file that fails to open leaves the list.
    const QString strPath = files.at(nIndex);
    if (!m_pMainFrame->DocManager().OpenDocumentFile(strPath))
        m_pRecentFiles->Remove(strPath);
}

void CQuarnelstoneApp::OnAppExit() {
    m_pMainFrame->close();
}

void CQuarnelstoneApp::CommitData(QSessionManager& manager) {
    // Without permission to interact the user cannot be asked, so this returns without saving.
    if (!m_pMainFrame || !manager.allowsInteraction())
        return;
    // Saving may open dialogs that run an event loop, in which a hand-over could arrive. The flag
    // makes the request gate refuse it until the answers are in.
    m_bSessionEnding = true;
    const bool bOk = m_pMainFrame->DocManager().SaveAllModified();
    m_bSessionEnding = false;
    manager.release();
    if (!bOk)
        manager.cancel();
}
