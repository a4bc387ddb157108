// The paragraph's plain text, the text of a range and its word count.
#include <gtest/gtest.h>

#include "ParagraphKit.h"

#include "richtext/FTParagraph.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/items/FTMarker.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"

namespace {

using tv::FTParagraph;

using Text = tvtest::ParagraphKit;

TEST(FTParagraphText, ObjectsGiveASpaceOrTheCharacterZero) {
    Text f;
    f.run("ab").tab().picture().run("cd");
    EXPECT_EQ(f.p->getText(false), QStringLiteral("ab\t cd"));
    EXPECT_EQ(f.p->getText(true), QString(QStringLiteral("ab\t")) + QChar(0) + QStringLiteral("cd"));
    Text m;
    m.run("ab").marker().run("cd");
    EXPECT_EQ(m.p->getText(false), QStringLiteral("ab cd"));
    EXPECT_EQ(m.p->getLength(), 4);
}

TEST(FTParagraphText, TheTextOfARange) {
    struct Case {
        std::int64_t start, end;
        const char* expected;
    };
    Text f;
    f.run("ab").run("cd");
    const Case cases[] = {{2, 3, "bc"}, {2, 5, "bcd"}, {3, 99, "cd"}, {9, 12, ""}, {3, 2, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(f.p->getText(c.start, c.end), QString::fromUtf8(c.expected)) << c.start << "-" << c.end;
    Text one;
    one.run("abcd");
    EXPECT_EQ(one.p->getText(2, 3), QStringLiteral("bc"));
    Text t;
    t.tab().run("xy");
    EXPECT_EQ(t.p->getText(3, 3), QStringLiteral("y"));
    EXPECT_EQ(t.p->getText(1, 3), QStringLiteral(" xy"));   // a range starting at a tab
}

TEST(FTParagraphText, WordsAreRunsOfNonDividers) {
    struct Case {
        const char* text;
        std::int64_t words;
    };
    const Case cases[] = {{"it's 2 cats", 3}, {"a-b", 2}, {"naïve", 1}, {"", 0}, {"  x\t", 1}};
    for (const auto& c : cases) {
        Text f;
        f.run(c.text);
        EXPECT_EQ(f.p->getWordCount(), c.words) << c.text;
    }
}

TEST(FTParagraphText, CachesHoldUntilReset) {
    Text f;
    f.run("one two");
    EXPECT_EQ(f.p->getWordCount(), 2);
    EXPECT_EQ(f.p->getText(false), QStringLiteral("one two"));
    f.p->getItem(0).as<tv::FTStyleRun>()->setText(QStringLiteral("three"));
    EXPECT_EQ(f.p->getWordCount(), 2);
    EXPECT_EQ(f.p->getText(false), QStringLiteral("one two"));
    f.p->reset();
    EXPECT_EQ(f.p->getWordCount(), 1);
    EXPECT_EQ(f.p->getText(false), QStringLiteral("three"));
    EXPECT_TRUE(FTParagraph::isSpace(QString()));
    EXPECT_TRUE(FTParagraph::isSpace(QStringLiteral("\t")));
    EXPECT_FALSE(FTParagraph::isSpace(QStringLiteral("a")));
    EXPECT_FALSE(FTParagraph::isSpace(QString(QChar(160))));
}

} // namespace
