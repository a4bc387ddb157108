// The script runner: where a compile error of a script made of pieces is
// reported, its description, its own context and its run flag.
#include <gtest/gtest.h>

#include "framework/core/Ref.h"
#include "framework/script/TavroScript.h"
#include "script/cScript.h"
#include "script/cScriptContext.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"

namespace {

using tv::cScript;

// A context that keeps what it is told to report.
class PieceReports : public tv::cScriptContext {
public:
    // One entry per call of Report, in call order. Title and text are joined by a bar, so a test
    // can check both in one string.
    QStringList reports;
    void Report(const QString& title, const QString& text) override { reports << title + QLatin1Char('|') + text; }
};

QString lines(int n, const QString& word) {
    QString out;
    for (int i = 1; i <= n; ++i)
        out += word + QString::number(i) + QLatin1Char('\n');
    return out;
}

TEST(ScriptPiecesTest, AnEngineLineIsPlacedInItsPieceAndFile) {
    auto context = fw::Ref<PieceReports>::make();
    const auto s = cScript::Make(QStringLiteral("main"), {QStringLiteral("main"), QStringLiteral("lib"), QStringLiteral("main")},
                                 {lines(3, QStringLiteral("a")), lines(2, QStringLiteral("b")), lines(4, QStringLiteral("c"))},
                                 context.get());
    struct Row {
        int line;
        const char* place;
        const char* piece;
        int at;
        const char* source;
    };
    const Row rows[] = {{3, "main", "main", 3, "a3"},       {4, "lib (in main)", "lib", 1, "b1"},
                        {5, "lib (in main)", "lib", 2, "b2"}, {6, "main", "main", 4, "c1"},
                        {10, "main", "main", 8, ""},         {1, "main", "main", 1, "a1"}};
    for (const Row& r : rows) {
        QString place, piece, source;
        int at = 0;
        s->Place(r.line, place, piece, at, source);
        EXPECT_EQ(place, QString::fromLatin1(r.place)) << r.line;
        EXPECT_EQ(piece, QString::fromLatin1(r.piece)) << r.line;
        EXPECT_EQ(at, r.at) << r.line;
        EXPECT_EQ(source, QString::fromLatin1(r.source)) << r.line;
    }
}

TEST(ScriptPiecesTest, LineEndsOfEveryKindCount) {
    auto context = fw::Ref<PieceReports>::make();
    const auto s = cScript::Make(QStringLiteral("m"), {QStringLiteral("m"), QStringLiteral("x")},
                                 {QStringLiteral("a\rb\r\nc\n"), QStringLiteral("d")}, context.get());
    EXPECT_EQ(s->Str(), QStringLiteral("m (m: 3, x: 0)"));
    QString place, piece, source;
    int at = 0;
    s->Place(4, place, piece, at, source);
    EXPECT_EQ(place, QStringLiteral("x (in m)"));
    EXPECT_EQ(at, 1);
    EXPECT_EQ(source, QStringLiteral("d"));
}

TEST(ScriptPiecesTest, StrNamesThePiecesAndTheirLineEnds) {
    auto context = fw::Ref<PieceReports>::make();
    const auto s = cScript::Make(QStringLiteral("main"), {QStringLiteral("main"), QStringLiteral("lib"), QStringLiteral("main")},
                                 {lines(3, QStringLiteral("a")), lines(5, QStringLiteral("b")), lines(4, QStringLiteral("c"))},
                                 context.get());
    EXPECT_EQ(s->Str(), QStringLiteral("main (main: 3, lib: 5, main: 4)"));
    EXPECT_EQ(cScript::Make(QStringLiteral("one"), QStringLiteral("x = 1"), context.get())->Str(), QStringLiteral("one"));
}

TEST(ScriptPiecesTest, CompileErrorsReachTheContextWithThePieceName) {
    auto context = fw::Ref<PieceReports>::make();
    const auto s = cScript::Make(QStringLiteral("main"), {QStringLiteral("main"), QStringLiteral("lib")},
                                 {QStringLiteral("x = 1\n"), QStringLiteral("If\n")}, context.get(), true);
    // The true at the end of Make runs the script inside that call, so the first report is there
    // before s is used.
    ASSERT_EQ(context->reports.size(), 1);
    EXPECT_TRUE(context->reports[0].startsWith(QStringLiteral("Compile error|")));
    EXPECT_TRUE(context->reports[0].endsWith(QStringLiteral(" in lib (in main) at line 1: If"))) << qPrintable(context->reports[0]);
    // DoCompileError answers false and reports as well: together with the call below it takes the
    // list from 1 entry to 3.
    EXPECT_FALSE(s->DoCompileError(2, 11, QString()));
    s->DoCompileError1(0, 11, QStringLiteral("Own title"));
    ASSERT_EQ(context->reports.size(), 3);
    EXPECT_EQ(context->reports[2], QStringLiteral("Own title|Undefined identifier in main at line 1: x = 1"));
}

TEST(ScriptPiecesTest, ACompileErrorQuotesABoundedPartOfALongLine) {
    // A line of 200,000 characters went whole into the log.
    const struct {
        const char* name;
        qsizetype length;
        bool cut;
    } rows[] = {{"short line", 150, false}, {"at the bound", 200, false}, {"very long line", 200000, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto context = fw::Ref<PieceReports>::make();
        // "If " is 3 characters, so the line is exactly r.length long. At 200 it is still quoted
        // whole; of the 200,000 the first 200 are quoted and the full length is named at the end.
        const QString line = QStringLiteral("If ") + QString(r.length - 3, QLatin1Char('x'));
        cScript::Make(QStringLiteral("main"), line, context.get(), true);
        ASSERT_EQ(context->reports.size(), 1);
        const QString& report = context->reports[0];
        EXPECT_LT(report.size(), 400);
        EXPECT_EQ(report.contains(line), !r.cut);
        EXPECT_TRUE(report.contains(line.left(200)));
        EXPECT_EQ(report.endsWith(QStringLiteral("(200000 characters in all)")), r.cut) << qPrintable(report.right(60));
    }
}

// A script of one text and a script of one piece named like it: the piece
// is kept (its name in Str and in the error's place), and either reports
// the source line as it stands, blanks included.
TEST(ScriptPiecesTest, OneTextAndOnePieceNamedLikeTheScript) {
    struct Row {
        const char* name;
        bool asPiece;
        const char* str;
        const char* piece;
    };
    // The piece name stays empty for a plain text, which tells the two forms apart in Place; the
    // place itself is main in both.
    const Row rows[] = {{"one text", false, "main", ""}, {"one piece", true, "main (main: 1)", "main"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto context = fw::Ref<PieceReports>::make();
        const QString source = QStringLiteral("  If  \n");
        const auto s = r.asPiece ? cScript::Make(QStringLiteral("main"), {QStringLiteral("main")}, {source}, context.get(), true)
                                 : cScript::Make(QStringLiteral("main"), source, context.get(), true);
        EXPECT_EQ(s->Str(), QString::fromLatin1(r.str));
        EXPECT_EQ(context->reports,
                  QStringList{"Compile error|The if statement is missing its condition. in main at line 1:   If  "});
        QString place, piece, line;
        int at = 0;
        s->Place(1, place, piece, at, line);
        EXPECT_EQ(place, QStringLiteral("main"));
        EXPECT_EQ(piece, QString::fromLatin1(r.piece));
        EXPECT_EQ(at, 1);
        EXPECT_EQ(line, QStringLiteral("  If  "));
    }
}

TEST(ScriptPiecesTest, WithoutAContextTheRunnerMakesItsOwnAndReportsToTheLog) {
    // The log is reached through static functions and so is shared with other tests. Closing it at
    // both ends keeps their texts apart from what is searched for here.
    tv::GeneralU::CloseLog();
    const auto s = cScript::Make(QStringLiteral("n"), QStringLiteral("If"), nullptr, true);
    ASSERT_NE(s->GetContext(), nullptr);
    EXPECT_TRUE(tv::GeneralU::Log().Text().contains(
        QStringLiteral("The if statement is missing its condition. in n at line 1: If")))
        << qPrintable(tv::GeneralU::Log().Text());
    const auto printing = cScript::Make(QStringLiteral("p"), QStringLiteral("Print \"Hello\""), nullptr, true);
    EXPECT_TRUE(tv::GeneralU::Log().Text().contains(QStringLiteral("Hello")));
    tv::GeneralU::CloseLog();
}

TEST(ScriptPiecesTest, NothingRunsUntilRunAndRunWaitsForTheEnd) {
    auto context = fw::Ref<PieceReports>::make();
    const auto s = cScript::Make(QStringLiteral("r"), QStringLiteral("If"), context.get());
    EXPECT_EQ(s->State(), 0);
    EXPECT_TRUE(context->reports.isEmpty());
    EXPECT_EQ(s->GetContext(), context.get());
    s->Run();
    EXPECT_EQ(context->reports.size(), 1);
    // The state is 0 before the run, 1 during it and 2 after it. A compile error ends in 2 as
    // well, so 2 says that the run is over, not that it succeeded.
    EXPECT_EQ(s->State(), 2);
    // A run in progress is not started again from inside.
    auto again = fw::Ref<PieceReports>::make();
    std::shared_ptr<cScript> self;
    int prints = 0;
    self = cScript::Make(QStringLiteral("x"), QStringLiteral("Print \"a\"\nPrint \"b\""), again.get());
    // The handler holds self and prints by reference, so both must outlive the Run below. It calls
    // Run while the state is 1, and that call has to return without starting over: a restart would
    // print again and enter the handler again without end.
    self->Engine()->onPrint = [&](const QString&) {
        ++prints;
        EXPECT_EQ(self->State(), 1);
        self->Run();
    };
    self->Run();
    EXPECT_EQ(prints, 2);
}

} // namespace
