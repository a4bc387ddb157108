// The page geometry at 72 pixels per inch: lengths, page tops, the scroll
// length, the bounds the setters keep, the clipping page and the shadow
// colours; and the dirty-paragraph set.
#include <cmath>

#include <gtest/gtest.h>

#include "PagesKit.h"

namespace {

// A letter page with one-inch margins leaves 6.5 by 9 inches of text, and at 72 pixels per inch a
// pixel equals a point at zoom 1. The numbers in the tests below start from this page unless they
// set another.
class Geometry : public ::testing::Test, public tvtest::PagesKit {
protected:
    Geometry() {
        pageView();
        doc->setPageSize(8.5, 11);
        doc->setMargins(1, 1, 1, 1);
    }
};

TEST_F(Geometry, LengthsOfALetterPageAt72And144PixelsPerInch) {
    // Heights come back as whole pixels, 11 * 72 = 792, and widths as doubles, 8.5 * 72 = 612. The
    // height is cut and not rounded, as 10.999 inches shows further down.
    EXPECT_EQ(doc->getPageHeightLength(), 792);
    EXPECT_DOUBLE_EQ(doc->getPageWidthLength(), 612);
    EXPECT_DOUBLE_EQ(doc->getMarginWidth(), 6.5);
    EXPECT_DOUBLE_EQ(doc->getMarginHeight(), 9);
    EXPECT_DOUBLE_EQ(doc->getLeftMarginWidth(), 72);
    EXPECT_EQ(doc->getDocumentWidth(), 6);
    doc->setPageHeight(10.999);
    EXPECT_EQ(doc->getPageHeightLength(), 791);   // 791.928, truncated
    doc->setPageHeight(11);
    // Doubles the density to 144 pixels per inch: 11 * 144 = 1584 and 8.5 * 144 = 1224.
    control->hiDPT = true;
    EXPECT_EQ(doc->getPageHeightLength(), 1584);
    EXPECT_DOUBLE_EQ(doc->getPageWidthLength(), 1224);
    EXPECT_DOUBLE_EQ(doc->getLeftMarginWidth(), 72);   // points, whatever the screen
}

// A top is page * (792 * scale + 10), so the 10 pixels between pages do not grow with the zoom.
// Page 2 at 1.333 is 2 * 1065.736 = 2131.47, cut to 2131; cutting the height of one page first
// would give 2130, and the error would grow with the page number.
TEST_F(Geometry, PageTopsAreTruncatedOnceAfterTheMultiplication) {
    struct Row {
        std::int64_t page;
        double scale;
        std::int64_t top;
    } rows[] = {{0, 1.7, 0}, {3, 1, 2406}, {2, 1.333, 2131}, {2, 1.5, 2396}};
    for (const auto& r : rows) {
        EXPECT_EQ(doc->getPageTop(r.page, r.scale), r.top) << r.page << " at " << r.scale;
        // getStartOfPageDistance takes its scale from the control, so the zoom must be set to the
        // row's scale for the two results to agree.
        control->zoom = r.scale;
        EXPECT_EQ(doc->getStartOfPageDistance(r.page), r.top) << r.page << " at " << r.scale;
    }
}

TEST_F(Geometry, TheScrollLengthOfPagesOrOfTheLongPage) {
    // A page holds 9 inches of text, 648 points, so 800 points need a second one. The length then
    // counts 792 + 10 for both pages, the last one included.
    paragraphs(40, 20);   // 800 points: two pages
    doc->compose();
    ASSERT_EQ(doc->getNumberOfPages(), 2);
    EXPECT_DOUBLE_EQ(doc->getTotalPageLength(), 2 * 802);
    control->mode = tv::FormattedTextInterface::ViewMode::Normal;
    // In this view the height comes from normalViewPageHeight and not from the 11-inch page: 10
    // inches are 720. At zoom 2 that part stays 720 and at 0.5 it falls to 360, while the part
    // added to it follows the zoom both ways, 144 * 2 and 144 * 0.5.
    doc->normalViewPageHeight = 10;
    control->zoom = 2;
    EXPECT_DOUBLE_EQ(doc->getTotalPageLength(), 720 + 288);
    control->zoom = 0.5;
    EXPECT_DOUBLE_EQ(doc->getTotalPageLength(), 360 + 72);
    doc->normalViewPageHeight = 0;
    EXPECT_EQ(doc->getPageHeightLength(), 0);
}

// Fault mended: a page of a million inches asked for a picture of tens of
// millions of pixels, and margins as high as the page left no text height.
TEST_F(Geometry, SettersHoldThePageAndLeaveHalfAnInchOfText) {
    // A width or height is held between 1 and 50 inches. A single margin gives way to the one
    // opposite: a top of 20 becomes 11 - 1 - 0.5 = 9.5 and the bottom stays 1. Two margins set
    // together share the loss: 6 and 6 on 8.5 inches become 4 and 4. A page 1 inch wide leaves
    // 0.25 for each side.
    struct Row {
        const char* name;
        std::function<void(tv::FTDocument&)> set;
        double width, height, left, right, top, bottom;
    } rows[] = {
        {"a huge page", [](tv::FTDocument& d) { d.setPageSize(1e6, 11); }, 50, 11, 1, 1, 1, 1},
        {"a page of nothing", [](tv::FTDocument& d) { d.setPageSize(0, -3); }, 1, 1, 0.25, 0.25, 0.25, 0.25},
        // No finite number counts 0, as a text that is no number reads: the
        // smallest page, its side margins shrunk to leave the text area.
        {"a page not finite", [](tv::FTDocument& d) { d.setPageSize(std::nan(""), 11); }, 1, 11, 0.25, 0.25, 1, 1},
        {"a margin not finite", [](tv::FTDocument& d) { d.setTopMargin(HUGE_VAL); }, 8.5, 11, 1, 1, 0, 1},
        {"a top margin eating the page", [](tv::FTDocument& d) { d.setTopMargin(20); }, 8.5, 11, 1, 1, 9.5, 1},
        {"margins together too wide", [](tv::FTDocument& d) { d.setMargins(6, 6, 1, 1); }, 8.5, 11, 4, 4, 1, 1},
        {"a negative margin", [](tv::FTDocument& d) { d.setLeftMargin(-2); }, 8.5, 11, 0, 1, 1, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Page first, then margins: setMargins fits the margins to the current page, so on the
        // 1-inch page of an earlier row they would be shrunk before the page grew back.
        doc->setPageSize(8.5, 11);
        doc->setMargins(1, 1, 1, 1);
        r.set(*doc);
        EXPECT_DOUBLE_EQ(doc->getPageWidth(), r.width);
        EXPECT_DOUBLE_EQ(doc->getPageHeight(), r.height);
        EXPECT_DOUBLE_EQ(doc->getLeftMargin(), r.left);
        EXPECT_DOUBLE_EQ(doc->getRightMargin(), r.right);
        EXPECT_DOUBLE_EQ(doc->getTopMargin(), r.top);
        EXPECT_DOUBLE_EQ(doc->getBottomMargin(), r.bottom);
        EXPECT_GE(doc->getMarginHeight(), 0.5 - 1e-9);
        EXPECT_GE(doc->getMarginWidth(), 0.5 - 1e-9);
    }
}

// Fault mended: margins shrunk to the page by arithmetic that rounds left
// the text area a unit in the last place short of half an inch, so that a
// check of the bound (the readers' fuzzing has one) failed.
TEST_F(Geometry, TheTextAreaIsNeverARoundingShortOfHalfAnInch) {
    // The rows push the margins past what the page can give: on a width of 1 inch there is 0.5
    // left for both sides, and 0.1 + 0.5 already exceeds it.
    struct Row {
        const char* name;
        std::function<void(tv::FTDocument&)> set;
    } rows[] = {
        {"both side margins shrunk", [](tv::FTDocument& d) { d.setPageSize(1, 11), d.setMargins(0.1, 0.5, 1, 1); }},
        {"both shrunk, other values", [](tv::FTDocument& d) { d.setPageSize(1, 11), d.setMargins(0.1, 4.9, 1, 1); }},
        {"one margin held beside the other",
         [](tv::FTDocument& d) { d.setPageSize(8.5, 11), d.setRightMargin(0.01), d.setLeftMargin(100); }},
        {"a page read with its margins",
         [](tv::FTDocument& d) {
             // clampPageSetup works on plain values and changes both in place. The results go
             // straight into the document's fields, past the setters, so the bound has to hold
             // from this call alone.
             tv::FTUtilities::DocumentMargins page{1, 1};
             tv::FTUtilities::DisplayMargins m{0.1, 0.8, 0.1, 0.9};
             tv::FTDocument::clampPageSetup(page, m);
             d.docMargins = page, d.margins = m;
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        doc->setPageSize(8.5, 11);
        doc->setMargins(1, 1, 1, 1);
        r.set(*doc);
        // Compared without a tolerance, unlike the test above, because a result one rounding step
        // below the bound must fail. The EXPECT_NEAR that follows shows that the row really
        // reached the bound and did not pass with room to spare.
        EXPECT_GE(doc->getMarginWidth(), tv::FTDocument::kMinTextAreaInches);
        EXPECT_GE(doc->getMarginHeight(), tv::FTDocument::kMinTextAreaInches);
        EXPECT_NEAR(std::min(doc->getMarginWidth(), doc->getMarginHeight()), 0.5, 1e-12);
    }
}

TEST_F(Geometry, OnlyTheFourMarginsAtOnceMarkTheParagraphsDirty) {
    // Composing leaves the document clean, so a dirty mark found afterwards comes from the setter.
    // The margins keep their value of 1 in both calls: setMargins marks the paragraphs even when
    // nothing changes.
    doc->compose();
    doc->setTopMargin(1);
    EXPECT_FALSE(doc->hasDirtyParagraphs());
    EXPECT_FALSE(p->isDirty());
    doc->setMargins(1, 1, 1, 1);
    EXPECT_TRUE(p->isDirty());
    EXPECT_TRUE(doc->hasDirtyParagraphs());
    doc->setPrintMarginOffsets(0.5, 0.5, 0.5, 0.5);
    EXPECT_DOUBLE_EQ(doc->printOffset.left + doc->printOffset.right + doc->printOffset.top + doc->printOffset.bottom, 0);
}

TEST_F(Geometry, TheClippingPageIsTheSizeTheViewNeeds) {
    ASSERT_TRUE(doc->getClippingPage());
    EXPECT_EQ(doc->getClippingPage()->size(), QSize(612, 792));
    control->zoom = 2;
    doc->adjustClippingPage();
    EXPECT_EQ(doc->getClippingPage()->size(), QSize(1224, 1584));

    // In this view the picture follows the display and not the page. Zoom 0.5 needs 800 / 0.5 by
    // 600 / 0.5 pixels, while zoom 2 keeps the display's 800 by 600 and does not shrink to 400 by
    // 300.
    control->mode = tv::FormattedTextInterface::ViewMode::Normal;
    control->displayWidth = 800;
    control->displayHeight = 600;
    control->zoom = 0.5;
    doc->adjustClippingPage();
    const auto* picture = doc->getClippingPage();
    EXPECT_EQ(picture->size(), QSize(1600, 1200));
    doc->adjustClippingPage();
    EXPECT_EQ(doc->getClippingPage(), picture);   // nothing changed: the same picture
    control->zoom = 2;
    doc->adjustClippingPage();
    EXPECT_EQ(doc->getClippingPage()->size(), QSize(800, 600));

    // A zoom no view needs is held to the pixel cap.
    pageView();
    // Uncapped, this would be 61200 by 79200 pixels, over 4.8 thousand million. The cap has to
    // shrink both sides alike, so the proportion of the page is checked as well.
    control->zoom = 100;
    doc->adjustClippingPage();
    const auto size = doc->getClippingPage()->size();
    // Widened before the multiplication, so that the product of two int sides cannot overflow.
    EXPECT_LE(std::int64_t(size.width()) * size.height(), tv::FTDocument::kMaxClippingPixels);
    EXPECT_NEAR(double(size.width()) / size.height(), 612.0 / 792, 0.01);
}

TEST_F(Geometry, ShadowColoursAreGradedFromTheLightenedBackground) {
    // The numbers follow (channel + 39) * (index + 1) / 8, cut to a whole number. Red 160 becomes
    // 199, which gives 24 at index 0, 99 at 3 and 174 at 6. The sum is held to 255 first: 250
    // gives 255 * 7 / 8 = 223.
    doc->computeBorderColors(fw::rgb(0xA0, 0xAD, 0xCD));
    const struct {
        std::int64_t index;
        int r, g, b;
    } rows[] = {{0, 24, 26, 30}, {3, 99, 106, 122}, {6, 174, 185, 213}};
    for (const auto& row : rows) {
        const auto c = doc->getPageBorderColor(row.index);
        EXPECT_EQ(c, fw::rgb(row.r, row.g, row.b, 172)) << row.index;
    }
    // The grades run from 0 to 6, so 7 is the first index past them and has to throw.
    EXPECT_THROW(doc->getPageBorderColor(7), fw::OutOfBoundsException);
    doc->computeBorderColors(fw::rgb(250, 250, 250));   // 289 held to 255
    EXPECT_EQ(doc->getPageBorderColor(6), fw::rgb(223, 223, 223, 172));
}

TEST_F(Geometry, AZoomChangeMarksEveryParagraphAndTellsTheItems) {
    paragraphs(3, 20);
    doc->compose();
    // The tests above write the zoom and call adjustClippingPage themselves. Here the one call has
    // to mark the paragraphs and resize the picture too.
    control->setScale(2, true);
    EXPECT_EQ(doc->dirtyIndexes(), (std::set<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(doc->getClippingPage()->size(), QSize(1224, 1584));
}

class DirtySet : public ::testing::Test, public tvtest::PagesKit {};

TEST_F(DirtySet, MarkingCleaningAndRescanning) {
    paragraphs(6, 20);
    doc->compose();
    ASSERT_FALSE(doc->hasDirtyParagraphs());
    // Six paragraphs have the indexes 0 to 5; the one before and the one after are ignored and do
    // not enter the set.
    doc->setDirtyParagraph(-1);
    doc->setDirtyParagraph(6);
    EXPECT_FALSE(doc->hasDirtyParagraphs());
    doc->setDirtyParagraph(2);
    // Marking twice leaves a single entry, so one cleaning is enough. Cleaning paragraph 4, which
    // is not in the set, changes nothing.
    doc->setDirtyParagraph(2);
    EXPECT_EQ(doc->getDirtyIndexes(), (std::vector<std::int64_t>{2}));
    doc->setCleanParagraph(2);
    doc->setCleanParagraph(4);
    EXPECT_FALSE(doc->hasDirtyParagraphs());

    doc->setDirtyParagraph(5);
    doc->markAllParagraphsDirty();
    EXPECT_EQ(doc->getDirtyIndexes(), (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5}));
    for (std::int64_t i = 0; i < 6; ++i)
        EXPECT_TRUE(doc->getParagraph(i)->isDirty());
    doc->compose();

    // The keys of shifted paragraphs come from their own flags again.
    doc->getParagraph(3)->makeDirty();
    // The set holds indexes while the flag belongs to the paragraph. With paragraph 0 gone, the
    // flagged paragraph 3 is at index 2, and the scan has to find it there.
    doc->removeParagraph(0);
    doc->scanForDirtyParagraphs();
    EXPECT_EQ(doc->getDirtyIndexes(), (std::vector<std::int64_t>{2}));
    doc->clearDirtyParagraphs();
    EXPECT_FALSE(doc->hasDirtyParagraphs());
}

TEST_F(DirtySet, TheSelectionsParagraphsOrTheCaretsAndIndexesFromAStart) {
    paragraphs(6, 20);
    doc->compose();
    // With nothing selected, the caret's paragraph is the one marked. The caret stays in 3 when
    // the range 1 to 2 is set below, yet 3 is not marked again: a selection takes precedence.
    doc->setInsertionPoint(std::int64_t(3), 0, false);
    doc->markDirtySelectedParagraphs();
    EXPECT_EQ(doc->getDirtyIndexes(), (std::vector<std::int64_t>{3}));
    doc->compose();
    doc->setSelectionRange(1, 0, 2, 1);
    doc->markDirtySelectedParagraphs();
    EXPECT_EQ(doc->getDirtyIndexes(), (std::vector<std::int64_t>{1, 2}));
    // Adds to the marks already there; 9 is past the last paragraph and is dropped.
    doc->markParagraphDirty(5);
    doc->markParagraphDirty(9);
    EXPECT_EQ(doc->getDirtyIndexes(), (std::vector<std::int64_t>{1, 2, 5}));

    for (std::int64_t i = 0; i < 6; ++i)
        doc->getParagraph(i)->setAbsoluteIndex(40 + i);
    // The indexes were set to 40 to 45 so that rewritten ones stand out. Renumbering from 2 gives
    // 2 to 5 and leaves 40 and 41, so a caller has to start at the first paragraph that moved.
    doc->updateParagraphIndexes(2);
    const std::int64_t expected[] = {40, 41, 2, 3, 4, 5};
    for (std::int64_t i = 0; i < 6; ++i)
        EXPECT_EQ(doc->getParagraph(i)->getAbsoluteIndex(), expected[i]);
    doc->updateParagraphIndexes(0);
}

} // namespace
