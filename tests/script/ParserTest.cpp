// The parser on its own: the errors it finds, without compiling or running.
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
