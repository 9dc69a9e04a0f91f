#pragma once
// One running copy per user. The first start holds a lock file in a per-user folder and
// listens on a local socket beside it; a later start finds the lock held, asks the running
// copy over the socket to come forward and ends. A lock left by a copy that was killed is
// stale (its process is gone) and does not block the next start.
//
// The conversation is one line each way:   start -> "PAYQUELL/1 ACTIVATE\n"
//                                          copy  -> "PAYQUELL/1 OK\n"

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

namespace pq {

// The folder for the lock and the socket: the user's runtime folder.
QString defaultInstanceFolder();

class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Claim {
        First,       // no other copy runs; this one listens for later starts
        AlreadyRuns, // another copy holds the lock
        Unguarded,   // the folder cannot hold a lock: this copy runs, unguarded
    };
    enum class Request {
        Acknowledged, // the running copy answered and comes forward
        Unanswered,   // the request was delivered, but no answer came in time
        NotReached,   // no copy listens
    };

    explicit SingleInstance(const QString& folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    QString lockPath() const;
    QString socketPath() const;

    Claim claim();
    // Asks the running copy to come forward, waiting at most timeoutMs for its answer.
    Request activateRunningCopy(int timeoutMs);

signals:
    // A later start asked this copy to bring its window to the user.
    void activationRequested();

private:
    void answer(class QLocalSocket* socket);

    QString m_folder;
    QLockFile m_lock;
    QLocalServer m_server;
};

} // namespace pq
