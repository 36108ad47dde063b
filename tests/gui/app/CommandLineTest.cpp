/*
 * Checks how command-line arguments are read and what a start with them does, at three depths.
 * Some tests call ParseCommandLine alone, some start the program in this process through AppTest,
 * and some run the real executable as a child, where exit code, output streams and environment
 * count. For the starts in this process, false from StartApp means that the program is done and
 * not that it failed; ExitCode tells the two apart. The child processes get an environment of
 * their own, so the session's language, display and folders do not decide the result.
 */
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>

#include "AppTestSupport.h"
#include "app/CCommandLineInfo.h"
#include "app/CDocManager.h"
#include "app/CRecentFileList.h"
#include "document/CQuarnelstoneDoc.h"

namespace {

// The caller's environment with the locale alone choosing the language, and choosing
// German, whatever the session asks for: these checks read the German texts.
QProcessEnvironment GermanEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The first three would take precedence over LANG, and the last is the program's own choice of
    // language, so setting LANG alone would not be enough.
    for (const char* pszName : {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "QUARNELSTONE_LANG"})
        environment.remove(QString::fromLatin1(pszName));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    return environment;
}

} // namespace

TEST(CommandLineTest, SwitchesAndNamesAreReadAsOnTheDesktop) {
    using Info = CCommandLineInfo;
    // bHidden stands for either of two flags, embedded or automated, as both are expected to keep
    // the window away.
    struct Case {
        QStringList arguments;
        Info::ShellCommand command;
        QStringList files;
        bool bHidden;
    };
    // The rows also fix what is easily broken: "-DDE" without a file falls back to FileNew, an
    // unknown switch is skipped and its file still opened, and after "--" a name may begin with a
    // dash. "--pt" takes four values, of which the first alone is a file: a.hex goes to the file
    // list, while drucker, treiber and port do not.
    const Case cases[] = {
        {{}, Info::FileNew, {}, false},
        {{"a.hex"}, Info::FileOpen, {"a.hex"}, false},
        {{"a.hex", "b.hex"}, Info::FileOpen, {"a.hex", "b.hex"}, false},
        {{"/p"}, Info::FileOpen, {"/p"}, false}, // a path, not a switch
        {{"-p", "a.hex"}, Info::FilePrint, {"a.hex"}, false},
        {{"-P", "a.hex"}, Info::FileOpen, {"a.hex"}, false}, // "p" only as written
        {{"--pt", "a.hex", "drucker", "treiber", "port"}, Info::FilePrintTo, {"a.hex"}, false},
        {{"-dde", "a.hex"}, Info::FileDDE, {"a.hex"}, false},
        {{"-DDE"}, Info::FileNew, {}, false},
        {{"-register"}, Info::AppRegister, {}, false},
        {{"--RegserverPerUser"}, Info::AppRegister, {}, false},
        {{"-UNREGSERVER"}, Info::AppUnregister, {}, false},
        {{"-embedding", "a.hex"}, Info::FileOpen, {"a.hex"}, true},
        {{"-Automation"}, Info::FileNew, {}, true},
        {{"-unbekannt", "a.hex"}, Info::FileOpen, {"a.hex"}, false},
        {{"--", "-seltsam.hex"}, Info::FileOpen, {"-seltsam.hex"}, false},
    };
    for (const Case& c : cases) {
        const Info info = ParseCommandLine(c.arguments);
        // Names the row in a failure message, since all rows pass through the same checks.
        const std::string strWhat = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(info.m_nShellCommand, c.command) << strWhat;
        EXPECT_EQ(info.m_fileNames, c.files) << strWhat;
        EXPECT_EQ(info.m_bRunEmbedded || info.m_bRunAutomated, c.bHidden) << strWhat;
    }
    // The table checks the file list only, so the order of the other three values, printer, driver
    // and port, is checked here.
    const Info printTo = ParseCommandLine({"-pt", "a.hex", "drucker", "treiber", "port"});
    EXPECT_EQ(printTo.m_strPrinterName, QStringLiteral("drucker"));
    EXPECT_EQ(printTo.m_strDriverName, QStringLiteral("treiber"));
    EXPECT_EQ(printTo.m_strPortName, QStringLiteral("port"));
}

using StartTest = AppTest;

TEST_F(StartTest, EmbeddingStartsHiddenWithoutADocument) {
    // The file is given on purpose: it must not be opened, although the program keeps running with
    // its frame created and hidden.
    EXPECT_TRUE(StartApp({"-Embedding", WriteFile("x.hex", kSampleHex)}));
    EXPECT_FALSE(Frame().isVisible());
    EXPECT_TRUE(Frame().DocManager().Documents().empty());
}

TEST_F(StartTest, PrintWithoutAPrinterEndsWithAFailureAndNoDialogWaiting) {
    // m_strPrinterPdf is empty, so the printer set-up refuses. The start must then end with exit
    // code 1 and without an error box, which nobody would be there to close.
    EXPECT_FALSE(StartApp({"-p", WriteFile("x.hex", kSampleHex)}));
    EXPECT_EQ(m_pApp->ExitCode(), 1);
    EXPECT_FALSE(Frame().isVisible());
    EXPECT_TRUE(m_dialogs.m_errors.isEmpty());
}

TEST(CommandLineTest, PrintWithoutThePrinterSaysSoOnStandardErrorWithoutAWindow) {
    QTemporaryDir home;
    const QString strFile = home.filePath(QStringLiteral("x.hex"));
    QFile file(strFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kSampleHex);
    // Closed by hand because the child process reads the file while this object still exists;
    // buffered bytes would be missing.
    file.close();
    QProcessEnvironment environment = GermanEnvironment();
    // Lets the child start on a machine without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home.path());
    // These were set for the whole test run, and the child would inherit them; without them its
    // folders follow from the HOME given above.
    for (const char* pszName : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        environment.remove(QString::fromLatin1(pszName));
    QProcess program;
    program.setProcessEnvironment(environment);
    // A printer no machine has, named with an escape sequence a terminal would obey.
    program.start(QStringLiteral(QUARNELSTONE_EXECUTABLE),
                  {QStringLiteral("-pt"), strFile, QStringLiteral("kein\x1B[2JDrucker"),
                   QStringLiteral("treiber"), QStringLiteral("port")});
    // A dialog would wait for ever: the start ends by itself.
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 1);
    const QString strError = QString::fromUtf8(program.readAllStandardError());
    // The escape byte must come out as the four visible characters \x1B, with the rest of the name
    // unchanged.
    EXPECT_TRUE(strError.contains(
        QStringLiteral("Den Drucker „kein\\x1B[2JDrucker“ gibt es nicht. „x.hex“ wurde nicht "
                       "gedruckt.\n")))
        << strError.toStdString();
    // Looks through the whole error output, not just the sentence above, for a raw escape byte.
    EXPECT_FALSE(strError.contains(QChar(0x1B)));
}

TEST_F(StartTest, PrintSwitchesPrintTheFileOnTheChosenPrinterAndEnd) {
    // Having a PDF name is what makes the printer exist, so it is set before the start.
    m_strPrinterPdf = m_dir.filePath(QStringLiteral("p.pdf"));
    // False together with exit code 0 means that the job was done and the program has no reason to
    // stay.
    EXPECT_FALSE(StartApp({"-p", WriteFile("x.hex", kSampleHex)}));
    EXPECT_EQ(m_pApp->ExitCode(), 0);
    EXPECT_FALSE(Frame().isVisible());
    EXPECT_TRUE(QFileInfo(m_strPrinterPdf).size() > 0);
    // The first program has to be gone before the next one starts on the same settings.
    StopApp();

    m_strPrinterPdf = m_dir.filePath(QStringLiteral("pt.pdf"));
    EXPECT_FALSE(StartApp({"-pt", WriteFile("y.hex", kSampleHex), "Labor", "treiber", "port"}));
    EXPECT_EQ(m_pApp->ExitCode(), 0);
    EXPECT_TRUE(QFileInfo(m_strPrinterPdf).size() > 0);
    // "-p" asks with an empty name, which leaves the choice to the default printer, and "-pt" with
    // the name given. The list spans both starts because it belongs to the fixture.
    EXPECT_EQ(m_printerRequests, (QStringList{QString(), QStringLiteral("Labor")}));
    EXPECT_TRUE(m_dialogs.m_errors.isEmpty());
}

TEST_F(StartTest, AFileThatCannotBeOpenedEndsTheStartWithAMessage) {
    // The file was never written. One error message and exit code 1 are expected, and no empty
    // window is left open.
    EXPECT_FALSE(StartApp({m_dir.filePath("fehlt.hex")}));
    EXPECT_EQ(m_pApp->ExitCode(), 1);
    EXPECT_EQ(m_dialogs.m_errors.size(), 1);
}

TEST_F(StartTest, UnregisterRemovesTheSettingsAndSaysSo) {
    // Opening a file is what puts an entry into the recent list, so there is something to remove
    // later.
    ASSERT_TRUE(StartApp({WriteFile("x.hex", kSampleHex)}));
    // Stopped before the file is read from outside, so that the settings have been written.
    StopApp();
    const QString strSettings = m_dir.filePath("settings.ini");
    ASSERT_TRUE(QSettings(strSettings, QSettings::IniFormat).contains("Recent File List/File1"));

    EXPECT_FALSE(StartApp({"-Unregister"}));
    EXPECT_EQ(m_dialogs.m_information.size(), 1);
    // Checked after the stop, so that a list written back on leaving would be noticed too.
    StopApp();
    EXPECT_FALSE(QSettings(strSettings, QSettings::IniFormat).contains("Recent File List/File1"));
}

TEST_F(StartTest, PreviewPagesAreKeptOnlyWhenSet) {
    const QString strSettings = m_dir.filePath("settings.ini");
    ASSERT_TRUE(StartApp());
    StopApp();
    // A plain start and stop must not write the default into the file.
    EXPECT_FALSE(QSettings(strSettings, QSettings::IniFormat).contains("Settings/PreviewPages"));
    // The temporary QSettings is destroyed at the end of this statement and writes the value then,
    // before the next start reads it.
    QSettings(strSettings, QSettings::IniFormat).setValue("Settings/PreviewPages", 2);
    ASSERT_TRUE(StartApp());
    EXPECT_EQ(m_pApp->PreviewPages(), 2);
    StopApp();
    // The value must outlast a full start and stop, not just be read once.
    EXPECT_EQ(QSettings(strSettings, QSettings::IniFormat).value("Settings/PreviewPages").toInt(),
              2);
}

TEST(CommandLineTest, HelpAndVersionSwitchesAreRecognisedBeforeFileNamesOnly) {
    struct Case {
        QStringList arguments;
        bool bHelp;
        bool bVersion;
    };
    // "-HELP" counts in capitals, and "--version" is found behind another switch, but "--help"
    // after "--" is a file name.
    const Case cases[] = {
        {{"--help"}, true, false},
        {{"-h"}, true, false},
        {{"-HELP", "a.hex"}, true, false},
        {{"--version"}, false, true},
        {{"-dde", "--version"}, false, true},
        {{"--", "--help"}, false, false},
        {{"hilfe.hex"}, false, false},
    };
    for (const Case& c : cases) {
        const CCommandLineInfo info = ParseCommandLine(c.arguments);
        const std::string strWhat = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(info.m_bShowHelp, c.bHelp) << strWhat;
        EXPECT_EQ(info.m_bShowVersion, c.bVersion) << strWhat;
    }
}

TEST(CommandLineTest, HelpAndVersionAnswerOnStandardOutputWithoutADisplay) {
    struct Case {
        const char* pszSwitch;
        QString strExpected;
    };
    // The rows with the same switch look for different parts of one text, and each row starts the
    // program anew.
    const Case cases[] = {
        {"--help", QStringLiteral("Aufruf: quarnelstone")},
        // -p prints, and says so.
        {"--help", QStringLiteral("-p DATEI\n      druckt die Datei auf dem Standarddrucker")},
        {"-h", QStringLiteral("--version")},
        {"--version",
         QStringLiteral("quarnelstone %1\n").arg(QString::fromLatin1(CQuarnelstoneApp::kVersion))},
    };
    for (const Case& c : cases) {
        // No display, and a platform that would fail without one: the answer must come
        // before Qt looks for it, and nothing may be written to the home folder.
        QTemporaryDir home;
        QProcessEnvironment environment = GermanEnvironment();
        for (const char* pszName : {"DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QString::fromLatin1(pszName));
        // Names a platform that needs a display, so an answer given too late would end in an error
        // instead of the text.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("HOME"), home.path());
        for (const char* pszName :
             {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
            environment.remove(QString::fromLatin1(pszName));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QUARNELSTONE_EXECUTABLE), {QString::fromLatin1(c.pszSwitch)});
        ASSERT_TRUE(program.waitForFinished(30000)) << c.pszSwitch;
        const QString strOutput = QString::fromUtf8(program.readAllStandardOutput());
        // Asked apart from the exit code, which says nothing reliable after a crash.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << c.pszSwitch;
        EXPECT_EQ(program.exitCode(), 0) << c.pszSwitch;
        EXPECT_TRUE(strOutput.contains(c.strExpected)) << strOutput.toStdString();
        // Must be empty, so a complaint about the missing display would fail the test even if the
        // answer itself was right.
        EXPECT_EQ(program.readAllStandardError(), QByteArray()) << c.pszSwitch;
        // Hidden entries are counted because settings and cache folders usually begin with a dot;
        // the entries "." and ".." are left out, as they exist in an empty folder too.
        EXPECT_TRUE(
            QDir(home.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            << c.pszSwitch;
    }
}
