// Interfaces: declaring, implementing and calling through them.
#include <gtest/gtest.h>

#include "script/RunScript.h"

namespace {

using scripttest::Outcome;
using scripttest::runScript;
using scripttest::OutputCase;
using scripttest::ErrorCase;

// Put before each case of CallsReachTheObjectsOwnMethods. Shape aggregates Named, so Square, which
// names Shape alone, must also supply Name. Label has no Name method; its Title fills that place
// by an explicit clause. BigSquare repeats no Implements line and gets the interface from its
// parent. The text is 35 lines long and must end in a newline, because the case's source is
// appended directly to it.
const char* const kShapes =
    "Interface Named\n"
    "  Function Name() As String\n"
    "End Interface\n"
    "Interface Shape Aggregates Named\n"
    "  Function Area() As Double\n"
    "  Sub Grow(by As Integer)\n"
    "End Interface\n"
    "Class Square\n"
    "  Implements Shape\n"
    "  Side As Integer\n"
    "  Sub Constructor(s As Integer)\n"
    "    Side = s\n"
    "  End Sub\n"
    "  Function Name() As String\n"
    "    Return \"square\"\n"
    "  End Function\n"
    "  Function Area() As Double\n"
    "    Return Side * Side\n"
    "  End Function\n"
    "  Sub Grow(by As Integer)\n"
    "    Side = Side + by\n"
    "  End Sub\n"
    "End Class\n"
    "Class Label\n"
    "  Implements Named\n"
    "  Function Title() As String Implements Named.Name\n"
    "    Return \"label\"\n"
    "  End Function\n"
    "End Class\n"
    "Class BigSquare\n"
    "  Inherits Square\n"
    "  Function Name() As String\n"
    "    Return \"big \" + Super.Name\n"
    "  End Function\n"
    "End Class\n";

// The static type is an interface in these calls, yet the object's own method must answer.
// Square(3) grown by 1 has side 4, so its area prints as 16. For a BigSquare(1), Name runs the
// override, which reaches Square's through Super and gives "big square". A Shape converts to Named
// without a check at run time being visible, while an Object holding a Label converts to Named but
// raises TypeMismatchException for Shape.
TEST(ScriptInterfaces, CallsReachTheObjectsOwnMethods) {
    const OutputCase cases[] = {
        {"through the interface",
         "Dim s As Shape = New Square(3)\n"
         "s.Grow 1\n"
         "Print s.Name + \" \" + Str(s.Area)",
         "square 16"},
        {"an aggregated interface's method and conversion to it",
         "Dim s As Shape = New Square(2)\n"
         "Dim n As Named = s\n"
         "Print n.Name",
         "square"},
        {"an explicit implementation under another name",
         "Dim n As Named = New Label\n"
         "Dim l As Label = New Label\n"
         "Print n.Name + \" \" + l.Title",
         "label label"},
        {"a subclass's override",
         "Dim s As Shape = New BigSquare(1)\n"
         "Print s.Name + \" \" + Str(s.Area)",
         "big square 1"},
        {"IsA and arrays of an interface",
         "Dim all(2) As Named\n"
         "all(0) = New Square(1)\n"
         "all(1) = New Label\n"
         "all(2) = New BigSquare(2)\n"
         "For Each n As Named In all\n"
         "  Print n.Name + \" \" + If(n IsA Shape, \"shape\", \"-\") + \" \" + If(n IsA Named, \"named\", \"-\")\n"
         "Next",
         "square shape named|label - named|big square shape named"},
        {"from an Object, checked at run time",
         "Dim o As Object = New Label\n"
         "Dim n As Named = o\n"
         "Print n.Name\n"
         "Try\n"
         "  Dim s As Shape = o\n"
         "Catch e As TypeMismatchException\n"
         "  Print \"not a shape\"\n"
         "End Try",
         "label|not a shape"},
    };
    scripttest::expectOutputs(cases, QString::fromUtf8(kShapes));
}

TEST(ScriptInterfaces, ErrorTable) {
    const ErrorCase cases[] = {
        {"new of an interface", "Interface I\nSub S()\nEnd Interface\nDim x As I = New I", 26, 4},
        {"implements a class", "Class A\nEnd Class\nClass B\nImplements A\nEnd Class", 27, 4},
        {"aggregates a class", "Class A\nEnd Class\nInterface I Aggregates A\nEnd Interface", 27, 3},
        {"inherits an interface", "Interface I\nEnd Interface\nClass B\nInherits I\nEnd Class", 28, 4},
        {"a method missing", "Interface I\nSub S()\nSub T()\nEnd Interface\nClass A\nImplements I\nSub S()\nEnd Sub\nEnd Class", 29, 6},
        {"a method of another signature",
         "Interface I\nFunction F() As Integer\nEnd Interface\nClass A\nImplements I\nFunction F() As String\nReturn \"\"\nEnd Function\nEnd Class",
         29, 5},
        {"an aggregated method missing",
         "Interface J\nSub T()\nEnd Interface\nInterface I Aggregates J\nSub S()\nEnd Interface\nClass A\nImplements I\nSub S()\nEnd Sub\nEnd Class",
         29, 8},
        {"two explicit implementations",
         "Interface I\nSub S()\nEnd Interface\nClass A\nImplements I\nSub X() Implements I.S\nEnd Sub\nSub Y() Implements I.S\nEnd Sub\nEnd Class",
         136, 8},
        {"explicit implementation of an unclaimed interface",
         "Interface I\nSub S()\nEnd Interface\nClass A\nSub X() Implements I.S\nEnd Sub\nEnd Class", 137, 5},
        {"explicit implementation of an undeclared method",
         "Interface I\nSub S()\nEnd Interface\nClass A\nImplements I\nSub S()\nEnd Sub\nSub X() Implements I.T\nEnd Sub\nEnd Class",
         138, 8},
        {"cyclical aggregation", "Interface I Aggregates J\nEnd Interface\nInterface J Aggregates I\nEnd Interface", 140, 1},
        {"unknown interface", "Class A\nImplements Nope\nEnd Class", 11, 2},
        {"interface to class is not implicit",
         "Interface I\nEnd Interface\nClass A\nImplements I\nEnd Class\nDim i As I = New A\nDim a As A = i", 10, 7},
        {"a member the interface lacks",
         "Interface I\nEnd Interface\nClass A\nImplements I\nSub S()\nEnd Sub\nEnd Class\nDim i As I = New A\ni.S", 11, 9},
        {"a body in an interface", "Interface I\nSub S()\nPrint \"x\"\nEnd Interface", 1, 3},
    };
    // No prelude here, so the cases declare their own types and their lines count from 1. The
    // helper also requires a text for the error number.
    scripttest::expectErrors(cases);
}

} // namespace
