// A page of the layout: the block table of the long page, its lookups, the
// page's offsets and line ids, and the document's page lookups.
#include <gtest/gtest.h>

#include "PagesKit.h"
#include "richtext/FTInsertionOffset.h"

namespace {

// Each test gets a newly composed document with 60 paragraphs on page 0, so paragraph i starts 20
// x i points down and the whole is 1200 high.
class LongPage : public ::testing::Test, public tvtest::PagesKit {
protected:
    // 60 one-line paragraphs of 20 points on the one long page.
    LongPage() {
        paragraphs(60, 20);
        doc->compose();
        page = doc->getPage(0);
    }
    fw::Ref<tv::FTPage> page;
};

TEST_F(LongPage, TheBlockTableHoldsTheHeightsOfEachFullBlockOf25) {
    EXPECT_DOUBLE_EQ(page->computePositions(), 1200);
    // The entries are block heights, not running totals: a leading 0, then 25 x 20 = 500 for each
    // full block. The last ten paragraphs have no entry, though their 200 points are in the
    // returned 1200.
    EXPECT_EQ(page->positions(), (std::vector<std::int64_t>{0, 500, 500}));
    for (const std::int64_t j : {0, 1, 30, 59})
        EXPECT_DOUBLE_EQ(page->getParagraph(j)->getYPosition(), 72 + 20.0 * double(j)) << j;
}

TEST_F(LongPage, LookupsStartAtTheBlockThatHoldsThePlace) {
    const struct {
        std::int64_t y, slot;
        double top;
    } slotRows[] = {{499, 0, 0}, {500, 1, 500}, {1100, 2, 1000}};
    // A place on a block border belongs to the lower block: 499 is in slot 0, 500 in slot 1. The
    // slot's top is the sum of the entries up to it, so 1100 gives 0 + 500 + 500 = 1000.
    for (const auto& r : slotRows) {
        double top = -1;
        EXPECT_EQ(page->findPositionSlot(r.y, top), r.slot) << r.y;
        EXPECT_DOUBLE_EQ(top, r.top) << r.y;
    }
    const struct {
        std::int64_t y, index;
    } indexes[] = {{30, 1}, {40, 1}, {0, 0}, {500, 24}, {5000, 59}};
    // Here a border goes to the paragraph above, unlike the slots: 500 gives 24, although slot 1
    // begins with paragraph 25. A place below everything gives the last paragraph.
    for (const auto& r : indexes)
        EXPECT_EQ(page->findParagraphIndex(r.y), r.index) << r.y;
    const struct {
        std::int64_t index, y;
    } tops[] = {{0, 0}, {25, 500}, {30, 600}};
    for (const auto& r : tops)
        EXPECT_EQ(page->findParagraphPosition(r.index), r.y) << r.index;
    EXPECT_THROW(page->findParagraphPosition(80), fw::OutOfBoundsException);
}

TEST_F(LongPage, HitsOutsideTheDrawnRangeAreSearchedFromItsEdges) {
    // Paragraphs 3 and 40 lie on either side of the drawn range, so those hits must be found
    // outside it. The strip ends at 72 + 1200 = 1272, so 1322 hits nothing.
    page->startParagraphNormalMode = 10;
    page->endParagraphNormalMode = 20;
    // y as placed: the top margin of 72 plus 20 a slice.
    EXPECT_EQ(page->findParagraph(0, 72 + 15 * 20 + 5, 1, true).get(), page->getParagraph(15).get());
    EXPECT_EQ(page->findParagraph(0, 72 + 3 * 20 + 5, 1, true).get(), page->getParagraph(3).get());
    EXPECT_EQ(page->findParagraph(0, 72 + 40 * 20 + 5, 1, true).get(), page->getParagraph(40).get());
    EXPECT_FALSE(page->findParagraph(0, 72 + 60 * 20 + 50, 1, true));
    page->endParagraphNormalMode = 90;   // the strip shrank since it was drawn
    // An end index beyond the last paragraph, 59, gives no hit at all, even at 100, which lies on
    // paragraph 1 (92 to 112).
    EXPECT_FALSE(page->findParagraph(0, 100, 1, true));

    page->startParagraphNormalMode = 3;
    page->endParagraphNormalMode = 12;
    doc->markAllVisibleParagraphsDirty(0, 0);
    std::vector<std::int64_t> marked;
    for (std::int64_t i = 3; i <= 12; ++i)
        marked.push_back(i);
    EXPECT_EQ(doc->getDirtyIndexes(), marked);
}

TEST_F(LongPage, SmallAndEmptyPages) {
    auto small = tv::FTPage::make(control);
    EXPECT_DOUBLE_EQ(small->computePositions(), 0);
    EXPECT_EQ(small->positions(), (std::vector<std::int64_t>{0}));
    // Index 0 comes back although the page has no paragraph, so a caller must check the count
    // before using it.
    EXPECT_EQ(small->findParagraphIndex(30), 0);
    EXPECT_FALSE(small->findParagraph(0, 0, 1, true));
    EXPECT_EQ(small->getFirstLineId(), -1);
    EXPECT_EQ(small->getPageLineCount(), 0);
    EXPECT_FALSE(small->isPointAfterParagraphs(10));
    EXPECT_FALSE(small->isPointBeforeParagraphs(10));
    EXPECT_THROW(small->getBeginOffset(), fw::OutOfBoundsException);
    for (std::int64_t i = 0; i < 25; ++i)
        small->addProxy(page->getParagraph(i));
    small->computePositions();
    // Exactly 25 paragraphs still give the single entry: a full block at the very end of a page
    // adds nothing to the table.
    EXPECT_EQ(small->positions(), (std::vector<std::int64_t>{0}));
    const auto id = small->getParagraph(3)->getProxyId();
    small->removeProxy(-4);
    EXPECT_EQ(small->getParagraphCount(), 25);
    small->removeProxy(id);
    EXPECT_EQ(small->getParagraphCount(), 24);
}

class PageLookups : public ::testing::Test, public tvtest::PagesKit {
protected:
    PageLookups() {
        pageView();
        control->vScrollbar = true;
        control->vScrollMax = 1'000'000;
    }
};

TEST_F(PageLookups, ThePageAtAPlaceAndWhetherItShows) {
    // The page step is the zoomed page height cut to a whole number, plus a gap of 10 that is not
    // zoomed. At zoom 1 it is 792 + 10 = 802; at 1.333 it is 1055 + 10 = 1065, so 2130 is exactly
    // where page 2 begins.
    const struct {
        double zoom;
        std::int64_t y, page;
    } rows[] = {{1, 0, 0}, {1, 801, 0}, {1, 802, 1}, {1, 2500, 3}, {1.333, 2130, 2}};
    for (const auto& r : rows) {
        control->zoom = r.zoom;
        EXPECT_EQ(doc->findVisiblePage(r.y), r.page) << r.y << " at " << r.zoom;
    }
    control->zoom = 1;
    // Scrolling down makes the display position negative: -850 with a height of 600 shows 850 to
    // 1450. Page 0 ends at 792, page 1 runs from 802 to 1594 and page 2 starts at 1604.
    EXPECT_FALSE(doc->isPageVisible(0, -850, 600));
    EXPECT_TRUE(doc->isPageVisible(1, -850, 600));
    EXPECT_FALSE(doc->isPageVisible(2, -850, 600));
    control->mode = tv::FormattedTextInterface::ViewMode::Normal;
    EXPECT_EQ(doc->findVisiblePage(5000), 0);
    EXPECT_TRUE(doc->isPageVisible(0, -5000, 600));
    EXPECT_FALSE(doc->isPageVisible(1, -5000, 600));
}

TEST_F(PageLookups, MovingToAPageSetsTheScrollBarNoFurtherThanItsMaximum) {
    paragraphs(100, 20);
    doc->compose();
    control->zoom = 2;
    doc->moveToPage(1);
    EXPECT_EQ(control->vScrollValue, 1594);
    doc->moveToPage(0);
    EXPECT_EQ(control->vScrollValue, 0);
    control->vScrollMax = 3000;
    // One past the last page is accepted here; its place is far beyond 3000, so the value stops at
    // the maximum.
    doc->moveToPage(doc->getNumberOfPages());
    EXPECT_EQ(control->vScrollValue, 3000);
    EXPECT_FALSE(doc->getPage(-1));
    EXPECT_FALSE(doc->getPage(doc->getNumberOfPages()));
    control->vScrollbar = false;
    EXPECT_THROW(doc->moveToPage(1), fw::NilObjectException);
}

// Fault mended: a line on no page searched for answered 0, the first page.
TEST_F(PageLookups, ThePageOfTheLineHoldingAnOffset) {
    paragraph({20, 20, 20}, true);
    for (int i = 0; i < 30; ++i)
        paragraph({20, 20, 20, 20, 20});
    doc->compose();
    // Must hold before going on, since page 2 is dereferenced below.
    ASSERT_GE(doc->getNumberOfPages(), 3);
    const auto slice = doc->getPage(2)->getParagraph(1);
    const auto q = slice->getParent();
    // The length of the lines before the slice, plus one, is the position of the slice's first
    // character, counted from 1.
    const auto offset = q->getLineLength(0, slice->getLineStart() - 1) + 1;
    EXPECT_EQ(doc->findParagraphPage(q.get(), offset, false, -1), 2);
    EXPECT_EQ(doc->findParagraphPage(q.get(), offset, false, 2), 2);
    // The last argument narrows the search, and -1 leaves it open. A failed search answers -1,
    // which cannot be mistaken for page 0.
    EXPECT_EQ(doc->findParagraphPage(q.get(), offset, false, 5), -1);
    EXPECT_THROW(doc->findParagraphPage(nullptr, 0, false, -1), fw::NilObjectException);
}

TEST_F(PageLookups, WhereComposingAPageStarts) {
    // The pages of each paragraph's slices.
    const std::vector<std::vector<std::int64_t>> pagesOf = {{0}, {0}, {1}, {1, 2}, {2, 3}, {3}, {3}, {4}, {4}, {4}};
    paragraphs(10, 20);
    for (std::size_t i = 0; i < pagesOf.size(); ++i) {
        auto q = doc->getParagraph(std::int64_t(i));
        // The slices are set by hand and compose() is not called, so the table above alone decides
        // the answers.
        q->clearProxies(-1);
        for (const auto k : pagesOf[i])
            q->addPartialProxy(k, 0, 0, 0);
    }
    // The answer is the paragraph before the first one with a slice on the page, but not below 0.
    // Page 3 first shows paragraph 4, hence 3; page 5 has no slices, hence the last paragraph, 9.
    EXPECT_EQ(doc->findStartParagraph(3), 3);   // paragraphs 4 (continued), 5 and 6
    EXPECT_EQ(doc->findStartParagraph(0), 0);
    EXPECT_EQ(doc->findStartParagraph(5), 9);
    EXPECT_EQ(doc->findStartParagraph(2), 2);
}

TEST_F(PageLookups, HowFarDownAParagraphStarts) {
    paragraphs(3, 20);
    doc->compose();
    doc->getParagraph(0)->height = 30.7;
    doc->getParagraph(1)->height = 20.6;
    EXPECT_EQ(doc->findParagraphHeightOffset(doc->getParagraph(0)->getId()), 0);
    // Each height is cut to a whole number before adding: 30 + 20 = 50, where the plain sum would
    // be 51.3.
    EXPECT_EQ(doc->findParagraphHeightOffset(doc->getParagraph(2)->getId()), 50);
    EXPECT_EQ(doc->findParagraphHeightOffset(-77), -1);
}

TEST_F(PageLookups, TheParagraphsOnScreenWidenedByTheCounts) {
    paragraphs(320, 20);   // ten pages of 32 paragraphs
    doc->compose();
    ASSERT_EQ(doc->getNumberOfPages(), 10);
    const struct {
        std::int64_t y, firstPage, lastPage;
    } rows[] = {{4 * 802 + 500, 3, 6}, {0, 0, 1}, {9 * 802 - 200, 7, 9}};   // pages 4 and 5; 0; 8 and 9
    for (const auto& r : rows) {
        // Composing again clears the marks of the previous row, which would otherwise mix with
        // this one's.
        doc->compose();
        control->yDisplayPosition = -r.y;
        control->displayHeight = 600;
        doc->markAllVisibleParagraphsDirty(1, 1);
        const auto dirty = doc->getDirtyIndexes();
        ASSERT_FALSE(dirty.empty());
        // findStartParagraph() answers one paragraph early except on page 0, so 1 is added to
        // reach the page's own first paragraph: page 3 starts at 96 and the call gives 95.
        EXPECT_EQ(dirty.front(), doc->findStartParagraph(r.firstPage) + (r.firstPage > 0 ? 1 : 0)) << r.y;
        EXPECT_EQ(doc->getParagraph(dirty.back())->getLastProxyPage(), r.lastPage) << r.y;
    }
}

TEST_F(PageLookups, ThePagesOffsetsAndFirstLine) {
    // Lines of 10, 12 and 8 characters; the first two end page 0.
    paragraphs(31, 20);   // 620 points
    auto q = paragraph({});
    q->clearItems(-1);
    q->appendItem(fw::Ref<tv::FTStyleRun>::make(control, QStringLiteral("aaaaaaaaa"), true));
    q->appendItem(fw::Ref<tv::FTSoftReturn>::make(control, true));
    q->appendItem(fw::Ref<tv::FTStyleRun>::make(control, QStringLiteral("bbbbbbbbbbb"), true));
    q->appendItem(fw::Ref<tv::FTSoftReturn>::make(control, true));
    q->appendItem(fw::Ref<tv::FTStyleRun>::make(control, QStringLiteral("cccccccc"), true));
    q->updatePositions(true);
    q->makeDirty();
    doc->compose();
    ASSERT_EQ(q->getLineCount(), 3);
    ASSERT_EQ(tvtest::PagesKit::slices(*q), QStringLiteral("0:0-1@620 1:2-2@0"));
    // A soft return counts as one character, so page 0 holds 10 + 12 = 22 of them, offsets 0 to
    // 21. Page 1 starts at 22 and ends at 30, after the last character.
    EXPECT_EQ(doc->getPage(0)->getEndOffset()->offset, 21);
    EXPECT_EQ(doc->getPage(1)->getBeginOffset()->offset, 22);
    EXPECT_EQ(doc->getPage(1)->getEndOffset()->offset, 30);
    EXPECT_EQ(doc->getPage(0)->getBeginOffset()->offset, 0);
    EXPECT_EQ(doc->getPage(1)->getFirstLineId(), q->getLine(2)->getId());
    doc->getPage(1)->setInsertionPointToEnd(true);
    EXPECT_EQ(doc->getInsertionOffset()->offset, 22);
    EXPECT_EQ(doc->getInsertionOffset()->paragraph, q->getAbsoluteIndex());
    // 31 single lines and the first two of the split paragraph; its third line counts on page 1.
    EXPECT_EQ(doc->getPage(0)->getPageLineCount(), 33);
}

} // namespace
