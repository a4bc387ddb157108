// The host's poll hook of a running script: how often it is called, and a
// stop asked from it ending the run.
#include <gtest/gtest.h>

#include "framework/core/Clock.h"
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

} // namespace
