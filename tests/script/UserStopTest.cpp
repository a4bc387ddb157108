// The host's poll hook of a running script: how often it is called, and a
// stop asked from it ending the run.
#include <gtest/gtest.h>

#include "framework/core/Clock.h"
#include "framework/script/CommandTable.h"
#include "script/RunScript.h"

namespace {

using scripttest::Runner;
using scripttest::SteppingClock;

TEST(UserStopTest, AStopAskedFromTheHookEndsAnEndlessLoop) {
    SteppingClock clock(50000);   // two readings per 100 ms
    Runner r(QStringLiteral("Dim i As Integer\nWhile True\n  i = i + 1\nWend\nPrint \"after\""));
    int polls = 0;
    r->onPoll = [&] {
        if (++polls == 3)
            r->requestStop();
    };
    r.run();
    EXPECT_EQ(polls, 3);
    EXPECT_EQ(r->state(), 2);
    EXPECT_EQ(r.printed(), QString());
    EXPECT_EQ(r.outcome.runtimeKind, QString());
}

TEST(UserStopTest, TheHookWaitsForAHundredMilliseconds) {
    SteppingClock clock(1000);   // 1 ms per reading: the hook only at every hundredth poll
    Runner r(QStringLiteral("Dim i As Integer\nWhile i < 2000000\n  i = i + 1\nWend\nPrint Str(i)"));
    int polls = 0;
    r->onPoll = [&] { ++polls; };
    r.run();
    EXPECT_EQ(r.outcome.compileError, 0);
    EXPECT_EQ(r.printed(), QStringLiteral("2000000"));
    // 2,000,000 back edges poll about 1950 times, one reading each.
    EXPECT_GE(polls, 15);
    EXPECT_LE(polls, 20);
}

// A host whose one command stands for a slow one (a window made): each call
// is counted.
class SlowHost : public fw::script::ContextObject {
public:
    const fw::script::CommandTable* commands() const override {
        static const auto t = fw::script::CommandTable().add("hMake", &SlowHost::hMake);
        return &t;
    }
    void hMake(const QString&) { ++made; }
    int made = 0;
};

// A loop of the context's commands is polled after each command, not only
// at every thousandth back-edge: Stop and the host's events come between
// two slow commands however few turns the loop has. A loop of the
// language's own functions is polled as before.
TEST(UserStopTest, TheContextsCommandsArePolledAfterEachCall) {
    SteppingClock clock(200000);   // every reading past the hook's wait
    const struct {
        const char* name;
        const char* source;
        int polls;
    } rows[] = {
        {"a loop of the context's commands", "For i As Integer = 1 To 5\n  hMake \"w\" + Str(i)\nNext", 5},
        {"a loop of the language's functions", "Dim s As String\nFor i As Integer = 1 To 5\n  s = Str(i)\nNext", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto host = std::make_shared<SlowHost>();
        Runner r(QString::fromUtf8(row.source), host);
        int polls = 0;
        int madeAtLastPoll = -1;
        r->onPoll = [&] {
            ++polls;
            madeAtLastPoll = host->made;
        };
        r.run();
        EXPECT_EQ(r.outcome.compileError, 0);
        EXPECT_EQ(polls, row.polls);
        if (row.polls > 0) {
            EXPECT_EQ(madeAtLastPoll, host->made);
        }
    }
    // Stop asked from the hook after the second command: no third is made.
    auto host = std::make_shared<SlowHost>();
    Runner r(QStringLiteral("For i As Integer = 1 To 100\n  hMake \"w\" + Str(i)\nNext"), host);
    r->onPoll = [&] {
        if (host->made == 2)
            r->requestStop();
    };
    r.run();
    EXPECT_EQ(host->made, 2);
    EXPECT_EQ(r->state(), 2);
}

} // namespace
