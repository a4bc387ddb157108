// Array sizes and the memory budget of a run: every element count is checked
// before anything is allocated, and whatever a run holds (arrays, texts,
// objects, the dictionaries it fills) stays within its budget; beyond it the
// run ends with "Out of memory" at the line that asked for more.
#include <chrono>

#include <gtest/gtest.h>

#include "framework/core/Dictionary.h"
#include "framework/script/TavroScript.h"
#include "script/RunScript.h"

namespace {

using namespace fw::script;
using namespace std::chrono_literals;

constexpr std::int64_t kBudget = std::int64_t(4) << 20;

// How a run with a small budget ended.
struct Ended {
    QString kind;
    QString message;
    int line = 0;
    QString printed;
};

Ended runWithBudget(const QString& src, std::shared_ptr<ContextObject> ctx = nullptr) {
    scripttest::Runner r(src, std::move(ctx));
    r->setMemoryBudget(kBudget);
    r->setTimeBudget(20s);  // a case that failed to stop must not hang the suite
    Ended e;
    r->onRuntimeError = [&e](const fw::RuntimeException& x, int line) {
        e.kind = x.kind();
        e.message = x.message();
        e.line = line;
    };
    r.run();
    EXPECT_EQ(r.outcome.compileError, 0) << "line " << r.outcome.errorLine;
    e.printed = r.printed();
    return e;
}

// A String of 10 × 2^doublings characters in `name`.
QString longText(const char* name, int doublings) {
    return QStringLiteral("Dim %1 As String = \"0123456789\"\nFor d As Integer = 1 To %2\n%1 = %1 + %1\nNext\n")
        .arg(QLatin1String(name))
        .arg(doublings);
}

struct OomCase {
    const char* name;
    QString src;
    int line;
    const char* printed = "";
};

void expectOutOfMemory(std::span<const OomCase> cases, std::shared_ptr<ContextObject> ctx = nullptr) {
    for (const OomCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Ended e = runWithBudget(c.src, ctx);
        EXPECT_EQ(e.kind, QStringLiteral("OutOfMemoryException"));
        EXPECT_EQ(e.message, QStringLiteral("Out of memory"));
        EXPECT_EQ(e.line, c.line);
        EXPECT_EQ(e.printed, QString::fromUtf8(c.printed));
    }
}

// Bounds whose product overflows once let a few elements stand for many, and
// a write landed outside them.
TEST(ScriptMemory, ElementCountsThatOverflowAreRefused) {
    const OomCase cases[] = {
        {"product wraps to two", QStringLiteral("Dim m(5, 3074457345618258602) As Integer\nm(0, 2) = 7\nPrint \"wrote\""), 1},
        {"product wraps to zero", QStringLiteral("Dim m(1, 9223372036854775807) As Integer\nPrint Str(m(0, 5))"), 1},
        {"three dimensions", QStringLiteral("Dim c(4294967295, 4294967295, 1) As Integer\nc(1, 1, 1) = 1"), 1},
        {"ReDim to a wrapping size", QStringLiteral("Dim m(1, 1) As Integer\nm(1, 1) = 3\nReDim m(3074457345618258602, 5)\nPrint Str(m(1, 1))"), 3},
        {"array field of a class", QStringLiteral("Class Box\nDim Cells(3074457345618258602, 5) As Integer\nEnd Class\nPrint \"made\"\nDim b As New Box"), 5, "made"},
    };
    expectOutOfMemory(cases);
}

// Sizes a machine might even allocate are refused before they are tried, and
// texts, objects and arrays that grow step by step stop at the budget.
TEST(ScriptMemory, RunsStopAtTheirBudget) {
    const OomCase cases[] = {
        {"101 TB of Doubles", QStringLiteral("Dim m(288888888888, 3) As Double"), 1},
        {"ReDim to 176 GB", QStringLiteral("Dim a(3) As Integer\nReDim a(2000000000)"), 2},
        {"a text doubled in a loop", QStringLiteral("Dim s As String = \"x\"\nWhile True\ns = s + s\nWend"), 3},
        {"a text doubled into another", QStringLiteral("Dim s As String = \"xy\"\nDim t As String\nWhile True\nt = s + s\ns = t\nWend"), 4},
        {"a Variant text doubled", QStringLiteral("Dim v As Variant = \"xy\"\nWhile True\nv = v + v\nWend"), 3},
        {"appending without end", QStringLiteral("Dim a(-1) As Integer\nWhile True\na.Append 1\nWend"), 3},
        {"inserting without end",
         QStringLiteral("Dim a(-1) As String\nDim t As String = \"%1\"\nWhile True\na.Insert 0, t + \"!\"\nWend")
             .arg(QString(200, QLatin1Char('x'))), 4},
        {"distinct texts kept in an array",
         longText("base", 10) + QStringLiteral("Dim keep(1000) As String\nFor i As Integer = 0 To 1000\nkeep(i) = base + Str(i)\nNext"), 7},
        {"objects kept in a chain",
         QStringLiteral("Class Node\nLink As Node\nDim Cells(100) As Integer\nEnd Class\nDim head As Node\nWhile True\n"
                        "Dim n As New Node\nn.Link = head\nhead = n\nWend"),
         7},
        {"a shared array field", QStringLiteral("Class Log\nShared Dim Lines(100000000) As String\nEnd Class\nPrint \"never\""), 2},
        {"Join of one text many times",
         longText("s", 11) + QStringLiteral("Dim a(1000) As String\nFor i As Integer = 0 To 1000\na(i) = s\nNext\nDim j As String = Join(a, \"\")"), 9},
        {"ReplaceAll multiplying a text",
         longText("s", 10) + QStringLiteral("Dim t As String = ReplaceAll(s, \"1\", s)"), 5},
        {"Split into many pieces", longText("s", 16) + QStringLiteral("s = ReplaceAll(s, \"1\", \",\")\nDim parts() As String = Split(s, \",\")"), 6},
        {"in a method, with arguments", QStringLiteral("Sub Grow(s As String)\nWhile True\ns = s + s\nWend\nEnd Sub\nGrow(\"abc\")"), 3},
        // 2.6 MB grown by one character needs new storage beside the old.
        {"a text grown in place beyond half the budget",
         longText("s", 15) + QStringLiteral("Dim t As String = s + s + s + s\ns = \"\"\nPrint Str(Len(t))\nt = t + \"x\"\nPrint \"grown\""), 8,
         "1310720"},
    };
    expectOutOfMemory(cases);
}

// Catch, a method's Exception block and Finally could only ask for more: the
// run ends where the memory ran out.
TEST(ScriptMemory, ScriptsCannotCatchIt) {
    const OomCase cases[] = {
        {"Try and Catch",
         QStringLiteral("Print \"a\"\nTry\nDim m(288888888888, 3) As Double\nCatch e\nPrint \"caught\"\nFinally\nPrint \"finally\"\nEnd Try\n"
                        "Print \"after\""),
         3, "a"},
        {"Catch naming the kind", QStringLiteral("Try\nDim a(2000000000) As Integer\nCatch e As RuntimeException\nPrint \"caught\"\nEnd Try"), 2},
        {"method Exception block", QStringLiteral("Sub F()\nDim a(2000000000) As Integer\nException e\nPrint \"handled\"\nEnd Sub\nF\nPrint \"after\""), 2},
    };
    expectOutOfMemory(cases);
}

// What a run no longer holds is not counted: temporary texts far beyond the
// budget in all, arrays made again and again, an array made smaller.
TEST(ScriptMemory, WhatIsLetGoIsNotCounted) {
    const scripttest::OutputCase cases[] = {
        {"temporary texts",
         "Dim total As Integer\nFor i As Integer = 1 To 2000\nDim s As String = Str(i)\nFor k As Integer = 1 To 10\ns = s + s\nNext\n"
         "total = total + Len(s)\nNext\nPrint Str(total)",
         "7058432"},
        {"arrays made again", "For i As Integer = 1 To 100\nDim a(10000) As Integer\na(i) = i\nNext\nPrint \"done\"", "done"},
        {"ReDim smaller", "Dim a(30000) As Integer\nReDim a(10)\nDim b(30000) As Integer\nPrint Str(a.Ubound + b.Ubound)", "30010"},
        {"a chain dropped and made again",
         "Class Node\nLink As Node\nEnd Class\nFor round As Integer = 1 To 20\nDim head As Node\nFor i As Integer = 1 To 5000\n"
         "Dim n As New Node\nn.Link = head\nhead = n\nNext\nNext\nPrint \"done\"",
         "done"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Ended e = runWithBudget(QString::fromUtf8(c.src));
        EXPECT_EQ(e.kind, QString()) << e.message.toStdString() << " at line " << e.line;
        EXPECT_EQ(e.printed, QString::fromUtf8(c.printed));
    }
}

// Objects and Variant arrays in chains far longer than the stack is deep:
// letting go of the head frees one link after another.
TEST(ScriptMemory, LongChainsAreFreedOneLinkAtATime) {
    const scripttest::OutputCase cases[] = {
        {"objects",
         "Class Node\nLink As Node\nEnd Class\nDim head As Node\nFor i As Integer = 1 To 300000\nDim n As New Node\n"
         "n.Link = head\nhead = n\nNext\nPrint \"made\"",
         "made"},
        {"Variant arrays", "Dim v As Variant = 0\nFor i As Integer = 1 To 300000\nv = Array(v)\nNext\nPrint \"made\"", "made"},
    };
    scripttest::expectOutputs(cases);
}

// A host whose dictionaries a script fills.
class DictHost : public ContextObject {
public:
    fw::Ref<fw::Dictionary> dict = fw::Dictionary::create();
    const CommandTable* commands() const override {
        static const auto t = CommandTable().add("hDict", &DictHost::hDict).add("hPut", &DictHost::hPut);
        return &t;
    }
    fw::Ref<fw::Dictionary> hDict() { return dict; }
    void hPut(fw::Ref<fw::Dictionary> d, const QString& key, const fw::Variant& v) { d->setValue(key, v); }
};

TEST(ScriptMemory, DictionariesARunFillsCount) {
    auto host = std::make_shared<DictHost>();
    const OomCase cases[] = {
        {"texts put in a dictionary",
         longText("s", 10) + QStringLiteral("Dim d As Dictionary = hDict()\nFor i As Integer = 0 To 1000\nhPut d, Str(i), s + Str(i)\nNext"), 7},
    };
    expectOutOfMemory(cases, host);
    // The entry that did not fit was not added; the ones before it stay.
    EXPECT_GT(host->dict->count(), 10);
    EXPECT_LT(host->dict->count(), 1001);
    EXPECT_FALSE(host->dict->hasKey(QString::number(host->dict->count())));
    host->dict->clear();
}

// A command that joins texts, taking them one by one or as an array
// spread into its ParamArray.
class JoinHost : public ContextObject {
public:
    const CommandTable* commands() const override {
        static const auto t = CommandTable().add("hJoin", &JoinHost::hJoin);
        return &t;
    }
    QString hJoin(const QString& sep, const ParamArray<QString>& items) { return QStringList(items.begin(), items.end()).join(sep); }
};

// The texts a command returns count, however its arguments were passed.
TEST(ScriptMemory, TextsCommandsReturnCount) {
    const QString fill = longText("s", 10) + QStringLiteral("Dim a(400) As String\nFor i As Integer = 0 To 400\na(i) = s\nNext\n");
    const OomCase cases[] = {
        {"an array spread into the arguments", fill + QStringLiteral("Dim j As String = hJoin(\"\", a)\nPrint \"joined\""), 9},
        {"texts passed one by one", fill + QStringLiteral("Dim j As String\nFor i As Integer = 0 To 400\nj = hJoin(\"\", j, a(i))\nNext"), 11},
    };
    expectOutOfMemory(cases, std::make_shared<JoinHost>());
}

} // namespace
