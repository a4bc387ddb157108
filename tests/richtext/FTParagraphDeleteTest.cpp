// Deleting and splitting content.
#include <gtest/gtest.h>

#include "ParagraphKit.h"

#include "richtext/FTParagraph.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"

namespace {

using tv::FTParagraph;

using Para = tvtest::ParagraphKit;

TEST(FTParagraphDelete, OneCharacterOrOneItem) {
    Para f;
    f.run("a").tab().run("bc");
    // Positions count from 1. A run that loses its last character stays as an empty item, shown as
    // [].
    f.p->deleteCharacter(1);
    EXPECT_EQ(f.shape(), QStringLiteral("[] T [bc]"));
    f.p->updatePositions(true);
    f.p->deleteCharacter(99);   // past the end: the last character
    EXPECT_EQ(f.shape(), QStringLiteral("[] T [b]"));
    f.p->updatePositions(true);
    // After the recount position 1 is the tab, since the empty run takes up no position. The tab
    // goes as a whole, and the two runs left side by side are not joined.
    f.p->deleteCharacter(1);
    EXPECT_EQ(f.shape(), QStringLiteral("[] [b]"));
    EXPECT_TRUE(f.p->isDirty());
}

TEST(FTParagraphDelete, RangesAsTheEndsFallOnItems) {
    struct Case {
        std::int64_t first, last;
        const char* expected;
    };
    // "abc" tab picture "def": positions 1-3, 4, 5, 6-8.
    const Case cases[] = {
        {2, 2, "[ac] T P [def]"}, {2, 7, "[a] [f]"}, {1, 8, "[] []"},     {1, 0, "[abc] T P [def]"},
        {20, 30, "[abc] T P [def]"}, {0, 2, "[c] T P [def]"}, {4, 5, "[abc] [def]"},
    };
    // Both ends are included. A first position of 0 works like 1, so 0 to 2 leaves "c"; a reversed
    // range such as 1 to 0, or one past the end, changes nothing. Runs that are emptied or become
    // neighbours stay separate items.
    for (const auto& c : cases) {
        Para f;
        f.run("abc").tab().picture().run("def");
        f.p->deleteSegment(c.first, c.last);
        EXPECT_EQ(f.shape(), QString::fromUtf8(c.expected)) << c.first << "-" << c.last;
    }
}

TEST(FTParagraphDelete, APictureOnlyParagraphDeletedWholeKeepsARun) {
    Para f;
    f.picture();
    f.p->deleteSegment(1, 1);
    // Without a run put in its place, deleting the picture would leave the paragraph with no item
    // at all.
    ASSERT_EQ(f.p->getItemCount(), 1);
    EXPECT_TRUE(f.p->getItem(0).as<tv::FTStyleRun>());
    EXPECT_EQ(f.p->getLength(), 0);
}

TEST(FTParagraphDelete, SplittingARun) {
    Para f;
    f.run("abcde");
    const auto id = f.p->getItem(0)->getId();
    // The position is that of the first character of the second part, so 3 leaves "ab". The first
    // part keeps the id and the second gets a new one; a position past the end splits nothing.
    f.p->splitItem(0, 3);
    EXPECT_EQ(f.shape(), QStringLiteral("[ab] [cde]"));
    EXPECT_EQ(f.p->getItem(0)->getId(), id);
    EXPECT_NE(f.p->getItem(1)->getId(), id);
    Para g;
    g.run("abc");
    g.p->splitItem(0, 9);
    EXPECT_EQ(g.shape(), QStringLiteral("[abc]"));
    // Answers the index of the item that now begins at the position, here the second one.
    EXPECT_EQ(g.p->findAndSplitSegment(2), 1);
    EXPECT_EQ(g.shape(), QStringLiteral("[a] [bc]"));
}

TEST(FTParagraphDelete, LeftOversOfASplitParagraph) {
    struct Case {
        std::int64_t position;
        const char* kept;
        const char* moved;
    };
    // "ab" bold "cd" tab "e"
    const Case cases[] = {
        {2, "[a]", "[b] *[cd] T [e]"},
        {3, "[ab] *[]", "[] *[cd] T [e]"},
        {1, "[]", "[ab] *[cd] T [e]"},
        {5, "[ab] *[cd]", "T [e]"},
        {9, "[ab] *[cd] T [e]", "[]"},
    };
    for (const auto& c : cases) {
        Para f;
        f.run("ab").run("cd", true).tab().run("e");
        // The character at the position moves with all that follows. At 3, the border before the
        // bold run, each side also gets an empty run; at 5 the tab moves without one. Past the
        // end, a single empty run moves.
        const auto moved = f.p->getLeftOvers(c.position);
        EXPECT_EQ(f.shape(), QString::fromUtf8(c.kept)) << c.position;
        EXPECT_EQ(tvtest::ParagraphKit::shapeOf(moved), QString::fromUtf8(c.moved)) << c.position;
        // No run that moved shares an id with one that stayed.
        for (const auto& m : moved)
            for (const auto& k : f.p->items())
                EXPECT_NE(m->getId(), k->getId()) << c.position;
    }
}

TEST(FTParagraphDelete, LeftOversAtALeadingPictureLeaveARun) {
    Para f;
    f.picture().run("x");
    // The picture at position 1 moves, so an empty run is made for the paragraph, which would
    // otherwise have no items.
    const auto moved = f.p->getLeftOvers(1);
    EXPECT_EQ(tvtest::ParagraphKit::shapeOf(moved), QStringLiteral("P [x]"));
    EXPECT_EQ(f.shape(), QStringLiteral("[]"));
}

TEST(FTParagraphDelete, TheCopyOfARange) {
    Para f;
    f.run("abcdef");
    // Both ends of the range are included, and the source paragraph is left as it was.
    EXPECT_EQ(tvtest::ParagraphKit::shapeOf(f.p->cloneRange(3, 4)->items()), QStringLiteral("[cd]"));
    EXPECT_EQ(tvtest::ParagraphKit::shapeOf(f.p->cloneRange(1, 6)->items()), QStringLiteral("[abcdef]"));
    EXPECT_EQ(f.shape(), QStringLiteral("[abcdef]"));
}

} // namespace
