// The page view's pagination and the composition that drives it: slices
// that fit a text height of 648 points, page breaks, lines taller than a
// page, the pages rebuilt after a change, and the one long page of the
// other views.
#include <functional>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "PagesKit.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraphStyle.h"
#include "framework/core/TextMetrics.h"

namespace {

class Pagination : public ::testing::Test, public tvtest::PagesKit {};

TEST_F(Pagination, AParagraphFitsWhenItEndsExactlyAtTheFootOfTheText) {
    struct Row {
        const char* name;
        std::int64_t lastOfThirty;   // the size of the 30th one-line paragraph
        const char* slices;
    } rows[] = {
        {"600 + 48 is not more than 648: it stays whole", 20, "0:0-0@600"},
        {"at 601 it does not fit: the next page from its top", 21, "1:0-0@0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        doc->deleteAll();
        p = doc->getParagraph(0);
        p->clearItems(-1);
        pageView();
        paragraphs(29, 20);
        paragraph({row.lastOfThirty});
        const auto tall = paragraph({48});
        doc->compose();
        EXPECT_DOUBLE_EQ(doc->pageTextHeight(), 648);
        EXPECT_EQ(slices(*tall), QString::fromUtf8(row.slices));
    }
}

TEST_F(Pagination, APageBreakStartsTheNextPageWithoutItsSpaceBefore) {
    pageView();
    paragraphs(2, 20);
    auto broken = paragraph({20});
    broken->pa.edit().pageBreak = true;
    broken->pa.edit().beforeSpace = 0.5;
    broken->makeDirty();
    auto after = paragraph({20});
    doc->compose();
    EXPECT_EQ(slices(*broken), QStringLiteral("1:0-0@0"));
    // Its space before was not counted at the top of the page.
    EXPECT_EQ(slices(*after), QStringLiteral("1:0-0@20"));
    EXPECT_EQ(doc->getNumberOfPages(), 2);
    EXPECT_EQ(doc->getPage(1)->getParagraph(0)->getParent().get(), broken.get());
}

TEST_F(Pagination, ATallerParagraphIsSplitAndTheNextGoesOnBelowItsLastSlice) {
    pageView();
    paragraphs(30, 20);                                          // 600 points
    auto split = paragraph({20, 20, 20, 20});                    // two lines fit below 600
    auto next = paragraph({20});
    doc->compose();
    EXPECT_EQ(slices(*split), QStringLiteral("0:0-1@600 1:2-3@0"));
    EXPECT_EQ(slices(*next), QStringLiteral("1:0-0@40"));
    ASSERT_EQ(doc->getNumberOfPages(), 2);
    EXPECT_EQ(doc->getPage(1)->getParagraphCount(), 2);
}

// Fault mended: the lines after a line taller than a page got no slice and
// were never drawn, printed or hit; now each such line has a page of its
// own and the lines after it go on.
TEST_F(Pagination, LinesTallerThanAPageGetAPageOfTheirOwn) {
    pageView();
    auto firstTall = paragraph({700}, true);
    auto afterIt = paragraph({20});
    auto middleTall = paragraph({20, 700, 20});
    auto last = paragraph({20});
    doc->compose();
    EXPECT_EQ(slices(*firstTall), QStringLiteral("0:0-0@0"));
    EXPECT_EQ(slices(*afterIt), QStringLiteral("1:0-0@0"));
    EXPECT_EQ(slices(*middleTall), QStringLiteral("1:0-0@20 2:1-1@0 3:2-2@0"));
    EXPECT_EQ(slices(*last), QStringLiteral("3:0-0@20"));
    EXPECT_EQ(doc->getNumberOfPages(), 4);
    for (std::int64_t k = 0; k < doc->getNumberOfPages(); ++k)
        for (std::int64_t j = 0; j < doc->getPage(k)->getParagraphCount(); ++j)
            EXPECT_EQ(doc->getPage(k)->getParagraph(j)->getPage(), k);
}

class Recomposition : public ::testing::Test, public tvtest::PagesKit {
protected:
    // 50 pages of twelve paragraphs of three 18-point lines (54 points each).
    Recomposition() {
        pageView();
        for (int i = 0; i < 600; ++i)
            paragraph({18, 18, 18}, i == 0);
        doc->compose();
    }
    void retype(std::int64_t index, const QString& text) {
        const auto q = doc->getParagraph(index);
        q->getItem(0).as<tv::FTStyleRun>()->setText(text);
        q->makeDirty();
    }
};

TEST_F(Recomposition, AKeystrokeThatKeepsTheHeightComposesOneParagraphAndRebuildsTwoPagesEachSide) {
    ASSERT_EQ(doc->getNumberOfPages(), 50);
    ASSERT_EQ(doc->getParagraph(300)->getFirstProxyPage(), 25);
    // Emptied pages show which pages the composition fills again.
    for (const auto k : {22, 23, 25, 27, 28})
        doc->getPage(k)->clear();
    const auto composed = doc->composedParagraphCount();
    retype(300, QStringLiteral("ab"));
    doc->compose();
    EXPECT_EQ(doc->composedParagraphCount() - composed, 1);
    EXPECT_EQ(doc->getPage(22)->getParagraphCount(), 0);
    EXPECT_EQ(doc->getPage(28)->getParagraphCount(), 0);
    for (const auto k : {23, 25, 27})
        EXPECT_EQ(doc->getPage(k)->getParagraphCount(), 12) << k;
    EXPECT_FALSE(doc->hasDirtyParagraphs());
}

TEST_F(Recomposition, ANewLineRecutsFromTheChangedParagraphToTheEnd) {
    doc->getPage(40)->clear();
    auto q = doc->getParagraph(300);
    q->appendItem(fw::Ref<tv::FTSoftReturn>::make(control, true));
    auto more = fw::Ref<tv::FTStyleRun>::make(control, QStringLiteral("b"), true);
    more->setFontSize(18);
    q->appendItem(more);
    q->updatePositions(true);
    q->makeDirty();
    doc->compose();
    EXPECT_EQ(q->getLineCount(), 4);
    EXPECT_GT(doc->getPage(40)->getParagraphCount(), 0);
    expectConsistentPages();
}

// A line more or less in one paragraph moves what follows it until a page's
// foot has room enough to take up the difference; from there on nothing is
// cut again, and the pages come out as a layout of the whole document does:
// the same slices on the same pages at the same places, the pages holding
// them in order, as many pages.
TEST(Resettling, PagesPastWhereTheCuttingSettlesKeepTheirSlices) {
    struct Row {
        const char* name;
        bool varied;                       // first lines of 20 to 50 points, else all of 18
        std::vector<std::int64_t> lines;   // the changed paragraph's lines after the change
        std::optional<bool> settles;       // the last page is not filled again (unset: either)
        int breakEvery = 0;                // a page break before every so many paragraphs after it
    };
    const Row rows[] = {
        {"a line more, taken up at a page's foot", true, {18, 18, 18, 18}, true},
        {"a line less", true, {18, 18}, std::nullopt},
        {"a tall line more", true, {18, 18, 18, 200}, std::nullopt},
        {"pages that are all full: every foot moves", false, {18, 18, 18, 18}, false},
        {"pages that are all full, a line less", false, {18, 18}, std::nullopt},
        {"pages that are all full, a tall line more", false, {18, 18, 18, 200}, std::nullopt},
        {"pages that are all full, a line taller than a page", false, {18, 700, 18}, std::nullopt},
        {"page breaks further on stop the moves", false, {18, 18, 18, 18}, std::nullopt, 37},
        {"page breaks and a line less", true, {18}, std::nullopt, 23},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        struct Kit : tvtest::PagesKit {
            using PagesKit::control;
            using PagesKit::doc;
            using PagesKit::expectConsistentPages;
            using PagesKit::pageView;
            using PagesKit::paragraph;
            using PagesKit::slices;
        } kit;
        kit.pageView();
        // First lines of 20 to 50 points leave different room at the
        // pages' feet.
        for (int i = 0; i < 240; ++i)
            kit.paragraph({18, 18, 18}, i == 0);
        for (int i = 0; i < 240 && row.varied; ++i) {
            const auto q = kit.doc->getParagraph(i);
            q->getItem(0).as<tv::FTStyleRun>()->setFontSize(20 + (i * 7) % 31);
            q->makeDirty();
        }
        for (int i = 31; row.breakEvery > 0 && i < 240; i += row.breakEvery) {
            kit.doc->getParagraph(i)->pa.edit().pageBreak = true;
            kit.doc->getParagraph(i)->makeDirty();
        }
        kit.doc->compose();
        // An emptied last page shows whether the composition fills it again.
        const auto lastPage = kit.doc->getPage(kit.doc->getNumberOfPages() - 1);
        const auto held = lastPage->getParagraphCount();
        // Its slices made first, placed as the layout placed them: the test
        // takes them away and gives them back.
        for (std::int64_t j = 0; j < held; ++j)
            lastPage->getParagraph(j);
        lastPage->clear();
        const auto q = kit.doc->getParagraph(30);
        q->clearItems(-1);
        bool any = false;
        for (const auto size : row.lines) {
            if (any)
                q->appendItem(fw::Ref<tv::FTSoftReturn>::make(kit.control, true));
            auto r = fw::Ref<tv::FTStyleRun>::make(kit.control, QStringLiteral("a"), true);
            r->setFontSize(size);
            q->appendItem(r);
            any = true;
        }
        q->updatePositions(true);
        q->makeDirty();
        kit.doc->compose();
        if (row.settles) {
            EXPECT_EQ(lastPage->getParagraphCount(), *row.settles ? 0 : held);
        }
        // Left alone, the emptied page gets back what the test took.
        if (lastPage->getParagraphCount() == 0)
            for (std::int64_t i = 0; i < kit.doc->getParagraphCount(); ++i)
                for (const auto& s : kit.doc->getParagraph(i)->proxies())
                    if (s->getPage() == lastPage->getAbsolutePage())
                        lastPage->addProxy(s);
        // What the pages answer: their slices, in order, each at its place
        // for the hit tests.
        const auto layout = [&] {
            QStringList out;
            for (std::int64_t i = 0; i < kit.doc->getParagraphCount(); ++i)
                out << kit.slices(*kit.doc->getParagraph(i));
            for (std::int64_t k = 0; k < kit.doc->getNumberOfPages(); ++k) {
                QStringList page;
                for (std::int64_t j = 0; j < kit.doc->getPage(k)->getParagraphCount(); ++j)
                    if (const auto s = kit.doc->getPage(k)->getParagraph(j))
                    page << QStringLiteral("%1/%2@%3")
                                .arg(s->getParent()->getAbsoluteIndex())
                                .arg(s->getLineStart())
                                .arg(s->getYPosition());
                out << QStringLiteral("page %1: %2").arg(k).arg(page.join(QLatin1Char(' ')));
            }
            return out;
        };
        const auto cut = layout();
        kit.expectConsistentPages();
        kit.doc->markAllPagesDirty();
        kit.doc->compose();
        const auto whole = layout();
        ASSERT_EQ(cut.size(), whole.size());
        for (qsizetype i = 0; i < cut.size(); ++i)
            EXPECT_EQ(cut[i], whole[i]) << i;
        kit.expectConsistentPages();
    }
}

TEST_F(Recomposition, RemovingTextDropsTheSurplusPagesFromTheEnd) {
    while (doc->getParagraphCount() > 13)
        doc->removeParagraph(doc->getParagraphCount() - 1);
    doc->markAllPagesDirty();
    doc->compose();
    EXPECT_EQ(doc->getNumberOfPages(), 2);
    expectConsistentPages();
}

// Fault mended: a paragraph removed without marking anything left a gap
// in the pages (only the control's update knew to lay out all pages).
TEST_F(Recomposition, ARemovedParagraphLeavesNoGapWhoeverRemovedIt) {
    doc->removeParagraph(100);
    doc->compose();
    expectConsistentPages();
    EXPECT_EQ(doc->getPage(8)->getParagraphCount(), 12);
    control->mode = tv::FormattedTextInterface::ViewMode::Normal;
    doc->markAllParagraphsDirty();
    doc->compose();
    doc->removeParagraph(5);
    doc->compose();
    EXPECT_EQ(doc->getPage(0)->getParagraphCount(), doc->getParagraphCount());
}

TEST_F(Recomposition, ASwitchOfViewLaysTheDocumentOutForTheNewView) {
    control->mode = tv::FormattedTextInterface::ViewMode::Normal;
    doc->compose();
    ASSERT_EQ(doc->getNumberOfPages(), 1);
    EXPECT_EQ(doc->getPage(0)->getParagraphCount(), 600);
    pageView();
    doc->compose();
    EXPECT_EQ(doc->getNumberOfPages(), 50);
    expectConsistentPages();
}

// Fault mended: the dirty keys are indexes and were not shifted when a
// paragraph came before them; the paragraph marked went uncomposed.
TEST_F(Recomposition, AParagraphMarkedBeforeAnInsertionIsStillComposed) {
    retype(10, QStringLiteral("abc"));
    doc->insertNewParagraph();
    ASSERT_TRUE(doc->getParagraph(11)->isDirty());
    doc->markAllPagesDirty();
    doc->compose();
    EXPECT_FALSE(doc->getParagraph(11)->isDirty());
    EXPECT_EQ(doc->getParagraph(11)->getLine(0)->getText(), QStringLiteral("abc\v"));
    expectConsistentPages();
}

// Composition looks at the paragraphs' own flags only from where the list
// last changed: every way a paragraph ends up dirty without its key in the
// set still has it composed by the next composition, and a composition
// leaves no paragraph dirty.
TEST_F(Recomposition, AParagraphDirtyWithoutItsKeyIsComposedWhereverItStands) {
    struct Row {
        const char* name;
        std::function<void(tv::FTDocument&)> change;
        std::int64_t retyped;   // where the retyped paragraph stands afterwards
    } rows[] = {
        {"a paragraph inserted at the start", [](tv::FTDocument& d) { d.insertNewParagraph(); }, 451},
        {"a paragraph removed before it", [](tv::FTDocument& d) { d.removeParagraph(3); }, 449},
        {"a paragraph added after it", [](tv::FTDocument& d) { d.addNewParagraph(d.getParagraph(200)); },
         451},
        {"a paragraph removed after it", [](tv::FTDocument& d) { d.removeParagraph(599); }, 450},
        {"its key taken away, another one set",
         [](tv::FTDocument& d) {
             d.setCleanParagraph(450);
             d.setDirtyParagraph(20);
         },
         450},
        {"every key taken away, another one set",
         [](tv::FTDocument& d) {
             d.clearDirtyParagraphs();
             d.setDirtyParagraph(590);
         },
         450},
        {"a copy appended at the end",
         [](tv::FTDocument& d) { d.insertParagraph(d.getParagraph(7), 0); }, 450},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        retype(450, QStringLiteral("abc"));
        row.change(*doc);
        ASSERT_TRUE(doc->getParagraph(row.retyped)->isDirty());
        doc->compose();
        for (std::int64_t i = 0; i < doc->getParagraphCount(); ++i)
            ASSERT_FALSE(doc->getParagraph(i)->isDirty()) << i;
        EXPECT_EQ(doc->getParagraph(row.retyped)->getLine(0)->getText(), QStringLiteral("abc\v"));
        EXPECT_FALSE(doc->hasDirtyParagraphs());
        expectConsistentPages();
    }
}

class StripLayout : public ::testing::Test, public tvtest::PagesKit {};

TEST_F(StripLayout, OneLongPageOfEveryParagraphsFirstSlice) {
    paragraphs(5, 20);
    control->zoom = 1.5;
    doc->compose();
    EXPECT_DOUBLE_EQ(control->zoom, 1.5);   // the user's zoom is back
    ASSERT_EQ(doc->getNumberOfPages(), 1);
    const auto page = doc->getPage(0);
    ASSERT_EQ(page->getParagraphCount(), 5);
    for (std::int64_t i = 0; i < 5; ++i) {
        const auto s = page->getParagraph(i);
        EXPECT_EQ(s.get(), doc->getParagraph(i)->getProxyItem(0).get());
        EXPECT_EQ(s->getComposePosition(), -1);
        EXPECT_EQ(s->getPage(), 0);
    }
    EXPECT_DOUBLE_EQ(doc->normalViewPageHeight, 100.0 / 72);

    // Nothing dirty: the page and its slices stay.
    const auto first = page->getParagraph(0);
    doc->compose();
    EXPECT_EQ(doc->getPage(0).get(), page.get());
    EXPECT_EQ(doc->getPage(0)->getParagraph(0).get(), first.get());
}

TEST_F(StripLayout, CompositionReportsTheRangeAndWhetherHeightsChanged) {
    paragraphs(3, 20);
    doc->compose();
    std::int64_t first = -5, last = -5;
    bool changed = true;
    doc->composeParagraphs(first, last, changed);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
    EXPECT_FALSE(changed);

    doc->getParagraph(2)->getItem(0).as<tv::FTStyleRun>()->setFontSize(30);
    doc->getParagraph(2)->makeDirty();
    doc->setDirtyParagraph(1);
    doc->composeParagraphs(first, last, changed);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 2);
    EXPECT_TRUE(changed);
}

TEST_F(StripLayout, ACompositionThatChangesThePageCountRedrawsTheBackground) {
    paragraphs(40, 20);
    pageView();
    doc->markAllParagraphsDirty();
    const auto before = control->invalidateCount;
    doc->compose();
    EXPECT_EQ(doc->getNumberOfPages(), 2);
    EXPECT_EQ(control->invalidateCount, before + 1);
    doc->getParagraph(3)->makeDirty();
    doc->compose();
    EXPECT_EQ(control->invalidateCount, before + 1);
}

TEST_F(StripLayout, AFirstParagraphWithAPageBreakGetsAnEmptyOneBeforeIt) {
    paragraphs(2, 20);
    pageView();
    p->pa.edit().pageBreak = true;
    p->makeDirty();
    doc->compose();
    ASSERT_EQ(doc->getParagraphCount(), 3);
    EXPECT_EQ(doc->getParagraph(1).get(), p.get());
    EXPECT_EQ(p->getFirstProxyPage(), 1);
}

// The fixed metrics make every figure exact; a real font must give sane
// lines and pages too.
TEST_F(StripLayout, ARealFontGivesSaneLinesAndPages) {
    const fw::QtTextMetrics qt;
    const fw::ScopedTextMetrics use(qt);
    pageView();
    setWrap(6.5 * 72);
    const QString words = QStringLiteral("people construe a topic through the constructs they use and the grid ");
    for (int i = 0; i < 40; ++i) {
        auto q = i == 0 ? p : doc->addNewParagraph({});
        q->clearItems(-1);
        auto r = fw::Ref<tv::FTStyleRun>::make(control, words.repeated(6 + i % 5), true);
        r->setFont(QStringLiteral("DejaVu Sans"));
        r->setFontSize(12);
        q->appendItem(r);
        q->updatePositions(true);
        q->makeDirty();
    }
    doc->compose();
    const double wrap = p->getWrapWidth();
    std::int64_t lines = 0;
    for (std::int64_t i = 0; i < doc->getParagraphCount(); ++i) {
        const auto q = doc->getParagraph(i);
        EXPECT_GE(q->getLineCount(), 4) << i;
        for (std::int64_t k = 0; k < q->getLineCount(); ++k, ++lines) {
            const auto line = q->getLine(k);
            EXPECT_GT(line->getAscent(1), 6) << i << ":" << k;
            EXPECT_LT(line->getAscent(1), line->getHeight(1)) << i << ":" << k;
            EXPECT_GE(line->getHeight(1), 12) << i << ":" << k;
            EXPECT_LE(line->getHeight(1), 20) << i << ":" << k;
            // A line may end in its gap's spaces, which hang past the width.
            const QString text = line->getText();
            auto n = text.size();
            while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
                --n;
            EXPECT_LE(line->getOffsetWidth(n, 1), wrap + 0.5) << i << ":" << k;
        }
    }
    // 648 points of text a page at 12 to 20 points a line.
    EXPECT_GE(doc->getNumberOfPages(), lines / 54);
    EXPECT_LE(doc->getNumberOfPages(), lines / 32 + 1);
    expectConsistentPages();
}

TEST_F(StripLayout, ADisposedDocumentHasNothingToLayOut) {
    paragraphs(3, 20);
    doc->dispose();
    EXPECT_NO_THROW(doc->compose());
    EXPECT_NO_THROW(doc->composePartial());
    EXPECT_EQ(doc->getNumberOfPages(), 0);
}

class NewPages : public ::testing::Test, public tvtest::PagesKit {};

TEST_F(NewPages, AddNewPageClearsAnExistingPageOrAppendsOne) {
    doc->clearPages();
    auto own = tv::FTPage::make(control);
    control->newPage = [&] { return own; };
    const auto asked = control->newPageCount;
    const auto first = doc->addNewPage(0, false);
    EXPECT_EQ(first.get(), own.get());   // the host's page
    EXPECT_EQ(control->newPageCount, asked + 1);
    control->newPage = nullptr;
    const auto appended = doc->addNewPage(7, false);
    ASSERT_EQ(doc->getNumberOfPages(), 2);
    EXPECT_EQ(appended->getAbsolutePage(), 1);   // the next index, whatever was asked
    appended->addProxy(p->getProxyItem(0));
    const auto again = doc->addNewPage(1, true);
    EXPECT_EQ(again.get(), appended.get());
    EXPECT_EQ(again->getParagraphCount(), 0);
    EXPECT_EQ(doc->getNumberOfPages(), 2);
}

} // namespace
