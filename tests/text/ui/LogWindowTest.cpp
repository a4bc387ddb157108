/*
 * Checks where the program's log goes: into memory alone, or also into a text window that the log
 * holds by reference. The log and its destination are global, so the fixture closes the log around
 * each test and sets the destination back to automatic. A test must choose the destination before
 * it first asks for the log.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

#include "DialogScript.h"
#include "support/TestSupport.h"
#include "text/LogStream.h"
#include "text/ui/TWindowStream.h"
#include "util/GeneralU.h"

namespace {

using namespace tv;

class LogWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        GeneralU::Init();
        GeneralU::CloseLog();
    }
    void TearDown() override {
        GeneralU::CloseLog();
        GeneralU::SetLogDestination(GeneralU::LogDestination::Automatic);
        for (fw::Window* w : fw::Window::windows())
            delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(LogWindowTest, HeadlessRunsKeepTheLogInMemory) {
    struct Row {
        const char* name;
        GeneralU::LogDestination destination;
    };
    const Row rows[] = {{"automatic on the offscreen platform", GeneralU::LogDestination::Automatic},
                        {"memory", GeneralU::LogDestination::Memory}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Drops the log of the row before; otherwise its "kept" would still be in the text
        // compared below.
        GeneralU::CloseLog();
        GeneralU::SetLogDestination(row.destination);
        LogStream& log = GeneralU::Log();
        log.Writeln(QStringLiteral("kept"));
        log.Flush();
        EXPECT_FALSE(log.window());
        EXPECT_EQ(log.Text(), QStringLiteral("kept") + GeneralU::gEOL);
    }
}

TEST_F(LogWindowTest, TheLogWindowIsKeptByReference) {
    GeneralU::SetLogDestination(GeneralU::LogDestination::Window);
    // A user's window titled "Log" is never taken for the log.
    auto other = TWindowStream::create(QStringLiteral("Log"), QStringLiteral("-0"), 1000);

    LogStream& log = GeneralU::Log();
    ASSERT_TRUE(log.openWindow());
    TextWindow* w = log.window().cast<TWindowStream>()->window();
    EXPECT_NE(w, other->window());
    EXPECT_EQ(w->title(), QStringLiteral("Log"));
    log.Write(QStringLiteral("n = "));
    // A number is written with a space in front, so "n = " followed by 7.0 gives two spaces before
    // the 7.
    log.Write(7.0);
    log.Writeln();
    log.SetTextStyle(QStringLiteral("B"));
    log.Writeln(QStringLiteral("bold"));
    log.Flush();
    // The window ends its lines with CR, whereas the log's own text uses gEOL.
    EXPECT_EQ(w->txt()->text(), QStringLiteral("n =  7\rbold\r"));
    EXPECT_EQ(log.Text(), QStringLiteral("n =  7") + GeneralU::gEOL + QStringLiteral("bold") + GeneralU::gEOL);
    EXPECT_EQ(other->window()->txt()->text(), QString());
    w->txt()->setSelStart(0);
    w->txt()->setSelLength(1);
    EXPECT_FALSE(w->txt()->selBold());
    EXPECT_EQ(w->txt()->selTextSize(), 12);   // a size the user reads at a glance
    // "n =  7" and its line end fill positions 0 to 6, so 8 is the "o" of "bold".
    w->txt()->setSelStart(8);
    w->txt()->setSelLength(1);
    EXPECT_TRUE(w->txt()->selBold());

    // Closed by the user, it is replaced at the next use of the log.
    {
        // Answer 2 is Don't Save, so the window closes although text was written to it.
        tvtest::DialogScript dontSave(2);
        w->closeWindow();
    }
    EXPECT_FALSE(log.openWindow());
    // Written through the reference already held, which does not bring the window back; the line
    // is kept in the log's text only.
    log.Writeln(QStringLiteral("while closed"));
    log.Flush();
    // This call to Log() opens the new window, while the LogStream object stays the same, so
    // references to it remain good.
    EXPECT_EQ(&GeneralU::Log(), &log);
    ASSERT_TRUE(log.openWindow());
    EXPECT_NE(log.window().cast<TWindowStream>()->window(), w);
    log.Writeln(QStringLiteral("again"));
    log.Flush();
    // The new window starts empty and is not given the earlier lines, but the log's text still has
    // them.
    EXPECT_EQ(log.window().cast<TWindowStream>()->window()->txt()->text(), QStringLiteral("again\r"));
    EXPECT_TRUE(log.Text().endsWith(QStringLiteral("while closed") + GeneralU::gEOL + QStringLiteral("again") + GeneralU::gEOL));
}

} // namespace
