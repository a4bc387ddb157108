// Running scripts by request: the lookup in the script folders with its
// fallback, includes, the cache, chains through the flow stack, nested
// calls, direct source, compile-error texts and the refusal of dialogs
// where nobody is at the screen.
#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"
#include "script/ScriptU.h"
#include "script/cScriptContext.h"
#include "text/LogStream.h"
#include "util/FileUTestSupport.h"
#include "util/GeneralU.h"
#include "util/Settings.h"
#include "util/VariantVector.h"

namespace {

using tv::cScriptContext;

// Replaces nothing but Report, so the lookup, cache and flow stack under test are those of
// cScriptContext itself.
class RunnerRecording : public cScriptContext {
public:
    QStringList reports;
    void Report(const QString& title, const QString& text) override { reports << title + QLatin1Char('|') + text; }
};

// googletest builds a new fixture for each test, so each starts with a context that has no
// scripts, stores or reports of another test.
struct ScriptRunner : tvtest::ProgramFolders {
    fw::Ref<RunnerRecording> context = fw::Ref<RunnerRecording>::make();
    fw::FolderItem folder() const { return tv::AppSettings().FDoc.child(QStringLiteral("GridScripts")); }
    // Writes the file and leaves GridScripts as the one registered folder, however often it is
    // called. Scripts the context already keeps are not dropped: a file written again under a
    // known name has no effect until ClearScripts, which the cache test relies on.
    void script(const QString& path, const QByteArray& source) {
        write(folder(), path, source);
        context->Folders().Clear();
        context->ScriptFolderAdd(QStringLiteral("GridScripts"));
    }
    QString ran() { return context->hGet({QStringLiteral("ran")}); }
};

// Appends the script's name and state to "ran".
const QByteArray kTrace = "hSet(hGet(\"ran\") + ScriptName() + \":\" + ScriptState() + \";\", \"ran\")\n";

// The last part of a request is the state and the rest the script: /A/B/x/s asks for A/B/x in
// state s. The file lies at the root, so it is reached by leaving out folders, but ScriptName
// still answers with the name asked for.
TEST_F(ScriptRunner, ARequestFallsBackTowardTheRootsAndIsCachedUnderItsName) {
    script(QStringLiteral("x.tavroscript"), kTrace);
    context->ScriptStart(QStringLiteral("/A/B/x/s"), {});
    EXPECT_EQ(context->reports, QStringList());
    EXPECT_EQ(ran(), QStringLiteral("A/B/x.tavroscript:s;"));
    // The listing names the script kept under the name asked for.
    EXPECT_EQ(context->ScriptsList(), QStringLiteral("  Script: x.tavroscript\n  Scripts:-\n    1: x.tavroscript 2\n"
                                                     "    2: A/B/x.tavroscript (x.tavroscript) 2\n"));
    // The file changes, but the second request is a cache hit.
    script(QStringLiteral("x.tavroscript"), "hSet(\"changed\", \"ran\")\n");
    // Kept names match whatever their case: a/b/X hits the entry of A/B/x. The old source runs and
    // appends, where the new one would have left just "changed", and ScriptName shows the spelling
    // of this request.
    context->ScriptStart(QStringLiteral("/a/b/X/t"), {});
    EXPECT_EQ(ran(), QStringLiteral("A/B/x.tavroscript:s;a/b/X.tavroscript:t;"));
}

// Both folders hold an N, and "two" is registered last, so its copy runs. The request already ends
// in the extension; adding it again would look for a file that isn't there.
TEST_F(ScriptRunner, TheFolderRegisteredLastWinsAndNoSecondExtensionIsAdded) {
    write(root, QStringLiteral("one/N.tavroscript"), "hSet(\"one\", \"ran\")\n");
    write(root, QStringLiteral("two/N.tavroscript"), "hSet(\"two\", \"ran\")\n");
    context->ScriptFolderAdd(QStringLiteral("one"), root);
    context->ScriptFolderAdd(QStringLiteral("two"), root);
    context->ScriptStart(QStringLiteral("/N.tavroscript/s"), {});
    EXPECT_EQ(context->reports, QStringList());
    EXPECT_EQ(ran(), QStringLiteral("two"));
}

// The directive is taken in small and in capital letters, and the name after it gets the extension
// when it has none, as the message about Missing.tavroscript shows.
TEST_F(ScriptRunner, IncludesAreExpandedAndTheirFailuresReported) {
    script(QStringLiteral("Lib.tavroscript"), "Function Twice(s As String) As String\n  Return s + s\nEnd Function\n");
    script(QStringLiteral("Main.tavroscript"), "#include Lib\nhSet(Twice(\"ab\"), \"ran\")\n");
    context->ScriptStart(QStringLiteral("/Main/"), {});
    EXPECT_EQ(context->reports, QStringList());
    EXPECT_EQ(ran(), QStringLiteral("abab"));

    script(QStringLiteral("Lone.tavroscript"), "#INCLUDE Missing\n");
    context->ScriptStart(QStringLiteral("/Lone/"), {});
    EXPECT_EQ(context->reports,
              QStringList{"Script Exception Error|Exception in Lone.tavroscript --  Script Lone.tavroscript cannot find "
                          "#INCLUDE Missing.tavroscript"});
    // A script whose includes fail is not kept, so it can't be run half expanded by a later
    // request.
    EXPECT_FALSE(context->ScriptsList().contains(QStringLiteral("Lone")));

    // The list still holds the report about Missing and has to be emptied before the next count. A
    // and B include each other; the expansion must notice this and stop with one report instead of
    // nesting without end.
    context->reports.clear();
    script(QStringLiteral("A.tavroscript"), "#INCLUDE B\n");
    script(QStringLiteral("B.tavroscript"), "#INCLUDE A\n");
    context->ScriptStart(QStringLiteral("/A/"), {});
    ASSERT_EQ(context->reports.size(), 1);
    EXPECT_TRUE(context->reports[0].contains(QStringLiteral("#INCLUDE cycle"))) << qPrintable(context->reports[0]);
}

TEST_F(ScriptRunner, ACompileErrorInAnIncludedFileNamesThatFileAndItsLine) {
    script(QStringLiteral("Lib.tavroscript"), "Dim ok As Integer\nIf\n");
    script(QStringLiteral("Main.tavroscript"), "Dim a As Integer\n#INCLUDE Lib\n");
    context->ScriptStart(QStringLiteral("/Main/"), {});
    EXPECT_EQ(context->reports,
              QStringList{"Compile error|The if statement is missing its condition. in Lib.tavroscript (in "
                          "Main.tavroscript) at line 2: If"});
}

// A run-time error names the file and the line where it stood, as a
// compile error does: in the script itself, or in the included file.
TEST_F(ScriptRunner, ARunTimeErrorNamesItsFileAndLine) {
    const struct Row {
        const char* name;
        QByteArray lib;
        QByteArray main;
        const char* report;
    } rows[] = {
        {"in the script", "Dim unused As Integer\n", "#INCLUDE Lib\nDim a(3) As Integer\nDim n As Integer = 7\na(n) = 1\n",
         "Script Runtime Error|Script Runtime Error in Main.tavroscript at line 4 :  Index 7 is outside the array's "
         "bounds 0 to 3"},
        {"in the included file", "Sub Fill()\n  Dim a(3) As Integer\n  a(7) = 1\nEnd Sub\n", "Dim x As Integer\n#INCLUDE Lib\nFill()\n",
         "Script Runtime Error|Script Runtime Error in Lib.tavroscript (in Main.tavroscript) at line 3 :  Index 7 is "
         "outside the array's bounds 0 to 3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        context->reports.clear();
        // Both rows use the same two file names. Without this the second row would run the scripts
        // kept from the first.
        context->ClearScripts();
        script(QStringLiteral("Lib.tavroscript"), row.lib);
        script(QStringLiteral("Main.tavroscript"), row.main);
        context->ScriptStart(QStringLiteral("/Main/"), {});
        EXPECT_EQ(context->reports, QStringList{QString::fromUtf8(row.report)});
    }
}

// With an empty first argument ScriptFlow goes nowhere and just pushes its return point, so all
// three are still on the stack after the run. Seen from /A/x, "s" is a state of the script itself,
// "B/s" a script in its folder, and "/B/s" stays as it is.
TEST_F(ScriptRunner, AbsoluteRequestsAndTheScriptsPath) {
    script(QStringLiteral("A/x.tavroscript"),
           "hSet(ScriptPath(), \"ran\")\n"
           "ScriptFlow(\"\", \"s\")\nScriptFlow(\"\", \"B/s\")\nScriptFlow(\"\", \"/B/s\")\n"
           "ScriptPathSet(\"Sub\")\nhSet(ScriptName(), \"moved\")\nScriptPathSet(\"\")\nhSet(ScriptName(), \"root\")\n"
           );
    context->ScriptStart(QStringLiteral("/A/x/"), {});
    EXPECT_EQ(context->reports, QStringList());
    EXPECT_EQ(ran(), QStringLiteral("A/"));
    // Return points are made absolute to the script that pushed them.
    EXPECT_EQ(context->FlowStack(), QStringList({"/A/x.tavroscript/s", "/A/B/s", "/B/s"}));
    // ScriptPathSet replaces the folder part of the running script's name and leaves the file name
    // alone: A/x becomes Sub/x, and with an empty path plain x.
    EXPECT_EQ(context->hGet({QStringLiteral("moved")}), QStringLiteral("Sub/x.tavroscript"));
    EXPECT_EQ(context->hGet({QStringLiteral("root")}), QStringLiteral("x.tavroscript"));
}

// A in its empty state names Other/Go as the next request and pushes Back. Other calls ScriptFlow
// without arguments, which takes Back from the stack and so returns to A. In state Back the If
// does not hold, nothing more is named and the chain ends.
TEST_F(ScriptRunner, ChainsFollowTheNextRequestAndTheFlowStack) {
    script(QStringLiteral("A.tavroscript"),
           QByteArray(kTrace) + "If ScriptState() = \"\" Then ScriptFlow(\"Other/Go\", \"Back\")\n");
    script(QStringLiteral("Other.tavroscript"), QByteArray(kTrace) + "ScriptFlow()\n");
    context->ScriptStart(QStringLiteral("/A/"), {});
    EXPECT_EQ(context->reports, QStringList());
    EXPECT_EQ(ran(), QStringLiteral("A.tavroscript:;Other.tavroscript:Go;A.tavroscript:Back;"));
    EXPECT_EQ(context->ScriptName(), QString());   // given back after the chain
}

// The counter is raised before the script names itself again, so n is the number of passes that
// really ran. A missing n reads as 0, which makes the first pass 1.
TEST_F(ScriptRunner, AScriptNamingItsOwnStateForEverIsStoppedAfter201Passes) {
    script(QStringLiteral("Loop.tavroscript"), "hSet(hGetI(\"n\") + 1, \"n\")\nScriptFlow(\"again\")\n");
    context->ScriptStart(QStringLiteral("/Loop/"), {});
    EXPECT_EQ(context->hGetI({QStringLiteral("n")}), 201);
    EXPECT_EQ(context->reports, QStringList{"Script Exception Error|Exception in Loop.tavroscript --  Script "
                                            "Loop.tavroscript looping"});
}

// An empty request means "take the next one from the flow stack". With nothing there it fails
// before any script is current, hence the two blank names in the message.
TEST_F(ScriptRunner, AnEmptyRequestOnAnEmptyStackIsReported) {
    context->ScriptStart(QString(), {});
    EXPECT_EQ(context->reports,
              QStringList{"Script Exception Error|Exception in  --  Script Stack Empty -- Flow in "});
}

// "$Fmt" stands for state Fmt of the script Library. Main starts in its empty state, skips the If,
// calls the library and notes its own name afterwards, together with the call's argument x, which
// is still in place. ScriptFlow("After") then runs Main once more, this time into the If.
TEST_F(ScriptRunner, LibraryCallsRunNestedAndReturnToTheCaller) {
    script(QStringLiteral("Library.tavroscript"), kTrace + "hSet(ScriptsRunning(), \"running\")\n");
    script(QStringLiteral("Grids/Main.tavroscript"),
           "If ScriptState() = \"After\" Then\n  hSet(hGet(\"ran\") + \";after\", \"ran\")\n  Return\nEnd If\n"
           "ScriptCall(\"$Fmt\", \"x\")\nhSet(hGet(\"ran\") + \"back:\" + ScriptName() + \":\" + vGet(0), \"ran\")\n"
           "ScriptFlow(\"After\")\n");
    context->ScriptStart(QStringLiteral("/Grids/Main/"), {});
    EXPECT_EQ(context->reports, QStringList());
    // The library is found a folder up; the caller goes on with its name and
    // script back, so the state it names next is its own.
    EXPECT_EQ(ran(), QStringLiteral("Grids/Library.tavroscript:Fmt;back:Grids/Main.tavroscript:x;after"));
    // The library is listed twice, under the file found and under the name asked for from Grids,
    // while Main was found where it was asked for and has one entry.
    EXPECT_EQ(context->hGet({QStringLiteral("running")}),
              QStringLiteral(" Grids/Main.tavroscript Library.tavroscript Grids/Library.tavroscript"));
}

// A call to a state of the script that is already running must not enter it again. The counter
// stays at 1 and the log gets an "OK", but the state has moved: it reads Again after the run.
TEST_F(ScriptRunner, CallingTheRunningScriptsOwnStateRunsNothing) {
    tv::GeneralU::CloseLog();
    script(QStringLiteral("Self.tavroscript"),
           "hSet(hGetI(\"n\") + 1, \"n\")\nIf ScriptState() = \"\" Then ScriptCall(\"Again\")\n");
    context->ScriptStart(QStringLiteral("/Self/"), {});
    EXPECT_EQ(context->reports, QStringList());
    EXPECT_EQ(context->hGetI({QStringLiteral("n")}), 1);
    EXPECT_TRUE(tv::GeneralU::Log().Text().contains(QStringLiteral("OK")));
    EXPECT_EQ(context->ScriptState(), QStringLiteral("Again"));
    tv::GeneralU::CloseLog();
}

// A doubled quote inside a script string is one quote, so the source handed over is hSet(1,
// "direct").
TEST_F(ScriptRunner, SourceRunDirectlyIsNeitherKeptNorCurrent) {
    script(QStringLiteral("Main.tavroscript"), "ScriptExecute(\"hSet(1, \"\"direct\"\")\")\n");
    context->ScriptStart(QStringLiteral("/Main/"), {});
    EXPECT_EQ(context->hGetI({QStringLiteral("direct")}), 1);
    // GetScriptName still names the last script started after its run is over, whereas ScriptName
    // is empty by then. Directly run source must not change it, whether it works or, as below,
    // fails to compile.
    EXPECT_EQ(context->GetScriptName(), QStringLiteral("Main.tavroscript"));
    context->ScriptExecute(QStringLiteral("If\n"));
    EXPECT_EQ(context->reports, QStringList{"Compile error|The if statement is missing its condition. in Nimbrel "
                                            "Annotation at line 1: If"});
    EXPECT_EQ(context->GetScriptName(), QStringLiteral("Main.tavroscript"));
}

// Inner asks for the clear while it and Outer are both running, so it has to wait. Had the stores
// been emptied at the call, the two hSet calls after it would have left "inner+outer" in "ran";
// the empty result shows that the clear came last.
TEST_F(ScriptRunner, AClearAskedForDuringARunWaitsForTheOutermostRun) {
    script(QStringLiteral("Inner.tavroscript"), "ClearScripts()\nhSet(\"inner\", \"ran\")\n");
    script(QStringLiteral("Outer.tavroscript"), "ScriptCall(\"/Inner/\")\nhSet(hGet(\"ran\") + \"+outer\", \"ran\")\n");
    context->ScriptStart(QStringLiteral("/Outer/"), {});
    EXPECT_EQ(context->reports, QStringList());
    // The stores went when the outer run ended, with the scripts.
    EXPECT_EQ(ran(), QString());
    EXPECT_FALSE(context->ScriptOK());
    EXPECT_EQ(context->ScriptsRunning(), QString());
}

// ScriptOK tells the two cases apart: true after a script was found and run, false after one that
// is missing, with no report for either.
TEST_F(ScriptRunner, StartingOnlyWhenThereLeavesAMissingScriptUnreported) {
    script(QStringLiteral("Here.tavroscript"), kTrace);
    context->ScriptStartifExists(QStringLiteral("/Here/s"), {QStringLiteral("a")});
    EXPECT_EQ(ran(), QStringLiteral("Here.tavroscript:s;"));
    EXPECT_EQ(context->vGet(0, {}), QStringLiteral("a"));
    EXPECT_TRUE(context->ScriptOK());
    context->ScriptStartifExists(QStringLiteral("/Gone/s"), {});
    EXPECT_EQ(context->reports, QStringList());
    EXPECT_FALSE(context->ScriptOK());
    // What the run loop raises reaches the caller.
    EXPECT_THROW(context->ScriptStartifExists(QString(), {}), fw::RuntimeException);
    // The depth must return to 0 on the way out of an exception too. A depth left behind would
    // make the next run look nested, and a clear would wait for an outer run that never ends.
    EXPECT_EQ(context->RunDepth(), 0);
}

// Folder two is searched first, so its C comes before A and A/B of folder one. Files are not
// listed, nor is a folder starting with an underscore. A path that climbs out with ".." gives an
// empty list, although the folder it points to exists.
TEST_F(ScriptRunner, FoldersBelowTheScriptFoldersAreListedFromEveryFolder) {
    write(root, QStringLiteral("one/Sub/A/B/x.txt"), "x");
    write(root, QStringLiteral("one/Sub/_hidden/y.txt"), "y");
    write(root, QStringLiteral("one/Top/Deep/z.txt"), "z");
    write(root, QStringLiteral("two/Sub/C/w.txt"), "w");
    context->ScriptFolderAdd(QStringLiteral("one"), root);
    context->ScriptFolderAdd(QStringLiteral("two"), root);   // searched first
    EXPECT_EQ(context->ScriptFolderSubs(QStringLiteral("Sub")), QStringList({"C", "A", "A/B"}));
    EXPECT_EQ(context->ScriptFolderSubs(QStringLiteral("None")), QStringList());
    EXPECT_EQ(context->ScriptFolderSubs(QStringLiteral("../one")), QStringList());
    EXPECT_EQ(context->GetPaths(QStringLiteral("Top")), QStringList({"Deep"}));   // below the folder reached
    EXPECT_EQ(context->GetPaths(QStringLiteral("../two")), QStringList());
    // And as a script sees them.
    context->ScriptExecute(QStringLiteral("Dim a() As String = ScriptFolderSubs(\"Sub\")\n"
                                          "hSet(Join(a, \",\") + \";\" + Join(GetPaths(\"Sub/A\"), \",\"), \"r\")\n"));
    // Names are relative to the folder asked about: below Sub the inner folder is A/B, below Sub/A
    // it is just B.
    EXPECT_EQ(context->hGet({QStringLiteral("r")}), QStringLiteral("C,A,A/B;B"));
}

TEST_F(ScriptRunner, EachRunGetsItsOwnArgumentsWhateverHoldsTheLastOnes) {
    script(QStringLiteral("Args.tavroscript"), "hSet(hGet(\"ran\") + vGet(0) + \";\", \"ran\")\n");
    context->ScriptStart(QStringLiteral("/Args/"), {QStringLiteral("a")});
    // The vector without a name is the one that holds a run's arguments. As kept still refers to
    // the first one, the runs with b and c must not refill it: it has to stay at the single value
    // a.
    const fw::Ref<tv::VariantVector> kept = context->vEnsure(QString());   // held beside the store
    context->ScriptStart(QStringLiteral("/Args/"), {QStringLiteral("b")});
    context->ScriptStart(QStringLiteral("/Args/"), {QStringLiteral("c")});
    EXPECT_EQ(ran(), QStringLiteral("a;b;c;"));
    EXPECT_EQ(kept->Count(), 1);
    EXPECT_EQ((*kept)[0].toString(), QStringLiteral("a"));
    // Another vector made in the arguments' place is left alone.
    context->EmptyStores();
    const fw::Ref<tv::VariantVector> other = context->vEnsure(QString());
    other->Push(fw::Variant(QStringLiteral("z")));
    context->ScriptStart(QStringLiteral("/Args/"), {QStringLiteral("d")});
    EXPECT_EQ(ran(), QStringLiteral("d;"));
    EXPECT_EQ(other->Count(), 1);
    EXPECT_EQ((*other)[0].toString(), QStringLiteral("z"));
    // A start without arguments also replaces the old ones; d from the run before must not be
    // seen.
    context->ScriptStart(QStringLiteral("/Args/"), {});
    EXPECT_EQ(context->vCount({}), 0);
}

// "Sub/go" means /A/Sub for a caller in A and /B/Sub for one in B. If the resolved script were
// remembered by the request text alone, B/y would get A's. The runs of x, y and x give A, then B
// twice, then A again.
TEST_F(ScriptRunner, TheSameRelativeRequestResolvesInTheFolderOfEachCaller) {
    script(QStringLiteral("A/Sub.tavroscript"), "hSet(hGet(\"ran\") + \"A\", \"ran\")\n");
    script(QStringLiteral("B/Sub.tavroscript"), "hSet(hGet(\"ran\") + \"B\", \"ran\")\n");
    script(QStringLiteral("A/x.tavroscript"), "ScriptCall(\"Sub/go\")\n");
    script(QStringLiteral("B/y.tavroscript"), "ScriptCall(\"Sub/go\")\nScriptCall(\"Sub/go\")\n");
    context->ScriptStart(QStringLiteral("/A/x/"), {});
    context->ScriptStart(QStringLiteral("/B/y/"), {});
    context->ScriptStart(QStringLiteral("/A/x/"), {});
    EXPECT_EQ(context->reports, QStringList());
    EXPECT_EQ(ran(), QStringLiteral("ABBA"));
}

// Numbers outside the table or in a gap of it, such as 4, 87 or 161, come back as "Error number"
// with the number. 158 and 160 belong to the table but have an empty text, which is returned as it
// is. 45 and 46 share one text.
TEST(CompileErrorTexts, NumbersWithoutATextAreNamed) {
    const struct {
        qint64 number;
        const char* text;
    } rows[] = {
        {1, "Syntax does not make sense"},
        {46, "Only Boolean constants can be used with #if."},
        {45, "Only Boolean constants can be used with #if."},
        {86, "The keyword \"Then\" is expected after this if statement's condition."},
        {158, ""},
        {160, ""},
        {0, "Error number 0"},
        {4, "Error number 4"},
        {-3, "Error number -3"},
        {87, "Error number 87"},
        {161, "Error number 161"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.number);
        EXPECT_EQ(tv::ScriptU::GetCompileError(r.number), QString::fromUtf8(r.text));
    }
    EXPECT_FALSE(tv::ScriptU::GetCompileError(51).contains(QStringLiteral("CString")));
}

// Within a script the refusal is a run-time error at the line of the dialog. It ends the script,
// so the hSet after it never runs and "ran" stays empty.
TEST_F(ScriptRunner, WithNobodyAtTheScreenDialogsAreRefused) {
    context->SetNoUserAtScreen(true);
    script(QStringLiteral("Ask.tavroscript"), "Alert(\"a\", \"b\")\nhSet(\"after\", \"ran\")\n");
    context->ScriptStart(QStringLiteral("/Ask/"), {});
    ASSERT_EQ(context->reports.size(), 1);
    EXPECT_TRUE(context->reports[0].startsWith(QStringLiteral("Script Runtime Error|Script Runtime Error in "
                                                              "Ask.tavroscript at line 1 :  Alert needs somebody at the screen")))
        << qPrintable(context->reports[0]);
    EXPECT_EQ(ran(), QString());
    // Called directly, with no script running, the same refusal reaches the caller as an exception
    // instead of a report.
    EXPECT_THROW(context->Confirm(QStringLiteral("a"), QStringLiteral("b")), fw::RuntimeException);
}

} // namespace
