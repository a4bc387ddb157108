// A file open for editing in another program (a second process beside the
// test, holding the file's lock): its open asks before the window shows,
// naming the user, the host and since when; read-only is honoured by every
// kind of window, anyway opens for editing, Cancel opens nothing. A lock
// left by a program killed with kill -9 is taken over without a question.
// A window holds the lock of its file until it closes or saves under
// another name. Two saves at once: the other program's, held inside its
// hold, goes first, and this window's Ctrl+S is asked about its bytes.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include "EditLockFixture.h"
#include "KindFiles.h"
#include "WindowKeys.h"
#include "app/WindowEditLocks.h"
#include "document/ui/FWindow.h"
#include "framework/core/Clock.h"
#include "framework/core/DiskWorker.h"
#include "framework/core/EditLock.h"
#include "framework/core/SaveLock.h"
#include "net/ui/MapWindow.h"
#include "script/FSPane.h"
#include "script/FSWindow.h"
#include "support/FocusKeys.h"
#include "support/HeldElsewhere.h"
#include "support/SavingElsewhere.h"
#include "support/Soon.h"
#include "text/ui/EditPane.h"
#include "text/ui/TextWindow.h"
#include "util/NobodyAtScreen.h"
#include "util/OwnFileSave.h"

namespace {

using namespace tv;

const char kLetter[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><TavroDocument><version c=\"Tavro\"/>"
    "<Paragraphs><FTParagraph><FTStyleRun t=\"Dear\"/></FTParagraph></Paragraphs></TavroDocument>";

class EditLocksInputTest : public tvtest::EditLockFixture {
protected:

    // The instant the other program's lock names.
    static QDateTime otherSince() { return QDateTime(QDate(2027, 1, 2), QTime(9, 42, 7), Qt::UTC); }
    // Another program that holds the file's lock from otherSince until it
    // is killed.
    void otherHolds(const fw::FolderItem& file) {
        other = tvtest::holdingEditLock(file.nativePath(), otherSince());
        ASSERT_EQ(other->heard(), 't');
    }
    // The pid the file's lock file names; 0 for none.
    static qint64 lockedBy(const fw::FolderItem& file) {
        QFile f(fw::EditLock::pathFor(file.nativePath()));
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        const auto holder = fw::EditLock::holderOf(f.readAll());
        return holder ? holder->pid : 0;
    }

    // Every kind of window that opens and saves a user's file: how it is
    // typed into, and whether its control takes no typing when read-only.
    struct Kind {
        const char* name;
        std::function<fw::FolderItem()> file;
        std::function<void(fw::Window*)> type;
        bool takesNoTyping;
    };
    QList<Kind> kinds() {
        const auto typeInText = [](fw::Window* w) {
            typeInto(w, tvtest::clickedOf(w), tvtest::keysOf(w), QStringLiteral("Zed"));
        };
        return {
            {"a grid", [this] { return studyGrid(); },
             [](fw::Window* w) { typeInto(w, GridWindow::OfWindow(w)->SName->focusTarget(), QStringLiteral("Zed")); },
             false},
            {"a net", [this] { return planNet(); },
             [](fw::Window* w) {
                 activate(w);
                 tvtest::typeWhereTheFocusIs(w, "Idea");
             },
             false},
            {"a collection", [this] { return teamCollection(); },
             [](fw::Window* w) {
                 activate(w);
                 typeAtTitleEnd(w, QStringLiteral(" Zed"));
             },
             false},
            {"a plain text", [this] { return write(QStringLiteral("notes.txt"), "first words"); }, typeInText, true},
            {"a script", [this] { return write(QStringLiteral("count.tavroscript"), "Print 1\n"); }, typeInText, true},
            {"a document", [this] { return write(QStringLiteral("letter.tavrodoc"), kLetter); }, typeInText, true},
        };
    }
};

// The question names who holds the file and since when: at a time of
// today, or with its day.
TEST_F(EditLocksInputTest, TheOpenOfAFileAnotherProgramHoldsNamesItsUserHostAndTime) {
    const fw::FolderItem file = studyGrid();
    otherHolds(file);
    const QString user = fw::EditLock::thisProgram().user;
    const QString host = fw::EditLock::thisProgram().host;
    const QString local = otherSince().toLocalTime().toString(QStringLiteral("HH:mm"));
    const struct {
        const char* name;
        QDateTime now;
        QString since;
    } rows[] = {
        {"held since today", otherSince().addSecs(60), local},
        {"held since days ago", otherSince().addDays(3),
         otherSince().toLocalTime().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + local},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const fw::Clock::Override now({{}, [&] { return row.now; }});
        shown.clear();
        const qsizetype before = fw::Window::windows().size();
        clickInDialog(QStringLiteral("CancelBtn"));
        App().OpenFile(file);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].heading, QStringLiteral("\"study.tgrid\" is open in another program"));
        EXPECT_TRUE(shown[0].description.startsWith(
            QStringLiteral("\"study.tgrid\" is open in Tavro for %1 on host %2 since %3 \u2014 open it read-only, or "
                           "open it anyway?")
                .arg(user, host, row.since)))
            << qPrintable(shown[0].description);
        EXPECT_EQ(fw::Window::windows().size(), before) << "Cancel opens nothing";
        EXPECT_TRUE(GridWindow::OpenWindows().isEmpty());
    }
    EXPECT_EQ(lockedBy(file), qint64(other->pid()));
    // Nobody at the screen: opened for editing, unasked (its saves still
    // look before they write).
    {
        const NobodyAtScreen nobody;
        EXPECT_EQ(WindowEditLocks::AskBeforeOpening(file), WindowEditLocks::Open::ForEditing);
    }
    EXPECT_EQ(shown.size(), 1);
}

// Read-only: the window opens, takes no lock, takes no typing where its
// control has a read-only mode, and its Save writes nothing, saying why.
TEST_F(EditLocksInputTest, AFileOpenedReadOnlyIsNotWrittenByAnyKindOfWindow) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const fw::FolderItem file = kind.file();
        const QByteArray bytes = read(file);
        otherHolds(file);
        shown.clear();
        clickInDialog(QStringLiteral("SaveBtn"));   // Read-Only
        fw::Window* w = openInFront(file);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(WindowEditLocks::HeldBy(w), QString());
        EXPECT_TRUE(TavroApp::ShowsReadOnly(w));
        kind.type(w);
        EXPECT_EQ(w->hasUnsavedChanges(), !kind.takesNoTyping);
        if (!kind.takesNoTyping)
            clickInDialog(QStringLiteral("cancelBtn"));
        pressSave(w);
        if (!kind.takesNoTyping) {
            ASSERT_EQ(shown.size(), 2);
            EXPECT_EQ(shown[1].kind, QStringLiteral("Confirm"));
            EXPECT_EQ(shown[1].heading, QStringLiteral("\"%1\" is open read-only").arg(file.name()));
        }
        EXPECT_EQ(read(file), bytes);
        EXPECT_EQ(lockedBy(file), qint64(other->pid())) << "the other program's lock stays its own";
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        other.reset();
        while (!GridWindow::OpenWindows().isEmpty())
            GridWindow::OpenWindows().last()->Close();
        closeAll();
    }
}

// Anyway: the window opens for editing and saves; it holds the lock once
// the other program has let it go.
TEST_F(EditLocksInputTest, AFileOpenedAnywaySavesAndTakesTheLockOnceTheOtherProgramHasGone) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const fw::FolderItem file = kind.file();
        otherHolds(file);
        shown.clear();
        clickInDialog(QStringLiteral("NoSaveBtn"));   // Open Anyway
        fw::Window* w = openInFront(file);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_FALSE(TavroApp::ShowsReadOnly(w));
        EXPECT_EQ(WindowEditLocks::HeldBy(w), QString()) << "the other program holds it";
        kind.type(w);
        EXPECT_TRUE(w->hasUnsavedChanges());
        pressSave(w);
        EXPECT_EQ(shown.size(), 1) << "its own save asks nothing";
        const QByteArray saved = read(file);
        EXPECT_TRUE(saved.contains("Zed") || saved.contains("Idea")) << saved.left(300).constData();

        other->kill();
        kind.type(w);
        pressSave(w);
        EXPECT_EQ(shown.size(), 1);
        EXPECT_EQ(WindowEditLocks::HeldBy(w), fw::EditLock::pathFor(file.nativePath()));
        EXPECT_EQ(lockedBy(file), qint64(::getpid()));
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        other.reset();
        while (!GridWindow::OpenWindows().isEmpty())
            GridWindow::OpenWindows().last()->Close();
        closeAll();
        EXPECT_FALSE(QFileInfo::exists(fw::EditLock::pathFor(file.nativePath()))) << "the lock went with the window";
    }
}

// The other program was killed with kill -9: its lock file stays, and the
// next open takes it over without a question.
TEST_F(EditLocksInputTest, ALockLeftByAKilledProgramIsTakenOverWithoutAQuestion) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const fw::FolderItem file = kind.file();
        otherHolds(file);
        other->kill();
        ASSERT_EQ(lockedBy(file), qint64(other->pid())) << "a kill -9 leaves the lock file";
        shown.clear();
        fw::Window* w = openInFront(file);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(shown.isEmpty());
        EXPECT_EQ(WindowEditLocks::HeldBy(w), fw::EditLock::pathFor(file.nativePath()));
        EXPECT_EQ(lockedBy(file), qint64(::getpid()));
        other.reset();
        while (!GridWindow::OpenWindows().isEmpty())
            GridWindow::OpenWindows().last()->Close();
        closeAll();
    }
}

// A window whose file's disk does not answer as its lock is taken (the
// lock's work held where it begins, as such a disk holds it): the open ends
// without the lock, the window takes typing meanwhile, and the lock is
// taken once the disk answers; it goes with the window.
TEST_F(EditLocksInputTest, ALockWhoseDiskDoesNotAnswerIsTakenOnceItAnswers) {
    struct Held {
        std::mutex lock;
        std::condition_variable changed;
        bool reached = false;
        bool released = false;
    };
    auto held = std::make_shared<Held>();
    fw::DiskWorker::beforeWorkForTests = [held](const QString& what) {
        if (what != QStringLiteral("Marking the windows\u2019 files"))
            return;
        std::unique_lock<std::mutex> lock(held->lock);
        if (std::exchange(held->reached, true))
            return;   // the first keep only
        held->changed.wait(lock, [&] { return held->released; });
    };
    const auto release = [held] {
        {
            const std::lock_guard<std::mutex> lock(held->lock);
            held->released = true;
        }
        held->changed.notify_all();
    };
    const auto leave = qScopeGuard([&] {
        release();
        fw::DiskWorker::beforeWorkForTests = nullptr;
    });
    const fw::FolderItem file = write(QStringLiteral("notes.txt"), "first words");
    fw::Window* w = openInFront(file);
    ASSERT_NE(w, nullptr);
    {
        const std::lock_guard<std::mutex> lock(held->lock);
        ASSERT_TRUE(held->reached);
    }
    EXPECT_EQ(WindowEditLocks::HeldBy(w), QString());
    EXPECT_EQ(lockedBy(file), 0);
    typeInto(w, tvtest::clickedOf(w), tvtest::keysOf(w), QStringLiteral(" more"));
    EXPECT_TRUE(w->hasUnsavedChanges());
    release();
    EXPECT_SOON_EQ(WindowEditLocks::HeldBy(w), fw::EditLock::pathFor(file.nativePath()));
    EXPECT_EQ(lockedBy(file), qint64(::getpid()));
    closeAll();
    EXPECT_SOON(!QFileInfo::exists(fw::EditLock::pathFor(file.nativePath())));
}

// A window's lock moves with Save As to the file it now shows, and goes
// when it closes.
TEST_F(EditLocksInputTest, TheLockFollowsSaveAsAndGoesWithTheWindow) {
    const fw::FolderItem first = write(QStringLiteral("notes.txt"), "first words");
    fw::Window* w = openInFront(first);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(WindowEditLocks::HeldBy(w), fw::EditLock::pathFor(first.nativePath()));
    EXPECT_EQ(lockedBy(first), qint64(::getpid()));
    typeInto(w, tvtest::clickedOf(w), tvtest::keysOf(w), QStringLiteral(" more"));
    chooseFile(pathOf(QStringLiteral("kept.txt")));
    activate(w);
    fw::MenuBar::choose(*fw::MenuBar::model().find(QStringLiteral("FileSaveAs")), w);
    const fw::FolderItem second = fw::FolderItem::fromNativePath(pathOf(QStringLiteral("kept.txt")));
    ASSERT_EQ(read(second), QByteArray("first words more"));
    EXPECT_EQ(WindowEditLocks::HeldBy(w), fw::EditLock::pathFor(second.nativePath()));
    EXPECT_FALSE(QFileInfo::exists(fw::EditLock::pathFor(first.nativePath())));
    EXPECT_EQ(lockedBy(second), qint64(::getpid()));
    closeAll();
    EXPECT_FALSE(QFileInfo::exists(fw::EditLock::pathFor(second.nativePath())));
}

// The other program opened the grid anyway and saves it: held inside its
// save's hold, it goes on once this window's Ctrl+S waits on the hold, and
// the window's save is then asked about its bytes. Cancel keeps them;
// Ctrl+S again and Replace writes the window's grid.
TEST_F(EditLocksInputTest, OfTwoSavesAtOnceTheWindowsIsAskedAndTheOtherProgramsWorkStays) {
    const fw::FolderItem file = studyGrid();
    fw::Window* w = openInFront(file);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(lockedBy(file), qint64(::getpid()));
    const QByteArray theirs = tvtest::smallGrid({"Ann", "Ben", "Cleo"})->Encode(QStringLiteral("TavroGrid")).toUtf8();
    other = tvtest::savingInItsHold(file, theirs, true);
    ASSERT_EQ(other->heard(), 'h');
    typeInto(w, GridWindow::OfWindow(w)->SName->focusTarget(), QStringLiteral("Zed"));
    bool waited = false;
    fw::SaveLock::whileWaiting = [&] {
        waited = true;
        other->say('g');
    };
    shown.clear();
    clickInDialog(QStringLiteral("CancelBtn"));
    pressSave(w);
    EXPECT_TRUE(waited);
    if (!waited)
        other->say('g');
    EXPECT_EQ(other->wait(), 0);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].heading, QStringLiteral("Replace \"study.tgrid\"?"));
    EXPECT_TRUE(shown[0].description.startsWith(
        QStringLiteral("\"study.tgrid\" was changed by another program since it was opened. Replace it?")))
        << qPrintable(shown[0].description);
    EXPECT_EQ(read(file), QByteArray("\xEF\xBB\xBF") + theirs);
    EXPECT_TRUE(w->hasUnsavedChanges());

    fw::SaveLock::whileWaiting = nullptr;
    clickInDialog(QStringLiteral("SaveBtn"));
    pressSave(w);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(read(file).contains("Zed"));
    EXPECT_FALSE(w->hasUnsavedChanges());
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
}

} // namespace
