/*
 * Checks what CSettingsFile does when its path leads to something other than a plain file, and
 * that the changes it does write reach the right file. A table of special files feeds one
 * parameterised test, which starts and stops the whole program on such a file and then tries the
 * same with a CSettingsFile of its own. Each entry of the table brings the function that creates
 * the file and the one that recognises it afterwards, so a further kind needs only a further
 * entry. The two plain tests do without the program and work in a temporary folder.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "AppTestSupport.h"
#include "app/CSettingsFile.h"
#include "tests/core/TestSupport.h"

// The settings file is a path the program did not get from a dialog: another user, or a
// program that writes into the user's folders, may have put anything there.
namespace {

// Gives the name in the bytes Qt itself uses for it on disk, so that mkfifo and std::filesystem
// reach the same file as Qt does.
std::string Local(const QString& strPath) {
    return QFile::encodeName(strPath).toStdString();
}

struct SpecialFileCase {
    const char* pszName;
    // strFolder is there for cases that need a second file, as LinkToFifo does for its pipe.
    void (*make)(const std::string& strPath, const std::string& strFolder);
    bool (*isStill)(const std::string& strPath); // the special file stays what it was
};

// stat follows links, so a link to a pipe counts as a pipe too; the LinkToFifo case relies on
// that. A missing path gives false.
bool IsFifo(const std::string& strPath) {
    struct stat status {};
    return ::stat(strPath.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// The link test comes first because read_symlink throws on a path that is no link. The target is
// compared as text and never opened.
bool IsLinkTo(const std::string& strPath, const char* pszTarget) {
    return std::filesystem::is_symlink(strPath) &&
           std::filesystem::read_symlink(strPath) == pszTarget;
}

const SpecialFileCase kSpecialFiles[] = {
    {"Fifo",
     [](const std::string& strPath, const std::string&) { ::mkfifo(strPath.c_str(), 0600); },
     IsFifo},
    {"LinkToDevNull",
     [](const std::string& strPath, const std::string&) {
         std::filesystem::create_symlink("/dev/null", strPath);
     },
     [](const std::string& strPath) { return IsLinkTo(strPath, "/dev/null"); }},
    {"LinkToDevZero",
     [](const std::string& strPath, const std::string&) {
         // Reading /dev/zero never comes to an end, so a start that read the file to its end would
         // hang here.
         std::filesystem::create_symlink("/dev/zero", strPath);
     },
     [](const std::string& strPath) { return IsLinkTo(strPath, "/dev/zero"); }},
    {"LinkToFifo",
     [](const std::string& strPath, const std::string& strFolder) {
         ::mkfifo((strFolder + "/pipe").c_str(), 0600);
         std::filesystem::create_symlink(strFolder + "/pipe", strPath);
     },
     [](const std::string& strPath) {
         // Both halves are needed: the first alone would accept a pipe put in the link's place,
         // the second alone a link whose target had become something else.
         return IsFifo(strPath) && std::filesystem::is_symlink(strPath);
     }},
};

// GoogleTest finds this by its name and argument type, and then prints the case's name rather than
// the bytes of the struct.
void PrintTo(const SpecialFileCase& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

class SettingsAsSpecialFile : public AppTest,
                              public ::testing::WithParamInterface<SpecialFileCase> {};

// The start goes on at once, says once what it skipped, and leaves the file as it was.
TEST_P(SettingsAsSpecialFile, IsSkippedWithAMessageAndNeverReplaced) {
    const std::string strSettings = Local(m_dir.filePath(QStringLiteral("settings.ini")));
    // The special file has to be there before StartApp, because the message under test comes from
    // the start.
    GetParam().make(strSettings, Local(m_dir.path()));
    ASSERT_TRUE(StartApp({WriteFile("x.hex", kSampleHex)}));
    ASSERT_EQ(m_dialogs.m_errors.size(), 1);
    EXPECT_TRUE(m_dialogs.m_errors.front().contains(QStringLiteral("wurden nicht gelesen")))
        << m_dialogs.m_errors.front().toStdString();
    StopApp(); // writes the recent-file list back, if it may
    EXPECT_TRUE(GetParam().isStill(strSettings));

    CSettingsFile settings(QString::fromStdString(strSettings));
    EXPECT_FALSE(settings.Refusal().isEmpty());
    // Setting a value is still possible on a refused file; it is Commit that has to fail and leave
    // the disk alone.
    settings.setValue(QStringLiteral("Settings/LastFolder"), QStringLiteral("/tmp"));
    EXPECT_FALSE(settings.Commit());
    EXPECT_TRUE(GetParam().isStill(strSettings));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsAsSpecialFile, ::testing::ValuesIn(kSpecialFiles),
                         CaseName());

TEST(SettingsFileTest, ALinkToARegularFileIsWrittenThroughAndStaysALink) {
    QTemporaryDir folder;
    const QString strDotfile = folder.filePath(QStringLiteral("dotfiles-settings.conf"));
    const QString strLink = folder.filePath(QStringLiteral("Quarnelstone.conf"));
    // The temporary QSettings writes its value when it is destroyed at the end of this statement,
    // so the target exists before the link to it is used.
    QSettings(strDotfile, QSettings::IniFormat)
        .setValue(QStringLiteral("Settings/PreviewPages"), 2);
    std::filesystem::create_symlink(Local(strDotfile), Local(strLink));
    {
        CSettingsFile settings(strLink);
        EXPECT_TRUE(settings.Refusal().isEmpty());
        EXPECT_EQ(settings.value(QStringLiteral("Settings/PreviewPages")).toInt(), 2);
        settings.setValue(QStringLiteral("Settings/LastFolder"), QStringLiteral("/tmp/ä"));
        EXPECT_TRUE(settings.Commit()) << settings.WriteFailure().toStdString();
    }
    EXPECT_TRUE(std::filesystem::is_symlink(Local(strLink)));
    const QSettings written(strDotfile, QSettings::IniFormat);
    EXPECT_EQ(written.value(QStringLiteral("Settings/LastFolder")).toString(),
              QStringLiteral("/tmp/ä"));
    // The value that was there before must outlive a Commit that changed only another key.
    EXPECT_EQ(written.value(QStringLiteral("Settings/PreviewPages")).toInt(), 2);
}

TEST(SettingsFileTest, TwoStartsKeepEachOthersChanges) {
    QTemporaryDir folder;
    // A folder that is not there yet, as on a first start.
    const QString strPath = folder.filePath(QStringLiteral("Organisation/Quarnelstone.conf"));
    CSettingsFile first(strPath);
    // Both objects exist before either commits. The second one was never told of "/eins", so its
    // Commit must add its own change to the file rather than replace the file with what it holds.
    CSettingsFile second(strPath);
    first.setValue(QStringLiteral("Settings/LastFolder"), QStringLiteral("/eins"));
    second.setValue(QStringLiteral("Settings/PreviewPages"), 3);
    ASSERT_TRUE(first.Commit()) << first.WriteFailure().toStdString();
    ASSERT_TRUE(second.Commit()) << second.WriteFailure().toStdString();
    const QSettings written(strPath, QSettings::IniFormat);
    EXPECT_EQ(written.value(QStringLiteral("Settings/LastFolder")).toString(),
              QStringLiteral("/eins"));
    EXPECT_EQ(written.value(QStringLiteral("Settings/PreviewPages")).toInt(), 3);
}

} // namespace
