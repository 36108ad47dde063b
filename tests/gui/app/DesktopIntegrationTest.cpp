#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "app/CDesktopIntegration.h"

namespace {

// A missing or unreadable file gives the same empty array as an empty one. Where that difference
// matters, the tests ask QFile::exists.
QByteArray ReadAll(const QString& strPath) {
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates missing parent folders first, as QFile does not. ASSERT_TRUE requires a void function
// and leaves only this helper, not the test that called it. The content is flushed when file goes
// out of scope.
void WriteAll(const QString& strPath, const QByteArray& content) {
    QDir().mkpath(QFileInfo(strPath).absolutePath());
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Data and config folders of this test only; the ones of the run come back after it.
class DesktopIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedData = qgetenv("XDG_DATA_HOME");
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        // Environment values are bytes, so the path is encoded the way Qt encodes file names. This
        // must happen before an integration is asked for its paths.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath("data")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath("config")));
    }
    void TearDown() override {
        // A variable that was not set before comes back empty, which the XDG rules treat like an
        // unset one.
        qputenv("XDG_DATA_HOME", m_savedData);
        qputenv("XDG_CONFIG_HOME", m_savedConfig);
    }

    // The space in the program path makes quoting necessary in the desktop entry. An empty
    // strOtherType means that no other program has defined a type for .hex files. The lambda holds
    // its own copy, because it is called after this function has returned.
    CDesktopIntegration Integration(QString strOtherType = {}) {
        return CDesktopIntegration(QStringLiteral("/opt/mein programm/quarnelstone"),
                                   [strOtherType] { return strOtherType; });
    }

    QTemporaryDir m_dir;
    QByteArray m_savedData;
    QByteArray m_savedConfig;
};

} // namespace

TEST_F(DesktopIntegrationTest, ClaimsHexFilesNobodyElseHas) {
    CDesktopIntegration integration = Integration();
    ASSERT_TRUE(integration.Register());
    // Shows that the redirected folders are in use and the user's own are left out of it.
    ASSERT_TRUE(integration.DesktopEntryPath().startsWith(m_dir.path()));

    const QByteArray entry = ReadAll(integration.DesktopEntryPath());
    // The whole path stands in quotes because of its space, while the field code %F stays outside
    // them.
    EXPECT_TRUE(entry.contains("Exec=\"/opt/mein programm/quarnelstone\" %F\n"))
        << entry.constData();
    EXPECT_TRUE(entry.contains("MimeType=text/x-quarnelstone-hex;\n"));
    EXPECT_TRUE(entry.contains("Icon=quarnelstone\n"));
    // A weight of 40 is below the default of 50 in the shared MIME database, so a *.hex pattern
    // that another package installs with the default weight wins over this one.
    EXPECT_TRUE(
        ReadAll(integration.MimePackagePath()).contains("<glob pattern=\"*.hex\" weight=\"40\"/>"));
    EXPECT_TRUE(
        ReadAll(integration.UserMimeAppsPath())
            .contains("[Default Applications]\ntext/x-quarnelstone-hex=quarnelstone.desktop;"));
    for (int nSize : {16, 32, 48})
        EXPECT_TRUE(QFile::exists(integration.IconPath(nSize, false))) << nSize;
    EXPECT_TRUE(QFile::exists(integration.IconPath(32, true)));
}

TEST_F(DesktopIntegrationTest, LeavesHexFilesOfAnotherProgramAlone) {
    // Another type already covers .hex files. The program then defines no pattern of its own and
    // only lists that type as one it can open, next to its own type.
    CDesktopIntegration integration = Integration(QStringLiteral("text/x-ihex"));
    const QByteArray userList = "[Default Applications]\ntext/x-ihex=anderes.desktop;\n";
    WriteAll(integration.UserMimeAppsPath(), userList);
    ASSERT_TRUE(integration.Register());
    EXPECT_FALSE(ReadAll(integration.MimePackagePath()).contains("glob"));
    EXPECT_TRUE(ReadAll(integration.DesktopEntryPath())
                    .contains("MimeType=text/x-quarnelstone-hex;text/x-ihex;\n"));
    // Compared byte for byte: the default for text/x-ihex stays with the other program, and no
    // line is added for ours.
    EXPECT_EQ(ReadAll(integration.UserMimeAppsPath()), userList);
}

TEST_F(DesktopIntegrationTest, KeepsTheUsersOwnChoiceAndRemovesOnlyWhatIsOurs) {
    CDesktopIntegration integration = Integration();
    const QByteArray userList = "[Added Associations]\ntext/plain=editor.desktop;\n\n"
                                "[Default Applications]\ntext/html=browser.desktop;\n";
    // The list has a second section and a foreign default, so that both the insertion and the
    // later removal have something to damage.
    WriteAll(integration.UserMimeAppsPath(), userList);
    ASSERT_TRUE(integration.Register());
    ASSERT_TRUE(integration.Register()); // a second start changes nothing
    const QByteArray registered = ReadAll(integration.UserMimeAppsPath());
    EXPECT_TRUE(registered.contains("text/html=browser.desktop;"));
    EXPECT_TRUE(registered.contains("text/x-quarnelstone-hex=quarnelstone.desktop;"));
    // One occurrence after two registrations shows that the second found the first one's line and
    // did not append another.
    EXPECT_EQ(registered.count("quarnelstone.desktop"), 1);

    ASSERT_TRUE(integration.Unregister());
    EXPECT_FALSE(QFile::exists(integration.DesktopEntryPath()));
    EXPECT_FALSE(QFile::exists(integration.MimePackagePath()));
    EXPECT_FALSE(QFile::exists(integration.IconPath(16, false)));
    // Removal restores the list exactly, including the blank line between the sections.
    EXPECT_EQ(ReadAll(integration.UserMimeAppsPath()), userList);

    // A default the user set to another program survives both.
    const QByteArray chosen = "[Default Applications]\ntext/x-quarnelstone-hex=anderes.desktop;\n";
    WriteAll(integration.UserMimeAppsPath(), chosen);
    ASSERT_TRUE(integration.Register());
    ASSERT_TRUE(integration.Unregister());
    EXPECT_EQ(ReadAll(integration.UserMimeAppsPath()), chosen);
}

TEST(QuoteExecArgumentTest, QuotesWhereTheDesktopEntryRulesNeedIt) {
    struct Case {
        const char* pszArgument;
        const char* pszQuoted;
    };
    // A space or a special character puts the whole path in quotes. A percent sign is doubled,
    // since a single one starts a field code. A dollar sign or a quote takes a backslash for the
    // quoting, and that backslash is doubled for the string escaping of the entry file, so $HOME
    // is stored as \\$HOME.
    const Case cases[] = {
        {"/usr/bin/quarnelstone", "/usr/bin/quarnelstone"},
        {"/opt/a b/q", "\"/opt/a b/q\""},
        {"/opt/100%/q", "\"/opt/100%%/q\""},
        {"/opt/$HOME/q", "\"/opt/\\\\$HOME/q\""},
        {"/opt/\"x\"/q", "\"/opt/\\\\\"x\\\\\"/q\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuoteExecArgument(QString::fromUtf8(c.pszArgument)).value_or(QString()),
                  QString::fromUtf8(c.pszQuoted))
            << c.pszArgument;
}

// The desktop reads the entry back with GIO: a program in any folder starts from the
// path it has, and a line end in a folder's name adds no line of its own to the entry.
TEST_F(DesktopIntegrationTest, GioStartsTheProgramFromTheSamePathWhateverTheFolderName) {
    const QString strGio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (strGio.isEmpty())
        GTEST_SKIP() << "gio is not installed";
    // The first folder holds a complete Exec line after a line end; written unescaped, it would
    // replace the command. The others cover characters that the entry format, the Exec quoting or
    // env treat specially, as well as double and trailing spaces that must not be trimmed.
    const struct {
        const char* pszName;
        const char* pszFolder;
    } cases[] = {
        {"Zeilenende", "x\nExec=touch PWNED\nX-Y="},
        {"Tabulator", "a\tb"},
        {"Prozent", "100% sicher %F %%u"},
        {"Gleichheitszeichen", "a=b"},
        {"Anführungszeichen", "\"doppelt\" und 'einfach' \\ `$HOME`"},
        {"Leerzeichen", "mein  programm "},
        {"Wagenrücklauf", "a\rb"},
    };
    const QString strOutput = m_dir.filePath(QStringLiteral("gestartet"));
    const QByteArray savedOutput = qgetenv("QS_STARTED_AS");
    // The script gets the output path through the environment, which gio and the program it
    // launches inherit. The path therefore need not appear in the entry.
    qputenv("QS_STARTED_AS", QFile::encodeName(strOutput));
    for (const auto& c : cases) {
        // Removes the result of the previous case, otherwise the wait below would end at once on
        // the old file.
        QFile::remove(strOutput);
        const QString strExecutable =
            m_dir.filePath(QString::fromUtf8(c.pszFolder) + QStringLiteral("/quarnelstone"));
        // Writes the path it was started as.
        WriteAll(strExecutable, "#!/bin/sh\nprintf '%s' \"$0\" > \"$QS_STARTED_AS\"\n");
        QFile::setPermissions(strExecutable,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        CDesktopIntegration integration(strExecutable, [] { return QString(); });
        ASSERT_TRUE(integration.Register()) << c.pszName;
        const QByteArray entry = ReadAll(integration.DesktopEntryPath());
        // The leading line end makes this count real lines only. A folder name whose line end was
        // escaped does not add to it.
        EXPECT_EQ(entry.count("\nExec="), 1) << c.pszName << ": " << entry.constData();

        QProcess gio;
        gio.start(strGio, {QStringLiteral("launch"), integration.DesktopEntryPath()});
        ASSERT_TRUE(gio.waitForFinished(20000)) << c.pszName;
        EXPECT_EQ(gio.exitCode(), 0) << c.pszName << ": " << gio.readAllStandardError().constData();
        // gio may return before the launched script has run, so the test looks for its output for
        // up to 500 times 10 ms, about five seconds.
        for (int i = 0; i < 500 && !QFile::exists(strOutput); ++i)
            QThread::msleep(10);
        QThread::msleep(20); // the script may still be writing
        EXPECT_EQ(QString::fromUtf8(ReadAll(strOutput)), strExecutable) << c.pszName;
        // The relative name in the first case would create this file in the current directory if
        // the folder's own Exec line were carried out.
        EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("PWNED"))));
    }
    qputenv("QS_STARTED_AS", savedOutput);
}

// A control character a desktop entry has no escape for, or a path only env could
// start that env would misread: no entry rather than a broken one.
TEST_F(DesktopIntegrationTest, RefusesAPathItCannotWriteSoThatItStartsAgain) {
    for (const QString& strPath :
         {QStringLiteral("/opt/a\x01b/quarnelstone"), QStringLiteral("/opt/a\x1B[2J/quarnelstone"),
          QStringLiteral("/opt/x=100%/quarnelstone")}) {
        CDesktopIntegration integration(strPath, [] { return QString(); });
        // ExecLine gives no value for such a path, and Register then fails without leaving an
        // entry behind.
        EXPECT_FALSE(integration.ExecLine()) << strPath.toStdString();
        EXPECT_FALSE(integration.Register()) << strPath.toStdString();
        EXPECT_FALSE(QFile::exists(integration.DesktopEntryPath()));
    }
}

// Installed from the package, the system's entry already offers the program; per-user
// copies would stay behind, pointing nowhere, once the package is removed.
TEST_F(DesktopIntegrationTest, LeavesASystemWideInstallToTheSystem) {
    const QString strExecutable = m_dir.filePath(QStringLiteral("usr/bin/quarnelstone"));
    WriteAll(strExecutable, "#!/bin/sh\n");
    const QByteArray savedDirs = qgetenv("XDG_DATA_DIRS");
    // The system folders are redirected too, so that the entry written next stands for the one a
    // package would install.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_dir.filePath(QStringLiteral("usr/share"))));
    WriteAll(m_dir.filePath(QStringLiteral("usr/share/applications/quarnelstone.desktop")),
             "[Desktop Entry]\nType=Application\nName=Quarnelstone\nExec=" +
                 QFile::encodeName(strExecutable) + " %F\n");

    CDesktopIntegration installed(strExecutable, [] { return QString(); });
    EXPECT_TRUE(installed.IsIntegratedSystemWide());
    // Register reports success although it writes nothing, because the program is already
    // integrated.
    EXPECT_TRUE(installed.Register());
    EXPECT_FALSE(QFile::exists(installed.DesktopEntryPath()));
    EXPECT_FALSE(QFile::exists(installed.MimePackagePath()));

    // A build elsewhere is still registered for the user.
    CDesktopIntegration other = Integration();
    // An entry with the same file name exists in the system folder, but its Exec line names
    // another executable, so it does not count for this one.
    EXPECT_FALSE(other.IsIntegratedSystemWide());
    // A null array means that the variable was not set at all, which is restored as such.
    if (savedDirs.isNull())
        qunsetenv("XDG_DATA_DIRS");
    else
        qputenv("XDG_DATA_DIRS", savedDirs);
}

// The user's mimeapps.list and the desktop files are found by name at every start: a
// FIFO there neither holds the start up nor gets replaced, and a desktop entry that is
// a FIFO is left to its owner.
TEST_F(DesktopIntegrationTest, AFifoInPlaceOfADesktopFileNeitherBlocksNorIsReplaced) {
    CDesktopIntegration integration = Integration();
    for (const QString& strPath :
         {integration.UserMimeAppsPath(), integration.DesktopEntryPath()}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(strPath).absolutePath()));
        ASSERT_EQ(::mkfifo(QFile::encodeName(strPath).constData(), 0600), 0);
    }
    const auto isFifo = [](const QString& strPath) {
        struct stat status {};
        return ::stat(QFile::encodeName(strPath).constData(), &status) == 0 &&
               S_ISFIFO(status.st_mode);
    };
    EXPECT_FALSE(integration.Register());
    EXPECT_TRUE(isFifo(integration.UserMimeAppsPath()));
    EXPECT_TRUE(isFifo(integration.DesktopEntryPath()));
    // Removing our own entry takes the FIFO away; the user's list stays as it is.
    integration.Unregister();
    EXPECT_TRUE(isFifo(integration.UserMimeAppsPath()));
}
