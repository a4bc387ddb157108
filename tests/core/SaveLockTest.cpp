// The hold a save keeps on the file it replaces: a second program's save
// waits for the first one's write, its rename included, and then holds the
// file that write left; a hold past the wait's limit refuses the save; where
// there is nothing to hold the save is not kept waiting.
#include "framework/core/FolderItem.h"
#include "framework/core/SaveLock.h"

#include "support/OtherProgram.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class SaveLockTest : public ::testing::Test {
protected:
    void TearDown() override {
        fw::SaveLock::whileWaiting = nullptr;
        fw::SaveLock::setWaitLimit(-1);
    }
    QString file(const QByteArray& bytes) {
        const QString path = tmp_.path() + QStringLiteral("/Holidays.tgrid");
        QString why;
        EXPECT_TRUE(fw::writeFileAtomically(path, bytes, false, why)) << qPrintable(why);
        return path;
    }
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Another program that holds the file's save lock, tells 'h', and on the
    // test's word writes its bytes over the file as a save does (a new file
    // renamed over it) and ends.
    static std::unique_ptr<tvtest::OtherProgram> savingFirst(const QString& path, const QByteArray& bytes) {
        auto other = std::make_unique<tvtest::OtherProgram>([path, bytes](tvtest::OtherProgram::Talk& talk) {
            fw::SaveLock hold(path);
            if (!hold.held())
                return 1;
            talk.tell('h');
            talk.wait();
            QString why;
            return fw::writeFileAtomically(path, bytes, false, why) ? 0 : 2;
        });
        EXPECT_EQ(other->heard(), 'h');
        return other;
    }

    QTemporaryDir tmp_;
};

TEST_F(SaveLockTest, ASecondSaveWaitsForTheFirstAndHoldsTheFileItLeft) {
    const QString path = file("old");
    const auto first = savingFirst(path, "the first program's");
    bool waited = false;
    fw::SaveLock::whileWaiting = [&] {
        waited = true;
        first->say('g');   // the first goes on only once this save waits
    };
    fw::SaveLock hold(path);
    EXPECT_TRUE(waited);
    if (!waited)
        first->say('g');
    EXPECT_TRUE(hold.held());
    EXPECT_FALSE(hold.refused());
    EXPECT_EQ(first->wait(), 0);
    EXPECT_EQ(read(path), QByteArray("the first program's")) << "the first's write was whole before the hold";
    // What is held is the file at the path now: a third program waits on it.
    tvtest::OtherProgram third([path](tvtest::OtherProgram::Talk& talk) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        talk.tell(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK ? 'w' : 'x');
        return 0;
    });
    EXPECT_EQ(third.heard(), 'w');
    hold.release();
    EXPECT_FALSE(hold.held());
}

TEST_F(SaveLockTest, AHoldPastTheLimitRefusesTheSave) {
    const QString path = file("old");
    const auto first = savingFirst(path, "never written");
    fw::SaveLock::setWaitLimit(30);
    fw::SaveLock hold(path);
    EXPECT_TRUE(hold.refused());
    EXPECT_FALSE(hold.held());
    EXPECT_EQ(read(path), QByteArray("old"));
}

TEST_F(SaveLockTest, WhereThereIsNothingToHoldTheSaveGoesOnAtOnce) {
    const QString fifo = tmp_.path() + QStringLiteral("/pipe.tgrid");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        const char* name;
        QString path;
    } rows[] = {
        {"no file yet", tmp_.path() + QStringLiteral("/New.tgrid")},
        {"a named pipe", fifo},
        {"a folder", tmp_.path()},
    };
    bool waited = false;
    fw::SaveLock::whileWaiting = [&] { waited = true; };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fw::SaveLock hold(row.path);
        EXPECT_FALSE(hold.held());
        EXPECT_FALSE(hold.refused());
    }
    EXPECT_FALSE(waited);
}

} // namespace
