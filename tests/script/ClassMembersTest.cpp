// Super, shared members, computed properties and events of script classes.
#include <gtest/gtest.h>

#include "framework/script/CompileError.h"
#include "script/RunScript.h"
#include "support/TestSupport.h"

namespace {

using scripttest::Outcome;
using scripttest::runScript;
using scripttest::OutputCase;
using scripttest::ErrorCase;

// Super fixes only the version of the method it names; calls made inside that method still go to
// the object's own class. For r.Tell, Animal's Tell calls Speak, which starts at Robin, goes up
// through Bird to Animal, and comes back as "bird Rob makes a sound", then " and sings", then " in
// red". Plain calls Super.Tell and ends in Robin's Speak all the same. Robin declares no
// constructor, so New Robin runs Bird's, which adds "bird ". Super.Name is the same field as Name,
// so the "!" shows in the next Tell.
TEST(ScriptClassMembers, RunTable) {
    // A shared field is one slot for the class and its subclasses. Making a Counter and a Special
    // counts to 2, adding 10 gives 12, and Special.Count and a.Made both read that 12, while b.Id
    // keeps the 2 it was given. Log starts empty with the bound -1, so two appends leave UBound at
    // 1. In Box the accessors run on every use: -3 is stored as 0, then 2, Grow and += 1 make 4,
    // and Area is 16. Label's Set names no parameter and reads the text as value, so "abc" stores
    // 3 and Volume is 9 * 3 = 27.
    const OutputCase cases[] = {
        {"super calls the parent's own version",
         "Class Animal\n"
         "  Name As String\n"
         "  Sub Constructor(n As String)\n"
         "    Name = n\n"
         "  End Sub\n"
         "  Function Speak() As String\n"
         "    Return Name + \" makes a sound\"\n"
         "  End Function\n"
         "  Function Tell() As String\n"
         "    Return Speak()\n"
         "  End Function\n"
         "End Class\n"
         "Class Bird\n"
         "  Inherits Animal\n"
         "  Sub Constructor(n As String)\n"
         "    Super.Constructor(\"bird \" + n)\n"
         "  End Sub\n"
         "  Function Speak() As String\n"
         "    Return Super.Speak() + \" and sings\"\n"
         "  End Function\n"
         "End Class\n"
         "Class Robin\n"
         "  Inherits Bird\n"
         "  Function Speak() As String\n"
         "    Return Super.Speak + \" in red\"\n"
         "  End Function\n"
         "  Function Plain() As String\n"
         "    Super.Name = Super.Name + \"!\"\n"
         "    Return Super.Tell()\n"
         "  End Function\n"
         "End Class\n"
         "Dim b As Animal = New Bird(\"Tweety\")\n"
         "Print b.Speak\n"
         "Dim r As New Robin(\"Rob\")\n"
         "Print r.Tell\n"
         "Print r.Plain",
         "bird Tweety makes a sound and sings|bird Rob makes a sound and sings in red|"
         "bird Rob! makes a sound and sings in red"},
        {"shared fields and methods",
         "Class Counter\n"
         "  Shared Count As Integer\n"
         "  Shared Dim Log(-1) As String\n"
         "  Id As Integer\n"
         "  Sub Constructor()\n"
         "    Count = Count + 1\n"
         "    Id = Count\n"
         "    Log.Append \"made \" + Str(Id)\n"
         "  End Sub\n"
         "  Shared Function Made() As Integer\n"
         "    Return Count\n"
         "  End Function\n"
         "  Function Twice() As Integer\n"
         "    Return Made() * 2\n"
         "  End Function\n"
         "End Class\n"
         "Class Special\n"
         "  Inherits Counter\n"
         "End Class\n"
         "Dim a As New Counter\n"
         "Dim b As New Special\n"
         "Counter.Count = Counter.Count + 10\n"
         "Print Str(Counter.Made()) + \" \" + Str(b.Id) + \" \" + Str(a.Made) + \" \" + Str(Special.Count) + \" \" + Str(a.Twice)\n"
         "Print Join(Counter.Log, \",\") + \" \" + Str(UBound(b.Log))",
         "12 2 12 12 24|made 1,made 2 1"},
        {"computed properties",
         "Class Box\n"
         "  mW As Double\n"
         "  Property Width As Double\n"
         "    Get\n"
         "      Return mW\n"
         "    End Get\n"
         "    Set(v As Double)\n"
         "      If v < 0 Then v = 0\n"
         "      mW = v\n"
         "    End Set\n"
         "  End Property\n"
         "  Property Area As Double\n"
         "    Get\n"
         "      Return Width * Me.Width\n"
         "    End Get\n"
         "  End Property\n"
         "  Property Label As String\n"
         "    Set\n"
         "      mW = Len(value)\n"
         "    End Set\n"
         "  End Property\n"
         "  Sub Grow()\n"
         "    Width = Width + 1\n"
         "  End Sub\n"
         "End Class\n"
         "Class Cube\n"
         "  Inherits Box\n"
         "  Function Volume() As Double\n"
         "    Return Area * Width\n"
         "  End Function\n"
         "End Class\n"
         "Dim b As New Box\n"
         "b.Width = -3\n"
         "Print Str(b.Width)\n"
         "b.Width = 2\n"
         "b.Grow\n"
         "b.Width += 1\n"
         "Print Str(b.Area)\n"
         "Dim c As New Cube\n"
         "c.Label = \"abc\"\n"
         "Print Str(c.Volume)",
         "0|16|27"},
        {"shared property",
         "Class Config\n"
         "  Shared mName As String = \"none\"\n"
         "  Shared Property Name As String\n"
         "    Get\n"
         "      Return mName\n"
         "    End Get\n"
         "    Set\n"
         "      mName = Uppercase(value)\n"
         "    End Set\n"
         "  End Property\n"
         "End Class\n"
         "Print Config.Name\n"
         "Config.Name = \"abc\"\n"
         "Dim c As New Config\n"
         "Print c.Name + Config.mName",
         "none|ABCABC"},
        {"events reach the subclass's handler",
         "Class Button\n"
         "  Event Pressed(times As Integer)\n"
         "  Event Validate() As Boolean\n"
         "  Sub Click(n As Integer)\n"
         "    If RaiseEvent Validate() Then RaiseEvent Pressed(n)\n"
         "    Print \"clicked \" + Str(n)\n"
         "  End Sub\n"
         "End Class\n"
         "Class OkButton\n"
         "  Inherits Button\n"
         "  Function Check() As Boolean Handles Validate\n"
         "    Return True\n"
         "  End Function\n"
         "  Sub Pressed(times As Integer) Handles Pressed\n"
         "    Print \"pressed \" + Str(times)\n"
         "  End Sub\n"
         "End Class\n"
         "Class QuietButton\n"
         "  Inherits OkButton\n"
         "End Class\n"
         "Dim b As Button = New OkButton\n"
         "b.Click 2\n"
         "Dim plain As New Button\n"
         "plain.Click 3\n"
         "Dim q As New QuietButton\n"
         "q.Click 4",
         "pressed 2|clicked 2|clicked 3|pressed 4|clicked 4"},
    };
    // In the events row, a Button without handlers still runs: RaiseEvent Validate() with nobody
    // to answer yields False, so Pressed is not raised and only "clicked 3" is printed. OkButton
    // answers True, and its Pressed handler finishes before Click goes on, which puts "pressed 2"
    // ahead of "clicked 2". QuietButton adds nothing and inherits both handlers.
    scripttest::expectOutputs(cases);
}

// Shared fields start afresh with every run.
TEST(ScriptClassMembers, SharedFieldsBelongToTheRun) {
    // One Runner executes the same script twice, so anything kept from the first run would show up
    // in the second.
    scripttest::Runner r("Class C\nShared N As Integer\nEnd Class\nC.N = C.N + 1\nPrint Str(C.N)");
    r.run();
    // The printed text gathers the output of both runs. A field that outlived its run would give
    // "1|2" here.
    EXPECT_EQ(r.run().printed, QStringLiteral("1|1"));
}

TEST(ScriptClassMembers, ErrorTable) {
    // A compound assignment reads before it writes, so a.P += 1 on a property without Get gives
    // 71, the same code as a plain read, whereas writing to one without Set gives 70. Shared code
    // is told apart by where it stands: 105 and 106 for a field and a method used from a shared
    // method, 107 and 108 for the same uses from a shared accessor. A Handles clause looks for its
    // event in the parent classes, so a class that handles its own event gets 11, as if there were
    // no such event.
    const ErrorCase cases[] = {
        {"super outside a class", "Dim x As Integer\nPrint Super.Name", 41, 2},
        {"super without a parent", "Class A\nSub S()\nSuper.S\nEnd Sub\nEnd Class", 42, 3},
        {"super alone", "Class A\nEnd Class\nClass B\nInherits A\nSub S()\nDim o As A = Super\nEnd Sub\nEnd Class", 1, 6},
        {"shared method reads a field", "Class A\nX As Integer\nShared Sub S()\nX = 1\nEnd Sub\nEnd Class", 105, 4},
        {"shared method calls an instance method", "Class A\nSub T()\nEnd Sub\nShared Sub S()\nT\nEnd Sub\nEnd Class", 106, 5},
        {"shared accessor reads a field",
         "Class A\nX As Integer\nShared Property P As Integer\nGet\nReturn X\nEnd Get\nEnd Property\nEnd Class", 107, 5},
        {"shared accessor calls an instance method",
         "Class A\nFunction T() As Integer\nReturn 1\nEnd Function\nShared Property P As Integer\nGet\nReturn T()\nEnd Get\nEnd Property\nEnd Class",
         108, 7},
        {"me in a shared method", "Class A\nShared Sub S()\nDim o As A = Me\nEnd Sub\nEnd Class", 33, 3},
        {"instance field through the class", "Class A\nX As Integer\nEnd Class\nA.X = 1", 11, 4},
        {"property without set", "Class A\nProperty P As Integer\nGet\nReturn 1\nEnd Get\nEnd Property\nEnd Class\nDim a As New A\na.P = 2", 70, 9},
        {"property without get", "Class A\nProperty P As Integer\nSet\nEnd Set\nEnd Property\nEnd Class\nDim a As New A\nPrint Str(a.P)", 71, 8},
        {"compound assignment needs get", "Class A\nProperty P As Integer\nSet\nEnd Set\nEnd Property\nEnd Class\nDim a As New A\na.P += 1", 71, 8},
        {"property passed by reference", "Sub Inc(ByRef n As Integer)\nEnd Sub\nClass A\nProperty P As Integer\nGet\nReturn 1\nEnd Get\nEnd Property\nEnd Class\nDim a As New A\nInc a.P", 21, 11},
        {"accessor of another kind", "Class A\nProperty P As Integer\nLet\nEnd Let\nEnd Property\nEnd Class", 91, 3},
        {"accessor ends wrongly", "Class A\nProperty P As Integer\nGet\nReturn 1\nEnd Set\nEnd Property\nEnd Class", 92, 5},
        {"set of another type", "Class A\nProperty P As Integer\nSet(v As String)\nEnd Set\nEnd Property\nEnd Class", 9, 3},
        {"property named like a method", "Class A\nProperty Go As Integer\nGet\nReturn 1\nEnd Get\nEnd Property\nSub Go()\nEnd Sub\nEnd Class", 57, 2},
        {"field named like a method", "Class A\nGo As Integer\nSub Go()\nEnd Sub\nEnd Class", 57, 2},
        {"property named like an event", "Class A\nEvent Changed()\nEnd Class\nClass B\nInherits A\nChanged As Boolean\nEnd Class", 58, 6},
        {"property twice", "Class A\nP As Integer\nProperty P As Integer\nGet\nReturn 1\nEnd Get\nEnd Property\nEnd Class", 128, 3},
        {"handler outside a class", "Sub S() Handles Pressed\nEnd Sub", 30, 1},
        {"event outside a class", "Event Pressed()", 30, 1},
        {"raise outside a class", "RaiseEvent Pressed()", 30, 1},
        {"handler of no event", "Class A\nEnd Class\nClass B\nInherits A\nSub S() Handles Pressed\nEnd Sub\nEnd Class", 11, 5},
        {"handler with other parameters",
         "Class A\nEvent Pressed(n As Integer)\nEnd Class\nClass B\nInherits A\nSub S(t As String) Handles Pressed\nEnd Sub\nEnd Class", 9, 6},
        {"event of its own class handled", "Class A\nEvent Pressed()\nSub S() Handles Pressed\nEnd Sub\nEnd Class", 11, 3},
        {"raise of no event", "Class A\nSub S()\nRaiseEvent Nope()\nEnd Sub\nEnd Class", 11, 3},
        {"event is not called by name", "Class A\nEvent Pressed()\nSub S()\nPressed\nEnd Sub\nEnd Class", 11, 4},
        {"global member", "Class A\nGlobal X As Integer\nEnd Class", 122, 2},
    };
    // Both the code and the line must match, so a new line inserted into a script moves the number
    // its row expects.
    scripttest::expectErrors(cases);
}

} // namespace
