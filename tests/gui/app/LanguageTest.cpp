#include <functional>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTimer>

#include "AppTestSupport.h"
#include "app/CAboutDlg.h"
#include "app/CChecksumDeclareDlg.h"
#include "app/CEepromWindowDlg.h"
#include "app/CHelpWindow.h"
#include "app/CMigrationDlg.h"
#include "app/CNavigationDialogs.h"
#include "app/CPrintSheet.h"
#include "app/CVariableDlg.h"
#include "app/ProgramLanguage.h"
#include "document/CQuarnelstoneDoc.h"
#include "res/CommandIds.h"
#include "rows/RowColumns.h"
#include "view/CQuarnelstoneView.h"

// The program's texts as a user meets them, in English and in German: every text of the
// main window with a document open, of its menus, of the comparison beside it and of each
// dialog, walked widget by widget with the English catalogue installed or without it.

namespace {

// Words that only German uses, and the letters only German writes: one of them in an
// English interface is a text that was not translated. The list is short on purpose; a
// word English shares (Name, Variable, Format, Offset) is left out.
const QRegularExpression kGermanWord(QStringLiteral(
    "[äöüÄÖÜß„]|(?<![\\w-])(?:der|die|das|den|dem|des|ist|sind|nicht|und|oder|kein|keine|"
    "mit|für|ein|eine|einen|wird|werden|hat|Datei|Dateien|Zeile|Zeilen|Wert|Werte|"
    "Adresse|zu|als|auf|aus|bei|nach|von|vor|im|am|bis|je|Neu|Neues|Speichern|Abbrechen|"
    "Bearbeiten|Ansicht|Fenster|Hilfe|Drucken|suchen|Weitersuchen|Teilen|Vergleichen|"
    "Seite|Zeichen|Hinweis|Bereich|Gehe|Letzte|Sprache|Wie|Symbole|Leiste|Inhalt|Zurück|"
    "Ja|Nein|Ersetzen|dezimal|hexadezimal|Einheit|Faktor|Beschreibung|Bytes je|Vergleich|"
    "Unterschiede|Fehler|falsch|neu|festlegen|laden|Zeigt|Sucht|Liest|Schreibt)(?![\\w-])"));

// Words that only English uses, for the German interface.
const QRegularExpression kEnglishWord(
    QStringLiteral(
        "(?<![\\w-])(?:the|and|of|to|with|from|is|are|not|no|file|files|value|values|save|open|"
        "close|load|print|edit|view|window|help|find|next|previous|undo|redo|copy|paste|cut|new|"
        "exit|toolbar|address|size|page|cancel|yes|show|shows|choose|language|recent|contents|"
        "back|split|compare|none|wrong|checksum|checksums|drag|bar|row|only|take|all)(?![\\w-])"),
    QRegularExpression::CaseInsensitiveOption);

// The English the German interface has always had, as the program was first written: the
// format commands, the form's captions, the byte orders and the language's own name.
// These are removed from a text before it is looked at.
const QStringList kEnglishInGerman = {
    QStringLiteral("Save Format As Default"),
    QStringLiteral("Load Default Format"),
    QStringLiteral("Save Format As.."),
    QStringLiteral("Load Format"),
    QStringLiteral("Save as Default-Format"),
    QStringLiteral("Size Dec"),
    QStringLiteral("Size Hex"),
    QStringLiteral("Bytes/Col"),
    QStringLiteral("Start Add"),
    QStringLiteral("Little Endian"),
    QStringLiteral("Big Endian"),
    QStringLiteral("English"),
    // The columns of the value files, as the batch tool writes them.
    QStringLiteral("name und value"),
};

// German the English interface keeps: the name of the language in the language menu.
const QStringList kGermanInEnglish = {QStringLiteral("Deutsch")};

struct FoundText {
    QString strWhere;
    QString strText;
};

std::string Listed(const std::vector<FoundText>& texts) {
    std::string strList;
    for (const FoundText& text : texts)
        strList += text.strWhere.toStdString() + ": \"" + text.strText.toStdString() + "\"\n";
    return strList;
}

QString Describe(const QObject* pObject) {
    return QString::fromLatin1(pObject->metaObject()->className()) + u'/' + pObject->objectName();
}

void AddText(std::vector<FoundText>& texts, const QObject* pObject, const char* pszWhat,
             const QString& strText) {
    if (!strText.trimmed().isEmpty())
        texts.push_back({Describe(pObject) + u' ' + QString::fromLatin1(pszWhat), strText});
}

bool IsRowCell(const QWidget& widget) {
    bool bNumber = false;
    const int nId = widget.objectName().toInt(&bNumber);
    return bNumber && nId >= kRowIdBase;
}

void AddActionTexts(std::vector<FoundText>& texts, const QAction* pAction) {
    AddText(texts, pAction, "text", pAction->text());
    AddText(texts, pAction, "tooltip", pAction->toolTip());
    AddText(texts, pAction, "status tip", pAction->statusTip());
    AddText(texts, pAction, "what's this", pAction->whatsThis());
    AddText(texts, pAction, "icon text", pAction->iconText());
}

// Everything a widget and its children say: captions, tooltips, help texts, names for a
// screen reader, placeholders, list entries and headers. What an edit holds is the
// document's and is left out.
std::vector<FoundText> TextsOf(QWidget& root) {
    std::vector<FoundText> texts;
    QList<QWidget*> widgets = root.findChildren<QWidget*>();
    widgets.prepend(&root);
    for (const QWidget* pWidget : widgets) {
        if (pWidget->isWindow())
            AddText(texts, pWidget, "title", pWidget->windowTitle().remove(QStringLiteral("[*]")));
        // A value cell's tooltip is the layout's: the unit, the limits and the description
        // of the variable, in whatever language the layout was written.
        if (!IsRowCell(*pWidget))
            AddText(texts, pWidget, "tooltip", pWidget->toolTip());
        AddText(texts, pWidget, "what's this", pWidget->whatsThis());
        AddText(texts, pWidget, "status tip", pWidget->statusTip());
        AddText(texts, pWidget, "accessible name", pWidget->accessibleName());
        AddText(texts, pWidget, "accessible description", pWidget->accessibleDescription());
        if (const auto* pLabel = qobject_cast<const QLabel*>(pWidget))
            AddText(texts, pWidget, "text", pLabel->text());
        if (const auto* pButton = qobject_cast<const QAbstractButton*>(pWidget))
            AddText(texts, pWidget, "text", pButton->text());
        if (const auto* pBox = qobject_cast<const QGroupBox*>(pWidget))
            AddText(texts, pWidget, "title", pBox->title());
        if (const auto* pEdit = qobject_cast<const QLineEdit*>(pWidget))
            AddText(texts, pWidget, "placeholder", pEdit->placeholderText());
        if (const auto* pCombo = qobject_cast<const QComboBox*>(pWidget))
            for (int i = 0; i < pCombo->count(); ++i)
                AddText(texts, pWidget, "item", pCombo->itemText(i));
        if (const auto* pMenu = qobject_cast<const QMenu*>(pWidget))
            AddText(texts, pWidget, "title", pMenu->title());
        if (const auto* pView = qobject_cast<const QAbstractItemView*>(pWidget);
            pView && pView->model())
            for (int i = 0; i < pView->model()->columnCount(); ++i)
                AddText(texts, pWidget, "header",
                        pView->model()->headerData(i, Qt::Horizontal).toString());
        for (const QAction* pAction : pWidget->actions())
            AddActionTexts(texts, pAction);
    }
    for (const QAction* pAction : root.findChildren<QAction*>())
        AddActionTexts(texts, pAction);
    return texts;
}

QString WithoutMarkup(QString strText) {
    return strText.remove(QRegularExpression(QStringLiteral("<[^>]*>"))).remove(u'&');
}

// The texts that hold a word of the other language.
std::vector<FoundText> Foreign(const std::vector<FoundText>& texts, MessageLanguage language) {
    std::vector<FoundText> found;
    for (const FoundText& text : texts) {
        QString strText = WithoutMarkup(text.strText);
        const bool bEnglish = language == MessageLanguage::English;
        for (const QString& strKept : bEnglish ? kGermanInEnglish : kEnglishInGerman)
            strText.remove(strKept);
        if (strText.contains(bEnglish ? kGermanWord : kEnglishWord))
            found.push_back(text);
    }
    return found;
}

QString Example(const char* pszName) {
    return QStringLiteral(QUARNELSTONE_EXAMPLES_DIR "/") + QString::fromLatin1(pszName);
}

class LanguageTest : public AppTest, public ::testing::WithParamInterface<MessageLanguage> {
protected:
    // The program in the parameter's language, with the examples' calibration block open
    // and compared with the factory block, and each dialog the user can meet beside it.
    std::vector<FoundText> WalkProgram() {
        std::vector<FoundText> texts;
        const auto add = [&texts](QWidget& widget) {
            const std::vector<FoundText> more = TextsOf(widget);
            texts.insert(texts.end(), more.begin(), more.end());
        };
        EXPECT_TRUE(StartApp({Example("calibration.hex")}));
        m_dialogs.m_comparisonAnswers.push_back(0);
        m_dialogs.m_openAnswers.push_back(Example("factory.hex"));
        Frame().CompareActiveDocument();
        ProcessEvents();
        add(Frame());
        // The menu shown while no document is open has items of its own.
        for (QMenu* pMenu : Frame().findChildren<QMenu*>())
            add(*pMenu);

        // The print sheet's body, markup aside; its header and page numbers are painted
        // from texts of the same catalogue.
        if (CQuarnelstoneDoc* pSheetDocument = Frame().ActiveDocument())
            texts.push_back({QStringLiteral("print sheet"),
                             CPrintSheet(*pSheetDocument, QStringLiteral("calibration.hex"),
                                         QString(), QDateTime::currentDateTime())
                                 .Html()});
        CAboutDlg about(&Frame());
        add(about);
        CGoToAddressDlg goTo(&Frame());
        add(goTo);
        CFindDlg find(&Frame());
        add(find);
        CQuarnelstoneDoc* pDocument = Frame().ActiveDocument();
        EXPECT_NE(pDocument, nullptr);
        if (pDocument) {
            const CVariable* pVariable = pDocument->Variables().Holding(0);
            EXPECT_NE(pVariable, nullptr);
            if (pVariable) {
                CVariableDlg variable(&Frame(), *pVariable, {});
                add(variable);
            }
        }
        CLayoutEntry proposal;
        proposal.strName = "checksum";
        CChecksumDeclareDlg checksum(proposal, 256, &Frame());
        add(checksum);
        CEepromWindowDlg window(QStringLiteral("firmware.hex"),
                                {{EepromWindowKind::kAvr, 0x810000, 64},
                                 {EepromWindowKind::kPic18, 0xF00000, 64},
                                 {EepromWindowKind::kLowestData, 0x1000, 64}},
                                &Frame());
        add(window);
        CHelpWindow help(m_dialogs);
        add(help);
        const CMigration migration;
        CMigrationDlg migrate({QStringLiteral("v2.elf"), {}, {}, &migration}, &Frame());
        add(migrate);
        // The real message boxes, each read while it waits and then closed.
        CQtUserDialogs dialogs;
        const auto whileOpen = [&](const std::function<void()>& open) {
            QTimer::singleShot(0, [&] {
                if (QWidget* pBox = QApplication::activeModalWidget()) {
                    add(*pBox);
                    pBox->close();
                }
            });
            open();
        };
        whileOpen([&] { dialogs.AskSaveChanges(QStringLiteral("calibration.hex")); });
        whileOpen([&] { dialogs.AskSaveFormatChanges(QStringLiteral("calibration.hex")); });
        whileOpen([&] { dialogs.AskReplaceFile(QStringLiteral("/tmp/calibration.hex")); });
        whileOpen([&] { dialogs.ChooseComparison({QStringLiteral("factory.hex")}); });
        whileOpen([&] { dialogs.ShowReport(QStringLiteral("calibration.hex"), QString()); });
        return texts;
    }
};

TEST_P(LanguageTest, NoTextOfTheOtherLanguageIsLeft) {
    // As main sets it up: the program's catalogue for English, Qt's for German.
    const CProgramTranslation translation(GetParam());
    ASSERT_TRUE(translation.IsComplete());
    const std::vector<FoundText> texts = WalkProgram();
    // Enough to know the walk reached the menus, the rows and the dialogs.
    EXPECT_GT(texts.size(), 500u);
    const std::vector<FoundText> foreign = Foreign(texts, GetParam());
    EXPECT_TRUE(foreign.empty()) << Listed(foreign);
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTest,
                         ::testing::Values(MessageLanguage::German, MessageLanguage::English),
                         [](const auto& testInfo) {
                             return testInfo.param == MessageLanguage::English ? "English"
                                                                               : "German";
                         });

using LanguageMenuTest = AppTest;

// Alt and one letter reach each item in English too, so no two items of a menu share one.
TEST_F(LanguageMenuTest, EveryEnglishMenuItemHasAnAccessKeyOfItsOwn) {
    const CProgramTranslation english(MessageLanguage::English);
    ASSERT_TRUE(StartApp());
    for (const bool bDocument : {true, false}) {
        if (!bDocument)
            Trigger(CommandId::kFileClose);
        QList<QMenu*> menus;
        for (QAction* pPopup : Frame().menuBar()->actions())
            menus.append(pPopup->menu());
        for (int i = 0; i < menus.size(); ++i) {
            QMap<QChar, QString> keys;
            for (QAction* pItem : menus[i]->actions()) {
                if (pItem->menu())
                    menus.append(pItem->menu());
                if (pItem->isSeparator() || pItem->text() == QStringLiteral("Recent File"))
                    continue;
                const QString strLabel = pItem->text().section(u'\t', 0, 0);
                const qsizetype nAmpersand = strLabel.indexOf(u'&');
                ASSERT_GE(nAmpersand, 0) << strLabel.toStdString() << " has no access key";
                const QChar key = strLabel.at(nAmpersand + 1).toLower();
                EXPECT_FALSE(keys.contains(key))
                    << strLabel.toStdString() << " and " << keys.value(key).toStdString();
                keys.insert(key, strLabel);
            }
        }
    }
}

// Ansicht › Sprache: one of three, kept in the settings, said once to change at the next
// start, in both languages, and read back by the next start.
TEST_F(LanguageMenuTest, TheChoiceIsKeptForTheNextStart) {
    ASSERT_TRUE(StartApp());
    QAction* pEnglish = Action(CommandId::kViewLanguageEnglish);
    QAction* pGerman = Action(CommandId::kViewLanguageGerman);
    QAction* pSystem = Action(CommandId::kViewLanguageSystem);
    EXPECT_TRUE(pSystem->isChecked());
    Trigger(CommandId::kViewLanguageEnglish);
    EXPECT_TRUE(pEnglish->isChecked());
    EXPECT_FALSE(pSystem->isChecked());
    EXPECT_FALSE(pGerman->isChecked());
    ASSERT_EQ(m_dialogs.m_information.size(), 1);
    EXPECT_TRUE(m_dialogs.m_information[0].contains(QStringLiteral("nächsten Start")));
    EXPECT_TRUE(m_dialogs.m_information[0].contains(QStringLiteral("next time")));
    // German is what this start speaks: choosing it again changes nothing to be told.
    Trigger(CommandId::kViewLanguageGerman);
    EXPECT_EQ(m_dialogs.m_information.size(), 1);
    Trigger(CommandId::kViewLanguageEnglish);
    StopApp();

    const QString strSettings = m_dir.filePath(QStringLiteral("settings.ini"));
    EXPECT_EQ(StoredLanguageChoice(CSettingsFile(strSettings)), LanguageChoice::kEnglish);
    ASSERT_TRUE(StartApp());
    EXPECT_TRUE(Action(CommandId::kViewLanguageEnglish)->isChecked());
    EXPECT_FALSE(Action(CommandId::kViewLanguageGerman)->isChecked());
    Trigger(CommandId::kViewLanguageSystem);
    StopApp();
    EXPECT_EQ(StoredLanguageChoice(CSettingsFile(strSettings)), LanguageChoice::kSystem);
}

TEST(LanguageChoiceTest, TheUsersChoiceGoesBeforeTheEnvironment) {
    using enum MessageLanguage;
    EXPECT_EQ(LanguageOf(LanguageChoice::kSystem, English), English);
    EXPECT_EQ(LanguageOf(LanguageChoice::kSystem, German), German);
    EXPECT_EQ(LanguageOf(LanguageChoice::kGerman, English), German);
    EXPECT_EQ(LanguageOf(LanguageChoice::kEnglish, German), English);
    // A value the program did not write counts as no choice.
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Settings/Language"), QStringLiteral("fr"));
    EXPECT_EQ(StoredLanguageChoice(settings), LanguageChoice::kSystem);
    StoreLanguageChoice(settings, LanguageChoice::kGerman);
    EXPECT_EQ(StoredLanguageChoice(settings), LanguageChoice::kGerman);
}

// The real program chooses by the locale as gettext reads it: German for C and for a
// German locale, word for word as before, English for an English one.
struct LocaleCase {
    const char* pszName;
    QMap<QString, QString> variables;
    QString strFirstLine;
};

class ProgramLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(ProgramLocaleTest, HelpSpeaksTheLocalesLanguage) {
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* pszName : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE", "QUARNELSTONE_LANG"})
        environment.remove(QString::fromLatin1(pszName));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    for (auto it = GetParam().variables.begin(); it != GetParam().variables.end(); ++it)
        environment.insert(it.key(), it.value());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUARNELSTONE_EXECUTABLE), {QStringLiteral("--help")});
    ASSERT_TRUE(program.waitForFinished(30000));
    const QString strOutput = QString::fromUtf8(program.readAllStandardOutput());
    EXPECT_EQ(strOutput.section(u'\n', 0, 0), GetParam().strFirstLine);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, ProgramLocaleTest,
    ::testing::Values(
        LocaleCase{"C", {{"LANG", "C"}}, "Aufruf: quarnelstone [DATEI ...]"},
        LocaleCase{"German", {{"LANG", "de_DE.UTF-8"}}, "Aufruf: quarnelstone [DATEI ...]"},
        LocaleCase{"Unset", {}, "Aufruf: quarnelstone [DATEI ...]"},
        LocaleCase{"English", {{"LANG", "en_US.UTF-8"}}, "Usage: quarnelstone [FILE ...]"},
        LocaleCase{"EnglishMessagesInAGermanLocale",
                   {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}},
                   "Usage: quarnelstone [FILE ...]"},
        LocaleCase{"QuarnelstoneLangOverLocale",
                   {{"LANG", "en_US.UTF-8"}, {"QUARNELSTONE_LANG", "de"}},
                   "Aufruf: quarnelstone [DATEI ...]"}),
    [](const auto& testInfo) { return std::string(testInfo.param.pszName); });

} // namespace
