/*
 * Checks how FTInsertionOffset, a paragraph, an offset and a bias flag tied to a document, moves,
 * measures, repairs and compares itself. The fixture builds one document, at() makes positions in
 * it, and results are mostly read through dump(), so a wrong bias fails a row just as a wrong
 * offset does. Construction leaves the bias as passed, while set() takes none and works it out.
 * The last two tests build their own control, one to let its document go, the other to have a
 * single empty paragraph.
 */
#include "richtext/FTInsertionOffset.h"

#include <gtest/gtest.h>

#include "RichTextFixture.h"
#include "support/TestSupport.h"

using tv::FTInsertionOffset;

namespace {

// Paragraph lengths 5, 3, 0 and 4, as the position rules' own examples use.
class PositionTest : public ::testing::Test {
protected:
    fw::Ref<tv::HeadlessTextControl> control = tvtest::controlWithParagraphs({5, 3, 0, 4});
    fw::Ref<tv::FTDocument> doc = control->getDoc();

    FTInsertionOffset at(std::int64_t p, std::int64_t o, bool bias = false) { return FTInsertionOffset(doc, p, o, bias); }
    static QString dump(const fw::Ref<FTInsertionOffset>& p) { return p ? p->dump() : QStringLiteral("nil"); }
};

// (0, 3) + 6 spends 2 steps to reach offset 5, 1 to cross into paragraph 1 and 3 more to land on
// (1, 3). The empty paragraph therefore takes one step to enter and one to leave. In these rows a
// result at offset 0 has the bias True, and a count that overruns the document stops at its first
// or last position.
TEST_F(PositionTest, MovingByACountCountsEachParagraphEndAsOne) {
    struct Row {
        std::int64_t p, o, n;
        const char* expected;
    } rows[] = {
        {0, 5, 1, "(1, 0, True)"},    {0, 5, 2, "(1, 1, False)"}, {0, 3, 6, "(1, 3, False)"},
        {1, 3, 1, "(2, 0, True)"},    {1, 3, 2, "(3, 0, True)"},  {3, 4, 1, "(3, 4, False)"},
        {0, 0, 100, "(3, 4, False)"}, {1, 0, -1, "(0, 5, False)"}, {1, 2, -4, "(0, 4, False)"},
        {3, 0, -1, "(2, 0, True)"},   {3, 0, -2, "(1, 3, False)"}, {0, 2, -5, "(0, 0, True)"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.p << "," << r.o << " by " << r.n);
        EXPECT_EQ(dump(at(r.p, r.o) + r.n), QString::fromLatin1(r.expected));
    }
    // The operand stays as it was.
    auto p = at(0, 5);
    p + 1;
    EXPECT_EQ(p.dump(), QStringLiteral("(0, 5, False)"));
}

// Subtraction does not undo addition: (1, 3) - (0, 5) is 3, yet (0, 5) + 3 stops at (1, 2),
// because moving spends a step on the paragraph end.
TEST_F(PositionTest, DistancesCountEmptyParagraphsButNoParagraphEnds) {
    EXPECT_EQ(at(1, 3) - at(0, 5), 3);
    EXPECT_EQ(at(0, 5) - at(1, 3), -3);
    EXPECT_EQ(at(1, 0) - at(0, 5), 0);
    EXPECT_EQ(at(3, 0) - at(1, 3), 1);
    EXPECT_EQ(at(2, 0) - at(2, 0), 0);
}

// The offset may go up to length + 1, so 7 in the five-character paragraph becomes 6, but in the
// empty paragraph 3 becomes 0. A paragraph past the last gives the end of the document.
TEST_F(PositionTest, SetRepairsAgainstTheDocument) {
    struct Row {
        std::int64_t p, o;
        const char* expected;
    } rows[] = {
        {9, 2, "(3, 4, False)"}, {0, 7, "(0, 6, False)"}, {0, 6, "(0, 6, False)"},
        {2, 3, "(2, 0, True)"},  {1, -3, "(1, 0, True)"},
    };
    for (const auto& r : rows) {
        auto p = at(0, 0);
        p.set(r.p, r.o);
        EXPECT_EQ(p.dump(), QString::fromLatin1(r.expected)) << r.p << "," << r.o;
    }
}

TEST_F(PositionTest, AnUnsetPositionEqualsNothingAndMovesNowhere) {
    auto p = at(1, 2);
    p.clear();
    EXPECT_FALSE(p.isSet());
    EXPECT_EQ(p.dump(), QStringLiteral("(-1, -1, False)"));
    EXPECT_EQ(p.operator_compare(&p), -1);
    EXPECT_TRUE((p + 1).isNil());
    // The unset state does not survive cloning: the clone is a set position at the start.
    EXPECT_EQ(p.clone()->dump(), QStringLiteral("(0, 0, False)"));
    // The constructors raise negative values: a new position is always set.
    EXPECT_EQ(at(-5, -2).dump(), QStringLiteral("(0, 0, False)"));
}

TEST_F(PositionTest, CompareIgnoresTheBias) {
    auto a = at(1, 2, true);
    auto b = at(1, 2, false);
    EXPECT_EQ(a.operator_compare(&b), 0);
    auto c = at(3, 0);
    EXPECT_EQ(c.operator_compare(&a), 1);
    EXPECT_EQ(a.operator_compare(&c), -1);
    EXPECT_EQ(a.operator_compare(nullptr), -1);
}

// At offset 0 of the empty paragraph start and end fall together, and the bias picks between them.
TEST_F(PositionTest, ParagraphEndsAndTheEmptyParagraph) {
    EXPECT_TRUE(at(2, 0, true).isBeginningOfParagraph());
    EXPECT_FALSE(at(2, 0, true).isEndOfParagraph());
    EXPECT_FALSE(at(2, 0, false).isBeginningOfParagraph());
    EXPECT_TRUE(at(2, 0, false).isEndOfParagraph());
    EXPECT_TRUE(at(3, 4).isEnd());
    EXPECT_TRUE(at(3, 5).isEnd());
    EXPECT_FALSE(at(2, 0).isEnd());
}

TEST_F(PositionTest, MovesToParagraphsAndEnds) {
    auto p = at(3, 1);
    p.moveToNextParagraph();
    EXPECT_EQ(p.dump(), QStringLiteral("(3, 1, False)"));
    p.moveToPreviousParagraph();
    EXPECT_EQ(p.dump(), QStringLiteral("(2, 0, False)"));
    auto q = at(0, 2);
    q.moveToPreviousParagraph();
    EXPECT_EQ(q.dump(), QStringLiteral("(0, 2, False)"));
    q.moveToEnd();
    EXPECT_EQ(q.dump(), QStringLiteral("(3, 4, False)"));
    q.moveToBeginning();
    EXPECT_EQ(q.dump(), QStringLiteral("(0, 0, True)"));
}

// Across two places the start gets false and the end true. With both ends in the empty paragraph
// the flags swap, so that the start reads as its beginning and the end as its end.
TEST_F(PositionTest, RangeEndsTakeTheirBias) {
    auto s = at(0, 5, true);
    auto e = at(1, 0, false);
    FTInsertionOffset::setRelativeEndBias(s, e);
    EXPECT_FALSE(s.bias);
    EXPECT_TRUE(e.bias);
    auto s2 = at(2, 0);
    auto e2 = at(2, 0);
    FTInsertionOffset::setRelativeEndBias(s2, e2);
    EXPECT_TRUE(s2.bias);
    EXPECT_FALSE(e2.bias);
}

TEST(PositionDocument, AGoneDocumentLeavesNoParagraph) {
    fw::Ref<FTInsertionOffset> p;
    {
        auto control = tvtest::controlWithParagraphs({3});
        p = FTInsertionOffset::make(control->getDoc(), 0, 1, false);
        EXPECT_FALSE(p->getParagraph().isNil());
    }
    // The position does not keep its document alive.
    EXPECT_TRUE(p->getParagraph().isNil());
    EXPECT_TRUE((*p + 1).isNil());
    p->set(0, 2);   // nothing to repair against; no crash
    EXPECT_EQ(p->dump(), QStringLiteral("(0, 2, False)"));
}

TEST(PositionDocument, APositionPastTheParagraphsMovesToTheEnd) {
    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    EXPECT_EQ(doc->getParagraphCount(), 1);
    FTInsertionOffset p(doc, 4, 4, true);
    p.moveToEnd();
    EXPECT_EQ(p.dump(), QStringLiteral("(0, 0, False)"));
}

} // namespace
