#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

#include "AppTestSupport.h"
#include "app/CChildFrame.h"
#include "app/CDocManager.h"
#include "document/CQuarnelstoneDoc.h"
#include "platform/PlatformServices.h"
#include "res/CommandIds.h"
#include "tests/CaseByName.h"

namespace {

// Counts beeps and otherwise answers as a console would; put in place of the program's
// services for one test.
class CBeepCounter : public CConsoleServices {
public:
    CBeepCounter() : m_previous(PlatformServices()) { SetPlatformServices(this); }
    ~CBeepCounter() override { SetPlatformServices(&m_previous); }
    void Beep() override { ++m_nBeeps; }

    int m_nBeeps = 0;

private:
    CPlatformServices& m_previous;
};

class OpenFileReportTest : public AppTest {};

// Many bad records once froze the program for seconds, one beep each.
TEST_F(OpenFileReportTest, ManyWrongChecksumsBeepOnceAndTheStatusBarCountsThem) {
    QByteArray content;
    for (int i = 0; i < 50; ++i)
        content += ":0100000041BF\r\n"; // checksum off by one
    const QString strPath = WriteFile(QStringLiteral("kaputt.hex"), content);
    ASSERT_TRUE(StartApp());
    Frame().show();
    CBeepCounter beeps;

    ASSERT_NE(Frame().DocManager().OpenDocumentFile(strPath), nullptr);
    ProcessEvents();

    EXPECT_EQ(beeps.m_nBeeps, 1);
    EXPECT_TRUE(Frame().statusBar()->currentMessage().contains(
        QStringLiteral("50 Zeile(n) mit falscher Prüfsumme")))
        << Frame().statusBar()->currentMessage().toStdString();
}

// A damaged record stays visible: a lasting status bar field counts the document's
// damaged lines, its tooltip names them, and the opening message names them too.
TEST_F(OpenFileReportTest, DamagedLinesStayInTheStatusBarAndAreNamed) {
    const QString strPath = WriteFile(QStringLiteral("beschaedigt.hex"),
                                      ":0100000041BF\r\n:0100010042BC\r\n:00000001FF\r\n");
    ASSERT_TRUE(StartApp());
    Frame().show();

    ASSERT_NE(Frame().DocManager().OpenDocumentFile(strPath), nullptr);
    ProcessEvents();
    Frame().statusBar()->showMessage(QStringLiteral("eine Menü-Hilfe"));

    EXPECT_TRUE(Frame().DamagePane().isVisible());
    EXPECT_EQ(Frame().DamagePane().text(), QStringLiteral("1 fehlerhafte Zeile(n)"));
    EXPECT_EQ(Frame().DamagePane().toolTip(), QStringLiteral("Zeile 1: Prüfsumme falsch"));
    ASSERT_EQ(m_dialogs.m_information.size(), 1);
    EXPECT_TRUE(
        m_dialogs.m_information.front().contains(QStringLiteral("Zeile 1: Prüfsumme falsch")))
        << m_dialogs.m_information.front().toStdString();

    Trigger(CommandId::kFileClose);
    EXPECT_FALSE(Frame().DamagePane().isVisible());
}

// Opened from the command line, the damaged file's message stands over the main window,
// not alone on the screen before the program seems to have started.
TEST_F(OpenFileReportTest, ADamagedFileFromTheCommandLineShowsTheWindowBeforeItsMessage) {
    const QString strPath =
        WriteFile(QStringLiteral("beschaedigt.hex"), ":0100000041BF\r\n:00000001FF\r\n");
    bool bWindowShown = false;
    m_dialogs.m_whileShown = [&] { bWindowShown = m_pApp->MainFrame()->isVisible(); };
    ASSERT_TRUE(StartApp({strPath}));
    ASSERT_EQ(m_dialogs.m_information.size(), 1);
    EXPECT_TRUE(bWindowShown);
}

// A file name may hold any character but '/': the window titles, the Datei menu's
// recent entry and the format pane show a direction override and an escape as escapes.
TEST_F(OpenFileReportTest, AFileNameShowsItsActingCharactersAsEscapes) {
    const QString strPath = WriteFile(QStringLiteral("rechnung\u202Exeh.\x1B[2J.hex"), kSampleHex);
    ASSERT_TRUE(StartApp({strPath}));
    const QString strShown = QStringLiteral("rechnung\\u202Exeh.\\x1B[2J.hex");
    EXPECT_TRUE(Frame().windowTitle().contains(strShown)) << Frame().windowTitle().toStdString();
    EXPECT_TRUE(Frame().ActiveChildFrame()->windowTitle().contains(strShown));
    QStringList menuTexts;
    for (const QAction* pAction : Frame().FileMenu()->actions())
        menuTexts.append(pAction->text());
    EXPECT_TRUE(menuTexts.join(u'|').contains(strShown)) << menuTexts.join(u'|').toStdString();
    for (const QString& strText : {Frame().windowTitle(), menuTexts.join(u'|')})
        EXPECT_FALSE(strText.contains(QChar(0x202E)) || strText.contains(QChar(0x1B)));
}

// A file cut off inside its last record: the status bar counts the line, the message
// names it and the missing end record, as the batch tool does.
TEST_F(OpenFileReportTest, ACutFileIsNamedInTheStatusBarAndTheMessage) {
    const QString strPath = WriteFile(QStringLiteral("kurz.hex"), ":0100000055AA\r\n:10001000AABB");
    ASSERT_TRUE(StartApp());
    Frame().show();

    CQuarnelstoneDoc* pDocument = Frame().DocManager().OpenDocumentFile(strPath);
    ASSERT_NE(pDocument, nullptr);
    ProcessEvents();

    EXPECT_TRUE(Frame().statusBar()->currentMessage().contains(
        QStringLiteral("0 Zeile(n) mit falscher Prüfsumme, 1 unvollständige Zeile(n)")))
        << Frame().statusBar()->currentMessage().toStdString();
    ASSERT_EQ(m_dialogs.m_information.size(), 1);
    const QString strMessage = m_dialogs.m_information.front();
    EXPECT_TRUE(strMessage.contains(QStringLiteral("1 Datensatz ist unvollständig (Zeile 2)")))
        << strMessage.toStdString();
    EXPECT_TRUE(strMessage.contains(
        QStringLiteral("kein Endedatensatz: die Datei ist vielleicht abgeschnitten")));
    // Nothing invented: only the two whole pairs of the cut record are in the image.
    EXPECT_EQ(pDocument->Image()[0x11], 0xBB);
    EXPECT_EQ(pDocument->Image()[0x12], 0xFF);
    EXPECT_EQ(pDocument->ImageSize(), 0x12);
}

struct OpenedFileCase {
    const char* pszName;
    const char* pszContent;
    const char* pszSaid;         // part of the one message; nullptr: no message
    bool bAsksForWindow = false; // answered with the image as it has always been read
};

const OpenedFileCase kOpenedFileCases[] = {
    {"PlainImageSaysNothing", ":0100000055AA\r\n:00000001FF", nullptr},
    // Saving keeps the bytes above 0x0FFF in the file, so nothing is lost to tell about.
    {"BytesAbove0FFFAreKeptInTheFile", ":040FFE001122334445\r\n:00000001FF", nullptr, true},
    {"ExtendedAddress", ":02000004008179\r\n:0100000055AA\r\n:00000001FF",
     "1 erweiterter Adressdatensatz mit einer Basis ungleich 0 (0x810000)", true},
    {"AddressWrittenTwice", ":0100200011CE\r\n:0100200022BD\r\n:00000001FF",
     "1 Byte ist mit einem anderen Wert noch einmal geschrieben"},
    {"DataAfterEnd", ":0100000055AA\r\n:00000001FF\r\n:010001006698\r\n",
     "1 Datensatz steht hinter dem Ende-Datensatz (ab Zeile 3)"},
    {"NoDataRecord",
     "\x7F"
     "ELF\x02\x01\x01",
     "Kein einziger Datensatz"},
};

class OpenedFileMessageTest : public AppTest,
                              public ::testing::WithParamInterface<OpenedFileCase> {};

// Said once per opening, in a box that cannot be missed; opening the same file again
// only brings its window forward.
TEST_P(OpenedFileMessageTest, OneMessageNamesWhatTheImageCannotKeep) {
    const OpenedFileCase& c = GetParam();
    const QString strPath = WriteFile(QStringLiteral("datei.hex"), c.pszContent);
    ASSERT_TRUE(StartApp());
    Frame().show();
    if (c.bAsksForWindow)
        m_dialogs.m_windowAnswers = {CEepromWindowChoice{}};

    ASSERT_NE(Frame().DocManager().OpenDocumentFile(strPath), nullptr);
    ASSERT_NE(Frame().DocManager().OpenDocumentFile(strPath), nullptr);
    ProcessEvents();

    EXPECT_EQ(m_dialogs.m_windowQuestions.size(), c.bAsksForWindow ? 1u : 0u);
    if (!c.pszSaid) {
        EXPECT_TRUE(m_dialogs.m_information.isEmpty());
        return;
    }
    ASSERT_EQ(m_dialogs.m_information.size(), 1);
    const QString strMessage = m_dialogs.m_information.front();
    EXPECT_TRUE(strMessage.contains(QString::fromUtf8(c.pszSaid))) << strMessage.toStdString();
    EXPECT_TRUE(strMessage.contains(QStringLiteral("„datei.hex“")));
    EXPECT_TRUE(
        strMessage.contains(QStringLiteral("Beim Speichern wird nur das Abbild geschrieben")));
    EXPECT_TRUE(m_dialogs.m_errors.isEmpty());
}

std::string OpenedFileCaseName(const ::testing::TestParamInfo<OpenedFileCase>& param) {
    return param.param.pszName;
}

INSTANTIATE_TEST_SUITE_P(Files, OpenedFileMessageTest, ::testing::ValuesIn(kOpenedFileCases),
                         OpenedFileCaseName);

} // namespace
