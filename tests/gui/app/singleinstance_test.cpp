// SPDX-License-Identifier: GPL-3.0-or-later
// The one-copy guard within one process: the later start runs its blocking request on a
// thread of its own while the first copy answers from the event loop.

#include "gui/app/singleinstance.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <future>
#include <vector>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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

// Answers that the folder at `path` belongs to another user.
class OtherUsersFolder : public FileOwners {
public:
    explicit OtherUsersFolder(std::string path) : m_path(std::move(path)) {}
    unsigned ownerOf(const std::string& path, unsigned statusOwner) const override
    {
        return path == m_path ? 4242u : statusOwner;
    }

private:
    std::string m_path;
};

// A connection made the plain way, without Qt, that sends nothing; -1 on failure.
int connectRaw(const QString& socketPath)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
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

    void aPlanFileIsHandedToTheRunningCopy_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << QStringLiteral("/home/ann/plans/HOUSE.PQL");
        QTest::newRow("blanks and a line break") << QStringLiteral("/home/ann/my plans/a\nb.pql");
        QTest::newRow("not ASCII, percent sign") << QStringLiteral("/home/zoë/100% debt €.PQL");
        QTest::newRow("the longest") << QLatin1Char('/') +
                                            QString(SingleInstance::MostPathBytes - 1, QLatin1Char('x'));
    }

    void aPlanFileIsHandedToTheRunningCopy()
    {
        QFETCH(QString, path);
        SingleInstance first(folder());
        QCOMPARE(first.claim(), SingleInstance::Claim::First);
        QStringList opened;
        int activations = 0;
        connect(&first, &SingleInstance::openRequested, this,
                [&](const QByteArray& p) { opened << QFile::decodeName(p); });
        connect(&first, &SingleInstance::activationRequested, this, [&] { ++activations; });
        const QString dirPath = folder();
        auto result = std::async(std::launch::async, [dirPath, path] {
            SingleInstance later(dirPath);
            return later.openInRunningCopy(path, 1500);
        });
        QCOMPARE(waitFor(result), SingleInstance::Request::Acknowledged);
        QCOMPARE(opened, QStringList{path});
        QCOMPARE(activations, 0);
    }

    void aPathTooLongIsNotSent()
    {
        SingleInstance later(folder());
        const QString path = QLatin1Char('/') + QString(SingleInstance::MostPathBytes, QLatin1Char('x'));
        QCOMPARE(later.openInRunningCopy(path, 300), SingleInstance::Request::Refused);
    }

    void aMalformedOpenRequestIsRefused_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("no path") << QByteArray("PAYQUELL/1 OPEN \n");
        QTest::newRow("relative") << QByteArray("PAYQUELL/1 OPEN plans%2FA.PQL\n");
        QTest::newRow("raw blank") << QByteArray("PAYQUELL/1 OPEN /home/a b.PQL\n");
        QTest::newRow("raw slash") << QByteArray("PAYQUELL/1 OPEN /home/a.PQL\n");
        QTest::newRow("cut escape") << QByteArray("PAYQUELL/1 OPEN %2Fa%2\n");
        QTest::newRow("not hex") << QByteArray("PAYQUELL/1 OPEN %2Fa%zz\n");
        QTest::newRow("NUL inside") << QByteArray("PAYQUELL/1 OPEN %2Fa%00b\n");
        QTest::newRow("too long") << QByteArray("PAYQUELL/1 OPEN %2F") +
                                         QByteArray(SingleInstance::MostPathBytes, 'x') + '\n';
    }

    void aMalformedOpenRequestIsRefused()
    {
        QFETCH(QByteArray, line);
        SingleInstance first(folder());
        QCOMPARE(first.claim(), SingleInstance::Claim::First);
        int requests = 0;
        connect(&first, &SingleInstance::openRequested, this, [&] { ++requests; });
        connect(&first, &SingleInstance::activationRequested, this, [&] { ++requests; });
        const QString path = first.socketPath();
        auto reply = std::async(std::launch::async, [path, line] {
            QLocalSocket socket;
            socket.connectToServer(path);
            if (!socket.waitForConnected(1000))
                return QByteArray("not connected");
            socket.write(line);
            socket.waitForBytesWritten(1000);
            QByteArray answer;
            while (!answer.endsWith('\n') && socket.waitForReadyRead(1000))
                answer += socket.readAll();
            return answer;
        });
        QCOMPARE(waitFor(reply), QByteArray("PAYQUELL/1 REFUSED\n"));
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

        QVERIFY(::mkdir(QFile::encodeName(folder()).constData(), 0700) == 0);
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

    // A folder that does not exist yet is made for the user alone.
    void aNewFolderIsTheUsersAlone()
    {
        SingleInstance first(folder());
        QCOMPARE(first.claim(), SingleInstance::Claim::First);
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(folder()).constData(), &st) == 0);
        QCOMPARE(st.st_mode & 0777, 0700u);
        QCOMPARE(st.st_uid, ::geteuid());
    }

    // Without a runtime folder (su, ssh, cron) the folder is the user's own under the
    // temporary folder, named by user ID, never one shared by name.
    void withoutARuntimeFolderTheFolderIsNamedForTheUserID()
    {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        qunsetenv("XDG_RUNTIME_DIR");
        const QString chosen = defaultInstanceFolder();
        if (!runtime.isNull())
            qputenv("XDG_RUNTIME_DIR", runtime);
        QCOMPARE(chosen, QDir::tempPath() + QStringLiteral("/payquell-") + QString::number(::geteuid()));
    }

    // A folder someone else could write to, or that another user owns (the other user is
    // played by answering the owner check, see OtherUsersFolder), is not trusted with the
    // guard: another user could block the start, take the guard away or answer in our place.
    // The program runs without the guard, says so, and leaves nothing in the folder.
    void aFolderNotTheUsersAloneLeavesTheProgramUnguarded_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("othersFolder");
        QTest::addColumn<bool>("link");
        QTest::newRow("group and others may read") << 0755 << false << false;
        QTest::newRow("the group may write") << 0770 << false << false;
        QTest::newRow("shared like /tmp") << 01777 << false << false;
        QTest::newRow("another user's, mode 0700") << 0700 << true << false;
        QTest::newRow("a link to a folder of the user's") << 0700 << false << true;
    }
    void aFolderNotTheUsersAloneLeavesTheProgramUnguarded()
    {
        QFETCH(int, mode);
        QFETCH(bool, othersFolder);
        QFETCH(bool, link);
        const QString real = link ? dir->path() + QStringLiteral("/real") : folder();
        QVERIFY(QDir().mkpath(real));
        QVERIFY(::chmod(QFile::encodeName(real).constData(), static_cast<mode_t>(mode)) == 0);
        if (link)
            QVERIFY(QFile::link(real, folder()));
        OtherUsersFolder owners(folder().toStdString());
        SingleInstance first(folder());
        if (othersFolder)
            first.setFileOwners(&owners);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "not a folder of this user's alone|cannot open")));
        QCOMPARE(first.claim(), SingleInstance::Claim::Unguarded);
        QVERIFY(!first.isListening());
        QVERIFY(QDir(real).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    }

    // Idle connections cannot take the running copy's descriptors: it holds a few at a time,
    // the oldest making room for a newer one, and drops each that stays silent. A later start
    // is answered all the while.
    void idlePeersAreCappedAndDropped()
    {
        SingleInstance first(folder());
        QCOMPARE(first.claim(), SingleInstance::Claim::First);
        constexpr int Idle = 3 * SingleInstance::MostConnections;
        std::vector<int> peers;
        for (int i = 0; i < Idle; ++i) {
            peers.push_back(connectRaw(first.socketPath()));
            QVERIFY(peers.back() >= 0);
            QTest::qWait(2); // the copy takes each connection from its event loop
        }
        auto isDropped = [](int fd) {
            char c = 0;
            return ::recv(fd, &c, 1, MSG_DONTWAIT) == 0;
        };

        // The copy answers a later start only after it has taken every connection made before
        // it; each one beyond the cap has let the oldest go there and then, whatever the time
        // since: the oldest silent ones are gone by the answer, the later start included.
        auto result = requestActivation(folder(), 10000);
        QCOMPARE(waitFor(result), SingleInstance::Request::Acknowledged);
        const std::size_t beyondCap = Idle + 1 - SingleInstance::MostConnections;
        for (std::size_t i = 0; i < beyondCap; ++i)
            QVERIFY2(isDropped(peers[i]),
                     qPrintable(QStringLiteral("peer %1 of %2 still held").arg(i).arg(Idle)));

        // And none stays: the silent ones within the cap are dropped once their time is up.
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(peers.begin(), peers.end(), isDropped), 60000);
        for (int fd : peers)
            ::close(fd);
        QVERIFY(first.isListening());
    }

    // When the copy cannot take a connection (here: no descriptor left), the server stops and
    // its socket file goes; the copy listens again as soon as it can, so later starts are
    // answered again.
    void aCopyThatStoppedListeningListensAgain()
    {
        SingleInstance first(folder());
        QCOMPARE(first.claim(), SingleInstance::Claim::First);
        rlimit before{};
        QVERIFY(::getrlimit(RLIMIT_NOFILE, &before) == 0);
        rlimit low = before;
        low.rlim_cur = std::min<rlim_t>(before.rlim_cur, 4096);
        QVERIFY(::setrlimit(RLIMIT_NOFILE, &low) == 0);
        std::vector<int> taken;
        for (int fd; (fd = ::dup(0)) >= 0;)
            taken.push_back(fd);
        ::close(taken.back()); // room for the peer's end, none for the copy's
        taken.pop_back();
        const int peer = connectRaw(first.socketPath());
        QVERIFY(peer >= 0);
        QTRY_VERIFY_WITH_TIMEOUT(!first.isListening(), 2000);
        ::close(peer);
        for (int fd : taken)
            ::close(fd);
        QVERIFY(::setrlimit(RLIMIT_NOFILE, &before) == 0);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("stopped listening")));
        QTRY_VERIFY_WITH_TIMEOUT(first.isListening(), 3000);
        auto result = requestActivation(folder(), 1500);
        QCOMPARE(waitFor(result), SingleInstance::Request::Acknowledged);
    }
};

QTEST_MAIN(SingleInstanceTest)
#include "singleinstance_test.moc"
