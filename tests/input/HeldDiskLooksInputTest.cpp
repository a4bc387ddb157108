// The looks at a file's disk before its open and its save, held as a disk
// that has stopped answering holds them (the worker's seam): the main thread
// answers its events meanwhile, the box with Stop shows at the program's
// delay, and Stop (a click, or Escape) gives the open or the save up in
// words: nothing opens, nothing is written, the window keeps its changes.
#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <unistd.h>

#include "EditLockFixture.h"
#include "WindowKeys.h"
#include "app/App.h"
#include "app/ManagerWindow.h"
#include "app/WindowEditLocks.h"
#include "framework/core/EditLock.h"
#include "framework/core/UnfinishedWrite.h"
#include "grid/ui/GridWindow.h"
#include "support/HeldDiskBox.h"
#include "support/KilledWrite.h"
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

// An open whose look at the file's disk (at any of its looks one after
// another: a link, where it leads, what is there, the mending of a save cut
// short, what saves left beside it, its size), whose look for another
// program's lock, or whose read, the disk holds, and the start window's
// launch whose read the disk holds: Stop opens nothing and says why; the
// look, let go, opens nothing either.
TEST_F(HeldDiskLooksInputTest, AnOpenHeldByItsDiskIsStoppedInItsBoxAndOpensNothing) {
    const fw::FolderItem file = write(QStringLiteral("notes.txt"), "first words");
    ASSERT_TRUE(QFile::link(file.nativePath(), pathOf(QStringLiteral("link.txt"))));
    const fw::FolderItem link = fw::FolderItem::fromNativePath(pathOf(QStringLiteral("link.txt")));
    const QString opening = TavroApp::OpeningInWords(file);
    const QString cannot = QStringLiteral("\"notes.txt\" cannot be opened");
    const QString stopped = QStringLiteral("the open was stopped: nothing was opened");
    const auto look = [](const char* name) { return TavroApp::OpenLookName(QString::fromLatin1(name)); };
    enum class Way { Open, Launch };
    const struct {
        const char* name;
        QString line;   // the box's
        QString held;   // what the seam holds: the work of that line, or a look of the open's by its name
        int nth;        // which of the works so named is held (0: every one)
        QString heading;
        QString says;
        const fw::FolderItem& opened;
        bool leftoverGoes;   // the removal of what saves left beside it came before the hold
        Way way = Way::Open;
    } rows[] = {
        {"the look at the file, before it is known what it is", opening, opening, 1, cannot, stopped, file, false},
        {"the look at whether it is a link", opening, look("link"), 0, cannot, stopped, file, false},
        {"the look at where a link leads", TavroApp::OpeningInWords(link), look("where the link leads"), 0,
         QStringLiteral("\"link.txt\" cannot be opened"), stopped, link, false},
        {"the look at what is there, and whether a window shows it", opening, look("what it is"), 0, cannot, stopped,
         file, false},
        {"the mending of a save cut short", opening, look("saves cut short"), 0, cannot, stopped, file, false},
        {"the removal of what saves left beside it", opening, look("what saves left beside it"), 0, cannot, stopped,
         file, false},
        {"the look at its size", opening, look("size"), 0, cannot, stopped, file, true},
        {"the look for another program's lock", WindowEditLocks::LookingForLockInWords(file),
         WindowEditLocks::LookingForLockInWords(file), 0, QStringLiteral("\"notes.txt\" was not opened"),
         QStringLiteral("the look was stopped"), file, true},
        {"the read", opening, opening, 2, cannot, stopped, file, true},
        {"the start window's read of the file chosen", opening, opening, 1, cannot, stopped, file, false,
         Way::Launch},
    };
    // Another save's new file, left by a kill, no program holding it: an
    // open that goes on removes it, a stopped one leaves it.
    const QString leftover = QStringLiteral(".tavro-new-Ab3dE9");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        shown.clear();
        ManagerWindow* manager = nullptr;
        const auto closed = qScopeGuard([] { closeAll(); });
        if (row.way == Way::Launch) {
            manager = new ManagerWindow;
            App().mManager = manager;
            activate(manager);
            chooseFile(row.opened.nativePath());
        }
        write(leftover, "left");
        const QList<fw::Window*> windowsBefore = fw::Window::windows();
        const QStringList before = entries();
        QStringList after = before;
        if (row.leftoverGoes)
            after.removeAll(leftover);
        const tvtest::HeldLooks held(row.held, row.nth);
        clickInDialog(QStringLiteral("okBtn"));
        {
            const tvtest::StopClicker clicker;
            if (row.way == Way::Launch)
                QTest::mouseClick(manager->GridBut[1], Qt::LeftButton, {}, manager->GridBut[1]->rect().center());
            else
                App().OpenFile(row.opened);
            shownOnceAtItsDelay(clicker, row.line);
        }
        EXPECT_TRUE(held.held());
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].kind, QStringLiteral("Alert"));
        EXPECT_EQ(shown[0].heading, row.heading);
        EXPECT_TRUE(shown[0].description.contains(row.says)) << qPrintable(shown[0].description);
        EXPECT_EQ(tvtest::shownDiskBox(), nullptr);
        EXPECT_EQ(App().WindowShowing(file), nullptr);
        EXPECT_EQ(fw::Window::windows(), windowsBefore);
        // Let go, the worker's answer opens nothing later, and no lock is
        // left for the file.
        held.release();
        for (int i = 0; i < 20; ++i)
            QTest::qWait(10);
        EXPECT_EQ(fw::Window::windows(), windowsBefore);
        EXPECT_TRUE(GridWindow::OpenWindows().isEmpty());
        EXPECT_EQ(entries(), after);
        EXPECT_FALSE(QFile::exists(fw::EditLock::pathFor(file.nativePath())));
    }
}

// The start's mending of a save cut short, held by the disk of the file its
// record names: the box with Stop shows at its delay while the main thread
// answers, and Stop says in words that the mending was stopped, the file
// and its record left as they are; the next start mends it and says so.
TEST_F(HeldDiskLooksInputTest, TheStartsMendingHeldByItsDiskIsStoppedAndLeftForTheNextStart) {
    App().RecordUnfinishedWrites();
    const auto noRecords = qScopeGuard([] { fw::UnfinishedWrite::setFolders({}); });
    const QByteArray old = QByteArray("the notes as they were; ").repeated(2000);
    const QByteArray fresh = QByteArray("the notes as the save wrote them; ").repeated(40000);
    const fw::FolderItem file = write(QStringLiteral("notes.txt"), old);
    ASSERT_EQ(::link(QFile::encodeName(file.nativePath()).constData(),
                     QFile::encodeName(pathOf(QStringLiteral("other name.txt"))).constData()),
              0);
    QString why;
    ASSERT_TRUE(tvtest::killWriteAt(file.nativePath(), fresh,
                                    {fw::UnfinishedWrite::Point::PieceWritten, fresh.size() / 3}, why))
        << why.toStdString();
    const QByteArray cut = bytesOf(file);
    ASSERT_NE(cut, old);
    const auto records = [] {
        QStringList all;
        for (const QString& folder : fw::UnfinishedWrite::folders())
            all << QDir(folder).entryList({QStringLiteral(".tavro-write-*")}, QDir::Files | QDir::Hidden);
        return all;
    };
    const QStringList recorded = records();
    ASSERT_EQ(recorded.size(), 1);
    const QString line = TavroApp::MendingInWords();
    shown.clear();
    {
        const tvtest::HeldLooks held(line);
        QString told;
        clickInDialog(QStringLiteral("okBtn"));
        {
            const tvtest::StopClicker clicker;
            told = TavroApp::TellUnfinishedWrites();
            shownOnceAtItsDelay(clicker, line);
        }
        EXPECT_TRUE(held.held());
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].kind, QStringLiteral("Alert"));
        EXPECT_EQ(shown[0].heading, QStringLiteral("The saves that were cut short were not mended"));
        EXPECT_TRUE(shown[0].description.contains(QStringLiteral("the mending was stopped")))
            << qPrintable(shown[0].description);
        EXPECT_EQ(told, shown[0].description);
        EXPECT_EQ(tvtest::shownDiskBox(), nullptr);
        // Let go, the worker mends nothing: Stop came before it began.
        held.release();
        for (int i = 0; i < 20; ++i)
            QTest::qWait(10);
    }
    EXPECT_TRUE(bytesOf(file) == cut);
    EXPECT_EQ(records(), recorded);
    // The next start (the held worker may still hold the record a moment:
    // a start that finds it held mends nothing and says nothing).
    shown.clear();
    QString told;
    clickInDialog(QStringLiteral("okBtn"));
    ASSERT_SOON(!(told = TavroApp::TellUnfinishedWrites()).isEmpty());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].heading, QStringLiteral("A save that was cut short is mended"));
    EXPECT_TRUE(told.contains(file.nativePath())) << told.toStdString();
    EXPECT_TRUE(bytesOf(file) == old);
    EXPECT_TRUE(records().isEmpty());
}

// A Save whose look at whether its disk answers (before the bytes are made,
// and again before the hold), whose look for another save's hold, whose
// look at whether the file is gone or moved, whose look at whether another
// program changed it (before the hold, and inside it), or whose look again
// at the bytes once Replace was answered about another program's change,
// the disk holds: Stop (by Escape) gives the save up in words, the file as
// it was and the window's changes kept; a Save once the disk answers
// writes them.
TEST_F(HeldDiskLooksInputTest, ASaveWhoseLookIsHeldByItsDiskIsStoppedAndWritesNothing) {
    const QString replace = QStringLiteral("Replace \"notes.txt\"?");
    const QString notSaved = QStringLiteral("\"notes.txt\" was not saved");
    const QString looking = QStringLiteral("Looking at \u201Cnotes.txt\u201D before saving it\u2026");
    const QString saving = QStringLiteral("Saving \u201Cnotes.txt\u201D\u2026");
    const struct {
        const char* name;
        QString line;         // the box's
        int nth;              // which work of the save's of that line is held
        QByteArray written;   // by another program after the open; "" for nothing
        QStringList headings;
    } rows[] = {
        {"the look at whether its disk answers", saving, 1, {}, {notSaved}},
        {"the look at whether its disk answers, before the hold", saving, 2, {}, {notSaved}},
        {"the look for another save's hold", saving, 3, {}, {notSaved}},
        {"the look inside the hold at whether another program changed it", saving, 4, {}, {notSaved}},
        {"the look at whether the file is where it was noted", looking, 1, {}, {notSaved}},
        {"the look at whether another program changed it", looking, 2, {}, {notSaved}},
        {"the look again once Replace was answered", looking, 3, "other words", {replace, notSaved}},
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
        const QString& line = row.line;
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
