#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// One running program per user takes the files of later starts: the first start
// listens on a local socket in the user's private runtime folder, later ones hand
// their files over and end. Only processes of the same user get through, and only
// well-formed open requests have an effect; a slow or malformed client is dropped.
class CSingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr int kRequestTimeoutMs = 2000;
    static constexpr int kMaxClients = 8;

    explicit CSingleInstance(QObject* pParent = nullptr);
    ~CSingleInstance() override;

    // The socket's path in the user's runtime folder; empty when there is no folder
    // that only this user can enter.
    static QString SocketPath();

    // Sends the files to a running program and waits for it to take them. False when
    // none runs, it is another user's or it did not answer.
    static bool HandOver(const QString& strSocketPath, const QStringList& paths);

    // Starts to listen; false when another program listens already or there is no
    // private place for the socket.
    bool Listen(const QString& strSocketPath);
    bool IsListening() const;

signals:
    void openRequested(const QStringList& paths);

private:
    void OnNewConnection();
    void Serve(QLocalSocket* pSocket);

    QLocalServer* m_pServer = nullptr;
    int m_nClients = 0;
};

// Whether the process at the other end of a local socket runs as this user.
bool IsPeerCurrentUser(qintptr nSocketDescriptor);
