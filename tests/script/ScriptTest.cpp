/*
 * Runs small scripts from source text and checks what they print, which compile or run-time error
 * ends them, how they call C++ commands and which state the runner is left in. Most tests give a
 * source to runScript or to the table helpers, which use a new runner per script and return an
 * Outcome. Binding tests also pass a Host, whose command table maps script names to its methods.
 * Runner tests keep the script object themselves, because they replace callbacks, run it twice or
 * expect an end state other than the one runScript insists on.
 */
#include "framework/script/TavroScript.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "script/RunScript.h"

namespace {

using namespace fw::script;

using scripttest::Outcome;
using scripttest::runScript;
using scripttest::OutputCase;
using scripttest::ErrorCase;

// Rows are independent scripts, and a "|" in the expected text separates Print calls. Some results
// follow from wrapping: 250 + 10 in a UInt8 is 260 - 256 = 4, 127 + 1 in an Int8 is -128, and 0 -
// 1 in a UInt64 is the largest value. DownTo with Step 4 gives 10, 6, 2 and stops because -2 is
// below 1.
TEST(ScriptRun, PrintsTable) {
    // Several rows pack many rules into one text. In "builtins", positions count from 1 and InStr
    // ignores case, so "LL" in "Hello" is at 3. In "colours", 300 is limited to 255, and alpha
    // comes last in the literal &cFF000080 but first in its text &h80FF0000. In "shared arrays", b
    // is the same array as a, so the append and the 9 are seen through both names. The
    // "preprocessor" row needs TargetLinux to be true.
    const OutputCase cases[] = {
        {"hello", "Print \"Hello\"", "Hello"},
        {"arithmetic", "Dim x As Integer = 7\nPrint Str(x \\ 2) + \" \" + Str(x Mod 3) + \" \" + Str(x / 2)", "3 1 3.5"},
        {"precedence", "Print Str(-2 ^ 2) + \" \" + Str(2 + 3 * 4) + \" \" + Str(Not True Or True)", "-4 14 True"},
        {"case-insensitive compare", "If \"abc\" = \"ABC\" Then Print \"same\"", "same"},
        {"select case text", "Select Case \"Apple\"\nCase \"banana\"\nPrint \"b\"\nCase \"APPLE\"\nPrint \"a\"\nEnd Select", "a"},
        {"select case ranges", "For i As Integer = 1 To 4\nSelect Case i\nCase 1, 2\nPrint \"low\"\nCase 3 To 3\nPrint \"mid\"\nCase Is > 3\nPrint \"high\"\nEnd Select\nNext", "low|low|mid|high"},
        {"downto step", "For i As Integer = 10 DownTo 1 Step 4\nPrint Str(i)\nNext i", "10|6|2"},
        {"real step", "For d As Double = 0 To 1 Step 0.5\nPrint Str(d)\nNext", "0|0.5|1"},
        {"integer wrap", "Dim b As UInt8 = 250\nb = b + 10\nDim c As Int8 = 127\nc = c + 1\nPrint Str(b) + \" \" + Str(c)", "4 -128"},
        {"double to integer truncates", "Dim i As Integer = 2.9\nPrint Str(i)", "2"},
        {"variant conversions", "Dim v As Variant = \"12\"\nDim i As Integer = v\nDim w As Variant = 3\nPrint Str(i + 1) + \" \" + Str(w + 0.5)", "13 3.5"},
        {"while and do", "Dim i As Integer\nWhile i < 3\ni = i + 1\nWend\nDo\ni = i - 1\nLoop Until i = 0\nPrint Str(i)", "0"},
        {"exit and continue", "For i As Integer = 1 To 10\nIf i Mod 2 = 0 Then Continue\nIf i > 6 Then Exit For\nPrint Str(i)\nNext", "1|3|5"},
        {"byref write-back", "Sub Bump(ByRef n As Integer)\nn = n + 1\nEnd Sub\nDim k As Integer = 1\nBump k\nBump(k)\nPrint Str(k)", "3"},
        {"optional and paramarray", "Function Sum(base As Integer, ParamArray xs As Integer) As Integer\nDim t As Integer = base\nFor Each x As Integer In xs\nt = t + x\nNext\nReturn t\nEnd Function\nFunction Two(a As Integer, Optional b As Integer = 5) As Integer\nReturn a + b\nEnd Function\nPrint Str(Sum(1, 2, 3)) + \" \" + Str(Two(1))", "6 6"},
        {"recursion before definition", "Print Str(Fib(15))\nFunction Fib(n As Integer) As Integer\nIf n < 2 Then Return n\nReturn Fib(n - 1) + Fib(n - 2)\nEnd Function", "610"},
        {"try finally", "Try\nDim a() As Integer\nPrint Str(a(3))\nCatch e As OutOfBoundsException\nPrint \"caught \" + Left(e.Message, 5)\nFinally\nPrint \"finally\"\nEnd Try", "caught Index|finally"},
        {"raise and catch by kind", "Try\nRaise New KeyNotFoundException(\"no key\", 7)\nCatch e As NilObjectException\nPrint \"wrong\"\nCatch e As RuntimeException\nPrint e.Message + Str(e.ErrorNumber)\nEnd Try", "no key7"},
        {"shared arrays", "Dim a() As Integer = Array(1, 2)\nDim b() As Integer = a\nb.Append 3\na(0) = 9\nPrint Str(UBound(a)) + \" \" + Str(b(0))", "2 9"},
        {"nil array", "Dim a() As String = Nil\nIf a Is Nil Then Print \"nil\"", "nil"},
        {"array methods", "Dim a() As String = Split(\"c,a,b\", \",\")\na.Sort\na.Insert 0, \"z\"\nPrint Join(a, \"-\") + \" \" + Str(a.IndexOf(\"B\")) + \" \" + a.Pop", "z-a-b-c 2 c"},
        {"two dimensions", "Dim m(2, 3) As Double\nm(2, 3) = 1.5\nPrint Str(m(2, 3)) + \" \" + Str(UBound(m, 2))", "1.5 3"},
        {"if expression and elseif", "Dim n As Integer = 5\nIf n < 3 Then\nPrint \"a\"\nElseIf n < 6 Then\nPrint If(n = 5, \"five\", \"other\")\nElse\nPrint \"c\"\nEnd If", "five"},
        {"preprocessor", "#If TargetLinux Then\nPrint \"linux\"\n#Else\nPrint \"other\"\n#EndIf\n#pragma unused\nPrint \"x\" _\n + \"y\" // joined", "linux|xy"},
        {"literals", "Print Str(&hFF) + \" \" + Str(&b101) + \" \" + Str(&o17) + \" \" + \"say \"\"hi\"\"\" + \" \" + Str(1.5e3)", "255 5 15 say \"hi\" 1500"},
        {"and or on integers", "Print Str(12 And 10) + \" \" + Str(12 Or 3) + \" \" + Str(6 Xor 3)", "8 15 5"},
        {"string append loop", "Dim s As String\nFor i As Integer = 1 To 5\ns = s + Str(i)\nNext\nPrint s + \" \" + Str(Len(s))", "12345 5"},
        {"builtins", "Print NthField(\"a,b,c\", \",\", 2) + Uppercase(\"x\") + Str(CountFields(\"a,b\", \",\")) + Str(InStr(\"Hello\", \"LL\")) + Mid(\"abcdef\", 2, 3) + Str(Round(2.5)) + Hex(255)", "bX23bcd3FF"},
        {"exception block", "Sub Risky()\nRaise New RuntimeException(\"boom\")\nException err\nPrint \"handled \" + err.Message\nEnd Sub\nRisky", "handled boom"},
        {"constant", "Const Limit = 3\nConst Name As String = \"n\"\nPrint Name + Str(Limit * 2)", "n6"},
        {"format and radix", "Print Format(1234.5, \"#,##0.00\") + \" \" + Format(-0.25, \"-0.0%\") + \" \" + Hex(-1) + \" \" + Oct(8) + \" \" + Bin(5)", "1,234.50 -25.0% FFFFFFFFFFFFFFFF 10 101"},
        {"colours", "Dim c As Color = RGB(255, 0, 300)\nPrint Str(c = &cFF00FF) + \" \" + Str(&cFF000080) + \" \" + Str(RGB(1, 2, 3, 255) = &c010203FF)", "True &h80FF0000 True"},
        {"variant equality", "Dim a As Variant = \"abc\"\nDim n As Variant = 10\nDim d As Variant = 10.0\nPrint Str(a = \"ABC\") + \" \" + Str(n = \"10\") + \" \" + Str(n = d) + \" \" + Str(n < 9.5)", "True False True False"},
        {"variant arithmetic", "Dim a As Variant = 7\nDim b As Variant = 2\nDim s As Variant = \"x\"\nPrint Str(a \\ b) + \" \" + Str(a / b) + \" \" + Str(a Mod b) + \" \" + s + s", "3 3.5 1 xx"},
        {"unsigned beyond Int64", "Dim u As UInt64 = 0\nu = u - 1\nPrint Str(u)", "18446744073709551615"},
        {"variant single text", "Dim f As Single = 0.1\nDim v As Variant = f\nPrint Str(v)", "0.1"},
        {"variant holds objects", "Dim a() As Integer = Array(1, 2)\nDim v As Variant = a\nDim b() As Integer = v\nPrint Str(b Is a) + \" \" + Str(v Is a) + \" \" + Str(UBound(b))", "True True 1"},
        {"element of a temporary array", "Split(\"a,b\", \",\")(0) = \"x\"\nPrint Split(\"a,b,c\", \",\")(1) + Str(Array(4, 5)(1))", "b5"},
        {"enumeration", "Enum Shade As Int8\nLight\nDark = 5\nDarker\nEnd Enum\nDim s As Shade = Shade.darker\nSelect Case s\nCase Shade.Dark\nPrint \"dark\"\nCase Shade.Darker\nPrint Str(s) + \" \" + Str(Shade.Light)\nEnd Select", "6 0"},
        {"for each converts", "Dim xs() As Integer = Array(1, 2)\nDim t As Double\nFor Each d As Double In xs\nt = t + d / 4\nNext\nPrint Str(t)", "0.75"},
        {"exit outside loops ends the method", "Sub S()\nPrint \"a\"\nExit\nPrint \"b\"\nEnd Sub\nS\nPrint \"c\"\nExit\nPrint \"d\"", "a|c"},
    };
    // Rows that raise must catch the error themselves, since the helper also fails on an uncaught
    // one.
    scripttest::expectOutputs(cases);
}

TEST(ScriptCompile, ErrorTable) {
    // One number can serve several rows. Number 10 covers text or Boolean to a number as well as a
    // parent assigned to a subclass variable, and 11 covers unknown variables, members, classes
    // and enum members. A second method of the same name has its own number, 93, where a second
    // variable gives 22.
    const ErrorCase cases[] = {
        {"undefined identifier", "Dim a As Integer\na = b", 11, 2},
        {"text to number", "Dim i As Integer = \"5\"", 10, 1},
        {"boolean to number", "Dim i As Integer\ni = True", 10, 2},
        {"missing then", "If 1 = 1\nEnd If", 86, 1},
        {"if without condition", "If Then\nEnd If", 72, 1},
        {"missing end if", "Dim a As Integer\nIf a = 1 Then\na = 2\n", 95, 2},
        {"missing next", "For i As Integer = 1 To 2\nPrint \"x\"", 97, 1},
        {"missing wend", "While True\n", 98, 1},
        {"missing loop", "Do\n", 100, 1},
        {"missing end try", "Try\nPrint \"a\"\n", 99, 1},
        {"missing end select", "Select Case 1\nCase 1\n", 96, 1},
        {"end quote", "Print \"abc", 68, 1},
        {"next variable", "For i As Integer = 1 To 2\nNext j", 47, 2},
        {"continue outside loop", "Continue", 103, 1},
        {"case after else", "Select Case 1\nCase Else\nCase 1\nEnd Select", 90, 3},
        {"duplicate", "Dim a As Integer\nDim a As String", 22, 2},
        {"duplicate method", "Sub A()\nEnd Sub\nSub A()\nEnd Sub", 93, 3},
        {"return value from sub", "Sub A()\nReturn 1\nEnd Sub", 34, 2},
        {"function needs value", "Function F() As Integer\nReturn\nEnd Function", 73, 2},
        {"too many parameters", "Sub A(x As Integer)\nEnd Sub\nA 1, 2", 6, 3},
        {"not enough parameters", "Sub A(x As Integer)\nEnd Sub\nA", 7, 3},
        {"byref expression", "Sub A(ByRef x As Integer)\nEnd Sub\nA 1 + 2", 21, 3},
        {"declare refused", "Declare Function f Lib \"x\" () As Integer", 132, 1},
        {"else without if", "#Else", 43, 1},
        {"endif without if", "#EndIf", 44, 1},
        {"if not boolean", "#If 3 Then\n#EndIf", 45, 1},
        {"if unclosed", "#If True Then\nPrint \"a\"", 139, 1},
        {"constant assigned", "Const k = 1\nk = 2", 115, 2},
        {"logic on text", "Dim b As Boolean = \"a\" And \"b\"", 13, 1},
        {"not an array", "Dim a As Integer\na(1) = 2", 15, 2},
        {"too many subscripts", "Dim a(2) As Integer\na(1, 1) = 2", 18, 2},
        {"too few parentheses", "Print Str((1 + 2)", 101, 1},
        {"too many parentheses", "Print Str(1 + 2))", 102, 1},
        {"paramarray not last", "Sub A(ParamArray x As Integer, y As Integer)\nEnd Sub", 82, 1},
        {"raise non-exception", "Raise 5", 35, 1},
        {"ignored function result", "Len(\"abc\")", 31, 1},
        {"class inside a method", "Sub S()\nClass Foo\nEnd Class\nEnd Sub", 1, 2},
        {"me outside a class", "Print Str(Me Is Nil)", 33, 1},
        {"unknown parent", "Class A\nInherits Nope\nEnd Class", 28, 2},
        {"own parent", "Class A\nInherits A\nEnd Class", 69, 2},
        {"constructor arguments", "Class A\nSub Constructor(n As Integer)\nEnd Sub\nEnd Class\nDim a As A = New A", 7, 5},
        {"no such member", "Class A\nDim x As Integer\nEnd Class\nDim a As New A\nPrint Str(a.y)", 11, 5},
        {"downcast needs a conversion", "Class A\nEnd Class\nClass B\nInherits A\nEnd Class\nDim a As A = New B\nDim b As B = a", 10, 7},
        {"no such class", "Dim x As New Widget", 11, 1},
        {"enum of text", "Enum E As String\nA\nEnd Enum", 113, 1},
        {"enum value not whole", "Enum E\nA = 1.5\nEnd Enum", 113, 2},
        {"enum on enum", "Enum E\nA\nEnd Enum\nEnum F As E\nB\nEnd Enum", 114, 4},
        {"enum member unknown", "Enum E\nA\nEnd Enum\nPrint Str(E.B)", 11, 4},
        {"new on enum", "Enum E\nA\nEnd Enum\nDim x As Variant = New E", 120, 4},
        {"enum inside a method", "Sub S()\nEnum E\nA\nEnd Enum\nEnd Sub", 1, 2},
    };
    // A new row must use a number that has a text, or the helper fails it even when number and
    // line match.
    scripttest::expectErrors(cases);
}

// Names are found by an index beside each list of declarations: the
// innermost scope's first, letter case ignored, a closed scope's gone, and a
// class's members through its parents.
TEST(ScriptCompile, NamesFoundAsDeclared) {
    // In "members through the chain" the digits are four lookups from class C up to A: field 4,
    // function 7, property 9 and shared field 5. The last was set as C.n and read as a.N, so the
    // chain has one shared slot. A method may use a global declared below it; S is called after
    // the Dim has run, so it prints "g".
    const OutputCase runs[] = {
        {"inner block shadows", "Dim x As Integer = 1\nIf True Then\nDim X As Integer = 2\nPrint Str(x)\nEnd If\nPrint Str(x)", "2|1"},
        {"local shadows global",
         "Dim x As Integer = 1\nSub S()\nDim x As Integer = 3\nPrint Str(X)\nEnd Sub\nS\nPrint Str(x)", "3|1"},
        {"method sees globals declared after it", "Sub S()\nPrint g\nEnd Sub\nDim G As String = \"g\"\nS", "g"},
        {"name declared again after its block", "If True Then\nDim y As Integer = 5\nEnd If\nDim y As String = \"s\"\nPrint y", "s"},
        {"loop variable declared again after the loop",
         "For i As Integer = 1 To 2\nNext\nDim I As String = \"after\"\nPrint i", "after"},
        {"catch variable in its own scope",
         "Dim e As String = \"outer\"\nTry\nRaise New RuntimeException\nCatch e As RuntimeException\nPrint \"caught\"\nEnd Try\nPrint e",
         "caught|outer"},
        {"enum member in any case", "Enum Hue\nRed\nGreen\nEnd Enum\nPrint Str(hue.GREEN)", "1"},
        {"members through the chain",
         "Class A\nX As Integer\nShared N As Integer\nFunction F() As Integer\nReturn 7\nEnd Function\n"
         "Property P As Integer\nGet\nReturn 9\nEnd Get\nEnd Property\nEnd Class\n"
         "Class B\nInherits A\nEnd Class\nClass C\nInherits B\nEnd Class\n"
         "Dim o As New c\no.x = 4\nC.n = 5\nPrint Str(o.X) + Str(o.f()) + Str(o.p) + Str(a.N)",
         "4795"},
        {"override in another case", "Class A\nFunction F() As Integer\nReturn 1\nEnd Function\nEnd Class\n"
         "Class B\nInherits A\nFunction f() As Integer\nReturn 2\nEnd Function\nEnd Class\n"
         "Dim o As A = New B\nPrint Str(o.F())", "2"},
        {"handler fills the event's place",
         "Class A\nEvent Ping()\nSub Go()\nRaiseEvent ping()\nEnd Sub\nEnd Class\n"
         "Class B\nInherits A\nSub OnPing() Handles PING\nPrint \"pinged\"\nEnd Sub\nEnd Class\n"
         "Dim o As New B\no.Go", "pinged"},
    };
    // These scripts must compile and run, which shows that shadowing and reuse of a name are
    // allowed where the next table's repeats are not.
    scripttest::expectOutputs(runs);
    const ErrorCase errors[] = {
        {"variable twice in another case", "Dim abc As Integer\nDim ABC As String", 22, 2},
        {"parameter twice", "Sub S(p As Integer, P As String)\nEnd Sub", 22, 1},
        {"constant twice", "Const K = 1\nConst k = 2", 135, 2},
        {"enum member twice", "Enum E\nA\na\nEnd Enum", 22, 3},
        {"class twice", "Class C\nEnd Class\nClass c\nEnd Class", 22, 3},
        {"field twice", "Class C\nX As Integer\nx As String\nEnd Class", 128, 3},
        {"inherited field again", "Class A\nX As Integer\nEnd Class\nClass B\nInherits A\nx As Integer\nEnd Class", 128, 6},
        {"event twice", "Class A\nEvent Ping()\nEvent PING(n As Integer)\nEnd Class", 22, 3},
        {"handler is not called by name",
         "Class A\nEvent Ping()\nEnd Class\nClass B\nInherits A\nSub OnPing() Handles Ping\nEnd Sub\nEnd Class\n"
         "Dim o As New B\no.OnPing", 11, 10},
        {"name gone with its block", "If True Then\nDim y As Integer\nEnd If\ny = 1", 11, 4},
        {"cycle after a chain that ends",
         "Class A\nEnd Class\nClass B\nInherits A\nEnd Class\nClass C\nInherits D\nEnd Class\nClass D\nInherits C\nEnd Class",
         69, 7},
    };
    // Lines are those of the second declaration, or of the use that finds no name.
    scripttest::expectErrors(errors);
}

// One longer script, so that construction, overriding, per-object fields and a nil reference are
// seen working together.
TEST(ScriptRun, ClassesFieldsMethodsAndInheritance) {
    // Bird declares no constructor, so New Bird("Tweety") runs Animal's, which sets Legs to 4
    // before the script changes it to 2. Describe belongs to Animal but its call of Speak must
    // reach Bird's version. Both objects are described once, and each has its own Marks array, so
    // Marks(1) is 1 in both.
    const Outcome o = runScript(
        "Class Animal\n"
        "  Name As String = \"x\"\n"
        "  Dim Legs As Integer\n"
        "  Dim Marks(2) As Integer\n"
        "  Sub Constructor(n As String)\n"
        "    Name = n\n"
        "    Legs = 4\n"
        "  End Sub\n"
        "  Function Speak() As String\n"
        "    Return Name + \" makes a sound\"\n"
        "  End Function\n"
        "  Function Describe() As String\n"
        "    Marks(1) = Marks(1) + 1\n"
        "    Return Speak() + \" on \" + Str(Me.Legs) + \" legs\"\n"
        "  End Function\n"
        "End Class\n"
        "Class Bird\n"
        "  Inherits Animal\n"
        "  Function Speak() As String\n"
        "    Return Self.Name + \" sings\"\n"
        "  End Function\n"
        "End Class\n"
        "Sub Show(a As Animal)\n"
        "  Print a.Describe()\n"
        "End Sub\n"
        "Dim a As Animal = New Animal(\"Rex\")\n"
        "Dim b As Animal = New Bird(\"Tweety\")\n"
        "b.Legs = 2\n"
        "Show a\n"
        "Print b.Describe\n"
        "Print Str(b IsA Bird) + \" \" + Str(a IsA Bird) + \" \" + Str(b IsA Animal) + \" \" + Str(b.Marks(1)) + Str(a.Marks(1))\n"
        "Dim n As Animal\n"
        "Try\n"
        "  Print n.Speak\n"
        "Catch e As NilObjectException\n"
        "  Print \"nil\"\n"
        "End Try");
    // Checked first, because a script that does not compile prints nothing and the later checks
    // would tell little.
    EXPECT_EQ(o.compileError, 0) << "line " << o.errorLine;
    // Calling Speak on the unset variable n does raise, but the script's Catch must take it, so no
    // kind may be left here.
    EXPECT_EQ(o.runtimeKind, QString());
    // The third part joins three IsA answers and the two counters: b is a Bird, a is not, b is
    // also an Animal, then 1 and 1.
    EXPECT_EQ(o.printed, QStringLiteral("Rex makes a sound on 4 legs|Tweety sings on 2 legs|True False True 11|nil"));
}

// Nesting and operator chains deeper than any person writes are refused
// before they could exhaust the stack.
TEST(ScriptCompile, NestingTooDeep) {
    // The parentheses are balanced, so the depth of 300 is the one thing wrong with this text.
    const QString parens = QStringLiteral("Print Str(%1 1 %2)").arg(QString(300, u'('), QString(300, u')'));
    EXPECT_EQ(runScript(parens).compileError, 5);
    // Signs nest too: each minus has the rest of the expression as its operand, so 300 of them are
    // as deep as 300 parentheses.
    EXPECT_EQ(runScript(QStringLiteral("Dim x As Integer = ") + QString(300, u'-') + QStringLiteral("1")).compileError, 5);
    // The chain looks flat, but the tree puts the sum so far on the left of the next operator, so
    // it deepens with every term.
    QString chain = QStringLiteral("Dim x As Integer = 1");
    // With 3000 additions the chain must be refused with the same number, 5, as real nesting.
    for (int k = 0; k < 3000; ++k)
        chain += QStringLiteral(" + 1");
    EXPECT_EQ(runScript(chain).compileError, 5);
    // The counterpart that must pass: a limit low enough to refuse 500 additions would reject
    // generated but reasonable sums.
    QString fine = QStringLiteral("Dim x As Integer = 1");
    for (int k = 0; k < 500; ++k)
        fine += QStringLiteral(" + 1");
    // 1 plus 500 ones is 501, so the long chain is also evaluated in full, not merely accepted.
    EXPECT_EQ(runScript(fine + QStringLiteral("\nPrint Str(x)")).printed, QStringLiteral("501"));
}

// An unknown number gives an empty text. The error tables rely on this when they check that a
// reported number has one.
TEST(ScriptCompile, OnlyNumbersWithTextsAreKnown) {
    // Two numbers may share a text, so a text does not identify its number.
    EXPECT_EQ(compileErrorText(46), compileErrorText(45));
    // Numbers without a text must stay empty instead of getting some general message.
    EXPECT_TRUE(compileErrorText(158).isEmpty());
    EXPECT_TRUE(compileErrorText(160).isEmpty());
    // One text is compared in full, with its inner quotation marks; this is the number the
    // "missing then" row expects.
    EXPECT_EQ(compileErrorText(86), QStringLiteral("The keyword \"Then\" is expected after this if statement's condition."));
}

// An array declared with empty parentheses exists and has no elements, which is not the same as
// Nil, and the two fail in different ways.
TEST(ScriptRun, RuntimeErrorsReportKindAndLine) {
    const Outcome o = runScript("Dim a() As Integer\nDim x As Integer\nx = a(2)");
    EXPECT_EQ(o.runtimeKind, QStringLiteral("OutOfBoundsException"));
    EXPECT_EQ(o.errorLine, 3);
    // Here there is no array at all, so asking for its bound raises the nil error instead.
    const Outcome nil = runScript("Dim a() As Integer = Nil\nPrint Str(UBound(a))");
    EXPECT_EQ(nil.runtimeKind, QStringLiteral("NilObjectException"));
}

// The line an uncaught error reports is that of the innermost statement it
// left, wherever it comes from: a method called, a statement after a call
// returned, after an error that was handled, a Catch, a Finally or a
// method's Exception block, a loop's header.
TEST(ScriptRun, ErrorLinesNameTheStatementThatFailed) {
    // Local to this test because the helpers' ErrorCase holds a compile error number, while these
    // rows have to compile.
    struct Case {
        const char* what;
        const char* source;
        int line;
    };
    const Case cases[] = {
        {"in a called method", "Function F(n As Integer) As Integer\nDim z As Integer\nReturn n \\ z\nEnd Function\n"
                               "Dim x As Integer = 1\nx = F(x)", 3},
        {"after a call returned", "Function F(n As Integer) As Integer\nDim k As Integer = n\nReturn k\nEnd Function\n"
                                  "Dim z As Integer\nDim x As Integer = F(1) \\ z", 6},
        {"after a handled error", "Dim z As Integer\nTry\nz = 1 \\ z\nCatch e As RuntimeException\nEnd Try\n"
                                  "Dim a() As Integer\nz = a(3)", 7},
        {"in a Catch", "Dim z As Integer\nTry\nz = 1 \\ z\nCatch e As RuntimeException\nDim a() As Integer\nz = a(3)\nEnd Try", 6},
        {"in a Catch, through a Finally", "Dim z As Integer\nTry\nz = 1 \\ z\nCatch e As RuntimeException\nz = 2\n"
                                          "Dim a() As Integer\nz = a(3)\nFinally\nz = 7\nz = 8\nEnd Try", 7},
        {"unhandled, through a Finally", "Dim z As Integer\nTry\nz = 1 \\ z\nFinally\nz = 5\nz = 6\nEnd Try", 3},
        {"in a Finally", "Dim z As Integer\nTry\nz = 1\nFinally\nDim a() As Integer\nz = a(3)\nEnd Try", 6},
        {"after an Exception block handled one", "Sub S()\nDim z As Integer\nz = 1 \\ z\nException e\nEnd Sub\nS()\n"
                                                  "Dim a() As Integer\nDim y As Integer = a(2)", 8},
        {"in an Exception block", "Sub S()\nDim z As Integer\nz = 1 \\ z\nException e\nDim a() As Integer\nDim q As Integer = a(1)\nEnd Sub\nS()", 6},
        {"in a loop's header", "Dim z As Integer\nFor i As Integer = 1 To 10 \\ z\nNext", 2},
        {"deep in loops", "For i As Integer = 1 To 2\nFor j As Integer = 1 To 2\nIf i = 2 Then\nDim a() As Integer\n"
                          "Dim y As Integer = a(j)\nEnd If\nNext\nNext", 5},
        {"in a method called from a Catch", "Sub Bad()\nDim a() As Integer\nDim y As Integer = a(1)\nEnd Sub\n"
                                            "Dim z As Integer\nTry\nz = 1 \\ z\nCatch\nBad\nEnd Try", 3},
    };
    // A new script is run per row, so no line can be left over from the row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = runScript(QString::fromUtf8(c.source));
        // Outcome has one errorLine for compile and run-time errors, so the line means something
        // here only once a compile error is ruled out.
        EXPECT_EQ(o.compileError, 0);
        // The kind may differ from row to row; what matters is that some error stayed uncaught.
        EXPECT_FALSE(o.runtimeKind.isEmpty());
        EXPECT_EQ(o.errorLine, c.line);
    }
}

// Endless recursion must end as a script error with a kind of its own, not by exhausting the
// process's stack.
TEST(ScriptRun, DeepRecursionRaisesStackOverflow) {
    const Outcome o = runScript("Sub R(n As Integer)\nR(n + 1)\nEnd Sub\nR(0)");
    EXPECT_EQ(o.runtimeKind, QStringLiteral("StackOverflowException"));
    // The same recursion inside a Try: unlike running out of memory, this error can be caught by
    // the script.
    const Outcome caught = runScript(
        "Sub R(n As Integer)\nR(n + 1)\nEnd Sub\nTry\nR(0)\nCatch e As StackOverflowException\nPrint \"deep\"\nEnd Try");
    // Printing from the Catch shows that the abandoned calls were unwound and the script can go
    // on.
    EXPECT_EQ(caught.printed, QStringLiteral("deep"));
}

// A call of a method whose frame holds only numbers and Booleans takes a
// shorter way than one with a String slot (here an unused Optional String
// parameter, which keeps every line where it was): both give the same
// results, errors, error lines and depth limit.
TEST(ScriptRun, PlainCallsAgreeWithGeneralCalls) {
    // PAD marks where the second form of a script gets its extra parameter, directly after the
    // last type, so every parameter list needs it. The rows cover recursion, mixed number types, a
    // call before the definition, errors inside a call and after one, the depth limit and ByRef.
    // In M, 300 does not fit the Int8 parameter, so both ways must also agree on that conversion.
    const char* cases[] = {
        "Function Fib(n As IntegerPAD) As Integer\nIf n < 2 Then Return n\nReturn Fib(n - 1) + Fib(n - 2)\nEnd Function\n"
        "Print Str(Fib(15))",
        "Function M(a As Double, b As Boolean, c As Int8, d As CurrencyPAD) As Double\nIf b Then Return a + c + d\n"
        "Return a - c\nEnd Function\nPrint Str(M(1.5, True, 300, 2.25)) + \" \" + Str(M(1.5, False, -1, 0))",
        "Print Str(Sq(7))\nFunction Sq(n As IntegerPAD) As Integer\nReturn n * n\nEnd Function",
        "Function D(n As IntegerPAD) As Integer\nDim z As Integer\nReturn n \\ z\nEnd Function\nPrint Str(D(1))",
        "Function One(n As IntegerPAD) As Integer\nReturn n\nEnd Function\nDim x As Integer = One(1)\nDim z As Integer\n"
        "Print Str(x \\ z)",
        "Sub R(n As IntegerPAD)\nR(n + 1)\nEnd Sub\nR(0)",
        "Sub R(n As IntegerPAD)\nR(n + 1)\nEnd Sub\nTry\nR(0)\nCatch e As StackOverflowException\nPrint \"deep\"\nEnd Try\n"
        "Print Str(Twice(4))\nFunction Twice(n As IntegerPAD) As Integer\nReturn n + n\nEnd Function",
        "Sub Inc(ByRef n As IntegerPAD)\nn = n + 1\nEnd Sub\nDim k As Integer = 1\nInc k\nInc k\nPrint Str(k)",
    };
    // Both forms come from one text, so they cannot drift apart when a row is changed.
    for (const char* c : cases) {
        const QString src = QString::fromUtf8(c);
        QString general = src;
        // The text starts with a comma because it continues a parameter list. Being Optional, the
        // parameter leaves the calls unchanged.
        general.replace(QStringLiteral("PAD"), QStringLiteral(", Optional pad As String = \"\""));
        QString plain = src;
        // Without the marker the frame has no String slot, which selects the shorter way.
        plain.remove(QStringLiteral("PAD"));
        const Outcome p = runScript(plain);
        const Outcome g = runScript(general);
        // Both forms must compile; two equal compile errors would otherwise look like agreement.
        EXPECT_EQ(g.compileError, 0) << c;
        EXPECT_EQ(p.compileError, 0) << c;
        // The results are compared with each other and not with fixed texts, so a mistake common
        // to both ways would not show here.
        EXPECT_EQ(p.printed, g.printed) << c;
        EXPECT_EQ(p.runtimeKind, g.runtimeKind) << c;
        // Comparable because the extra parameter adds no line. Both are 0 when nothing went wrong.
        EXPECT_EQ(p.errorLine, g.errorLine) << c;
        // Guards against a row that does nothing: two empty outcomes are equal but prove nothing.
        EXPECT_TRUE(!p.printed.isEmpty() || !p.runtimeKind.isEmpty()) << c;
    }
}

// --- states, re-entrancy and limits ---------------------------------------------------------------
class Host : public ContextObject {
public:
    // Weak: the scripts hold this host as their context.
    std::weak_ptr<TavroScript> self;
    // The script hNested runs inside the current one. It may stay unset, and then hNested starts
    // nothing.
    std::weak_ptr<TavroScript> other;
    QStringList log;
    // When true, hNested resets the script in self while that script is still running, so self
    // must be set first.
    bool resetSelf = false;

    // The table is built at the first call and shared by all Hosts. That works because its entries
    // are member function pointers, which are not tied to one object.
    const CommandTable* commands() const override {
        // The order of the entries is the order TableDump expects. Adding hSet twice makes two
        // overloads under one script name, so the C++ methods need different names.
        static const auto t = CommandTable()
                                  .add("hSet", &Host::hSetInt)
                                  .add("hSet", &Host::hSetDouble)
                                  .add("hJoin", &Host::hJoin)
                                  .add("hInc", &Host::hInc)
                                  .add("hFail", &Host::hFail)
                                  .add("hState", &Host::hState)
                                  .add("hNested", &Host::hNested)
                                  .add("hFill", &Host::hFill)
                                  .add("hAdd", &Host::hAdd)
                                  .add("hKind", &Host::hKind)
                                  .add("hDict", &Host::hDict)
                                  .add("hPut", &Host::hPut)
                                  .add("hGet", &Host::hGet)
                                  .add("hRed", &Host::hRed);
        return &t;
    }
    // The word in front of the result shows which overload was chosen: 5 gives "int 5 a" and 2.5
    // gives "double 2.5 b".
    QString hSetInt(qint64 k, const QString& v) { return QStringLiteral("int %1 %2").arg(k).arg(v); }
    QString hSetDouble(double k, const QString& v) { return QStringLiteral("double %1 %2").arg(k).arg(v); }
    // Whatever follows the separator is gathered into items, so scripts may pass different numbers
    // of texts.
    QString hJoin(const QString& sep, const ParamArray<QString>& items) { return QStringList(items.begin(), items.end()).join(sep); }
    // A reference that is not const becomes a ByRef parameter: the new value is written back to
    // the script's variable, and an argument that is no variable is refused when compiling.
    void hInc(qint64& n) { ++n; }
    // The C++ exception reaches the script as its own KeyNotFoundException, with the message kept,
    // and can be caught there.
    void hFail(const QString& m) { throw fw::KeyNotFoundException(m); }
    // Reports on the script in self, whichever script makes the call. Without one it returns -1,
    // which is none of the states the tests expect.
    qint64 hState() const {
        const auto s = self.lock();
        return s ? s->state() : -1;
    }
    // The reset comes before the nested run, so with both set the other script would start after
    // the reset was asked for.
    void hNested() {
        // The pointer is used without a test, so resetSelf requires a live script in self.
        if (resetSelf)
            self.lock()->reset();
        // Holding the locked pointer keeps the other script alive until its run returns.
        if (const auto o = other.lock())
            o->run();
    }
    // Receives the script's array itself, so an append here is seen by the caller: an empty array
    // has 42 at index 0 afterwards.
    void hFill(ArrayRef<qint64> a) {
        // Must come before the append, as a Nil argument has no array to extend. The script sees a
        // nil error with this message.
        if (a.isNil())
            throw fw::NilObjectException(QStringLiteral("no array"));
        a.append(42);
    }
    qint64 hAdd(qint64 a, qint64 b) { return a + b; }
    // Tells a test which kind of Variant really arrived, for example that an Int32 was not widened
    // on the way.
    qint64 hKind(const fw::Variant& v) { return v.typeCode(); }
    // One dictionary per host, handed out by hDict at every call. Scripts can therefore compare
    // two results with Is, and a test can read the entries after the run.
    fw::Ref<fw::Dictionary> dict = fw::Dictionary::create();
    fw::Ref<fw::Dictionary> hDict() { return dict; }
    void hPut(fw::Ref<fw::Dictionary> d, const fw::Variant& key, const fw::Variant& value) { d->setValue(key, value); }
    // The empty default makes a missing key give Nil, which the script can compare, instead of an
    // error.
    fw::Variant hGet(fw::Ref<fw::Dictionary> d, const fw::Variant& key) { return d->lookup(key, {}); }
    qint64 hRed(fw::Color c) { return c.red(); }
};

// Choice of overload, lists, writing back and exceptions in one script. HJOIN is written in
// capitals because command names ignore letter case.
TEST(ScriptBinding, OverloadsByrefAndLists) {
    auto host = std::make_shared<Host>();
    // hInc turns 1 into 2 in the script's own n, and hFill works on an array that was declared but
    // has no elements yet.
    const Outcome o = runScript(
        "Print hSet(5, \"a\")\nPrint hSet(2.5, \"b\")\nPrint HJOIN(\"-\", \"x\", \"y\", \"z\")\n"
        "Dim n As Integer = 1\nhInc n\nPrint Str(n)\nDim a() As Integer\nhFill a\nPrint Str(a(0))\n"
        "Try\nhFail \"gone\"\nCatch e As KeyNotFoundException\nPrint \"caught \" + e.Message\nEnd Try",
        host);
    EXPECT_EQ(o.compileError, 0) << o.errorLine;
    // "caught gone" carries the message given to hFail, so the text survived the way from script
    // to C++ and back.
    EXPECT_EQ(o.printed, QStringLiteral("int 5 a|double 2.5 b|x-y-z|2|42|caught gone"));
}

// A command takes its by-value arguments as its own: the caller's variables
// keep their texts and objects, however often they are passed.
TEST(ScriptBinding, ArgumentsByValueStayWithTheCaller) {
    auto host = std::make_shared<Host>();
    // s is used again straight after being passed. hSet(1, s) gives "int 1 k" and adding s gives
    // "int 1 kk"; had the command emptied the caller's text, the last k would be missing. Looking
    // up "K2" finds the entry stored as "k2".
    const Outcome o = runScript(
        "Dim s As String = \"k\"\nDim d As Dictionary = hDict()\nFor i As Integer = 1 To 3\n"
        "hPut d, s + Str(i), s\nPrint hSet(i, s) + s\nNext\n"
        "Print Str(hDict() Is d) + \" \" + hGet(d, \"K2\") + \" \" + hJoin(s, s, s)",
        host);
    EXPECT_EQ(o.compileError, 0) << o.errorLine;
    EXPECT_EQ(o.runtimeKind, QString());
    EXPECT_EQ(o.printed, QStringLiteral("int 1 kk|int 2 kk|int 3 kk|True k kkk"));
    // The keys k1, k2 and k3 are distinct, so three entries also show that the loop variable kept
    // its value through the calls.
    EXPECT_EQ(host->dict->count(), 3);
}

// No script is needed: the signatures come from the C++ method types alone.
TEST(ScriptBinding, TableDump) {
    Host h;
    // Types appear under their script names: qint64 is Integer, a plain reference to it is ByRef
    // Integer, and ArrayRef is Integer(). Methods returning void have no arrow, and both hSet
    // overloads are listed.
    EXPECT_EQ(h.commands()->dump(),
              QStringLiteral("hSet(Integer, String) → String\nhSet(Double, String) → String\n"
                             "hJoin(String, ParamArray String) → String\nhInc(ByRef Integer)\n"
                             "hFail(String)\nhState() → Integer\nhNested()\nhFill(Integer())\n"
                             "hAdd(Integer, Integer) → Integer\nhKind(Variant) → Integer\nhDict() → Dictionary\n"
                             "hPut(Dictionary, Variant, Variant)\nhGet(Dictionary, Variant) → Variant\nhRed(Color) → Integer"));
}

// Variants keep the platform's kinds across the boundary, and host objects
// (a dictionary here) pass through as the same object.
TEST(ScriptBinding, VariantsColoursAndHostObjects) {
    auto host = std::make_shared<Host>();
    // The second line prints eight type codes without spaces. 3258111690 reads as 3 for an
    // Integer, 2 for an Int32, 5 for a Double, 8 for a String, 11 for a Boolean, 16 for a Color, 9
    // for the Dictionary and 0 for Nil.
    const Outcome o = runScript(
        "Dim d As Dictionary = hDict()\nhPut d, \"Key\", 5\nhPut d, \"f\", 2.5\nDim i As Int32 = 7\nhPut d, \"i\", i\n"
        "Print Str(hGet(d, \"KEY\") + 1) + \" \" + Str(hGet(d, \"missing\") = Nil) + \" \" + Str(hDict() Is d)\n"
        "Print Str(hKind(5)) + Str(hKind(i)) + Str(hKind(2.5)) + Str(hKind(\"x\")) + Str(hKind(True)) + Str(hKind(&c000000)) + Str(hKind(d)) + Str(hKind(Nil))\n"
        "Print Str(hRed(&cFF8000)) + \" \" + Str(hRed(RGB(12, 0, 0)))",
        host);
    EXPECT_EQ(o.compileError, 0) << o.errorLine;
    EXPECT_EQ(o.runtimeKind, QString());
    // The 6 is the stored 5 plus 1, found under "KEY" although it was put under "Key".
    EXPECT_EQ(o.printed, QStringLiteral("6 True True|3258111690|255 12"));
    EXPECT_EQ(host->dict->count(), 3);
    // Read from C++, the script's Integer is an Int64, and the lookup ignores letter case here
    // too.
    EXPECT_EQ(host->dict->value("key").type(), fw::Variant::Type::Int64);
    // The declared Int32 must keep its width when stored, or host code that looks at the type
    // would see a different value kind.
    EXPECT_EQ(host->dict->value("i").type(), fw::Variant::Type::Int32);
    EXPECT_EQ(host->dict->value("f").toDouble(), 2.5);
}

// Commands are checked when the script is compiled, so these mistakes are reported before anything
// runs.
TEST(ScriptBinding, BindingErrors) {
    auto host = std::make_shared<Host>();
    // A literal has no variable to write back to; a script's own ByRef parameter gives the same
    // number, 21.
    EXPECT_EQ(runScript("hInc 3", host).compileError, 21);
    // Text converts neither to Integer nor to Double, so neither overload of hSet accepts it.
    EXPECT_EQ(runScript("Dim s As String = hSet(\"x\", \"y\")", host).compileError, 9);
    // Both overloads need two arguments. That is reported in preference to the ignored result,
    // which would be number 31.
    EXPECT_EQ(runScript("hSet 1", host).compileError, 8);
}

// A script's state is 0 before its first run, 1 while it runs and 2 once it has ended, and running
// another script in the middle must not disturb it.
TEST(ScriptRunner, StatesAndNestedRuns) {
    auto host = std::make_shared<Host>();
    auto s = std::make_shared<TavroScript>();
    auto inner = std::make_shared<TavroScript>();
    // hState looks at this pointer, so even the inner script is told the state of the outer one.
    host->self = s;
    host->other = inner;
    QStringList out;
    s->setContext(host);
    inner->setContext(host);
    s->setSource("Print Str(hState())\nhNested\nPrint \"after\"");
    inner->setSource("Print \"inner \" + Str(hState())");
    // Both scripts write to one list, which makes the order of their lines visible.
    s->onPrint = inner->onPrint = [&](const QString& t) { out << t; };
    EXPECT_EQ(s->state(), 0);
    s->run();
    EXPECT_EQ(s->state(), 2);
    // "inner 1" shows that the outer script still counted as running during the nested run, and
    // "after" that it then went on.
    EXPECT_EQ(out.join(QLatin1Char('|')), QStringLiteral("1|inner 1|after"));
    s->run();  // again from state 2
    // Three lines per run, two runs: the second starts from the beginning and runs the inner
    // script again.
    EXPECT_EQ(out.size(), 6);
}

TEST(ScriptRunner, ResetDuringRunTakesEffectWhenItUnwinds) {
    auto host = std::make_shared<Host>();
    // A Runner is used directly because runScript expects state 2 at the end. The loop after the
    // reset gives the run plenty of steps in which to end before it reaches the Print.
    scripttest::Runner s("hNested\nFor i As Integer = 1 To 100000\nNext\nPrint \"not reached\"", host);
    host->self = s.script;
    // other stays unset, so hNested does nothing but the reset.
    host->resetSelf = true;
    EXPECT_TRUE(s.run().printed.isEmpty());
    // Back at 0 as before a first run, not at 2 as after a normal end.
    EXPECT_EQ(s->state(), 0);
}

// A source that does not compile must not fall silent after its first report, and its run still
// ends in state 2.
TEST(ScriptRunner, CompileErrorReportedAtEveryRun) {
    auto s = std::make_shared<TavroScript>();
    s->setSource("Dim x As Integer\nx = y");
    int reports = 0;
    // Counts the calls and checks their content each time, so the second report has to be as
    // complete as the first.
    s->onCompilerError = [&](int line, int number, const QString& info) {
        ++reports;
        EXPECT_EQ(line, 2);
        EXPECT_EQ(number, 11);
        EXPECT_EQ(info, QStringLiteral("Undefined identifier"));
        return false;
    };
    s->run();
    s->run();
    // One report per run.
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(s->state(), 2);
}

// Two ways to end an endless loop from outside: the time limit counts as a run-time error, a
// requested stop does not.
TEST(ScriptRunner, TimeBudgetAndStop) {
    // The loop body is empty, so the limit has to be noticed by the loop itself and not by a
    // statement or call inside it.
    scripttest::Runner s("Do\nLoop");
    s->setTimeBudget(std::chrono::milliseconds(50));
    QString kind;
    // Replaces the handler the Runner installed, so its outcome records no kind. Despite the
    // variable's name, the message is what is kept.
    s->onRuntimeError = [&](const fw::RuntimeException& e, int) { kind = e.message(); };
    s.run();
    EXPECT_EQ(kind, QStringLiteral("Script time limit exceeded"));
    // Running out of time still leaves the script in the normal end state.
    EXPECT_EQ(s->state(), 2);

    auto t = std::make_shared<TavroScript>();
    int n = 0;
    t->setSource("Do\nPrint \"tick\"\nLoop");
    // The stop is asked for from inside the run, at the third line printed, and once only, since n
    // goes on past 3.
    t->onPrint = [&](const QString&) {
        if (++n == 3)
            t->requestStop();
    };
    bool error = false;
    t->onRuntimeError = [&](const fw::RuntimeException&, int) { error = true; };
    t->run();
    // Had the stop been raised as an error, the handler would have set this flag.
    EXPECT_FALSE(error);
    EXPECT_EQ(t->state(), 2);
    // At least three, not exactly three, because the script may print again before it acts on the
    // request.
    EXPECT_GE(n, 3);
}

} // namespace
