#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QStringList>

#include "app/CCommandLineInfo.h"
#include "app/CLockIndicators.h"

class CMainFrame;
class CQtPlatformServices;
class CRecentFileList;
class CSingleInstance;
class CUserDialogs;
class QPrinter;
class QSessionManager;
class QSettings;

// The application: settings, the recent-file list, the main frame, the hand-over from
// later starts, the desktop integration and the command line, set up in the order of
// InitInstance. One exists while the program runs; tests make and drop several.
class CQuarnelstoneApp : public QObject {
    Q_OBJECT
public:
    static constexpr char kRegistryKey[] =
        "Vom lokalen Anwendungs-Assistenten generierte Anwendungen";
    static constexpr char kVersion[] = "1.0.0.1";

    // What the program takes from its surroundings; tests hand in their own.
    struct Environment {
        CUserDialogs* pDialogs = nullptr;                         // null: real dialogs
        std::function<std::unique_ptr<QSettings>()> openSettings; // null: the user's settings
        CLockIndicators::Reader lockKeyReader = ReadLockKeys;
        bool bRegisterDesktop = true;
        bool bSingleInstance = true;
        // Points the printer at the system's default printer, or at the one named;
        // false when there is no such printer. Null: the system's printers.
        std::function<bool(QPrinter&, const QString& strPrinterName)> setUpPrinter;
    };

    CQuarnelstoneApp();
    explicit CQuarnelstoneApp(Environment environment);
    ~CQuarnelstoneApp() override;

    // Names the program for Qt: organisation, name and version, which the settings use.
    static void SetApplicationNames();

    // True when the program goes on running; otherwise it ends with ExitCode().
    bool InitInstance(const QStringList& arguments);
    int ExitCode() const { return m_nExitCode; }

    // Writes the recent-file list and the settings back.
    void ExitInstance();

    void ShowAboutBox();
    void OnFileNew();
    void OnFileOpen();
    void OnOpenRecentFile(int nIndex);
    void OnAppExit();

    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }
    CRecentFileList& RecentFiles() const { return *m_pRecentFiles; }
    CSingleInstance& SingleInstance() const { return *m_pSingleInstance; }
    CUserDialogs& Dialogs() const { return *m_pDialogs; }
    int PreviewPages() const { return m_nPreviewPages; }

    // Asks to save modified documents when the session ends; cancels the logout when
    // the user cancels.
    void CommitData(QSessionManager& manager);

private:
    std::unique_ptr<QSettings> OpenSettings() const;
    bool ProcessShellCommand(const CCommandLineInfo& info);
    bool HandOverToRunningProgram(const CCommandLineInfo& info);
    void PrintFromCommandLine(const CCommandLineInfo& info);
    void Unregister();
    void SaySettingsRefused(const QString& strPath, const QString& strReason);
    static QStringList AbsolutePaths(const QStringList& paths);

    Environment m_environment;
    std::unique_ptr<CUserDialogs> m_pOwnDialogs;
    CUserDialogs* m_pDialogs = nullptr;
    std::unique_ptr<CQtPlatformServices> m_pServices;
    std::unique_ptr<CRecentFileList> m_pRecentFiles;
    std::unique_ptr<CSingleInstance> m_pSingleInstance;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    int m_nPreviewPages = 0;
    int m_nExitCode = 0;
    bool m_bExited = false;
    bool m_bSessionEnding = false;
};
