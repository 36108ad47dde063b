#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "AppTestSupport.h"
#include "app/CDocManager.h"
#include "app/COpenRequest.h"
#include "app/CSingleInstance.h"
#include "document/CQuarnelstoneDoc.h"

namespace {

QByteArray Number(quint32 nValue) {
    char buffer[4];
    qToBigEndian(nValue, buffer);
    return QByteArray(buffer, 4);
}

QByteArray Request(std::initializer_list<QByteArray> paths, quint32 nCount = 0) {
    QByteArray bytes("QSOPEN1\n");
    bytes += Number(nCount ? nCount : static_cast<quint32>(paths.size()));
    for (const QByteArray& path : paths)
        bytes += Number(static_cast<quint32>(path.size())) + path;
    return bytes;
}

} // namespace

TEST(OpenRequestTest, ParserTakesWellFormedRequestsOnly) {
    using State = COpenRequestParser::State;
    const QByteArray good = OpenRequest::Encode({"/tmp/a.hex", "/tmp/ü b.hex"});
    ASSERT_EQ(good, Request({"/tmp/a.hex", QStringLiteral("/tmp/ü b.hex").toUtf8()}));

    // Whole, and byte by byte.
    COpenRequestParser whole;
    EXPECT_EQ(whole.Feed(good), State::kComplete);
    EXPECT_EQ(whole.Paths(), (QStringList{"/tmp/a.hex", "/tmp/ü b.hex"}));
    COpenRequestParser trickle;
    for (qsizetype i = 0; i + 1 < good.size(); ++i)
        ASSERT_EQ(trickle.Feed(good.mid(i, 1)), State::kNeedMore) << i;
    EXPECT_EQ(trickle.Feed(good.right(1)), State::kComplete);

    struct Case {
        const char* pszWhat;
        QByteArray bytes;
    };
    const Case invalid[] = {
        {"wrong magic", QByteArray("GET / HTTP/1.0\r\n\r\n")},
        {"no files", Request({})},
        {"too many files", Request({"/a"}, OpenRequest::kMaxFiles + 1)},
        {"empty path", Request({""})},
        {"path too long", Request({"/" + QByteArray(OpenRequest::kMaxPathBytes, 'a')})},
        {"relative path", Request({"a.hex"})},
        {"NUL in path", Request({QByteArray("/a\0b", 4)})},
        {"not UTF-8", Request({"/a\xff.hex"})},
        {"bytes after the end", Request({"/a.hex"}) + "x"},
        {"beyond the size limit",
         Request({"/a"}, 64) + QByteArray(OpenRequest::kMaxRequestBytes, '\0')},
    };
    for (const Case& c : invalid) {
        COpenRequestParser parser;
        EXPECT_EQ(parser.Feed(c.bytes), State::kInvalid) << c.pszWhat;
    }
    COpenRequestParser truncated;
    EXPECT_EQ(truncated.Feed(good.left(good.size() - 1)), State::kNeedMore);
    EXPECT_TRUE(OpenRequest::Encode({"relativ.hex"}).isEmpty());
}

namespace {

// A listening program in a private folder of this test.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner);
        m_strSocket = m_dir.filePath(QStringLiteral("test.socket"));
        ASSERT_TRUE(m_server.Listen(m_strSocket));
    }

    // Waits until the server let the client go.
    static bool WaitForDrop(QLocalSocket& socket, int nMs) {
        QElapsedTimer timer;
        timer.start();
        while (socket.state() != QLocalSocket::UnconnectedState && timer.elapsed() < nMs)
            QTest::qWait(20);
        return socket.state() == QLocalSocket::UnconnectedState;
    }

    QTemporaryDir m_dir;
    QString m_strSocket;
    CSingleInstance m_server;
};

} // namespace

TEST_F(SingleInstanceTest, SocketIsTheUsersOnly) {
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(m_strSocket).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);

    // No socket in a folder others may enter.
    QTemporaryDir open;
    QFile::setPermissions(open.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner | QFileDevice::ExeOther |
                                           QFileDevice::ReadOther);
    CSingleInstance other;
    EXPECT_FALSE(other.Listen(open.filePath(QStringLiteral("x.socket"))));
    // Nor a second server on a socket that is served.
    EXPECT_FALSE(other.Listen(m_strSocket));
}

TEST_F(SingleInstanceTest, HostileClientsAreDroppedWithoutEffect) {
    QSignalSpy requests(&m_server, &CSingleInstance::openRequested);

    QLocalSocket garbage;
    garbage.connectToServer(m_strSocket);
    ASSERT_TRUE(garbage.waitForConnected(1000));
    garbage.write("rm -rf /; echo hallo\n");
    EXPECT_TRUE(WaitForDrop(garbage, 2000));

    QLocalSocket flood;
    flood.connectToServer(m_strSocket);
    ASSERT_TRUE(flood.waitForConnected(1000));
    flood.write(Request({"/a"}, 64));
    flood.write(QByteArray(OpenRequest::kMaxRequestBytes, 'a'));
    EXPECT_TRUE(WaitForDrop(flood, 2000));

    // Half a request, then silence: dropped once its time is up.
    QLocalSocket slow;
    slow.connectToServer(m_strSocket);
    ASSERT_TRUE(slow.waitForConnected(1000));
    slow.write(Request({"/tmp/a.hex"}).left(10));
    EXPECT_TRUE(WaitForDrop(slow, CSingleInstance::kRequestTimeoutMs + 2000));
    EXPECT_EQ(requests.count(), 0);

    // The server still serves a proper request afterwards, and says it took it.
    QLocalSocket proper;
    proper.connectToServer(m_strSocket);
    ASSERT_TRUE(proper.waitForConnected(1000));
    proper.write(OpenRequest::Encode({"/tmp/a.hex"}));
    ASSERT_TRUE(requests.wait(2000));
    ASSERT_EQ(requests.count(), 1);
    QTest::qWait(50);
    EXPECT_EQ(proper.readAll(), QByteArray(OpenRequest::kAcknowledge));
    EXPECT_EQ(requests[0][0].toStringList(), QStringList{"/tmp/a.hex"});
}

TEST(SingleInstanceStaleTest, ASocketFileNobodyServesIsTakenOver) {
    QTemporaryDir dir;
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString strSocket = dir.filePath(QStringLiteral("alt.socket"));
    {
        // What a program that ended badly leaves behind.
        CSingleInstance crashed;
        ASSERT_TRUE(crashed.Listen(strSocket));
    }
    if (!QFile::exists(strSocket)) {
        QFile stale(strSocket);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    CSingleInstance server;
    EXPECT_TRUE(server.Listen(strSocket));
}

using HandOverTest = AppTest;

TEST_F(HandOverTest, ALaterStartHandsItsFilesToTheRunningProgram) {
    CQuarnelstoneApp::Environment environment = MakeEnvironment();
    environment.bSingleInstance = true;
    m_pApp = std::make_unique<CQuarnelstoneApp>(environment);
    ASSERT_TRUE(m_pApp->InitInstance({}));
    ASSERT_TRUE(m_pApp->SingleInstance().IsListening());

    const QString strFirst = WriteFile(QStringLiteral("erste.hex"), kSampleHex);
    const QString strSecond = WriteFile(QStringLiteral("zweite.hex"), kSampleHex);
    struct Case {
        QStringList arguments;
        std::string title;
    };
    const Case cases[] = {
        {{QStringLiteral("-dde"), strFirst}, "erste.hex"},
        {{strSecond}, "zweite.hex"},
    };
    for (const Case& c : cases) {
        QProcess later;
        later.start(QStringLiteral(QUARNELSTONE_EXECUTABLE), c.arguments);
        ASSERT_TRUE(later.waitForStarted(5000));
        QElapsedTimer timer;
        timer.start();
        while (later.state() != QProcess::NotRunning && timer.elapsed() < 30000)
            QTest::qWait(20);
        ASSERT_EQ(later.state(), QProcess::NotRunning)
            << later.readAllStandardError().toStdString();
        EXPECT_EQ(later.exitCode(), 0);
        ProcessEvents();
        ASSERT_NE(Frame().ActiveDocument(), nullptr);
        EXPECT_EQ(Frame().ActiveDocument()->GetTitle(), c.title);
    }
}
