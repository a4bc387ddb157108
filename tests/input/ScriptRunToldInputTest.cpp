// A script run by Ctrl+E as a screen reader's user hears it: how the run
// ended is told (it ran to its end, or an error at its line), and after an
// error the Log that comes to the front is named as the log, its caret on
// the line that reports the error.
#include <QAccessible>

#include "ScriptWindowFixture.h"
#include "script/FSPane.h"
#include "support/AssistiveClient.h"
#include "support/Soon.h"
#include "text/LogStream.h"
#include "text/ui/EditPane.h"
#include "text/ui/LogWindows.h"
#include "text/ui/TextWindow.h"

namespace {

using namespace tv;

class ScriptRunTold : public tvtest::ScriptWindowFixture {
protected:
    void SetUp() override {
        ScriptWindowFixture::SetUp();
        GeneralU::SetLogDestination(GeneralU::LogDestination::Window);
    }
    void TearDown() override {
        GeneralU::SetLogDestination(GeneralU::LogDestination::Automatic);
        ScriptWindowFixture::TearDown();
    }
};

TEST_F(ScriptRunTold, TheRunsEndAndItsErrorAreToldAndTheLogsCaretStandsOnTheError) {
    FSWindow* w = newScript();
    ASSERT_NE(w, nullptr);
    FSPane* pane = w->ftc();
    tvtest::AssistiveClient reader;
    const auto notices = [&reader] { return reader.notices(); };
    const struct {
        const char* name;
        const char* source;
        const char* told;
        const char* logLine;   // the Log's line at its caret; none without an error
    } rows[] = {
        {"a run that works", "Print \"fine\"", "Script \u201CUntitled\u201D ran to its end", nullptr},
        {"a compile error", "Print \"a\"\nx = 1\nIf", "Script \u201CUntitled\u201D ended with an error at line 3",
         " in Untitled at line 3: If"},
        {"a run-time error after a line printed", "Print \"before\"\nDim a() As Integer\nPrint Str(a(5))",
         "Script \u201CUntitled\u201D ended with an error at line 3", "Script Runtime Error in Untitled at line 3"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        reader.clear();
        pane->setText(QString::fromUtf8(row.source));
        activate(w);
        QTest::keyClick(pane, Qt::Key_E, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !notices().isEmpty(); }, tvtest::kSoonCeiling));
        EXPECT_EQ(notices(), QStringList{QString::fromUtf8(row.told)});
        if (!row.logLine)
            continue;
        TextWindow* log = LogWindows::Shown();
        ASSERT_NE(log, nullptr);
        QAccessibleInterface* text = QAccessible::queryAccessibleInterface(log->txt()->focusTarget());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(QAccessible::Name), QStringLiteral("Log"));
        // The line the caret stands on, as a reader reads it.
        const QString all = log->txt()->text();
        const int caret = log->txt()->selStart();
        const qsizetype end = all.indexOf(QChar(13), caret);
        const QString line = all.mid(caret, end < 0 ? -1 : end - caret);
        EXPECT_TRUE(line.contains(QString::fromUtf8(row.logLine))) << qPrintable(line);
        EXPECT_TRUE(caret == 0 || all.at(caret - 1) == QChar(13)) << caret;
    }
}

} // namespace
