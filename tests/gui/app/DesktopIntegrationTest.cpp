#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/CDesktopIntegration.h"

namespace {

QByteArray ReadAll(const QString& strPath) {
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath("data")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath("config")));
    }
    void TearDown() override {
        qputenv("XDG_DATA_HOME", m_savedData);
        qputenv("XDG_CONFIG_HOME", m_savedConfig);
    }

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
    ASSERT_TRUE(integration.DesktopEntryPath().startsWith(m_dir.path()));

    const QByteArray entry = ReadAll(integration.DesktopEntryPath());
    EXPECT_TRUE(entry.contains("Exec=\"/opt/mein programm/quarnelstone\" %F\n"))
        << entry.constData();
    EXPECT_TRUE(entry.contains("MimeType=text/x-quarnelstone-hex;\n"));
    EXPECT_TRUE(entry.contains("Icon=quarnelstone\n"));
    EXPECT_TRUE(ReadAll(integration.MimePackagePath()).contains("<glob pattern=\"*.hex\" weight=\"40\"/>"));
    EXPECT_TRUE(
        ReadAll(integration.UserMimeAppsPath())
            .contains("[Default Applications]\ntext/x-quarnelstone-hex=quarnelstone.desktop;"));
    for (int nSize : {16, 32, 48})
        EXPECT_TRUE(QFile::exists(integration.IconPath(nSize, false))) << nSize;
    EXPECT_TRUE(QFile::exists(integration.IconPath(32, true)));
}

TEST_F(DesktopIntegrationTest, LeavesHexFilesOfAnotherProgramAlone) {
    CDesktopIntegration integration = Integration(QStringLiteral("text/x-ihex"));
    const QByteArray userList = "[Default Applications]\ntext/x-ihex=anderes.desktop;\n";
    WriteAll(integration.UserMimeAppsPath(), userList);
    ASSERT_TRUE(integration.Register());
    EXPECT_FALSE(ReadAll(integration.MimePackagePath()).contains("glob"));
    EXPECT_TRUE(ReadAll(integration.DesktopEntryPath())
                    .contains("MimeType=text/x-quarnelstone-hex;text/x-ihex;\n"));
    EXPECT_EQ(ReadAll(integration.UserMimeAppsPath()), userList);
}

TEST_F(DesktopIntegrationTest, KeepsTheUsersOwnChoiceAndRemovesOnlyWhatIsOurs) {
    CDesktopIntegration integration = Integration();
    const QByteArray userList = "[Added Associations]\ntext/plain=editor.desktop;\n\n"
                                "[Default Applications]\ntext/html=browser.desktop;\n";
    WriteAll(integration.UserMimeAppsPath(), userList);
    ASSERT_TRUE(integration.Register());
    ASSERT_TRUE(integration.Register()); // a second start changes nothing
    const QByteArray registered = ReadAll(integration.UserMimeAppsPath());
    EXPECT_TRUE(registered.contains("text/html=browser.desktop;"));
    EXPECT_TRUE(registered.contains("text/x-quarnelstone-hex=quarnelstone.desktop;"));
    EXPECT_EQ(registered.count("quarnelstone.desktop"), 1);

    ASSERT_TRUE(integration.Unregister());
    EXPECT_FALSE(QFile::exists(integration.DesktopEntryPath()));
    EXPECT_FALSE(QFile::exists(integration.MimePackagePath()));
    EXPECT_FALSE(QFile::exists(integration.IconPath(16, false)));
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
    const Case cases[] = {
        {"/usr/bin/quarnelstone", "/usr/bin/quarnelstone"},
        {"/opt/a b/q", "\"/opt/a b/q\""},
        {"/opt/100%/q", "\"/opt/100%%/q\""},
        {"/opt/$HOME/q", "\"/opt/\\\\$HOME/q\""},
        {"/opt/\"x\"/q", "\"/opt/\\\\\"x\\\\\"/q\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuoteExecArgument(QString::fromUtf8(c.pszArgument)),
                  QString::fromUtf8(c.pszQuoted))
            << c.pszArgument;
}

// Installed from the package, the system's entry already offers the program; per-user
// copies would stay behind, pointing nowhere, once the package is removed.
TEST_F(DesktopIntegrationTest, LeavesASystemWideInstallToTheSystem) {
    const QString strExecutable = m_dir.filePath(QStringLiteral("usr/bin/quarnelstone"));
    WriteAll(strExecutable, "#!/bin/sh\n");
    const QByteArray savedDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_dir.filePath(QStringLiteral("usr/share"))));
    WriteAll(m_dir.filePath(QStringLiteral("usr/share/applications/quarnelstone.desktop")),
             "[Desktop Entry]\nType=Application\nName=Quarnelstone\nExec=" +
                 QFile::encodeName(strExecutable) + " %F\n");

    CDesktopIntegration installed(strExecutable, [] { return QString(); });
    EXPECT_TRUE(installed.IsIntegratedSystemWide());
    EXPECT_TRUE(installed.Register());
    EXPECT_FALSE(QFile::exists(installed.DesktopEntryPath()));
    EXPECT_FALSE(QFile::exists(installed.MimePackagePath()));

    // A build elsewhere is still registered for the user.
    CDesktopIntegration other = Integration();
    EXPECT_FALSE(other.IsIntegratedSystemWide());
    if (savedDirs.isNull())
        qunsetenv("XDG_DATA_DIRS");
    else
        qputenv("XDG_DATA_DIRS", savedDirs);
}
