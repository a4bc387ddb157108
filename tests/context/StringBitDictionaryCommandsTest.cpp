// The string, dictionary and bit commands of every context, called as a
// script calls them where overloads are told apart, and directly elsewhere.
#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"
#include "script/GridScripts.h"
#include "script/GridsScripts.h"
#include "script/MapContext.h"
#include "script/cScriptContext.h"
#include "util/BitVector.h"
#include "util/DataException.h"
#include "util/FileUTestSupport.h"
#include "util/GeneralU.h"
#include "util/Settings.h"
#include "util/TimeU.h"

namespace {

using tv::cScriptContext;

// A script that fails shows up as an entry in reports, so an empty list means that the commands
// ran through.
class FamilyRecording : public cScriptContext {
public:
    QStringList reports;
    void Report(const QString& title, const QString& text) override { reports << title + QLatin1Char('|') + text; }
};

struct CommandFamilies : tvtest::ProgramFolders {
    fw::Ref<FamilyRecording> context = fw::Ref<FamilyRecording>::make();
    // Runs the lines as a script and answers what it stored under "r".
    QString run(const QByteArray& source) {
        // The same file is written anew for each call, so ClearScripts has to come before the
        // start; otherwise the script kept from the previous call would run again.
        write(tv::AppSettings().FDoc.child(QStringLiteral("GridScripts")), QStringLiteral("F.tavroscript"), source);
        context->ScriptFolderAdd(QStringLiteral("GridScripts"));
        context->ClearScripts();
        context->ScriptStart(QStringLiteral("/F/"), {});
        // Reports are not emptied between calls, so after one failing row the later rows of the
        // same test fail here too; look at the first one.
        EXPECT_EQ(context->reports, QStringList());
        return context->hGet({QStringLiteral("r")});
    }
};

const QString T3 = QStringLiteral("a\tb\tc");

// Fields count from 1, and without a number sGet answers how many there are. An end of -1 reads to
// the last field, an end before the start gives nothing, and a range starting behind the last
// field gives that last field, while a single number out of range gives an empty text.
TEST_F(CommandFamilies, OverloadsOfTheFieldAndFillCommandsAsScriptsCallThem) {
    const struct {
        // sFill pads on the left unless the last argument is True, and adds whole copies: "ab" to
        // width 5 lacks 3, which takes two "xy" and ends at 6 characters. An empty filler counts
        // as a blank, a longer text is never cut, and an emoji is one character, so width 3 adds
        // two blanks.
        const char* expression;
        const char* result;
    } rows[] = {
        {"sGet(t)", "3"},
        {"Str(sGetI(t))", "3"},
        {"sGet(t, 2)", "b"},
        {"sGet(t, 4) + sGet(t, 0) + \"|\"", "|"},
        {"sGet(t, 2, -1)", "b\tc"},
        {"sGet(t, 2, 3)", "b\tc"},
        {"sGet(t, 3, 2) + \"|\"", "|"},
        {"sGet(t, 5, 9)", "c"},
        {"sGet(t, 2, 2, 7)", "b"},
        {"Str(sGetD(\"1.5;2.25\", \";\", 2))", "2.25"},
        {"Str(sCount(\"1.5;2.25\", \";\"))", "2"},
        {"Str(sFind(t, \"c\")) + Str(sFind(t, \"d\"))", "30"},
        {"sReplaceNth(t, \"x\", 2)", "a\tx\tc"},
        {"sReplaceNth(t, \"x\", 4)", "a\tb\tc"},
        {"sFill(\"7\", 3)", "  7"},
        {"sFill(\"7\", 3, True)", "7  "},
        {"sFill(\"ab\", 5, \"xy\", True)", "abxyxy"},
        {"sFill(\"ab\", 5, \"\", True)", "ab   "},
        {"sFill(\"abcdef\", 3)", "abcdef"},
        {"sFill(\"😀\", 3)", "  😀"},
        {"sFill(\"a\", 3, \"𠮷\", True)", "a𠮷𠮷"},
        {"sFill(\"😀😀\", 2)", "😀😀"},
        {"BooStr(False)", "false"},
        {"sCapitalize(\"\u00e9lan\")", "\u00c9lan"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.expression);
        // t is built with Chr(9) inside the script, so the tabs come from the script's own
        // functions and not from the source text.
        EXPECT_EQ(run(QByteArray("Dim t As String = \"a\" + Chr(9) + \"b\" + Chr(9) + \"c\"\nhSet(") + r.expression +
                      ", \"r\")\n"),
                  QString::fromUtf8(r.result));
    }
}

// The values pass through Variants here, as the script engine hands them over: an attribute set as
// the number 7 must be readable as text, and a count as an Integer.
TEST_F(CommandFamilies, CommandsThatGiveOrTakeValuesAsScriptsCallThem) {
    const struct {
        const char* source;
        // Null marks a row whose value is not fixed. Its script asks the same thing in two ways
        // and stores both answers, parted by a blank, to be compared with each other.
        const char* result;
    } rows[] = {
        {"hSet(ScriptAbsolute(\"s\") + \";\" + ScriptAbsolute(\"B/s\") + \";\" + ScriptAbsolute(\"/C/s\"), \"r\")",
         "/F.tavroscript/s;/B/s;/C/s"},
        {"xmlv(\"NewDocument\")\nxmlv(\"NewElement\", \"root\", \"\")\nxmlv(\"NewAttribute\", \"n\", 7)\n"
         "Dim v As Variant = xmlv(\"AttributeCount\")\nDim n As Integer = v\nDim a As Variant = xmlv(\"Attribute\", \"n\")\n"
         "Dim t As String = a\nhSet(Str(n) + \" \" + t, \"r\")",
         "1 7"},
        {"Dim before As Boolean = bvArray(True, \"Y\") Is Nil\nDim b As Variant = bEnsure(\"Y\")\n"
         "hSet(Str(before) + \" \" + Str(b Is Nil) + \" \" + Str(bvArray(True, \"Y\") Is Nil), \"r\")",
         "True False False"},
        {"nNew()\nkCreate(\"a\", \"Premise;Conclusion\", \"\", False)\nDim q() As String = Array(\"NN\")\n"
         "Dim v As Variant = kGetV(q)\nDim n As String = v\nhSet(n + \" \" + Str(kGetI(\"NN\")), \"r\")",
         nullptr},
    };
    // In the bit vector row the array is Nil while Y doesn't exist. Once bEnsure has made Y it is
    // an empty array, which is no longer Nil.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.source);
        const QString result = run(QByteArray(r.source) + "\n");
        if (r.result)
            EXPECT_EQ(result, QString::fromUtf8(r.result));
        else   // the array form answers as the list form does
            EXPECT_EQ(result.section(QLatin1Char(' '), 0, 0), result.section(QLatin1Char(' '), 1, 1)) << qPrintable(result);
    }
}

// The commands that read on from a position count characters as Mid and
// InStr do: a character of two code units is one.
TEST_F(CommandFamilies, PositionsInATextAreThoseOfMid) {
    // In the first text the minus is character 4, since both wide characters count once. The
    // number takes 5 characters, so the position moves to 9, where Mid finds the x. Counted in
    // code units the x would be at 11.
    const struct {
        const char* source;
        const char* result;
    } rows[] = {
        {"Dim t As String = \"😀𠮷 -12.5x\"\nDim p As Integer = InStr(t, \"-\")\nDim n As Double\n"
         "Dim ok As Boolean = IsNumeric(t, p, n)\nhSet(Str(ok) + \" \" + Str(n) + \" \" + Str(p) + Mid(t, p), \"r\")",
         "True -12.5 9x"},
        {"Dim t As String = \"😀42😀7\"\nDim p As Integer = 2\nDim v As Integer\nDim a As Boolean = StrIsPosNum(t, p, v)\n"
         "Dim first As String = Str(v) + \" \" + Str(p)\np = p + 1\nDim b As Boolean = StrIsPosNum(t, p, v)\n"
         "hSet(first + \" \" + Str(v) + \" \" + Str(p) + \" \" + Str(a And b), \"r\")",
         "42 4 7 6 True"},
        {"Dim t As String = \"😀a\"\nDim p As Integer = 2\nDim v As Integer = 5\n"
         "hSet(Str(StrIsPosNum(t, p, v)) + \" \" + Str(p), \"r\")",
         "False 2"},
    };
    // In the second row 42 starts at 2 and leaves the position at 4, on the emoji. The script
    // steps over it to 5, reads 7 and ends at 6, one behind the text. Where no number starts, as
    // in the third row, the position stays.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.source);
        EXPECT_EQ(run(QByteArray(r.source) + "\n"), QString::fromUtf8(r.result));
    }
}

TEST_F(CommandFamilies, TextCommandsOnTheirOwn) {
    // The position is passed by reference and moves behind the number: from 2 over the 5
    // characters of -12.5 to 7.
    qint64 position = 2;
    double number = 0;
    EXPECT_TRUE(context->IsNumeric(QStringLiteral("x-12.5y"), position, number));
    EXPECT_EQ(number, -12.5);
    EXPECT_EQ(position, 7);
    // Position 1 is the x, where no number starts. A failed read leaves both the position and the
    // number of the call before untouched.
    position = 1;
    EXPECT_FALSE(context->IsNumeric(QStringLiteral("x-12.5y"), position, number));
    EXPECT_EQ(position, 1);
    EXPECT_EQ(number, -12.5);
    // Blanks at both ends go, the tab becomes a blank, and the line feed becomes a carriage return
    // with line feed.
    EXPECT_EQ(context->sClean(QStringLiteral("  a\tb\nc ")), QStringLiteral("a b\r\nc"));
    // Unused digit places are filled with the figure space, U+2007, which is as wide as a digit,
    // so numbers in a column line up. A comparison with ordinary blanks would fail.
    EXPECT_EQ(context->sFormat(3.5, QStringLiteral("##0.00")), QString(2, QChar(0x2007)) + QStringLiteral("3.50"));
    EXPECT_EQ(context->sWeb(QStringLiteral("a/b&c%")), QStringLiteral("a&#47;b&amp;c&#37;"));
    // Unlike sWeb, this leaves the ampersand as it is.
    EXPECT_EQ(context->sEncodeHTML(QStringLiteral("<b>&")), QStringLiteral("&lt;b&gt;&"));
    EXPECT_EQ(context->sReplaceEOL(QStringLiteral("a\r\nb\rc\nd"), QStringLiteral("|")), QStringLiteral("a|b|c|d"));
    // The answer holds the groups of the match and not the whole match, so two groups give an
    // upper bound of 1. Without a match the array is empty, with an upper bound of -1.
    const auto split = context->sSplit(QStringLiteral("ab12"), QStringLiteral("([a-z]+)([0-9]+)"));
    ASSERT_EQ(split.ubound(), 1);
    EXPECT_EQ(split.get(0), QStringLiteral("ab"));
    EXPECT_EQ(split.get(1), QStringLiteral("12"));
    EXPECT_EQ(context->sSplit(QStringLiteral("ab"), QStringLiteral("([0-9]+)")).ubound(), -1);
    context->Time(context->Time0());
    EXPECT_GE(context->Time(-1), 0);
}

// An identifier is the 12 characters of the installation followed by a hexadecimal counter. Two
// taken in a row must differ by exactly 1 in that counter.
TEST_F(CommandFamilies, IdentifiersCarryTheInstallationsRandomIdentifierNotTheHardwareAddress) {
    const QString id = tv::TimeU::InstallationID();
    ASSERT_EQ(id.size(), 12);
    EXPECT_EQ(tv::TimeU::InstallationID(), id);
    const QString first = context->sUID();
    const QString second = context->sUID();
    EXPECT_TRUE(first.startsWith(id));
    bool ok = false;
    EXPECT_EQ(second.mid(12).toULongLong(&ok, 16), first.mid(12).toULongLong(nullptr, 16) + 1);
    EXPECT_TRUE(ok);
}

// The fields hold 1 to 1000, so the sum is 1000 * 1001 / 2 = 500500; a single field skipped or
// read twice would change it.
TEST_F(CommandFamilies, ManyFieldsOfOneTextAreReadWithoutRescanning) {
    QStringList parts;
    for (int i = 1; i <= 1000; ++i)
        parts << QString::number(i);
    const QString text = parts.join(QLatin1Char('\t'));
    qint64 sum = 0;
    for (qint64 i = 1; i <= 1000; ++i)
        sum += context->sGetIT(text, {i});
    EXPECT_EQ(sum, 500500);
    // Another text of the same length is not taken for the kept one.
    EXPECT_EQ(context->sGetT(QString(text).replace(QStringLiteral("1"), QStringLiteral("9")), {1}),
              QStringLiteral("9"));
}

// A failed hCheckGet empties the text it was given, whereas a failed hCheckGetV leaves the Variant
// at its old value. Callers can rely on a default set beforehand with the second only.
TEST_F(CommandFamilies, DictionariesCheckListAndDump) {
    context->hSetS(QStringLiteral("1"), QStringLiteral("k"));
    QString s = QStringLiteral("old");
    EXPECT_TRUE(context->hCheckGet(s, {QString(), QStringLiteral("k")}));
    EXPECT_EQ(s, QStringLiteral("1"));
    EXPECT_FALSE(context->hCheckGet(s, {QStringLiteral("k")}));
    EXPECT_EQ(s, QString());
    context->hSetID(5, QStringLiteral("n"), QStringLiteral("D"));
    fw::Variant v(QStringLiteral("before"));
    EXPECT_TRUE(context->hCheckGetV(v, QStringLiteral("n"), QStringLiteral("D")));
    EXPECT_EQ(v, fw::Variant::fromInt64(5));
    EXPECT_FALSE(context->hCheckGetV(v, QStringLiteral("m"), QStringLiteral("D")));
    EXPECT_EQ(v, fw::Variant::fromInt64(5));
    // Asking for the keys of a dictionary that doesn't exist gives an empty array and must not
    // create it, which the dump confirms.
    EXPECT_EQ(context->hKeysA({QStringLiteral("nothing")}).ubound(), -1);
    EXPECT_FALSE(context->hDump({}).contains(QStringLiteral("nothing")));
    EXPECT_EQ(context->hKeysA({}).get(0), QStringLiteral("k"));

    // The exact comparison of the dump needs empty stores, or the entries made above would be part
    // of it.
    context->EmptyStores();
    EXPECT_EQ(context->hDump({}), QString());
    context->hSetSD(QStringLiteral("x"), QStringLiteral("a"), QStringLiteral("D"));
    const QString& eol = tv::GeneralU::gEOL;
    EXPECT_EQ(context->hDump({}), QStringLiteral("D: ") + eol + QStringLiteral("  a: x") + eol + eol);
    // D has an entry, yet the dump is empty when D is passed: the argument doesn't pick the
    // dictionary to show.
    EXPECT_EQ(context->hDump({QStringLiteral("D")}), QString());
    context->hSetSD(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("D"));
    // The number replaces the text stored under k. With a and k the count is 2, not 3.
    context->hSetDD(2.5, QStringLiteral("k"), QStringLiteral("D"));
    EXPECT_EQ(context->hCount({QStringLiteral("D")}), 2);
    EXPECT_EQ(context->hGetD({QStringLiteral("k"), QStringLiteral("D")}), 2.5);
}

// The complement of 0 has all 64 bits set, and shifted right by 63 it must leave 1: zeros move in
// from the left, not copies of the top bit.
TEST_F(CommandFamilies, MasksAndShiftsStayWithin64Bits) {
    EXPECT_EQ(context->bComp(0), ~quint64(0));
    EXPECT_EQ(context->bShiftRight(context->bComp(0), 63), 1u);
    EXPECT_EQ(context->bShiftLeft(1, 63), quint64(1) << 63);
    EXPECT_EQ(context->bShiftRight(context->bShiftLeft(1, 63), 63), 1u);
    // C++ leaves a shift by 64 or by a negative count undefined, so the commands have to answer 0
    // themselves instead of passing the count on.
    EXPECT_EQ(context->bShiftLeft(1, 64), 0u);
    EXPECT_EQ(context->bShiftRight(1, -1), 0u);
    // 12 is 1100 and 10 is 1010 in binary, which gives 1000, 1110 and 0110.
    EXPECT_EQ(context->bAnd(12, 10), 8u);
    EXPECT_EQ(context->bOr(12, 10), 14u);
    EXPECT_EQ(context->bXor(12, 10), 6u);
}

// Bits count from 0, so a vector of 10 has bits 0 to 9 and setting bit 10 throws. With 3 and 7
// set, 8 remain clear, hence the upper bound 7 for the false ones.
TEST_F(CommandFamilies, NamedBitVectors) {
    context->bvNew(10, QStringLiteral("A"));
    context->bvSet(3, QStringLiteral("A"));
    context->bvSet(7, QStringLiteral("A"));
    const auto set = context->bvArray(true, QStringLiteral("A"));
    ASSERT_EQ(set.ubound(), 1);
    EXPECT_EQ(set.get(0), 3u);
    EXPECT_EQ(set.get(1), 7u);
    EXPECT_EQ(context->bvArray(false, QStringLiteral("A")).ubound(), 7);
    EXPECT_TRUE(context->bvGet(7, QStringLiteral("A")));
    EXPECT_FALSE(context->bvGet(8, QStringLiteral("A")));
    EXPECT_THROW(context->bvSet(10, QStringLiteral("A")), tv::DataException);
    // Reading from a vector that doesn't exist is no error: a bit is false and the array is Nil.
    EXPECT_FALSE(context->bvGet(1, QStringLiteral("none")));
    EXPECT_TRUE(context->bvArray(true, QStringLiteral("none")).isNil());
    context->bvNew(10, QStringLiteral("B"));
    context->bvSet(3, QStringLiteral("B"));
    // A holds bits 3 and 7 and B bit 3 alone, so A includes B but not the other way round. A
    // missing vector is not included, but two existing ones of different length, 10 and 11, throw.
    EXPECT_TRUE(context->bvIncludes(QStringLiteral("A"), QStringLiteral("B")));
    EXPECT_FALSE(context->bvIncludes(QStringLiteral("B"), QStringLiteral("A")));
    EXPECT_FALSE(context->bvIncludes(QStringLiteral("A"), QStringLiteral("none")));
    context->bvNew(11, QStringLiteral("C"));
    EXPECT_THROW(context->bvIncludes(QStringLiteral("A"), QStringLiteral("C")), tv::DataException);
    EXPECT_THROW(context->bvNew(-1, QStringLiteral("Z")), tv::DataException);
    // Within a run a length beyond the run's memory fails before anything is made.
    write(tv::AppSettings().FDoc.child(QStringLiteral("GridScripts")), QStringLiteral("Big.tavroscript"),
          "bvNew(9223372036854775807, \"Z\")\n");
    context->ScriptFolderAdd(QStringLiteral("GridScripts"));
    context->ScriptStart(QStringLiteral("/Big/"), {});
    ASSERT_EQ(context->reports.size(), 1);
    EXPECT_TRUE(context->reports[0].startsWith(
        "Script Runtime Error|Script Runtime Error in Big.tavroscript at line 1 :  bvNew asks for a size of 9223372036854775807,"))
        << context->reports[0].toStdString();
    EXPECT_FALSE(context->bvGet(0, QStringLiteral("Z")));
    // A length of 0 is allowed and gives a vector without any bit, so even bit 0 can't be set.
    // bEnsure makes such an empty one too.
    context->bvNew(0, QStringLiteral("Z"));
    EXPECT_THROW(context->bvSet(0, QStringLiteral("Z")), tv::DataException);
    EXPECT_EQ(context->bEnsure(QStringLiteral("Y"))->Getnbits(), 0);
}

// The size in a message is what the vector would need and not the index given: vSet at 1000000000
// needs one place more, 1000000001. 3000000000 already fails on the fixed upper limit of
// 2147483647.
TEST_F(CommandFamilies, SizesBeyondWhatAScriptMayHoldAreRefusedBeforeAnythingIsMadeAndCanBeCaught) {
    const struct Row {
        const char* statement;
        const char* refusal;   // how the message begins
    } rows[] = {
        {"vSet(\"x\", 1000000000)", "vSet asks for a size of 1000000001, "},
        {"vSet(1, 3000000000, \"v\")", "vSet asks for a size of 3000000001, more than the 2147483647"},
        {"vInsert(\"x\", 1000000000)", "vInsert asks for a size of 1000000002, "},
        {"vCountSet(1000000000, \"v\")", "vCountSet asks for a size of 1000000000, "},
        {"bvNew(100000000000000, \"b\")", "bvNew asks for a size of 100000000000000, "},
        {"Dim s As String = sFill(\"\", 2000000000)", "sFill asks for a size of 2000000000, "},
        {"Dim s As String = sFill(\"a\", 9223372036854775807, \"-\")", "sFill asks for a size of 9223372036854775807, "},
        {"writeS(\"\", 2000000000)", "writeS asks for a size of 2000000000, "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.statement);
        // r starts as "none", so a statement that is let through gives "none" and fails the row.
        // The script catches the exception itself, which is why nothing is reported and the check
        // in run still holds.
        const QString got = run(QByteArray("Dim r As String = \"none\"\nTry\n  ") + row.statement +
                                "\nCatch e As OutOfBoundsException\n  r = e.Message\nEnd Try\nhSet(r, \"r\")\n");
        EXPECT_TRUE(got.startsWith(QLatin1String(row.refusal))) << got.toStdString();
        // Nothing was made: the vectors and the bit vector are not there.
        EXPECT_EQ(context->vCount({QStringLiteral("v")}), 0);
        EXPECT_EQ(context->vCount({QString()}), 0);
        EXPECT_FALSE(context->bvGet(0, QStringLiteral("b")));
    }
    // Every flavour has the commands of the base, and the same limits.
    const std::vector<std::pair<const char*, fw::Ref<cScriptContext>>> flavours = {
        {"grid window", fw::Ref<tv::GridScripts>::make(nullptr, static_cast<tv::FPane*>(nullptr))},
        {"collection", fw::Ref<tv::GridsScripts>::make(nullptr, nullptr, nullptr)},
        {"net canvas", fw::Ref<tv::MapContext>::make(nullptr)},
    };
    // These calls come from outside any script, so the refusal arrives as a C++ exception, and the
    // limits hold without a run in progress.
    for (const auto& [name, flavour] : flavours) {
        SCOPED_TRACE(name);
        EXPECT_THROW(flavour->vSetS(QStringLiteral("x"), 1000000000, {}), fw::OutOfBoundsException);
        EXPECT_THROW(flavour->vCountSet(1000000000, {}), fw::OutOfBoundsException);
        EXPECT_THROW(flavour->bvNew(100000000000000, QStringLiteral("b")), fw::OutOfBoundsException);
        EXPECT_EQ(flavour->vCount({}), 0);
    }
    // Sizes within the limits are made as before, also for a vector grown by
    // one index at a time.
    EXPECT_EQ(run("vCountSet(3, \"v\")\nvSet(\"a\", 4, \"v\")\nvInsert(\"b\", 0, \"v\")\n"
                  "hSet(Str(vCount(\"v\")) + sFill(\"x\", 3, \"-\"), \"r\")\n"),
              QStringLiteral("6--x"));
}

// The subsets of 0 to 2 are stepped through like a binary counter in which element i is bit i: {0,
// 2} is 5, then come {1, 2} as 6 and all three as 7. After the full set it starts again with the
// empty one, and that is followed by {0}.
TEST_F(CommandFamilies, SelectionsStepThroughEverySubset) {
    const struct {
        std::vector<qint64> in, out;
    } rows[] = {{{0, 2}, {1, 2}}, {{1, 2}, {0, 1, 2}}, {{0, 1, 2}, {}}, {{}, {0}}};
    for (const auto& r : rows) {
        auto a = fw::script::ArrayRef<qint64>::create();
        for (qint64 x : r.in)
            a.append(x);
        const auto result = context->GetNextCombination(2, a);
        std::vector<qint64> got;
        // The call changes the array passed in, so the next subset is read from a itself; the
        // returned array has to have the same size.
        for (std::int64_t i = 0; i <= a.ubound(); ++i)
            got.push_back(a.get(i));
        EXPECT_EQ(got, r.out);
        EXPECT_EQ(result.ubound(), a.ubound());
    }
}

} // namespace
