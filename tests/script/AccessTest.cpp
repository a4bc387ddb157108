// Private and Protected members of script classes.
#include <gtest/gtest.h>

#include "script/RunScript.h"

namespace {

using scripttest::Outcome;
using scripttest::runScript;
using scripttest::ErrorCase;

// A class whose every kind of member is hidden, with a public way in.
const char* const kVault =
    "Class Vault\n"
    "  Private Secret As Integer = 7\n"
    "  Protected Shared Opened As Integer\n"
    "  Private Function Code() As Integer\n"
    "    Return Secret * 6\n"
    "  End Function\n"
    "  Protected Property Hint As String\n"
    "    Get\n"
    "      Return \"odd\"\n"
    "    End Get\n"
    "  End Property\n"
    "  Protected Sub Constructor()\n"
    "  End Sub\n"
    "  Sub Constructor(n As Integer)\n"
    "    Secret = n\n"
    "  End Sub\n"
    "  Shared Function Make() As Vault\n"
    "    Opened = Opened + 1\n"
    "    Return New Vault\n"
    "  End Function\n"
    "  Function Open(other As Vault) As String\n"
    "    Return Str(Code()) + \"/\" + Str(other.Secret) + \" \" + Hint + \" \" + Str(Opened)\n"
    "  End Function\n"
    "End Class\n"
    "Class SubVault\n"
    "  Inherits Vault\n"
    "  Sub Constructor()\n"
    "    Super.Constructor()\n"
    "  End Sub\n"
    "  Function Peek() As String\n"
    "    Return Hint + \" \" + Str(Opened)\n"
    "  End Function\n"
    "End Class\n";

// The three printed parts reach every hidden member from a permitted place. Make is Shared, so it
// may raise Opened to 1 and use the protected constructor, which leaves Secret at 7. Open then
// gives Code() as 7 * 6 = 42 and reads the Secret of another Vault, 3, because access goes by
// class and not by object. SubVault reaches the protected constructor, Hint and Opened, but no
// private member.
TEST(ScriptAccess, InsideTheClassEverythingIsReachable) {
    const Outcome o = runScript(QString::fromUtf8(kVault) +
                                "Dim a As Vault = Vault.Make\n"
                                "Dim b As New Vault(3)\n"
                                "Print a.Open(b)\n"
                                "Dim s As New SubVault\n"
                                "Print s.Peek\n"
                                "Public Sub Shown()\n"
                                "  Print \"shown\"\n"
                                "End Sub\n"
                                "Shown");
    EXPECT_EQ(o.compileError, 0);
    EXPECT_EQ(o.printed, QStringLiteral("42/3 odd 1|odd 1|shown"));
}

// Each row holds a name, a script, the expected error code and the line it is reported on. In
// these rows 53 goes with fields and properties, 54 with methods and 109 with constructors,
// whether the member is private or protected.
TEST(ScriptAccess, OutsideTheClassHiddenMembersAreErrors) {
    const ErrorCase cases[] = {
        {"private field read", "Dim b As New Vault(1)\nPrint Str(b.Secret)", 53, 2},
        {"private field written", "Dim b As New Vault(1)\nb.Secret = 2", 53, 2},
        {"protected shared field through the class", "Print Str(Vault.Opened)", 53, 1},
        {"protected property read", "Dim b As New Vault(1)\nPrint b.Hint", 53, 2},
        {"private method", "Dim b As New Vault(1)\nPrint Str(b.Code)", 54, 2},
        {"protected constructor by New", "Dim v As Vault = New Vault", 109, 1},
        {"protected constructor by Dim As New", "Dim v As New Vault", 109, 1},
        {"private field in a subclass",
         "Class Thief\nInherits Vault\nFunction Steal() As Integer\nReturn Secret\nEnd Function\nEnd Class", 53, 4},
        {"private method in a subclass through Super",
         "Class Thief\nInherits Vault\nFunction Steal() As Integer\nReturn Super.Code()\nEnd Function\nEnd Class", 54, 4},
        {"protected member of another object from a method outside the class",
         "Sub Look(v As Vault)\nPrint v.Hint\nEnd Sub", 53, 2},
        {"protected member from an unrelated class",
         "Class Other\nFunction Look(v As Vault) As String\nReturn v.Hint\nEnd Function\nEnd Class", 53, 3},
        {"private property written inside a subclass",
         "Class W\nPrivate Property P As Integer\nSet\nEnd Set\nEnd Property\nEnd Class\n"
         "Class X\nInherits W\nSub S()\nP = 1\nEnd Sub\nEnd Class", 53, 10},
    };
    // The class text goes in as a separate prelude, and the expected lines count from the start of
    // each row's own script.
    scripttest::expectErrors(cases, QString::fromUtf8(kVault));
}

} // namespace
