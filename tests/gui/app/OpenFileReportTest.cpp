#include <QStatusBar>

#include "AppTestSupport.h"
#include "app/CDocManager.h"
#include "platform/PlatformServices.h"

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

} // namespace
