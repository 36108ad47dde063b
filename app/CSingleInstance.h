#pragma once

#include <functional>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;
class QTimer;
class QProcessEnvironment;

// One running program per user and graphical session takes the files of later
// starts: the first start listens on a local socket in the user's private runtime
// folder, named after the display it shows on, later ones hand their files over and
// end. Only processes of the same user get through, and only well-formed open
// requests have an effect; a slow or malformed client is dropped. A request is
// answered, and refused while the program may not take it (when it is closing); the
// files open only once the client confirms the answer, so a start that gave up waiting
// and opened them itself is never served as well. The client is done before the files
// open, so nothing the opening shows keeps it waiting.
class CSingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr int kRequestTimeoutMs = 2000;
    // How long a later start waits for a busy program before it opens its files itself.
    static constexpr int kAnswerTimeoutMs = 10000;
    static constexpr int kMaxClients = 8;

    explicit CSingleInstance(QObject* pParent = nullptr);
    ~CSingleInstance() override;

    // The socket's path in the user's runtime folder for the display this process
    // shows on; empty when there is no folder that only this user can enter.
    static QString SocketPath();
    // The name in that folder: one per graphical session.
    static QString SocketName(const QString& strSessionKey);

    // Sends the files to a running program, waits for it to take them and confirms. False
    // when none runs, it is another user's or it did not answer in time; the program then
    // opens none of them.
    static bool HandOver(const QString& strSocketPath, const QStringList& paths);

    // Starts to listen; false when another program listens already or there is no
    // private place for the socket.
    bool Listen(const QString& strSocketPath);
    bool IsListening() const;

    // Asked for each complete request; while it says no, requests are refused and the
    // later start opens its files itself.
    void SetRequestGate(std::function<bool()> isAccepting) {
        m_isAccepting = std::move(isAccepting);
    }

signals:
    void openRequested(const QStringList& paths);

private:
    void OnNewConnection();
    struct CClient;
    void Serve(QLocalSocket* pSocket);
    void Answer(const QPointer<QLocalSocket>& pSocket, CClient& client, QTimer* pTimer);
    void OnConfirmation(QLocalSocket* pSocket, CClient& client);

    QLocalServer* m_pServer = nullptr;
    int m_nClients = 0;
    std::function<bool()> m_isAccepting;
};

// Names the graphical session a window of this process appears in: the Wayland display
// on Wayland, otherwise the X display without its screen number (":0", ":0.0" and
// "unix:0" are one server). Starts with equal keys show on the same screens.
QString GraphicalSessionKey(const QString& strPlatform, const QProcessEnvironment& environment);

// Whether the process at the other end of a local socket runs as this user.
bool IsPeerCurrentUser(qintptr nSocketDescriptor);
