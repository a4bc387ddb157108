// The edit lock where the disk or another program makes it hard, as the
// user meets it with real events: the question before a file another
// program holds stands under a title of its own with Read-Only its default
// (Return opens read-only), and the window opened so says it in its title
// and to a screen reader; what stands in the lock's place and is no lock
// brings the question and, opened anyway, one note that the file could not
// be marked; a disk of few calls (a FAT stick through FUSE) is marked all
// the same, and where even a new file under the lock's name is refused the
// window says so once and still saves; a Save that waits on another program's hold lets the window
// answer, and the keys typed meanwhile land in it.
#include <cerrno>

#include <QAccessible>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "EditLockFixture.h"
#include "KindFiles.h"
#include "app/WindowEditLocks.h"
#include "framework/core/EditLock.h"
#include "framework/core/SaveLock.h"
#include "support/FewCallsDisk.h"
#include "support/HeldElsewhere.h"
#include "support/SavingElsewhere.h"

namespace {

using namespace tv;

class EditLockPlacesInputTest : public tvtest::EditLockFixture {
protected:
    static QString nameField(fw::Window* w) { return GridWindow::OfWindow(w)->SName->text(); }
};

// The question is no save's: its own title, Read-Only its default, which
// has the focus and which Return gives. The window that opens says in its
// title, and so to a screen reader, that it is read-only.
TEST_F(EditLockPlacesInputTest, TheQuestionHasItsOwnTitleAndReturnOpensTheFileReadOnlyAsTheTitleSays) {
    const fw::FolderItem file = studyGrid();
    other = tvtest::holdingEditLock(file.nativePath(), QDateTime::currentDateTimeUtc());
    ASSERT_EQ(other->heard(), 't');
    QString title;
    QString focused;
    fw::TestHooks::answerModal([&](fw::Window& w) {
        title = w.windowTitle();
        QWidget* focus = w.focusWidget();
        for (const char* name : {"SaveBtn", "NoSaveBtn", "CancelBtn"})
            if (auto* b = dynamic_cast<fw::PushButton*>(w.findControl(QLatin1String(name))); b && b->qt() == focus)
                focused = b->caption();
        QTest::keyClick(focus ? focus : static_cast<QWidget*>(&w), Qt::Key_Return);
    });
    fw::Window* w = openInFront(file);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(title, QStringLiteral("Open in Another Program"));
    EXPECT_EQ(focused, QStringLiteral("Read-Only"));
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    ASSERT_TRUE(TavroApp::ShowsReadOnly(w)) << "Return is Read-Only";
    EXPECT_EQ(WindowEditLocks::HeldBy(w), QString());
    ASSERT_SOON(w->windowTitle().contains(QStringLiteral("(read-only)")));
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("study"))) << qPrintable(w->windowTitle());
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->text(QAccessible::Name).contains(QStringLiteral("read-only")))
        << qPrintable(reader->text(QAccessible::Name));

    // A window opened for editing says nothing of the kind.
    other.reset();
    closeAll();
    fw::Window* editing = openInFront(file);
    ASSERT_NE(editing, nullptr);
    QApplication::processEvents();
    EXPECT_FALSE(editing->windowTitle().contains(QStringLiteral("read-only"))) << qPrintable(editing->windowTitle());
}

// A folder in the lock's place: the open asks, naming nobody; opened
// anyway, the window says once that its file could not be marked (not
// again at its saves); the folder stays.
TEST_F(EditLockPlacesInputTest, WhatStandsInTheLocksPlaceIsAskedAboutAndTheWindowSaysOnceItCouldNotMarkTheFile) {
    const fw::FolderItem file = studyGrid();
    const QString lockPath = fw::EditLock::pathFor(file.nativePath());
    ASSERT_TRUE(QDir().mkpath(lockPath));
    shown.clear();
    clickInDialog(QStringLiteral("NoSaveBtn"));   // Open Anyway
    clickInDialog(QStringLiteral("okBtn"));       // the note
    App().OpenFile(file);
    ASSERT_GE(shown.size(), 1);
    EXPECT_EQ(shown[0].heading, QStringLiteral("\"study.tgrid\" may be open in another program"));
    EXPECT_TRUE(shown[0].description.contains(QStringLiteral("who holds it is unknown"))) << qPrintable(shown[0].description);
    ASSERT_SOON(shown.size() == 2);
    fw::Window* w = TavroApp::WindowShowing(file);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(shown[1].kind, QStringLiteral("Alert"));
    EXPECT_EQ(shown[1].heading, QStringLiteral("\"study.tgrid\" could not be marked as open here"));
    EXPECT_TRUE(shown[1].description.contains(QStringLiteral("no lock file is in its place"))) << qPrintable(shown[1].description);
    EXPECT_EQ(WindowEditLocks::HeldBy(w), QString());

    typeInto(w, GridWindow::OfWindow(w)->SName->focusTarget(), QStringLiteral("Zed"));
    pressSave(w);
    QApplication::processEvents();
    EXPECT_TRUE(read(file).contains("Zed"));
    EXPECT_EQ(shown.size(), 2) << "said once";
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    EXPECT_TRUE(QFileInfo(lockPath).isDir());
}

// A disk that gives no file a second name, renames none without replacing
// and sets no modes: the window holds its lock all the same, unasked and
// with no note.
TEST_F(EditLockPlacesInputTest, OnADiskOfFewCallsTheWindowMarksItsFileWithoutAWord) {
    const tvtest::FewCallsDisk fat;
    const fw::FolderItem file = write(QStringLiteral("notes.txt"), "first words");
    shown.clear();
    fw::Window* w = openInFront(file);
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(WindowEditLocks::HeldBy(w), fw::EditLock::pathFor(file.nativePath()));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(fw::EditLock::holderOf(read(fw::FolderItem::fromNativePath(fw::EditLock::pathFor(file.nativePath()))))->pid,
              qint64(::getpid()));
}

// A disk of few calls that refuses even a new file under the lock's name
// (full), while its folder takes files: the window opened on a file there
// says once that its file could not be marked, and why; the file opens,
// takes typing and saves, and neither the save nor the keep after it says
// so again.
TEST_F(EditLockPlacesInputTest, WhereNoLockCanBeMadeTheWindowSaysSoOnceAndTheFileStillSaves) {
    const fw::FolderItem file = studyGrid();
    const QString lockPath = fw::EditLock::pathFor(file.nativePath());
    const tvtest::FewCallsDisk full(ENOSPC);
    shown.clear();
    clickInDialog(QStringLiteral("okBtn"));   // the note
    App().OpenFile(file);
    ASSERT_SOON(shown.size() == 1);
    fw::Window* w = TavroApp::WindowShowing(file);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(shown[0].kind, QStringLiteral("Alert"));
    EXPECT_EQ(shown[0].heading, QStringLiteral("\"study.tgrid\" could not be marked as open here"));
    EXPECT_TRUE(shown[0].description.contains(fw::systemReason(ENOSPC))) << qPrintable(shown[0].description);
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    EXPECT_EQ(WindowEditLocks::HeldBy(w), QString());
    EXPECT_FALSE(QFileInfo::exists(lockPath));

    typeInto(w, GridWindow::OfWindow(w)->SName->focusTarget(), QStringLiteral("Zed"));
    ASSERT_TRUE(w->hasUnsavedChanges());
    pressSave(w);
    QApplication::processEvents();
    EXPECT_TRUE(read(file).contains("Zed"));
    EXPECT_FALSE(w->hasUnsavedChanges());
    WindowEditLocks::Keep();
    QApplication::processEvents();
    EXPECT_EQ(shown.size(), 1) << "said once";
    EXPECT_FALSE(QFileInfo::exists(lockPath));
    EXPECT_EQ(QDir(root.nativePath()).entryList({QStringLiteral(".tavro-*"), QStringLiteral(".~tavro-*")},
                                                QDir::Files | QDir::Hidden | QDir::System),
              QStringList());
}

// Another program holds the grid in its save. This window's Ctrl+S waits
// on that hold: meanwhile its event loop turns (a timer of the test runs
// and types into the name field), the other program's save ends, this save
// asks "Replace?" (Cancel), and the letters typed during the wait are then
// in the field, the window changed.
TEST_F(EditLockPlacesInputTest, ASaveWaitingOnAnotherProgramLetsTheWindowAnswerAndLosesNoKey) {
    const fw::FolderItem file = studyGrid();
    fw::Window* w = openInFront(file);
    ASSERT_NE(w, nullptr);
    const QByteArray theirs = tvtest::smallGrid({"Ann", "Ben", "Cleo"})->Encode(QStringLiteral("TavroGrid")).toUtf8();
    other = tvtest::savingInItsHold(file, theirs, true);
    ASSERT_EQ(other->heard(), 'h');
    QWidget* field = GridWindow::OfWindow(w)->SName->focusTarget();
    typeInto(w, field, QStringLiteral("Zed"));
    bool answered = false;
    fw::SaveLock::whileWaiting = [&] {
        // Runs only when the wait turns the event loop.
        QTimer::singleShot(20, [&] {
            answered = true;
            QTest::keyClicks(field, QStringLiteral("Q"));
            other->say('g');
        });
    };
    shown.clear();
    clickInDialog(QStringLiteral("CancelBtn"));
    pressSave(w);
    EXPECT_TRUE(answered) << "the window answered during the wait";
    if (!answered)
        other->say('g');
    EXPECT_EQ(other->wait(), 0);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].heading, QStringLiteral("Replace \"study.tgrid\"?"));
    ASSERT_SOON(nameField(w).endsWith(QStringLiteral("ZedQ")));
    EXPECT_TRUE(w->hasUnsavedChanges());
    EXPECT_EQ(read(file), QByteArray("\xEF\xBB\xBF") + theirs) << "Cancel wrote nothing";
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
}

} // namespace
