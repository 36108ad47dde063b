#include <map>
#include <set>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include "AppTestSupport.h"
#include "app/CHelpWindow.h"
#include "app/ProgramLanguage.h"
#include "app/Resources.h"
#include "platform/Translation.h"

namespace {

const QString kGermanFolder = QStringLiteral(":/help");
const QString kEnglishFolder = QStringLiteral(":/help/en");

QString ResourceText(const QString& strPath) {
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Every file of one page set, by name; the English folder inside the German one is not
// a page of it.
QStringList PageSet(const QString& strFolder) {
    LoadResources();
    return QDir(strFolder).entryList(QDir::Files, QDir::Name);
}

QStringList HtmlPages(const QString& strFolder) {
    return PageSet(strFolder).filter(QRegularExpression(QStringLiteral("\\.html$")));
}

std::set<QString> Captures(const QString& strText, const QString& strPattern) {
    std::set<QString> found;
    const QRegularExpression expression(strPattern);
    for (const QRegularExpressionMatch& match : expression.globalMatch(strText))
        found.insert(match.captured(1));
    return found;
}

// The places a link may point to inside a page: <a name="..."> and id="...".
std::set<QString> Anchors(const QString& strPage) {
    return Captures(ResourceText(strPage), QStringLiteral(R"re(\b(?:name|id)="([^"]*)")re"));
}

// The page's outline: its headings, tables, rows, lists and items in order, so that a
// section or row left out in one language shows.
QStringList Outline(const QString& strPage) {
    QStringList tags;
    const QRegularExpression expression(QStringLiteral("<(h[1-6]|table|tr|ul|ol|li)\\b"));
    for (const QRegularExpressionMatch& match : expression.globalMatch(ResourceText(strPage)))
        tags.append(match.captured(1));
    return tags;
}

std::set<QString> Links(const QString& strPage) {
    return Captures(ResourceText(strPage), QStringLiteral(R"re(\b(?:href|src)="([^"]*)")re"));
}

TEST(HelpPages, BothLanguagesHaveTheSamePagesWithTheSameAnchorsAndOutline) {
    const QStringList german = PageSet(kGermanFolder);
    ASSERT_TRUE(german.contains(QStringLiteral("index.html")));
    ASSERT_TRUE(german.contains(QStringLiteral("help.css")));
    EXPECT_EQ(PageSet(kEnglishFolder), german);
    for (const QString& strPage : HtmlPages(kGermanFolder)) {
        SCOPED_TRACE(strPage.toStdString());
        EXPECT_EQ(Anchors(kEnglishFolder + u'/' + strPage),
                  Anchors(kGermanFolder + u'/' + strPage));
        EXPECT_EQ(Outline(kEnglishFolder + u'/' + strPage),
                  Outline(kGermanFolder + u'/' + strPage));
    }
}

// Umlauts, ß and German opening quotes in an English page are German left over.
TEST(HelpPages, EnglishPagesCarryNoGerman) {
    const QRegularExpression german(QStringLiteral("[äöüÄÖÜß„]"));
    for (const QString& strPage : HtmlPages(kEnglishFolder)) {
        const QString strText = ResourceText(kEnglishFolder + u'/' + strPage);
        const QRegularExpressionMatch match = german.match(strText);
        EXPECT_FALSE(match.hasMatch())
            << strPage.toStdString() << ": "
            << strText.mid(qMax(0, match.capturedStart() - 40), 80).toStdString();
    }
}

struct PageSetCase {
    const char* pszName;
    MessageLanguage language;
    const char* pszFolder;   // where CHelpWindow looks
    const char* pszContents; // a heading of the index in this language
};

void PrintTo(const PageSetCase& pageSet, std::ostream* pStream) {
    *pStream << pageSet.pszName;
}

constexpr PageSetCase kPageSets[] = {
    {"German", MessageLanguage::German, ":/help", "Themen"},
    {"English", MessageLanguage::English, ":/help/en", "Topics"},
};

class HelpPageSet : public ::testing::TestWithParam<PageSetCase> {
protected:
    void SetUp() override { SetMessageLanguage(GetParam().language); }
    // German is what the rest of the tests read.
    void TearDown() override { SetMessageLanguage(MessageLanguage::German); }

    QString Folder() const { return QString::fromLatin1(GetParam().pszFolder); }
    CScriptedDialogs m_dialogs;
};

// A link from a page leads to a page of the same language that exists, and to an anchor
// that page has; the style sheet counts as a link.
TEST_P(HelpPageSet, EveryLinkStaysInItsLanguageAndFindsItsTarget) {
    const QString strFolderUrl = QStringLiteral("qrc") + Folder() + u'/';
    std::size_t nLinks = 0;
    for (const QString& strPage : HtmlPages(Folder())) {
        const QUrl pageUrl(strFolderUrl + strPage);
        for (const QString& strLink : Links(Folder() + u'/' + strPage)) {
            SCOPED_TRACE((strPage + QStringLiteral(" → ") + strLink).toStdString());
            const QUrl target = pageUrl.resolved(QUrl(strLink));
            if (target.scheme() != QStringLiteral("qrc"))
                continue; // a web page, opened by the desktop
            ++nLinks;
            const QString strTarget = u':' + target.path();
            EXPECT_EQ(QFileInfo(strTarget).path(), Folder());
            EXPECT_TRUE(QFileInfo(strTarget).isFile());
            if (target.hasFragment()) {
                EXPECT_TRUE(Anchors(strTarget).count(target.fragment()));
            }
        }
    }
    EXPECT_GT(nLinks, 20u);
}

TEST_P(HelpPageSet, WindowShowsThePagesOfTheLanguage) {
    CHelpWindow window(m_dialogs);
    ASSERT_TRUE(window.ShowPage(QStringLiteral("rows")));
    auto* pBrowser = window.findChild<QTextBrowser*>();
    ASSERT_NE(pBrowser, nullptr);
    EXPECT_EQ(pBrowser->source(),
              QUrl(QStringLiteral("qrc") + Folder() + QStringLiteral("/rows.html")));
    // The style sheet is read, not only named: the heading takes its colour.
    const QTextBlock heading = pBrowser->document()->firstBlock();
    EXPECT_EQ(heading.charFormat().foreground().color(), QColor(0x20, 0x50, 0x6E));

    // The contents button leads to this language's index, whatever page is shown.
    QPushButton* pContents = nullptr;
    for (auto* pButton : window.findChildren<QPushButton*>())
        if (pButton->text() == CHelpWindow::tr("&Inhalt"))
            pContents = pButton;
    ASSERT_NE(pContents, nullptr);
    pContents->click();
    EXPECT_EQ(pBrowser->source(),
              QUrl(QStringLiteral("qrc") + Folder() + QStringLiteral("/index.html")));
    EXPECT_TRUE(pBrowser->toPlainText().contains(QString::fromUtf8(GetParam().pszContents)));
    EXPECT_TRUE(m_dialogs.m_errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpPageSet, ::testing::ValuesIn(kPageSets),
                         [](const ::testing::TestParamInfo<PageSetCase>& param) {
                             return std::string(param.param.pszName);
                         });

// A language chosen while the window is open moves the page on show to the new set.
TEST(HelpWindow, FollowsALanguageChangeOnThePageShown) {
    CScriptedDialogs dialogs;
    SetMessageLanguage(MessageLanguage::German);
    CHelpWindow window(dialogs);
    ASSERT_TRUE(window.ShowPage(QStringLiteral("keys")));
    auto* pBrowser = window.findChild<QTextBrowser*>();
    ASSERT_NE(pBrowser, nullptr);
    EXPECT_EQ(pBrowser->source(), QUrl(QStringLiteral("qrc:/help/keys.html")));

    SetMessageLanguage(MessageLanguage::English);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&window, &change);
    EXPECT_EQ(pBrowser->source(), QUrl(QStringLiteral("qrc:/help/en/keys.html")));
    EXPECT_TRUE(pBrowser->toPlainText().contains(QStringLiteral("Keys and commands")));
    SetMessageLanguage(MessageLanguage::German);
}

// A command as the pages write it: the menu item's text without its access key, its
// shortcut and its trailing dots ("Öffnen" for "Ö&ffnen...\tStrg+O").
QString CommandName(QString strText) {
    strText = strText.section(u'\t', 0, 0).remove(u'&');
    while (strText.endsWith(u'.'))
        strText.chop(1);
    return strText.simplified();
}

// "Menu > Item" for every item of the menu bar, as the pages write it.
std::set<QString> MenuPaths(QMenuBar* pMenuBar) {
    std::set<QString> paths;
    for (QAction* pPopup : pMenuBar->actions())
        for (QAction* pItem : pPopup->menu()->actions())
            if (!pItem->isSeparator())
                paths.insert(CommandName(pPopup->text()) + QStringLiteral(" > ") +
                             CommandName(pItem->text()));
    return paths;
}

// The menu commands a page names in bold, "Datei &gt; Öffnen" or "Bearbeiten › Gehe zu
// Adresse...", written the same way as MenuPaths.
std::set<QString> MenuPathsOnPage(const QString& strPage) {
    std::set<QString> paths;
    for (const QString& strPath :
         Captures(ResourceText(strPage), QStringLiteral("<b>([^<]*(?:&gt;|›)[^<]*)</b>"))) {
        const QStringList parts =
            QString(strPath).replace(QStringLiteral("&gt;"), QStringLiteral("›")).split(u'›');
        if (parts.size() == 2)
            paths.insert(CommandName(parts[0]) + QStringLiteral(" > ") + CommandName(parts[1]));
        else
            paths.insert(strPath); // a path of another shape, reported as it is
    }
    return paths;
}

class HelpMenuNames : public AppTest, public ::testing::WithParamInterface<PageSetCase> {};

// The pages name the commands by the menu texts the program shows in their language.
TEST_P(HelpMenuNames, PagesNameTheMenuCommandsOfTheirLanguage) {
    const CProgramTranslation translation(GetParam().language);
    ASSERT_TRUE(translation.IsComplete());
    ASSERT_TRUE(StartApp());
    ASSERT_TRUE(Frame().ShowsDocumentMenu());
    const std::set<QString> menu = MenuPaths(Frame().menuBar());
    const QString strFolder = QString::fromLatin1(GetParam().pszFolder);
    std::size_t nNamed = 0;
    for (const QString& strPage : HtmlPages(strFolder))
        for (const QString& strPath : MenuPathsOnPage(strFolder + u'/' + strPage)) {
            ++nNamed;
            EXPECT_TRUE(menu.count(strPath))
                << strPage.toStdString() << ": " << strPath.toStdString();
        }
    EXPECT_GT(nNamed, 10u);
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpMenuNames, ::testing::ValuesIn(kPageSets),
                         [](const ::testing::TestParamInfo<PageSetCase>& param) {
                             return std::string(param.param.pszName);
                         });

} // namespace
