// A window's Save of its own file against another program's save of it at
// the same moment: the first program is held inside its write's hold while
// the second saves; the second waits, then sees the first one's bytes and is
// asked (Cancel and Save As keep them, Replace writes over them after the
// question, nobody at the screen keeps them unasked). A file opened
// read-only is not written; a hold past the wait's limit refuses the save in
// words.
#include "util/OwnFileSave.h"

#include "framework/core/SaveLock.h"
#include "util/SharedDialogs.h"
#include "util/FileU.h"
#include "util/NobodyAtScreen.h"

#include "FileUTestSupport.h"
#include "support/OtherProgram.h"
#include "support/SavingElsewhere.h"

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

} // namespace
