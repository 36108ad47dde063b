#include "app/CSingleInstance.h"

#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTimer>

#include "app/COpenRequest.h"

namespace {

// "host:display.screen"; the screen is left out, and a local host has no name.
QString XServerName(const QString& strDisplay) {
    const qsizetype nColon = strDisplay.lastIndexOf(u':');
    if (nColon < 0)
        return strDisplay;
    QString strHost = strDisplay.left(nColon);
    if (strHost == QLatin1String("unix"))
        strHost.clear();
    QString strNumber = strDisplay.mid(nColon + 1);
    const qsizetype nDot = strNumber.indexOf(u'.');
    if (nDot >= 0)
        strNumber.truncate(nDot);
    return strHost + u':' + strNumber;
}

// A folder that exists, belongs to this user and that nobody else may enter.
bool IsPrivateFolder(const QString& strFolder) {
    struct stat st {};
    if (strFolder.isEmpty() || ::lstat(QFile::encodeName(strFolder).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

} // namespace

bool IsPeerCurrentUser(qintptr nSocketDescriptor) {
    struct ucred credentials {};
    socklen_t nLength = sizeof credentials;
    if (::getsockopt(static_cast<int>(nSocketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials,
                     &nLength) != 0 ||
        nLength != sizeof credentials)
        return false;
    return credentials.uid == ::getuid();
}

QString GraphicalSessionKey(const QString& strPlatform, const QProcessEnvironment& environment) {
    if (strPlatform.startsWith(QLatin1String("wayland"))) {
        // A relative name lies in the runtime folder, as the compositor's socket does.
        QString strDisplay =
            environment.value(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
        if (!strDisplay.startsWith(u'/'))
            strDisplay = environment.value(QStringLiteral("XDG_RUNTIME_DIR")) + u'/' + strDisplay;
        return QStringLiteral("wayland ") + QDir::cleanPath(strDisplay);
    }
    // The X server, also for a program drawn off screen on behalf of it.
    return strPlatform + u' ' + XServerName(environment.value(QStringLiteral("DISPLAY")));
}

CSingleInstance::CSingleInstance(QObject* pParent) : QObject(pParent) {}

CSingleInstance::~CSingleInstance() = default;

QString CSingleInstance::SocketPath() {
    QString strFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!IsPrivateFolder(strFolder))
        // Qt makes and checks a private folder of its own when the session has none.
        strFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!IsPrivateFolder(strFolder))
        return {};
    const QString strKey = GraphicalSessionKey(QGuiApplication::platformName(),
                                               QProcessEnvironment::systemEnvironment());
    return QDir(strFolder).filePath(SocketName(strKey));
}

QString CSingleInstance::SocketName(const QString& strSessionKey) {
    // A digest: display names may hold any character and a socket path has little room.
    const QByteArray digest =
        QCryptographicHash::hash(strSessionKey.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("quarnelstone-open-%1.socket").arg(QString::fromLatin1(digest.left(16)));
}

bool CSingleInstance::HandOver(const QString& strSocketPath, const QStringList& paths) {
    const QByteArray request = OpenRequest::Encode(paths);
    if (strSocketPath.isEmpty() || request.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(strSocketPath);
    if (!socket.waitForConnected(1000))
        return false;
    // Our files go to a program of our own user only.
    if (!IsPeerCurrentUser(socket.socketDescriptor()))
        return false;
    socket.write(request);
    if (!socket.waitForBytesWritten(kRequestTimeoutMs))
        return false;
    QByteArray answer;
    const QByteArray expected(OpenRequest::kAcknowledge);
    while (answer.size() < expected.size() && socket.waitForReadyRead(kAnswerTimeoutMs))
        answer += socket.read(expected.size() - answer.size());
    // Giving up means leaving without the confirmation: the program then opens nothing,
    // however late it gets to the request, and this start opens the files itself.
    if (answer != expected)
        return false;
    socket.write(OpenRequest::kConfirm);
    return socket.waitForBytesWritten(kRequestTimeoutMs);
}

bool CSingleInstance::Listen(const QString& strSocketPath) {
    if (strSocketPath.isEmpty() || !IsPrivateFolder(QFileInfo(strSocketPath).absolutePath()))
        return false;
    // Qt puts a user-only socket in place by renaming, which would silently take the
    // name from a program that serves it; so ask first whether one does.
    if (QFileInfo::exists(strSocketPath)) {
        QLocalSocket probe;
        probe.connectToServer(strSocketPath);
        if (probe.waitForConnected(500))
            return false;
        // A socket file nobody answers on is left from a program that ended badly.
        QLocalServer::removeServer(strSocketPath);
    }
    delete m_pServer;
    m_pServer = new QLocalServer(this);
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_pServer->listen(strSocketPath))
        return false;
    connect(m_pServer, &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
    return true;
}

bool CSingleInstance::IsListening() const {
    return m_pServer && m_pServer->isListening();
}

void CSingleInstance::OnNewConnection() {
    while (QLocalSocket* pSocket = m_pServer->nextPendingConnection()) {
        if (m_nClients >= kMaxClients || !IsPeerCurrentUser(pSocket->socketDescriptor())) {
            pSocket->abort();
            pSocket->deleteLater();
            continue;
        }
        Serve(pSocket);
    }
}

// What the program knows of one client between its request and its confirmation.
struct CSingleInstance::CClient {
    COpenRequestParser parser;
    bool bAnswered = false;
    QByteArray confirmation;
};

void CSingleInstance::Serve(QLocalSocket* pSocket) {
    ++m_nClients;
    auto pClient = std::make_shared<CClient>();
    auto* pTimer = new QTimer(pSocket);
    pTimer->setSingleShot(true);
    auto drop = [pSocket] {
        pSocket->abort();
        pSocket->deleteLater();
    };
    connect(pTimer, &QTimer::timeout, pSocket, drop);
    connect(pSocket, &QObject::destroyed, this, [this] { --m_nClients; });
    connect(pSocket, &QLocalSocket::disconnected, pSocket, &QObject::deleteLater);
    connect(pSocket, &QLocalSocket::readyRead, pSocket, [this, pSocket, pClient, pTimer, drop] {
        if (pClient->bAnswered) {
            OnConfirmation(pSocket, *pClient);
            return;
        }
        // A client that talks before it has its answer breaks the exchange.
        if (pClient->parser.CurrentState() != COpenRequestParser::State::kNeedMore) {
            drop();
            return;
        }
        const auto state = pClient->parser.Feed(pSocket->read(OpenRequest::kMaxRequestBytes + 1));
        if (state == COpenRequestParser::State::kInvalid) {
            drop();
        } else if (state == COpenRequestParser::State::kComplete) {
            pTimer->stop();
            // Taken up once the socket's own signal is over, as the opening is later.
            QTimer::singleShot(0, this,
                               [this, pGuarded = QPointer<QLocalSocket>(pSocket), pClient, pTimer] {
                                   Answer(pGuarded, *pClient, pTimer);
                               });
        }
    });
    pTimer->start(kRequestTimeoutMs);
}

void CSingleInstance::Answer(const QPointer<QLocalSocket>& pSocket, CClient& client,
                             QTimer* pTimer) {
    if (!pSocket || pSocket->state() != QLocalSocket::ConnectedState)
        return;
    if (m_isAccepting && !m_isAccepting()) {
        pSocket->abort();
        pSocket->deleteLater();
        return;
    }
    // The files open only once the client confirms it still waits; one that does not
    // within the time opens them itself.
    client.bAnswered = true;
    pSocket->write(OpenRequest::kAcknowledge);
    pSocket->flush();
    pTimer->start(kRequestTimeoutMs);
    // The confirmation may have come with the bytes already read.
    if (pSocket->bytesAvailable() > 0)
        OnConfirmation(pSocket, client);
}

void CSingleInstance::OnConfirmation(QLocalSocket* pSocket, CClient& client) {
    const QByteArray expected(OpenRequest::kConfirm);
    if (client.confirmation.size() >= expected.size())
        return;
    client.confirmation += pSocket->read(expected.size() - client.confirmation.size());
    if (!expected.startsWith(client.confirmation) || pSocket->bytesAvailable() > 0) {
        pSocket->abort();
        pSocket->deleteLater();
        return;
    }
    if (client.confirmation != expected)
        return;
    // Nothing is written to the socket after this. The files open once the socket's
    // signal is over: opening may run a message box's event loop, in which the socket
    // can go.
    pSocket->disconnectFromServer();
    QTimer::singleShot(0, this,
                       [this, paths = client.parser.Paths()] { emit openRequested(paths); });
}
