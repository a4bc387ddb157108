// The lock file beside a file open for editing: its name (a short one for
// a name the folder could not take with the lock's words around it), its
// text, and who holds it: another program that runs, named; one killed with
// kill -9, its lock left over and taken over; one of another host,
// believed; a folder that takes no file, said in words.
#include "framework/core/Clock.h"
#include "framework/core/EditLock.h"

#include "support/HeldElsewhere.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
    static std::unique_ptr<tvtest::OtherProgram> holding(const QString& path) {
        auto other = tvtest::holdingEditLock(path, otherSince());
        EXPECT_EQ(other->heard(), 't');
        return other;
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
    const auto taker = [&] {
        return std::make_unique<tvtest::OtherProgram>([path](tvtest::OtherProgram::Talk& talk) {
            talk.wait();
            const std::unique_ptr<fw::EditLock> lock = fw::EditLock::take(path);
            talk.tell(lock ? 't' : 'n');
            talk.wait();
            return 0;
        });
    };
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const auto first = taker();
        const auto second = taker();
        first->say('g');
        second->say('g');
        const char a = first->heard();
        const char b = second->heard();
        EXPECT_EQ(int(a == 't') + int(b == 't'), 1) << a << b;
        // Killed, the winner leaves its lock over for the next round.
    }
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

} // namespace
