// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One running copy per user. The first start holds a lock file in a per-user folder and
// listens on a local socket beside it; a later start finds the lock held, asks the running
// copy over the socket to come forward and ends. A lock left by a copy that was killed is
// stale (its process is gone) and does not block the next start.
//
// The folder must be the user's alone (owned by the user, mode 0700): in a folder others may
// write to, another user could block the start, take the guard away or answer in our place.
// A folder that is not, is not used: the program then runs without the guard and says so.
// The running copy answers any number of later starts, but holds at most a few connections
// at a time and drops one that stays silent, so idle peers cannot use up its descriptors;
// should listening stop all the same, it listens again.
//
// The conversation is one line each way:   start -> "PAYQUELL/1 ACTIVATE\n"
//                                          copy  -> "PAYQUELL/1 OK\n"
// or, for a start given a plan file:       start -> "PAYQUELL/1 OPEN <path>\n"
//                                          copy  -> "PAYQUELL/1 OK\n" or "PAYQUELL/1 REFUSED\n"
// where <path> is the absolute path's bytes, percent-encoded (so the line holds no blank or
// line break of the path), at most MostPathBytes of them. A path that is empty, relative,
// holds a NUL, is too long or badly encoded is refused.

#include "core/io/fileowners.h"

#include <QList>
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>

class QLocalSocket;

namespace pq {

// The folder for the lock and the socket: the user's runtime folder ($XDG_RUNTIME_DIR), or,
// when there is none (su, ssh, cron), "payquell-<user ID>" in the temporary folder.
QString defaultInstanceFolder();

class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Claim {
        First,       // no other copy runs; this one listens for later starts
        AlreadyRuns, // another copy holds the lock
        Unguarded,   // no folder of the user's alone holds the lock: this copy runs, unguarded
    };
    enum class Request {
        Acknowledged, // the running copy answered and comes forward
        Unanswered,   // the request was delivered, but no answer came in time
        Refused,      // the running copy refused the request (a plan file path it cannot take)
        NotReached,   // no copy listens
    };

    explicit SingleInstance(const QString& folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    QString lockPath() const;
    QString socketPath() const;

    // At most this many later starts are talked to at once; another one takes the place of
    // the one that came first.
    static constexpr int MostConnections = 16;
    // A connection that sends nothing for this long is dropped.
    static constexpr int IdleTimeoutMs = 3000;

    // Who owns the folder; tests answer for another user here.
    void setFileOwners(const FileOwners* owners) { m_owners = owners ? owners : &m_systemOwners; }

    Claim claim();
    bool isListening() const { return m_server.isListening(); }
    // Asks the running copy to come forward, waiting at most timeoutMs for its answer.
    Request activateRunningCopy(int timeoutMs);
    // Asks the running copy to come forward and open a plan file (an absolute path, as the
    // bytes the file system names it by, or as text in the local encoding).
    Request openInRunningCopy(const QByteArray& absolutePath, int timeoutMs);
    Request openInRunningCopy(const QString& absolutePath, int timeoutMs);

    // The longest path, in bytes, that a later start may hand over.
    static constexpr int MostPathBytes = 4096;

signals:
    // A later start asked this copy to bring its window to the user.
    void activationRequested();
    // A later start asked this copy to open a plan file; the path is absolute, its bytes as
    // they were sent (they name the file; decoded, a name that is not UTF-8 would not).
    void openRequested(const QByteArray& path);

private:
    bool folderIsTheUsersAlone();
    bool listen();
    void accept();
    void answer(QLocalSocket* socket);
    void drop(QLocalSocket* socket);
    Request send(const QByteArray& message, int timeoutMs);

    QString m_folder;
    QLockFile m_lock;
    QLocalServer m_server;
    FileOwners m_systemOwners;
    const FileOwners* m_owners = &m_systemOwners;
    QList<QLocalSocket*> m_peers; // oldest first
    QTimer m_listenAgain;
};

} // namespace pq
