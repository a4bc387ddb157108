// The folders of kept work as other users and other programs meet them:
// what the store writes only its owner reads, a link planted under a name it
// is about to take is never written through, the copies of a program that
// still runs are told of by no other, and a folder that cannot take work
// says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <cstdio>

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>

#include "framework/core/DiskWorker.h"
#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "support/EnvironmentScope.h"
#include "framework/core/PrivateFile.h"
#include "support/FewCallsDisk.h"
#include "support/Soon.h"
#include "util/KeptWork.h"
#include "util/KeptWorkStore.h"

namespace {

using tv::KeptWork;
using tv::KeptWorkStore;

// The umask most desktops have, whatever the test was started with.
class Umask {
public:
    explicit Umask(mode_t mask) : before_(::umask(mask)) {}
    ~Umask() { ::umask(before_); }

private:
    mode_t before_;
};

mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

class KeptWorkStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        QDir().mkpath(path("Documents/Tavrola"));
        QDir().mkpath(path("home"));
        QDir().mkpath(path("settings"));
        qputenv("XDG_STATE_HOME", QFile::encodeName(path("state")));
        qputenv("HOME", QFile::encodeName(path("home")));
    }
    void TearDown() override {
        qputenv("XDG_STATE_HOME", savedState_);
        qputenv("HOME", savedHome_);
    }
    QString path(const QString& relative) const { return dir_.path() + QLatin1Char('/') + relative; }
    fw::FolderItem item(const QString& relative) const { return fw::FolderItem::fromNativePath(path(relative)); }
    KeptWorkStore store() const { return KeptWorkStore(item("Documents/Tavrola"), item("settings")); }
    fw::FolderItem unsaved() const { return item("Documents/Tavrola/Unsaved Work"); }
    static KeptWorkStore::Work work(const QString& text, const QString& title, const QString& original = {}) {
        return {text, QStringLiteral(".txt"), false, title, original};
    }
    static QList<KeptWork> listOf(const fw::FolderItem& folder) {
        QFile f(folder.child(KeptWork::ListFileName()).nativePath());
        return f.open(QIODevice::ReadOnly) ? KeptWork::FromListText(QString::fromUtf8(f.readAll())) : QList<KeptWork>();
    }
    static void writeList(const fw::FolderItem& folder, const QList<KeptWork>& list) {
        QFile f(folder.child(KeptWork::ListFileName()).nativePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(KeptWork::ListText(list).toUtf8());
    }
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // Sets a file's times this many seconds into the past.
    static void ageBy(const QString& path, int seconds) {
        const struct timespec now = [] { struct timespec t {}; ::clock_gettime(CLOCK_REALTIME, &t); return t; }();
        const struct timespec times[2] = {{now.tv_sec - seconds, 0}, {now.tv_sec - seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    }

private:
    QTemporaryDir dir_;
    const QByteArray savedState_ = qgetenv("XDG_STATE_HOME");
    const QByteArray savedHome_ = qgetenv("HOME");
};

// A folder of kept work whose disk does not answer (a share whose server
// hangs, held here where its look waits): the keep passes over it within a
// moment and keeps the work in the next folder, and the folder is said to
// be unusable in words, while its first look still waits.
TEST_F(KeptWorkStoreTest, AFolderWhoseDiskDoesNotAnswerIsPassedOverWithinAMoment) {
    struct Held {
        std::mutex lock;
        std::condition_variable changed;
        bool released = false;
        std::atomic<int> looks{0};
    };
    auto held = std::make_shared<Held>();
    const QString first = unsaved().nativePath();
    fw::DiskWorker::beforeWorkForTests = [held, first](const QString& what) {
        if (what != QStringLiteral("Looking at \u201C%1\u201D\u2026").arg(first))
            return;
        ++held->looks;
        std::unique_lock<std::mutex> lock(held->lock);
        held->changed.wait(lock, [&] { return held->released; });
    };
    const auto release = qScopeGuard([held] {
        {
            const std::lock_guard<std::mutex> lock(held->lock);
            held->released = true;
        }
        held->changed.notify_all();
        fw::DiskWorker::beforeWorkForTests = nullptr;
    });
    const KeptWorkStore kept = store();
    ASSERT_GE(kept.Folders().size(), 2);
    ASSERT_EQ(kept.Folders().first(), unsaved());
    const KeptWorkStore::Outcome outcome = kept.Keep(work(QStringLiteral("typed"), QStringLiteral("notes")),
                                                     QStringLiteral("2027-01-02 10-00-00"));
    ASSERT_TRUE(outcome.kept()) << qPrintable(outcome.why);
    EXPECT_EQ(outcome.file.parent(), kept.Folders().at(1));
    QFile f(outcome.file.nativePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("typed"));
    // Its look still waits: the folder is not looked at again meanwhile.
    EXPECT_EQ(KeptWorkStore::WhyNotUsable(unsaved()), QStringLiteral("its disk did not answer within 0.3 seconds"));
    EXPECT_EQ(held->looks.load(), 1);
}

// Work given in pieces is kept as Save writes the whole text, also where a
// cut falls between the two halves of a character (an emoji at the cut).
TEST_F(KeptWorkStoreTest, WorkInPiecesIsKeptByteForByteWhereACutSplitsACharacter) {
    const QString text = QStringLiteral("ab") + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("cd\u00e9");
    for (const int part : {1, 3, 7}) {
        SCOPED_TRACE(part);
        KeptWorkStore::Work w = work(QString(), QStringLiteral("emoji %1").arg(part));
        w.pieces = [&text, part](const std::function<void(QStringView)>& put) {
            for (qsizetype from = 0; from < text.size(); from += part)
                put(QStringView(text).mid(from, part));
        };
        const KeptWorkStore::Outcome kept = store().Keep(w, QStringLiteral("2027-01-02 10-00-00"));
        ASSERT_TRUE(kept.kept()) << qPrintable(kept.why);
        QFile f(kept.file.nativePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), text.toUtf8());
    }
}

// A keep, new or over the window's earlier one, puts its folder on the disk
// once the file has its name (as Save does), so that a power cut soon
// after finds the kept work under its name.
TEST_F(KeptWorkStoreTest, AKeptFilesNameIsOnTheDiskBeforeTheKeepIsOver) {
    // What each folder synced held by name at the time.
    QList<QPair<QString, QStringList>> syncs;
    fw::PrivateFile::setFolderSyncWatch([&](const QByteArray& folder) {
        const QString path = QFile::decodeName(folder);
        syncs << qMakePair(path, QDir(path).entryList(QDir::Files | QDir::Hidden));
    });
    const auto unwatch = qScopeGuard([] { fw::PrivateFile::setFolderSyncWatch({}); });
    fw::FolderItem earlier;
    for (const char* when : {"a first keep", "a keep over the earlier one"}) {
        SCOPED_TRACE(when);
        syncs.clear();
        const KeptWorkStore::Outcome kept = store().Keep(work(QStringLiteral("notes"), QStringLiteral("Notes")),
                                                         QStringLiteral("2027-01-02 10-00-00"), earlier);
        ASSERT_TRUE(kept.kept()) << qPrintable(kept.why);
        EXPECT_TRUE(std::any_of(syncs.begin(), syncs.end(), [&](const auto& s) {
            return s.first == unsaved().nativePath() && s.second.contains(kept.file.name());
        })) << "the folder was not synced with the kept file in it";
        earlier = kept.file;
    }
}

// Work whose text cannot be made (memory runs out on the way) is kept
// nowhere, and the list says why in words, never as an exception's name.
TEST_F(KeptWorkStoreTest, WorkWhoseTextCannotBeMadeIsListedAsNotKeptInWords) {
    const QString memory = QStringLiteral("there was not enough memory to write it");
    const struct {
        const char* name;
        std::function<void()> fail;
        QString why;
    } rows[] = {
        {"memory ran out", [] { throw std::bad_alloc(); }, memory},
        {"a text past what a string holds", [] { throw std::length_error("basic_string::_M_create"); }, memory},
        {"a runtime error", [] { throw fw::RuntimeException(QStringLiteral("the grid is damaged")); },
         QStringLiteral("the grid is damaged")},
        {"any other", [] { throw std::logic_error("vector::_M_range_check"); },
         QStringLiteral("an error inside the program stopped its writing")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        KeptWorkStore::Work w = work(QString(), QString::fromLatin1(row.name));
        w.pieces = [&row](const std::function<void(QStringView)>& put) {
            put(u"the first part");
            row.fail();
        };
        const KeptWorkStore::Outcome kept = store().Keep(w, QStringLiteral("2027-01-02 10-00-00"));
        EXPECT_FALSE(kept.kept());
        EXPECT_EQ(kept.why, row.why);
        const QList<KeptWork> list = listOf(unsaved());
        ASSERT_FALSE(list.isEmpty());
        EXPECT_EQ(list.last().title, QString::fromLatin1(row.name));
        EXPECT_EQ(list.last().why, row.why);
    }
    // Nothing half-written is left.
    EXPECT_EQ(QDir(unsaved().nativePath()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".tavro-new-")),
              QStringList());
}

// Whatever the umask, the kept files, the list and the folders of kept work
// are their owner's only; a folder an earlier version made with the umask's
// modes is made so at the next keep.
TEST_F(KeptWorkStoreTest, KeptWorkIsOnlyItsOwnersToRead) {
    const Umask desktop(022);
    const KeptWorkStore kept = store();
    const KeptWorkStore::Outcome first = kept.Keep(work(QStringLiteral("first"), QStringLiteral("notes")), QStringLiteral("2027-01-02 10-00-00"));
    ASSERT_TRUE(first.kept()) << qPrintable(first.why);
    const KeptWorkStore::Outcome over = kept.Keep(work(QStringLiteral("second"), QStringLiteral("notes")), QStringLiteral("2027-01-02 10-02-00"), first.file);
    ASSERT_EQ(over.file, first.file) << "written over at the next round";
    // An earlier version's folder, made with the umask's modes, and its file.
    QDir().mkpath(path("state/Tavrola/Unsaved Work"));
    ::chmod(QFile::encodeName(path("state/Tavrola/Unsaved Work")).constData(), 0755);
    const KeptWorkStore::Outcome beside = [&] {
        // The first folder cannot take it: the state folder's does.
        const fw::WriteRefusal refused(EROFS, unsaved());
        return kept.Keep(work(QStringLiteral("third"), QStringLiteral("plan")), QStringLiteral("2027-01-02 10-04-00"));
    }();
    ASSERT_TRUE(beside.kept()) << qPrintable(beside.why);
    ASSERT_EQ(beside.file.parent(), item("state/Tavrola/Unsaved Work"));
    const struct {
        const char* name;
        QString path;
        mode_t mode;
    } rows[] = {
        {"a file kept", first.file.nativePath(), 0600},
        {"the file written over", over.file.nativePath(), 0600},
        {"the list", unsaved().child(KeptWork::ListFileName()).nativePath(), 0600},
        {"the folder of kept work, made", unsaved().nativePath(), 0700},
        {"an earlier version's folder", path("state/Tavrola/Unsaved Work"), 0700},
        {"a file kept in it", beside.file.nativePath(), 0600},
        {"its list", path("state/Tavrola/Unsaved Work/") + KeptWork::ListFileName(), 0600},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(modeOf(row.path), row.mode) << qPrintable(row.path);
    }
    QFile f(over.file.nativePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "second");
}

// Where every folder of kept work refuses it, the work goes beside its own
// file, in a shared folder (sticky, anyone may write) that another user has
// filled with links under the names the keep is about to take: to nothing,
// and to a file of the planter's in another folder. Nothing is written
// through them, the kept file is a new one of the owner's, and the next
// start names it.
TEST_F(KeptWorkStoreTest, ALinkPlantedUnderTheNameAboutToBeTakenIsNeverWrittenThrough) {
    // On the system's own calls, and on a disk of few calls (a FAT stick
    // through FUSE: no second name, no rename that keeps a name, no mode).
    for (const bool fewCalls : {false, true}) {
        SCOPED_TRACE(fewCalls ? "a disk of few calls" : "the system's own calls");
        std::optional<tvtest::FewCallsDisk> fat;
        if (fewCalls)
            fat.emplace();
        const QString shared = fewCalls ? QStringLiteral("shared stick") : QStringLiteral("shared");
        const QString planter = fewCalls ? QStringLiteral("planter stick") : QStringLiteral("planter");
        QDir().mkpath(path(shared));
        QDir().mkpath(path(planter));
        ::chmod(QFile::encodeName(path(shared)).constData(), 01777);
        const QString original = path(shared + QStringLiteral("/notes.txt"));
        writeFile(original, "saved words");
        writeFile(path(planter + QStringLiteral("/theirs.txt")), "the planter's");
        const QString stamp = QStringLiteral("2027-01-02 10-00-00");
        const struct {
            const char* name;
            QString target;
        } links[] = {
            {"a link to nothing", path(planter + QStringLiteral("/made by the keep.txt"))},
            {"a link to another folder's file", path(planter + QStringLiteral("/theirs.txt"))},
        };
        QStringList planted;
        for (int n = 0; n < 4; ++n) {
            const QString name = path(shared + QStringLiteral("/notes ")) + stamp
                + (n == 0 ? QString() : QStringLiteral(" %1").arg(n + 1)) + QStringLiteral(".txt");
            ASSERT_TRUE(QFile::link(links[n % 2].target, name));
            planted << name;
        }
        KeptWorkStore::Outcome kept;
        {
            const fw::WriteRefusal documents(EROFS, item("Documents"));
            const fw::WriteRefusal state(EROFS, item("state"));
            const fw::WriteRefusal home(EROFS, item("home"));
            kept = store().Keep(work(QStringLiteral("unsaved words"), QStringLiteral("notes"), original), stamp);
        }
        ASSERT_TRUE(kept.kept()) << qPrintable(kept.why);
        EXPECT_EQ(kept.file.parent(), item(shared));
        EXPECT_FALSE(planted.contains(kept.file.nativePath())) << qPrintable(kept.file.nativePath());
        EXPECT_EQ(kept.file.readAll(), QByteArray("unsaved words"));
        const QFileInfo info(kept.file.nativePath());
        EXPECT_TRUE(info.isFile() && !info.isSymLink());
        // A disk without modes keeps the one the file was made with: its
        // owner's alone all the same.
        if (fewCalls)
            EXPECT_EQ(modeOf(kept.file.nativePath()) & 077, mode_t(0));
        else
            EXPECT_EQ(modeOf(kept.file.nativePath()), mode_t(0600));
        for (const auto& link : links) {
            SCOPED_TRACE(link.name);
            QFile f(link.target);
            EXPECT_TRUE(!f.exists() || (f.open(QIODevice::ReadOnly) && f.readAll() == "the planter's"));
        }
        EXPECT_EQ(QDir(path(planter)).entryList(QDir::Files).size(), 1) << "nothing made where the links lead";
        for (const QString& name : planted)
            EXPECT_TRUE(QFileInfo(name).isSymLink()) << "the link stays as planted: " << qPrintable(name);
        EXPECT_EQ(QDir(path(shared)).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2 + planted.size())
            << qPrintable(QDir(path(shared)).entryList(QDir::Files | QDir::Hidden | QDir::System).join(u' '));
        // No folder of kept work took a list: the settings folder's names it.
        const QList<KeptWorkStore::Found> found = store().FindListed();
        ASSERT_EQ(found.size(), fewCalls ? 2 : 1);
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const KeptWorkStore::Found& f) {
            return f.file == kept.file && f.entry.original == original;
        }));
    }
}

// A second program of the same user (another runtime folder, so another
// socket) finds the lists: the lines of a program that still runs are not
// its to tell of, nor the files no line names yet while one runs; once
// that program has ended (a kill -9 too) they are.
TEST_F(KeptWorkStoreTest, TheCopiesOfAProgramThatStillRunsAreNotToldOf) {
    QDir().mkpath(unsaved().nativePath());
    // Another program, which holds its lock until it is killed.
    const QString living = QStringLiteral("4242-00000000000000aa");
    const QByteArray lock = QFile::encodeName(unsaved().nativePath() + QStringLiteral("/.live ") + living);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        const int fd = ::open(lock.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
            ::_exit(1);
        (void)::write(ready[1], "r", 1);
        for (;;)
            ::pause();
    }
    bool runs = true;
    const auto killOther = [&] {
        if (std::exchange(runs, false)) {
            ::kill(other, SIGKILL);
            ::waitpid(other, nullptr, 0);
        }
    };
    const auto ending = qScopeGuard(killOther);
    ::close(ready[1]);
    char got = 0;
    ASSERT_EQ(::read(ready[0], &got, 1), 1);
    ::close(ready[0]);
    // A program that ended left its lock behind, unheld.
    const QString ended = QStringLiteral("4343-00000000000000bb");
    writeFile(unsaved().nativePath() + QStringLiteral("/.live ") + ended, "");
    const struct {
        const char* name;
        QString owner;
        bool toldWhileItRuns;
    } rows[] = {
        {"a program that runs", living, false},
        {"a program that ended, its lock left", ended, true},
        {"a program that ended, no lock", QStringLiteral("4444-00000000000000cc"), true},
        {"an earlier version's line, no owner", QString(), true},
    };
    QList<KeptWork> list;
    for (const auto& row : rows) {
        const QString name = QString::fromLatin1(row.name) + QStringLiteral(".txt");
        writeFile(unsaved().child(name).nativePath(), "work");
        list.append({name, QString::fromLatin1(row.name), QStringLiteral("/home/u/") + name, false, QString(), row.owner});
    }
    writeList(unsaved(), list);
    // A file placed by the living program before its line.
    writeFile(unsaved().child(QStringLiteral("between file and line.tgrid")).nativePath(), "TavroGrid");
    // And a temporary of its own, not written to for an hour.
    const QString itsTemporary = unsaved().nativePath() + QStringLiteral("/.tavro-new-aBcDeF");
    writeFile(itsTemporary, "half");
    ageBy(itsTemporary, 3600);

    const auto told = [&](const QString& title) {
        for (const KeptWorkStore::Found& f : store().FindListed())
            if (f.entry.title == title || f.file.name() == title)
                return true;
        return false;
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(told(QString::fromLatin1(row.name)), row.toldWhileItRuns);
    }
    EXPECT_FALSE(told(QStringLiteral("between file and line.tgrid")));
    EXPECT_FALSE(QFile::exists(QFile::decodeName(lock.left(lock.size() - living.size())) + ended))
        << "an ended program's lock is taken away";
    EXPECT_TRUE(QFile::exists(itsTemporary)) << "a living program's temporary is its own";
    killOther();
    EXPECT_TRUE(told(QString::fromLatin1(rows[0].name)));
    EXPECT_TRUE(told(QStringLiteral("between file and line.tgrid")));
}

// A kill during a keep's write leaves its temporary, as large as the work:
// the next look at the folder takes it away, but not a temporary being
// written now (a fresh one, or an old one its writer holds: a save that
// waits on a slow disk), a file of the user's or a link.
TEST_F(KeptWorkStoreTest, TheHalfWrittenFilesOfAKeepCutShortAreTakenAway) {
    QDir().mkpath(unsaved().nativePath());
    const struct {
        const char* name;
        int age;
        bool held;
        bool stays;
    } rows[] = {
        {".tavro-new-Qw3rTy", 3600, false, false},
        {".tavro-new-xYz123", 0, false, true},
        {".tavro-new-Held00", 3600, true, true},
        {"notes 2027-01-02 10-00-00.txt", 3600, false, true},
        {".tavro-newer", 3600, false, true},
    };
    std::vector<int> holders;
    for (const auto& row : rows) {
        const QString file = unsaved().nativePath() + QLatin1Char('/') + QString::fromLatin1(row.name);
        writeFile(file, "half a copy");
        ageBy(file, row.age);
        if (row.held) {
            holders.push_back(::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC));
            ASSERT_EQ(::flock(holders.back(), LOCK_EX), 0);
        }
    }
    const auto release = qScopeGuard([&] {
        for (const int fd : holders)
            ::close(fd);
    });
    const QString link = unsaved().nativePath() + QStringLiteral("/.tavro-new-Link00");
    writeFile(path("home/mine.txt"), "the user's");
    ageBy(path("home/mine.txt"), 3600);
    ASSERT_TRUE(QFile::link(path("home/mine.txt"), link));
    store().FindListed();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(QFile::exists(unsaved().nativePath() + QLatin1Char('/') + QString::fromLatin1(row.name)), row.stays);
    }
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFile::exists(path("home/mine.txt")));
}

// Why a folder cannot take kept work, in words, for each way it breaks; a
// full disk is found though the system says it can be written.
TEST_F(KeptWorkStoreTest, AFolderThatCannotTakeKeptWorkSaysWhy) {
    const struct {
        const char* name;
        std::function<std::unique_ptr<fw::WriteRefusal>(const fw::FolderItem&)> breakIt;
        QString why;   // "" for a folder that takes work
    } rows[] = {
        {"there", [](const fw::FolderItem& f) { QDir().mkpath(f.nativePath()); return nullptr; }, QString()},
        {"to be made", [](const fw::FolderItem&) { return nullptr; }, QString()},
        {"full", [](const fw::FolderItem& f) {
             QDir().mkpath(f.nativePath());
             return std::make_unique<fw::WriteRefusal>(ENOSPC, f);
         }, fw::systemReason(ENOSPC)},
        {"full, to be made", [](const fw::FolderItem& f) {
             return std::make_unique<fw::WriteRefusal>(ENOSPC, f.parent());
         }, fw::systemReason(ENOSPC)},
        {"read-only", [](const fw::FolderItem& f) {
             QDir().mkpath(f.nativePath());
             return std::make_unique<fw::WriteRefusal>(EROFS, f);
         }, fw::systemReason(EROFS)},
        {"a file in its place", [](const fw::FolderItem& f) {
             writeFile(f.nativePath(), "x");
             return nullptr;
         }, QStringLiteral("a file is in its place")},
        {"a link to nothing in its place", [](const fw::FolderItem& f) {
             QFile::link(f.parent().nativePath() + QStringLiteral("/gone"), f.nativePath());
             return nullptr;
         }, QStringLiteral("a link to nothing is in its place")},
        {"a file in its way", [](const fw::FolderItem& f) {
             QDir(f.parent().parent().nativePath()).removeRecursively();
             QDir().mkpath(f.parent().parent().parent().nativePath());
             writeFile(f.parent().parent().nativePath(), "x");
             return nullptr;
         }, QStringLiteral("a file is in its way (\u201C%1\u201D)")},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const fw::FolderItem folder = item(QStringLiteral("row%1/a/Tavrola/Unsaved Work").arg(++n));
        QDir().mkpath(folder.parent().nativePath());
        const auto refusal = row.breakIt(folder);
        const QString expected = row.why.contains(QStringLiteral("%1")) ? row.why.arg(folder.parent().parent().nativePath()) : row.why;
        EXPECT_EQ(KeptWorkStore::WhyNotUsable(folder), expected);
        EXPECT_EQ(KeptWorkStore::Usable(folder), expected.isEmpty());
        // The look leaves nothing behind.
        EXPECT_FALSE(folder.isFolder() && !QDir(folder.nativePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }
}

// Two programs that keep work at once each read, change and write the same
// list: every line of both is there at the end, none dropped by the other's
// write.
TEST_F(KeptWorkStoreTest, TwoProgramsKeepingAtOnceLoseNoLineOfTheOther) {
    QDir().mkpath(unsaved().nativePath());
    constexpr int kEach = 40;
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const auto program = [&](const char* name) {
        const pid_t pid = ::fork();
        if (pid != 0)
            return pid;
        ::close(go[1]);
        char start = 0;
        if (::read(go[0], &start, 1) != 1)
            ::_exit(2);
        for (int i = 0; i < kEach; ++i)
            if (!store().Keep(work(QStringLiteral("work"), QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(i)),
                              QStringLiteral("2027-01-02 10-00-00"))
                     .kept())
                ::_exit(1);
        ::_exit(0);
    };
    const pid_t programs[] = {program("first"), program("second")};
    ASSERT_GT(programs[0], 0);
    ASSERT_GT(programs[1], 0);
    ::close(go[0]);
    // Both start at once.
    ASSERT_EQ(::write(go[1], "gg", 2), 2);
    ::close(go[1]);
    for (const pid_t pid : programs) {
        int status = -1;
        // Bounded: a program that hangs is ended and named.
        for (int tries = 0; tries < 1200 && ::waitpid(pid, &status, WNOHANG) == 0; ++tries)
            ::usleep(50000);
        if (::waitpid(pid, nullptr, WNOHANG) == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            ADD_FAILURE() << "a program hung";
            continue;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    QSet<QString> titles;
    for (const KeptWork& k : listOf(unsaved())) {
        EXPECT_TRUE(unsaved().child(k.file).exists()) << qPrintable(k.file);
        titles.insert(k.title);
    }
    for (const char* name : {"first", "second"})
        for (int i = 0; i < kEach; ++i)
            EXPECT_TRUE(titles.contains(QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(i))) << name << " " << i;
    EXPECT_EQ(titles.size(), 2 * kEach);
}

// Another program takes a list's lock and keeps it (stopped in a debugger,
// a lock taken by hand): a keep waits for it a moment, not for good, and
// comes back while the lock is still held, its work kept; the next look,
// the lock held still, finds the work by the line the next list took, or,
// where every list is held, as a file beside the list without a line.
TEST_F(KeptWorkStoreTest, AListsLockHeldByAnotherHoldsAKeepUpOnlyAMomentAndItsWorkIsFound) {
    const KeptWorkStore kept = store();
    QList<fw::FolderItem> lists = kept.Folders();
    lists << item("settings");
    const struct {
        const char* name;
        qsizetype held;   // the first this many lists
        bool listed;
    } rows[] = {
        {"the list beside the file held", 1, true},
        {"every list held", lists.size(), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The other program's locks: a second open of each lock file is
        // another holder, as another process is.
        std::vector<int> holders;
        const auto letGo = qScopeGuard([&] {
            for (const int fd : holders)
                ::close(fd);
        });
        for (qsizetype i = 0; i < row.held; ++i) {
            ASSERT_TRUE(QDir().mkpath(lists[i].nativePath()));
            const QByteArray lock = QFile::encodeName(lists[i].nativePath() + QStringLiteral("/.list lock"));
            const int fd = ::open(lock.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            ASSERT_GE(fd, 0);
            holders.push_back(fd);
            ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        }
        const QString title = QString::fromLatin1(row.name);
        const QString original = QStringLiteral("/home/u/") + title + QStringLiteral(".txt");
        const KeptWorkStore::Outcome outcome = kept.Keep(work(QStringLiteral("typed"), title, original),
                                                         QStringLiteral("2027-01-02 10-00-00"));
        // Back with the locks still held.
        ASSERT_TRUE(outcome.kept()) << qPrintable(outcome.why);
        EXPECT_EQ(outcome.file.parent(), unsaved());
        EXPECT_TRUE(outcome.file.exists());
        for (const KeptWork& k : listOf(unsaved()))
            EXPECT_NE(k.title, title) << "a list another holds is not written";

        const QList<KeptWorkStore::Found> found = kept.FindListed();
        const auto it = std::find_if(found.begin(), found.end(),
                                     [&](const KeptWorkStore::Found& f) { return f.file == outcome.file; });
        ASSERT_NE(it, found.end());
        EXPECT_EQ(it->unlisted, !row.listed);
        EXPECT_EQ(it->entry.original, row.listed ? original : QString());
    }
}

// The last folders that take the record of what could not be kept are in
// places others may write (the temporary folder): one planted there under
// the record folder's name, open to others or a link, is neither read (its
// lines are no work of the user's) nor written; a folder of the user's
// alone is made in its place where none stands.
TEST_F(KeptWorkStoreTest, ARecordFolderThatIsNotTheUsersAloneIsNeitherReadNorWritten) {
    const tvtest::EnvironmentScope env({"XDG_RUNTIME_DIR", "TMPDIR"});
    qunsetenv("XDG_RUNTIME_DIR");
    // Outside the folders the test refuses below.
    const QTemporaryDir temps;
    ASSERT_TRUE(temps.isValid());
    const struct {
        const char* name;
        bool planted, link;
    } rows[] = {{"another user's folder", true, false}, {"a link to another folder", true, true},
                {"none there", false, false}};
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.planted && !row.link && ::geteuid() != 0) {
            std::fprintf(stderr, "only root makes a folder of another user's: that row is left out\n");
            continue;
        }
        const QString temp = temps.path() + QStringLiteral("/tmp%1").arg(++n);
        QDir().mkpath(temp);
        qputenv("TMPDIR", QFile::encodeName(temp));
        const QString record = temp + QStringLiteral("/tavrola-%1").arg(::geteuid());
        QString plantedList;
        if (row.planted) {
            const QString elsewhere = row.link ? path(QStringLiteral("elsewhere%1").arg(n)) : record;
            QDir().mkpath(elsewhere);
            ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), row.link ? 0700 : 0777), 0);
            if (row.link) {
                ASSERT_TRUE(QFile::link(elsewhere, record));
            }
            plantedList = elsewhere + QLatin1Char('/') + KeptWork::ListFileName();
            QFile list(plantedList);
            ASSERT_TRUE(list.open(QIODevice::WriteOnly));
            list.write(KeptWork::ListText({{QString(), QStringLiteral("Planted"), QString(), false,
                                            QStringLiteral("a reason of another's")}})
                           .toUtf8());
            list.close();
            // Nobody's, as another user's folder is.
            if (!row.link) {
                ASSERT_EQ(::chown(QFile::encodeName(elsewhere).constData(), 65534, 65534), 0);
            }
        }
        const KeptWorkStore kept = store();
        ASSERT_TRUE(kept.FindListed().isEmpty()) << "a list in a folder not the user's alone was read";
        // Every other list refused: the record goes to the last folder, or
        // nowhere where that is not the user's alone.
        {
            fw::WriteRefusal refused(ENOSPC, fw::FolderItem::fromNativePath(path(QString())));
            kept.ListNotKept(QStringLiteral("Notes"), QString(), fw::systemReason(ENOSPC));
        }
        if (row.planted) {
            QFile list(plantedList);
            ASSERT_TRUE(list.open(QIODevice::ReadOnly));
            EXPECT_FALSE(list.readAll().contains("Notes")) << "the record was written into a folder of another's";
        } else {
            EXPECT_EQ(modeOf(record), mode_t(0700));
            const QList<KeptWorkStore::Found> found = kept.FindListed();
            ASSERT_EQ(found.size(), 1);
            EXPECT_EQ(found[0].entry.title, QStringLiteral("Notes"));
            EXPECT_EQ(found[0].entry.why, fw::systemReason(ENOSPC));
        }
    }
}


// A file the user saved into the folder of kept work (a kept file opened and
// saved, a Save As there) is theirs: no start tells of it nor takes it for a
// keep cut short, a keep's removal under its name leaves it, and a chooser
// for it proposes the folder its work came from, else the documents folder.
TEST_F(KeptWorkStoreTest, AFileTheUserSavedAmongTheKeepsIsTheirs) {
    const KeptWorkStore s = store();
    QDir().mkpath(path("mine"));
    const KeptWorkStore::Outcome kept = s.Keep(work("kept", "Notes", path("mine/Notes.txt")), KeptWorkStore::Stamp());
    ASSERT_TRUE(kept.kept()) << kept.why.toStdString();
    const KeptWorkStore::Outcome orphan = s.Keep(work("orphan", "Untitled"), KeptWorkStore::Stamp());
    ASSERT_TRUE(orphan.kept()) << orphan.why.toStdString();
    EXPECT_EQ(s.UsersFolderFor(kept.file), path("mine"));
    EXPECT_EQ(s.UsersFolderFor(orphan.file), path("Documents/Tavrola"));
    EXPECT_EQ(s.UsersFolderFor(item("mine/Notes.txt")), QString());

    const fw::FolderItem saved = unsaved().child(QStringLiteral("Letter.txt"));
    writeFile(saved.nativePath(), "the user's own");
    s.MarkOwn(saved);
    s.MarkOwn(kept.file);   // the kept file opened and saved where it was
    s.MarkOwn(item("mine/Notes.txt"));   // elsewhere: nothing to mark
    // The first start tells of the keep alone, the next of nothing.
    for (const QStringList& expected : {QStringList{orphan.file.name()}, QStringList{}}) {
        SCOPED_TRACE(expected.join(u',').toStdString());
        QStringList told;
        const QList<KeptWorkStore::Found> found = s.FindListed();
        for (const KeptWorkStore::Found& f : found)
            told << f.file.name();
        EXPECT_EQ(told, expected);
        s.MarkTold(found);
    }
    EXPECT_EQ(s.UsersFolderFor(saved), QString());
    EXPECT_FALSE(s.IsKept(saved));
    EXPECT_FALSE(s.IsKept(kept.file));
    s.Forget(kept.file);
    EXPECT_TRUE(kept.file.exists());
    EXPECT_TRUE(saved.exists());
    EXPECT_FALSE(QFileInfo::exists(path("mine/" + KeptWork::ListFileName())));
    // The list says so in words an earlier line of it keeps.
    const QList<KeptWork> list = listOf(unsaved());
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const KeptWork& k) { return k.own; }), 2);
    EXPECT_EQ(KeptWork::FromListText(KeptWork::ListText(list)), list);
}

} // namespace
