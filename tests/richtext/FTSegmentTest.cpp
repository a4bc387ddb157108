/*
 * Checks that a segment holds its own copies of paragraphs, whole or cut to a range of positions,
 * which keep the source's id, and that a spelling word stores its two ends.
 */
#include "richtext/FTSegment.h"

#include <gtest/gtest.h>

#include "ParagraphKit.h"
#include "RichTextFixture.h"
#include "richtext/FTSpellCheckWord.h"
#include "support/TestSupport.h"

namespace {

TEST(FTSegment, CopiesKeepTheirIdsAndLeaveTheSourceAlone) {
    auto control = tvtest::controlWithParagraphs({3, 0});
    auto doc = control->getDoc();
    tv::FTSegment segment;
    EXPECT_EQ(segment.getNumberOfParagraphs(), 0);
    segment.setParent(control);
    segment.addParagraph(*doc->getParagraph(1));   // no items: not copied
    EXPECT_EQ(segment.getNumberOfParagraphs(), 0);
    auto blank = tv::FTParagraph::make(control);
    blank->appendItem(fw::Ref<tv::FTStyleRun>::make(control, QString()));
    segment.addParagraph(*blank);                  // one empty run: copied
    segment.addParagraph(*doc->getParagraph(0));
    // Three paragraphs were added but the one without items was skipped, so the document's
    // paragraph 0 sits at index 1, after the blank one.
    ASSERT_EQ(segment.getNumberOfParagraphs(), 2);
    auto copy = segment.getParagraph(1);
    EXPECT_EQ(copy->getId(), doc->getParagraph(0)->getId());
    // Writes through the copy: were the run shared with the document, its "xxx" would change too.
    copy->getItem(0).as<tv::FTStyleRun>()->setText(QStringLiteral("changed"));
    EXPECT_EQ(doc->getParagraph(0)->getItem(0).as<tv::FTStyleRun>()->getText(), QStringLiteral("xxx"));
}

TEST(FTSegment, ThePartOfAParagraphBetweenTwoPositionsHoldsOnlyItsItems) {
    tvtest::ParagraphKit kit;
    kit.run("ab").tab().run("cd");
    tv::FTSegment segment;
    // Positions count from 1 and both ends are included: a=1, b=2, tab=3, c=4, d=5, so 2 to 4 cuts
    // into both runs.
    segment.addParagraph(*kit.p, 2, 4);   // "b", the tab, "c"
    ASSERT_EQ(segment.getNumberOfParagraphs(), 1);
    const auto copy = segment.getParagraph(0);
    EXPECT_EQ(tvtest::ParagraphKit::shapeOf(copy->items()), QStringLiteral("[b] T [c]"));
    EXPECT_EQ(copy->getId(), kit.p->getId());
    // The cutting must fall on the copied runs, leaving the source's whole.
    EXPECT_EQ(kit.shape(), QStringLiteral("[ab] T [cd]"));
}

TEST(FTSegment, ASpellingWordKeepsItsEnds) {
    tv::FTSpellCheckWord word(3, 7);
    EXPECT_EQ(word.wordStart, 3);
    EXPECT_EQ(word.wordEnd, 7);
}

} // namespace
