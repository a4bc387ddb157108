// Arrays of the plain kinds (whole numbers, reals, Currency, Boolean, Color)
// keep their elements as bare numbers side by side. What a script sees of
// them must not change: values kept across ReDim, the array methods, For
// Each, conversion on store, ByRef elements, lists spread into a
// ParamArray, views through Variant arrays, and the host's access.
#include <gtest/gtest.h>

#include "framework/core/MemoryBudget.h"
#include "framework/script/TavroScript.h"
#include "script/RunScript.h"
#include "support/TestSupport.h"

namespace {

using namespace fw::script;

// Each command takes its array in a different C++ form: a spread ParamArray, a reference to one
// element, a typed matrix or a view of Variants. The object holds no data, so sharing one instance
// between scripts carries nothing from one to the next.
class ArrayHost : public ContextObject {
public:
    const CommandTable* commands() const override {
        // Built on the first call and shared by every ArrayHost. Being static, it outlives the
        // call, so the returned pointer stays valid. The entries are member pointers, not bound to
        // one instance.
        static const auto t = CommandTable()
                                  .add("hSum", &ArrayHost::hSum)
                                  .add("hInc", &ArrayHost::hInc)
                                  .add("hScale", &ArrayHost::hScale)
                                  .add("hTexts", &ArrayHost::hTexts)
                                  .add("hFirst", &ArrayHost::hFirst)
                                  .add("hUsed", &ArrayHost::hUsed);
        return &t;
    }
    // Sees one flat list whether the script passes an array or single values: Array(1, 2, 39)
    // gives 42, and 4, 5 gives 9. An empty list gives 0.
    qint64 hSum(const ParamArray<qint64>& xs) {
        qint64 t = 0;
        for (qint64 x : xs)
            t += x;
        return t;
    }
    // The reference has to reach the script's element and not a copy: two calls on a fresh a(1)
    // must leave 2 there.
    void hInc(qint64& n) { ++n; }
    // Doubles every element of a matrix in place.
    void hScale(ArrayRef<double, 2> m) {
        // Bounds are inclusive, hence <=, and dimensions count from 1 while indexes count from 0.
        // For Dim m(1, 2) the loops visit 2 x 3 = 6 elements, and m(1, 2) goes from 1.25 to 2.5.
        for (std::int64_t i = 0; i <= m.ubound(1); ++i)
            for (std::int64_t j = 0; j <= m.ubound(2); ++j)
                m.set(m.get(i, j) * 2, i, j);
    }
    // The elements of any array as the host reads them, joined by ",".
    QString hTexts(ArrayRef<fw::Variant> a) {
        QStringList out;
        // The index is signed, so an upper bound of -1 (an empty array) makes no turn and the
        // result is an empty text.
        for (std::int64_t k = 0; k <= a.ubound(); ++k)
            out << a.get(k).toString();
        return out.join(QLatin1Char(','));
    }
    // Reads element 0 without testing the array first, so the exceptions that the Errors test
    // expects for Nil and for an empty array must come from the call or from get.
    qint64 hFirst(ArrayRef<qint64> a) { return a.get(0); }
    // What the run's memory budget holds now.
    qint64 hUsed() { return fw::MemoryBudget::current() ? fw::MemoryBudget::current()->used() : -1; }
};

TEST(ScriptTypedArrays, BehaveAsBefore) {
    // In the expected text "|" parts the printed lines. Some results worked out: Int8 stores 200
    // as 200 - 256 = -56, and UInt8 stores 260 as 4. Compound assignment leaves (i / 2) * 4, that
    // is 0, 2, 4, so the last two add up to 6. Insert, Remove and Append turn 1.5, 2.5 into 9,
    // 2.5, 3 before Pop takes the 3. For Each must look at the length again on each turn, as the
    // first turn removes the third element.
    const scripttest::OutputCase cases[] = {
        {"ReDim keeps a Double vector's values",
         "Dim a(2) As Double\na(0) = 1.5\na(2) = -2.25\nReDim a(4)\na(4) = 7\nPrint Str(a(0)) + \" \" + Str(a(2)) + \" \" + Str(a(4))\n"
         "ReDim a(0)\nReDim a(3)\nPrint Str(a(0)) + \" \" + Str(a(3)) + \" \" + Str(a.Count)",
         "1.5 -2.25 7|1.5 0 4"},
        {"ReDim of a matrix starts it over",
         "Dim m(1, 1) As Integer\nm(1, 1) = 9\nReDim m(2, 3)\nPrint Str(m(1, 1)) + \" \" + Str(UBound(m, 2))", "0 3"},
        {"For Each over Booleans and Doubles",
         "Dim b(2) As Boolean\nb(1) = True\nDim s As String\nFor Each x As Boolean In b\ns = s + Str(x) + \",\"\nNext\n"
         "Dim d() As Double = Array(0.5, 1.25)\nFor Each x As Double In d\ns = s + Str(x) + \",\"\nNext\nPrint s",
         "False,True,False,0.5,1.25,"},
        {"For Each while the array changes",
         "Dim a() As Integer = Array(1, 2, 3)\nFor Each x As Integer In a\nIf x = 1 Then a.Remove 2\nPrint Str(x)\nNext", "1|2"},
        {"Sort", "Dim a() As Integer = Array(3, -1, 20, 2)\na.Sort\nDim d() As Double = Array(2.5, -0.5, 1)\nd.Sort\n"
                 "Dim s As String\nFor Each x As Integer In a\ns = s + Str(x) + \" \"\nNext\nFor Each x As Double In d\ns = s + Str(x) + \" \"\nNext\nPrint s",
         "-1 2 3 20 -0.5 1 2.5 "},
        {"IndexOf", "Dim d() As Double = Array(1.5, 2, 2)\nDim c(2) As Color\nc(2) = &cFF0000\nDim b(1) As Boolean\nb(1) = True\n"
                    "Print Str(d.IndexOf(2)) + \" \" + Str(d.IndexOf(7)) + \" \" + Str(c.IndexOf(&cFF0000)) + \" \" + Str(b.IndexOf(True))",
         "1 -1 2 1"},
        {"Pop, Insert, Remove and Append",
         "Dim a() As Double = Array(1.5, 2.5)\na.Insert 1, 9\na.Remove 0\na.Append 3\nDim p As Double = a.Pop\n"
         "Print Str(p) + \" \" + Str(a(0)) + \" \" + Str(a(1)) + \" \" + Str(a.Ubound)",
         "3 9 2.5 1"},
        {"conversion on store",
         "Dim a(3) As Integer\na(0) = 2.7\na(1) = -2.7\nDim b(1) As Int8\nb(0) = 200\nDim u(0) As UInt8\nu(0) = 250\nu(0) = u(0) + 10\n"
         "Dim s(0) As Single\ns(0) = 0.1\nPrint Str(a(0)) + \" \" + Str(a(1)) + \" \" + Str(b(0)) + \" \" + Str(u(0)) + \" \" + Str(s(0))",
         "2 -2 -56 4 0.1"},
        {"compound assignment", "Dim a(2) As Double\nFor i As Integer = 0 To 2\na(i) += i / 2\na(i) *= 4\nNext\nPrint Str(a(1) + a(2))", "6"},
        {"Booleans", "Dim f(1) As Boolean\nf(0) = Not f(1)\nIf f(0) And Not f(1) Then Print \"yes\"\nPrint Str(f(0)) + Str(f(1))", "yes|TrueFalse"},
        {"Colours", "Dim c(1) As Color\nc(0) = RGB(255, 0, 255)\nPrint Str(c(0) = &cFF00FF) + \" \" + Str(c(1) = &c000000)", "True True"},
        {"Currency", "Dim m(0) As Currency\nm(0) = 1.25\nm(0) = m(0) * 2\nPrint Str(m(0))", "2.5"},
        {"UInt64 beyond Int64", "Dim u(0) As UInt64\nu(0) = u(0) - 1\nPrint Str(u(0))", "18446744073709551615"},
        {"ByRef elements", "Sub Inc(ByRef x As Integer)\nx = x + 1\nEnd Sub\nDim a(1) As Integer\nInc(a(1))\nInc a(1)\nPrint Str(a(1))", "2"},
        {"a whole array into a ParamArray",
         "Function Sum(ParamArray xs As Double) As Double\nDim t As Double\nFor Each x As Double In xs\nt = t + x\nNext\nReturn t\nEnd Function\n"
         "Dim v() As Double = Array(1.5, 2.5)\nPrint Str(Sum(v)) + \" \" + Str(Sum(1, 2, 0.5))",
         "4 3.5"},
        {"an array in a Variant", "Dim v As Variant = Array(1, 2)\nDim a() As Integer = v\na(0) = 5\nDim w As Variant = a(1)\nPrint Str(a(0) + w)", "7"},
        {"elements of a class's array field",
         "Class Box\nDim Cells(2) As Double\nEnd Class\nDim b As New Box\nb.Cells(1) = 2.5\nb.Cells(1) += 1\nPrint Str(b.Cells(1))", "3.5"},
        {"a program's arrays from a method",
         "Dim g(2) As Double\nDim m(1, 1) As Integer\nSub Fill()\ng(1) = 2.5\nm(1, 0) = 7\nm(1, 0) += 1\nEnd Sub\nFill\nPrint Str(g(1)) + \" \" + Str(m(1, 0))",
         "2.5 8"},
        {"an element of a temporary array", "Print Str(Array(1.5, 2.5)(1)) + \" \" + Str(Array(True, False)(0))", "2.5 True"},
    };
    scripttest::expectOutputs(cases);
}

// A Variant-element array may be a view of an array of any element type:
// what it reads is a Variant, what it stores is converted to the element type.
TEST(ScriptTypedArrays, VariantViews) {
    // The views must change the caller's array itself. Pop through xs leaves a.Count at 1, and
    // Append makes a(2) exist. The same stores give 12 + 2 + 7 = 21 in Integers, where 2.25 loses
    // its fraction, and 12 + 2.25 + 7 = 21.25 in Doubles.
    const scripttest::OutputCase cases[] = {
        {"reading", "Sub Show(xs() As Variant)\nFor Each x As Variant In xs\nPrint Str(x)\nNext\nPrint Str(xs(1)) + Str(xs.Pop)\nEnd Sub\n"
                    "Dim a() As Integer = Array(4, 5)\nShow(a)\nPrint Str(a.Count)",
         "4|5|55|1"},
        {"storing", "Sub Put(xs() As Variant)\nxs(0) = \"12\"\nxs(1) = 2.25\nxs.Append 7\nEnd Sub\nDim a(1) As Integer\nPut(a)\n"
                    "Print Str(a(0) + a(1) + a(2))\nDim d(1) As Double\nPut(d)\nPrint Str(d(0) + d(1) + d(2))",
         "21|21.25"},
    };
    scripttest::expectOutputs(cases);
}

TEST(ScriptTypedArrays, TheHostReadsAndWritesThem) {
    const scripttest::OutputCase cases[] = {
        {"a ParamArray spread from an array", "Dim a() As Integer = Array(1, 2, 39)\nPrint Str(hSum(a)) + \" \" + Str(hSum(4, 5))", "42 9"},
        {"a ByRef element", "Dim a(1) As Integer\nhInc a(1)\nhInc a(1)\nPrint Str(a(1))", "2"},
        {"a matrix changed in place", "Dim m(1, 2) As Double\nm(1, 2) = 1.25\nhScale m\nPrint Str(m(1, 2)) + \" \" + Str(m(0, 0))", "2.5 0"},
        {"any array read as Variants",
         "Dim a() As Integer = Array(1, -2)\nDim b(1) As Boolean\nb(0) = True\nPrint hTexts(a) + \" \" + hTexts(b) + \" \" + hTexts(Array(0.5))", "1,-2 True,False 0.5"},
    };
    scripttest::expectOutputs(cases, {}, std::make_shared<ArrayHost>());
}

// These scripts must compile and then fail while running, each in its second line.
TEST(ScriptTypedArrays, Errors) {
    struct Case {
        const char* name;
        const char* src;
        const char* kind;
        int line;
    };
    // Dim a(2) has the indexes 0 to 2, so 3 is the first one outside. Each index of a matrix needs
    // its own check: in a 3 x 3 array laid out row by row, (1, -1) would come to slot 1 * 3 - 1 =
    // 2, which exists but belongs to another element.
    const Case cases[] = {
        {"read beyond the end", "Dim a(2) As Double\nPrint Str(a(3))", "OutOfBoundsException", 2},
        {"write below the start", "Dim a(2, 2) As Integer\na(1, -1) = 4", "OutOfBoundsException", 2},
        {"Pop of an empty array", "Dim a(-1) As Double\nDim x As Double = a.Pop", "OutOfBoundsException", 2},
        {"Remove beyond the end", "Dim a() As Integer = Array(1)\na.Remove 1", "OutOfBoundsException", 2},
        {"Insert beyond the end", "Dim a() As Boolean = Array(True)\na.Insert 2, False", "OutOfBoundsException", 2},
        {"an element of Nil", "Dim a() As Double = Nil\na(0) = 1", "NilObjectException", 2},
        {"the host reading Nil", "Dim a() As Integer = Nil\nPrint Str(hFirst(a))", "NilObjectException", 2},
        {"the host reading beyond the end", "Dim a(-1) As Integer\nPrint Str(hFirst(a))", "OutOfBoundsException", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const scripttest::Outcome o = scripttest::runScript(QString::fromUtf8(c.src), std::make_shared<ArrayHost>());
        // A script refused by the compiler would never reach the exception under test, so this
        // tells the two failures apart.
        EXPECT_EQ(o.compileError, 0);
        EXPECT_EQ(o.runtimeKind, QString::fromUtf8(c.kind));
        EXPECT_EQ(o.errorLine, c.line);
    }
}

// What the element types allow is unchanged.
TEST(ScriptTypedArrays, CompileErrors) {
    // Sort is refused for two different reasons, an element type without an order and a second
    // dimension, yet both rows expect the same error number.
    const scripttest::ErrorCase cases[] = {
        {"Join of Integers", "Dim a() As Integer = Array(1, 2)\nDim s As String = Join(a, \",\")", 9, 2},
        {"Sort of Booleans", "Dim a(2) As Boolean\na.Sort", 52, 2},
        {"Sort of a matrix", "Dim a(2, 2) As Double\na.Sort", 52, 2},
    };
    scripttest::expectErrors(cases);
}

// The budget is charged for what the elements really take: 8 bytes for a
// plain one, a whole value (24 bytes) for any other.
TEST(ScriptTypedArrays, ChargeWhatTheyTake) {
    // Bounds are inclusive, so m(299, 299) has 90,000 elements: 720,000 bytes at 8 each, 2,160,000
    // at 24. The grown vector needs 8,000 bytes for its 1,000 values but is charged 8,192, room
    // for 1,024, so spare capacity counts too.
    const scripttest::OutputCase cases[] = {
        {"300 x 300 Doubles", "Dim m(299, 299) As Double", "720000"},
        {"300 x 300 Integers", "Dim m(299, 299) As Integer", "720000"},
        {"Booleans", "Dim m(999) As Boolean", "8000"},
        {"Colours", "Dim m(9, 9, 9) As Color", "8000"},
        {"Variants", "Dim m(299, 299) As Variant", "2160000"},
        {"Strings", "Dim m(999) As String", "24000"},
        {"a Double vector grown", "Dim m(-1) As Double\nFor i As Integer = 1 To 1000\nm.Append i\nNext", "8192"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The script measures itself: the difference leaves out whatever the run held beforehand,
        // and the array is still alive at the second reading. Without a budget both readings are
        // -1 and the difference 0, which no row expects. A row's source must not declare "before"
        // or "after" itself.
        const QString src = QStringLiteral("Dim before As Integer = hUsed()\n") + QString::fromUtf8(c.src) +
                            QStringLiteral("\nDim after As Integer = hUsed()\nPrint Str(after - before)");
        const scripttest::Outcome o = scripttest::runScript(src, std::make_shared<ArrayHost>());
        EXPECT_EQ(o.compileError, 0) << o.errorLine;
        // Print comes last, so a script that stops early on an exception prints nothing and fails
        // here.
        EXPECT_EQ(o.printed, QString::fromUtf8(c.printed));
    }
}

} // namespace
