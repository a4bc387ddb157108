// Character formatting of a paragraph and of ranges of it.
#include <gtest/gtest.h>

#include "ParagraphKit.h"
#include "richtext/FTCharacterStyle.h"

namespace {

using Kit = tvtest::ParagraphKit;

// Builds small paragraphs with the kit, applies one formatting call and compares the resulting
// items, written by shape() as bracketed runs with a star for bold. Ranges count characters from 1
// and include both ends, so 2 to 4 of "Hello" is "ell". A ranged change first cuts runs at its
// ends through setupChange, whose table also pins the item indexes it hands back; the later tests
// cover changes with and without a range, size bounds, title case, markers and style copying.
TEST(FTParagraphFormat, SetupChangeCutsTheRunsAtTheRangesEnds) {
    struct Case {
        std::vector<const char*> runs;
        std::int64_t start, end;
        bool ok;
        const char* shape;
        std::int64_t first, last;
    };
    // A range covering a whole run cuts nothing, but one that starts at the front and ends inside
    // the same run leaves an empty run before it, so the first changed index is 1, not 0. With two
    // runs, start 1 leaves that empty run and start 0 does not.
    const Case cases[] = {
        {{"Hello"}, 2, 4, true, "[H] [ell] [o]", 1, 1},
        {{"Hello"}, 1, 4, true, "[] [Hell] [o]", 1, 1},
        {{"Hello"}, 0, 4, true, "[] [Hell] [o]", 1, 1},
        {{"Hello"}, 0, 5, true, "[Hello]", 0, 0},
        {{"Hello"}, 1, 5, true, "[Hello]", 0, 0},
        {{"Hello"}, 0, 0, false, "[Hello]", -9, -9},
        {{"Hello"}, 6, 5, false, "[Hello]", -9, -9},
        {{"ab", "cd"}, 2, 3, true, "[a] [b] [c] [d]", 1, 2},
        {{"ab", "cd", "ef"}, 3, 5, true, "[ab] [cd] [e] [f]", 1, 2},
        {{"ab", "cd"}, 1, 3, true, "[] [ab] [c] [d]", 1, 2},
        {{"ab", "cd"}, 0, 3, true, "[ab] [c] [d]", 0, 1},
    };
    for (const auto& c : cases) {
        Kit f;
        for (const char* r : c.runs)
            f.run(r);
        f.p->updatePositions(true);
        f.p->getLength();
        // Clean before, to see whether the call marks the paragraph.
        f.p->wordCountCache = 7;
        // -9 is no valid index, so finding it afterwards shows that a refused range left both
        // outputs untouched.
        std::int64_t first = -9, last = -9;
        EXPECT_EQ(f.p->setupChange(c.start, c.end, first, last), c.ok) << c.shape << " " << c.start;
        EXPECT_EQ(f.shape(), QString::fromUtf8(c.shape)) << c.start << "-" << c.end;
        EXPECT_EQ(first, c.first) << c.shape << " " << c.start;
        EXPECT_EQ(last, c.last) << c.shape << " " << c.start;
        EXPECT_EQ(f.p->wordCountCache == 7, !c.ok) << c.shape << " " << c.start;
    }
    Kit empty;
    empty.run("");
    std::int64_t first = -9, last = -9;
    // Both ends lie past the text, yet a paragraph holding just an empty run accepts the range and
    // yields that run, item 0.
    EXPECT_TRUE(empty.p->setupChange(3, 8, first, last));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
}

TEST(FTParagraphFormat, ARangeChangesOnlyItsItems) {
    Kit f;
    f.run("Hello");
    f.p->changeStyle(2, 4, 1, true);
    EXPECT_EQ(f.shape(), QStringLiteral("[H] *[ell] [o]"));
    // The first change cut one run into three, so positions are renumbered before the next range
    // is looked up.
    f.p->updatePositions(true);
    f.p->changeToUpperCase(2, 4);
    EXPECT_EQ(f.shape(), QStringLiteral("[H] *[ELL] [o]"));
    f.p->changeStyle(0, 0, 1, true);   // the empty range changes nothing
    EXPECT_EQ(f.shape(), QStringLiteral("[H] *[ELL] [o]"));
}

TEST(FTParagraphFormat, EachChangeReachesItsKindOfItem) {
    Kit f;
    f.run("ab").tab().picture();
    const auto tab = f.p->getItem(1).as<tv::FTStyled>();
    f.p->changeSize(30);
    EXPECT_EQ(tab->getFontSize(), 30);
    auto style = fw::Ref<tv::FTCharacterStyle>::make(f.control);
    style->setFontSize(14);
    // A character style reaches the run but not the tab, which keeps the 30 that changeSize gave
    // it.
    f.p->updateWithStyle(*style);
    EXPECT_EQ(f.p->getItem(0).as<tv::FTStyleRun>()->getFontSize(), 14);
    EXPECT_EQ(tab->getFontSize(), 30);
    f.p->changeStyle(3, true);
    EXPECT_TRUE(f.p->getItem(2)->underline);
    f.p->changeBackgroundColor();
    EXPECT_EQ(f.p->getItem(2)->backgroundColor.value(), 0xFFFFFFFFu);

    Kit none;
    none.picture();
    none.p->wordCountCache = 3;
    none.p->makeFontBigger();   // no run, still marked
    EXPECT_EQ(none.p->wordCountCache, -1);
}

TEST(FTParagraphFormat, FontStepsStopAtTheirBounds) {
    Kit f;
    f.run("a");
    const auto run = f.p->getItem(0).as<tv::FTStyleRun>();
    run->changeSize(1);
    f.p->makeFontSmaller();
    EXPECT_EQ(run->getFontSize(), 1);
    run->changeSize(1000);
    f.p->makeFontBigger();
    EXPECT_EQ(run->getFontSize(), 1000);
}

TEST(FTParagraphFormat, TitleCaseLooksAtTheCharacterBeforeTheRange) {
    Kit f;
    f.run("ab cd");
    // The range opens on "b", which follows "a" and so stays small; "c" follows a space and is
    // raised.
    f.p->changeToTitleCase(2, 5);
    EXPECT_EQ(f.p->getText(false), QStringLiteral("ab Cd"));
    Kit g;
    g.run("ab cd");
    // The space that makes "c" a word start lies just outside this range.
    g.p->changeToTitleCase(4, 5);
    EXPECT_EQ(g.p->getText(false), QStringLiteral("ab Cd"));
}

TEST(FTParagraphFormat, MarkersGoAndTheRunsTheyPartedJoin) {
    Kit f;
    f.run("ab").marker().run("cd").marker();
    f.p->removeMarkers();
    EXPECT_EQ(f.shape(), QStringLiteral("[abcd]"));
}

TEST(FTParagraphFormat, TheStyleAtAnOffsetComesFromARunOnly) {
    Kit f;
    // The bold run takes offsets 1 and 2, the tab 3.
    f.run("ab", true).tab();
    auto target = fw::Ref<tv::FTStyleRun>::make(f.control, QStringLiteral("x"), true);
    f.p->copyStyleAtOffset(3, *target);   // the tab: nothing copied
    EXPECT_FALSE(target->bold);
    f.p->copyStyleAtOffset(1, *target);
    EXPECT_TRUE(target->bold);
}

} // namespace
