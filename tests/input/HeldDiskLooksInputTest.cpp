// The looks at a file's disk before its open and its save, held as a disk
// that has stopped answering holds them (the worker's seam): the main thread
// answers its events meanwhile, the box with Stop shows at the program's
// delay, and Stop (a click, or Escape) gives the open or the save up in
// words: nothing opens, nothing is written, the window keeps its changes.
#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include "EditLockFixture.h"
#include "WindowKeys.h"
#include "app/App.h"
#include "app/WindowEditLocks.h"
#include "framework/core/EditLock.h"
#include "support/HeldDiskBox.h"
#include "support/Soon.h"
#include "util/FileU.h"
#include "util/ui/RunningWork.h"

namespace {

using namespace tv;

class HeldDiskLooksInputTest : public tvtest::EditLockFixture {
protected:
    static QByteArray bytesOf(const fw::FolderItem& file) {
        QFile f(file.nativePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    // The entries of the test's folder, hidden ones too.
    QStringList entries() const {
        return QDir(root.nativePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // The box of each wait was seen once, with `line`, no sooner than the
    // program's delay, and the main thread answered its events meanwhile.
    static void shownOnceAtItsDelay(const tvtest::StopClicker& clicker, const QString& line) {
        ASSERT_EQ(clicker.texts(), QStringList{line});
        EXPECT_GE(clicker.shownAfterMs().value(0), RunningWork::boxAfterMs()) << "the box showed before its delay";
        // The clicker's timer, every 10 ms, came in while the look was held.
        EXPECT_GT(clicker.ticks(), RunningWork::boxAfterMs() / 10 / 4);
    }
};

// An open whose first look at the file's disk, whose look for another
// program's lock, or whose read, the disk holds: Stop opens nothing and
// says why; the look, let go, opens nothing either.
TEST_F(HeldDiskLooksInputTest, AnOpenHeldByItsDiskIsStoppedInItsBoxAndOpensNothing) {
    const fw::FolderItem file = write(QStringLiteral("notes.txt"), "first words");
    const QString stopped = QStringLiteral("the open was stopped: nothing was opened");
    const struct {
        const char* name;
        QString line;
        int nth;   // which of the open's works of that line is held
        QString heading;
        QString says;
    } rows[] = {
        {"the first look, before it is known what the file is", TavroApp::OpeningInWords(file), 1,
         QStringLiteral("\"notes.txt\" cannot be opened"), stopped},
        {"the look for another program's lock", WindowEditLocks::LookingForLockInWords(file), 0,
         QStringLiteral("\"notes.txt\" was not opened"), QStringLiteral("the look was stopped")},
        {"the read", TavroApp::OpeningInWords(file), 2, QStringLiteral("\"notes.txt\" cannot be opened"), stopped},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        shown.clear();
        const QStringList before = entries();
        const tvtest::HeldLooks held(row.line, row.nth);
        clickInDialog(QStringLiteral("okBtn"));
        {
            const tvtest::StopClicker clicker;
            App().OpenFile(file);
            shownOnceAtItsDelay(clicker, row.line);
        }
        EXPECT_TRUE(held.held());
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].kind, QStringLiteral("Alert"));
        EXPECT_EQ(shown[0].heading, row.heading);
        EXPECT_TRUE(shown[0].description.contains(row.says)) << qPrintable(shown[0].description);
        EXPECT_EQ(tvtest::shownDiskBox(), nullptr);
        EXPECT_EQ(App().WindowShowing(file), nullptr);
        EXPECT_TRUE(fw::Window::windows().isEmpty());
        // Let go, the worker's answer opens nothing later, and no lock is
        // left for the file.
        held.release();
        for (int i = 0; i < 20; ++i)
            QTest::qWait(10);
        EXPECT_TRUE(fw::Window::windows().isEmpty());
        EXPECT_EQ(entries(), before);
        EXPECT_FALSE(QFile::exists(fw::EditLock::pathFor(file.nativePath())));
    }
}

// A Save whose look at whether the file is gone or moved, whose look at
// whether another program changed it, or whose look again at the bytes once
// Replace was answered about another program's change, the disk holds: Stop
// (by Escape) gives the save up in words, the file as it was and the
// window's changes kept; a Save once the disk answers writes them.
TEST_F(HeldDiskLooksInputTest, ASaveWhoseLookIsHeldByItsDiskIsStoppedAndWritesNothing) {
    const QString replace = QStringLiteral("Replace \"notes.txt\"?");
    const QString notSaved = QStringLiteral("\"notes.txt\" was not saved");
    const struct {
        const char* name;
        int nth;              // which look of the save's is held
        QByteArray written;   // by another program after the open; "" for nothing
        QStringList headings;
    } rows[] = {
        {"the look at whether the file is where it was noted", 1, {}, {notSaved}},
        {"the look at whether another program changed it", 2, {}, {notSaved}},
        {"the look again once Replace was answered", 3, "other words", {replace, notSaved}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const fw::FolderItem file = write(QStringLiteral("notes.txt"), "first words");
        fw::Window* w = openInFront(file);
        ASSERT_NE(w, nullptr);
        const auto closed = qScopeGuard([] { closeAll(); });
        typeInto(w, tvtest::clickedOf(w), tvtest::keysOf(w), QStringLiteral(" more"));
        ASSERT_TRUE(w->hasUnsavedChanges());
        const QByteArray there = row.written.isEmpty() ? QByteArray("first words") : row.written;
        if (!row.written.isEmpty())
            write(QStringLiteral("notes.txt"), row.written);
        shown.clear();
        const QStringList before = entries();
        const QString line = FileU::LookingBeforeSaveInWords(file);
        {
            const tvtest::HeldLooks held(line, row.nth);
            if (!row.written.isEmpty())
                clickInDialog(QStringLiteral("SaveBtn"));   // Replace
            clickInDialog(QStringLiteral("okBtn"));
            {
                const tvtest::StopClicker clicker(tvtest::StopClicker::By::Escape);
                pressSave(w);
                shownOnceAtItsDelay(clicker, line);
            }
            EXPECT_TRUE(held.held());
            QStringList headings;
            for (const tvtest::Shown& s : shown)
                headings << s.heading;
            EXPECT_EQ(headings, row.headings);
            EXPECT_TRUE(shown.value(shown.size() - 1).description.contains(QStringLiteral("Nothing was written")))
                << qPrintable(shown.value(shown.size() - 1).description);
            EXPECT_EQ(bytesOf(file), there);
            EXPECT_TRUE(w->hasUnsavedChanges());
            held.release();
            for (int i = 0; i < 20; ++i)
                QTest::qWait(10);
            EXPECT_EQ(bytesOf(file), there);
            EXPECT_EQ(entries(), before);
        }
        // The disk answers: the same Save writes the window's text (over the
        // other program's, answered Replace).
        shown.clear();
        if (!row.written.isEmpty())
            clickInDialog(QStringLiteral("SaveBtn"));
        pressSave(w);
        EXPECT_EQ(shown.size(), row.written.isEmpty() ? 0 : 1);
        EXPECT_EQ(bytesOf(file), QByteArray("first words more"));
        EXPECT_FALSE(w->hasUnsavedChanges());
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    }
}

} // namespace
