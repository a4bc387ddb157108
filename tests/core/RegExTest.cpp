/*
 * Searches and replaces in short literal texts with fw::RegEx and checks the matches, groups,
 * positions and strings that come back. The object keeps state between calls: its options, the
 * text last searched and the place where searchNext() goes on. The loops therefore call search()
 * once and then searchNext() until the result is empty, and option tests change a setting on an
 * object that has already searched.
 */
#include "framework/core/Exceptions.h"
#include "framework/core/RegEx.h"

#include <gtest/gtest.h>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

TEST(RegEx, IgnoresCaseByDefault) {
    fw::RegEx re(S("then"));
    auto m = re.search(S("If x THEN y"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->subExpressionString(0), S("THEN"));
    EXPECT_EQ(m->subExpressionStart(0), 5);

    // The object has already searched, so the changed option must reach the next search even if
    // the pattern was prepared earlier.
    re.options().caseSensitive = true;
    EXPECT_FALSE(re.search(S("If x THEN y")));
}

TEST(RegEx, GroupsAndPositions) {
    fw::RegEx re(S("^\\s*(-?[0-9]+\\.?[0-9]*)\\s+(-?[0-9]+\\.?[0-9]*)\\s+(.*)"));
    auto m = re.search(S("12 34 label"));
    ASSERT_TRUE(m);
    // The whole match counts as group 0 beside the three in brackets, so 3 is the last valid index
    // and 4 throws.
    EXPECT_EQ(m->subExpressionCount(), 4);
    EXPECT_EQ(m->subExpressionString(1), S("12"));
    EXPECT_EQ(m->subExpressionString(2), S("34"));
    EXPECT_EQ(m->subExpressionString(3), S("label"));
    EXPECT_EQ(m->subExpressionStart(3), 6);
    EXPECT_THROW(m->subExpressionString(4), fw::OutOfBoundsException);

    fw::RegEx optional(S("a(x)?b"));
    auto o = optional.search(S("ab"));
    ASSERT_TRUE(o);
    EXPECT_EQ(o->subExpressionString(1), QString());
    EXPECT_EQ(o->subExpressionStart(1), -1);
}

TEST(RegEx, GreedySwitch) {
    fw::RegEx re(S("<.+>"));
    EXPECT_EQ(re.search(S("<a><b>"))->subExpressionString(0), S("<a><b>"));
    re.options().greedy = false;
    EXPECT_EQ(re.search(S("<a><b>"))->subExpressionString(0), S("<a>"));
}

TEST(RegEx, SearchFromAPositionAndGoOn) {
    // The lazy second branch takes one character at a time: blanks and "=" come out singly, while
    // "12ab" stays whole.
    fw::RegEx re(S("[#|\\w]+|.+?"));
    QStringList tokens;
    for (auto m = re.search(S("x = 12ab")); m; m = re.searchNext())
        tokens << m->subExpressionString(0);
    EXPECT_EQ(tokens, (QStringList{S("x"), S(" "), S("="), S(" "), S("12ab")}));

    fw::RegEx digit(S("\\d"));
    EXPECT_EQ(digit.search(S("1a2b3"), 1)->subExpressionStart(0), 2);
    EXPECT_FALSE(digit.search(S("1a2b3"), 5));

    // An empty match still moves the search on.
    fw::RegEx empty(S("x*"));
    int count = 0;
    // x* matches empty at 0, 1 and the end, 2, which makes three. The bound of 10 turns a search
    // that stands still into a wrong count, not an endless loop.
    for (auto m = empty.search(S("ab")); m && count < 10; m = empty.searchNext())
        ++count;
    EXPECT_EQ(count, 3);
}

TEST(RegEx, LinesEndAtCrLfOrCrLf) {
    fw::RegEx re(S("^b.*$"));
    EXPECT_EQ(re.search(S("a\rbc\rd"))->subExpressionString(0), S("bc"));
    EXPECT_EQ(re.search(S("a\r\nbc\r\nd"))->subExpressionString(0), S("bc"));
    // Now ^ holds only at the start of the text, where "a" stands.
    re.options().multiline = false;
    EXPECT_FALSE(re.search(S("a\rbc\rd")));
}

struct ReplaceCase {
    const char* name;
    const char* pattern;
    const char* replacement;
    bool all;
    bool greedy;
    const char* target;
    const char* result;
};

TEST(RegEx, ReplaceTable) {
    // In the "last then" row the lazy match takes "if a then" with an empty group, then " b then"
    // likewise; both vanish and " c = 1" is left unmatched.
    const ReplaceCase cases[] = {
        {"first only", "o", "0", false, true, "foo boo", "f0o boo"},
        {"all", "o", "0", true, true, "foo boo", "f00 b00"},
        {"groups swapped", "(\\w+)=(\\w+)", "\\2=\\1", true, true, "a=1, b=2", "1=a, 2=b"},
        {"whole match and backslash", "b", "[\\0\\\\]", true, true, "abc", "a[b\\]c"},
        {"missing group is empty", "(a)|(b)", "<\\2>", true, true, "ab", "<><b>"},
        // Greedy off makes \s* lazy too, so the blank after "then" stays.
        {"text after the last then", ".*then\\s*(.*)", "\\1", true, false, "if a then b then c = 1", " c = 1"},
        {"block if leaves nothing", ".*then\\s*(.*)", "\\1", true, false, "if a THEN", ""},
        {"control characters once", "[\\x00-\\x08]+", "", false, true, "a\x01\x02" "b\x03" "c", "ab\x03" "c"},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        fw::RegEx re(S(c.pattern), S(c.replacement));
        re.options().replaceAllMatches = c.all;
        re.options().greedy = c.greedy;
        EXPECT_EQ(re.replace(S(c.target)), S(c.result));
    }
    fw::RegEx re(S("a"), S("-"));
    re.options().replaceAllMatches = true;
    EXPECT_EQ(re.replace(S("aaa"), 1), S("a--"));
}

TEST(RegEx, BadPatternRaisesWithTheReason) {
    // Construction accepts the unclosed bracket; the error comes with the first use. Position 3 is
    // the pattern's end, where the bracket is still open.
    fw::RegEx re(S("a(b"));
    try {
        re.search(S("ab"));
        ADD_FAILURE() << "no exception";
    } catch (const fw::RegExException& e) {
        EXPECT_TRUE(e.message().contains(S("a(b"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(S("position 3"))) << e.message().toStdString();
    }
    EXPECT_THROW(re.replace(S("ab")), fw::RegExException);
}

} // namespace

// Stepping through the matches of a long text, and a text that is not valid
// UTF-16, which is never searched as if it were.
TEST(RegEx, SearchNextStepsThroughEveryMatchOfAText) {
    fw::RegEx re(S("[0-9]+"));
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += QString::number(i) + u'+';
    int found = 0;
    for (auto m = re.search(text); m; m = re.searchNext())
        EXPECT_EQ(m->subExpressionString(0), QString::number(found++));
    EXPECT_EQ(found, 20000);

    // A text with a lone surrogate is searched only where it is valid from
    // the start of the search on: from the start, nothing; past the unit, "56".
    const QString broken = S("12 34") + QChar(0xD800) + S(" 56");
    EXPECT_FALSE(re.search(broken).has_value());
    // The lone surrogate is unit 5, so 6 is the blank after it. searchNext() still has the text,
    // although the search before found nothing.
    re.setSearchStartPosition(6);
    const auto after = re.searchNext();
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->subExpressionString(0), S("56"));
    re.setSearchStartPosition(0);
    EXPECT_FALSE(re.searchNext().has_value());
}
