// A window's Save of its own file against another program's save of it at
// the same moment: the first program is held inside its write's hold while
// the second saves; the second waits, then sees the first one's bytes and is
// asked (Cancel and Save As keep them, Replace writes over them after the
// question, nobody at the screen keeps them unasked). A file opened
// read-only is not written; a hold past the wait's limit refuses the save in
// words. A Save whose file is gone, or whose folder lies on another file
// system than when it was noted (a FUSE mount dropped), asks before it
// writes there.
#include "util/OwnFileSave.h"

#include "framework/core/SaveLock.h"
#include "util/SharedDialogs.h"
#include "util/FileU.h"
#include "util/NobodyAtScreen.h"

#include "FileUTestSupport.h"
#include "support/BindMounts.h"
#include "support/OtherProgram.h"
#include "support/SavingElsewhere.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

using namespace tv;
using tvtest::ProgramFolders;

// The message dialogs as lower code asks them: what each showed is kept, and
// each is answered with the next of the answers given (0 once they run out).
class AnsweringDialogs : public SharedDialogs {
public:
    struct Seen {
        QString kind, heading, description;
    };
    explicit AnsweringDialogs(QList<int> answers) : answers_(std::move(answers)) {}
    bool Alert(const QString& heading, const QString& description, QWidget*) override {
        seen.append({QStringLiteral("Alert"), heading, description});
        return false;
    }
    int Confirm(const QString& heading, const QString& description, QWidget*, const QString&) override {
        seen.append({QStringLiteral("Confirm"), heading, description});
        return next();
    }
    int Question(const QString& heading, const QString& description, QWidget*, const QString&, const QString&) override {
        seen.append({QStringLiteral("Question"), heading, description});
        return next();
    }
    QList<Seen> seen;

private:
    int next() { return answers_.isEmpty() ? 0 : answers_.takeFirst(); }
    QList<int> answers_;
};

class OwnFileSaveTest : public ProgramFolders {
protected:
    void TearDown() override {
        FileU::OwnFileSave::insideHold = nullptr;
        fw::SaveLock::whileWaiting = nullptr;
        fw::SaveLock::setWaitLimit(-1);
        SharedDialogs::Install(nullptr);
        ProgramFolders::TearDown();
    }
    // Installs dialogs answering so; they stay the test's until its end.
    AnsweringDialogs& answering(QList<int> answers) {
        auto dialogs = std::make_unique<AnsweringDialogs>(std::move(answers));
        AnsweringDialogs& kept = *dialogs;
        SharedDialogs::Install(std::move(dialogs));
        return kept;
    }
    // The first program, held inside its save's hold (tvtest::savingInItsHold).
    static std::unique_ptr<tvtest::OtherProgram> firstSaving(const fw::FolderItem& file, const QByteArray& bytes) {
        auto first = tvtest::savingInItsHold(file, bytes, false);
        EXPECT_EQ(first->heard(), 'h');
        return first;
    }
};

TEST_F(OwnFileSaveTest, OfTwoSavesAtOnceTheSecondIsAskedAboutTheFirstsBytes) {
    const struct {
        const char* name;
        int answer;   // the question's: 1 Replace, 2 Save As, 0 Cancel
        bool nobodyAtScreen;
        QByteArray after;
        bool savedAs;
    } rows[] = {
        {"Cancel", 0, false, "the first program's work", false},
        {"Save As", 2, false, "the first program's work", true},
        {"Replace", 1, false, "the second program's work", false},
        {"nobody at the screen", 1, true, "the first program's work", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const fw::FolderItem file = write(root, QStringLiteral("Holidays.tgrid"), "as both read it");
        FileU::FileNote mine = FileU::NoteBytes(file, "as both read it");
        const auto first = firstSaving(file, "the first program's work");
        AnsweringDialogs& dialogs = answering({row.answer});
        std::optional<NobodyAtScreen> nobody;
        if (row.nobodyAtScreen)
            nobody.emplace();
        bool savedAs = false;
        FileU::OwnFileSave save(file, mine, nullptr, [&] { savedAs = true; });
        ASSERT_TRUE(save.mayWrite()) << "the first has written nothing yet";
        bool waited = false;
        fw::SaveLock::whileWaiting = [&] {
            waited = true;
            first->say('g');
        };
        const bool written = save.write([&] { return FileU::SaveBytes("the second program's work", file, false, nullptr, &mine); });
        EXPECT_TRUE(waited) << "the second waited for the first's hold";
        if (!waited)
            first->say('g');
        EXPECT_EQ(first->wait(), 0);
        EXPECT_EQ(written, row.answer == 1 && !row.nobodyAtScreen);
        EXPECT_EQ(read(file), row.after);
        EXPECT_EQ(savedAs, row.savedAs);
        if (row.nobodyAtScreen) {
            EXPECT_TRUE(dialogs.seen.isEmpty());
        } else {
            ASSERT_EQ(dialogs.seen.size(), 1);
            EXPECT_EQ(dialogs.seen[0].heading, QStringLiteral("Replace \"Holidays.tgrid\"?"));
            EXPECT_TRUE(dialogs.seen[0].description.startsWith(
                QStringLiteral("\"Holidays.tgrid\" was changed by another program since it was opened.")))
                << qPrintable(dialogs.seen[0].description);
        }
        // The note is of what this program wrote, or still of what it read.
        EXPECT_EQ(mine, written ? FileU::NoteBytes(file, "the second program's work")
                                : FileU::NoteBytes(file, "as both read it"));
        fw::SaveLock::whileWaiting = nullptr;
    }
}

// The second program was asked at its first look and answered Replace;
// the first program's save then comes between that answer and the write.
TEST_F(OwnFileSaveTest, ASaveThatComesAfterReplaceWasAnsweredIsAskedAboutAgain) {
    const fw::FolderItem file = write(root, QStringLiteral("Holidays.tgrid"), "as both read it");
    FileU::FileNote mine = FileU::NoteBytes(file, "as both read it");
    ASSERT_TRUE(FileU::SaveBytes("a third program's", file, false));
    AnsweringDialogs& dialogs = answering({1, 0});
    FileU::OwnFileSave save(file, mine, nullptr, {});
    ASSERT_TRUE(save.mayWrite());
    ASSERT_EQ(dialogs.seen.size(), 1);
    const auto first = firstSaving(file, "the first program's work");
    bool waited = false;
    fw::SaveLock::whileWaiting = [&] {
        waited = true;
        first->say('g');
    };
    EXPECT_FALSE(save.write([&] { return FileU::SaveBytes("the second program's work", file, false, nullptr, &mine); }));
    if (!waited)
        first->say('g');
    EXPECT_EQ(first->wait(), 0);
    ASSERT_EQ(dialogs.seen.size(), 2);
    EXPECT_TRUE(dialogs.seen[1].description.startsWith(
        QStringLiteral("\"Holidays.tgrid\" was changed again by another program after you chose to replace it.")))
        << qPrintable(dialogs.seen[1].description);
    EXPECT_EQ(read(file), QByteArray("the first program's work"));
}

TEST_F(OwnFileSaveTest, AFileOpenedReadOnlyIsNotWrittenAndSaveAsIsOffered) {
    for (const int answer : {0, 1}) {
        SCOPED_TRACE(answer);
        const fw::FolderItem file = write(root, QStringLiteral("Holidays.tgrid"), "the other program's");
        FileU::FileNote readOnly = FileU::NoteBytes(file, "the other program's");
        readOnly.readOnly = true;
        AnsweringDialogs& dialogs = answering({answer});
        bool savedAs = false;
        FileU::OwnFileSave save(file, readOnly, nullptr, [&] { savedAs = true; });
        EXPECT_FALSE(save.mayWrite());
        ASSERT_EQ(dialogs.seen.size(), 1);
        EXPECT_EQ(dialogs.seen[0].kind, QStringLiteral("Confirm"));
        EXPECT_EQ(dialogs.seen[0].heading, QStringLiteral("\"Holidays.tgrid\" is open read-only"));
        EXPECT_TRUE(dialogs.seen[0].description.contains(QStringLiteral("Save writes nothing over it")));
        EXPECT_EQ(savedAs, answer == 1);
        EXPECT_EQ(read(file), QByteArray("the other program's"));
    }
    // Saved under another name, the note is another file's: its own Save
    // writes there.
    const fw::FolderItem other = write(root, QStringLiteral("Copy.tgrid"), "");
    FileU::FileNote readOnly = FileU::NoteBytes(write(root, QStringLiteral("Holidays.tgrid"), "x"), "x");
    readOnly.readOnly = true;
    answering({});
    FileU::OwnFileSave save(other, readOnly, nullptr, {});
    EXPECT_TRUE(save.mayWrite());
}

TEST_F(OwnFileSaveTest, AHoldPastTheWaitsLimitRefusesTheSaveInWords) {
    const fw::FolderItem file = write(root, QStringLiteral("Holidays.tgrid"), "as both read it");
    const auto first = firstSaving(file, "never written");
    AnsweringDialogs& dialogs = answering({});
    fw::SaveLock::setWaitLimit(30);
    FileU::OwnFileSave save(file, FileU::NoteBytes(file, "as both read it"), nullptr, {});
    ASSERT_TRUE(save.mayWrite());
    bool wrote = false;
    EXPECT_FALSE(save.write([&] { return wrote = true; }));
    EXPECT_FALSE(wrote);
    ASSERT_EQ(dialogs.seen.size(), 1);
    EXPECT_EQ(dialogs.seen[0].kind, QStringLiteral("Alert"));
    EXPECT_EQ(dialogs.seen[0].heading, QStringLiteral("\"Holidays.tgrid\" could not be saved"));
    EXPECT_TRUE(dialogs.seen[0].description.startsWith(QStringLiteral("Another program has held it for 0.03 seconds")))
        << qPrintable(dialogs.seen[0].description);
    EXPECT_EQ(read(file), QByteArray("as both read it"));
}

// A Save whose file is gone since it was opened asks before it makes a new
// file there, naming the file and its folder: Cancel and Save As write
// nothing there, nor does a save with nobody at the screen; Save There
// makes it. A note of a file that was not there (a link to nothing opened)
// asks nothing: its Save is the one that makes the file.
TEST_F(OwnFileSaveTest, ASaveWhoseFileIsGoneAsksBeforeItMakesOneThere) {
    const struct {
        const char* name;
        bool wasThere;
        int answer;   // 1 Save There, 2 Save As, 0 Cancel
        bool nobodyAtScreen;
        bool asked, written, savedAs;
    } rows[] = {
        {"Cancel", true, 0, false, true, false, false},
        {"Save As", true, 2, false, true, false, true},
        {"Save There", true, 1, false, true, true, false},
        {"nobody at the screen", true, 1, true, false, false, false},
        {"a file that was not there when noted", false, 0, false, false, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const fw::FolderItem file = root.child(QStringLiteral("Holidays.tgrid"));
        if (row.wasThere)
            write(root, QStringLiteral("Holidays.tgrid"), "as it was read");
        FileU::FileNote mine = FileU::NoteBytes(file, row.wasThere ? "as it was read" : "");
        QFile::remove(file.nativePath());
        AnsweringDialogs& dialogs = answering({row.answer});
        std::optional<NobodyAtScreen> nobody;
        if (row.nobodyAtScreen)
            nobody.emplace();
        bool savedAs = false;
        FileU::OwnFileSave save(file, mine, nullptr, [&] { savedAs = true; });
        const bool written =
            save.mayWrite() && save.write([&] { return FileU::SaveBytes("the window's work", file, false, nullptr, &mine); });
        EXPECT_EQ(written, row.written);
        EXPECT_EQ(QFileInfo::exists(file.nativePath()), row.written);
        EXPECT_EQ(savedAs, row.savedAs);
        ASSERT_EQ(dialogs.seen.size(), row.asked ? 1 : 0);
        if (row.asked) {
            EXPECT_EQ(dialogs.seen[0].heading, QStringLiteral("Make \"Holidays.tgrid\" anew?"));
            EXPECT_TRUE(dialogs.seen[0].description.startsWith(
                QStringLiteral("\"Holidays.tgrid\" is no longer in the folder \"%1\", where it was opened.")
                    .arg(root.nativePath())))
                << qPrintable(dialogs.seen[0].description);
        }
        if (written) {
            // Made, it is where the window's next Save writes unasked.
            dialogs.seen.clear();
            FileU::OwnFileSave again(file, mine, nullptr, {});
            EXPECT_TRUE(again.mayWrite());
            EXPECT_TRUE(dialogs.seen.isEmpty());
        }
        QFile::remove(file.nativePath());
    }
}

// A file opened through a FUSE mount (bindfs, as sshfs is) whose mount then
// drops: the folder is the empty one of the disk under it. A Save asks
// before it writes there, naming both file systems, whether the mount
// dropped before the Save or between its first look and its write; Cancel
// leaves the empty folder empty and the share as it was, Save There writes
// into the folder as it now is. The share mounted anew is the same file
// system: its Save asks nothing.
TEST_F(OwnFileSaveTest, ASaveWhoseFolderLiesOnAnotherFileSystemNowAsksNamingBoth) {
    const QString share = root.nativePath() + QStringLiteral("/share");
    const QString point = root.nativePath() + QStringLiteral("/mounted");
    write(fw::FolderItem::fromNativePath(share), QStringLiteral("Holidays.tgrid"), "the share's version");
    const fw::FolderItem file = fw::FolderItem::fromNativePath(point + QStringLiteral("/Holidays.tgrid"));
    const struct {
        const char* name;
        bool dropFirst;   // else between the first look and the write
        int answer;
        bool written;
    } rows[] = {
        {"dropped before the Save, Cancel", true, 0, false},
        {"dropped before the Save, Save There", true, 1, true},
        {"dropped during the Save, Cancel", false, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tvtest::BindMounts mounts(share, {point});
        if (!mounts.skipped().isEmpty())
            GTEST_SKIP() << qPrintable(mounts.skipped());
        FileU::FileNote mine = FileU::NoteOfFile(file);
        ASSERT_TRUE(mine.present);
        const QString shared = FileU::FileSystemOf(point);
        if (row.dropFirst) {
            ASSERT_TRUE(mounts.drop(point));
        }
        AnsweringDialogs& dialogs = answering({row.answer});
        FileU::OwnFileSave save(file, mine, nullptr, {});
        const bool mayWrite = save.mayWrite();
        EXPECT_EQ(mayWrite, !row.dropFirst || row.answer == 1);
        if (!row.dropFirst) {
            ASSERT_TRUE(mounts.drop(point));
        }
        const bool written =
            mayWrite && save.write([&] { return FileU::SaveBytes("the window's work", file, false, nullptr, &mine); });
        EXPECT_EQ(written, row.written);
        ASSERT_EQ(dialogs.seen.size(), 1);
        EXPECT_EQ(dialogs.seen[0].kind, QStringLiteral("Question"));
        EXPECT_EQ(dialogs.seen[0].heading, QStringLiteral("Make \"Holidays.tgrid\" anew?"));
        const QString local = FileU::FileSystemOf(point);
        EXPECT_NE(local, shared);
        EXPECT_TRUE(dialogs.seen[0].description.contains(
            QStringLiteral("The folder \"%1\" of \"Holidays.tgrid\" now lies on another file system than when the "
                           "file was opened: it was on %2 and is now on %3")
                .arg(point, shared, local)))
            << qPrintable(dialogs.seen[0].description);
        EXPECT_TRUE(dialogs.seen[0].description.contains(QStringLiteral("is no longer in the folder")));
        EXPECT_EQ(QDir(point).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  row.written ? QStringList{QStringLiteral("Holidays.tgrid")} : QStringList{});
        EXPECT_EQ(read(fw::FolderItem::fromNativePath(share + QStringLiteral("/Holidays.tgrid"))),
                  QByteArray("the share's version"));
        QFile::remove(file.nativePath());
    }
    tvtest::BindMounts again(share, {point});
    ASSERT_TRUE(again.skipped().isEmpty()) << qPrintable(again.skipped());
    const FileU::FileNote before = FileU::NoteOfFile(file);
    ASSERT_TRUE(again.drop(point));
    tvtest::BindMounts anew(share, {point});
    ASSERT_TRUE(anew.skipped().isEmpty()) << qPrintable(anew.skipped());
    AnsweringDialogs& dialogs = answering({});
    FileU::OwnFileSave save(file, before, nullptr, {});
    EXPECT_TRUE(save.mayWrite());
    EXPECT_TRUE(dialogs.seen.isEmpty()) << qPrintable(dialogs.seen.value(0).description);
}

} // namespace
