#include "gui/app/singleinstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThread>

namespace pq {

Q_LOGGING_CATEGORY(lcInstance, "payquell.instance", QtWarningMsg)

namespace {

const QByteArray ActivateMessage = QByteArrayLiteral("PAYQUELL/1 ACTIVATE\n");
const QByteArray OkAnswer = QByteArrayLiteral("PAYQUELL/1 OK\n");
const QByteArray RefusedAnswer = QByteArrayLiteral("PAYQUELL/1 UNKNOWN\n");
constexpr qint64 LongestLine = 64;

} // namespace

QString defaultInstanceFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/payquell-") + qEnvironmentVariable("USER");
    return folder;
}

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), m_folder(folder), m_lock(folder + QStringLiteral("/payquell.lock"))
{
    // Only a copy whose process is gone leaves a stale lock; age alone never makes one.
    m_lock.setStaleLockTime(0);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
            answer(socket);
        }
    });
}

SingleInstance::~SingleInstance()
{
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

SingleInstance::Claim SingleInstance::claim()
{
    if (!QDir().mkpath(m_folder)) {
        qCWarning(lcInstance) << "cannot create" << m_folder << "- running without the one-copy guard";
        return Claim::Unguarded;
    }
    if (!m_lock.tryLock(0)) {
        if (m_lock.error() == QLockFile::LockFailedError)
            return Claim::AlreadyRuns;
        qCWarning(lcInstance) << "cannot lock" << lockPath() << "- running without the one-copy guard";
        return Claim::Unguarded;
    }
    // A socket left behind by a copy that was killed: the lock says no copy uses it.
    QLocalServer::removeServer(socketPath());
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(socketPath())) {
        qCWarning(lcInstance) << "cannot listen on" << socketPath() << m_server.errorString();
        return Claim::First;
    }
    qCDebug(lcInstance) << "listening on" << socketPath();
    return Claim::First;
}

void SingleInstance::answer(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > LongestLine)
            socket->abort(); // not one of ours
        return;
    }
    const QByteArray line = socket->readLine(LongestLine + 1);
    if (line == ActivateMessage) {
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
    socket.write(ActivateMessage);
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
    qCDebug(lcInstance) << "the running copy did not answer" << reply;
    return Request::Unanswered;
}

} // namespace pq
