// What the document reads of composed lines and pages: line boundaries,
// moves that keep to them, and the hit tests.
#include <gtest/gtest.h>

#include "LayoutKit.h"
#include "support/PaintKit.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraphProxy.h"

namespace {

class DocumentLines : public ::testing::Test, public tvtest::LayoutKit {
protected:
    // Lines of 10, 8 and 5 characters at 6 points a character.
    void wrapped() {
        run(QStringLiteral("aaaaaaaaa bbbbbbb ccccc"));
        setWrap(60);
        compose();
        doc->compose();
    }
    QString caret() const { return doc->getInsertionOffset()->dump(); }
};

TEST_F(DocumentLines, BoundariesAreTheStartsOfLines) {
    wrapped();
    ASSERT_EQ(p->getLineCount(), 3);
    EXPECT_EQ(p->getLine(0)->getLength(), 10);
    EXPECT_EQ(p->getLine(1)->getLength(), 8);
    EXPECT_EQ(p->getLine(2)->getLength(), 5);
    const struct {
        std::int64_t offset;
        bool between;
    } rows[] = {{0, true}, {10, true}, {18, true}, {23, false}, {5, false}, {11, false}};
    for (const auto& r : rows)
        EXPECT_EQ(doc->isOffsetBetweenLines(tv::FTInsertionOffset(doc, 0, r.offset, false)), r.between) << r.offset;
    EXPECT_EQ(doc->getLineCount(), 3);
}

TEST_F(DocumentLines, CharacterMovesShowTheCaretOnTheLowerLine) {
    wrapped();
    doc->setInsertionPoint(std::int64_t(0), 9, false);
    doc->moveInsertionPoint(1, false);
    EXPECT_EQ(caret(), QStringLiteral("(0, 10, True)"));
    doc->moveInsertionPointToLineEnd(false);
    EXPECT_EQ(caret(), QStringLiteral("(0, 18, False)"));   // the end of the upper line at the wrap
    doc->moveInsertionPointToLineStart(false);
    EXPECT_EQ(caret(), QStringLiteral("(0, 10, True)"));
    doc->moveInsertionPointToLineStart(false);   // already there
    EXPECT_EQ(caret(), QStringLiteral("(0, 10, True)"));
    doc->setInsertionPoint(std::int64_t(0), 20, false);
    doc->moveInsertionPointToLineEnd(false);
    EXPECT_EQ(caret(), QStringLiteral("(0, 23, False)"));   // the last line: the paragraph's end
}

// A move by lines never crosses more than one paragraph boundary.
TEST_F(DocumentLines, LineMovesKeepTheirPlaceAndStopAtTheNextParagraph) {
    wrapped();
    auto second = doc->addNewParagraph({});
    second->clearItems(-1);
    second->appendItem(fw::Ref<tv::FTStyleRun>::make(control, QStringLiteral("dddd"), true));
    second->updatePositions(true);
    doc->compose();
    doc->setInsertionPoint(std::int64_t(0), 2, false);
    doc->moveInsertionPointByLine(1, 13, 1);   // 13 points: past the second character's middle
    EXPECT_EQ(caret(), QStringLiteral("(0, 12, False)"));
    doc->moveInsertionPointByLine(5, 13, 1);
    EXPECT_EQ(caret(), QStringLiteral("(1, 2, False)"));
    doc->moveInsertionPointByLine(-3, 0, 1);
    EXPECT_EQ(caret(), QStringLiteral("(0, 18, True)"));   // the last line of the paragraph before
    doc->moveInsertionPointByLine(-1, 1000, 1);
    EXPECT_EQ(caret(), QStringLiteral("(0, 18, False)"));   // far right: the end of that line
    doc->moveInsertionPointToBeginning(false);
    doc->moveInsertionPointByLine(-1, 0, 1);   // at the start: nothing
    EXPECT_EQ(caret(), QStringLiteral("(0, 0, True)"));
    doc->moveInsertionPointInCurrentLine(1000, 1);
    EXPECT_EQ(caret(), QStringLiteral("(0, 10, False)"));
}

TEST_F(DocumentLines, HitTestsFindTheOffsetUnderThePoint) {
    wrapped();
    ASSERT_EQ(doc->getNumberOfPages(), 1);
    const auto slice = doc->getPage(0)->getParagraph(0);
    ASSERT_TRUE(slice);
    // The hit tests read where the page was last drawn.
    tvtest::RecordingGraphics g;
    doc->drawPage(g, 0, false, 1);
    const auto x0 = std::int64_t(slice->getXPosition());
    const auto y0 = std::int64_t(slice->getYPosition());
    // Into the first line, in the right half of its third character.
    const auto hit = doc->findInsertionOffset(x0 + 6 * 2 + 4, y0 + 3);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->paragraph, 0);
    EXPECT_EQ(hit->offset, 3);
    const auto pointer = doc->findXYOffset(x0 + 6 * 2 + 4, y0 + 3);
    ASSERT_TRUE(pointer);
    EXPECT_EQ(pointer->offset, 3);
    // Right of the page: nothing under the pointer.
    EXPECT_FALSE(doc->findXYOffset(std::int64_t(doc->getPageWidthLength()) + 5, y0 + 3));
    // Far below the text on the page: the page's end for a click, nothing for the pointer.
    const auto below = doc->findInsertionOffset(x0, y0 + 500);
    ASSERT_TRUE(below);
    EXPECT_EQ(below->offset, 23);
    EXPECT_FALSE(doc->findXYOffset(x0, y0 + 500));
    // No pages: nothing at all.
    doc->clearPages();
    EXPECT_FALSE(doc->findInsertionOffset(x0, y0));
    EXPECT_FALSE(doc->findXYOffset(x0, y0));
}

} // namespace
