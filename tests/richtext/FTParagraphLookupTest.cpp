// Item lookup: offsets to items and back, and the paragraph's pictures.
#include <gtest/gtest.h>

#include "ParagraphKit.h"

#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/items/FTMarker.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"

namespace {

using tv::FTParagraph;

using Items = tvtest::ParagraphKit;

// An offset past the text answers the item count, here 1, while a paragraph with no items answers
// -1, so a caller has to check both ends before using the result as an index.
TEST(FTParagraphLookup, OneEmptyRun) {
    Items f;
    f.run("");
    EXPECT_EQ(f.p->findItem(0, false), 0);
    EXPECT_EQ(f.p->findItem(0, true), 0);
    EXPECT_EQ(f.p->findItem(1, false), 1);   // past the end
    // Both start at 9, a value no lookup here gives, so a call that left its outputs unwritten
    // would fail.
    std::int64_t index = 9, inside = 9;
    f.p->findRunItem(0, index, inside);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(inside, 0);
    f.p->getIndexOffsetFromPosition(0, index, inside);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(Items().p->findItem(0, false), -1);   // no items
}

TEST(FTParagraphLookup, BiasPrefersTheEmptyItemAtTheCaret) {
    Items f;
    // The marker takes up no offset, so offset 3 is both the end of "abc" and the marker's place.
    // The flag decides between them: false gives the run, true the marker. Offset 4 is already
    // past the end and answers the count, 2, but the reverse search falls back to the run.
    f.run("abc").marker();
    EXPECT_EQ(f.p->findItem(3, false), 0);
    EXPECT_EQ(f.p->findItem(3, true), 1);
    EXPECT_EQ(f.p->findItem(4, false), 2);
    EXPECT_EQ(f.p->findItem(4, true), 2);
    EXPECT_EQ(f.p->findItemReverse(4, false), 0);
}

TEST(FTParagraphLookup, OffsetsInsideItemsAndBack) {
    Items f;
    f.run("ab").run("cd");
    struct Case {
        std::int64_t offset, index, inside;
    };
    // An offset on a boundary belongs to the end of the run before it: 2 is item 0 at 2, not item
    // 1 at 0. Offset 5 lies past the four characters, and here both outputs become -1, unlike
    // findItem, which answers the item count.
    const Case cases[] = {{2, 0, 2}, {3, 1, 1}, {4, 1, 2}, {5, -1, -1}};
    for (const auto& c : cases) {
        std::int64_t index = 0, inside = 0;
        f.p->getIndexOffsetFromPosition(c.offset, index, inside);
        EXPECT_EQ(index, c.index) << c.offset;
        EXPECT_EQ(inside, c.inside) << c.offset;
        f.p->findRunItem(c.offset, index, inside);
        EXPECT_EQ(index, c.index) << c.offset;
        EXPECT_EQ(inside, c.inside) << c.offset;
    }
    // The way back adds the text before the item to the offset inside it: 2 + 0 and 2 + 1. At a
    // boundary the trip does not return the same pair, since offset 2 is looked up as the end of
    // item 0.
    EXPECT_EQ(f.p->getPosition(1, 0), 2);
    EXPECT_EQ(f.p->getPosition(1, 1), 3);
}

TEST(FTParagraphLookup, PicturesByOffsetAndIdentity) {
    Items f;
    f.run("abcd").picture(10, 10).run("e");
    const auto picture = f.p->getItem(1).as<tv::FTPicture>();
    ASSERT_TRUE(picture);
    // "abcd" covers offsets 1 to 4 and the picture takes one of its own, 5.
    EXPECT_EQ(f.p->findOffsetOfPicture(*picture), 5);
    EXPECT_TRUE(f.p->isOffsetPicture(5));
    EXPECT_FALSE(f.p->isOffsetPicture(4));
    EXPECT_FALSE(f.p->isOffsetPicture(99));
    EXPECT_EQ(f.p->findPictureItem(5), 1);
    EXPECT_TRUE(f.p->containsPicture(*picture));
    Items other;
    other.picture(5, 5);
    const auto foreign = other.p->getItem(0).as<tv::FTPicture>();
    // Pictures are matched by identity, so one from another paragraph is not found.
    EXPECT_EQ(f.p->findOffsetOfPicture(*foreign), -1);
    EXPECT_FALSE(f.p->containsPicture(*foreign));
}

TEST(FTParagraphLookup, NextItemAndTheTabBeforeAnItem) {
    Items f;
    f.run("ab").tab().picture(4, 4).run("c").run("d");
    const auto id = f.p->getItem(0)->getId();
    // The offset is counted from the start of the item with the given id. "ab" is 2 long, so 3
    // runs over into the next item with 3 - 2 = 1 left, while 2 still fits and stays as it is.
    std::int64_t inside = 3;
    EXPECT_EQ(f.p->findNextItem(id, inside), 1);
    EXPECT_EQ(inside, 1);
    inside = 2;
    EXPECT_EQ(f.p->findNextItem(id, inside), 0);
    EXPECT_EQ(inside, 2);
    EXPECT_EQ(f.p->findNextItem(-5, inside), -1);
    f.p->getItem(1)->getWidth(1.0, 0);
    // The answer is the tab's width as a whole number, not a yes or no, and 0 stands for no tab.
    EXPECT_EQ(f.p->isPreviousItemTab(3), std::int64_t(f.p->getItem(1)->getWidth(1.0, 0)));   // over the picture
    EXPECT_EQ(f.p->isPreviousItemTab(4), 0);   // a run with text stands between
    EXPECT_EQ(f.p->isPreviousItemTab(0), 0);
}

TEST(FTParagraphLookup, PicturesLargerThanTheTextAreaAreFitted) {
    Items f;
    f.picture(500, 300).picture(400, 300);   // a 6.5 x 9 inch text area
    f.p->checkPictureSizes();
    std::int64_t w = 0, h = 0;
    f.p->getItem(0).as<tv::FTPicture>()->getCurrentSize(w, h);
    // The width limit is 6.5 * 72 = 468, so the picture shrinks by 468 / 500 = 0.936 and its
    // height goes from 300 to 280.8, rounded to 281. The second picture fits both ways and keeps
    // its size.
    EXPECT_EQ(w, 468);
    EXPECT_EQ(h, 281);
    f.p->getItem(1).as<tv::FTPicture>()->getCurrentSize(w, h);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 300);
}

TEST(FTParagraphLookup, ResizeModeIsFoundFirstAndEndedForAll) {
    Items f;
    f.picture(4, 4).picture(4, 4);
    const auto a = f.p->getItem(0).as<tv::FTPicture>();
    const auto b = f.p->getItem(1).as<tv::FTPicture>();
    a->setResizeMode(true);
    b->setResizeMode(true);
    // With both pictures in resize mode the first in item order is the answer, yet ending the mode
    // has to reach the second as well.
    EXPECT_EQ(f.p->hasResizeModePicture(), a);
    f.p->deselectResizePictures();
    EXPECT_FALSE(a->isResizeMode());
    EXPECT_FALSE(b->isResizeMode());
}

} // namespace
