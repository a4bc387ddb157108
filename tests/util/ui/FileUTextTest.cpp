// A text file the user chooses, answered through the framework's test hooks.
#include "util/FileU.h"

#include "framework/gui/TestHooks.h"
#include "util/cText.h"
#include "util/FileUTestSupport.h"

namespace {

using tvtest::ProgramFolders;

using FileUTextTest = ProgramFolders;

TEST_F(FileUTextTest, ChosenTextFile) {
    // The extension is not one of a text file, which goes with the empty type list checked in the
    // dialog below.
    const fw::FolderItem f = write(root, "any.dat", "x\ny");
    fw::TestHooks::Scope hooks;
    fw::TestHooks::answerFileDialog(QString());   // cancelled
    EXPECT_FALSE(tv::FileU::OpenTextFile());
    fw::TestHooks::answerFileDialog([&f](const fw::FileDialogRequest& r) {
        EXPECT_EQ(r.kind, QStringLiteral("open-file"));
        EXPECT_TRUE(r.typeNames.isEmpty());   // every file
        return f.nativePath();
    });
    const auto t = tv::FileU::OpenTextFile();
    // ASSERT stops the test here on failure, because the next lines dereference t.
    ASSERT_TRUE(t);
    // The line feed in the file comes back as a carriage return.
    EXPECT_EQ(t->GetData(), QStringLiteral("x\ry"));
    EXPECT_EQ(t->Path(), f.nativePath());
}

} // namespace
