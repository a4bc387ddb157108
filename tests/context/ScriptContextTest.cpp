// The script context: its state, the error texts, its dictionaries and
// vectors, folders and timers, streams, text and file commands, run from
// real scripts where the point is what a script sees.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "script/GridScripts.h"
#include "script/GridsScripts.h"
#include "script/MapContext.h"
#include "script/cScript.h"
#include "script/cScriptContext.h"
#include "text/LogStream.h"
#include "util/FileU.h"
#include "util/FileUTestSupport.h"
#include "util/GeneralUAlerts.h"
#include "util/Settings.h"
#include "util/VersionU.h"
#include "support/Soon.h"

namespace {

using tv::cScriptContext;
using tv::Names;

// A context that keeps its reports and alerts instead of showing them.
class Recording : public cScriptContext {
public:
    // Each call is kept as one "title|text" string. The lists belong to this class, so emptying
    // the context or its scripts leaves them alone; a test that runs several scripts calls clear()
    // between them.
    QStringList reports, alerts;
    void Report(const QString& title, const QString& text) override { reports << title + QLatin1Char('|') + text; }
    void Alert(const QString& title, const QString& text) override { alerts << title + QLatin1Char('|') + text; }
};

// Googletest builds a new fixture for each test, so stores, folders added and scripts written in
// one test do not reach the next through the context.
struct ScriptContext : tvtest::ProgramFolders {
    fw::Ref<Recording> context = fw::Ref<Recording>::make();
    // A script in the user's GridScripts folder, the context looking there.
    void script(const QString& name, const QByteArray& source) {
        // The name comes without its extension. Writing the same name again replaces the source,
        // which is how run() can be called repeatedly in one test.
        write(tv::AppSettings().FDoc.child(QStringLiteral("GridScripts")), name + QStringLiteral(".tavroscript"), source);
        // Adding the folder on each call does no harm: a folder already known is taken once, as
        // the test with "first" and "FIRST" checks.
        context->ScriptFolderAdd(QStringLiteral("GridScripts"));
    }
    // Runs the source as a script named Run. Whatever it stored stays readable afterwards, because
    // the clearing comes before the start and not after it.
    void run(const QByteArray& source, const QStringList& arguments = {}) {
        script(QStringLiteral("Run"), source);
        // Drops what an earlier run stored, so a check cannot pass on an old value. The current
        // grid survives this, and the tests that set mGrid before calling run() depend on it.
        context->ClearScripts();
        // "/Run/" resolves to Run.tavroscript in the added folder. The arguments become the
        // unnamed vector, so the script reads the first one as vGet(0).
        context->ScriptStart(QStringLiteral("/Run/"), arguments);
    }
};

TEST_F(ScriptContext, ANewContextHasNoScriptAndEmptyStores) {
    EXPECT_EQ(context->GetScriptName(), QString());
    EXPECT_EQ(context->ScriptState(), QString());
    EXPECT_EQ(context->GetScriptState(), 0);
    EXPECT_FALSE(context->ScriptOK());
    EXPECT_EQ(context->HStore()->count(), 0);
    EXPECT_EQ(context->VStore()->count(), 0);
    EXPECT_EQ(context->WStore()->count(), 0);
    // The flag is the single bit 14 and the mask is the fourteen bits below it, 16384 - 1, so the
    // two never overlap: 16389 & 16383 gives 5, and 16389 & 16384 gives the flag.
    EXPECT_EQ(context->REVFLAG(), 16384);
    EXPECT_EQ(context->REVMSK(), 16383);
    EXPECT_EQ(context->TAB().size(), 1);
    EXPECT_EQ(context->CRLF().size(), 2);
    // One character in the string, U+FEFF, which UTF-8 encodes in three bytes; that is why the
    // size is taken after the conversion.
    EXPECT_EQ(context->BOM().toUtf8().size(), 3);
}

TEST_F(ScriptContext, ErrorsReachReportWithTheirTexts) {
    context->ErrRuntime(QStringLiteral("Main"), fw::RuntimeException(QStringLiteral("Bad index")));
    // An exception without a message still gives a complete report: the text simply ends after the
    // colon and its two spaces.
    context->ErrRuntime(QStringLiteral("Main"), fw::RuntimeException());
    context->ErrException(QStringLiteral("Main"), fw::NilObjectException());
    context->ErrException(QStringLiteral("Main"), fw::RuntimeException(QStringLiteral("M")));
    // The spacing is part of what is compared. A nil object is put into words after one space,
    // while a message carried by the exception follows two.
    EXPECT_EQ(context->reports,
              QStringList({"Script Runtime Error|Script Runtime Error in Main :  Bad index",
                           "Script Runtime Error|Script Runtime Error in Main :  ",
                           "Script Exception Error|Exception in Main -- Nil Object",
                           "Script Exception Error|Exception in Main --  M"}));
}

// Trace bit 4 logs a context's construction and destruction, bit 8 the
// making of each compiled script; other bits log neither.
TEST_F(ScriptContext, TraceBitsLogContextsAndCompiledScripts) {
    // The two flags say which log lines the bits should bring: context covers both the constructor
    // and the destructor line, script the line for the compiled script.
    struct Row {
        std::int64_t bits;
        bool context, script;
    };
    // 12 is 4 | 8 and must bring both kinds of line; 2 | 16 is 18, which has neither bit set and
    // must bring none.
    const Row rows[] = {{0, false, false}, {4, true, false}, {8, false, true}, {12, true, true}, {2 | 16, false, false}};
    // vTrace is shared by the whole program, so its value is kept here and put back in each row;
    // otherwise later tests would run with tracing on.
    const std::int64_t saved = tv::VersionU::vTrace;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.bits);
        // Each row needs a log without the lines of the row before: the row with 8 expects no
        // context line although the row with 4 has just written one.
        tv::GeneralU::CloseLog();
        tv::VersionU::vTrace = r.bits;
        {
            // The inner block ends this context's life while the trace bits are still set. Without
            // it the destructor would run after the log had been read and its line would be
            // missing.
            auto own = fw::Ref<Recording>::make();
            tv::cScript::Make(QStringLiteral("Traced.tavroscript"), QStringLiteral("Dim x As Integer"), own.get());
        }
        tv::VersionU::vTrace = saved;
        // Read after the block has closed and the bits are restored, so the text holds the whole
        // life of the context and reading it is not itself traced.
        const QString log = tv::GeneralU::Log().Text();
        EXPECT_EQ(log.contains(QStringLiteral("Context constructor")), r.context) << qPrintable(log);
        EXPECT_EQ(log.contains(QStringLiteral("Context destructor")), r.context) << qPrintable(log);
        EXPECT_EQ(log.contains(QStringLiteral("Script constructor -- Traced.tavroscript")), r.script) << qPrintable(log);
    }
    tv::GeneralU::CloseLog();
}

// The text is first looked up as a key in the unnamed dictionary, then cut at the backslash into
// title and text. "k" becomes "Stored\Why" and so Stored and Why; "A\B\C" keeps A and B and drops
// the third part; "p" becomes "Plain", which has no backslash and leaves the text empty.
TEST_F(ScriptContext, AlertxSplitsItsTextOrTheStoredOne) {
    context->hSetS(QStringLiteral("Stored\\Why"), QStringLiteral("k"));
    context->hSetS(QStringLiteral("Plain"), QStringLiteral("p"));
    for (const char* text : {"Title\\Text", "A\\B\\C", "k", "p"})
        context->Alertx(QString::fromLatin1(text));
    EXPECT_EQ(context->alerts, QStringList({"Title|Text", "A|B", "Stored|Why", "Plain|"}));
}

TEST_F(ScriptContext, AScriptReadsItsArgumentsAndFillsTheStores) {
    // Without a name, vGet and vCount work on the vector of arguments, here a and b, so "Out"
    // receives "a-b" and "n" in dictionary D receives 2. The request names no state, which makes
    // ScriptState() empty.
    run("vPush(vGet(0) + \"-\" + vGet(1), \"Out\")\n"
        "hSet(vCount(), \"n\", \"D\")\n"
        "hSet(REVFLAG(), \"rev\")\n"
        "If ScriptState() = \"\" Then hSet(True, \"stateless\")\n"
        "hSet(ScriptName(), \"name\")\n",
        {"a", "b"});
    EXPECT_EQ(context->reports, QStringList());
    EXPECT_EQ(context->vGet(0, {QStringLiteral("Out")}), QStringLiteral("a-b"));
    EXPECT_EQ(context->hGetI({QStringLiteral("n"), QStringLiteral("D")}), 2);
    EXPECT_EQ(context->hGetI({QStringLiteral("rev")}), 16384);
    // This key is set just when the script saw an empty state, so its absence, read as false,
    // would show that a state had leaked in.
    EXPECT_TRUE(context->hGetB({QStringLiteral("stateless")}));
    // The name while it ran; a run from the top gives the empty name back.
    EXPECT_EQ(context->hGet({QStringLiteral("name")}), QStringLiteral("Run.tavroscript"));
    EXPECT_EQ(context->ScriptName(), QString());
}

TEST_F(ScriptContext, ScriptErrorsAreReportedWithTheScriptsName) {
    // The argument puts a value into the unnamed vector, so -1 is checked against a real vector
    // and raises. On a name that does not exist the same read would quietly answer 0.
    run("Dim x As Integer = vGetI(-1)\n", {"1"});
    ASSERT_EQ(context->reports.size(), 1);
    // The check stops at the two spaces before the message: script name and line number are fixed
    // here, the wording of the range error is left open.
    EXPECT_TRUE(context->reports[0].startsWith(QStringLiteral("Script Runtime Error|Script Runtime Error in Run.tavroscript at line 1 :  ")))
        << qPrintable(context->reports[0]);
    context->reports.clear();
    // An If without a condition fails before anything runs, so the report has the compile title,
    // and it quotes the offending source line after the position.
    run("If\n");
    ASSERT_EQ(context->reports.size(), 1);
    EXPECT_TRUE(context->reports[0].startsWith(QStringLiteral("Compile error|"))) << qPrintable(context->reports[0]);
    EXPECT_TRUE(context->reports[0].contains(QStringLiteral(" in Run.tavroscript at line 1: If")));
    context->reports.clear();
    // Started directly, without run(), because no file of this name may exist. A script that is
    // not found ends as a report and does not throw to the caller.
    context->ScriptStart(QStringLiteral("/Missing/"), {});
    // The message names where the script was looked for.
    ASSERT_EQ(context->reports.size(), 1);
    EXPECT_TRUE(context->reports[0].startsWith(
        QStringLiteral("Script Exception Error|Exception in Missing.tavroscript --  Script Missing.tavroscript not found in ")))
        << qPrintable(context->reports[0]);
    EXPECT_TRUE(context->reports[0].endsWith(QStringLiteral("GridScripts"))) << qPrintable(context->reports[0]);
}

// A ClearScripts that a script asks for waits for the run to end: the run's
// own stores are still there while it lasts.
TEST_F(ScriptContext, ClearScriptsWaitsForTheOutermostRun) {
    // While the run lasts, "k" holds x, "k2" becomes xy, and that is pushed to "Kept". This run is
    // the outermost one, so the clearing it asked for is done by the time run() returns and both
    // stores are empty.
    run("hSet(\"x\", \"k\")\nClearScripts()\nhSet(hGet(\"k\") + \"y\", \"k2\")\nvPush(hGet(\"k2\"), \"Kept\")\n");
    EXPECT_EQ(context->reports, QStringList());
    EXPECT_EQ(context->HStore()->count(), 0);
    EXPECT_EQ(context->VStore()->count(), 0);
    EXPECT_FALSE(context->ScriptOK());
}

TEST_F(ScriptContext, DictionariesAnswerMissingNamesAndKeysWithEmptyValues) {
    Recording& c = *context;
    c.hSetS(QStringLiteral("v"), QStringLiteral("key"));
    EXPECT_EQ(c.hGet({QStringLiteral("key")}), QStringLiteral("v"));
    // Keys are matched without regard to case, so "KEY" finds what was stored under "key".
    EXPECT_EQ(c.hGet({QStringLiteral("KEY")}), QStringLiteral("v"));
    EXPECT_EQ(c.hGet({QStringLiteral("key"), QStringLiteral("Never")}), QString());
    EXPECT_EQ(c.hGetI({QStringLiteral("key"), QStringLiteral("Never")}), 0);
    EXPECT_EQ(c.hGetD({QStringLiteral("key"), QStringLiteral("Never")}), 0.0);
    EXPECT_FALSE(c.hGetB({QStringLiteral("key"), QStringLiteral("Never")}));
    EXPECT_EQ(c.hCount({QStringLiteral("Never")}), 0);
    // The reads and the count above must not create the dictionary they were asked about; a
    // removal from it must not either.
    EXPECT_FALSE(c.HStore()->hasKey(QStringLiteral("Never")));
    c.hRemove({QStringLiteral("x"), QStringLiteral("Never")});
    EXPECT_FALSE(c.HStore()->hasKey(QStringLiteral("Never")));
    // A key holding the empty text is there.
    c.hSetSD(QString(), QStringLiteral("e"), QStringLiteral("D"));
    // hCheck is what tells a stored empty text from a missing key, since hGet answers an empty
    // text for both.
    EXPECT_TRUE(c.hCheck({QStringLiteral("e"), QStringLiteral("D")}));
    EXPECT_FALSE(c.hCheck({QStringLiteral("f"), QStringLiteral("D")}));
    // Storing twice keeps one key, the later value; a third name is ignored.
    c.hSetID(1, QStringLiteral("k"), QStringLiteral("D"));
    c.hSetDD(2.5, QStringLiteral("K"), QStringLiteral("D"));
    // D now holds "e" and "k": 1 was stored under "k", then 2.5 under "K" replaced it, so there
    // are two keys and not three.
    EXPECT_EQ(c.hCount({QStringLiteral("D"), QStringLiteral("ignored")}), 2);
    EXPECT_EQ(c.hGet({QStringLiteral("k"), QStringLiteral("D"), QStringLiteral("ignored")}), QStringLiteral("2.5"));
    // Unlike a read, hEmpty makes the dictionary when it is absent, with no keys in it.
    c.hEmpty({QStringLiteral("New")});
    EXPECT_TRUE(c.HStore()->hasKey(QStringLiteral("New")));
    EXPECT_EQ(c.hCount({QStringLiteral("New")}), 0);
    c.hKill({QStringLiteral("D")});
    EXPECT_EQ(c.hCount({QStringLiteral("D")}), 0);
    // Killing a name that was never there must pass without an exception.
    c.hKill({QStringLiteral("Never")});
}

TEST_F(ScriptContext, VectorsGrowDumpAndCheckTheirIndexes) {
    Recording& c = *context;
    const Names x{QStringLiteral("X")};
    c.vPushS(QStringLiteral("abc"), x);
    c.vPushD(2.5, x);
    c.vPushB(true, x);
    // Three values were pushed, so a count of 4 adds one slot that was never filled; the dump
    // shows it as nil.
    c.vCountSet(4, x);
    // The dump shows how each kind of value is written: text as it is, a number with four
    // decimals, true as t, and an unfilled slot as nil, each after its index from 0.
    EXPECT_EQ(c.vDump(x), QStringLiteral("  0: abc\n  1:  2.5000\n  2: t\n  3: nil\n"));
    // An insert past the end on a new name leaves one empty value after it.
    const Names y{QStringLiteral("Y")};
    c.vInsertS(QStringLiteral("X"), 3, y);
    // Slots 0 to 2 are filler, 3 holds the inserted X and 4 is the empty one after it, which makes
    // five.
    EXPECT_EQ(c.vCount(y), 5);
    EXPECT_EQ(c.vGet(3, y), QStringLiteral("X"));
    // A read on an unknown name is empty, and the name stays absent.
    const Names never{QStringLiteral("Never")};
    EXPECT_EQ(c.vGet(5, never), QString());
    // For an absent name the index is not even checked, so -1 answers 0 here; on an existing
    // vector it throws, as the check on y further down shows.
    EXPECT_EQ(c.vGetI(-1, never), 0);
    EXPECT_FALSE(c.VStore()->hasKey(QStringLiteral("Never")));
    // vOK and vDump are stricter than the reads: an unknown name is an error for them, not an
    // empty answer.
    EXPECT_THROW(c.vOK(never), fw::KeyNotFoundException);
    EXPECT_THROW(c.vDump(never), fw::KeyNotFoundException);
    // Stack and queue.
    const Names q{QStringLiteral("Q")};
    c.vPushS(QStringLiteral("A"), q);
    c.vPushS(QStringLiteral("B"), q);
    // vExtract0 takes from the front, so the vector serves as a queue, and vPop takes from the
    // end, so it serves as a stack. After A and B have gone the vector still exists but is empty:
    // vOK is then false and a further pop throws.
    EXPECT_EQ(c.vExtract0(q), QStringLiteral("A"));
    EXPECT_EQ(c.vPop(q), QStringLiteral("B"));
    EXPECT_FALSE(c.vOK(q));
    EXPECT_THROW(c.vPop(q), fw::OutOfBoundsException);
    EXPECT_THROW(c.vGet(-1, y), fw::OutOfBoundsException);
    // Indexes from outside are checked before anything grows.
    EXPECT_THROW(c.vSetS(QStringLiteral("x"), -1, q), fw::OutOfBoundsException);
    // 2 to the power of 40 is a positive index but far too large to allocate for, so it must be
    // refused before the vector grows. Which exception is thrown is left open.
    EXPECT_ANY_THROW(c.vSetS(QStringLiteral("x"), qint64(1) << 40, q));
    EXPECT_ANY_THROW(c.vCountSet(qint64(1) << 40, q));
    // Still 0 after the three refused calls: a refusal must leave the vector as it was.
    EXPECT_EQ(c.vCount(q), 0);
    // Setting a lower count cuts from the end: of the four values, abc and 2.5 remain.
    c.vCountSet(2, x);
    EXPECT_EQ(c.vCount(x), 2);
}

TEST_F(ScriptContext, ScriptNamesOfTwoFoldersAreListedOnceWithASeparator) {
    const fw::FolderItem first = mkdir(root, QStringLiteral("first"));
    const fw::FolderItem second = mkdir(root, QStringLiteral("second"));
    write(first, QStringLiteral("A.tavroscript"), "");
    write(second, QStringLiteral("A.tavroscript"), "");
    write(second, QStringLiteral("B.TAVROSCRIPT"), "");
    write(second, QStringLiteral(".C.tavroscript"), "");
    // "second" is added before "first", yet the group of "first" leads the list, so the folder
    // added last comes first. Its A hides the A of "second", and the separator stands between the
    // groups.
    context->ScriptFolderAdd(QStringLiteral("second"), root);
    context->ScriptFolderAdd(QStringLiteral("first"), root);
    context->ScriptFolderAdd(QStringLiteral("FIRST"), root);   // the same folder once
    // The extension is matched without regard to case and cut from the name, which lets
    // B.TAVROSCRIPT in as B, while the file whose name begins with a dot is left out.
    EXPECT_EQ(context->GetScriptFilenames(QString(), QStringLiteral(".tavroscript")), QStringList({"A", "-", "B"}));
    // This list does not show what the folders offer: nothing has been started yet, so it has just
    // its heading and a dash.
    EXPECT_EQ(context->ScriptsList(), QStringLiteral("  Scripts:-\n"));
}

TEST_F(ScriptContext, ATimerRunsItsScriptInALaterEventNeverInsideTheCommand) {
    script(QStringLiteral("Later"), "hSet(vGet(0) + vGet(1), \"ran\")\n");
    context->TimerStart(0, QStringLiteral("/Later/"), QStringLiteral("a"), QStringLiteral("b"));
    // Even with a delay of 0 the script has to wait for the event loop, and no event has been
    // handled since TimerStart. The timer therefore still counts as pending.
    EXPECT_FALSE(context->hCheck({QStringLiteral("ran")}));
    EXPECT_EQ(context->PendingTimers(), 1);
    EXPECT_SOON(context->hCheck({QStringLiteral("ran")}));
    EXPECT_EQ(context->hGet({QStringLiteral("ran")}), QStringLiteral("ab"));
    // A timer that has fired no longer counts as pending, so the count can serve to wait for it,
    // as the next test does.
    EXPECT_EQ(context->PendingTimers(), 0);
}

// A timer's request is resolved as a script's call: "$" names a state of
// the library script; a request that finds nothing is reported when the
// timer fires. Either way the timer fires once.
TEST_F(ScriptContext, ATimersRequestIsResolvedAndReportedWhenItFires) {
    // The script adds to "ran" and does not overwrite it, so a second firing would show up as
    // "Tick(ab);Tick(ab);".
    script(QStringLiteral("Library"), "hSet(hGet(\"ran\") + ScriptState() + \"(\" + vGet(0) + vGet(1) + \");\", \"ran\")\n");
    const struct Row {
        const char* request;
        QString ran;
        QStringList reports;
    } rows[] = {
        {"$Tick", "Tick(ab);", {}},
        {"/Missing/", "",
         {"Script Exception Error|Exception in Missing.tavroscript --  Script Missing.tavroscript not found"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.request);
        context->reports.clear();
        // The rows share one context and nothing clears the stores between them, so the text of
        // the row before has to be blanked by hand.
        context->hSet(fw::Variant(QString()), QStringLiteral("ran"));
        context->TimerStart(0, QString::fromLatin1(r.request), QStringLiteral("a"), QStringLiteral("b"));
        EXPECT_SOON(context->PendingTimers() == 0);
        QTest::qWait(20);   // no second firing
        EXPECT_EQ(context->hGet({QStringLiteral("ran")}), r.ran);
        // A fatal check, because the loop below uses the expected list's indexes on the recorded
        // one and would run past its end if reports were missing.
        ASSERT_EQ(context->reports.size(), r.reports.size()) << qPrintable(context->reports.join('\n'));
        // Compared by its beginning, since the message goes on with the folders that were
        // searched.
        for (qsizetype i = 0; i < r.reports.size(); ++i)
            EXPECT_TRUE(context->reports[i].startsWith(r.reports[i])) << qPrintable(context->reports[i]);
    }
}

TEST_F(ScriptContext, ATimerGoesWithItsContext) {
    script(QStringLiteral("Later"), "hSet(1, \"ran\")\n");
    context->TimerStart(0, QStringLiteral("Later"), QString(), QString());
    // This reference is the last one, so the context is destroyed here, before any event has been
    // handled and with the timer still waiting.
    context = nullptr;   // no timer may reach the context now
    // Handles events well past the delay of 0. A timer that outlived its context would fire in
    // this time and use freed memory; getting through the wait is the whole check.
    QTest::qWait(30);
    SUCCEED();
}

TEST_F(ScriptContext, PlainStreamsKeepTextUntilFlushedOrMoved) {
    Recording& c = *context;
    // The unnamed stream, written by write1 and also by writeln with an empty name, collects both
    // pieces in order; writeln adds the line end.
    c.write1(QStringLiteral("one "));
    c.writeln(QStringLiteral("two"), QString());
    // With false as second argument the text stays in the stream, which the next read confirms by
    // finding it again in front of the moved text.
    EXPECT_EQ(c.wGetStreamClear(QString(), false), QStringLiteral("one two\n"));
    c.write(QStringLiteral("named"), QStringLiteral("N"));
    // Appends the text of N to the unnamed stream and leaves N empty: it is moved, not copied.
    c.writeStream1(QStringLiteral("N"));
    EXPECT_EQ(c.wGetStreamClear(QString(), false), QStringLiteral("one two\nnamed"));
    EXPECT_EQ(c.wGetStream(QStringLiteral("N")), QString());
    c.writeStream(QStringLiteral("None"), QStringLiteral("Target"));
    // Moving from a stream that does not exist must not create the target as a side effect.
    EXPECT_FALSE(c.WStore()->hasKey(QStringLiteral("Target")));
    c.wFlush0();
    EXPECT_EQ(c.wGetStream(QString()), QString());
    EXPECT_EQ(c.WindowTitle(), QString());
}

TEST_F(ScriptContext, TextNumberAndBitCommands) {
    Recording& c = *context;
    const QString t3 = QStringLiteral("a\tb\tc");
    const QString tab = QStringLiteral("\t");
    // With no index sGet answers the number of fields. One index picks a field counted from 1, and
    // two give a range with both ends included.
    EXPECT_EQ(c.sGet(t3, tab, {}), QStringLiteral("3"));
    EXPECT_EQ(c.sGet(t3, tab, {2}), QStringLiteral("b"));
    EXPECT_EQ(c.sGet(t3, tab, {5}), QString());
    // An end of -1 means up to the last field; an end too large is cut back to it, so {2, 9} gives
    // the same answer.
    EXPECT_EQ(c.sGet(t3, tab, {2, -1}), QStringLiteral("b\tc"));
    EXPECT_EQ(c.sGet(t3, tab, {2, 9}), QStringLiteral("b\tc"));
    EXPECT_EQ(c.sGet(t3, tab, {3, 2}), QString());
    // A range that starts past the end is pulled back to the last field, so {7, 9} gives c, while
    // the single index 5 above gives nothing. A reversed range such as {3, 2} is empty.
    EXPECT_EQ(c.sGet(t3, tab, {7, 9}), QStringLiteral("c"));
    // Replacing field 4 of three changes nothing; the list is not extended to reach it.
    EXPECT_EQ(c.sReplaceNth(QStringLiteral("a,b,c"), QStringLiteral("x"), QStringLiteral(","), 4), QStringLiteral("a,b,c"));
    EXPECT_EQ(c.sReplaceNth(QStringLiteral("a,b,c"), QStringLiteral("x"), QStringLiteral(","), 3), QStringLiteral("a,b,x"));
    // Positions count from 1, case is ignored and the first match wins: B at 2 is found before b
    // at 3. That leaves 0 free to mean not found.
    EXPECT_EQ(c.sFind(QStringLiteral("a,B,b"), QStringLiteral("b"), QStringLiteral(",")), 2);
    EXPECT_EQ(c.sFind(QStringLiteral("a,B,b"), QStringLiteral("z"), QStringLiteral(",")), 0);
    EXPECT_EQ(c.sMake({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}), QStringLiteral("a\tb\tc"));
    EXPECT_EQ(c.sMake({}), QString());
    EXPECT_EQ(c.sMakeDel(QStringLiteral(", "), {QStringLiteral("a")}), QStringLiteral("a"));
    // A "#" without a digit becomes a space, so the result keeps the width of the format, six
    // characters here.
    EXPECT_EQ(c.NStr(3.5, QStringLiteral("##0.00")), QStringLiteral("  3.50"));
    EXPECT_EQ(c.MinMax(5, 0, 3), 3);
    EXPECT_EQ(c.MinMax(-1, 0, 3), 0);
    EXPECT_EQ(c.MinMax(2, 0, 3), 2);
    // The shift is done on an unsigned value because bit 63 is the sign bit. The test must work
    // there too, where a comparison with "greater than 0" would fail.
    EXPECT_TRUE(c.bTest(qint64(quint64(1) << 63), qint64(quint64(1) << 63) | 1));
    EXPECT_EQ(c.bCount(-1), 64);
    // The second argument selects the bits to replace and the third supplies them: 0xFF without
    // 0x0F leaves 0xF0, and 0x05 put in gives 0xF5.
    EXPECT_EQ(c.bSet(0xFF, 0x0F, 0x05), 0xF5);
    for (int i = 0; i < 20; ++i) {
        // Both ends belong to the range, so 3, 4 and 5 are all valid draws.
        const qint64 r = c.GetRandom(3, 5);
        EXPECT_TRUE(r >= 3 && r <= 5);
    }
    // Base64 lines of 76 characters, and back to the same bytes.
    const QByteArray bytes(100, 'x');
    const QString encoded = c.Base64Encode(bytes);
    // 100 bytes encode to 136 characters, so there must be a first line of 76 and a rest of 60.
    // trimmed() drops a carriage return before the line feed, and -1 makes text without any line
    // break fail.
    EXPECT_EQ(encoded.indexOf(QLatin1Char('\n')) >= 0 ? encoded.section(QLatin1Char('\n'), 0, 0).trimmed().size() : -1, 76);
    EXPECT_EQ(c.Base64Decode(encoded), bytes);
}

// The position counts from 1 and is both input and output: reading "ab12c" from 3 takes 12 and
// leaves 5, the place of the c. Without a digit the position stays put. A number too large stops
// at the maximum, but its 23 digits are still consumed, so the position becomes 24.
TEST_F(ScriptContext, StrIsPosNumReadsDigitsAndSaturates) {
    const struct Row {
        const char* text;
        qint64 from;
        bool any;
        qint64 value;
        qint64 after;
    } rows[] = {
        {"123", 1, true, 123, 4},
        {"ab12c", 3, true, 12, 5},
        {"abc", 1, false, 0, 1},
        {"99999999999999999999999", 1, true, std::numeric_limits<qint64>::max(), 24},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        // Starting from -7 shows that the value is really written as 0 when there are no digits,
        // and not just left alone.
        qint64 pos = r.from, value = -7;
        EXPECT_EQ(context->StrIsPosNum(QString::fromLatin1(r.text), pos, value), r.any);
        EXPECT_EQ(value, r.value);
        EXPECT_EQ(pos, r.after);
    }
}

TEST_F(ScriptContext, FilesStayInsideTheProgramsFolders) {
    Recording& c = *context;
    // Neither a nor a/b exists yet, so saving has to create the folders on the way.
    c.FileSave3(QStringLiteral("abc"), QStringLiteral("a/b/c.txt"), QString());
    // The last argument chooses what is asked for: true looks for a folder and false for a file,
    // so a/b is found by the first and not by the second.
    EXPECT_TRUE(c.FileExists(QStringLiteral("a/b"), QString(), true));
    EXPECT_FALSE(c.FileExists(QStringLiteral("a/b"), QString(), false));
    // Saved with an empty folder code and read back with "Tavro": both lead to the same place.
    EXPECT_EQ(c.FileStr(QStringLiteral("a/b/c.txt"), QStringLiteral("Tavro")), QStringLiteral("abc"));
    c.FileAppend(QStringLiteral("d"), QStringLiteral("a/b/c.txt"), QString());
    EXPECT_EQ(c.FileStr(QStringLiteral("a/b/c.txt"), QString()), QStringLiteral("abcd"));
    EXPECT_EQ(c.FileStr(QStringLiteral("missing.txt"), QString()), QString());
    // Hostile paths: nothing read, nothing written, nothing renamed.
    write(root, QStringLiteral("x"), "secret");
    write(root, QStringLiteral("b"), "outside");
    // The link itself lies inside the documents folder and its name looks harmless; just its
    // target is outside. Checking the path text alone would not catch it.
    QFile::link(root.child(QStringLiteral("x")).nativePath(),
                tv::AppSettings().FDoc.child(QStringLiteral("link.txt")).nativePath());
    // Climbing out at the start, climbing out further in, an absolute path, an empty path part and
    // the link. "/a/b/c.txt" and "a//b/c.txt" resemble a file that does exist, so the empty answer
    // comes from the form of the path and not from a missing file.
    for (const char* path : {"../x", "a/../../x", "/a/b/c.txt", "a//b/c.txt", "link.txt"})
        EXPECT_EQ(c.FileStr(QString::fromLatin1(path), QString()), QString()) << path;
    // A refused write throws, where a refused read answers an empty text: the script would
    // otherwise believe its data had been saved.
    EXPECT_THROW(c.FileSave(QStringLiteral("evil"), QStringLiteral("a/../../b"), QString(), false, QString()),
                 fw::IOException);
    EXPECT_EQ(tv::FileU::GetFileData(root.child(QStringLiteral("b"))), QStringLiteral("outside"));
    // The new name comes first and the present path second. One call climbs out with the new name,
    // the other with the path; both are dropped without an exception.
    c.FileRename(QStringLiteral("../moved.txt"), QStringLiteral("a/b/c.txt"), QString());
    c.FileRename(QStringLiteral("x.txt"), QStringLiteral("../x"), QString());
    EXPECT_TRUE(c.FileExists(QStringLiteral("a/b/c.txt"), QString(), false));
    EXPECT_TRUE(root.child(QStringLiteral("x")).exists());
    // The new name replaces the last part of the path alone, so the file stays in its folder and
    // becomes a/b/d.txt.
    c.FileRename(QStringLiteral("d.txt"), QStringLiteral("a/b/c.txt"), QString());
    EXPECT_TRUE(c.FileExists(QStringLiteral("a/b/d.txt"), QString(), false));
    c.FileDelete(QStringLiteral("a/b/d.txt"), QString());
    EXPECT_FALSE(c.FileExists(QStringLiteral("a/b/d.txt"), QString(), false));
    c.FileDelete(QStringLiteral("../x"), QString());
    EXPECT_TRUE(root.child(QStringLiteral("x")).exists());
}

// What carries the user's word is never a script's to write, whatever the
// folder code, the letter case or a link on the way: the web server's
// settings, whose scope answers the start window's questions, and the
// server scripts every web request runs. The refusal says why in words;
// the places beside them stay a script's.
TEST_F(ScriptContext, AScriptMayNotWriteWhatCarriesTheUsersWord) {
    // The exact bytes matter: each refused row compares the file with them again, so even a single
    // appended character would be noticed.
    const fw::FolderItem settings = write(tv::AppSettings().FPref, QStringLiteral("server"), "1\t0\t8080\t");
    const fw::FolderItem served =
        write(tv::AppSettings().FDoc, QStringLiteral("ServerScripts/Server.tavroscript"), "// the user's own");
    write(tv::AppSettings().FDoc, QStringLiteral("Planted/Server.tavroscript"), "// a stranger's");
    // The link and its target both lie inside the documents folder, so staying inside is not
    // enough to pass. The path has to be resolved before it is compared with the protected folder.
    QFile::link(served.parent().nativePath(), tv::AppSettings().FDoc.child(QStringLiteral("Shortcut")).nativePath());
    // The row that saves a grid needs one to save: without a grid gSet does nothing, and the
    // refusal would never be reached.
    context->mGrid = tvtest::smallGrid();
    const struct Row {
        const char* name;
        const char* call;
        const char* refused;   // what the words name; nullptr: the write is made
    } rows[] = {
        {"the settings rewritten", "FileSave(\"1\" + TAB() + \"14336\" + TAB() + \"8080\", \"server\", \"Pref\")",
         "settings"},
        {"the settings in another case", "FileSave(\"x\", \"Server\", \"pref\")", "settings"},
        {"the settings appended to", "FileAppend(\"x\", \"server\", \"Pref\")", "settings"},
        {"the settings deleted", "FileDelete(\"server\", \"Pref\")", "settings"},
        {"the settings renamed", "FileRename(\"old\", \"server\", \"Pref\")", "settings"},
        {"the server script", "FileSave(\"x\", \"ServerScripts/Server.tavroscript\", \"Tavro\")", "ServerScripts"},
        {"the server script without a code", "FileSave(\"x\", \"ServerScripts/Server.tavroscript\")", "ServerScripts"},
        {"a new script there in another case", "FileSave(\"x\", \"serverscripts/Other.tavroscript\", \"\")",
         "ServerScripts"},
        {"through a link", "FileSave(\"x\", \"Shortcut/Server.tavroscript\")", "ServerScripts"},
        {"appended to", "FileAppend(\"x\", \"ServerScripts/Server.tavroscript\", \"Tavro\")", "ServerScripts"},
        {"deleted", "FileDelete(\"ServerScripts/Server.tavroscript\")", "ServerScripts"},
        {"the folder renamed away", "FileRename(\"Old\", \"ServerScripts\")", "ServerScripts"},
        {"another folder renamed into its name", "FileRename(\"serverscripts\", \"Planted\")", "ServerScripts"},
        {"a grid saved there", "gSet(\"Save\", \"ServerScripts/Grid.tgrid\")", "ServerScripts"},
        {"another preference", "FileSave(\"x\", \"server.txt\", \"Pref\")", nullptr},
        {"a folder of a longer name", "FileSave(\"x\", \"ServerScriptsOld/a.txt\")", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        context->reports.clear();
        // Both outcomes land in "r": the word "written" if the call returns, the message if it
        // raises an IOException. An error of another kind is not caught here and would show up in
        // the reports.
        run(QByteArray("Try\n") + row.call + "\nhSet(\"written\", \"r\")\n"
            "Catch e As IOException\nhSet(e.Message, \"r\")\nEnd Try\n");
        EXPECT_EQ(context->reports, QStringList());
        const QString said = context->hGet({QStringLiteral("r")});
        // The permitted rows stop here. "ServerScriptsOld" is among them because names are
        // compared as whole path parts: a longer name that merely begins alike is not protected.
        if (!row.refused) {
            EXPECT_EQ(said, QStringLiteral("written"));
            continue;
        }
        EXPECT_TRUE(said.startsWith(QStringLiteral("A script may not write \""))) << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromLatin1(row.refused))) << said.toStdString();
        EXPECT_EQ(read(settings), QByteArray("1\t0\t8080\t"));
        EXPECT_EQ(read(served), QByteArray("// the user's own"));
        // The folder must hold its one script and nothing else, which rules out a new script
        // beside it as well as a leftover from a half-done save.
        EXPECT_EQ(QDir(served.parent().nativePath()).entryList(QDir::Files), QStringList({"Server.tavroscript"}));
        // The refused rename would have taken this folder away, so its presence shows that nothing
        // was moved before the refusal.
        EXPECT_TRUE(tv::AppSettings().FDoc.child(QStringLiteral("Planted")).exists());
    }
    // Reading them is no write.
    run("hSet(FileStr(\"server\", \"Pref\") + \"|\" + FileStr(\"ServerScripts/Server.tavroscript\"), \"r\")\n");
    EXPECT_EQ(context->hGet({QStringLiteral("r")}), QStringLiteral("1\t0\t8080\t|// the user's own"));
}

TEST_F(ScriptContext, LinksOpenOnlyWebPagesAndTheProgramsOwnDocuments) {
    QList<QUrl> opened;
    // Takes the place of the desktop, so nothing is really opened and each link that gets through
    // is recorded.
    tv::FileU::gDesktopOpener = [&opened](const QUrl& url) {
        opened << url;
        return true;
    };
    QString link = QStringLiteral("file:///etc/passwd");
    EXPECT_FALSE(context->wOpenURL(link));
    for (const char* refused : {"mailto:a@b.c", "ftp://host/x", "javascript:alert(1)", "file:///bin/sh"}) {
        QString l = QString::fromLatin1(refused);
        EXPECT_FALSE(context->wOpenURL(l)) << refused;
    }
    QString web = QStringLiteral("https://example.org/page");
    EXPECT_TRUE(context->wOpenURL(web));
    // One entry, the web page: the refused links must not have reached the opener at all, besides
    // having answered false.
    EXPECT_EQ(opened, QList<QUrl>({QUrl(QStringLiteral("https://example.org/page"))}));
    // The hook is global and refers to the local list, so it has to be taken back before this
    // function ends.
    tv::FileU::gDesktopOpener = nullptr;
}

TEST_F(ScriptContext, SystemFactsFillTheNamedDictionary) {
    // The second name is the dictionary to fill; the facts are then read with the ordinary h
    // commands.
    context->xGet({QStringLiteral("System"), QStringLiteral("Sys")});
    for (const char* key : {"Application", "Date", "Time", "GMT", "LocalIP", "MAC", "User", "Machine", "Objects",
                            "Memory", "AppVersion", "AppDate", "SupportURL", "SupportEmail"})
        EXPECT_TRUE(context->hCheck({QString::fromLatin1(key), QStringLiteral("Sys")})) << key;
    EXPECT_GT(context->hGetI({QStringLiteral("Objects"), QStringLiteral("Sys")}), 0);
    EXPECT_TRUE(context->hGet({QStringLiteral("GMT"), QStringLiteral("Sys")}).endsWith(QStringLiteral(" GMT")));
    context->xGet({QStringLiteral("System")});   // no dictionary named: nothing
    // Still just "Sys": the call without a second name neither made a dictionary nor fell back on
    // the unnamed one.
    EXPECT_EQ(context->HStore()->count(), 1);
    EXPECT_EQ(context->ParamGet(QStringLiteral("x")), QString());
}

TEST_F(ScriptContext, EmptyDropsWhatRunsBuiltButKeepsTheFolders) {
    script(QStringLiteral("A"), "");
    context->hSetS(QStringLiteral("v"), QStringLiteral("k"));
    context->vPushS(QStringLiteral("v"), {});
    context->Empty();
    EXPECT_EQ(context->HStore()->count(), 0);
    EXPECT_EQ(context->VStore()->count(), 0);
    EXPECT_TRUE(context->mGrid.isNil());
    // mGrid becomes nil, while mGrids remains an object and is just emptied, so it can be used
    // without a nil check.
    EXPECT_EQ(context->mGrids->count(), 0);
    // The name can still be listed because the folder list outlives Empty; a script can be started
    // again without adding the folder a second time.
    EXPECT_EQ(context->GetScriptFilenames(QString(), QStringLiteral(".tavroscript")), QStringList({"A"}));
}

} // namespace

namespace {

// Each flavour's vocabulary, as the engine lists it, against the list kept
// beside the tests: a command that comes or goes shows up here.
TEST_F(ScriptContext, GridCommandsWithoutAGridAnswerNothing) {
    const Names ne{QStringLiteral("NE")};
    EXPECT_EQ(context->gGet(ne), QString());
    EXPECT_EQ(context->gGetI(ne), 0);
    EXPECT_EQ(context->gGetD(ne), 0.0);
    EXPECT_FALSE(context->gGetB(ne));
    EXPECT_EQ(context->gGetW(ne), QString());
    context->gGetX(ne);
    // A change without a grid is dropped silently, and the array reads below answer nil, not an
    // empty array.
    context->gSet({QStringLiteral("LimitE"), QStringLiteral("5")});
    EXPECT_TRUE(context->gGetA({QStringLiteral("SelectE")}).isNil());
    EXPECT_TRUE(context->gGetAI({QStringLiteral("SelectE")}).isNil());
    EXPECT_TRUE(context->gGetA2S({QStringLiteral("V")}).isNil());
    EXPECT_TRUE(context->gGetA2D({QStringLiteral("V")}).isNil());
    // None of these commands may create a grid on the way; loading is different, as the next test
    // shows.
    EXPECT_FALSE(context->mGrid);
}

// A script reads and changes the current grid by key; loading a text that is
// no grid leaves it as it was, and without a grid loading makes one.
TEST_F(ScriptContext, ScriptsReadAndLoadTheCurrentGrid) {
    // 1 is the answer for a text that could not be loaded. The grid is made all the same, and it
    // has no elements.
    EXPECT_EQ(context->gLoad({QStringLiteral("String"), QStringLiteral("not a grid")}), 1);
    ASSERT_TRUE(context->mGrid);
    EXPECT_EQ(context->mGrid->Elements->Count(), 0);

    context->mGrid = tvtest::smallGrid({QStringLiteral("A<B"), QStringLiteral("C")});
    // The encoded text serves as a snapshot of the whole grid; comparing it at the end shows that
    // the failed load inside the script changed nothing.
    const QString before = context->mGrid->Encode(QStringLiteral("TavroGrid"));
    run("hSet(gGet(\"NE\"), \"ne\")\n"
        "hSet(gGetW(\"E\", \"0\"), \"w\")\n"
        "hSet(Str(gLoad(\"String\", \"not a grid\")), \"load\")\n"
        "hSet(Str(gGetI(\"NC\") + 1), \"nc\")\n");
    EXPECT_EQ(context->reports, QStringList());
    EXPECT_EQ(context->hGet({QStringLiteral("ne")}), QStringLiteral("2"));
    // gGetW answers for a page and escapes the name, while gGetA further down gives the same name
    // as it is stored.
    EXPECT_EQ(context->hGet({QStringLiteral("w")}), QStringLiteral("A&lt;B"));
    EXPECT_EQ(context->hGet({QStringLiteral("load")}), QStringLiteral("1"));
    // gGetI gives a number, so + adds: 3 columns and 1 make 4. Joined as text they would have been
    // "31".
    EXPECT_EQ(context->hGet({QStringLiteral("nc")}), QStringLiteral("4"));
    EXPECT_EQ(context->mGrid->Encode(QStringLiteral("TavroGrid")), before);

    const auto names = context->gGetA({QStringLiteral("E")});
    ASSERT_EQ(names.ubound(), 1);
    EXPECT_EQ(names.get(0), QStringLiteral("A<B"));
    const auto table = context->gGetA2D({});
    // Upper bounds are inclusive, hence the + 1 on each. The product covers 2 elements by 3
    // columns without saying which dimension is which.
    EXPECT_EQ((table.ubound(1) + 1) * (table.ubound(2) + 1), 6);
}

// A picture read by key reaches the script as its bytes: the PNG that the
// script hands on (here as Base64) is the grid's own, byte for byte.
TEST_F(ScriptContext, APictureReadByKeyKeepsItsBytes) {
    context->mGrid = tvtest::smallGrid();
    // Base64 turns the bytes into plain ASCII before they enter the text dictionary, so a
    // difference found later comes from gGet and not from the storing.
    run("hSet(Base64Encode(gGet(\"Image\", \"Display\", \"png\")), \"png\")\n"
        "hSet(Base64Encode(gGet(\"Display\", \"0\")), \"page\")\n"
        "hSet(gGet(\"NE\") + \"!\", \"ne\")\n");
    ASSERT_EQ(context->reports, QStringList());
    const QByteArray png = context->mGrid->MakeImageStr(QStringLiteral("Display"), QStringLiteral("png"));
    // The signature is a good probe: 0x89 on its own is not valid UTF-8, and the line ends would
    // suffer from any newline conversion.
    ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
    const QByteArray fromScript = QByteArray::fromBase64(context->hGet({QStringLiteral("png")}).toLatin1());
    // The sizes are compared on their own first, so a failure shows two numbers; the bytes go
    // through EXPECT_TRUE, which does not print them.
    EXPECT_EQ(fromScript.size(), png.size());
    EXPECT_TRUE(fromScript == png);
    const QByteArray page = QByteArray::fromBase64(context->hGet({QStringLiteral("page")}).toLatin1());
    EXPECT_TRUE(page == context->mGrid->MakeDisplayStr(0));
    // The ordinary answers must remain text that can be joined with +, even though pictures arrive
    // as bytes.
    EXPECT_EQ(context->hGet({QStringLiteral("ne")}), QStringLiteral("4!"));
}

// A plain test without the folders fixture: the listings are made from contexts built with null
// parts, so reading the vocabulary needs neither a grid nor a pane.
TEST(ScriptContextTables, EachFlavoursCommandsMatchTheirList) {
    const struct Row {
        const char* file;
        QString dump;
    } rows[] = {
        {"cScriptContext", tv::cScriptContext().commands()->dump()},
        {"GridScripts", tv::GridScripts(nullptr, static_cast<tv::FPane*>(nullptr)).commands()->dump()},
        {"GridsScripts", tv::GridsScripts(nullptr, nullptr, nullptr).commands()->dump()},
        {"MapContext", tv::MapContext(nullptr).commands()->dump()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        QFile golden(QStringLiteral(TAVRO_TEST_DATA "/context/%1.commands").arg(QString::fromLatin1(r.file)));
        // With this variable set the test writes the lists in place of comparing them and skips
        // the checks below, so a second run without it is needed to verify the new lists.
        if (qEnvironmentVariableIsSet("TAVRO_WRITE_GOLDEN")) {
            ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
            golden.write(r.dump.toUtf8());
            continue;
        }
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
        // The whole text is compared, so a changed signature or order fails as well as a missing
        // name. The loop below matches a name at the start of a line together with its bracket, so
        // "Clear(" is refused while "ClearScripts(" may be listed.
        EXPECT_EQ(QString::fromUtf8(golden.readAll()), r.dump);
        // Machinery is never a command: "Clear" would empty the context in
        // the middle of the run that called it.
        for (const char* hidden : {"Constructor", "Destructor", "Empty", "Clear", "Report", "ErrRuntime",
                                   "ErrCompile", "ErrException", "hEnsure", "vEnsure", "wEnsure", "hSetV",
                                   "xGetSystem"})
            EXPECT_FALSE(r.dump.contains(QLatin1Char('\n') + QString::fromLatin1(hidden) + QLatin1Char('(')) ||
                         r.dump.startsWith(QString::fromLatin1(hidden) + QLatin1Char('(')))
                << hidden;
    }
}

} // namespace
