/*
 * Checks how a later start of the program passes its files to the one already running, from the
 * bytes on the socket up to the opened document. Some tests feed the parser directly, some set
 * client sockets against a listening server, and others run the whole application, once with the
 * built executable as the later start. The exchange has a fixed order: the client sends a request,
 * the server acknowledges it, the client confirms, and only then are the files opened. Server and
 * client often share one thread, so the tests wait by turning its event loop instead of blocking.
 */
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "AppTestSupport.h"
#include "app/CDocManager.h"
#include "app/COpenRequest.h"
#include "app/CSingleInstance.h"
#include "document/CQuarnelstoneDoc.h"
#include "res/CommandIds.h"

namespace {

// Big-endian, as the counts and lengths of a request are written: 1 becomes the bytes 00 00 00 01.
QByteArray Number(quint32 nValue) {
    char buffer[4];
    qToBigEndian(nValue, buffer);
    // The length is given because a small number starts with zero bytes, at which a C string would
    // end.
    return QByteArray(buffer, 4);
}

// Builds a request by hand, independently of OpenRequest::Encode: the magic, the number of files,
// then each path behind its length in bytes. A non-zero nCount replaces the true number, so that a
// request can announce more files than it carries; 0 means that the paths are counted.
QByteArray Request(std::initializer_list<QByteArray> paths, quint32 nCount = 0) {
    QByteArray bytes(OpenRequest::kMagic, OpenRequest::kMagicBytes);
    bytes += Number(nCount ? nCount : static_cast<quint32>(paths.size()));
    for (const QByteArray& path : paths)
        bytes += Number(static_cast<quint32>(path.size())) + path;
    return bytes;
}

} // namespace

// Compares Encode with the hand-built bytes first, so that an error shared by Encode and the
// parser cannot hide behind a successful round trip.
TEST(OpenRequestTest, ParserTakesWellFormedRequestsOnly) {
    using State = COpenRequestParser::State;
    const QByteArray good = OpenRequest::Encode({"/tmp/a.hex", "/tmp/ü b.hex"});
    // Lengths count UTF-8 bytes, not characters: the second path has 12 characters but 13 bytes,
    // as its ü takes two.
    ASSERT_EQ(good, Request({"/tmp/a.hex", QStringLiteral("/tmp/ü b.hex").toUtf8()}));

    // Whole, and byte by byte.
    COpenRequestParser whole;
    EXPECT_EQ(whole.Feed(good), State::kComplete);
    EXPECT_EQ(whole.Paths(), (QStringList{"/tmp/a.hex", "/tmp/ü b.hex"}));
    COpenRequestParser trickle;
    // Stops one byte short of the end, so each prefix of the request must be reported as
    // incomplete, including those that end inside a number or inside the ü.
    for (qsizetype i = 0; i + 1 < good.size(); ++i)
        ASSERT_EQ(trickle.Feed(good.mid(i, 1)), State::kNeedMore) << i;
    EXPECT_EQ(trickle.Feed(good.right(1)), State::kComplete);

    struct Case {
        const char* pszWhat;
        QByteArray bytes;
    };
    // Each entry breaks one rule and must be refused within a single Feed. The request for too
    // many files carries just one path, so it has to fail on the announced number instead of
    // waiting for the rest. The path that is too long exceeds the limit by one byte, its leading
    // slash. The path with a NUL is given its length, since the literal would otherwise end at the
    // NUL.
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
        // A new parser for each case, so that no state of a refused request carries over.
        COpenRequestParser parser;
        EXPECT_EQ(parser.Feed(c.bytes), State::kInvalid) << c.pszWhat;
    }
    // One missing byte is no error to the parser, which cannot know whether more will come. Ending
    // such a wait is the server's task, by its request timeout.
    COpenRequestParser truncated;
    EXPECT_EQ(truncated.Feed(good.left(good.size() - 1)), State::kNeedMore);
    // Encode reports a path it cannot send by an empty result. A relative path would depend on the
    // working directory, which may differ between the two programs.
    EXPECT_TRUE(OpenRequest::Encode({"relativ.hex"}).isEmpty());
}

namespace {

// A listening program in a private folder of this test.
class SingleInstanceTest : public ::testing::Test {
protected:
    // The folder must be closed to others before Listen is called, because Listen refuses a folder
    // that others may enter. A failed assertion here keeps the test body from running.
    void SetUp() override {
        QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner);
        m_strSocket = m_dir.filePath(QStringLiteral("test.socket"));
        ASSERT_TRUE(m_server.Listen(m_strSocket));
    }

    // Waits until the server let the client go.
    static bool WaitForDrop(QLocalSocket& socket, int nMs) {
        // The server runs in this same thread, so the wait has to turn the event loop; a blocking
        // wait on the socket would keep the server from ever dropping the client.
        QElapsedTimer timer;
        timer.start();
        while (socket.state() != QLocalSocket::UnconnectedState && timer.elapsed() < nMs)
            QTest::qWait(20);
        // Asks for the state once more, so that a drop during the last 20 ms step still counts.
        return socket.state() == QLocalSocket::UnconnectedState;
    }

    // Declared before the server and therefore destroyed after it: the folder still exists while
    // the server shuts down.
    QTemporaryDir m_dir;
    QString m_strSocket;
    CSingleInstance m_server;
};

} // namespace

TEST_F(SingleInstanceTest, SocketIsTheUsersOnly) {
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(m_strSocket).constData(), &st), 0);
    // The mask keeps the bits of group and others: mode 0600 gives 0, while 0660 would leave 060
    // and fail.
    EXPECT_EQ(st.st_mode & 077, 0u);

    // No socket in a folder others may enter.
    QTemporaryDir open;
    // Mode 0705: others may list and enter the folder, the group may not.
    QFile::setPermissions(open.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner | QFileDevice::ExeOther |
                                           QFileDevice::ReadOther);
    // The same object is used for both attempts, so a refused Listen must not leave it in a state
    // that counts as listening.
    CSingleInstance other;
    EXPECT_FALSE(other.Listen(open.filePath(QStringLiteral("x.socket"))));
    // Nor a second server on a socket that is served.
    EXPECT_FALSE(other.Listen(m_strSocket));
}

TEST_F(SingleInstanceTest, HostileClientsAreDroppedWithoutEffect) {
    // Counts the requests that would lead to opened files; it has to stay at 0 until the proper
    // client at the end has confirmed.
    QSignalSpy requests(&m_server, &CSingleInstance::openRequested);

    QLocalSocket garbage;
    garbage.connectToServer(m_strSocket);
    ASSERT_TRUE(garbage.waitForConnected(1000));
    garbage.write("rm -rf /; echo hallo\n");
    EXPECT_TRUE(WaitForDrop(garbage, 2000));

    QLocalSocket flood;
    flood.connectToServer(m_strSocket);
    ASSERT_TRUE(flood.waitForConnected(1000));
    // The header announces 64 files but one path follows, so the parser goes on reading. The
    // letters sent next stand where a length is due, and together with the header they exceed the
    // size limit for a request.
    flood.write(Request({"/a"}, 64));
    flood.write(QByteArray(OpenRequest::kMaxRequestBytes, 'a'));
    EXPECT_TRUE(WaitForDrop(flood, 2000));

    // Half a request, then silence: dropped once its time is up.
    QLocalSocket slow;
    slow.connectToServer(m_strSocket);
    ASSERT_TRUE(slow.waitForConnected(1000));
    // The full request is the magic plus 18 bytes: 4 for the count, 4 for the length and 10 for
    // the path. Ten bytes are therefore an incomplete but so far valid beginning.
    slow.write(Request({"/tmp/a.hex"}).left(10));
    // Two seconds on top of the server's own limit leave room for a slow machine.
    EXPECT_TRUE(WaitForDrop(slow, CSingleInstance::kRequestTimeoutMs + 2000));
    EXPECT_EQ(requests.count(), 0);

    // The server still serves a proper request afterwards: it says it takes it, and
    // opens it once the client confirms.
    QLocalSocket proper;
    proper.connectToServer(m_strSocket);
    ASSERT_TRUE(proper.waitForConnected(1000));
    proper.write(OpenRequest::Encode({"/tmp/a.hex"}));
    QByteArray answer;
    // Collects the answer in up to 100 steps of 20 ms, about two seconds, since it may arrive in
    // pieces.
    for (int i = 0; i < 100 && answer.size() < 3; ++i) {
        QTest::qWait(20);
        answer += proper.readAll();
    }
    EXPECT_EQ(answer, QByteArray(OpenRequest::kAcknowledge));
    EXPECT_EQ(requests.count(), 0) << "opened before the client confirmed";
    proper.write(OpenRequest::kConfirm);
    // The signal cannot be missed between the write and this call: the server reads the
    // confirmation only when the event loop turns, which happens inside wait.
    ASSERT_TRUE(requests.wait(2000));
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests[0][0].toStringList(), QStringList{"/tmp/a.hex"});
}

// A socket file can outlive its server. Its mere presence must not block the next start; what
// counts is whether someone answers on it.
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
    // If the first server removed its file on destruction, an ordinary file takes its place.
    // Either way the name is occupied and nobody listens behind it.
    if (!QFile::exists(strSocket)) {
        QFile stale(strSocket);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    CSingleInstance server;
    EXPECT_TRUE(server.Listen(strSocket));
}

using HandOverTest = AppTest;

// The running program lives in this process, the later start is a real second process. That one
// must hand its file over and end with exit code 0, and the document must appear in the window of
// the first.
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
    // The first case puts a switch before the file, which must not be mistaken for a file or
    // hinder the hand-over.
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
        // The event loop has to turn while the process runs, because the program here must
        // acknowledge the request; QProcess::waitForFinished would block it and leave the later
        // start without an answer.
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

TEST(GraphicalSessionTest, StartsShareAProgramOnlyOnTheSameDisplay) {
    // Builds the key from an environment that holds nothing but the given variables and a fixed
    // runtime folder, so the session the test itself runs in has no influence.
    const auto key = [](const char* pszPlatform, std::initializer_list<const char*> variables) {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("/run/user/1000"));
        for (const char* pszVariable : variables) {
            const QString strVariable = QString::fromUtf8(pszVariable);
            // Splits at the first equals sign only: "DISPLAY=:0.1" gives the name DISPLAY and the
            // value ":0.1", and a value with further equals signs stays whole.
            environment.insert(strVariable.section(u'=', 0, 0), strVariable.section(u'=', 1));
        }
        return GraphicalSessionKey(QString::fromLatin1(pszPlatform), environment);
    };
    struct Case {
        const char* pszWhat;
        QString strFirst;
        QString strSecond;
        bool bShared;
    };
    // Pairs of starts and whether they belong together. The screen number after the dot does not
    // separate two starts, but a host name before the colon does. A bare Wayland name is taken
    // relative to the runtime folder, so wayland-0 equals /run/user/1000/wayland-0. With equal
    // variables on both sides the platform decides.
    const Case cases[] = {
        {"one X server, any screen", key("xcb", {"DISPLAY=:0"}), key("xcb", {"DISPLAY=:0.1"}),
         true},
        {"the local server by its long name", key("xcb", {"DISPLAY=unix:0"}),
         key("xcb", {"DISPLAY=:0.0"}), true},
        {"two X servers", key("xcb", {"DISPLAY=:91"}), key("xcb", {"DISPLAY=:97"}), false},
        {"a forwarded display is another", key("xcb", {"DISPLAY=localhost:10.0"}),
         key("xcb", {"DISPLAY=:10"}), false},
        {"Wayland by name or by path", key("wayland", {"WAYLAND_DISPLAY=wayland-0"}),
         key("wayland", {"WAYLAND_DISPLAY=/run/user/1000/wayland-0"}), true},
        {"Wayland's default name", key("wayland", {}),
         key("wayland", {"WAYLAND_DISPLAY=wayland-0"}), true},
        {"two Wayland sessions", key("wayland", {"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"}),
         key("wayland", {"WAYLAND_DISPLAY=wayland-1", "DISPLAY=:0"}), false},
        {"X and Wayland windows", key("xcb", {"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"}),
         key("wayland", {"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"}), false},
        {"drawn off screen", key("offscreen", {"DISPLAY=:0"}), key("xcb", {"DISPLAY=:0"}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.strFirst == c.strSecond, c.bShared) << c.pszWhat;
        // The socket name must keep the distinction of the keys in both directions, or starts
        // would meet on a wrong socket or miss each other.
        EXPECT_EQ(CSingleInstance::SocketName(c.strFirst) ==
                      CSingleInstance::SocketName(c.strSecond),
                  c.bShared)
            << c.pszWhat;
    }
}

namespace {

// The program with its hand-over socket, and a client in the test's own process that
// can leave at any moment.
class HandOverClientTest : public AppTest {
protected:
    // A failed assertion in this or another helper ends that helper only; the calling test goes
    // on.
    void StartServing() {
        CQuarnelstoneApp::Environment environment = MakeEnvironment();
        environment.bSingleInstance = true;
        m_pApp = std::make_unique<CQuarnelstoneApp>(environment);
        ASSERT_TRUE(m_pApp->InitInstance({}));
        ASSERT_TRUE(m_pApp->SingleInstance().IsListening());
        ProcessEvents();
    }

    // Leaves the request in the socket without turning the event loop, so on return the program
    // has not read it yet. The tests rely on this to choose what happens first. The client must be
    // disconnected when this is called.
    void SendRequest(const QString& strPath) {
        m_client.connectToServer(CSingleInstance::SocketPath());
        ASSERT_TRUE(m_client.waitForConnected(1000));
        m_client.write(OpenRequest::Encode({strPath}));
        ASSERT_TRUE(m_client.waitForBytesWritten(1000));
    }

    // The program's answer, read as it arrives.
    QByteArray Answer() {
        QByteArray answer;
        // Each round serves for at least 200 ms, so the answer has about ten seconds to arrive
        // before the loop gives up with what it has.
        for (int i = 0; i < 50 && answer.size() < 3; ++i) {
            Serve();
            answer += m_client.readAll();
        }
        return answer;
    }

    // Only sends the confirmation; the program acts on it at the next Serve.
    void Confirm() {
        m_client.write(OpenRequest::kConfirm);
        ASSERT_TRUE(m_client.waitForBytesWritten(1000));
    }

    // Lets the program take the request up, as its event loop would.
    void Serve() {
        for (int i = 0; i < 10; ++i) {
            QTest::qWait(20);
            ProcessEvents();
        }
    }

    QLocalSocket m_client;
};

} // namespace

TEST_F(HandOverClientTest, TheAnswerComesBeforeABoxAndAClientLeavingMeanwhileDoesNoHarm) {
    StartServing();
    const auto nDocuments = Frame().DocManager().Documents().size();
    // Runs while the program shows a box, that is in the middle of opening the requested file.
    m_dialogs.m_whileShown = [this] {
        // The box is open; the client is done and goes.
        m_client.abort();
        QTest::qWait(200); // the program notices inside the box's event loop
    };
    // The file does not exist, so opening it must fail with an error box.
    SendRequest(m_dir.filePath(QStringLiteral("fehlt.hex")));
    EXPECT_EQ(Answer(), QByteArray(OpenRequest::kAcknowledge));
    EXPECT_TRUE(m_dialogs.m_errors.empty()) << "the opening began before the confirmation";
    Confirm();
    Serve();
    // Exactly one box although the client vanished while it was open: the lost connection neither
    // repeats the opening nor adds an error.
    ASSERT_EQ(m_dialogs.m_errors.size(), 1);
    EXPECT_TRUE(m_dialogs.m_errors[0].contains(QStringLiteral("fehlt.hex")));
    EXPECT_EQ(Frame().DocManager().Documents().size(), nDocuments);
}

TEST_F(HandOverClientTest, RequestsAreRefusedOnceClosingHasBegun) {
    StartServing();
    const QString strPath = WriteFile(QStringLiteral("spaet.hex"), kSampleHex);
    // An unsaved change makes the exit ask whether to save, and that question holds the program in
    // the middle of closing while the hook sends its request.
    Frame().ActiveDocument()->SetModifiedFlag(true);
    QByteArray answerWhileClosing;
    bool bDroppedWhileClosing = false;
    m_dialogs.m_whileShown = [&] {
        m_dialogs.m_whileShown = nullptr;
        SendRequest(strPath);
        Serve();
        answerWhileClosing = m_client.readAll();
        // Counts as refused if the connection is closed or if no byte arrives within another 500
        // ms.
        bDroppedWhileClosing =
            m_client.state() == QLocalSocket::UnconnectedState || !m_client.waitForReadyRead(500);
    };
    // The answer has to be in place before the exit is triggered, because the question is asked
    // inside Trigger.
    m_dialogs.m_saveChangesAnswers = {CUserDialogs::SaveChangesAnswer::kCancel};
    Trigger(CommandId::kAppExit);
    Serve();
    EXPECT_EQ(answerWhileClosing, QByteArray());
    EXPECT_TRUE(bDroppedWhileClosing);
    EXPECT_EQ(Frame().DocManager().Documents().size(), 1u);

    // Closing was cancelled: the program takes files again.
    m_client.abort();
    // The same path is sent again, so the only difference from the refused request is that the
    // closing has ended.
    SendRequest(strPath);
    EXPECT_EQ(Answer(), QByteArray(OpenRequest::kAcknowledge));
    Confirm();
    Serve();
    ASSERT_NE(Frame().ActiveDocument(), nullptr);
    EXPECT_EQ(Frame().ActiveDocument()->GetTitle(), "spaet.hex");
}

// A start that waited in vain opens its file itself; the program, however late it gets
// to the request, must not open it as well.
TEST_F(HandOverClientTest, AStartThatGaveUpIsNotServed) {
    StartServing();
    const QString strPath = WriteFile(QStringLiteral("verlassen.hex"), kSampleHex);
    const auto nDocuments = Frame().DocManager().Documents().size();
    struct Case {
        const char* pszWhen;
        bool bLeavesAfterTheAnswer;
    };
    // The two moments at which a client can leave before confirming. In the first, the complete
    // request already lies in the socket when the client goes, so the program still finds it there
    // and must not act on it.
    const Case cases[] = {
        {"before the program read the request", false},
        {"after the answer, without confirming", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhen);
        SendRequest(strPath);
        if (c.bLeavesAfterTheAnswer) {
            EXPECT_EQ(Answer(), QByteArray(OpenRequest::kAcknowledge));
        }
        m_client.abort();
        Serve();
        // Waits beyond the request timeout, so that an opening set off by the timer would be
        // noticed too.
        QTest::qWait(CSingleInstance::kRequestTimeoutMs + 200);
        Serve();
        EXPECT_EQ(Frame().DocManager().Documents().size(), nDocuments);
        EXPECT_TRUE(m_dialogs.m_errors.empty());
    }
}

TEST_F(HandOverTest, AStartOnAnotherDisplayDoesNotReachTheProgram) {
    // An unset variable is kept apart from an empty one, so that the environment can be put back
    // exactly as it was.
    const std::optional<QByteArray> savedDisplay =
        qEnvironmentVariableIsSet("DISPLAY") ? std::optional(qgetenv("DISPLAY")) : std::nullopt;
    qputenv("DISPLAY", ":91");
    CQuarnelstoneApp::Environment environment = MakeEnvironment();
    environment.bSingleInstance = true;
    m_pApp = std::make_unique<CQuarnelstoneApp>(environment);
    ASSERT_TRUE(m_pApp->InitInstance({}));
    // The path follows from DISPLAY at the time of the call, so it has to be asked for while the
    // variable still has the value the program started with.
    const QString strServed = CSingleInstance::SocketPath();
    qputenv("DISPLAY", ":97");
    const QString strOther = CSingleInstance::SocketPath();
    if (savedDisplay)
        qputenv("DISPLAY", *savedDisplay);
    else
        qunsetenv("DISPLAY");
    EXPECT_NE(strOther, strServed);
    const QStringList files{WriteFile(QStringLiteral("a.hex"), kSampleHex)};
    // Nobody listens on the socket for display :97, so the hand-over reports failure and leaves
    // the files to the start that wanted them.
    EXPECT_FALSE(CSingleInstance::HandOver(strOther, files));
}
