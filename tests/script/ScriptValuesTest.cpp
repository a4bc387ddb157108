// Values at the engine's edges: whole numbers of both signs, bytes in
// Strings, host objects of declared classes, and the lifetime of the objects
// scripts make.
#include <gtest/gtest.h>

#include "framework/core/Dictionary.h"
#include "framework/script/TavroScript.h"
#include "script/RunScript.h"
#include "support/TestSupport.h"

namespace {

using namespace fw::script;
using scripttest::Outcome;
using scripttest::runScript;
using scripttest::OutputCase;

TEST(ScriptValues, UnsignedComparesByValue) {
    const char* prelude = "Dim u As UInt64 = 0\nu = u - 1\nDim i As Integer = -1\nDim big As Integer = 9223372036854775807\n"
                          "Dim small As UInt64 = 5\n";
    const OutputCase cases[] = {
        {"above the signed range", "Print Str(u > big) + Str(big < u) + Str(u >= big) + Str(big >= u)", "TrueTrueTrueFalse"},
        {"same bits are not the same value", "Print Str(u = i) + Str(u <> i) + Str(i = u)", "FalseTrueFalse"},
        {"negatives are below every unsigned", "Print Str(i < small) + Str(small > i) + Str(small > -3) + Str(-3 >= small)", "TrueTrueTrueFalse"},
        {"within both ranges", "Print Str(small = 5) + Str(small < 6) + Str(small <= big)", "TrueTrueTrue"},
        {"two unsigned", "Print Str(u > small) + Str(small < u)", "TrueTrue"},
        {"select case", "Select Case u\nCase Is < 0\nPrint \"negative\"\nCase Is > big\nPrint \"huge\"\nEnd Select", "huge"},
    };
    scripttest::expectOutputs(cases, QString::fromUtf8(prelude));
}

// Above the Int64 maximum a UInt64 is still a positive number: its text is
// exact, and \ and Mod divide it as one, whichever side it is on.
TEST(ScriptValues, UnsignedConvertsAndDividesByValue) {
    const char* prelude = "Dim u As UInt64 = 0\nu = u - 1\nDim two As UInt64 = 2\nDim i As Integer = -7\n";
    const OutputCase cases[] = {
        {"text of the largest", "Print Str(u) + \" \" + CStr(u)", "18446744073709551615 18446744073709551615"},
        {"text within the signed range", "Dim s As UInt64 = 42\nPrint Str(s)", "42"},
        {"by a signed number", "Print Str(u \\ 2) + \" \" + Str(u Mod 10)", "9223372036854775807 5"},
        {"by an unsigned number", "Print Str(u \\ two) + \" \" + Str(u Mod two)", "9223372036854775807 1"},
        {"by one keeps the value", "Print Str(u \\ 1)", "18446744073709551615"},
        {"a negative by an unsigned", "Print Str(i \\ two) + \" \" + Str(i Mod two)", "-3 -1"},
        {"signed by the largest", "Print Str(i \\ u) + \" \" + Str(9 Mod u)", "0 9"},
        {"by zero", "Dim z As UInt64\nTry\nPrint Str(u Mod z)\nCatch e As RuntimeException\nPrint e.Message\nEnd Try", "Division by zero"},
    };
    scripttest::expectOutputs(cases, QString::fromUtf8(prelude));
}

// Str and CStr of every whole-number kind give the text the number's Variant
// gives, alone, joined to a text on either side and appended in place.
TEST(ScriptValues, TextOfWholeNumbersIsThatOfTheirVariant) {
    const char* prelude = "Dim b As Int8 = -128\nDim w As UInt16 = 65535\nDim l As Int32 = -2147483648\n"
                          "Dim ul As UInt32 = 4294967295\nDim lo As Integer = -9223372036854775807 - 1\n"
                          "Dim hi As Integer = 9223372036854775807\nDim v As Variant\n";
    const OutputCase cases[] = {
        {"narrow kinds", "Print Str(b) + \" \" + CStr(w) + \" \" + Str(l) + \" \" + Str(ul)", "-128 65535 -2147483648 4294967295"},
        {"the Integer range", "Print Str(lo) + \" \" + Str(hi)", "-9223372036854775808 9223372036854775807"},
        {"small and just past the small ones", "Print Str(0) + Str(-1) + \",\" + Str(1023) + \",\" + Str(1024) + \",\" + Str(100)", "0-1,1023,1024,100"},
        {"joined after a text", "Print \"key\" + Str(lo) + \"|\" + \"k\" + CStr(b)", "key-9223372036854775808|k-128"},
        {"joined before a text", "Print Str(hi) + \"!\"", "9223372036854775807!"},
        {"appended in place", "Dim s As String = \"n\"\nFor i As Integer = 98 To 101\ns = s + Str(i)\nNext\nPrint s", "n9899100101"},
        {"as a Variant gives it", "v = lo\nPrint Str(v) + \" \" + Str(lo)\nv = b\nPrint Str(v) + \" \" + Str(b)",
         "-9223372036854775808 -9223372036854775808|-128 -128"},
        {"an expression", "v = l * 2\nPrint \"x\" + Str(l * 2) + \" \" + Str(v)", "x-4294967296 -4294967296"},
    };
    scripttest::expectOutputs(cases, QString::fromUtf8(prelude));
}

// A statement that adds to a text variable through a chain whose leftmost
// operand is that variable (s = s + a + b, s += a) appends in place, and
// gives what the join read left to right gives: the variable is read first,
// so an operand that reads it sees the text before the statement, and one
// that changes it (a function on the global, a ByRef argument) is overruled.
TEST(ScriptValues, AppendingToATextGivesWhatTheJoinGives) {
    const char* prelude = "Dim s As String = \"x\"\nDim z As Integer\n"
                          "Function Reset() As String\ns = \"zzz\"\nReturn \"a\"\nEnd Function\n"
                          "Function Grow() As String\ns = s + \"q\" + \"r\"\nReturn \"a\"\nEnd Function\n"
                          "Function Mark(ByRef t As String) As String\nt = \"m\"\nReturn \"a\"\nEnd Function\n";
    const OutputCase cases[] = {
        {"a chain in a loop", "For i As Integer = 1 To 3\ns = s + Str(i) + \",\"\nNext\nPrint s", "x1,2,3,"},
        {"a compound assignment", "For i As Integer = 1 To 3\ns += Str(i)\nNext\ns += \"\"\nPrint s", "x123"},
        {"from an empty text", "Dim e As String\ne += \"a\"\ne = e + \"b\" + \"c\"\nPrint e", "abc"},
        {"an operand reads the variable", "s = s + s + \"!\" + s\nPrint s", "xx!x"},
        {"the variable doubled", "s = s + s\ns = s + s\nPrint s", "xxxx"},
        {"numbers inside an operand", "s = s + Str(1 + 2) + \"|\" + Str(2.5 * 2)\nPrint s", "x3|5"},
        {"an operand sets the variable", "s = s + Reset() + \"b\"\nPrint s", "xab"},
        {"one operand sets the variable", "s = s + Reset()\nPrint s", "xa"},
        {"an operand appends to the variable", "s = s + Grow() + \"b\"\nPrint s + \" \" + Str(Len(s))", "xab 3"},
        {"a compound assignment whose operand sets it", "s += Reset()\nPrint s", "xa"},
        {"a ByRef argument sets a local",
         "Sub T()\nDim u As String = \"x\"\nu = u + Mark(u) + \"b\"\nPrint u\nEnd Sub\nT", "xab"},
        {"an operand fails: the variable stays",
         "Try\ns = s + \"a\" + Str(1 \\ z)\nCatch e As RuntimeException\nPrint e.Message\nEnd Try\nPrint s",
         "Division by zero|x"},
        {"the text first read is kept apart", "Dim k As String = s\ns = s + \"y\" + \"z\"\nPrint k + \" \" + s", "x xyz"},
    };
    scripttest::expectOutputs(cases, QString::fromUtf8(prelude));
}

// --- a host with bytes, classes of its own and object watching ---------------------------
class Grid : public fw::Object {
public:
    QString className() const override { return QStringLiteral("Grid"); }
};
class Net : public fw::Object {
public:
    QString className() const override { return QStringLiteral("Net"); }
};

const QByteArray kPng("\x89PNG\r\n\x1a\n\x00\xff", 10);

class ValuesHost : public ContextObject {
public:
    fw::Ref<fw::Dictionary> dict = fw::Dictionary::create();
    QList<QByteArray> echoed;
    std::vector<std::weak_ptr<fw::Object>> watched;
    fw::Ref<fw::Object> kept;

    const CommandTable* commands() const override {
        static const auto t = CommandTable()
                                  .addClass<Grid>("Grid")
                                  .addClass<Net>("Net")
                                  .add("hPng", &ValuesHost::hPng)
                                  .add("hUtf8", &ValuesHost::hUtf8)
                                  .add("hPngVariant", &ValuesHost::hPngVariant)
                                  .add("hEcho", &ValuesHost::hEcho)
                                  .add("hPut", &ValuesHost::hPut)
                                  .add("hKind", &ValuesHost::hKind)
                                  .add("hGrid", &ValuesHost::hGrid)
                                  .add("hNet", &ValuesHost::hNet)
                                  .add("hRows", &ValuesHost::hRows)
                                  .add("hWatch", &ValuesHost::hWatch)
                                  .add("hKeep", &ValuesHost::hKeep)
                                  .add("hKept", &ValuesHost::hKept)
                                  .add("hNewDict", &ValuesHost::hNewDict)
                                  .add("hDictPut", &ValuesHost::hDictPut);
        return &t;
    }
    QByteArray hPng() { return kPng; }
    QByteArray hUtf8() { return QByteArray("h\xc3\xa9llo"); }
    fw::Variant hPngVariant() { return fw::Variant(kPng); }
    void hEcho(const QByteArray& b) { echoed << b; }
    void hPut(const QString& key, const fw::Variant& v) { dict->setValue(key, v); }
    qint64 hKind(const fw::Variant& v) { return v.typeCode(); }
    fw::Ref<Grid> hGrid() { return fw::Ref<Grid>::make(); }
    fw::Ref<Net> hNet() { return fw::Ref<Net>::make(); }
    qint64 hRows(fw::Ref<Grid> g) { return g ? 3 : 0; }
    void hWatch(const fw::Variant& v) { watched.push_back(v.toObject().ptr()); }
    void hKeep(fw::Ref<fw::Object> o) { kept = o; }
    fw::Ref<fw::Object> hKept() { return kept; }
    fw::Ref<fw::Dictionary> hNewDict() { return fw::Dictionary::create(); }
    void hDictPut(fw::Ref<fw::Dictionary> d, const QString& key, const fw::Variant& v) { d->setValue(key, v); }

    int alive() const {
        int n = 0;
        for (const auto& w : watched)
            n += !w.expired();
        return n;
    }
};

// Bytes that are no text stay bytes all the way through the script; bytes
// that are UTF-8 become text.
TEST(ScriptValues, BytesCrossAsBytes) {
    auto host = std::make_shared<ValuesHost>();
    const Outcome o = runScript(
        "Dim png As String = hPng()\n"
        "Dim txt As String = hUtf8()\n"
        "Print Str(Len(png)) + \" \" + Str(Len(txt)) + \" \" + txt\n"
        "hPut \"png\", png\n"
        "hPut \"txt\", txt\n"
        "Dim v As Variant = png\n"
        "Print Str(hKind(v)) + \" \" + Str(hKind(txt)) + \" \" + Str(hKind(hPngVariant()))\n"
        "Dim back As String = v\n"
        "Dim items() As String = Array(back, txt)\n"
        "hEcho items(0)\n"
        "hEcho items(1)\n"
        "Dim fromHost As String = hPngVariant()\n"
        "hEcho fromHost\n"
        "hEcho \"caf\" + \"é\"",
        host);
    ASSERT_EQ(o.compileError, 0) << "line " << o.errorLine;
    EXPECT_EQ(o.runtimeKind, QString());
    EXPECT_EQ(o.printed, QStringLiteral("10 5 héllo|100 8 100"));
    EXPECT_EQ(host->dict->value("png").type(), fw::Variant::Type::Bytes);
    EXPECT_EQ(host->dict->value("png").toBytes(), kPng);
    EXPECT_EQ(host->dict->value("txt").type(), fw::Variant::Type::String);
    ASSERT_EQ(host->echoed.size(), 4);
    EXPECT_EQ(host->echoed[0], kPng);
    EXPECT_EQ(host->echoed[1], QByteArray("h\xc3\xa9llo"));
    EXPECT_EQ(host->echoed[2], kPng);
    EXPECT_EQ(host->echoed[3], QByteArray("caf\xc3\xa9"));
}

// A host object reaching a parameter or variable of another host class is a
// type mismatch the script can catch, whether the command or the script
// declared the class.
TEST(ScriptValues, HostObjectsAreCheckedAgainstTheirClass) {
    auto host = std::make_shared<ValuesHost>();
    const OutputCase cases[] = {
        {"right class through Object", "Dim o As Object = hGrid()\nPrint Str(hRows(o))", "3"},
        {"right class through Variant", "Dim v As Variant = hGrid()\nDim g As Grid = v\nPrint Str(hRows(g))", "3"},
        {"nil passes", "Dim o As Object\nPrint Str(hRows(o))", "0"},
        {"command parameter",
         "Dim o As Object = hNet()\nTry\nPrint Str(hRows(o))\nCatch e As TypeMismatchException\nPrint \"mismatch\"\nEnd Try", "mismatch"},
        {"script variable",
         "Dim v As Variant = hNet()\nTry\nDim g As Grid = v\nPrint \"no\"\nCatch e As TypeMismatchException\nPrint \"mismatch\"\nEnd Try",
         "mismatch"},
        {"script method parameter",
         "Sub Use(g As Grid)\nPrint \"no\"\nEnd Sub\nDim o As Object = hNet()\nTry\nUse o\nCatch e As TypeMismatchException\nPrint \"mismatch\"\nEnd Try",
         "mismatch"},
        {"script class from a host object",
         "Class Node\nName As String\nEnd Class\nDim v As Variant = hGrid()\nTry\nDim n As Node = v\nPrint n.Name\nCatch e As TypeMismatchException\nPrint \"mismatch\"\nEnd Try",
         "mismatch"},
        {"for each into a script class",
         "Class Node\nName As String\nEnd Class\nDim xs() As Variant\nxs.Append hGrid()\nTry\nFor Each n As Node In xs\nPrint n.Name\nNext\nCatch e As TypeMismatchException\nPrint \"mismatch\"\nEnd Try",
         "mismatch"},
        {"script class from a sibling",
         "Class A\nEnd Class\nClass B\nInherits A\nEnd Class\nClass C\nInherits A\nEnd Class\nDim x As A = New C\nTry\nDim v As Variant = x\nDim b As B = v\nPrint \"no\"\nCatch e As TypeMismatchException\nPrint \"mismatch\"\nEnd Try",
         "mismatch"},
    };
    scripttest::expectOutputs(cases, {}, host);
    EXPECT_EQ(runScript("Dim g As Grid = hNet()", host).compileError, 10);
}

// Objects that hold one another are freed when the run ends, unless
// something outside the script still holds one of them; then they stay whole
// until it lets go and the runner is reset.
TEST(ScriptValues, CyclesAreFreedWhenTheRunEnds) {
    const char* cycle =
        "Class Node\n"
        "  Name As String\n"
        "  Other As Node\n"
        "  Dim Items(-1) As Variant\n"
        "End Class\n"
        "Dim a As New Node\n"
        "Dim b As New Node\n"
        "a.Name = \"a\"\n"
        "b.Name = \"b\"\n"
        "a.Other = b\n"
        "b.Other = a\n"
        "b.Items.Append a\n"
        "Dim ring() As Variant\n"
        "ring.Append ring\n"
        "Dim v As Variant = ring\n"
        "hWatch a\n"
        "hWatch b\n"
        "hWatch v\n";
    auto host = std::make_shared<ValuesHost>();
    EXPECT_EQ(runScript(cycle, host).compileError, 0);
    EXPECT_EQ(host->watched.size(), 3u);
    EXPECT_EQ(host->alive(), 0);

    // Kept by the host: the cycle stays whole across runs of the script.
    scripttest::Runner s(QString::fromUtf8(cycle)
                             + "If hKept() = Nil Then\n"
                               "  hKeep a\n"
                               "Else\n"
                               "  Dim k As Node = hKept()\n"
                               "  Print k.Other.Name + k.Other.Other.Name\n"
                               "End If\n",
                         host);
    host->watched.clear();
    s.run();
    EXPECT_EQ(host->alive(), 2);  // a and b; the array is gone
    const Outcome& o = s.run();
    EXPECT_EQ(o.printed, QStringLiteral("ba"));
    EXPECT_EQ(o.runtimeKind, QString());
    EXPECT_EQ(host->alive(), 2);
    host->kept = {};
    EXPECT_EQ(host->alive(), 2);  // only the cycle holds them now
    s->reset();
    EXPECT_EQ(host->alive(), 0);
}

// A cycle may pass through the host's dictionaries: an object that keeps
// itself in its own dictionary, or two objects linked through dictionaries
// and an array. It is freed when the run ends, unless the host holds a part
// of it; then it stays whole until the host lets go and the runner resets.
TEST(ScriptValues, CyclesThroughDictionariesAreFreed) {
    const char* cycle =
        "Class Node\n"
        "  Bag As Dictionary\n"
        "End Class\n"
        "Dim a As New Node\n"
        "a.Bag = hNewDict()\n"
        "hDictPut a.Bag, \"me\", a\n"
        "Dim b As New Node\n"
        "b.Bag = hNewDict()\n"
        "Dim list() As Variant\n"
        "list.Append b\n"
        "Dim d As Dictionary = hNewDict()\n"
        "hDictPut d, \"list\", list\n"
        "hDictPut b.Bag, \"d\", d\n"
        "hWatch a\n"
        "hWatch a.Bag\n"
        "hWatch b\n"
        "hWatch d\n";
    struct Row {
        const char* name;
        const char* tail;
        int aliveAfterRun;
    };
    const Row rows[] = {
        {"nothing outside holds them", "", 0},
        {"the host holds a dictionary of the second cycle", "hKeep d\n", 2},
        {"the host holds the object of the first cycle", "hKeep a\n", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto host = std::make_shared<ValuesHost>();
        scripttest::Runner s(QString::fromUtf8(cycle) + QString::fromUtf8(row.tail), host);
        const Outcome& o = s.run();
        EXPECT_EQ(o.compileError, 0);
        EXPECT_EQ(o.runtimeKind, QString());
        ASSERT_EQ(host->watched.size(), 4u);
        EXPECT_EQ(host->alive(), row.aliveAfterRun);
        host->kept = {};
        s->reset();
        EXPECT_EQ(host->alive(), 0);
    }
    // The host's own dictionary is never emptied, whatever it holds.
    auto host = std::make_shared<ValuesHost>();
    scripttest::Runner s("Class Node\nBag As Dictionary\nEnd Class\nDim n As New Node\n"
                         "n.Bag = hNewDict()\nhPut \"n\", n\nhDictPut n.Bag, \"n\", n\nhWatch n",
                         host);
    s.run();
    EXPECT_EQ(host->alive(), 1);
    EXPECT_EQ(host->dict->count(), 1);
    host->dict->clear();
    s->reset();
    EXPECT_EQ(host->alive(), 0);
}

} // namespace
