// The pane's paragraph margins (only the marked values, refused when they
// leave no room on the page, one undo step) and the page-break flag of the
// current paragraph.
#include <functional>

#include <gtest/gtest.h>

#include <QPointer>

#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "document/ui/DocumentWindowTest.h"
#include "richtext/FTParagraph.h"
#include "richtext/undo/FTCUndoManager.h"

namespace {

using namespace tv;

// Changes paragraph margins, page sizes and page breaks through the pane, then reads the values
// back from the document and the step names from the undo list. The five values of a paragraph, in
// inches, travel as one struct, so a single exact comparison covers them all. Each test starts
// with six paragraphs numbered from 0, all values at 0, the caret in paragraph 0 and the change
// flag cleared. Tests that run a table rebuild this state for every row.
struct Margins {
    double indent, left, right, before, after;
    friend bool operator==(const Margins&, const Margins&) = default;
};

class FPaneMarginsTest : public tvtest::DocumentWindowTest {
protected:
    void SetUp() override {
        // The base class makes the window and the pane, which is null until then, so this must
        // come first.
        DocumentWindowTest::SetUp();
        // Six paragraphs on a letter page with inch margins.
        pane->AppendText(QStringLiteral("zero\rone\rtwo two\rthree\rfour\rfive"), QStringLiteral("Courier"), 10,
                         QString(), fw::Color(), QString());
        // Set on the document and not through the pane, whose own setPageSize adds an undo step;
        // later tests compare the whole undo list and need it to start empty.
        pane->getDoc()->setPageSize(8.5, 11);
        pane->getDoc()->setMargins(1, 1, 1, 1);
        // Every margin and spacing starts at 0, whatever new paragraphs get.
        for (std::int64_t i = 0; i < pane->getDoc()->getParagraphCount(); ++i) {
            const auto p = pane->getDoc()->getParagraph(i);
            p->setFirstIndent(0);
            p->setLeftMargin(0);
            p->setRightMargin(0);
            p->setBeforeSpace(0);
            p->setAfterSpace(0);
        }
        // A margin change without a range or selection goes to the caret's paragraph, which makes
        // paragraph 0 the default target.
        pane->setInsertionPoint(std::int64_t(0), 0, true);
        pane->XChanged = false;
    }

    // The values come in the same order as the arguments of changeParagraphMargins: indent, left,
    // right, before, after.
    Margins of(std::int64_t i) const {
        const auto p = pane->getDoc()->getParagraph(i);
        return {p->getFirstIndent(), p->getLeftMargin(), p->getRightMargin(), p->getBeforeParagraphSpace(),
                p->getAfterParagraphSpace()};
    }
    int steps(const QString& name) const { return int(pane->undoNames().count(name)); }

};

TEST_F(FPaneMarginsTest, OnlyMarkedValuesChangeAndRefusedValuesRecordNothing) {
    const Margins none{0, 0, 0, 0, 0};
    struct Row {
        const char* name;
        Margins values;
        int mask;
        bool accepted;
        Margins after;
    };
    // The mask chooses what is stored, but all the horizontal values are tested, marked or not,
    // and equality is refused. With mask 0 the row 1, 2, 3 passes, since 1 + 2 + 1 = 4 is below
    // 8.5 - 1 - 3 = 4.5; with a left value of 9 even a change of the spaces alone is refused. The
    // mask 31 has all five bits set.
    const Row rows[] = {
        {"the left margin alone; the indent still takes part in the test", {0.5, 1, 0, 0, 0}, FPane::MarginLeft,
         true, {0, 1, 0, 0, 0}},
        {"all five", {0.25, 0.5, 0.75, 0.1, 0.2}, 31, true, {0.25, 0.5, 0.75, 0.1, 0.2}},
        {"no bit: nothing changes, yet a step and a change", {1, 2, 3, 4, 5}, 0, true, none},
        {"before and after alone, with a left value that leaves no room", {9, 9, 9, 0.3, 0.4}, FPane::MarginBefore | FPane::MarginAfter, false, none},
        {"1 + 6 is not below 8.5 - 1 - 0.5", {0, 6, 0.5, 0, 0}, FPane::MarginLeft | FPane::MarginRight, false,
         none},
        {"1 + 0 - 1.5 falls left of the page", {-1.5, 0, 0, 0, 0}, FPane::MarginIndent, false, none},
        {"an indent that reaches the right margin: 1 + 6.5 is not below 7.5", {6.5, 0, 0, 0, 0}, FPane::MarginIndent, false, none},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Rebuilds the window, so no row sees the margins or undo steps of the one before. The
        // window pointer clears itself on deletion, and the framework's own TearDown at the end
        // deletes the last one made.
        TearDown();
        SetUp();
        const auto& v = row.values;
        pane->changeParagraphMargins(v.indent, v.left, v.right, v.before, v.after, row.mask);
        EXPECT_EQ(of(0), row.after);
        EXPECT_EQ(of(1), none);
        // A refused change leaves no trace, neither an undo step nor a change mark.
        EXPECT_EQ(steps(QStringLiteral("Paragraph Margins")), row.accepted ? 1 : 0);
        EXPECT_EQ(pane->XChanged, row.accepted);
    }
}

TEST_F(FPaneMarginsTest, TheSelectedParagraphsChangeAsOneStepThatUndoes) {
    // From the middle of paragraph 2 to the start of paragraph 4.
    pane->selectSegment(2, 3, 4, 0);
    pane->changeParagraphMargins(0.1, 0.5, 0.25, 0, 0, FPane::MarginIndent | FPane::MarginLeft | FPane::MarginRight);
    const Margins changed{0.1, 0.5, 0.25, 0, 0}, none{0, 0, 0, 0, 0};
    for (std::int64_t i = 0; i < 6; ++i)
        EXPECT_EQ(of(i), i >= 2 && i <= 4 ? changed : none) << "paragraph " << i;
    EXPECT_EQ(pane->undoNames(), QStringList{QStringLiteral("Paragraph Margins")});
    // One undo must restore all three paragraphs, as they were changed in one step.
    pane->getUndoManager()->undo();
    for (std::int64_t i = 0; i < 6; ++i)
        EXPECT_EQ(of(i), none) << "paragraph " << i;
    pane->getUndoManager()->redo();
    EXPECT_EQ(of(3), changed);
}

TEST_F(FPaneMarginsTest, ARangeStopsAtTheLastParagraphAndOneBeyondItChangesNothing) {
    // The first two arguments are the range. Paragraphs 4 to 40 become 4 and 5, the last there is.
    pane->changeParagraphMargins(4, 40, 0, 0.5, 0, 0, 0, FPane::MarginLeft);
    EXPECT_EQ(of(3).left, 0);
    EXPECT_EQ(of(4).left, 0.5);
    EXPECT_EQ(of(5).left, 0.5);
    pane->XChanged = false;
    // A range that starts beyond the last paragraph or below 0 is dropped whole: from -1 to 2,
    // paragraphs 0 to 2 stay as they are too. The value 0.75 differs from the earlier 0.5, so a
    // stray write would show.
    pane->changeParagraphMargins(9, 12, 0, 0.75, 0, 0, 0, FPane::MarginLeft);
    pane->changeParagraphMargins(-1, 2, 0, 0.75, 0, 0, 0, FPane::MarginLeft);
    for (std::int64_t i = 0; i < 6; ++i)
        EXPECT_NE(of(i).left, 0.75) << "paragraph " << i;
    // Both still count as a step and a change, over the caret's paragraph.
    EXPECT_EQ(steps(QStringLiteral("Paragraph Margins")), 3);
    EXPECT_TRUE(pane->XChanged);
}

TEST_F(FPaneMarginsTest, OneParagraphOfThisDocumentOnly) {
    pane->changeParagraphMargins(pane->getDoc()->getParagraph(1), 0, 0.5, 0, 0, 0, FPane::MarginLeft);
    EXPECT_EQ(of(1).left, 0.5);
    // A paragraph that was never put into this document. It is ignored like the null reference
    // below, and neither adds a step, so the count stays at 1.
    const auto stranger = fw::Ref<FTParagraph>::make();
    pane->changeParagraphMargins(stranger, 0, 0.75, 0, 0, 0, FPane::MarginLeft);
    pane->changeParagraphMargins(fw::Ref<FTParagraph>(), 0, 0.75, 0, 0, 0, FPane::MarginLeft);
    EXPECT_EQ(steps(QStringLiteral("Paragraph Margins")), 1);
}

// A page or page margins that leave a paragraph's margins or spaces no room
// hold them as the paragraph is composed, so its text still shows; undoing
// the change gives them back, and redoing it holds them again.
TEST_F(FPaneMarginsTest, UndoingAPageOrMarginChangeGivesBackWhatItHeld) {
    // Each row carries its change as a function on the pane, together with the name of the undo
    // step it must leave.
    const struct {
        const char* name;
        std::function<void(FPane&)> change;
        const char* step;
    } rows[] = {
        {"a narrower page", [](FPane& p) { p.setPageSize(5, 11); }, "Page Size"},
        {"wider page margins", [](FPane& p) { p.setMargins(2.5, 2.5, 1, 1); }, "Margins"},
        {"a shorter page", [](FPane& p) { p.setPageSize(8.5, 4); }, "Page Size"},
    };
    // Room enough on the letter page.
    const Margins set{-1, 3.5, 2, 6, 0.5};
    // On the letter page the set values fit: 1 + 3.5 is below 8.5 - 1 - 2 = 5.5. On the page 5
    // wide the limit falls to 5 - 1 - 2 = 2, and the page 4 high leaves 4 - 1 - 1 = 2 for a space
    // of 6.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        pane->changeParagraphMargins(2, 2, set.indent, set.left, set.right, set.before, set.after, 31);
        // If the margins were refused here, the comparisons below would prove nothing, so the test
        // stops.
        ASSERT_EQ(of(2), set);
        row.change(*pane);
        ASSERT_EQ(pane->undoNames().last(), QString::fromLatin1(row.step));
        // The held values are read from the paragraph itself, so holding changes what the getters
        // return and not only the layout.
        const Margins held = of(2);
        EXPECT_NE(held, set);
        EXPECT_GT(pane->getDoc()->getParagraph(2)->getLineCount(), 0);
        pane->getUndoManager()->undo();
        // Holding happens while paragraphs are composed, so the display is updated after undo and
        // redo before the values are read.
        pane->updateDisplay(true, true);
        EXPECT_EQ(of(2), set);
        pane->getUndoManager()->redo();
        pane->updateDisplay(true, true);
        EXPECT_EQ(of(2), held);
    }
}

TEST_F(FPaneMarginsTest, APageBreakOnTheSelectionsFirstParagraphUndoesAndRedoes) {
    // The selection covers paragraphs 1 to 3, but only the first gets the flag, unlike margins,
    // which go to every selected paragraph.
    pane->selectSegment(1, 1, 3, 2);
    pane->changePageBreaks(true);
    const auto d = pane->getDoc();
    EXPECT_TRUE(d->getParagraph(1)->getPageBreak());
    EXPECT_FALSE(d->getParagraph(2)->getPageBreak());
    EXPECT_FALSE(d->getParagraph(3)->getPageBreak());
    EXPECT_EQ(pane->undoNames(), QStringList{QStringLiteral("Page Break")});
    EXPECT_TRUE(pane->XChanged);
    pane->getUndoManager()->undo();
    EXPECT_FALSE(pane->getDoc()->getParagraph(1)->getPageBreak());
    pane->getUndoManager()->redo();
    EXPECT_TRUE(pane->getDoc()->getParagraph(1)->getPageBreak());

    // Without a selection, the caret's paragraph; clearing takes it off.
    pane->setInsertionPoint(std::int64_t(1), 2, true);
    pane->changePageBreaks(false);
    EXPECT_FALSE(pane->getDoc()->getParagraph(1)->getPageBreak());
}

} // namespace
