// The calls of a write made by a child process of the worker's own: a save
// through the child gives the same file, mode and owner, and refuses in the
// same words (a limit of the program's own among them), as one made in
// place; the child holds nothing of the program's, and takes away the new
// file of a save its program left unplaced; a save's hold of its file is a
// child's.
#include <gtest/gtest.h>

#include "framework/core/CallsAside.h"
#include "framework/core/DiskWorker.h"
#include "framework/core/FolderItem.h"
#include "framework/core/PrivateFile.h"
#include "framework/core/SaveLock.h"
#include "support/FileSizeLimit.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <thread>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

} // namespace
