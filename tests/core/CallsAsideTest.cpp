// The calls of a write made by a child process of the worker's own: a save
// through the child gives the same file, mode and owner, and refuses in the
// same words (a limit of the program's own among them), as one made in
// place; the child holds nothing of the program's, and takes away the new
// file of a save its program left unplaced; a save's hold of its file is a
// child's. At the limit of open files no child is had, the calls are made
// here and a save refuses in words, the old file kept, and children come
// again once descriptors are free; under a limit of processes the children
// leave the program room for threads of its own, and past them the calls
// are made here.
#include <gtest/gtest.h>

#include "framework/core/CallsAside.h"
#include "framework/core/DiskWorker.h"
#include "framework/core/FolderItem.h"
#include "framework/core/PrivateFile.h"
#include "framework/core/SaveLock.h"
#include "support/FileSizeLimit.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// The main thread's wait for the worker, never stopped.
class PatientWait : public fw::DiskWorker::Wait {
public:
    bool until(const std::function<bool()>& ready) override {
        while (!ready())
            std::this_thread::sleep_for(1ms);
        return true;
    }
    void wake() override {}
};

struct Written {
    bool saved = false;
    QString why;
    QByteArray bytes;
    mode_t mode = 0;
    uid_t owner = 0;
    QStringList entries;   // what the folder holds afterwards
    bool throughAChild = false;
};

enum class Folder { Ordinary, OldFileKeepsItsMode, ReadOnlyFolder, FullDisk, FileSizeLimit, AFolderInItsPlace };

class CallsAsideTest : public ::testing::Test {
protected:
    // "notes.txt" of the folder, holding "old"; empty where it cannot be made.
    static QString oldNotes(const QTemporaryDir& dir) {
        const QString path = dir.filePath(QStringLiteral("notes.txt"));
        QFile old(path);
        if (!dir.isValid() || !old.open(QIODevice::WriteOnly) || old.write("old") != 3)
            return {};
        return path;
    }
    void TearDown() override {
        fw::DiskWorker::setWaitMaker({});
        fw::DiskWorker::beforeChangeForTests = nullptr;
    }

    // The save of `bytes` to "notes.txt" of a folder of its own set up as
    // `setup` says, through the worker (and its child) or in place.
    Written save(Folder setup, bool throughTheWorker, const QByteArray& bytes) {
        auto dir = std::make_unique<QTemporaryDir>();
        EXPECT_TRUE(dir->isValid());
        const QString path = dir->filePath(QStringLiteral("notes.txt"));
        if (setup != Folder::Ordinary && setup != Folder::ReadOnlyFolder) {
            QFile old(path);
            EXPECT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
            old.close();
            ::chmod(QFile::encodeName(path).constData(), 0640);
        }
        if (setup == Folder::AFolderInItsPlace) {
            QFile::remove(path);
            QDir().mkdir(path);
        }
        if (setup == Folder::ReadOnlyFolder)
            ::chmod(QFile::encodeName(dir->path()).constData(), 0555);
        std::optional<fw::WriteRefusal> full;
        if (setup == Folder::FullDisk)
            full.emplace(ENOSPC);
        // The process's own limit, which the system enforces in the write.
        std::optional<tvtest::FileSizeLimit> limit;
        if (setup == Folder::FileSizeLimit)
            limit.emplace(4096);
        Written w;
        std::atomic<bool> child{false};
        fw::DiskWorker::beforeChangeForTests = [&child] { child = fw::CallsAside::childOfThisThread() != 0; };
        {
            const fw::DiskWorker::Scope offThread;
            if (throughTheWorker)
                fw::DiskWorker::setWaitMaker([](const QString&) { return std::make_unique<PatientWait>(); });
            w.saved = fw::writeFileAtomically(path, bytes, false, w.why);
            fw::DiskWorker::setWaitMaker({});
        }
        w.throughAChild = child;
        full.reset();
        limit.reset();
        ::chmod(QFile::encodeName(dir->path()).constData(), 0755);
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            w.bytes = f.readAll();
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
            w.mode = st.st_mode & 07777;
            w.owner = st.st_uid;
        }
        w.entries = QDir(dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        // The folder's path differs from one save to the other.
        w.why.replace(dir->path(), QStringLiteral("<folder>"));
        return w;
    }
};

TEST_F(CallsAsideTest, ASaveThroughTheChildGivesWhatASaveInPlaceGives) {
    const struct Row {
        const char* name;
        Folder setup;
        bool saved;
    } rows[] = {
        {"a new file", Folder::Ordinary, true},
        {"an old file's mode kept", Folder::OldFileKeepsItsMode, true},
        {"a read-only folder", Folder::ReadOnlyFolder, false},
        {"a full disk", Folder::FullDisk, false},
        {"a file size the process may not pass", Folder::FileSizeLimit, false},
        {"a folder where the file would be", Folder::AFolderInItsPlace, false},
    };
    const QByteArray bytes = QByteArray("Saved through a child\n").repeated(70000);   // more than one piece
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.setup == Folder::ReadOnlyFolder && ::geteuid() == 0) {
            std::cout << "[ SKIPPED  ] " << row.name << ": the superuser writes in a read-only folder\n";
            continue;
        }
        const Written here = save(row.setup, false, bytes);
        const Written aside = save(row.setup, true, bytes);
        EXPECT_EQ(aside.saved, row.saved) << aside.why.toStdString();
        EXPECT_EQ(aside.saved, here.saved);
        EXPECT_EQ(aside.why, here.why);
        EXPECT_TRUE(aside.bytes == here.bytes);
        EXPECT_EQ(aside.mode, here.mode);
        EXPECT_EQ(aside.owner, here.owner);
        EXPECT_EQ(aside.entries, here.entries);
        if (row.saved) {
            EXPECT_TRUE(aside.throughAChild);
            EXPECT_TRUE(aside.bytes == bytes);
        } else {
            EXPECT_FALSE(aside.why.isEmpty());
        }
        if (row.setup == Folder::OldFileKeepsItsMode) {
            EXPECT_EQ(aside.mode, mode_t(0640));
        }
    }
}

// Nothing of the program stays open in the child: a disk that holds the
// child must not hold the program's flocks (its edit locks) or its display.
TEST_F(CallsAsideTest, TheChildHoldsNoneOfTheProgramsDescriptors) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray locked = QFile::encodeName(dir.filePath(QStringLiteral("lock")));
    const int mine = ::open(locked.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(mine, 0);
    ASSERT_EQ(::flock(mine, LOCK_EX), 0);
    std::thread([&] {
        const fw::CallsAside aside;
        const pid_t child = fw::CallsAside::childOfThisThread();
        ASSERT_NE(child, 0);
        // Answered: the child serves only once it has closed what it had.
        struct stat root {};
        ASSERT_EQ(fw::sys::stat("/", &root), 0);
        const QStringList open =
            QDir(QStringLiteral("/proc/%1/fd").arg(child)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        EXPECT_EQ(open.size(), 1) << open.join(QLatin1Char(' ')).toStdString();
        // The lock went with the program's own descriptor alone.
        ::close(mine);
        const int other = ::open(locked.constData(), O_RDWR | O_CLOEXEC);
        EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
        ::close(other);
    }).join();
}

// A program done with the child (or gone) before its save's new file took
// its name: the child takes that file away, and nothing else it made.
TEST_F(CallsAsideTest, TheChildTakesAwayTheNewFileOfASaveLeftUnplaced) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray made = folder + '/' + fw::PrivateFile::kNewNamePrefix + "abc123";
    const QByteArray placed = folder + '/' + fw::PrivateFile::kNewNamePrefix + "def456";
    const QByteArray copy = folder + "/.tavro-old-abc123";
    std::thread([&] {
        const fw::CallsAside aside;
        for (const QByteArray& name : {made, placed, copy}) {
            const int fd = fw::sys::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            ASSERT_GE(fd, 0);
            EXPECT_EQ(fw::sys::write(fd, "bytes", 5), 5);
            EXPECT_EQ(fw::sys::close(fd), 0);
        }
        EXPECT_EQ(fw::sys::rename(placed.constData(), (folder + "/notes.txt").constData()), 0);
        struct stat st {};
        EXPECT_EQ(::stat(made.constData(), &st), 0);
    }).join();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral(".tavro-old-abc123"), QStringLiteral("notes.txt")}));
}

// A child that ended under the write (killed) fails the save in words, and
// the file is as it was.
TEST_F(CallsAsideTest, AChildThatEndedFailsTheSaveInWords) {
    QTemporaryDir dir;
    const QString path = oldNotes(dir);
    ASSERT_FALSE(path.isEmpty());
    fw::DiskWorker::beforeChangeForTests = [] {
        if (const pid_t child = fw::CallsAside::childOfThisThread())
            ::kill(child, SIGKILL);
    };
    QString why;
    bool saved = true;
    {
        const fw::DiskWorker::Scope offThread;
        fw::DiskWorker::setWaitMaker([](const QString&) { return std::make_unique<PatientWait>(); });
        saved = fw::writeFileAtomically(path, "new", false, why);
        fw::DiskWorker::setWaitMaker({});
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(why, fw::systemReason(EIO));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
}

// A save's hold of its file is a child's: the program holds no descriptor of
// the file (whose close a disk that does not answer would hold at the
// program's end), yet the file is held against others until the hold goes.
TEST_F(CallsAsideTest, ASavesHoldIsKeptByAChildAndGoesWithIt) {
    QTemporaryDir dir;
    const QString path = oldNotes(dir);
    ASSERT_FALSE(path.isEmpty());
    const QByteArray name = QFile::encodeName(path);
    const auto heldByAnother = [&name] {
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        ::close(fd);
        return held;
    };
    const auto openHere = [&path] {
        const QFileInfo file(path);
        for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::AllEntries | QDir::System))
            if (QFileInfo(fd.symLinkTarget()) == file)
                return true;
        return false;
    };
    {
        const fw::SaveLock hold(path);
        ASSERT_TRUE(hold.held());
        EXPECT_TRUE(heldByAnother());
        EXPECT_FALSE(openHere());
    }
    EXPECT_FALSE(heldByAnother());
}

// A save of `bytes` to `path` through the worker, as a window's Save makes it.
bool saveThroughTheWorker(const QString& path, const QByteArray& bytes, QString& why) {
    const fw::DiskWorker::Scope offThread;
    fw::DiskWorker::setWaitMaker([](const QString&) { return std::make_unique<PatientWait>(); });
    const bool saved = fw::writeFileAtomically(path, bytes, false, why);
    fw::DiskWorker::setWaitMaker({});
    return saved;
}

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Whether a thread started now gets a child for its calls.
bool aChildIsHad() {
    pid_t child = 0;
    std::thread([&child] {
        const fw::CallsAside aside;
        child = fw::CallsAside::childOfThisThread();
    }).join();
    return child != 0;
}

TEST(CallsAsideLimitsTest, AtTheLimitOfOpenFilesTheCallsAreMadeHereAndASaveRefusesInWords) {
#if defined(__SANITIZE_ADDRESS__)
    // The undefined-behaviour checks built with the address sanitizer look
    // whether an object's memory can be read through a pipe they open: with
    // every descriptor taken they can open none, and report each call of a
    // shared object as one on an object that is not there.
    GTEST_SKIP() << "the sanitizers' checks of memory need free descriptors, which this test takes";
#endif
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    QString why;
    ASSERT_TRUE(fw::writeFileAtomically(path, "old", false, why)) << why.toStdString();
    ASSERT_TRUE(aChildIsHad());

    // Every descriptor the soft limit leaves taken.
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    struct rlimit lowered = before;
    lowered.rlim_cur = std::min<rlim_t>(before.rlim_cur, 512);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    std::vector<int> taken;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        taken.push_back(fd);
    const int error = errno;
    EXPECT_EQ(error, EMFILE);

    EXPECT_EQ(fw::CallsAside::keep(), nullptr);
    EXPECT_FALSE(aChildIsHad());
    why.clear();
    EXPECT_FALSE(saveThroughTheWorker(path, "new", why));
    EXPECT_TRUE(why.contains(fw::systemReason(EMFILE))) << why.toStdString();

    for (const int fd : taken)
        ::close(fd);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &before), 0);
    EXPECT_EQ(contentOf(path), QByteArray("old"));
    // The maker of the children was not lost at the limit.
    EXPECT_TRUE(aChildIsHad());
    why.clear();
    EXPECT_TRUE(saveThroughTheWorker(path, "new", why)) << why.toStdString();
    EXPECT_EQ(contentOf(path), QByteArray("new"));
}

constexpr char kAsTheUser[] = "TAVRO_TEST_CALLS_ASIDE_AS_NOBODY";
constexpr uid_t kNobody = 65534;
// The limit of processes the test runs under: the program's children stop
// well below it.
constexpr rlim_t kProcesses = 200;
// Threads started at once after the children were had, as a program starts
// its workers and pools.
constexpr int kThreads = 48;

// Run as a user of no other processes (nobody) under the limit of
// processes, in a new run of this test program, whose maker of children is
// started under it.
void beTheUserUnderTheLimit() {
    std::vector<std::shared_ptr<fw::CallsAside::Kept>> kept;
    while (kept.size() < 4 * kProcesses)
        if (auto k = fw::CallsAside::keep())
            kept.push_back(std::move(k));
        else
            break;
    // Children were had, though not up to the limit.
    EXPECT_GT(kept.size(), 0u);
    EXPECT_LT(kept.size(), size_t(kProcesses) - kThreads);

    // The program's threads start all the same.
    std::mutex lock;
    std::condition_variable changed;
    int started = 0;
    bool go = false;
    std::vector<std::thread> threads;
    for (int n = 0; n < kThreads; ++n) {
        try {
            threads.emplace_back([&] {
                std::unique_lock<std::mutex> hold(lock);
                ++started;
                changed.notify_all();
                changed.wait(hold, [&go] { return go; });
            });
        } catch (const std::system_error& e) {
            ADD_FAILURE() << "thread " << n << " could not start: " << e.what();
            break;
        }
    }
    {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait(hold, [&] { return started == int(threads.size()); });
        go = true;
        changed.notify_all();
    }
    for (std::thread& t : threads)
        t.join();

    // Past the children, a save's calls are made here, and it saves.
    EXPECT_FALSE(aChildIsHad());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    QString why;
    EXPECT_TRUE(saveThroughTheWorker(path, "saved past the children", why)) << why.toStdString();
    EXPECT_EQ(contentOf(path), QByteArray("saved past the children"));

    // The children gone, a thread has one again.
    kept.clear();
    EXPECT_TRUE(aChildIsHad());
}

TEST(CallsAsideLimitsTest, UnderALimitOfProcessesTheChildrenLeaveTheProgramRoomForItsThreads) {
#if defined(__SANITIZE_THREAD__)
    // The thread sanitizer gives every process a thread of its own, the
    // children too, and the limit counts each: a child takes two of it.
    GTEST_SKIP() << "under the thread sanitizer each child process takes two of the limit of processes";
#endif
    if (std::getenv(kAsTheUser)) {
        beTheUserUnderTheLimit();
        return;
    }
    // The limit counts every process of the user, and the superuser's is
    // never enforced.
    if (::geteuid() != 0)
        GTEST_SKIP() << "the run as a user of no other processes (nobody) needs the superuser";
    char folder[] = "/tmp/tavro-limits-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    ASSERT_EQ(::chown(folder, kNobody, kNobody), 0);
    const std::string at(folder);
    const std::string filter = "--gtest_filter=CallsAsideLimitsTest.UnderALimitOfProcessesTheChildrenLeaveTheProgramRoomForItsThreads";
    const std::vector<std::string> environment = {
        std::string(kAsTheUser) + "=1", "HOME=" + at, "TMPDIR=" + at, "XDG_RUNTIME_DIR=" + at,
        "QT_QPA_PLATFORM=offscreen", "PATH=/usr/bin:/bin"};
    std::vector<char*> envp;
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, const_cast<char*>(filter.c_str()), nullptr};
    const struct rlimit limit = {kProcesses, kProcesses};
    const pid_t run = ::fork();
    ASSERT_GE(run, 0);
    if (run == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0
            || ::setresuid(kNobody, kNobody, kNobody) != 0 || ::setrlimit(RLIMIT_NPROC, &limit) != 0)
            ::_exit(126);
        ::execve(self, argv, envp.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(run, &status, 0) < 0 && errno == EINTR) {
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the run as nobody ended with " << (WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    ASSERT_EQ(std::system(("rm -rf '" + at + "'").c_str()), 0);
}

} // namespace
