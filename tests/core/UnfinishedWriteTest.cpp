// A save written in place (a file of two names) killed at each point of
// its write, then mended as the next start mends it (repairAll) or as the
// open of the file does (repairOf, by its other name): the file is the old
// content or the new, whole, what the old content was put back over is
// kept aside and named, the words say what was done, and the record goes
// only once they are told. A file changed since by another program, or
// one on a disk now known by another number, is left as it is.
#include "framework/core/CallsAside.h"
#include "framework/core/Digest.h"
#include "framework/core/FolderItem.h"
#include "framework/core/PrivateFile.h"
#include "framework/core/UnfinishedWrite.h"

#include "support/FewCallsDisk.h"
#include "support/KilledWrite.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

using Point = fw::UnfinishedWrite::Point;

QByteArray patterned(qsizetype size, char seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(seed + (i * 7 + i / 4096) % 23);
    return bytes;
}

class UnfinishedWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        records_ = tmp_.filePath(QStringLiteral("kept work"));
        files_ = tmp_.filePath(QStringLiteral("my files é"));
        ASSERT_TRUE(QDir().mkpath(files_));
        fw::UnfinishedWrite::setFolders({records_}, [](const QString& f) { return QDir().mkpath(f); });
        // The search for a file's other names goes through the home folder
        // too: this test's own, not the one the tests that run beside it
        // share, whose files may have a removed file's inode number again.
        home_ = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(tmp_.path()));
    }
    void TearDown() override {
        qputenv("HOME", home_);
        fw::UnfinishedWrite::setFolders({});
    }

    // A file of two names holding `old`; its first name.
    QString twoNames(const QByteArray& old) {
        const QString file = tvtest::writeFile(files_, QStringLiteral("grid.tgrid"), old);
        EXPECT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(other()).constData()), 0);
        return file;
    }
    QString other() const { return files_ + QStringLiteral("/other name.tgrid"); }
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unread");
    }
    static QStringList entries(const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    QStringList records() const { return entries(records_).filter(QStringLiteral(".tavro-write-")); }
    QStringList copiesBeside() const { return entries(files_).filter(QStringLiteral(".tavro-old-")); }
    QStringList asidesBeside() const { return entries(files_).filter(QStringLiteral(".tavro-cut-")); }
    QString recordPath() const { return records_ + QLatin1Char('/') + records().value(0); }

    // The one record left, changed by `change` and written back with its
    // time as it was (the time up to which its writer vouched for the
    // file); `firstKind` writes it as the first kind of record, which
    // knew a file by its device number alone.
    void rewriteRecord(const std::function<void(fw::UnfinishedWrite::Record&)>& change, bool firstKind = false) {
        ASSERT_EQ(records().size(), 1);
        const QByteArray path = QFile::encodeName(recordPath());
        struct stat st {};
        ASSERT_EQ(::stat(path.constData(), &st), 0);
        std::optional<fw::UnfinishedWrite::Record> r = fw::UnfinishedWrite::readRecord(read(recordPath()));
        ASSERT_TRUE(r.has_value());
        change(*r);
        QByteArray text = fw::UnfinishedWrite::recordText(*r);
        if (firstKind) {
            QList<QByteArray> lines = text.split('\n');
            ASSERT_TRUE(lines[3].startsWith("volume "));
            lines.removeAt(3);
            lines[0] = "tavro write in place 1";
            text = lines.join('\n');
        }
        QFile f(recordPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(text), text.size());
        f.close();
        const struct timespec times[2] = {st.st_mtim, st.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
    }
    // Waits until the file system's clock is past the record's time, up to
    // which its writer vouched for any change of the file: a change from now
    // on is another's. The times a file system gives a change lag the
    // system's clock a little: a file of the test's own, changed, tells.
    void pastTheRecordsTime() const {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(recordPath()).constData(), &st), 0);
        const QByteArray probe = QFile::encodeName(tmp_.filePath(QStringLiteral("clock probe")));
        for (;;) {
            const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::write(fd, "t", 1), 1);
            struct stat changed {};
            ASSERT_EQ(::fstat(fd, &changed), 0);
            ::close(fd);
            if (changed.st_ctim.tv_sec > st.st_mtim.tv_sec
                || (changed.st_ctim.tv_sec == st.st_mtim.tv_sec && changed.st_ctim.tv_nsec > st.st_mtim.tv_nsec))
                return;
            ::usleep(10'000);
        }
    }
    // A save of 2 MiB over the file killed once half of it is written.
    static void killHalfWay(const QString& file) {
        QString why;
        ASSERT_TRUE(tvtest::killWriteAt(file, patterned(2 << 20, 'A'), {Point::PieceWritten, 1 << 20}, why))
            << why.toStdString();
    }
    // Writes the bytes over the file where it stands (its inode kept), as
    // cp or an editor that writes in place does.
    static void writeInPlace(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    void removeAll() {
        for (const QString& name : entries(files_))
            QFile::remove(files_ + QLatin1Char('/') + name);
    }

    QTemporaryDir tmp_;
    QByteArray home_;
    QString records_;
    QString files_;
    const QStringList bothNames_{QStringLiteral("grid.tgrid"), QStringLiteral("other name.tgrid")};
};

TEST_F(UnfinishedWriteTest, AWriteInPlaceKilledAtAnyPointIsMendedAndToldOf) {
    const QByteArray old = patterned(3 << 20, 'a');
    const struct {
        const char* name;
        tvtest::KillPoint at;
        qsizetype freshSize;
        bool keepsNew;
        bool putBack;
        const char* says;
    } rows[] = {
        {"while the copy is begun", {Point::CopyBegun}, 5 << 20, false, false, "had not yet changed the file"},
        {"once the copy is whole", {Point::CopyWhole}, 5 << 20, false, false, "holds what it held before that save"},
        {"a third of the new bytes written", {Point::PieceWritten, (5 << 20) / 3}, 5 << 20, false, true,
         "is put back"},
        {"part of shorter new bytes written", {Point::PieceWritten, 1 << 20}, 2 << 20, false, true, "is put back"},
        {"every byte written, not yet recorded", {Point::AllWritten}, 5 << 20, false, true, "is put back"},
        {"shorter bytes written and cut to them", {Point::AllWritten}, 2 << 20, false, true, "is put back"},
        {"the new bytes recorded whole", {Point::NewRecorded}, 5 << 20, true, false, "holds what that save wrote"},
    };
    // The open's worker mends through the child that makes its calls: its
    // looks at the file's disk go there, the records stay this process's.
    enum class When { AtStart, AtOpen, AtOpenThroughAChild };
    for (const auto& row : rows) {
        for (const When when : {When::AtStart, When::AtOpen, When::AtOpenThroughAChild}) {
            SCOPED_TRACE(row.name);
            SCOPED_TRACE(when == When::AtStart  ? "mended at the start"
                             : when == When::AtOpen ? "mended at the open of its other name"
                                                    : "mended at the open of its other name, through a child");
            const bool atStart = when == When::AtStart;
            const QByteArray fresh = patterned(row.freshSize, 'A');
            const QString file = twoNames(old);
            QString why;
            ASSERT_TRUE(tvtest::killWriteAt(file, fresh, row.at, why)) << why.toStdString();
            // Killed, it left its record beside the kept work.
            ASSERT_EQ(records().size(), 1);
            const QByteArray cut = read(file);
            // Made once the killed writer is gone: a process forked meanwhile
            // would take this thread's child for its own.
            std::optional<fw::CallsAside> aside;
            if (when == When::AtOpenThroughAChild) {
                aside.emplace();
                ASSERT_NE(fw::CallsAside::childOfThisThread(), 0) << "no child process was had";
            }
            const auto look = [&] {
                return atStart ? fw::UnfinishedWrite::repairAll() : fw::UnfinishedWrite::repairOf(other());
            };
            const QList<fw::UnfinishedWrite::Repair> done = look();
            ASSERT_EQ(done.size(), 1);
            EXPECT_TRUE(done[0].mended);
            EXPECT_EQ(done[0].file, file);
            EXPECT_TRUE(done[0].words.contains(QStringLiteral("A save of \u201C%1\u201D was cut short").arg(file)))
                << done[0].words.toStdString();
            EXPECT_TRUE(done[0].words.contains(QString::fromLatin1(row.says))) << done[0].words.toStdString();
            const QByteArray expected = row.keepsNew ? fresh : old;
            EXPECT_TRUE(read(file) == expected);
            EXPECT_TRUE(read(other()) == expected);
            // What the old bytes went over is kept aside, whole, and named.
            const QStringList asides = asidesBeside();
            ASSERT_EQ(asides.size(), row.putBack ? 1 : 0);
            if (row.putBack) {
                const QString aside = files_ + QLatin1Char('/') + asides.first();
                EXPECT_EQ(done[0].copy, aside);
                EXPECT_TRUE(done[0].words.contains(aside)) << done[0].words.toStdString();
                EXPECT_TRUE(read(aside) == cut);
            } else {
                EXPECT_TRUE(done[0].copy.isEmpty());
            }
            // A start ended before its words were shown: the next look finds
            // the record and says the same again, and changes nothing.
            EXPECT_EQ(records().size(), 1);
            const QList<fw::UnfinishedWrite::Repair> again = look();
            ASSERT_EQ(again.size(), 1);
            EXPECT_EQ(again[0].words, done[0].words);
            EXPECT_EQ(again[0].copy, done[0].copy);
            EXPECT_TRUE(read(file) == expected);
            EXPECT_EQ(asidesBeside(), asides);
            // Told: the record goes, and the copy of the old bytes with it.
            fw::UnfinishedWrite::told(again);
            EXPECT_EQ(entries(files_), asides + bothNames_);
            EXPECT_TRUE(records().isEmpty());
            EXPECT_TRUE(fw::UnfinishedWrite::repairAll().isEmpty()) << "mended once";
            removeAll();
        }
    }
}

TEST_F(UnfinishedWriteTest, ALookCutShortAfterItKeptTheFileAsideGoesOnFromThere) {
    // A start killed after it kept the file aside, before it put the old
    // bytes back: the next one puts them back over the same bytes, keeps no
    // second copy of them, and names the first.
    const QByteArray old = patterned(1 << 20, 'a');
    const QString file = twoNames(old);
    killHalfWay(file);
    const QByteArray cut = read(file);
    const QString aside = tvtest::writeFile(files_, QStringLiteral(".tavro-cut-Kept01"), cut);
    rewriteRecord([&](fw::UnfinishedWrite::Record& r) {
        r.asides << fw::UnfinishedWrite::Record::Aside{QFile::encodeName(aside), cut.size(), fw::digestOf({cut})};
    });
    const QList<fw::UnfinishedWrite::Repair> done = fw::UnfinishedWrite::repairAll();
    ASSERT_EQ(done.size(), 1);
    EXPECT_TRUE(done[0].mended) << done[0].words.toStdString();
    EXPECT_TRUE(done[0].words.contains(QStringLiteral("is put back"))) << done[0].words.toStdString();
    EXPECT_TRUE(done[0].words.contains(aside)) << done[0].words.toStdString();
    EXPECT_TRUE(read(file) == old);
    EXPECT_EQ(asidesBeside(), QStringList{QStringLiteral(".tavro-cut-Kept01")});
    fw::UnfinishedWrite::told(done);
    EXPECT_TRUE(records().isEmpty());
    EXPECT_TRUE(copiesBeside().isEmpty());
}

TEST_F(UnfinishedWriteTest, ALookKilledInsideItsPutBackIsFinishedByTheNextAndNamesWhatTheFileHeld) {
    // A start killed while it put the old bytes back leaves a mix of them
    // and what the save left: the next start puts them back over that mix,
    // keeps no copy of it, and names the copy the first start kept, what
    // the file really held. Killed before the first piece, after it, and in
    // two starts one after the other.
    const QByteArray old = patterned(3 << 20, 'a');
    const struct {
        const char* name;
        QList<qint64> killedAfter;   // the pieces put back when each start is killed
    } rows[] = {
        {"killed as it begins to put back", {0}},
        {"killed a piece in", {1}},
        {"killed two pieces in", {2}},
        {"two starts killed, the second further in", {1, 2}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = twoNames(old);
        QString why;
        ASSERT_TRUE(tvtest::killWriteAt(file, patterned(5 << 20, 'A'), {Point::PieceWritten, (5 << 20) / 3}, why))
            << why.toStdString();
        const QByteArray cut = read(file);
        for (const qint64 pieces : row.killedAfter) {
            tvtest::StoppedWrite look = tvtest::stopChildAt(
                [&](const std::function<void()>& stop) {
                    fw::UnfinishedWrite::setTestHook([&](Point point, qint64 written) {
                        if (point == Point::PuttingBack && written == pieces)
                            stop();
                    });
                    fw::UnfinishedWrite::repairAll();
                    return 0;
                },
                why);
            ASSERT_GE(look.pid, 0) << why.toStdString();
            ASSERT_TRUE(tvtest::killStopped(look));
        }
        if (row.killedAfter.last() > 0) {
            EXPECT_FALSE(read(file) == cut) << "the kill came after a piece was put back";
        }
        const QList<fw::UnfinishedWrite::Repair> done = fw::UnfinishedWrite::repairAll();
        ASSERT_EQ(done.size(), 1);
        EXPECT_TRUE(done[0].mended) << done[0].words.toStdString();
        EXPECT_TRUE(done[0].words.contains(QStringLiteral("is put back"))) << done[0].words.toStdString();
        EXPECT_TRUE(read(file) == old);
        // One copy kept aside, of what the file held, and it is the one named.
        const QStringList asides = asidesBeside();
        ASSERT_EQ(asides.size(), 1) << qPrintable(asides.join(u' '));
        const QString aside = files_ + QLatin1Char('/') + asides.first();
        EXPECT_TRUE(read(aside) == cut);
        EXPECT_EQ(done[0].copy, aside);
        EXPECT_TRUE(done[0].words.contains(aside)) << done[0].words.toStdString();
        fw::UnfinishedWrite::told(done);
        EXPECT_EQ(entries(files_), asides + bothNames_);
        EXPECT_TRUE(records().isEmpty());
        removeAll();
    }
}

TEST_F(UnfinishedWriteTest, ARecordOfSeveralCopiesAsideNamesTheFirstAndLetsTheMixesGo) {
    // A record left by a look that kept a second copy aside of a file half
    // put back: the first copy, what the file held, is named; the second,
    // a mix, goes once the words are told.
    const QByteArray old = patterned(1 << 20, 'a');
    const QString file = twoNames(old);
    killHalfWay(file);
    const QByteArray cut = read(file);
    QByteArray mix = cut;
    mix.replace(0, 1000, old.left(1000));
    const QString first = tvtest::writeFile(files_, QStringLiteral(".tavro-cut-First1"), cut);
    const QString second = tvtest::writeFile(files_, QStringLiteral(".tavro-cut-Mixed2"), mix);
    writeInPlace(file, mix);
    rewriteRecord([&](fw::UnfinishedWrite::Record& r) {
        r.asides << fw::UnfinishedWrite::Record::Aside{QFile::encodeName(first), cut.size(), fw::digestOf({cut})}
                 << fw::UnfinishedWrite::Record::Aside{QFile::encodeName(second), mix.size(), fw::digestOf({mix})};
    });
    // The mix written over the file as a put-back does, before the time
    // the look vouched for.
    const QByteArray recordFile = QFile::encodeName(recordPath());
    const struct timespec ahead[2] = {{::time(nullptr) + 60, 0}, {::time(nullptr) + 60, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, recordFile.constData(), ahead, 0), 0);
    const QList<fw::UnfinishedWrite::Repair> done = fw::UnfinishedWrite::repairAll();
    ASSERT_EQ(done.size(), 1);
    EXPECT_TRUE(done[0].mended) << done[0].words.toStdString();
    EXPECT_TRUE(read(file) == old);
    EXPECT_EQ(done[0].copy, first);
    EXPECT_TRUE(done[0].words.contains(first)) << done[0].words.toStdString();
    EXPECT_FALSE(done[0].words.contains(second)) << done[0].words.toStdString();
    fw::UnfinishedWrite::told(done);
    EXPECT_EQ(asidesBeside(), QStringList{QStringLiteral(".tavro-cut-First1")});
    EXPECT_TRUE(copiesBeside().isEmpty());
}

TEST_F(UnfinishedWriteTest, AnEditorsRenameOverOneNameIsMendedThroughTheOther) {
    // An editor saves the file by a rename over its first name: its other
    // names, in its folder or in folders elsewhere on the disk, still hold
    // what the save cut short left; the file is mended through one of them
    // and the words name every one.
    const QByteArray old = patterned(1 << 20, 'a');
    const QByteArray edited("the editor's version");
    const QString elsewhere = tmp_.filePath(QStringLiteral("elsewhere \u05e9"));
    const QString deeper = tmp_.filePath(QStringLiteral("a/b/c"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QDir().mkpath(deeper));
    const struct {
        const char* name;
        QStringList others;
        bool atStart;
        bool throughAChild = false;   // the look made as an open's worker makes it
    } rows[] = {
        {"beside it, mended at the start", {other()}, true},
        {"beside it, mended at the open of its other name", {other()}, false},
        {"beside it and elsewhere, mended at the open of its other name through a child",
         {other(), elsewhere + QStringLiteral("/linked.tgrid")}, false, true},
        {"three folders down, mended at the start through a child", {deeper + QStringLiteral("/deep.tgrid")}, true,
         true},
        {"in a folder beside its folder", {elsewhere + QStringLiteral("/linked.tgrid")}, true},
        {"three folders down", {deeper + QStringLiteral("/deep.tgrid")}, true},
        {"beside it and elsewhere", {other(), elsewhere + QStringLiteral("/linked.tgrid")}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = tvtest::writeFile(files_, QStringLiteral("grid.tgrid"), old);
        for (const QString& name : row.others)
            ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(name).constData()), 0);
        killHalfWay(file);
        const QByteArray cut = read(row.others.first());
        const QString next = tvtest::writeFile(files_, QStringLiteral("next"), edited);
        ASSERT_EQ(::rename(QFile::encodeName(next).constData(), QFile::encodeName(file).constData()), 0);
        std::optional<fw::CallsAside> aside;
        if (row.throughAChild) {
            aside.emplace();
            ASSERT_NE(fw::CallsAside::childOfThisThread(), 0) << "no child process was had";
        }
        const QList<fw::UnfinishedWrite::Repair> done =
            row.atStart ? fw::UnfinishedWrite::repairAll() : fw::UnfinishedWrite::repairOf(row.others.first());
        ASSERT_EQ(done.size(), 1);
        const std::string words = done[0].words.toStdString();
        EXPECT_TRUE(done[0].mended) << words;
        EXPECT_TRUE(done[0].words.contains(QStringLiteral("A save of \u201C%1\u201D was cut short").arg(file)))
            << words;
        EXPECT_TRUE(done[0].words.contains(QStringLiteral("under another name, \u201C%1\u201D").arg(row.others.first())))
            << words;
        for (const QString& name : row.others)
            EXPECT_TRUE(done[0].words.contains(QStringLiteral("\u201C%1\u201D").arg(name))) << words;
        EXPECT_TRUE(done[0].words.contains(QStringLiteral("is put back"))) << words;
        EXPECT_EQ(read(file), edited);
        for (const QString& name : row.others)
            EXPECT_TRUE(read(name) == old) << name.toStdString();
        ASSERT_EQ(asidesBeside().size(), 1);
        EXPECT_TRUE(read(done[0].copy) == cut);
        fw::UnfinishedWrite::told(done);
        EXPECT_TRUE(records().isEmpty());
        EXPECT_TRUE(copiesBeside().isEmpty());
        removeAll();
        for (const QString& name : row.others)
            QFile::remove(name);
        for (const QString& folder : {elsewhere, deeper})
            for (const QString& left : entries(folder))
                QFile::remove(folder + QLatin1Char('/') + left);
    }
}

TEST_F(UnfinishedWriteTest, ALinkOrAModeChangedAloneSinceTheKillIsNoOtherProgramsChange) {
    const QByteArray old = patterned(1 << 20, 'a');
    const struct {
        const char* name;
        std::function<void(const QString& file)> change;
        std::optional<mode_t> modeAfter;   // none: the mode the file had before the save
    } rows[] = {
        {"a third name linked",
         [&](const QString& file) {
             ASSERT_EQ(::link(QFile::encodeName(file).constData(),
                              QFile::encodeName(files_ + QStringLiteral("/third")).constData()),
                       0);
         },
         std::nullopt},
        {"its mode changed",
         [](const QString& file) { ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0); }, 0640},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = twoNames(old);
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0604), 0);
        killHalfWay(file);
        pastTheRecordsTime();
        row.change(file);
        const QList<fw::UnfinishedWrite::Repair> done = fw::UnfinishedWrite::repairOf(file);
        ASSERT_EQ(done.size(), 1);
        EXPECT_TRUE(done[0].mended) << done[0].words.toStdString();
        EXPECT_TRUE(done[0].words.contains(QStringLiteral("is put back"))) << done[0].words.toStdString();
        EXPECT_TRUE(read(file) == old);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, row.modeAfter.value_or(0604));
        fw::UnfinishedWrite::told(done);
        removeAll();
    }
}

// On a disk of few calls (no second name, no rename that keeps a name: a
// FAT stick through FUSE, played by failing calls) the record still takes
// its name, and the repair still keeps what the file held aside, under a
// name of its own, before it puts the old bytes back.
TEST_F(UnfinishedWriteTest, OnADiskOfFewCallsTheRecordAndWhatIsKeptAsideTakeTheirNames) {
    const tvtest::FewCallsDisk fat;
    const QByteArray old = patterned(1 << 20, 'a');
    const QString file = twoNames(old);
    killHalfWay(file);
    ASSERT_EQ(records().size(), 1);
    const QByteArray cut = read(file);
    const QList<fw::UnfinishedWrite::Repair> done = fw::UnfinishedWrite::repairAll();
    ASSERT_EQ(done.size(), 1);
    EXPECT_TRUE(done[0].mended) << done[0].words.toStdString();
    EXPECT_TRUE(read(file) == old);
    const QStringList asides = asidesBeside();
    ASSERT_EQ(asides.size(), 1);
    EXPECT_EQ(done[0].copy, files_ + QLatin1Char('/') + asides.first());
    EXPECT_TRUE(read(done[0].copy) == cut);
    fw::UnfinishedWrite::told(done);
    EXPECT_EQ(entries(files_), asides + bothNames_);
    EXPECT_TRUE(entries(records_).isEmpty()) << qPrintable(entries(records_).join(u' '));
}

TEST_F(UnfinishedWriteTest, AWriteStillRunningIsNotMended) {
    const QByteArray old = patterned(1 << 20, 'a');
    const QByteArray fresh = patterned(2 << 20, 'A');
    const QString file = twoNames(old);
    QString why;
    tvtest::StoppedWrite running = tvtest::stopWriteAt(file, fresh, {Point::PieceWritten, 1 << 20}, why);
    ASSERT_GE(running.pid, 0) << why.toStdString();
    // Its writer holds the record: neither a start nor an open touches it.
    EXPECT_TRUE(fw::UnfinishedWrite::repairAll().isEmpty());
    EXPECT_TRUE(fw::UnfinishedWrite::repairOf(file).isEmpty());
    EXPECT_EQ(records().size(), 1);
    EXPECT_TRUE(resumeWrite(running));
    EXPECT_TRUE(read(file) == fresh);
    EXPECT_EQ(entries(files_), bothNames_);
    EXPECT_TRUE(records().isEmpty());
}

TEST_F(UnfinishedWriteTest, WhatCannotBeMendedIsLeftAndNamed) {
    // The file replaced or changed since, its copy no longer as it was
    // written, or the file at its place on a disk now known by another
    // number: the file is left as it is, the old content kept where it is,
    // named, and nothing is written.
    const QByteArray old = patterned(1 << 20, 'a');
    const QByteArray fresh = patterned(2 << 20, 'A');
    const QByteArray replaced("written by another program since");
    // The user's own version, of the old size: only its time tells it from
    // what the save cut short left.
    QByteArray users = old;
    users[10] = 'X';
    const struct {
        const char* name;
        std::function<void(const QString& file, const QString& copy)> after;
        const char* says;
        bool copyWhole;
        const QByteArray* stands;   // what the file holds after; null: what the kill left
        QString untouched = {};     // a file of the folder that holds `users` after, as before
    } rows[] = {
        {"the file replaced since, no other name of it left",
         [&](const QString& file, const QString&) {
             ASSERT_TRUE(QFile::remove(other()));
             const QString next = tvtest::writeFile(QFileInfo(file).absolutePath(), QStringLiteral("next"), replaced);
             ASSERT_EQ(::rename(QFile::encodeName(next).constData(), QFile::encodeName(file).constData()), 0);
         },
         "has been replaced or removed since", true, &replaced},
        {"the file replaced since, a new file elsewhere of its old size taking its inode",
         [&](const QString& file, const QString&) {
             // As ext4 gives a freed inode to the next new file: the record
             // is made to name the new file's, which only its time tells
             // from the file the save wrote.
             ASSERT_TRUE(QFile::remove(other()));
             const QString next = tvtest::writeFile(QFileInfo(file).absolutePath(), QStringLiteral("next"), replaced);
             ASSERT_EQ(::rename(QFile::encodeName(next).constData(), QFile::encodeName(file).constData()), 0);
             pastTheRecordsTime();
             const QString unrelated = tvtest::writeFile(files_, QStringLiteral("unrelated.tgrid"), users);
             struct stat st {};
             ASSERT_EQ(::stat(QFile::encodeName(unrelated).constData(), &st), 0);
             rewriteRecord([&](fw::UnfinishedWrite::Record& r) { r.ino = st.st_ino; });
         },
         "has been replaced or removed since", true, &replaced, QStringLiteral("unrelated.tgrid")},
        {"the copy changed since",
         [](const QString&, const QString& copy) {
             QFile f(copy);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.write("damaged");
         },
         "is not as it was written", false, nullptr},
        {"another program wrote over the file where it stands",
         [&](const QString& file, const QString&) {
             pastTheRecordsTime();
             writeInPlace(file, users);
         },
         "has been changed since", true, &users},
        {"a new file took the file's inode",
         [&](const QString& file, const QString&) {
             // As ext4 gives a removed file's inode to the next new file:
             // the record is made to name the new file's.
             pastTheRecordsTime();
             ASSERT_TRUE(QFile::remove(file));
             ASSERT_TRUE(QFile::remove(other()));
             tvtest::writeFile(files_, QStringLiteral("grid.tgrid"), users);
             struct stat st {};
             ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
             rewriteRecord([&](fw::UnfinishedWrite::Record& r) { r.ino = st.st_ino; });
         },
         "has been changed since", true, &users},
        {"the disk known by another identity",
         [&](const QString&, const QString&) {
             rewriteRecord([](fw::UnfinishedWrite::Record& r) { r.volume = "fsid:00000000deadbeef"; });
         },
         "Check it", true, nullptr},
        {"an earlier kind of record, the disk under another number",
         [&](const QString&, const QString&) {
             rewriteRecord([](fw::UnfinishedWrite::Record& r) { r.dev += 1; }, true);
         },
         "Check it", true, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = twoNames(old);
        QString why;
        ASSERT_TRUE(tvtest::killWriteAt(file, fresh, {Point::PieceWritten, 1 << 20}, why)) << why.toStdString();
        ASSERT_EQ(copiesBeside().size(), 1);
        const QString copy = files_ + QLatin1Char('/') + copiesBeside().first();
        const QByteArray fileBefore = read(file);
        row.after(file, copy);
        const QByteArray copyBefore = read(copy);
        EXPECT_EQ(copyBefore == old, row.copyWhole);
        const QList<fw::UnfinishedWrite::Repair> done = fw::UnfinishedWrite::repairOf(file);
        ASSERT_EQ(done.size(), 1);
        EXPECT_FALSE(done[0].mended);
        EXPECT_TRUE(done[0].words.contains(QString::fromLatin1(row.says))) << done[0].words.toStdString();
        EXPECT_TRUE(done[0].words.contains(QStringLiteral("is left as it is"))) << done[0].words.toStdString();
        EXPECT_TRUE(done[0].words.contains(copy)) << done[0].words.toStdString();
        EXPECT_EQ(done[0].copy, copy);
        fw::UnfinishedWrite::told(done);
        EXPECT_TRUE(read(copy) == copyBefore);
        EXPECT_TRUE(read(file) == (row.stands ? *row.stands : fileBefore));
        if (!row.untouched.isEmpty()) {
            EXPECT_FALSE(done[0].words.contains(row.untouched)) << done[0].words.toStdString();
            EXPECT_TRUE(read(files_ + QLatin1Char('/') + row.untouched) == users);
        }
        EXPECT_TRUE(asidesBeside().isEmpty());
        // Told once: the record goes, the copy stays where the words said.
        EXPECT_TRUE(records().isEmpty());
        EXPECT_TRUE(fw::UnfinishedWrite::repairAll().isEmpty());
        removeAll();
    }
}

TEST_F(UnfinishedWriteTest, ADiskBackUnderAnotherDeviceNumberIsMendedByItsIdentity) {
    // A stick enumerated again, a loop image mounted again: the device
    // number differs, the file system's identity and the inode do not.
    const QByteArray old = patterned(1 << 20, 'a');
    const QString file = twoNames(old);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    if (fw::UnfinishedWrite::volumeOf(QFile::encodeName(file), st).isEmpty())
        GTEST_SKIP() << "the file system of the test's folder tells no identity";
    killHalfWay(file);
    rewriteRecord([](fw::UnfinishedWrite::Record& r) { r.dev += 1; });
    // Found by its identity at the open of its other name, too.
    const QList<fw::UnfinishedWrite::Repair> done = fw::UnfinishedWrite::repairOf(other());
    ASSERT_EQ(done.size(), 1);
    EXPECT_TRUE(done[0].mended) << done[0].words.toStdString();
    EXPECT_TRUE(done[0].words.contains(QStringLiteral("is put back"))) << done[0].words.toStdString();
    EXPECT_TRUE(read(file) == old);
    fw::UnfinishedWrite::told(done);
    EXPECT_TRUE(records().isEmpty());
}

TEST_F(UnfinishedWriteTest, ACopyWhoseRecordIsLostIsNeverTouched) {
    const QByteArray old = patterned(1 << 20, 'a');
    const QString file = twoNames(old);
    killHalfWay(file);
    ASSERT_EQ(records().size(), 1);
    ASSERT_TRUE(QFile::remove(records_ + QLatin1Char('/') + records().first()));
    const QStringList copies = copiesBeside();
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(fw::UnfinishedWrite::repairAll().isEmpty());
    EXPECT_TRUE(fw::UnfinishedWrite::repairOf(file).isEmpty());
    // The only old bytes: not a sweep's to take, nor a save's.
    EXPECT_TRUE(read(files_ + QLatin1Char('/') + copies.first()) == old);
    fw::PrivateFile::removeLeftoversBeside(file);
    EXPECT_EQ(copiesBeside(), copies);
}

TEST_F(UnfinishedWriteTest, ALaterWholeSaveEndsTheRecordOfOneCutShort) {
    // A save cut short, and then, before anything mended it, a whole save of
    // the same file (another program that had it open): the old record
    // names bytes the file no longer holds, and no later start puts them
    // back over the whole save.
    const QByteArray old = patterned(1 << 20, 'a');
    const QByteArray later("the later save, whole");
    for (const bool inPlace : {true, false}) {
        SCOPED_TRACE(inPlace ? "the later save written in place" : "the later save renamed over it");
        const QString file = twoNames(old);
        QString why;
        ASSERT_TRUE(tvtest::killWriteAt(file, patterned(2 << 20, 'A'), {Point::PieceWritten, 1 << 20}, why))
            << why.toStdString();
        if (!inPlace) {
            ASSERT_TRUE(QFile::remove(other()));
        }
        ASSERT_TRUE(fw::writeFileAtomically(file, later, false, why)) << why.toStdString();
        EXPECT_TRUE(records().isEmpty());
        EXPECT_TRUE(copiesBeside().isEmpty());
        EXPECT_TRUE(fw::UnfinishedWrite::repairAll().isEmpty());
        EXPECT_EQ(read(file), later);
        for (const QString& name : entries(files_))
            QFile::remove(files_ + QLatin1Char('/') + name);
    }
}

TEST_F(UnfinishedWriteTest, WithoutARecordFolderAWriteInPlaceStillSaves) {
    fw::UnfinishedWrite::setFolders({});
    const QString file = twoNames("old");
    QString why;
    ASSERT_TRUE(fw::writeFileAtomically(file, "new", false, why)) << why.toStdString();
    EXPECT_EQ(read(other()), QByteArray("new"));
    EXPECT_EQ(entries(files_), bothNames_);
    EXPECT_FALSE(QFileInfo::exists(records_));
}

TEST(UnfinishedWriteRecord, ARecordCutAnywhereReadsAsItsWholeLines) {
    // A kill (or a crash) can cut the line being added: the record reads as
    // the lines before it, never as a line it does not hold whole.
    fw::UnfinishedWrite::Record whole;
    whole.file = "/home/ann/my files/grid é.tgrid";
    whole.dev = 2049;
    whole.ino = 1835011;
    whole.volume = "uuid:2f1c-77AB";
    whole.mode = 0640;
    whole.copies = {"/home/ann/my files/.tavro-old-Ab3dE9", "/home/ann/.cache/.tavro-old-Qq1Ww2"};
    whole.old = true;
    whole.oldSize = 3145728;
    whole.oldDigest = QByteArray::fromHex("8f3a2c1d9e0b7a6f5e4d3c2b1a0f9e8d7c6b5a49");
    whole.cut = true;
    whole.cutSize = 12;
    whole.fresh = true;
    whole.newSize = 12;
    whole.newDigest = QByteArray::fromHex("0011223344556677889900112233445566778899");
    whole.asides = {{"/home/ann/.cache/.tavro-cut-Rr4Tt5", 2000000,
                     QByteArray::fromHex("aabbccddeeff00112233445566778899aabbccdd")}};
    const QByteArray text = fw::UnfinishedWrite::recordText(whole);
    ASSERT_EQ(fw::UnfinishedWrite::readRecord(text), whole);
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype cut = 0; cut < text.size(); ++cut) {
        SCOPED_TRACE(cut);
        const std::optional<fw::UnfinishedWrite::Record> read = fw::UnfinishedWrite::readRecord(text.left(cut));
        const qsizetype wholeLines = text.left(cut).count('\n');
        if (wholeLines < 5) {
            EXPECT_FALSE(read.has_value());
            continue;
        }
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->volume, whole.volume);
        EXPECT_EQ(read->copies.size(), std::min<qsizetype>(wholeLines - 5, 2));
        EXPECT_EQ(read->old, wholeLines >= 8);
        EXPECT_EQ(read->cut, wholeLines >= 9);
        EXPECT_EQ(read->fresh, wholeLines >= 10);
        EXPECT_EQ(read->asides.isEmpty(), wholeLines < 11);
    }
    // Paths with a NUL, which the system takes for their end, name no file.
    for (const char* bad : {"file /home/ann/x%00/y", "file relative/path"}) {
        SCOPED_TRACE(bad);
        QByteArray lines4 = text;
        lines4.replace(lines[1], bad);
        EXPECT_FALSE(fw::UnfinishedWrite::readRecord(lines4).has_value());
    }
    // A record of the first kind, which knew the file by its device number
    // alone, reads as one of no known identity.
    QList<QByteArray> first = lines;
    first.removeAt(3);
    first[0] = "tavro write in place 1";
    fw::UnfinishedWrite::Record byDevice = whole;
    byDevice.volume.clear();
    EXPECT_EQ(fw::UnfinishedWrite::readRecord(first.join('\n')), byDevice);
}

} // namespace
