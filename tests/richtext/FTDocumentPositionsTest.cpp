// The document's point searches on composed pages (the caret's, the
// character's and the logging twin), placing the caret at a point, the
// offset at a column of a line, and paragraph lookups by id.
#include <gtest/gtest.h>

#include "PagesKit.h"
#include "support/PaintKit.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"
#include "util/VersionU.h"

namespace {

// Every point lies on the page the test names, at the point's own place.
class PageHitControl : public tv::HeadlessTextControl {
public:
    std::int64_t pointPage = 0;
    void convertDisplayToPageCoordinates(std::int64_t x, std::int64_t y, std::int64_t& page, std::int64_t& outX,
                                         std::int64_t& outY) const override {
        page = pointPage, outX = x, outY = y;
    }
};

fw::Ref<PageHitControl> makePageHitControl() {
    auto c = fw::Ref<PageHitControl>::make();
    c->document = fw::Ref<tv::FTDocument>::make();
    c->document->Constructor(c);
    c->document->init();
    return c;
}

class HitTests : public ::testing::Test, public tvtest::PagesKit {
protected:
    fw::Ref<PageHitControl> paged = makePageHitControl();

    HitTests() {
        bind(paged);
        setWrap(600);
        doc->docMargins.pageHeight = 11;
        pageView();
    }
    void TearDown() override { tv::VersionU::vTrace = TAVRO_TRACE; }
    // Composed and drawn, so the slices know where they lie.
    void layOut() {
        doc->compose();
        tvtest::RecordingGraphics g;
        for (std::int64_t k = 0; k < doc->getNumberOfPages(); ++k)
            doc->drawPage(g, k, false, 1);
    }
    // A point in the right half of the character of line `line` of the
    // slice (so the character counts as left of it).
    void pointOn(const tv::FTParagraphProxy& slice, std::int64_t line, std::int64_t& x, std::int64_t& y) const {
        x = std::int64_t(slice.getXPosition()) + 4;
        y = std::int64_t(slice.getYPosition()) + 10 * (line - slice.getLineStart()) + 3;
    }
    static QString dump(const fw::Ref<tv::FTInsertionOffset>& at) { return at ? at->dump() : QStringLiteral("nil"); }
};

// A paragraph of 70 lines of 10 points runs from page 0 onto page 1: a
// line holds one letter and a soft return, so line i starts at offset 2i.
TEST_F(HitTests, ContinuedSliceAnswersTheSameOffsetToBothSearches) {
    const auto q = paragraph(std::initializer_list<std::int64_t>{}, true);
    q->clearItems(-1);
    for (int i = 0; i < 70; ++i) {
        if (i > 0)
            q->appendItem(fw::Ref<tv::FTSoftReturn>::make(control, true));
        auto r = fw::Ref<tv::FTStyleRun>::make(control, QStringLiteral("a"), true);
        r->setFontSize(10);
        q->appendItem(r);
    }
    q->updatePositions(true);
    q->makeDirty();
    layOut();
    ASSERT_EQ(doc->getNumberOfPages(), 2);
    const auto first = doc->getPage(0)->getParagraph(0);
    const auto continued = doc->getPage(1)->getParagraph(0);
    ASSERT_TRUE(first && continued);
    ASSERT_GT(continued->getLineStart(), 0);
    const auto line = continued->getLineStart() + 2;
    std::int64_t x = 0, y = 0;
    pointOn(*continued, line, x, y);
    paged->pointPage = 1;
    const auto expected = QStringLiteral("(0, %1, False)").arg(2 * line + 1);
    EXPECT_EQ(dump(doc->findInsertionOffset(x, y)), expected);
    EXPECT_EQ(dump(doc->findInsertionOffsetLog(x, y)), expected);
    // Two characters short before: the continued slice was counted from the wrong line.
    EXPECT_EQ(dump(doc->findCharacterOffset(x, y)), expected);
    pointOn(*first, 3, x, y);
    paged->pointPage = 0;
    EXPECT_EQ(dump(doc->findInsertionOffset(x, y)), QStringLiteral("(0, 7, False)"));
    EXPECT_EQ(dump(doc->findCharacterOffset(x, y)), QStringLiteral("(0, 7, False)"));
}

// Three paragraphs of one line each on one page; the slices' first top and
// last foot bound the text.
TEST_F(HitTests, PointsBesideTheTextFallBackOnlyForTheCaret) {
    paragraph({10, 10}, true);   // "a", soft return, "a": length 3
    paragraph({10});
    paragraph({10, 10, 10});     // length 5
    layOut();
    ASSERT_EQ(doc->getNumberOfPages(), 1);
    const auto top = std::int64_t(doc->getPage(0)->getParagraph(0)->getYPosition());
    const auto last = doc->getPage(0)->getParagraph(2);
    const auto foot = std::int64_t(last->getYPosition()) + 30;
    const auto x = std::int64_t(last->getXPosition()) + 4;
    const struct {
        const char* name;
        std::int64_t page, y;
        const char* caret;
        const char* character;
    } rows[] = {
        {"above the text: the page's begin", 0, top - 20, "(0, 0, False)", "nil"},
        {"below the text: the page's end", 0, foot + 100, "(2, 5, False)", "nil"},
        {"below the last page: the last page's end", 3, 50, "(2, 5, False)", "nil"},
        {"on the text", 0, top + 13, "(0, 3, False)", "(0, 3, False)"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        paged->pointPage = r.page;
        EXPECT_EQ(dump(doc->findInsertionOffset(x, r.y)), QString::fromLatin1(r.caret));
        EXPECT_EQ(dump(doc->findInsertionOffsetLog(x, r.y)), QString::fromLatin1(r.caret));
        EXPECT_EQ(dump(doc->findCharacterOffset(x, r.y)), QString::fromLatin1(r.character));
    }
    doc->clearPages();
    paged->pointPage = 0;
    EXPECT_EQ(dump(doc->findInsertionOffset(x, top + 3)), QStringLiteral("nil"));
    EXPECT_EQ(dump(doc->findCharacterOffset(x, top + 3)), QStringLiteral("nil"));
    paged->pointPage = 2;
    EXPECT_EQ(dump(doc->findInsertionOffset(x, top + 3)), QStringLiteral("nil"));
}

TEST_F(HitTests, TheLogLineIsWrittenOnlyWhileTracing) {
    paragraph({10, 10, 10}, true);
    layOut();
    const auto slice = doc->getPage(0)->getParagraph(0);
    std::int64_t x = 0, y = 0;
    pointOn(*slice, 1, x, y);
    tv::GeneralU::CloseLog();
    tv::VersionU::vTrace = 0;
    ASSERT_TRUE(doc->findInsertionOffsetLog(x, y));
    EXPECT_EQ(tv::GeneralU::Log().Text(), QString());
    tv::VersionU::vTrace = tv::FTDocument::kTraceHitTests;
    ASSERT_TRUE(doc->findInsertionOffsetLog(x, y));
    doc->findInsertionOffsetLog(x, y - 500);   // a page fallback writes nothing
    EXPECT_EQ(tv::GeneralU::Log().Text().trimmed(), QStringLiteral("Doc 3 3 3"));
    tv::GeneralU::CloseLog();
}

TEST_F(HitTests, CaretFromAPointTakesTheSoftReturnsBias) {
    paragraph({10, 10}, true);   // "a", soft return, "a"
    layOut();
    const auto slice = doc->getPage(0)->getParagraph(0);
    doc->setInsertionPoint(std::int64_t(0), 3, false);
    bool bias = true;
    // Far right of the first line: the place before its soft return.
    auto x = std::int64_t(slice->getXPosition()) + 400;
    auto y = std::int64_t(slice->getYPosition()) + 3;
    EXPECT_TRUE(doc->findInsertionPoint(x, y, bias));
    EXPECT_FALSE(bias);
    EXPECT_EQ(doc->getInsertionOffset()->dump(), QStringLiteral("(0, 1, False)"));
    // The start of the second line, right after the soft return: found
    // without bias, the caret shown at the lower line's start.
    x = std::int64_t(slice->getXPosition()) + 1;
    y += 10;
    bias = true;
    EXPECT_TRUE(doc->findInsertionPoint(x, y, bias));
    EXPECT_FALSE(bias);
    EXPECT_EQ(doc->getInsertionOffset()->dump(), QStringLiteral("(0, 2, True)"));
    // Where nothing is found the caret and the bias stay.
    doc->setInsertionPoint(std::int64_t(0), 3, false);
    doc->clearPages();
    bias = true;
    EXPECT_FALSE(doc->findInsertionPoint(x, y, bias));
    EXPECT_TRUE(bias);
    EXPECT_EQ(doc->getInsertionOffset()->dump(), QStringLiteral("(0, 3, False)"));
}

class LineOffsets : public ::testing::Test, public tvtest::LayoutKit {};

// Lines of 10, 8 and 5 characters at 6 points a character.
TEST_F(LineOffsets, ColumnsOnLinesBecomeParagraphOffsets) {
    run(QStringLiteral("aaaaaaaaa bbbbbbb ccccc"));
    setWrap(60);
    compose();
    ASSERT_EQ(p->getLineCount(), 3);
    const struct {
        const char* name;
        std::int64_t x, line, offset;
    } rows[] = {
        {"above the first line", 30, -1, 0},
        {"below the last line", 0, 3, 24},
        {"at the end of the last line", 30, 2, 24},
        {"right of the end of the last line", 400, 2, 24},
        {"inside the last line", 14, 2, 20},
        {"right of the end of a middle line", 400, 1, 18},
        {"at the left edge of a middle line", 0, 1, 10},
        {"past the middle of a character", 4, 0, 1},
        {"before the middle of a character", 2, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(doc->findLineOffset(*p, r.x, r.line, 1), r.offset);
    }
}

TEST_F(LineOffsets, ParagraphsById) {
    run(QStringLiteral("abc"));
    compose();
    auto second = doc->addNewParagraph({});
    second->clearItems(-1);
    second->appendItem(fw::Ref<tv::FTStyleRun>::make(control, QStringLiteral("defgh"), true));
    auto third = doc->addNewParagraph({});
    EXPECT_EQ(doc->findParagraphOffset(p->getId()), 0);
    EXPECT_EQ(doc->findParagraphOffset(second->getId()), 3);
    EXPECT_EQ(doc->findParagraphOffset(third->getId()), 8);
    EXPECT_EQ(doc->findParagraphIndex(third->getId()), 2);
    const auto unknown = third->getId() + 1000;
    EXPECT_EQ(doc->findParagraphOffset(unknown), -1);
    EXPECT_EQ(doc->findParagraphIndex(unknown), -1);
}

} // namespace
