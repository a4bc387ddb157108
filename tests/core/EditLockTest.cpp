// The lock file beside a file open for editing: its name (a short one for
// a name the folder could not take with the lock's words around it), its
// text, and who holds it: another program that runs, named; one killed with
// kill -9, its lock left over and taken over; one of another host,
// believed; a folder that takes no file, said in words. On a file system
// that refuses second names, renames that keep a name and modes (a FAT
// stick through FUSE, played by failing calls) the lock is made all the
// same, and where even a new file under its name is refused the take says
// why; what stands in the lock's place and is no lock to take over is
// someone unknown's; every name of a hard-linked file finds its one lock,
// from programs of runtime folders of their own too; a lock of this host
// whose flock is free is left over only once its program is gone, so that
// one held through another mount of a FUSE file system stands.
#include "framework/core/Clock.h"
#include "framework/core/EditLock.h"

#include "support/BindMounts.h"
#include "support/FewCallsDisk.h"
#include "support/HeldElsewhere.h"
#include "support/OpenFiles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void writeLockFixture(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    f.write(bytes);
}

QByteArray lockFileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class EditLockTest : public ::testing::Test {
protected:
    QString file(const QString& name) {
        const QString path = tmp_.path() + QLatin1Char('/') + name;
        writeLockFixture(path, "the file's bytes");
        return path;
    }
    // The instant another program's lock names, whole seconds in UTC.
    static QDateTime otherSince() { return QDateTime(QDate(2027, 1, 2), QTime(9, 42, 7), Qt::UTC); }
    // Another program that holds the file's lock, taken at otherSince.
    static std::unique_ptr<tvtest::OtherProgram> holding(const QString& path, const QString& runtime = {}) {
        auto other = tvtest::holdingEditLock(path, otherSince(), runtime);
        EXPECT_EQ(other->heard(), 't');
        return other;
    }

    // Another program asked who holds the file's lock: 'a' for nobody, 'u'
    // for someone unknown, 'p' for the process `pid`, 'x' for another; in
    // a runtime folder of its own when given one.
    static char askedByAnother(const QString& path, pid_t pid = 0, const QString& runtime = {}) {
        tvtest::OtherProgram asking([path, pid, runtime](tvtest::OtherProgram::Talk& talk) {
            if (!runtime.isEmpty())
                tvtest::runIn(runtime);
            const std::optional<fw::EditLock::Holder> h = fw::EditLock::heldByAnother(path);
            talk.tell(!h ? 'a' : h->user.isEmpty() && h->host.isEmpty() ? 'u' : h->pid == pid ? 'p' : 'x');
            return 0;
        });
        return asking.heard();
    }
    // Rounds of two programs taking the file's lock at one moment: one has
    // it each time. Killed, the winner leaves its lock over for the next.
    static void expectOneOfTwoTakes(const QString& path, int rounds) {
        const auto taker = [&] {
            return std::make_unique<tvtest::OtherProgram>([path](tvtest::OtherProgram::Talk& talk) {
                talk.wait();
                const std::unique_ptr<fw::EditLock> lock = fw::EditLock::take(path);
                talk.tell(lock ? 't' : 'n');
                talk.wait();
                return 0;
            });
        };
        for (int round = 0; round < rounds; ++round) {
            SCOPED_TRACE(round);
            const auto first = taker();
            const auto second = taker();
            first->say('g');
            second->say('g');
            const char a = first->heard();
            const char b = second->heard();
            EXPECT_EQ(int(a == 't') + int(b == 't'), 1) << a << b;
        }
    }
    // The files beside the file that no lock is: leftovers of a take.
    QStringList madeFiles() const {
        return QDir(tmp_.path()).entryList({QStringLiteral(".tavro-new-*")}, QDir::Files | QDir::Hidden | QDir::System);
    }

    QTemporaryDir tmp_;
};

TEST_F(EditLockTest, TheLockFileIsNamedBesideTheFileAndShortWhereTheNameWouldBeTooLong) {
    const QString longName = QString(240, QLatin1Char('a')) + QStringLiteral(".tgrid");   // 246 bytes
    const QString wide = QString(120, QChar(0x00E9)) + QStringLiteral(".tgrid");          // 246 bytes in UTF-8
    const struct {
        const char* name;
        QString file;
        qint64 nameMax;
        bool whole;
    } rows[] = {
        {"a name of its own", QStringLiteral("Holidays.tgrid"), 255, true},
        {"a name whose lock name just fits", QString(241, QLatin1Char('b')), 255, true},
        {"one byte more", QString(242, QLatin1Char('b')), 255, false},
        {"a long name", longName, 255, false},
        {"a long name of wide letters", wide, 255, false},
        {"a folder of short names", QStringLiteral("Holidays.tgrid"), 20, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = fw::EditLock::nameFor(row.file, row.nameMax);
        if (row.whole) {
            EXPECT_EQ(name, QStringLiteral(".~tavro-lock.") + row.file + QStringLiteral("#"));
        } else {
            EXPECT_TRUE(name.startsWith(QStringLiteral(".~tavro-lock."))) << qPrintable(name);
            EXPECT_LE(QFile::encodeName(name).size(), 60);
            EXPECT_NE(name, fw::EditLock::nameFor(row.file + QStringLiteral("x"), row.nameMax)) << "names of other files differ";
        }
        EXPECT_LE(QFile::encodeName(name).size(), std::max<qint64>(row.nameMax, 60));
    }
    // A file of a 255-byte name is locked beside it.
    const QString longest = file(QString(249, QLatin1Char('c')) + QStringLiteral(".tgrid"));
    const std::unique_ptr<fw::EditLock> lock = fw::EditLock::take(longest);
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(QFileInfo(lock->path()).path(), QFileInfo(tmp_.path()).canonicalFilePath());
}

TEST_F(EditLockTest, EveryNameOfAFileFindsItsOneLock) {
    const QString real = file(QStringLiteral("Holidays.tgrid"));
    QDir().mkpath(tmp_.path() + QStringLiteral("/elsewhere"));
    const QString link = tmp_.path() + QStringLiteral("/elsewhere/Link.tgrid");
    ASSERT_TRUE(QFile::link(real, link));
    EXPECT_EQ(fw::EditLock::pathFor(link), fw::EditLock::pathFor(real));
    EXPECT_EQ(fw::EditLock::pathFor(real),
              QFileInfo(tmp_.path()).canonicalFilePath() + QStringLiteral("/.~tavro-lock.Holidays.tgrid#"));
}

TEST_F(EditLockTest, ALockTextReadsBackAndWhatIsNoLockOfOursNamesNobody) {
    const fw::EditLock::Holder ann{QStringLiteral("ann"), QStringLiteral("x"), 4242, otherSince()};
    EXPECT_EQ(fw::EditLock::textOf(ann),
              QByteArray("Tavro edit lock\nuser=ann\nhost=x\npid=4242\nsince=2027-01-02T09:42:07Z\n"));
    const struct {
        const char* name;
        QByteArray text;
        std::optional<fw::EditLock::Holder> holder;
    } rows[] = {
        {"as written", fw::EditLock::textOf(ann), ann},
        {"with CR LF", "Tavro edit lock\r\nuser=ann\r\nhost=x\r\npid=4242\r\nsince=2027-01-02T09:42:07Z\r\n", ann},
        {"a later version's key", "Tavro edit lock\nuser=ann\nhost=x\npid=4242\nsince=2027-01-02T09:42:07Z\nseat=3\n", ann},
        {"no time", "Tavro edit lock\nuser=ann\nhost=x\npid=4242\n",
         fw::EditLock::Holder{QStringLiteral("ann"), QStringLiteral("x"), 4242, {}}},
        {"a time in a zone", "Tavro edit lock\nuser=ann\nhost=x\npid=4242\nsince=2027-01-02T10:42:07+01:00\n",
         fw::EditLock::Holder{QStringLiteral("ann"), QStringLiteral("x"), 4242, {}}},
        {"a name beyond ASCII", "Tavro edit lock\nuser=Ann\xC3\xA9\nhost=x\npid=1\n",
         fw::EditLock::Holder{QStringLiteral("Ann\u00E9"), QStringLiteral("x"), 1, {}}},
        {"an office suite's lock", ",ann,x,02.01.2027 10:42,file:///home/ann/.config;", std::nullopt},
        {"empty", "", std::nullopt},
        {"no process", "Tavro edit lock\nuser=ann\nhost=x\n", std::nullopt},
        {"process 0", "Tavro edit lock\nuser=ann\nhost=x\npid=0\n", std::nullopt},
        {"a process past its range", "Tavro edit lock\nuser=ann\nhost=x\npid=99999999999\n", std::nullopt},
        {"a signed process", "Tavro edit lock\nuser=ann\nhost=x\npid=+12\n", std::nullopt},
        {"a key twice", "Tavro edit lock\nuser=ann\nuser=ben\nhost=x\npid=12\n", std::nullopt},
        {"a control character", "Tavro edit lock\nuser=a\x07nn\nhost=x\npid=12\n", std::nullopt},
        {"a line without a key", "Tavro edit lock\nann\nhost=x\npid=12\n", std::nullopt},
        {"no UTF-8", "Tavro edit lock\nuser=\xE9\nhost=x\npid=12\n", std::nullopt},
        {"past its cap", "Tavro edit lock\nuser=ann\nhost=x\npid=12\n" + QByteArray(4096, '\n'), std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<fw::EditLock::Holder> read = fw::EditLock::holderOf(row.text);
        EXPECT_EQ(read.has_value(), row.holder.has_value());
        if (read && row.holder) {
            EXPECT_EQ(*read, *row.holder);
            EXPECT_EQ(fw::EditLock::holderOf(fw::EditLock::textOf(*read)), read) << "what is read writes the same";
        }
    }
}

TEST_F(EditLockTest, ALockTakenIsThisProgramsUntilItGoes) {
    const QString path = file(QStringLiteral("Holidays.tgrid"));
    std::unique_ptr<fw::EditLock> lock = fw::EditLock::take(path);
    ASSERT_NE(lock, nullptr);
    const std::optional<fw::EditLock::Holder> written = fw::EditLock::holderOf(lockFileBytes(lock->path()));
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->pid, qint64(::getpid()));
    EXPECT_EQ(written->user, fw::EditLock::thisProgram().user);
    EXPECT_FALSE(written->user.isEmpty());
    EXPECT_EQ(written->host, fw::EditLock::thisProgram().host);
    EXPECT_TRUE(written->since.isValid());
    EXPECT_FALSE(fw::EditLock::heldByAnother(path).has_value()) << "this program's own lock is nobody else's";
    QString why;
    EXPECT_EQ(fw::EditLock::take(path, &why), nullptr) << "held already";
    // Nothing of its making is left beside it but the lock.
    EXPECT_EQ(QDir(tmp_.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral(".~tavro-lock.Holidays.tgrid#"), QStringLiteral("Holidays.tgrid")}));
    const QString lockPath = lock->path();
    lock.reset();
    EXPECT_FALSE(QFileInfo::exists(lockPath));
}

// A lock's calls are made by a process of its own, which holds the lock
// file open and its flock: the program holds no descriptor of it, another
// program finds it held by this one, and it goes as the lock goes; once
// that process is killed its flock is free, and another's file put in the
// lock's place stays as the lock goes.
TEST_F(EditLockTest, ALockIsHeldByAProcessOfItsOwnThatTheLockEndsWith) {
    enum class End { Released, ItsProcessKilled, ReplacedThenReleased };
    const struct {
        const char* name;
        End end;
    } rows[] = {
        {"released", End::Released},
        {"its process killed", End::ItsProcessKilled},
        {"another's file in its place, then released", End::ReplacedThenReleased},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = file(QStringLiteral("Holidays.tgrid"));
        std::unique_ptr<fw::EditLock> lock = fw::EditLock::take(path);
        ASSERT_NE(lock, nullptr);
        const QString lockPath = lock->path();
        const std::vector<pid_t> holders = tvtest::othersHolding(lockPath);
        ASSERT_EQ(holders.size(), 1u) << "one process of the lock's own holds it";
        EXPECT_FALSE(tvtest::openIn("self", lockPath));
        EXPECT_FALSE(tvtest::freeToLock(lockPath));
        EXPECT_EQ(askedByAnother(path, ::getpid()), 'p');
        EXPECT_FALSE(fw::EditLock::heldByAnother(path).has_value()) << "this program's own lock is nobody else's";
        switch (row.end) {
        case End::Released:
            lock.reset();
            EXPECT_FALSE(QFileInfo::exists(lockPath));
            break;
        case End::ItsProcessKilled:
            ASSERT_EQ(::kill(holders.front(), SIGKILL), 0);
            while (!tvtest::freeToLock(lockPath))
                ::usleep(1000);
            EXPECT_TRUE(QFileInfo::exists(lockPath)) << "nobody was left to remove it";
            lock.reset();
            ASSERT_TRUE(QFile::remove(lockPath));
            break;
        case End::ReplacedThenReleased: {
            const QString other = tmp_.path() + QStringLiteral("/other");
            writeLockFixture(other, "another's");
            ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(lockPath).constData()), 0);
            lock.reset();
            EXPECT_EQ(lockFileBytes(lockPath), QByteArray("another's"));
            ASSERT_TRUE(QFile::remove(lockPath));
            break;
        }
        }
        // Its process ends with it.
        while (::kill(holders.front(), 0) == 0)
            ::usleep(1000);
    }
}

// Another program holds the lock: it is named with its user, host, process
// and time, and not taken. Killed with kill -9, it leaves its lock file,
// which then names nobody and is taken over.
TEST_F(EditLockTest, AnotherProgramsLockIsNamedAndOnceItIsKilledTakenOver) {
    const QString path = file(QStringLiteral("Holidays.tgrid"));
    const std::unique_ptr<tvtest::OtherProgram> other = holding(path);
    const std::optional<fw::EditLock::Holder> held = fw::EditLock::heldByAnother(path);
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(*held, (fw::EditLock::Holder{fw::EditLock::thisProgram().user, fw::EditLock::thisProgram().host,
                                           qint64(other->pid()), otherSince()}));
    QString why;
    EXPECT_EQ(fw::EditLock::take(path, &why), nullptr);
    EXPECT_TRUE(why.contains(QString::number(other->pid()))) << qPrintable(why);

    other->kill();
    const QString lockPath = fw::EditLock::pathFor(path);
    ASSERT_TRUE(QFileInfo::exists(lockPath)) << "a kill -9 leaves the lock file";
    EXPECT_FALSE(fw::EditLock::heldByAnother(path).has_value());
    const std::unique_ptr<fw::EditLock> mine = fw::EditLock::take(path);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(fw::EditLock::holderOf(lockFileBytes(lockPath))->pid, qint64(::getpid()));
}

// Two programs that find one left-over lock take it over at the same
// moment: one of them has it.
TEST_F(EditLockTest, OfTwoProgramsTakingOverOneLeftOverLockOneHasIt) {
    const QString path = file(QStringLiteral("Holidays.tgrid"));
    writeLockFixture(fw::EditLock::pathFor(path),
                      fw::EditLock::textOf({QStringLiteral("ann"), fw::EditLock::thisProgram().host, 2147483000, {}}));
    expectOneOfTwoTakes(path, 20);
}

TEST_F(EditLockTest, ALockOfAnotherHostIsBelievedAndWhatIsNoLockOfOursIsReplaced) {
    const QString path = file(QStringLiteral("Holidays.tgrid"));
    const QString lockPath = fw::EditLock::pathFor(path);
    const fw::EditLock::Holder far{QStringLiteral("ben"), QStringLiteral("far-away-host"), 77, otherSince()};
    writeLockFixture(lockPath, fw::EditLock::textOf(far));
    EXPECT_EQ(fw::EditLock::heldByAnother(path), far) << "its program cannot be seen from here";
    QString why;
    EXPECT_EQ(fw::EditLock::take(path, &why), nullptr);
    EXPECT_TRUE(why.contains(QStringLiteral("far-away-host"))) << qPrintable(why);

    writeLockFixture(lockPath, "something of somebody else's, held by nobody");
    EXPECT_FALSE(fw::EditLock::heldByAnother(path).has_value());
    EXPECT_NE(fw::EditLock::take(path), nullptr);
}

TEST_F(EditLockTest, AFolderThatTakesNoFileIsSaidInWords) {
    QString why;
    const QString status = QStringLiteral("/proc/%1/status").arg(::getpid());
    EXPECT_EQ(fw::EditLock::take(status, &why), nullptr);
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(fw::EditLock::heldByAnother(status).has_value());
    // A folder in the lock's place.
    const QString path = file(QStringLiteral("Holidays.tgrid"));
    ASSERT_TRUE(QDir().mkpath(fw::EditLock::pathFor(path)));
    why.clear();
    EXPECT_EQ(fw::EditLock::take(path, &why), nullptr);
    EXPECT_FALSE(why.isEmpty());
}

// A file system that gives no file a second name (link EPERM), renames
// none without replacing (EINVAL) and sets no modes (ENOSYS), as a FAT or
// exFAT stick through FUSE answers: the lock is made under its name, held,
// and seen by the next program; of two programs taking it at once one has
// it; it goes with its holder.
TEST_F(EditLockTest, OnAFileSystemOfFewCallsTheLockIsMadeUnderItsName) {
    const tvtest::FewCallsDisk fat;
    const QString path = file(QStringLiteral("Holidays.tgrid"));
    fw::EditLock::Refusal refusal = fw::EditLock::Refusal::Held;
    QString why;
    std::unique_ptr<fw::EditLock> lock = fw::EditLock::take(path, &why, &refusal);
    ASSERT_NE(lock, nullptr) << qPrintable(why);
    EXPECT_EQ(refusal, fw::EditLock::Refusal::None);
    EXPECT_EQ(lock->path(), fw::EditLock::pathFor(path));
    const std::optional<fw::EditLock::Holder> written = fw::EditLock::holderOf(lockFileBytes(lock->path()));
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->pid, qint64(::getpid()));
    EXPECT_EQ(askedByAnother(path, ::getpid()), 'p') << "the next program is asked";
    EXPECT_TRUE(madeFiles().isEmpty()) << qPrintable(madeFiles().join(u' '));
    const QString lockPath = lock->path();
    lock.reset();
    EXPECT_FALSE(QFileInfo::exists(lockPath));

    // Two programs at once (each with the same failing calls): one has it.
    expectOneOfTwoTakes(path, 10);
    // The last winner was killed: its lock is taken over.
    EXPECT_NE(fw::EditLock::take(path), nullptr);
    EXPECT_TRUE(madeFiles().isEmpty()) << qPrintable(madeFiles().join(u' '));
}

// A disk of few calls that refuses even a new file under the lock's name
// (full, read-only or not this user's to write there, while the folder
// says it takes files): no lock, the take says why in the system's words
// and that the folder takes files (so the window tells of it), nothing is
// left beside the file, and nobody is taken to hold it. Once the disk
// takes names again the lock is made.
TEST_F(EditLockTest, WhereTheDiskRefusesEveryNewNameNoLockIsMadeAndTheTakeSaysWhy) {
    const QString path = file(QStringLiteral("Holidays.tgrid"));
    for (const int error : {EACCES, EROFS, ENOSPC}) {
        SCOPED_TRACE(fw::systemReason(error).toStdString());
        const tvtest::FewCallsDisk refusing(error);
        fw::EditLock::Refusal refusal = fw::EditLock::Refusal::None;
        QString why;
        EXPECT_EQ(fw::EditLock::take(path, &why, &refusal), nullptr);
        EXPECT_EQ(refusal, fw::EditLock::Refusal::NotMade);
        EXPECT_EQ(why, fw::systemReason(error));
        EXPECT_FALSE(QFileInfo(fw::EditLock::pathFor(path)).exists());
        EXPECT_EQ(QDir(tmp_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("Holidays.tgrid")});
        EXPECT_FALSE(fw::EditLock::heldByAnother(path).has_value());
    }
    const tvtest::FewCallsDisk fat;
    EXPECT_NE(fw::EditLock::take(path), nullptr);
}

// A folder, a link (to a file or to nothing), a pipe or another user's
// file of other words in the lock's place: nothing is taken over or
// removed, the take says why, and every program takes the place for the
// lock of someone unknown.
TEST_F(EditLockTest, WhatStandsInTheLocksPlaceAndIsNoLockIsSomeoneUnknowns) {
    const QString path = file(QStringLiteral("Holidays.tgrid"));
    const QString lockPath = fw::EditLock::pathFor(path);
    const QByteArray lock = QFile::encodeName(lockPath);
    const bool root = ::geteuid() == 0;
    const struct {
        const char* name;
        std::function<void()> make;
        bool needsRoot;
    } rows[] = {
        {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(lockPath)); }, false},
        {"a link to a file", [&] { ASSERT_TRUE(QFile::link(path, lockPath)); }, false},
        {"a link to nothing", [&] { ASSERT_TRUE(QFile::link(tmp_.path() + QStringLiteral("/none"), lockPath)); }, false},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(lock.constData(), 0600), 0); }, false},
        {"another user's file", [&] {
             writeLockFixture(lockPath, "somebody else's words");
             ASSERT_EQ(::chown(lock.constData(), 54321, 54321), 0);
         }, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.needsRoot && !root)
            continue;
        row.make();
        const std::optional<fw::EditLock::Holder> held = fw::EditLock::heldByAnother(path);
        ASSERT_TRUE(held.has_value());
        EXPECT_EQ(*held, fw::EditLock::Holder{});
        EXPECT_EQ(askedByAnother(path), 'u');
        QString why;
        fw::EditLock::Refusal refusal = fw::EditLock::Refusal::None;
        EXPECT_EQ(fw::EditLock::take(path, &why, &refusal), nullptr);
        EXPECT_EQ(refusal, fw::EditLock::Refusal::PlaceTaken);
        EXPECT_FALSE(why.isEmpty());
        struct stat there {};
        EXPECT_EQ(::lstat(lock.constData(), &there), 0) << "what stands there stays";
        EXPECT_EQ(QFile(path).size(), qint64(sizeof "the file's bytes" - 1));
        if (S_ISDIR(there.st_mode))
            ASSERT_TRUE(QDir(lockPath).removeRecursively());
        else
            ASSERT_EQ(::unlink(lock.constData()), 0);
    }
    // This user's own file of other words, held by nobody, is left over.
    writeLockFixture(lockPath, "an old thing of this user's");
    EXPECT_FALSE(fw::EditLock::heldByAnother(path).has_value());
    EXPECT_NE(fw::EditLock::take(path), nullptr);
}

// Two names of one file (hard links, in one folder and in two): another
// program that holds one name is found from the other, and once it has
// gone the other name's lock is taken. Each program runs in runtime and
// temporary folders of its own, as programs of two sessions do: the lock
// by identity is where both find it. A file of one name has no lock by
// its identity.
TEST_F(EditLockTest, EveryHardLinkOfAFileFindsTheLockOfAnother) {
    const QString real = file(QStringLiteral("Holidays.tgrid"));
    EXPECT_EQ(fw::EditLock::identityPathFor(real), QString()) << "one name";
    ASSERT_TRUE(QDir().mkpath(tmp_.path() + QStringLiteral("/elsewhere")));
    const QString beside = tmp_.path() + QStringLiteral("/Copy.tgrid");
    const QString elsewhere = tmp_.path() + QStringLiteral("/elsewhere/Holidays.tgrid");
    ASSERT_EQ(::link(QFile::encodeName(real).constData(), QFile::encodeName(beside).constData()), 0);
    ASSERT_EQ(::link(QFile::encodeName(real).constData(), QFile::encodeName(elsewhere).constData()), 0);
    EXPECT_FALSE(fw::EditLock::identityPathFor(real).isEmpty());
    EXPECT_EQ(fw::EditLock::identityPathFor(beside), fw::EditLock::identityPathFor(real));
    EXPECT_EQ(fw::EditLock::identityPathFor(elsewhere), fw::EditLock::identityPathFor(real));
    const QString holderRuntime = tmp_.path() + QStringLiteral("/holder-run");
    const QString askerRuntime = tmp_.path() + QStringLiteral("/asker-run");
    tvtest::OtherProgram seen([&](tvtest::OtherProgram::Talk&) {
        tvtest::runIn(holderRuntime);
        return fw::EditLock::identityPathFor(elsewhere) == fw::EditLock::identityPathFor(real) ? 0 : 1;
    });
    EXPECT_EQ(seen.wait(), 0) << "another session finds the same lock by identity";
    for (const QString& other : {beside, elsewhere}) {
        SCOPED_TRACE(qPrintable(other));
        const std::unique_ptr<tvtest::OtherProgram> holder = holding(real, holderRuntime);
        const std::optional<fw::EditLock::Holder> held = fw::EditLock::heldByAnother(other);
        ASSERT_TRUE(held.has_value());
        EXPECT_EQ(held->pid, qint64(holder->pid()));
        EXPECT_EQ(held->since, otherSince());
        QString why;
        fw::EditLock::Refusal refusal = fw::EditLock::Refusal::None;
        EXPECT_EQ(fw::EditLock::take(other, &why, &refusal), nullptr);
        EXPECT_EQ(refusal, fw::EditLock::Refusal::Held);
        EXPECT_TRUE(why.contains(QString::number(holder->pid()))) << qPrintable(why);
        EXPECT_FALSE(QFileInfo::exists(fw::EditLock::pathFor(other))) << "no lock by name is left of the refusal";
        // The lock by name stays where it always was, for the name taken.
        EXPECT_EQ(fw::EditLock::holderOf(lockFileBytes(fw::EditLock::pathFor(real)))->pid, qint64(holder->pid()));
        holder->kill();
        std::unique_ptr<fw::EditLock> mine = fw::EditLock::take(other);
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(askedByAnother(real, ::getpid(), askerRuntime), 'p');
        mine.reset();
        EXPECT_FALSE(QFileInfo::exists(fw::EditLock::identityPathFor(real))) << "the lock by identity goes with it";
        EXPECT_EQ(askedByAnother(real, 0, askerRuntime), 'a');
    }
}

TEST_F(EditLockTest, WhatATakeCutShortLeftInTheHostsLockFolderIsSweptAtTheNextTake) {
    const QString real = file(QStringLiteral("Holidays.tgrid"));
    const QString beside = tmp_.path() + QStringLiteral("/Copy.tgrid");
    ASSERT_EQ(::link(QFile::encodeName(real).constData(), QFile::encodeName(beside).constData()), 0);
    const QString identity = fw::EditLock::identityPathFor(real);
    if (identity.isEmpty())
        GTEST_SKIP() << "this host has no shared folder of lock files";
    const QString folder = QFileInfo(identity).path();
    // Names of this run's own, so that no other run's files are touched.
    const QString tag = QString::number(::getpid(), 36).right(4).rightJustified(4, QLatin1Char('0'));
    const QString left = folder + QStringLiteral("/.tavro-new-Lf") + tag;
    const QString stillMade = folder + QStringLiteral("/.tavro-new-Hd") + tag;
    const auto removeBoth = qScopeGuard([&] {
        QFile::remove(left);
        QFile::remove(stillMade);
    });
    tvtest::writeFile(folder, QFileInfo(left).fileName(), "a take cut short");
    tvtest::writeFile(folder, QFileInfo(stillMade).fileName(), "a take under way");
    const int held = ::open(QFile::encodeName(stillMade).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    const auto closeHeld = qScopeGuard([held] { ::close(held); });
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    std::unique_ptr<fw::EditLock> mine = fw::EditLock::take(beside);
    ASSERT_NE(mine, nullptr);
    EXPECT_FALSE(QFileInfo::exists(left)) << "left over by a take cut short";
    EXPECT_TRUE(QFileInfo::exists(stillMade)) << "still being made by another take";
    EXPECT_TRUE(QFileInfo::exists(identity));
}

// A lock whose flock is free names a process of this host: it is left over
// only once that process is gone or runs another program than this one (its
// number given to another since); a live program of this kind holds it,
// as one does that holds it through another mount of a FUSE file system,
// whose flock is not seen from here.
TEST_F(EditLockTest, AFreeLockOfThisHostIsLeftOverOnlyOnceItsProgramIsGone) {
    const QString path = file(QStringLiteral("Holidays.tgrid"));
    const QString lockPath = fw::EditLock::pathFor(path);
    tvtest::OtherProgram alike([](tvtest::OtherProgram::Talk& talk) {
        talk.tell('r');
        talk.wait();
        return 0;
    });
    ASSERT_EQ(alike.heard(), 'r');
    QProcess unlike;
    unlike.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    ASSERT_TRUE(unlike.waitForStarted(-1)) << "sleep runs here";
    const struct {
        const char* name;
        qint64 pid;
        bool held;
    } rows[] = {
        {"a program of this kind that runs", qint64(alike.pid()), true},
        {"a process of another program", qint64(unlike.processId()), false},
        {"a process that is gone", 2147483000, false},
    };
    const QString host = fw::EditLock::thisProgram().host;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        writeLockFixture(lockPath, fw::EditLock::textOf({QStringLiteral("ann"), host, row.pid, otherSince()}));
        const std::optional<fw::EditLock::Holder> held = fw::EditLock::heldByAnother(path);
        EXPECT_EQ(held.has_value(), row.held);
        if (held) {
            EXPECT_EQ(held->pid, row.pid);
        }
        QString why;
        std::unique_ptr<fw::EditLock> taken = fw::EditLock::take(path, &why);
        EXPECT_EQ(taken == nullptr, row.held) << qPrintable(why);
        if (row.held) {
            EXPECT_TRUE(why.contains(QString::number(row.pid))) << qPrintable(why);
        } else {
            EXPECT_EQ(fw::EditLock::holderOf(lockFileBytes(lockPath))->pid, qint64(::getpid()));
        }
    }
    unlike.kill();
    unlike.waitForFinished(-1);
}

// One folder mounted twice through FUSE (bindfs): a program that holds a
// file through one mount, in runtime folders of its own, holds it for a
// program that opens it through the other, although that one's flock of
// the lock file is free; once the holder is killed its lock is taken over.
TEST_F(EditLockTest, ALockHeldThroughOneMountIsHeldThroughAnother) {
    const QString source = tmp_.path() + QStringLiteral("/share");
    const QString first = tmp_.path() + QStringLiteral("/first");
    const QString second = tmp_.path() + QStringLiteral("/second");
    ASSERT_TRUE(QDir().mkpath(source));
    writeLockFixture(source + QStringLiteral("/Holidays.tgrid"), "the file's bytes");
    tvtest::BindMounts mounts(source, {first, second});
    if (!mounts.skipped().isEmpty())
        GTEST_SKIP() << qPrintable(mounts.skipped());
    const QString there = first + QStringLiteral("/Holidays.tgrid");
    const QString here = second + QStringLiteral("/Holidays.tgrid");
    const std::unique_ptr<tvtest::OtherProgram> holder = holding(there, tmp_.path() + QStringLiteral("/holder-run"));
    ASSERT_TRUE(QFileInfo::exists(fw::EditLock::pathFor(here))) << "the lock is seen through the other mount";
    {
        const QByteArray lock = QFile::encodeName(fw::EditLock::pathFor(here));
        const int fd = ::open(lock.constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0) << "the holder's flock is not seen through the other mount";
        ::close(fd);
    }
    const std::optional<fw::EditLock::Holder> held = fw::EditLock::heldByAnother(here);
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(held->pid, qint64(holder->pid()));
    QString why;
    fw::EditLock::Refusal refusal = fw::EditLock::Refusal::None;
    EXPECT_EQ(fw::EditLock::take(here, &why, &refusal), nullptr);
    EXPECT_EQ(refusal, fw::EditLock::Refusal::Held);
    EXPECT_TRUE(why.contains(QString::number(holder->pid()))) << qPrintable(why);
    EXPECT_EQ(fw::EditLock::holderOf(lockFileBytes(fw::EditLock::pathFor(here)))->pid, qint64(holder->pid()));

    holder->kill();
    EXPECT_FALSE(fw::EditLock::heldByAnother(here).has_value());
    std::unique_ptr<fw::EditLock> mine = fw::EditLock::take(here);
    ASSERT_NE(mine, nullptr);
    // Looked at in the shared folder itself: a mount may show what it
    // looked up a moment ago.
    const QString inShare = fw::EditLock::pathFor(source + QStringLiteral("/Holidays.tgrid"));
    EXPECT_EQ(fw::EditLock::holderOf(lockFileBytes(inShare))->pid, qint64(::getpid()));
    mine.reset();
    EXPECT_FALSE(QFileInfo::exists(inShare));
}

} // namespace
