// Counting loops and whole-number arithmetic on local variables and
// constants take shorter roads than other expressions (the counter's slot
// read where it is, operands read without a call). What a script sees must
// not change: where a loop stops, at the Int64 limits too, a counter the
// body changes, Exit and Continue, wrapping and its errors, and the stop,
// time and depth limits, which are checked at loop ends and calls.
// So do common statement shapes the compiler folds into single nodes: each
// of those scripts runs folded and as the plain tree, which must agree.
#include <chrono>

#include <gtest/gtest.h>

#include "framework/script/Program.h"
#include "framework/script/TavroScript.h"
#include "script/RunScript.h"

namespace {

using namespace fw::script;

// The end test must not depend on the counter passing the limit, because at the edge of its type
// the counter would wrap and the loop would go on. From 9223372036854775800 in steps of 5 the body
// runs at ...800 and ...805, and the next step would leave Int64, so the loop ends there. Likewise
// an Int8 counter runs at 127 and stops instead of going on from -128.
TEST(ScriptCountingLoops, StopWhereTheyDid) {
    // The step is added to whatever the body left in the counter: 1 becomes 4 in the body and 5 at
    // Next, then 9, then 13, which ends the loop and gives "1|5|9". After a normal end the counter
    // holds the first value past the limit, 4 for 1 To 3, and 5 for the global counter that steps
    // by 2.
    const scripttest::OutputCase cases[] = {
        {"step 0 runs the body once", "For i As Integer = 1 To 3 Step 0\nPrint Str(i)\nNext", "1"},
        {"a negative step", "For i As Integer = 5 To 1 Step -2\nPrint Str(i)\nNext", "5|3|1"},
        {"a negative step upwards never starts", "For i As Integer = 1 To 5 Step -1\nPrint Str(i)\nNext\nPrint \"done\"", "done"},
        {"up to the Int64 maximum",
         "For i As Integer = 9223372036854775805 To 9223372036854775807\nPrint Str(i)\nNext",
         "9223372036854775805|9223372036854775806|9223372036854775807"},
        {"a step past the Int64 maximum",
         "For i As Integer = 9223372036854775800 To 9223372036854775807 Step 5\nPrint Str(i)\nNext",
         "9223372036854775800|9223372036854775805"},
        {"down to the Int64 minimum",
         "Dim lo As Integer = -9223372036854775807 - 1\nFor i As Integer = lo + 1 To lo Step -1\nPrint Str(i)\nNext",
         "-9223372036854775807|-9223372036854775808"},
        {"a narrow counter up to its maximum", "For b As Int8 = 125 To 127\nPrint Str(b)\nNext", "125|126|127"},
        {"the body changes the counter", "For i As Integer = 1 To 10\nPrint Str(i)\ni = i + 3\nNext", "1|5|9"},
        {"the counter after the loop", "Dim i As Integer\nFor i = 1 To 3\nNext\nPrint Str(i)", "4"},
        {"Exit For from an inner loop",
         "For i As Integer = 1 To 3\nFor j As Integer = 1 To 3\nIf j = 2 Then Exit For\nPrint Str(i) + Str(j)\nNext\nNext", "11|21|31"},
        {"Continue For counts on", "For i As Integer = 1 To 5\nIf i Mod 2 = 1 Then Continue For\nPrint Str(i)\nNext", "2|4"},
        {"a global counter in a method",
         "Dim g As Integer\nSub Count()\nFor g = 1 To 3 Step 2\nPrint Str(g)\nNext\nEnd Sub\nCount\nPrint Str(g)", "1|3|5"},
        {"a local counter in a method",
         "Function Sum(n As Integer) As Integer\nDim t As Integer\nFor i As Integer = n DownTo 1\nt = t + i\nNext\nReturn t\nEnd Function\n"
         "Print Str(Sum(100))",
         "5050"},
        {"Return from inside the loop",
         "Function Root(n As Integer) As Integer\nFor i As Integer = 1 To 100\nIf i * i >= n Then Return i\nNext\nReturn -1\nEnd Function\n"
         "Print Str(Root(50)) + \" \" + Str(Root(20000))",
         "8 -1"},
        {"a real counter", "Dim d As Double\nFor d = 0.5 To 2 Step 0.75\nPrint Str(d)\nNext\nPrint Str(d)", "0.5|1.25|2|2.75"},
        {"the body changes a real counter", "For d As Double = 1 To 10\nPrint Str(d)\nd = d * 3\nNext", "1|4"},
    };
    scripttest::expectOutputs(cases);
}

// Operands appear on both sides as variables and as constants, since each pairing may be read in
// its own way. Results must wrap as Int64 does: the maximum plus 1 is the minimum, and the maximum
// times 2 is -2.
TEST(ScriptCountingLoops, WholeNumbersInVariablesAndConstants) {
    // The minimum divided by -1 has no Int64 result, and the plain C++ division would be
    // undefined, so the script must get the minimum back, with 0 for Mod. In the unsigned row, u
    // holds 18446744073709551615 and i holds -1, which have the same bits; the comparison goes by
    // value, so they are unequal and i is the smaller.
    const scripttest::OutputCase cases[] = {
        {"every operator",
         "Dim a As Integer = 17\nDim b As Integer = 5\n"
         "Print Str(a + b) + \" \" + Str(a - 3) + \" \" + Str(b * a) + \" \" + Str(a \\ b) + \" \" + Str(a Mod 5) + \" \" + Str(a And 3)"
         " + \" \" + Str(a Or b) + \" \" + Str(a Xor 1) + \" \" + Str(100 - a)",
         "22 14 85 3 2 1 21 16 83"},
        {"every comparison",
         "Dim a As Integer = 3\nDim b As Integer = 4\nPrint Str(a < b) + Str(a > 3) + Str(a <= 3) + Str(b >= a) + Str(a = 3) + Str(a <> b) + Str(5 < a)",
         "TrueFalseTrueTrueTrueTrueFalse"},
        {"wrapping at the Int64 limits",
         "Dim m As Integer = 9223372036854775807\nPrint Str(m + 1) + \" \" + Str(m * 2)\nDim lo As Integer = m + 1\nPrint Str(lo \\ -1) + \" \" + Str(lo Mod -1)",
         "-9223372036854775808 -2|-9223372036854775808 0"},
        {"an unsigned variable beside a constant",
         "Dim u As UInt64 = 0\nu = u - 1\nDim i As Integer = -1\nPrint Str(u > 1) + \" \" + Str(u \\ 2) + \" \" + Str(u = i) + \" \" + Str(i < u)",
         "True 9223372036854775807 False True"},
        {"division by zero is still raised",
         "Dim z As Integer\nDim a As Integer = 7\nTry\nPrint Str(7 \\ z)\nCatch e As RuntimeException\nPrint e.Message + Str(e.ErrorNumber)\nEnd Try\n"
         "Try\nPrint Str(a Mod 0)\nCatch e As RuntimeException\nPrint e.Message + Str(e.ErrorNumber)\nEnd Try",
         "Division by zero0|Division by zero0"},
        {"a narrow variable wraps on store", "Dim b As Int8 = 127\nb = b + 1\nPrint Str(b)", "-128"},
        {"reals stored in variables", "Dim d As Double = 1.5\nd = d * 2 + 0.25\nDim s As Single = 2.5\ns = s / 2\nPrint Str(d) + \" \" + Str(s)", "3.25 1.25"},
        {"recursion with whole numbers",
         "Function Fib(n As Integer) As Integer\nIf n < 2 Then Return n\nReturn Fib(n - 1) + Fib(n - 2)\nEnd Function\nPrint Str(Fib(20))", "6765"},
    };
    scripttest::expectOutputs(cases);
}

// A loop that would run for ages still ends at the time limit, at a stop
// request, or, for calls, at the depth limit.
TEST(ScriptCountingLoops, LimitsStillEndThem) {
    struct Case {
        const char* name;
        const char* src;
        // When true, the print hook counts the ticks and asks for the stop; the other rows have to
        // end by themselves.
        bool stopOnPrint;
        const char* kind;  // the error that ends it; "" when a stop ends it
    };
    const Case cases[] = {
        {"time in a counting loop", "Dim x As Integer\nFor i As Integer = 1 To 9223372036854775807\nx = x + i\nNext", false, "RuntimeException"},
        {"time in a method's loop",
         "Sub Spin()\nDim x As Integer\nFor i As Integer = 1 To 9223372036854775807\nx = x + i\nNext\nEnd Sub\nSpin", false, "RuntimeException"},
        {"time in recursion",
         "Function F(n As Integer) As Integer\nIf n < 1 Then Return 0\nReturn F(n - 1) + F(n - 1)\nEnd Function\nPrint Str(F(60))", false,
         "RuntimeException"},
        {"a stop request", "For i As Integer = 1 To 9223372036854775807\nIf i Mod 1000 = 0 Then Print \"tick\"\nNext", true, ""},
        {"depth in whole-number recursion", "Function D(n As Integer) As Integer\nReturn D(n + 1) + 1\nEnd Function\nPrint Str(D(0))", false,
         "StackOverflowException"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scripttest::Runner r(QString::fromUtf8(c.src));
        // The budget covers every row, also those meant to end otherwise. The stop row has to
        // reach its third tick, at i = 3000, and the depth row its limit, before 50 ms are over,
        // or they would end with the time error instead.
        r->setTimeBudget(std::chrono::milliseconds(50));
        QString kind, message;
        r->onRuntimeError = [&](const fw::RuntimeException& e, int) {
            kind = e.kind();
            message = e.message();
        };
        int ticks = 0;
        if (c.stopOnPrint)
            r->onPrint = [&](const QString&) {
                // The request goes out once, at the third tick. The loop may print again before it
                // notices the stop, so the check below accepts more than three.
                if (++ticks == 3)
                    r->requestStop();
            };
        r.run();
        EXPECT_EQ(kind, QString::fromUtf8(c.kind));
        // A division by zero has the same kind, so only the message proves that the time limit
        // ended the run.
        if (kind == QLatin1String("RuntimeException")) {
            EXPECT_EQ(message, QStringLiteral("Script time limit exceeded"));
        }
        if (c.stopOnPrint) {
            EXPECT_GE(ticks, 3);
        }
        // A time limit, a stop and a depth overflow must all leave the program in this same state.
        EXPECT_EQ(r->state(), 2);
    }
}

// Compiles (and so runs) with the folding on or off for as long as it lives.
struct Folding {
    // Member initialisers run before the constructor's body, so this saves the old setting before
    // it is overwritten, and nested uses restore each other's value in turn.
    const bool was = gFoldStatements;
    explicit Folding(bool on) { gFoldStatements = on; }
    ~Folding() { gFoldStatements = was; }
};

// What one run leaves behind, for comparing two runs. The kind and message stay empty and the line
// stays 0 unless the error hook is called.
struct Ending {
    QString printed, kind, message;
    int line = 0;
    int state = 0;
};

// Runs src with the folding on or off; `setUp` may set limits and hooks.
template <class SetUp>
Ending runFolded(bool fold, const QString& src, SetUp&& setUp) {
    // Must stand before the Runner, so that the switch is set when the script is compiled. Locals
    // are destroyed in reverse order, so the setting also lasts until the Runner is gone.
    const Folding folding(fold);
    scripttest::Runner r(src);
    Ending e;
    r->onRuntimeError = [&e](const fw::RuntimeException& x, int line) {
        e.kind = x.kind();
        e.message = x.message();
        e.line = line;
    };
    // Called after the error hook is in place and before the run, so that limits and hooks set
    // here apply from the first statement.
    setUp(r);
    r.run();
    // A script that fails to compile prints nothing in either mode, and the two would then agree;
    // this check keeps such a pair from passing.
    EXPECT_EQ(r.outcome.compileError, 0) << "line " << r.outcome.errorLine;
    e.printed = r.printed();
    e.state = r->state();
    return e;
}

// Compares field by field, so a failure names what differs between the two forms.
void expectSame(const Ending& folded, const Ending& plain) {
    EXPECT_EQ(folded.printed, plain.printed);
    EXPECT_EQ(folded.kind, plain.kind);
    EXPECT_EQ(folded.message, plain.message);
    EXPECT_EQ(folded.line, plain.line);
    EXPECT_EQ(folded.state, plain.state);
}

TEST(FoldedStatements, GiveWhatThePlainTreeGives) {
    struct Case {
        const char* name;
        const char* src;
        const char* printed;
        const char* kind;  // "" when the run ends without an error
        int line;          // of the error
    };
    // The scripts aim at places where a folded node could drift from the tree. In the comparison
    // row, the seven calls leave by returns 1, 2, 3, 4, 5, 4-again order aside, as "1234864": the
    // 8 is m returned for C(1, 8), and C(0, -1) ends in 4 because 0 >= -1. N(100) computes 200,
    // which an Int8 result turns into -56. W(10, 20) is 9 - 21 + 10 + 5 + 20 = 23.
    const Case cases[] = {
        {"recursion: an If of one Return, a Return of a sum of calls",
         "Function Fib(n As Integer) As Integer\nIf n < 2 Then Return n\nReturn Fib(n - 1) + Fib(n - 2)\nEnd Function\nPrint Str(Fib(20))",
         "6765", "", 0},
        {"every comparison, with a constant and with a local",
         "Function C(n As Integer, m As Integer) As Integer\nIf n = m Then Return 1\nIf n > 5 Then Return 2\nIf n <= -1 Then Return 3\n"
         "If n >= m Then Return 4\nIf n <> 0 Then Return m\nIf n < m Then Return 6\nReturn 7\nEnd Function\n"
         "Print Str(C(2, 2)) + Str(C(6, 9)) + Str(C(-1, 9)) + Str(C(3, 1)) + Str(C(1, 8)) + Str(C(0, 1)) + Str(C(0, -1))",
         "1234864", "", 0},
        {"a Return into a narrow result wraps",
         "Function N(n As Integer) As Int8\nIf n > 0 Then Return n + 100\nReturn n\nEnd Function\nPrint Str(N(100)) + \" \" + Str(N(-3))",
         "-56 -3", "", 0},
        {"an unsigned comparison is not folded away",
         "Function Big(u As UInt64) As Integer\nIf u > 1 Then Return 1\nReturn 0\nEnd Function\nDim u As UInt64 = 0\nu = u - 1\nDim one As UInt64 = 1\nPrint Str(Big(u)) + Str(Big(one))",
         "10", "", 0},
        {"arguments read in place, wrapping at the Int64 limits",
         "Function Id(n As Integer) As Integer\nReturn n\nEnd Function\nFunction W(n As Integer, m As Integer) As Integer\n"
         "Return Id(n - 1) - Id(m + 1) + Id(n) + Id(5) + Id(n * 2)\nEnd Function\nFunction Lo(n As Integer) As Integer\nReturn Id(n - 1)\nEnd Function\n"
         "Print Str(W(10, 20)) + \" \" + Str(Lo(-9223372036854775807 - 1))",
         "23 9223372036854775807", "", 0},
        {"two arguments in their order",
         "Function D(a As Integer, b As Integer) As Integer\nReturn a - b\nEnd Function\nFunction E(n As Integer) As Integer\nReturn D(n + 1, n - 1)\nEnd Function\nPrint Str(E(7))",
         "2", "", 0},
        {"one statement under an If: Exit, Continue and updates",
         "Dim t As Integer\nFor i As Integer = 1 To 10\nIf i = 8 Then Exit For\nIf i Mod 2 = 0 Then Continue For\nIf i > 2 Then t = t + i\nNext\nPrint Str(t)",
         "15", "", 0},
        {"a Sub's Return under an If",
         "Sub S(n As Integer)\nIf n < 3 Then Return\nPrint Str(n)\nEnd Sub\nS(1)\nS(4)", "4", "", 0},
        {"an error in the Return under an If keeps the Return's line",
         "Function F(n As Integer) As Integer\nIf n < 2 Then\nReturn 10 \\ n\nEnd If\nReturn n\nEnd Function\nPrint Str(F(5))\nPrint Str(F(0))",
         "5", "RuntimeException", 3},
        {"an error in the one statement under an If keeps its line",
         "Dim z As Integer\nIf z = 0 Then\nPrint Str(5 \\ z)\nEnd If", "", "RuntimeException", 3},
        {"an error in the condition is the If's",
         "Function G(n As Integer) As Integer\nIf 5 \\ n = 1 Then\nReturn 1\nEnd If\nReturn 2\nEnd Function\nPrint Str(G(0))", "",
         "RuntimeException", 2},
        {"an error in a called function, caught around the call",
         "Function F(n As Integer) As Integer\nIf n < 2 Then Return 10 \\ n\nReturn F(n - 1)\nEnd Function\n"
         "Try\nPrint Str(F(0))\nCatch e As RuntimeException\nPrint e.Message\nEnd Try\nPrint Str(F(0) + 1)",
         "Division by zero", "RuntimeException", 2},
        {"the depth limit in a folded recursion",
         "Function D(n As Integer) As Integer\nIf n < 0 Then Return 0\nReturn D(n + 1) + 1\nEnd Function\nPrint Str(D(0))", "",
         "StackOverflowException", 3},
        {"the depth limit caught, and the run goes on",
         "Function D(n As Integer) As Integer\nIf n = -1 Then Return 0\nReturn D(n + 1)\nEnd Function\n"
         "Try\nPrint Str(D(0))\nCatch e As StackOverflowException\nPrint \"deep\"\nEnd Try\nPrint Str(D(-5))",
         "deep|0", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString src = QString::fromUtf8(c.src);
        const Ending folded = runFolded(true, src, [](auto&) {});
        const Ending plain = runFolded(false, src, [](auto&) {});
        expectSame(folded, plain);
        // Two runs can agree and both be wrong, so the folded one is also held to the table. The
        // plain one is then covered by the comparison above.
        EXPECT_EQ(folded.printed, QString::fromUtf8(c.printed));
        EXPECT_EQ(folded.kind, QString::fromUtf8(c.kind));
        EXPECT_EQ(folded.line, c.line);
    }
}

// Deep recursion through folded nodes still polls at its calls: a stop from
// the host's hook ends it, and so does the time budget.
TEST(FoldedStatements, ADeepRecursionStillStops) {
    // F(60) doubles its calls at each level and would not finish in any useful time, so only a
    // stop or the budget can end it.
    const QString src = QStringLiteral(
        "Function F(n As Integer) As Integer\nIf n < 1 Then Return 0\nReturn F(n - 1) + F(n - 1)\nEnd Function\nPrint Str(F(60))");
    for (const bool fold : {true, false}) {
        SCOPED_TRACE(fold ? "folded" : "plain");
        scripttest::SteppingClock clock(50000);  // two readings per 100 ms
        int polls = 0;
        const Ending stopped = runFolded(fold, src, [&polls](scripttest::Runner& r) {
            r->onPoll = [&polls, &r] {
                if (++polls == 3)
                    r->requestStop();
            };
        });
        // Exactly three: once the stop is asked for, the run must end without polling again.
        EXPECT_EQ(polls, 3);
        // A stop is not an error, so the error hook stays silent. Nothing is printed either,
        // because Print is still waiting for F(60).
        EXPECT_EQ(stopped.kind, QString());
        EXPECT_EQ(stopped.printed, QString());
        EXPECT_EQ(stopped.state, 2);
    }
    for (const bool fold : {true, false}) {
        SCOPED_TRACE(fold ? "folded" : "plain");
        // The stepping clock belongs to the first loop's body and is gone here.
        const Ending timed = runFolded(fold, src, [](scripttest::Runner& r) { r->setTimeBudget(std::chrono::milliseconds(30)); });
        EXPECT_EQ(timed.kind, QStringLiteral("RuntimeException"));
        EXPECT_EQ(timed.message, QStringLiteral("Script time limit exceeded"));
        EXPECT_EQ(timed.line, 3);
        EXPECT_EQ(timed.state, 2);
    }
}

} // namespace
