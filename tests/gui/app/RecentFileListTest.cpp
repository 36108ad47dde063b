/*
 * Checks how recent file paths are shortened and how they are written as menu texts.
 */
#include <gtest/gtest.h>

#include "app/CRecentFileList.h"

TEST(AbbreviatePathTest, KeepsTheFileNameAndAsMuchOfTheFolderAsFits) {
    struct Case {
        const char* pszPath;
        const char* pszShown;
    };
    // With a limit of 30, the second path (40 characters) drops folders from the left until 25
    // remain. The last file name has 45 and is still shown whole, without its folder.
    const Case cases[] = {
        {"/home/anna/eeprom.hex", "/home/anna/eeprom.hex"},
        {"/home/anna/projekte/steuerung/eeprom.hex", "/.../steuerung/eeprom.hex"},
        {"/home/anna/projekte/steuerung-mit-langem-namen/eeprom.hex", "/.../eeprom.hex"},
        {"/home/anna/ein-sehr-langer-dateiname-fuer-ein-abbild.hex",
         "ein-sehr-langer-dateiname-fuer-ein-abbild.hex"},
    };
    for (const Case& c : cases) {
        const QString strShown = AbbreviatePath(QString::fromUtf8(c.pszPath), 30);
        EXPECT_EQ(strShown, QString::fromUtf8(c.pszShown)) << c.pszPath;
    }
}

TEST(RecentFileListTest, MenuTextEscapesAmpersands) {
    CRecentFileList list;
    list.Add(QStringLiteral("/tmp/a&b.hex"));
    // Qt menus take a single & as the shortcut mark, so one in a path is doubled.
    EXPECT_EQ(list.MenuText(0), QStringLiteral("&1 /tmp/a&&b.hex"));
}
