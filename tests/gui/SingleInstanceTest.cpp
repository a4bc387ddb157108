// One program per user: the hand-over message, the checks of the socket's
// folder, file and peer, and a second start handing its files to a running
// one over a real local socket in a private temporary folder.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QTemporaryDir>

#include "framework/gui/SingleInstance.h"
#include "support/TestSupport.h"

namespace {

using fw::SingleInstance;
using Decoded = SingleInstance::Decoded;

const QByteArray kMagic = QByteArrayLiteral("OPEN FILES 1\n");

// Lets the event loop run until the condition holds or two seconds pass.
template <class F>
bool runUntil(F condition) {
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > 2000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// A second start's hand-over, run on a thread of its own so that the
// running one (this thread's event loop) can answer it.
SingleInstance::Outcome handOverFrom(const QString& folder, const QStringList& paths) {
    std::atomic<bool> done = false;
    SingleInstance::Outcome outcome = SingleInstance::Outcome::Refused;
    std::thread second([&] {
        SingleInstance client(QStringLiteral("app"), folder, ::geteuid());
        client.setTimeout(1500);
        outcome = client.handOver(paths);
        done = true;
    });
    runUntil([&] { return done.load(); });
    second.join();
    return outcome;
}

TEST(SingleInstanceMessage, PathsGoThroughUnchanged) {
    const QList<QStringList> lists{
        {},
        {QStringLiteral("/home/a/family.tgrid")},
        {QStringLiteral("/tmp/with space/b.tnet"), QStringLiteral("/tmp/caf\u00e9\nline.tavrodoc")},
    };
    for (const QStringList& paths : lists) {
        QStringList back{QStringLiteral("left over")};
        EXPECT_EQ(SingleInstance::decode(SingleInstance::encode(paths), back), Decoded::Complete);
        EXPECT_EQ(back, paths);
    }
}

TEST(SingleInstanceMessage, ReadsOnlyItsOwnForm) {
    const QByteArray tooLong(SingleInstance::kMaxMessage + 1, '/');
    QByteArray tooMany = kMagic;
    for (int i = 0; i <= SingleInstance::kMaxPaths; ++i)
        tooMany += QByteArrayLiteral("/a\0");
    tooMany += '\n';
    struct Row {
        const char* name;
        QByteArray bytes;
        Decoded expected;
    } rows[] = {
        {"nothing yet", QByteArray(), Decoded::Incomplete},
        {"part of the first line", kMagic.left(5), Decoded::Incomplete},
        {"another first line", QByteArrayLiteral("OPEN FILES 2\n\n"), Decoded::Bad},
        {"a path without its end", kMagic + QByteArrayLiteral("/a/b"), Decoded::Incomplete},
        {"paths without the end mark", kMagic + QByteArrayLiteral("/a\0"), Decoded::Incomplete},
        {"a relative path", kMagic + QByteArrayLiteral("a/b\0\n"), Decoded::Bad},
        {"an empty path", kMagic + QByteArrayLiteral("\0\n"), Decoded::Bad},
        {"bytes after the end", kMagic + QByteArrayLiteral("/a\0\nx"), Decoded::Bad},
        {"not UTF-8", kMagic + QByteArrayLiteral("/caf\xe9\0\n"), Decoded::Bad},
        {"above the size bound", kMagic + tooLong, Decoded::Bad},
        {"above the path bound", tooMany, Decoded::Bad},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QStringList paths;
        EXPECT_EQ(SingleInstance::decode(row.bytes, paths), row.expected);
        EXPECT_TRUE(paths.isEmpty());
    }
}

TEST(SingleInstanceMessage, RefusesWhatItCannotSend) {
    EXPECT_TRUE(SingleInstance::encode({QStringLiteral("relative.tgrid")}).isEmpty());
    QStringList many;
    for (int i = 0; i <= SingleInstance::kMaxPaths; ++i)
        many.append(QStringLiteral("/a"));
    EXPECT_TRUE(SingleInstance::encode(many).isEmpty());
    EXPECT_TRUE(SingleInstance::encode({QLatin1Char('/') + QString(SingleInstance::kMaxMessage, QLatin1Char('x'))}).isEmpty());
}

TEST(SingleInstancePlace, OnlyTheUsersOwnFolderSocketAndPeer) {
    QTemporaryDir dir;   // made with mode 0700
    const uint me = ::geteuid();
    EXPECT_TRUE(SingleInstance::isPrivateFolder(dir.path(), me));
    EXPECT_FALSE(SingleInstance::isPrivateFolder(dir.path(), me + 1));
    const QString link = dir.path() + QStringLiteral("/link");
    ASSERT_EQ(::symlink(QFile::encodeName(dir.path()).constData(), QFile::encodeName(link).constData()), 0);
    EXPECT_FALSE(SingleInstance::isPrivateFolder(link, me));
    const QString open = dir.path() + QStringLiteral("/open");
    ASSERT_EQ(::mkdir(QFile::encodeName(open).constData(), 0755), 0);
    ::chmod(QFile::encodeName(open).constData(), 0755);
    EXPECT_FALSE(SingleInstance::isPrivateFolder(open, me));
    // Without a private folder nothing is handed over and nothing listens.
    SingleInstance unsafe(QStringLiteral("app"), open, me);
    EXPECT_TRUE(unsafe.socketPath().isEmpty());
    EXPECT_EQ(unsafe.start({}, {}), SingleInstance::Outcome::Refused);

    SingleInstance server(QStringLiteral("app"), dir.path(), me);
    ASSERT_TRUE(server.listen({}));
    EXPECT_TRUE(SingleInstance::isUsersSocket(server.socketPath(), me));
    EXPECT_FALSE(SingleInstance::isUsersSocket(server.socketPath(), me + 1));
    EXPECT_FALSE(SingleInstance::isUsersSocket(tvtest::writeFile(dir.path(), QStringLiteral("plain"), "x"), me));

    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    EXPECT_TRUE(SingleInstance::peerIsUser(pair[0], me));
    EXPECT_FALSE(SingleInstance::peerIsUser(pair[0], me + 1));
    EXPECT_FALSE(SingleInstance::peerIsUser(-1, me));
    ::close(pair[0]);
    ::close(pair[1]);
}

TEST(SingleInstanceHandOver, ASecondStartHandsItsFilesToTheRunningOne) {
    QTemporaryDir dir;
    QList<QStringList> received;
    SingleInstance first(QStringLiteral("app"), dir.path(), ::geteuid());
    ASSERT_EQ(first.start({QStringLiteral("/first.tgrid")}, [&](const QStringList& p) { received.append(p); }),
              SingleInstance::Outcome::Listening);
    const QStringList files{QStringLiteral("/data/family.tgrid"), QStringLiteral("/data/net.tnet")};
    EXPECT_EQ(handOverFrom(dir.path(), files), SingleInstance::Outcome::HandedOver);
    ASSERT_TRUE(runUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(received[0], files);
    // A start without files brings the running one forward: an empty list.
    EXPECT_EQ(handOverFrom(dir.path(), {}), SingleInstance::Outcome::HandedOver);
    ASSERT_TRUE(runUntil([&] { return received.size() == 2; }));
    EXPECT_TRUE(received[1].isEmpty());
}

TEST(SingleInstanceHandOver, ASocketLeftByAnEndedProgramIsTakenOver) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/app.socket");
    // A bound socket that nobody listens on any more.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(), native.size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(SingleInstance::isUsersSocket(path, ::geteuid()));

    SingleInstance next(QStringLiteral("app"), dir.path(), ::geteuid());
    next.setTimeout(500);
    EXPECT_EQ(next.start({}, {}), SingleInstance::Outcome::Listening);
    EXPECT_EQ(handOverFrom(dir.path(), {}), SingleInstance::Outcome::HandedOver);
}

// A running program held where no event comes in (work that lets none in,
// a disk that does not answer): the second start takes its message back and
// runs on its own, and the running one, once free, opens none of its files
// (they are the second's now), and answers the starts after.
TEST(SingleInstanceHandOver, AStartThatGetsNoAnswerRunsOnItsOwnAndTheRunningOneOpensNothingOfIt) {
    QTemporaryDir dir;
    QList<QStringList> received;
    SingleInstance first(QStringLiteral("app"), dir.path(), ::geteuid());
    ASSERT_TRUE(first.listen([&](const QStringList& p) { received.append(p); }));
    const QStringList files{QStringLiteral("/data/holidays.tgrid")};
    {
        // No event runs here while the start waits: the running one is busy.
        SingleInstance second(QStringLiteral("app"), dir.path(), ::geteuid());
        second.setTimeout(300);
        EXPECT_EQ(second.start(files, {}), SingleInstance::Outcome::Unanswered);
        EXPECT_NE(second.socketPath(), QString());
    }
    EXPECT_TRUE(received.isEmpty());
    const QStringList later{QStringLiteral("/data/later.tgrid")};
    EXPECT_EQ(handOverFrom(dir.path(), later), SingleInstance::Outcome::HandedOver);
    ASSERT_TRUE(runUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QList<QStringList>{later});
}

TEST(SingleInstanceHandOver, ASocketOfAnotherUserIsNeitherUsedNorRemoved) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a socket to another user needs the superuser";
    QTemporaryDir dir;
    SingleInstance other(QStringLiteral("app"), dir.path(), ::geteuid());
    ASSERT_TRUE(other.listen({}));
    ASSERT_EQ(::lchown(QFile::encodeName(other.socketPath()).constData(), 65534, 65534), 0);
    SingleInstance mine(QStringLiteral("app"), dir.path(), ::geteuid());
    EXPECT_EQ(mine.start({QStringLiteral("/a.tgrid")}, {}), SingleInstance::Outcome::Refused);
    EXPECT_TRUE(SingleInstance::isUsersSocket(other.socketPath(), 65534));
}

TEST(SingleInstanceHandOver, AnOversizedOrUnfinishedMessageIsDroppedAndServingGoesOn) {
    QTemporaryDir dir;
    int calls = 0;
    SingleInstance first(QStringLiteral("app"), dir.path(), ::geteuid());
    first.setTimeout(300);
    ASSERT_TRUE(first.listen([&](const QStringList&) { ++calls; }));

    const QByteArray oversized = kMagic + QByteArray(SingleInstance::kMaxMessage, '/');
    for (const QByteArray& bytes : {oversized, kMagic + QByteArrayLiteral("/never/ended")}) {
        QLocalSocket raw;
        raw.connectToServer(first.socketPath());
        ASSERT_TRUE(runUntil([&] { return raw.state() == QLocalSocket::ConnectedState; }));
        raw.write(bytes);
        EXPECT_TRUE(runUntil([&] { return raw.state() == QLocalSocket::UnconnectedState; }));
        EXPECT_TRUE(raw.readAll().isEmpty());   // no answer
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(handOverFrom(dir.path(), {QStringLiteral("/ok.tgrid")}), SingleInstance::Outcome::HandedOver);
    EXPECT_TRUE(runUntil([&] { return calls == 1; }));
}

// A start told to end while it waits (a signal came) stops waiting at once,
// wherever it waits, instead of sitting out its time-outs: for the lock that
// another start holds, and for the answer of a running program that lets no
// event in. The question is asked again and again while it waits; its fifth
// asking says to stop.
TEST(SingleInstanceHandOver, AStartToldToEndStopsWaiting) {
    struct Moment {
        const char* name;
        bool lockHeld;
    };
    for (const Moment& m : {Moment{"the lock another start holds", true},
                            Moment{"the answer of a busy running program", false}}) {
        SCOPED_TRACE(m.name);
        QTemporaryDir dir;
        QLockFile other(dir.path() + QStringLiteral("/app.lock"));
        SingleInstance first(QStringLiteral("app"), dir.path(), ::geteuid());
        if (m.lockHeld)
            ASSERT_TRUE(other.tryLock(0));
        else
            ASSERT_TRUE(first.listen({}));   // no event runs here: it never answers
        SingleInstance second(QStringLiteral("app"), dir.path(), ::geteuid());
        second.setTimeout(30000);
        int asked = 0;
        second.giveUpWhen([&] { return ++asked > 4; });
        EXPECT_EQ(second.start({QStringLiteral("/data/holidays.tgrid")}, {}), SingleInstance::Outcome::GivenUp);
        EXPECT_EQ(asked, 5);
    }
}

} // namespace
