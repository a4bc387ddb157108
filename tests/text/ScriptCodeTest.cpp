/*
 * Pins down how script source is read line by line for colouring and indenting. A line is cut into
 * tokens, whose classes give the coloured runs. Separately, the line's opening word and its ending
 * give an indent type, and a list of such types gives each line's level. The tests share no state;
 * most walk a table and stream the row's text into the failure message, so a failing row names
 * itself.
 */
#include "text/ScriptCode.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

using namespace tv;
using C = ScriptCode::TokenClass;

// A keyword's code says what it does to the block structure: 1 opens a block, 2 stands in the
// middle of one, 3 closes one and 0 leaves it alone.
TEST(ScriptCodeTest, KeywordTableHoldsItsCodesWhateverTheCase) {
    EXPECT_EQ(ScriptCode::keywordList().size(), 119);
    const std::pair<const char*, int> rows[] = {{"If", 1},   {"IF", 1},   {"end", 3},     {"#ELSE", 2},
                                                {"wend", 3}, {"then", 0}, {"private", 0}, {"Exception", 1}};
    for (const auto& [word, code] : rows) {
        // None of the expected codes is -9, so a lookup that returns true without writing the code
        // fails the next comparison.
        int got = -9;
        EXPECT_TRUE(ScriptCode::keyword(QString::fromLatin1(word), &got)) << word;
        EXPECT_EQ(got, code) << word;
    }
    // "rem" starts a comment and is left out of the table.
    EXPECT_FALSE(ScriptCode::keyword(QStringLiteral("rem")));
    EXPECT_FALSE(ScriptCode::keyword(QStringLiteral("remark")));
}

// Neighbouring source tokens join into one run, as " x " does in "If x Then", while "1.2" and ".3"
// stay two runs although both are floating. A number ends where its digits do, so ".25e3" gives
// ".25" and then "e3" as source. "rem" begins a comment only when a blank or the line's end
// follows it, which is why the row with a tab is plain source.
TEST(ScriptCodeTest, LinesBecomeTheRunsTheirTokensColour) {
    struct Row {
        const char* line;
        std::vector<ScriptCode::Run> runs;
    };
    const auto r = [](const char* t, C c) { return ScriptCode::Run{QString::fromUtf8(t), c}; };
    const Row rows[] = {
        {"If x Then", {r("If", C::Keyword), r(" x ", C::Source), r("Then", C::Keyword)}},
        {"x = \"a\" + \"b\"", {r("x = ", C::Source), r("\"a\"", C::String), r(" + ", C::Source), r("\"b\"", C::String)}},
        {"s = \"abc", {r("s = ", C::Source), r("\"abc", C::String)}},
        {"rem\tnote", {r("rem\tnote", C::Source)}},
        {"Rem note", {r("Rem note", C::Comment)}},
        {"x = 1 rem", {r("x = ", C::Source), r("1", C::Integer), r(" ", C::Source), r("rem", C::Comment)}},
        {"remark = 1", {r("remark = ", C::Source), r("1", C::Integer)}},
        {"a'b", {r("a", C::Source), r("'b", C::Comment)}},
        {"x//y", {r("x", C::Source), r("//y", C::Comment)}},
        {"1.2.3", {r("1.2", C::Floating), r(".3", C::Floating)}},
        {"12ab", {r("12", C::Integer), r("ab", C::Source)}},
        {"x = .25e3", {r("x = ", C::Source), r(".25", C::Floating), r("e3", C::Source)}},
        {"y = 1. + .", {r("y = ", C::Source), r("1.", C::Floating), r(" + .", C::Source)}},
        {"end if", {r("end", C::Keyword), r(" ", C::Source), r("if", C::Keyword)}},
        {"#if flag", {r("#if", C::Keyword), r(" flag", C::Source)}},
        {"# x", {r("# x", C::Source)}},
        {"s = \"a // b\" ' c \"d\"", {r("s = ", C::Source), r("\"a // b\"", C::String), r(" ", C::Source),
                                     r("' c \"d\"", C::Comment)}},
        {"", {}},
    };
    for (const Row& row : rows) {
        const QString line = QString::fromUtf8(row.line);
        EXPECT_EQ(ScriptCode::colorRuns(line), row.runs) << row.line;
        // Cutting into tokens must lose nothing, not even blanks or the open quote of an
        // unfinished string.
        EXPECT_EQ(ScriptCode::tokens(line).join(QString()), line) << row.line;
    }
}

// Every keyword of the table colours as a keyword wherever it stands in a
// line and whatever its letter case: alone, after the line's indent and
// before more words.
TEST(ScriptCodeTest, EveryKeywordColoursAsAKeyword) {
    for (const QString& word : ScriptCode::keywordList()) {
        SCOPED_TRACE(word.toStdString());
        // For a word that starts with "#", such as "#else", this changes nothing, as "#" has no
        // upper case.
        const QString capital = word.left(1).toUpper() + word.mid(1);
        for (const QString& line : {word, word.toUpper(), QStringLiteral("  ") + capital,
                                    capital + QStringLiteral(" x = 1")}) {
            const std::vector<ScriptCode::Run> runs = ScriptCode::colorRuns(line);
            // Indent and following words make runs of their own, so the search takes the first
            // keyword run instead of the first run.
            const auto keyword = std::find_if(runs.begin(), runs.end(),
                                              [](const ScriptCode::Run& r) { return r.cls == C::Keyword; });
            ASSERT_NE(keyword, runs.end()) << line.toStdString();
            // The run must hold the whole word and no more. The table's words are in lower case,
            // hence the folding before the comparison.
            EXPECT_EQ(keyword->text.toLower(), word) << line.toStdString();
        }
    }
}

// The input mixes LF, a lone CR and a string that is still open when the line end comes; none of
// these may be dropped or changed.
TEST(ScriptCodeTest, TokensJoinToALineWithLineEndsInIt) {
    const QString line = QStringLiteral("a\nb \r\"c\n");
    EXPECT_EQ(ScriptCode::tokens(line).join(QString()), line);
}

TEST(ScriptCodeTest, TokenTests) {
    // Starts as true so that the first row, "12", passes only if the call itself sets it to false.
    bool isFloat = true;
    const std::tuple<const char*, bool, bool> numbers[] = {{"12", true, false}, {"3.5", true, true},
                                                           {".5", true, true},  {"1.", true, true},
                                                           {".", false, true},  {"1.2.3", false, true},
                                                           {"1a", false, false}};
    for (const auto& [token, numeric, point] : numbers) {
        EXPECT_EQ(ScriptCode::isNumeric(QString::fromLatin1(token), isFloat), numeric) << token;
        // The flag is compared for numeric tokens only; the third column of the other rows is not
        // used.
        if (numeric) {
            EXPECT_EQ(isFloat, point) << token;
        }
    }
    // "rem" needs a blank or the end of the token after it, the same rule the colouring follows: a
    // tab does not do.
    const std::pair<const char*, bool> comments[] = {{"'x", true},   {"//", true},      {"REM", true},
                                                     {"rem x", true}, {"rem\tx", false}, {"remx", false},
                                                     {"/x", false}};
    for (const auto& [token, comment] : comments)
        EXPECT_EQ(ScriptCode::isComment(QString::fromLatin1(token)), comment) << token;
}

// An "if" opens a block only when nothing but a comment follows its "then": "if a then b = 1" is
// complete on its line and gives 0. A "then" inside a string is passed over, and "If(a, b, c)",
// having no "then", gives 0. Leading blanks and tabs do not count.
TEST(ScriptCodeTest, IndentTypesComeFromTheFirstWord) {
    const std::pair<const char*, int> rows[] = {
        {"if a then", 1},          {"if a then b = 1", 0},  {"if a then ' note", 1}, {"if a then // note", 1},
        {"If(a, b, c)", 0},        {"if a = \"then\" then", 1}, {"if athen", 1},     {"#If X Then", 1},
        {"ElseIf x Then y", 2},    {"Loop Until y", 3},     {"Private Sub Foo()", 0}, {"Select Case x", 1},
        {"Case 1", 2},             {"End Select", 3},       {"  next i", 3},         {"x = 1", 0},
        {"", 0},                   {"   ", 0},              {"Exception err", 1},    {"\tWhile a", 1},
    };
    for (const auto& [line, type] : rows)
        EXPECT_EQ(ScriptCode::findIndentType(QString::fromLatin1(line)), type) << line;
}

TEST(ScriptCodeTest, LevelsFollowTheBlocksAndNeverGoBelowZero) {
    // Takes the types from real lines, so the expectations below cover the typing and the levels
    // together.
    const auto types = [](std::initializer_list<const char*> lines) {
        std::vector<std::int64_t> out;
        for (const char* l : lines)
            out.push_back(ScriptCode::findIndentType(QString::fromLatin1(l)));
        return out;
    };
    using L = std::vector<std::int64_t>;
    // A middle line such as "Case 1" stands one level out, at 0, and what follows it goes back in
    // to 1.
    EXPECT_EQ(ScriptCode::levels(types({"Select Case v", "Case 1", "x = 1", "Case Else", "y = 2", "End Select"})),
              (L{0, 0, 1, 0, 1, 0}));
    EXPECT_EQ(ScriptCode::levels(types({"For i = 1 To 2", "If a Then", "Print 1", "Else", "Print 2", "End If",
                                        "Next"})),
              (L{0, 1, 2, 1, 2, 1, 0}));
    EXPECT_EQ(ScriptCode::levels(types({"Next", "Wend", "x", "Loop", "y"})), (L{0, 0, 0, 0, 0}));
    // A closer without an opener stays at 0 and leaves no debt: the two ifs after it still stand
    // at 0 and 1, and their body at 2.
    EXPECT_EQ(ScriptCode::levels(types({"end if", "if a then", "if a then", "x", "y"})), (L{0, 0, 1, 2, 2}));
    EXPECT_EQ(ScriptCode::levels(types({"Try", "x", "Catch e", "y", "Finally", "z", "End Try"})),
              (L{0, 1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(ScriptCode::levels(types({"#if a", "x", "#else", "y", "#endif"})), (L{0, 1, 0, 1, 0}));
    // The first word, "Private", has code 0, so the body is not indented.
    EXPECT_EQ(ScriptCode::levels(types({"Private Sub Foo()", "x", "End Sub"})), (L{0, 0, 0}));
    // The two steps take different levels. The first takes the level reached so far and gives the
    // line's own; the second takes the line's own and gives the one for the next line. A middle
    // line met at level 1 thus stands at 0, and one standing at 1 is followed by 2.
    EXPECT_EQ(ScriptCode::currentLineLevel(1, 2), 0);
    EXPECT_EQ(ScriptCode::currentLineLevel(1, 1), 1);
    EXPECT_EQ(ScriptCode::nextLineLevel(1, 2), 2);
    EXPECT_EQ(ScriptCode::nextLineLevel(1, 3), 1);
}

// Line ends of every kind come out as a single CR, and white space before a line end or the end of
// the text stays, as the last tab does here.
TEST(ScriptCodeTest, TrimmingTakesOnlyLineStarts) {
    EXPECT_EQ(ScriptCode::trimAllLines(QStringLiteral("  a b \n\tc\r\n \r d\t")),
              QStringLiteral("a b \rc\r\rd\t"));
    // CR LF counts as one line end but LF CR as two, so "\n\r" gives two CRs.
    const struct {
        QString text, trimmed;
    } cases[] = {
        {QString(), QString()},
        {QStringLiteral("\n"), QStringLiteral("\r")},
        {QStringLiteral("\r\n\r\n"), QStringLiteral("\r\r")},
        {QStringLiteral("\n\r"), QStringLiteral("\r\r")},
        {QStringLiteral("\r\r\n"), QStringLiteral("\r\r")},
        {QStringLiteral("   "), QString()},
        {QStringLiteral("x\r  "), QStringLiteral("x\r")},
        // White space of every kind at a line's start, none inside it.
        {QStringLiteral("\u00a0\u2003\v\fa \u00a0b"), QStringLiteral("a \u00a0b")},
        {QStringLiteral("\u2028a"), QStringLiteral("a")},
        {QStringLiteral(" \U0001F600 x"), QStringLiteral("\U0001F600 x")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScriptCode::trimAllLines(c.text), c.trimmed) << c.text.toStdString();
}

} // namespace
