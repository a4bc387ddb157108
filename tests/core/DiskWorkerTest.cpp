// The file layer's work on a worker while the main thread waits: the bytes
// are made on the calling thread and written whole by the worker, and a wait
// stopped while the worker is held (as by a disk that does not answer) comes
// back at once, the file left as it was once the worker goes on.
#include <gtest/gtest.h>

#include "framework/core/DiskWorker.h"
#include "framework/core/FolderItem.h"
#include "framework/core/SaveLock.h"
#include "support/OpenFiles.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// A worker held at a point until the test lets it go.
class Hold {
public:
    void here() {
        std::unique_lock<std::mutex> lock(lock_);
        if (reached_)
            return;   // once only
        reached_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
    }
    bool reached() {
        const std::lock_guard<std::mutex> lock(lock_);
        return reached_;
    }
    void release() {
        const std::lock_guard<std::mutex> lock(lock_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool reached_ = false;
    bool released_ = false;
};

// The main thread's wait, without a box: stopped once `stopWhen` says so.
class TestWait : public fw::DiskWorker::Wait {
public:
    explicit TestWait(std::function<bool()> stopWhen) : stopWhen_(std::move(stopWhen)) {}
    bool until(const std::function<bool()>& ready) override {
        for (;;) {
            if (stopped_ || (stopWhen_ && stopWhen_()))
                return !(stopped_ = true);
            if (ready())
                return true;
            std::unique_lock<std::mutex> lock(lock_);
            // Woken by the worker; the time only bounds a wake that came
            // between the look and the wait.
            changed_.wait_for(lock, 20ms, [this] { return woken_; });
            woken_ = false;
        }
    }
    void wake() override {
        const std::lock_guard<std::mutex> lock(lock_);
        woken_ = true;
        changed_.notify_all();
    }

private:
    std::function<bool()> stopWhen_;
    bool stopped_ = false;
    std::mutex lock_;
    std::condition_variable changed_;
    bool woken_ = false;
};

class DiskWorkerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    void TearDown() override {
        fw::DiskWorker::setWaitMaker({});
        fw::DiskWorker::beforeChangeForTests = nullptr;
        fw::DiskWorker::beforeWorkForTests = nullptr;
    }
    // Waits go to a TestWait stopped by `stopWhen`.
    void waitWith(std::function<bool()> stopWhen) {
        fw::DiskWorker::setWaitMaker([stopWhen](const QString&) { return std::make_unique<TestWait>(stopWhen); });
    }
    QString file(const QString& name, const QByteArray& bytes) const {
        const QString path = dir_.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unread>");
    }
    // The folder's entries once the worker has let go of what it made, or
    // what is there after a long wait.
    QStringList entriesOnceSettled(const QStringList& expected) const {
        QStringList now;
        for (int i = 0; i < 1000; ++i) {
            now = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
            if (now == expected)
                break;
            std::this_thread::sleep_for(10ms);
        }
        return now;
    }

    QTemporaryDir dir_;
};

TEST_F(DiskWorkerTest, TheBytesAreMadeHereAndWrittenWholeByAWorker) {
    const fw::DiskWorker::Scope offThread;
    waitWith({});
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> changedOnTheCaller{false};
    fw::DiskWorker::beforeChangeForTests = [&] {
        if (std::this_thread::get_id() == caller)
            changedOnTheCaller = true;
    };
    const QString path = file(QStringLiteral("big.txt"), "old");
    // More than the worker is handed at a time, so that the making waits
    // for the writing.
    QByteArray expected;
    bool madeElsewhere = false;
    QString why;
    ASSERT_TRUE(fw::writeFileAtomicallyInPieces(
        path,
        [&](const auto& put) {
            for (int i = 0; i < 24; ++i) {
                const QByteArray piece(1 << 20, char('a' + i));
                madeElsewhere = madeElsewhere || std::this_thread::get_id() != caller;
                expected += piece;
                if (!put(piece))
                    return;
            }
        },
        false, why))
        << why.toStdString();
    EXPECT_FALSE(madeElsewhere);
    EXPECT_FALSE(changedOnTheCaller.load());
    EXPECT_TRUE(read(path) == expected);
}

// Stopped at the moment the write would change the file (its new content
// about to take the name, or a write in place about to begin), and while the
// bytes are still being made: the call comes back with the words at once,
// though the worker is held, and once it goes on the file is as it was and
// nothing the write made is left.
TEST_F(DiskWorkerTest, AStoppedWriteComesBackAtOnceAndLeavesTheFileAsItWas) {
    const fw::DiskWorker::Scope offThread;
    struct Row {
        const char* what;
        bool secondName;        // written in place
        bool holdAtTheChange;   // else stopped after the first piece
    };
    const Row rows[] = {
        {"new content about to take the name", false, true},
        {"in place, about to change the file", true, true},
        {"while the bytes are made", false, false},
        {"in place, while the bytes are made", true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The worker's own share of the hold: once let go it returns through
        // it while the next row's hold is made.
        const auto hold = std::make_shared<Hold>();
        int pieces = 0;
        fw::DiskWorker::beforeChangeForTests = [hold, atTheChange = row.holdAtTheChange] {
            if (atTheChange)
                hold->here();
        };
        waitWith([&] { return row.holdAtTheChange ? hold->reached() : pieces >= 1; });
        const QString path = file(QStringLiteral("notes.txt"), "the old bytes");
        QStringList settled{QStringLiteral("notes.txt")};
        if (row.secondName) {
            ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                             QFile::encodeName(dir_.filePath(QStringLiteral("other.txt"))).constData()),
                      0);
            settled.append(QStringLiteral("other.txt"));
        }
        QString why;
        EXPECT_FALSE(fw::writeFileAtomicallyInPieces(
            path,
            [&](const auto& put) {
                for (int i = 0; i < 3; ++i) {
                    ++pieces;
                    if (!put(QByteArray("new piece ")))
                        return;
                }
            },
            false, why));
        EXPECT_TRUE(why.contains(QStringLiteral("stopped"))) << why.toStdString();
        // A write in place that had begun puts the old bytes back as it goes on.
        if (row.holdAtTheChange) {
            EXPECT_EQ(read(path), QByteArray("the old bytes"));
        }
        hold->release();
        EXPECT_EQ(entriesOnceSettled(settled), settled);
        EXPECT_EQ(read(path), QByteArray("the old bytes"));
        for (const QString& name : settled)
            QFile::remove(dir_.filePath(name));
    }
}

// Work that is not a write: its result once it returned, what it raised
// raised here; a stopped wait gives it up to go on alone.
TEST_F(DiskWorkerTest, OtherWorkIsWaitedForOrGivenUpToGoOnAlone) {
    const fw::DiskWorker::Scope offThread;
    waitWith({});
    auto ran = std::make_shared<std::atomic<bool>>(false);
    EXPECT_TRUE(fw::DiskWorker::run(QStringLiteral("Looking"), [ran] { *ran = true; }));
    EXPECT_TRUE(ran->load());
    EXPECT_THROW(fw::DiskWorker::run(QStringLiteral("Looking"), [] { throw std::runtime_error("no disk"); }),
                 std::runtime_error);

    auto hold = std::make_shared<Hold>();
    auto after = std::make_shared<std::atomic<bool>>(false);
    waitWith([hold] { return hold->reached(); });
    EXPECT_FALSE(fw::DiskWorker::run(QStringLiteral("Looking"), [hold, after] {
        hold->here();
        *after = true;
    }));
    EXPECT_FALSE(after->load());
    hold->release();
    for (int i = 0; i < 1000 && !after->load(); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(after->load());
}

// Without a wait (the lower libraries on their own), and outside a scope
// (the program's own writes, which may hold what other events want),
// nothing goes off the calling thread.
TEST_F(DiskWorkerTest, WithoutAWaitOrAScopeTheWorkRunsWhereItIsCalled) {
    const std::thread::id caller = std::this_thread::get_id();
    for (const bool withAWait : {false, true}) {
        SCOPED_TRACE(withAWait ? "a wait, no scope" : "a scope, no wait");
        std::optional<fw::DiskWorker::Scope> scope;
        if (withAWait)
            waitWith({});
        else
            scope.emplace();
        EXPECT_FALSE(fw::DiskWorker::offThisThread());
        std::thread::id ranOn;
        EXPECT_TRUE(fw::DiskWorker::run(QStringLiteral("Looking"), [&] { ranOn = std::this_thread::get_id(); }));
        EXPECT_EQ(ranOn, caller);
    }
}


// The threads of this process.
int threadCount() {
    int n = 0;
    for (QDirIterator it(QStringLiteral("/proc/self/task"), QDir::Dirs | QDir::NoDotAndDotDot); it.hasNext(); it.next())
        ++n;
    return n;
}

// Whether this process has the file open.
bool openHere(const QString& path) {
    const QString real = QFileInfo(path).canonicalFilePath();
    for (QDirIterator it(QStringLiteral("/proc/self/fd"), QDir::System | QDir::NoDotAndDotDot); it.hasNext();)
        if (QFileInfo(it.next()).symLinkTarget() == real)
            return true;
    return false;
}

// A save's hold of its file: its looks and its close are made on a worker.
// Answered, the file is held until the release; held by a disk that does
// not answer, the wait is stopped and the save goes no further, and once
// the disk answers, the look leaves nothing open and nothing locked.
TEST_F(DiskWorkerTest, ASavesHoldIsTakenOnAWorkerAndAStoppedOneHoldsNothingOnceTheDiskAnswers) {
    const fw::DiskWorker::Scope offThread;
    const QString path = file(QStringLiteral("notes.txt"), "as saved");
    const std::thread::id caller = std::this_thread::get_id();
    waitWith({});
    std::mutex seenLock;
    QStringList seen;
    bool onTheCaller = false;
    fw::DiskWorker::beforeWorkForTests = [&](const QString& what) {
        const std::lock_guard<std::mutex> lock(seenLock);
        seen << what;
        onTheCaller = onTheCaller || std::this_thread::get_id() == caller;
    };
    {
        fw::SaveLock hold(path);
        EXPECT_TRUE(hold.held());
        EXPECT_FALSE(hold.stopped());
        EXPECT_FALSE(tvtest::freeToLock(path));
        hold.release();
        EXPECT_TRUE(tvtest::freeToLock(path));
    }
    {
        const std::lock_guard<std::mutex> lock(seenLock);
        EXPECT_FALSE(onTheCaller);
        // The look, and the close.
        EXPECT_EQ(seen, QStringList(2, QStringLiteral("Saving \u201Cnotes.txt\u201D\u2026")));
    }

    const int threadsBefore = threadCount();
    auto hold = std::make_shared<Hold>();
    fw::DiskWorker::beforeWorkForTests = [hold](const QString&) { hold->here(); };
    waitWith([hold] { return hold->reached(); });
    {
        fw::SaveLock stopped(path);
        EXPECT_TRUE(stopped.stopped());
        EXPECT_FALSE(stopped.held());
        EXPECT_FALSE(stopped.refused());
    }
    hold->release();
    // The worker's end is its thread's.
    for (int i = 0; i < 1000 && threadCount() > threadsBefore; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_LE(threadCount(), threadsBefore);
    EXPECT_FALSE(openHere(path));
    EXPECT_TRUE(tvtest::freeToLock(path));
}

} // namespace
