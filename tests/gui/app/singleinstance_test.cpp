// The one-copy guard within one process: the later start runs its blocking request on a
// thread of its own while the first copy answers from the event loop.

#include "gui/app/singleinstance.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <future>

using namespace pq;

namespace {

// Runs a later start's request on another thread; the caller keeps its event loop going.
std::future<SingleInstance::Request> requestActivation(const QString& folder, int timeoutMs)
{
    return std::async(std::launch::async, [folder, timeoutMs] {
        SingleInstance later(folder);
        return later.activateRunningCopy(timeoutMs);
    });
}

// The result of the other thread, with this thread's event loop running meanwhile. The
// other side gives up by itself within its own time limit.
template <typename T> T waitFor(std::future<T>& result)
{
    while (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        QTest::qWait(10);
    return result.get();
}

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir;
    QString folder() const { return dir->path() + QStringLiteral("/run"); }

private slots:
    void init() { dir = std::make_unique<QTemporaryDir>(); }
    void cleanup() { dir.reset(); }

    void theFirstClaimsAndALaterStartFindsIt()
    {
        SingleInstance first(folder());
        QCOMPARE(first.claim(), SingleInstance::Claim::First);
        QVERIFY(QFile::exists(first.lockPath()));
        SingleInstance later(folder());
        QCOMPARE(later.claim(), SingleInstance::Claim::AlreadyRuns);
    }

    void aLaterStartIsAnsweredAndTheFirstComesForward()
    {
        SingleInstance first(folder());
        QCOMPARE(first.claim(), SingleInstance::Claim::First);
        int requests = 0;
        connect(&first, &SingleInstance::activationRequested, this, [&] { ++requests; });

        auto result = requestActivation(folder(), 1500);
        QCOMPARE(waitFor(result), SingleInstance::Request::Acknowledged);
        QCOMPARE(requests, 1);
        // Every later start is answered, not only the first one.
        auto again = requestActivation(folder(), 1500);
        QCOMPARE(waitFor(again), SingleInstance::Request::Acknowledged);
        QCOMPARE(requests, 2);
    }

    void nobodyListens()
    {
        auto result = requestActivation(folder(), 300);
        QCOMPARE(waitFor(result), SingleInstance::Request::NotReached);
    }

    void aForeignRequestIsRefused()
    {
        SingleInstance first(folder());
        QCOMPARE(first.claim(), SingleInstance::Claim::First);
        int requests = 0;
        connect(&first, &SingleInstance::activationRequested, this, [&] { ++requests; });
        const QString path = first.socketPath();
        auto reply = std::async(std::launch::async, [path] {
            QLocalSocket socket;
            socket.connectToServer(path);
            if (!socket.waitForConnected(1000))
                return QByteArray("not connected");
            socket.write("PAYQUELL/2 ACTIVATE\n");
            socket.waitForBytesWritten(1000);
            QByteArray answer;
            while (!answer.endsWith('\n') && socket.waitForReadyRead(1000))
                answer += socket.readAll();
            return answer;
        });
        QCOMPARE(waitFor(reply), QByteArray("PAYQUELL/1 UNKNOWN\n"));
        QCOMPARE(requests, 0);
    }

    void theLockIsReleasedWhenTheFirstEnds()
    {
        {
            SingleInstance first(folder());
            QCOMPARE(first.claim(), SingleInstance::Claim::First);
        }
        SingleInstance next(folder());
        QCOMPARE(next.claim(), SingleInstance::Claim::First);
    }

    // A copy that was killed leaves its lock file and its socket behind; the next start
    // takes over both.
    void aStaleLockAndSocketDoNotBlockTheNextStart()
    {
        QProcess gone;
        gone.start(QStringLiteral("/bin/true"));
        QVERIFY(gone.waitForStarted());
        const qint64 deadPid = gone.processId();
        QVERIFY(gone.waitForFinished());

        QVERIFY(QDir().mkpath(folder()));
        SingleInstance next(folder());
        QFile lock(next.lockPath());
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(deadPid) + "\n" + QCoreApplication::applicationName().toUtf8() + "\n" +
                   QSysInfo::machineHostName().toUtf8() + "\n");
        lock.close();
        QFile socketLeftOver(next.socketPath());
        QVERIFY(socketLeftOver.open(QIODevice::WriteOnly));
        socketLeftOver.close();

        QCOMPARE(next.claim(), SingleInstance::Claim::First);
        bool asked = false;
        connect(&next, &SingleInstance::activationRequested, this, [&] { asked = true; });
        auto result = requestActivation(folder(), 1500);
        QCOMPARE(waitFor(result), SingleInstance::Request::Acknowledged);
        QVERIFY(asked);
    }

    void aFolderThatCannotBeMadeLeavesTheProgramUnguarded()
    {
        QFile blocker(dir->path() + QStringLiteral("/file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        SingleInstance first(blocker.fileName() + QStringLiteral("/run"));
        QCOMPARE(first.claim(), SingleInstance::Claim::Unguarded);
    }
};

QTEST_MAIN(SingleInstanceTest)
#include "singleinstance_test.moc"
