// What a script gets back from its commands: an answer escaped for a page,
// and the system's exception kinds, each caught by its name.
#include <gtest/gtest.h>

#include "grid/GridFixtures.h"
#include "script/cScriptContext.h"
#include "util/FileUTestSupport.h"
#include "util/Settings.h"

namespace {

class AnswersRecording : public tv::cScriptContext {
public:
    QStringList reports;
    void Report(const QString& title, const QString& text) override { reports << title + QLatin1Char('|') + text; }
};

struct ScriptAnswers : tvtest::ProgramFolders {
    fw::Ref<AnswersRecording> context = fw::Ref<AnswersRecording>::make();
    void run(const QByteArray& source) {
        write(tv::AppSettings().FDoc.child(QStringLiteral("GridScripts")), QStringLiteral("Answer.tavroscript"), source);
        context->ScriptFolderAdd(QStringLiteral("GridScripts"));
        context->ClearScripts();
        context->ScriptStart(QStringLiteral("/Answer/"), {});
    }
};

// The answer for a page leaves nothing that markup, an attribute, a format
// or a path in a link would read: "%" and "/" become entities too.
TEST_F(ScriptAnswers, AnAnswerForAPageEscapesMarkupPercentAndSlash) {
    context->mGrid = tvtest::smallGrid({QStringLiteral("a<b> & \"c\""), QStringLiteral("50%/x's")});
    run("hSet(gGetW(\"E\", \"0\"), \"0\")\nhSet(gGetW(\"E\", \"1\"), \"1\")\n");
    ASSERT_EQ(context->reports, QStringList());
    EXPECT_EQ(context->hGet({QStringLiteral("0")}), QStringLiteral("a&lt;b&gt; &amp; &quot;c&quot;"));
    EXPECT_EQ(context->hGet({QStringLiteral("1")}), QStringLiteral("50&#37;&#47;x's"));
}

// Every kind of the system's own that a command raises can be named in a
// Catch; a matrix error is a data error too.
TEST_F(ScriptAnswers, TheSystemsErrorKindsAreCaughtByName) {
    const QByteArray notSquare = "  Dim m(1, 2) As Double\n  Dim t(0, 0) As Double\n  t = mInverse(m)\n";
    const QByteArray unequal = "  Dim a(1) As Integer\n  Dim b(2) As Integer\n  Dim x As Double = Entropy(a, b)\n";
    const struct Row {
        const char* name;
        QByteArray body;
        const char* kind;
        QString caught;
    } rows[] = {
        {"a matrix error", notSquare, "MatrixException", "caught Only a square matrix has an inverse"},
        {"a matrix error as a data error", notSquare, "DataException", "caught Only a square matrix has an inverse"},
        {"a data error", unequal, "DataException", "caught "},
        {"a grid error", "  Dim s As String = gGet(\"Q\", \"1\")\n", "GridException", "caught gGet(Q, 1)"},
        {"a net error raised by the script", "  Raise New NetException(\"full\")\n", "NetException",
         "caught full"},
    };
    context->mGrid = tvtest::smallGrid();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        context->reports.clear();
        run("Try\n" + r.body + "Catch e As " + QByteArray(r.kind) +
            "\n  hSet(\"caught \" + e.Message, \"caught\")\nEnd Try\n");
        EXPECT_EQ(context->reports, QStringList());
        EXPECT_EQ(context->hGet({QStringLiteral("caught")}), r.caught);
    }
}

} // namespace
