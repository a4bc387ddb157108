// The parser on its own: the trees it builds and the errors it finds,
// without compiling or running.
#include "framework/script/Parser.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

using fw::script::CompileError;

// The first error of parsing `src`; number 0 when it parses.
CompileError parseError(const char* src) {
    try {
        fw::script::parse(QString::fromUtf8(src));
    } catch (const CompileError& e) {
        return e;
    }
    return CompileError{0, 0, {}};
}

// Parses `src` and dumps its tree.
QString tree(const char* src) {
    return fw::script::ast::dump(*fw::script::parse(QString::fromUtf8(src)));
}

TEST(ScriptParser, Trees) {
    struct Row {
        const char* name;
        const char* src;
        const char* tree;
    };
    const Row rows[] = {
        {"statements",
         "Dim n As Integer = 2\n"
         "n += 1\n"
         "Print Str(n)\n"
         "If n > 2 Then Print \"big\" Else n = 0",
         R"(Dim n As Integer
  init: IntLit 2
Assign +=
  Name n
  IntLit 1
CallStmt
  Name Print
  arg: Call()
    Name Str
    arg: Name n
If
  cond: Binary >
    Name n
    IntLit 2
  then:
    CallStmt
      Name Print
      arg: StrLit "big"
  else:
    Assign =
      Name n
      IntLit 0
)"},
        // Or below And below Not below comparison below + below * and Mod
        // below a sign below ^.
        {"precedence", "x = a Or b And Not c = d + e * -f ^ 2 Mod g",
         R"(Assign =
  Name x
  Binary or
    Name a
    Binary and
      Name b
      Unary not
        Binary =
          Name c
          Binary +
            Name d
            Binary mod
              Binary *
                Name e
                Unary -
                  Binary ^
                    Name f
                    IntLit 2
              Name g
)"},
        {"parentheses and &", "y = (a + b) * c & \"s\"",
         R"(Assign =
  Name y
  Binary +
    Binary *
      Binary +
        Name a
        Name b
      Name c
    StrLit "s"
)"},
        {"class",
         "Class Counter\n"
         "  Inherits Base\n"
         "  Private Shared Total As Integer\n"
         "  Sub Add(n As Integer)\n"
         "    Total = Total + n\n"
         "  End Sub\n"
         "  Property Count As Integer\n"
         "    Get\n"
         "      Return Total\n"
         "    End Get\n"
         "  End Property\n"
         "End Class",
         R"(Class Counter Inherits Base
  Private Shared Dim Total As Integer
  Sub Add(n As Integer)
    body:
      Assign =
        Name Total
        Binary +
          Name Total
          Name n
  Property Count As Integer
    Function Count() As Integer
      body:
        Return
          Name Total
)"},
        {"for",
         "For i As Integer = 10 DownTo 1 Step 3\n"
         "  If i = 4 Then Exit For\n"
         "Next i",
         R"(For i As Integer
  from: IntLit 10
  downto: IntLit 1
  step: IntLit 3
  body:
    If
      cond: Binary =
        Name i
        IntLit 4
      then:
        Exit for
)"},
        {"for each",
         "For Each s As String In Split(t, \",\")\n"
         "  Print s\n"
         "Next",
         R"(ForEach s As String
  in: Call()
    Name Split
    arg: Name t
    arg: StrLit ","
  body:
    CallStmt
      Name Print
      arg: Name s
)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(tree(row.src), QString::fromUtf8(row.tree));
    }
}

// For and For Each end the same way: a variable after Next, in any letter
// case, must be the loop's own; another one is error 47 on the Next line,
// its detail the name written there.
TEST(ScriptParser, NextVariableOfBothLoops) {
    struct Row {
        const char* name;
        const char* src;
        int number;
        int line;
        const char* info;
    };
    const Row rows[] = {
        {"for, other variable", "For i As Integer = 1 To 2\nNext j", 47, 2, "j"},
        {"for each, other variable", "For Each i As Integer In xs\nNext j", 47, 2, "j"},
        {"for, own variable in capitals", "For i = 1 To 2\nNext I", 0, 0, ""},
        {"for each, own variable in capitals", "For Each i In xs\nNext I", 0, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CompileError e = parseError(row.src);
        EXPECT_EQ(e.number, row.number);
        EXPECT_EQ(e.line, row.line);
        EXPECT_EQ(e.info, QString::fromUtf8(row.info));
    }
}

} // namespace
