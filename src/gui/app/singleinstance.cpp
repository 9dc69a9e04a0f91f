// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/singleinstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThread>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pq {

Q_LOGGING_CATEGORY(lcInstance, "payquell.instance", QtWarningMsg)

namespace {

const QByteArray ActivateMessage = QByteArrayLiteral("PAYQUELL/1 ACTIVATE\n");
const QByteArray OkAnswer = QByteArrayLiteral("PAYQUELL/1 OK\n");
const QByteArray RefusedAnswer = QByteArrayLiteral("PAYQUELL/1 UNKNOWN\n");
const QByteArray OpenPrefix = QByteArrayLiteral("PAYQUELL/1 OPEN ");
const QByteArray BadOpenAnswer = QByteArrayLiteral("PAYQUELL/1 REFUSED\n");
// The longest line a peer may send: an OPEN line with a path of the most bytes, each
// percent-encoded as three characters.
constexpr qint64 LongestLine = 16 + 3 * SingleInstance::MostPathBytes + 1;

// The path of an OPEN line, or nothing when the line is not well formed: only unreserved
// characters and %XX escapes, decoding to an absolute path of at most MostPathBytes bytes
// without a NUL.
std::optional<QByteArray> pathOfOpenLine(const QByteArray& line)
{
    if (!line.startsWith(OpenPrefix) || !line.endsWith('\n'))
        return std::nullopt;
    const QByteArray encoded = line.mid(OpenPrefix.size(), line.size() - OpenPrefix.size() - 1);
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const char c = encoded.at(i);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved)
            continue;
        if (c != '%' || i + 2 >= encoded.size() ||
            !std::isxdigit(static_cast<unsigned char>(encoded.at(i + 1))) ||
            !std::isxdigit(static_cast<unsigned char>(encoded.at(i + 2))))
            return std::nullopt;
        i += 2;
    }
    const QByteArray bytes = QByteArray::fromPercentEncoding(encoded);
    if (bytes.isEmpty() || bytes.size() > SingleInstance::MostPathBytes || bytes.front() != '/' ||
        bytes.contains('\0'))
        return std::nullopt;
    return bytes;
}
// How often a copy that stopped listening tries again.
constexpr int ListenAgainMs = 1000;

} // namespace

QString defaultInstanceFolder()
{
    // Read here rather than through Qt, whose own fallback would make a folder of its choice.
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return runtime;
    return QDir::tempPath() + QStringLiteral("/payquell-") + QString::number(::geteuid());
}

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), m_folder(folder), m_lock(folder + QStringLiteral("/payquell.lock"))
{
    // Only a copy whose process is gone leaves a stale lock; age alone never makes one.
    m_lock.setStaleLockTime(0);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
    // The server stops for good when it cannot take a connection (no descriptor left, say)
    // and takes its socket file with it; while this copy holds the lock it listens again.
    m_listenAgain.setInterval(ListenAgainMs);
    connect(&m_listenAgain, &QTimer::timeout, this, [this] {
        if (m_server.isListening())
            return;
        qCWarning(lcInstance) << "stopped listening:" << m_server.errorString() << "- listening again";
        listen();
    });
}

SingleInstance::~SingleInstance()
{
    m_listenAgain.stop();
    m_server.close();
    if (m_lock.isLocked())
        m_lock.unlock();
}

QString SingleInstance::lockPath() const
{
    return m_folder + QStringLiteral("/payquell.lock");
}

QString SingleInstance::socketPath() const
{
    return m_folder + QStringLiteral("/payquell.socket");
}

// The folder exists (it is made with mode 0700 when it does not) and, looked at through a
// descriptor of its own (so a link put in its place is not followed), is a folder of this
// user with no access for anyone else.
bool SingleInstance::folderIsTheUsersAlone()
{
    const QByteArray path = QFile::encodeName(m_folder);
    const QString parent = QFileInfo(m_folder).absolutePath();
    if (!QDir().mkpath(parent) || (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)) {
        qCWarning(lcInstance) << "cannot create" << m_folder << "- running without the one-copy guard";
        return false;
    }
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        qCWarning(lcInstance) << "cannot open" << m_folder << ":" << std::strerror(errno)
                              << "- running without the one-copy guard";
        return false;
    }
    struct stat st {};
    const bool looked = ::fstat(fd, &st) == 0;
    ::close(fd);
    if (!looked || !S_ISDIR(st.st_mode) ||
        m_owners->ownerOf(path.toStdString(), st.st_uid) != m_owners->currentUser() ||
        (st.st_mode & 0777) != 0700) {
        qCWarning(lcInstance) << m_folder
                              << "is not a folder of this user's alone (owned by the user, mode 0700)"
                                 " - running without the one-copy guard";
        return false;
    }
    return true;
}

SingleInstance::Claim SingleInstance::claim()
{
    if (!folderIsTheUsersAlone())
        return Claim::Unguarded;
    if (!m_lock.tryLock(0)) {
        if (m_lock.error() == QLockFile::LockFailedError)
            return Claim::AlreadyRuns;
        qCWarning(lcInstance) << "cannot lock" << lockPath() << "- running without the one-copy guard";
        return Claim::Unguarded;
    }
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    listen();
    m_listenAgain.start();
    return Claim::First;
}

bool SingleInstance::listen()
{
    // A socket left behind by a copy that was killed: the lock says no copy uses it.
    QLocalServer::removeServer(socketPath());
    if (!m_server.listen(socketPath())) {
        qCWarning(lcInstance) << "cannot listen on" << socketPath() << m_server.errorString();
        return false;
    }
    qCDebug(lcInstance) << "listening on" << socketPath();
    return true;
}

void SingleInstance::accept()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        if (m_peers.size() >= MostConnections) {
            qCDebug(lcInstance) << "too many connections: the oldest is dropped";
            drop(m_peers.front());
        }
        m_peers.append(socket);
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            m_peers.removeOne(socket);
            socket->deleteLater();
        });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
        // A peer that has not sent its line in time is dropped, answered or not.
        auto* idle = new QTimer(socket);
        idle->setSingleShot(true);
        connect(idle, &QTimer::timeout, this, [this, socket] {
            qCDebug(lcInstance) << "an idle connection is dropped";
            drop(socket);
        });
        idle->start(IdleTimeoutMs);
        answer(socket);
    }
}

void SingleInstance::drop(QLocalSocket* socket)
{
    m_peers.removeOne(socket);
    for (QTimer* idle : socket->findChildren<QTimer*>())
        idle->stop();
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void SingleInstance::answer(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > LongestLine)
            drop(socket); // not one of ours
        return;
    }
    const QByteArray line = socket->readLine(LongestLine + 1);
    if (line.startsWith(OpenPrefix)) {
        const std::optional<QByteArray> path = pathOfOpenLine(line);
        socket->write(path ? OkAnswer : BadOpenAnswer);
        socket->flush();
        if (path) {
            qCDebug(lcInstance) << "a later start hands over a plan file";
            emit openRequested(*path);
        } else {
            qCDebug(lcInstance) << "refused a malformed plan file request";
        }
    } else if (line == ActivateMessage) {
        socket->write(OkAnswer);
        socket->flush();
        qCDebug(lcInstance) << "activation requested by a later start";
        emit activationRequested();
    } else {
        socket->write(RefusedAnswer);
        socket->flush();
        qCDebug(lcInstance) << "refused an unknown request";
    }
    socket->disconnectFromServer();
}

SingleInstance::Request SingleInstance::activateRunningCopy(int timeoutMs)
{
    return send(ActivateMessage, timeoutMs);
}

SingleInstance::Request SingleInstance::openInRunningCopy(const QString& absolutePath, int timeoutMs)
{
    return openInRunningCopy(QFile::encodeName(absolutePath), timeoutMs);
}

SingleInstance::Request SingleInstance::openInRunningCopy(const QByteArray& bytes, int timeoutMs)
{
    if (bytes.isEmpty() || bytes.size() > MostPathBytes)
        return Request::Refused; // the running copy would refuse it
    return send(OpenPrefix + bytes.toPercentEncoding() + '\n', timeoutMs);
}

SingleInstance::Request SingleInstance::send(const QByteArray& message, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    // The running copy takes the lock a moment before it listens: try again until it does.
    for (;;) {
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(int(deadline.remainingTime())))
            break;
        if (deadline.hasExpired()) {
            qCDebug(lcInstance) << "no copy listens on" << socketPath();
            return Request::NotReached;
        }
        QThread::msleep(50);
    }
    socket.write(message);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return Request::NotReached;
    QByteArray reply;
    while (!reply.endsWith('\n') && reply.size() <= LongestLine) {
        if (!socket.bytesAvailable() && !socket.waitForReadyRead(int(deadline.remainingTime())))
            break;
        reply += socket.readAll();
    }
    if (reply == OkAnswer) {
        qCDebug(lcInstance) << "the running copy comes forward";
        return Request::Acknowledged;
    }
    if (reply == BadOpenAnswer) {
        qCDebug(lcInstance) << "the running copy refused the plan file";
        return Request::Refused;
    }
    qCDebug(lcInstance) << "the running copy did not answer" << reply;
    return Request::Unanswered;
}

} // namespace pq
