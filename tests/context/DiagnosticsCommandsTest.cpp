// The diagnostics commands: object counts, the trace file, path forms.
#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"
#include "framework/gui/TestHooks.h"
#include "script/cScriptContext.h"
#include "util/FileUTestSupport.h"
#include "util/GeneralU.h"
#include "util/Settings.h"

namespace {

// Exercises the diagnostics commands through one script context, made anew for each test on top of
// the program folders fixture. Results come back as text, which the tests search, convert or
// split, and the file dialog gets its answer beforehand through TestHooks. The reference c is
// bound from made, so made has to stay declared before it.
struct DiagnosticsCommands : tvtest::ProgramFolders {
    // Made as the program makes it, so that it is in the registry it lists.
    const fw::Ref<tv::cScriptContext> made = fw::Ref<tv::cScriptContext>::make();
    tv::cScriptContext& c = *made;
};

TEST_F(DiagnosticsCommands, KeywordsIgnoreCaseAndUnknownOnesGiveNothing) {
    EXPECT_FALSE(c.Debug(QStringLiteral("count")).isEmpty());
    EXPECT_EQ(c.Debug(QStringLiteral("count")).toLongLong() > 0, true);
    EXPECT_FALSE(c.Debug(QStringLiteral("Memory")).isEmpty());
    EXPECT_EQ(c.Debug(QStringLiteral("Whatever")), QString());
    EXPECT_EQ(c.Debug(QString()), QString());
    EXPECT_TRUE(c.Debug(QStringLiteral("Objects")).contains(QStringLiteral(": cScriptContext  ")));
}

TEST_F(DiagnosticsCommands, TrackAppendsLinesToTheTraceFile) {
    c.Track(QStringLiteral("one"));
    c.Track(QStringLiteral("two"));
    // Each Track call adds to what is there and ends its own line with gEOL, so two calls leave
    // two complete lines.
    EXPECT_EQ(c.FileStr1(QStringLiteral("DebugLog.Txt")),
              QStringLiteral("one") + tv::GeneralU::gEOL + QStringLiteral("two") + tv::GeneralU::gEOL);
}

TEST_F(DiagnosticsCommands, PathFormsOfAChosenFileAndACancel) {
    const fw::FolderItem file = write(tv::AppSettings().FDoc, QStringLiteral("my file.txt"), "x");
    fw::TestHooks::answerFileDialog(file.nativePath());
    const QStringList lines = c.AAAA().split(tv::GeneralU::gEOL);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], file.nativePath());
    EXPECT_EQ(lines[1], file.urlPath());
    // An empty answer counts as a cancel, which raises an exception here instead of giving empty
    // text.
    fw::TestHooks::answerFileDialog(QString());
    EXPECT_THROW(c.AAAA(), fw::NilObjectException);
}

} // namespace
