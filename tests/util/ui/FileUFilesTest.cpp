// The file helpers' dialogs: the save prompt and the file choosers, answered
// through the framework's test hooks.
#include "util/FileU.h"

#include "framework/core/Exceptions.h"
#include "framework/gui/TestHooks.h"
#include "support/DialogAnswers.h"
#include "util/FileUTestSupport.h"
#include "util/GeneralU.h"
#include "util/Settings.h"

namespace {

using namespace tv;
using tvtest::ProgramFolders;

using FileUFilesTest = ProgramFolders;

// The text has one CR, one LF and one CR LF, and all three must come out as the chosen line end.
// The name of the choice is matched without regard to case, and an empty one gives CR, the same as
// "Mac".
TEST_F(FileUFilesTest, SaveDataDialogFormConvertsLineEnds) {
    const fw::FolderItem target = AppSettings().FDoc.child("out.txt");
    fw::TestHooks::Scope hooks;
    QStringList asked;
    const auto answer = [&](const fw::FileDialogRequest& r) {
        asked << r.typeNames.join(",") + "|" + r.suggestedName;
        return target.nativePath();
    };
    struct Row {
        const char* lineEnds;
        QByteArray bytes;
    };
    const Row rows[] = {
        {"Windows", "a\r\nb\r\nc\r\nd"}, {"uNIX", "a\nb\nc\nd"}, {"", "a\rb\rc\rd"}, {"Mac", "a\rb\rc\rd"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.lineEnds);
        // An answer serves one dialog, so it is queued again for each row. All rows write to the
        // same file, which shows that an existing one is replaced.
        fw::TestHooks::answerFileDialog(answer);
        ASSERT_TRUE(FileU::SaveData("a\rb\nc\r\nd", "Tavro Text", "out", false, QString::fromUtf8(r.lineEnds)));
        EXPECT_EQ(read(target), r.bytes);
    }
    EXPECT_EQ(asked.first(), QStringLiteral("Tavro Text|out"));
    fw::TestHooks::answerFileDialog(QString());   // cancelled
    EXPECT_FALSE(FileU::SaveData("x", "Tavro Text", "out", false, "Unix"));
}

TEST_F(FileUFilesTest, SavePromptLeavesItsAnswer) {
    fw::TestHooks::Scope hooks;
    tvtest::SeenDialog seen;
    tvtest::answerMessage(2, &seen);
    // A value the prompt does not give here, so the 2 checked below must have been written by this
    // call.
    GeneralU::gConfirm = 5;
    FileU::ShowSave("text", "Notes", nullptr);
    EXPECT_EQ(seen.kind, QStringLiteral("Save"));
    EXPECT_EQ(seen.heading, QStringLiteral("The text has changed"));
    EXPECT_EQ(seen.description, QStringLiteral("Do you want to save \"Notes\"?"));
    EXPECT_EQ(GeneralU::gConfirm, 2);
}

TEST_F(FileUFilesTest, DialogsWithoutAnAnswerRaiseInsteadOfBlocking) {
    // No answers are queued here, and the exception keeps an unattended run from hanging.
    EXPECT_THROW(FileU::ShowSave("text", "Notes", nullptr), fw::RuntimeException);
    EXPECT_THROW(FileU::OpenUnixPath(), fw::RuntimeException);
}

TEST_F(FileUFilesTest, OpenUnixPathGivesThePathFromItsFirstSlash) {
    fw::TestHooks::Scope hooks;
    fw::TestHooks::answerFileDialog(QStringLiteral("/home/ann/a:b.txt"));
    // The path already begins with its slash, so nothing is cut off. What changes is the colon,
    // which comes back as a slash: "a:b.txt" turns into "a/b.txt".
    EXPECT_EQ(FileU::OpenUnixPath(), QStringLiteral("/home/ann/a/b.txt"));
}

} // namespace
