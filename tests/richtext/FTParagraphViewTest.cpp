// Where the caret stands in a paragraph, how a slice draws its lines, its
// background and the caret, and what a point on a drawn slice hits. The
// paragraph "aaaa bbbb cccc" in a 63-point column composes to the lines
// "aaaa bbbb " and "cccc" (6 points a character, 10 high, ascent 8); the
// page's margins are an inch, so its text column starts at (72, 72).
#include <gtest/gtest.h>

#include "../support/PaintKit.h"
#include "LayoutKit.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraphProxy.h"

namespace {

using Alignment = tv::FTParagraph::Alignment_Type;

class ParagraphView : public ::testing::Test, public tvtest::LayoutKit {
protected:
    ParagraphView() {
        control->mode = tv::FormattedTextInterface::ViewMode::Page;
        run(QStringLiteral("aaaa bbbb cccc"));
    }
    void layOut(Alignment a, double firstIndent = 0) {
        p->pa.edit().alignment = std::int64_t(a);
        p->pa.edit().firstIndent = firstIndent;
        compose();
        doc->compose();
    }
    tv::FTInsertionPoint& caretAt(std::int64_t offset, bool bias) {
        auto& caret = *doc->getInsertionPoint();
        caret.setInsertionPoint(std::int64_t(0), offset, false, bias);
        return caret;
    }
    struct Place {
        double x = 0, y = 0, ascent = 0, descent = 0;
    };
    Place placeOf(std::int64_t offset, bool bias) {
        Place at;
        p->getInsertionPoint(0, caretAt(offset, bias), at.x, at.y, at.ascent, at.descent);
        return at;
    }
    // What drawing the page gives, calls of one kind.
    QStringList drawn(const char* kind) {
        tvtest::RecordingGraphics g;
        doc->drawPage(g, 0, false, 1);
        return g.only(QString::fromLatin1(kind));
    }
    fw::Ref<tv::FTParagraphProxy> slice() const { return p->getProxyItem(0); }
};

TEST_F(ParagraphView, TheCaretByAlignmentIndentAndBias) {
    struct Row {
        const char* name;
        Alignment alignment;
        double indent;
        std::int64_t offset;
        bool bias;
        double x, y;
    };
    const Row rows[] = {
        {"start of a left-aligned first line: the indent", Alignment::Left, 0.25, 0, true, 18, 0},
        {"end of a wrapped line, bias clear: the line's width", Alignment::Left, 0, 10, false, 60, 0},
        {"end of a wrapped line, bias set: the next line's start", Alignment::Left, 0, 10, true, 0, 10},
        {"a right-aligned line: the free width first", Alignment::Right, 0, 0, true, 63 - 54, 0},
        {"a centred later line: half the free width", Alignment::Center, 0, 12, false, 20 + 12, 10},
        // Fault: None placed the caret without the indent while the text was
        // drawn as Left; now both follow Left.
        {"alignment None as Left", Alignment::None, 0.25, 0, true, 18, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        layOut(row.alignment, row.indent);
        const auto at = placeOf(row.offset, row.bias);
        EXPECT_EQ(at.x, row.x);
        EXPECT_EQ(at.y, row.y);
        EXPECT_EQ(at.ascent, 8);
        EXPECT_EQ(at.descent, 2);
    }
}

TEST_F(ParagraphView, LinesAndCaretOffsetsOfAnOffset) {
    layOut(Alignment::Left);
    std::int64_t inLine = -1;
    EXPECT_EQ(p->getInsertionLine(12, false, inLine), 1);
    EXPECT_EQ(inLine, 2);
    EXPECT_EQ(p->getCaretOffset(12, false), 12);
    EXPECT_EQ(p->findOffsetInLine(0, 13, 1), 2);
}

TEST_F(ParagraphView, LinesAreDrawnWhereTheAlignmentPutsThem) {
    struct Row {
        const char* name;
        Alignment alignment;
        QStringList texts;
    };
    const Row rows[] = {
        {"left", Alignment::Left, {"text aaaa bbbb  72 80 #000000", "text cccc 72 90 #000000"}},
        {"centre", Alignment::Center, {"text aaaa bbbb  73 80 #000000", "text cccc 91 90 #000000"}},
        {"right", Alignment::Right, {"text aaaa bbbb 81 80 #000000", "text  cccc 105 90 #000000"}},
        // Fault: None drew no line at all, so the text of a paragraph read
        // without "a" was invisible.
        {"None as left", Alignment::None, {"text aaaa bbbb  72 80 #000000", "text cccc 72 90 #000000"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        layOut(row.alignment);
        EXPECT_EQ(drawn("text"), row.texts);
        EXPECT_EQ(slice()->getXPosition(), 72);
        EXPECT_EQ(slice()->getYPosition(), 72);
    }
}

TEST_F(ParagraphView, TheBackgroundOverhangsTheColumnAndHangsOutToANegativeIndent) {
    p->pa.edit().backgroundColor = fw::rgb(255, 255, 0);
    layOut(Alignment::Left);
    EXPECT_EQ(drawn("fillRect"), QStringList({QStringLiteral("fillRect 70 72 67 20 #ffff00")}));
    // The hanging first line is 99 points wide: all the text on one line.
    layOut(Alignment::Left, -0.5);
    EXPECT_EQ(drawn("fillRect"), QStringList({QStringLiteral("fillRect 34 72 103 10 #ffff00")}));
}

TEST_F(ParagraphView, TheCaretIsDrawnOnItsSliceAndReportsItsPlace) {
    layOut(Alignment::Left);
    control->focus = true;
    caretAt(2, false).setCaretState(true);
    // x 72 + 1 + 12 − 1, from the descent below the baseline 80 to the ascent above.
    EXPECT_EQ(drawn("line"), QStringList({QStringLiteral("line 84 82 84 72 p1 #000000")}));
    EXPECT_EQ(control->TIC_xCaret, 84);
    EXPECT_EQ(control->TIC_yCaret, 72);
    EXPECT_EQ(control->completionMoves, 1);
    // In the hidden phase the place is still reported; nothing is drawn.
    doc->getInsertionPoint()->setCaretState(false);
    control->TIC_xCaret = 0;
    EXPECT_TRUE(drawn("line").isEmpty());
    EXPECT_EQ(control->TIC_xCaret, 84);
}

TEST_F(ParagraphView, ACaretAtTheEndOfItsLineHintsAtCompletion) {
    layOut(Alignment::Left);
    control->focus = true;
    struct Row {
        const char* name;
        bool options;
        std::int64_t offset;
        QStringList hint;
    };
    const Row rows[] = {
        // The end of "cccc": x 72 + 1 + 24 − 1 on the second line's baseline.
        {"end of a line, options", true, 14, {QStringLiteral("text ... 96 90 #666666")}},
        {"inside a line", true, 2, {}},
        {"no options", false, 14, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        control->completionHint = row.options;
        caretAt(row.offset, false).setCaretState(true);
        QStringList hint;
        for (const QString& t : drawn("text"))
            if (t.startsWith(QStringLiteral("text ...")))
                hint << t;
        EXPECT_EQ(hint, row.hint);
    }
}

TEST_F(ParagraphView, OnAHighResolutionDisplayTheCaretIsTwiceAsLargeAndFindsItsLine) {
    layOut(Alignment::Left);
    control->hiDPT = true;
    control->focus = true;
    caretAt(12, false).setCaretState(true);
    // Column at 144; the second line's baseline 20 below the first's (160).
    EXPECT_EQ(drawn("line"), QStringList({QStringLiteral("line 168 184 168 164 p2 #000000")}));
    EXPECT_EQ(control->completionLeft, 84);   // halved for the window
}

TEST_F(ParagraphView, NoCaretWhenReadOnlyUnfocusedOrSelecting) {
    layOut(Alignment::Left);
    caretAt(2, false).setCaretState(true);
    control->focus = false;
    EXPECT_TRUE(drawn("line").isEmpty());
    control->focus = true;
    control->readOnly = true;
    EXPECT_TRUE(drawn("line").isEmpty());
    EXPECT_EQ(control->TIC_xCaret, 0);
}

TEST_F(ParagraphView, APointOnTheDrawnSliceHitsAnOffset) {
    layOut(Alignment::Left);
    drawn("text");
    struct Row {
        const char* name;
        std::int64_t x, y, offset;
        bool bias;
    };
    const Row rows[] = {
        {"nearest boundary on the first line", 85, 75, 2, false},
        {"3 units left of the second line's start", 69, 85, 10, true},
        {"above the paragraph", 100, 60, 0, true},
        {"below the slice: past the last line", 100, 97, 15, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        bool bias = !row.bias;
        EXPECT_EQ(slice()->findOffset(row.x, row.y, 0, -1, bias), row.offset);
        EXPECT_EQ(bias, row.bias);
    }
    EXPECT_TRUE(slice()->isPointInParagraph(false, 100, 92, false, 1));
    EXPECT_FALSE(slice()->isPointAfterParagraph(true, 92));
    EXPECT_TRUE(slice()->isPointAfterParagraph(true, 93));
    EXPECT_TRUE(slice()->isPointBeforeParagraph(71));
    EXPECT_EQ(slice()->findLineHeightToOffset(12, true, 1), 10);
    EXPECT_EQ(slice()->findLineHeightToOffset(12, false, 1), 20);
}

// Fault: a paragraph of alignment None hit-tested every point at 0.
TEST_F(ParagraphView, APointHitsAParagraphOfAlignmentNoneAsALeftAlignedOne) {
    layOut(Alignment::None);
    drawn("text");
    bool bias = true;
    EXPECT_EQ(slice()->findOffset(85, 75, 0, -1, bias), 2);
    EXPECT_FALSE(bias);
    EXPECT_EQ(slice()->findOffset(90, 85, 0, -1, bias), 13);
    EXPECT_FALSE(bias);
}

TEST_F(ParagraphView, TheSelectionInAParagraph) {
    layOut(Alignment::Left);
    const tv::FTInsertionOffset a(doc, 0, 2, false), b(doc, 0, 7, false);
    doc->setSelectionRange(&a, &b);
    EXPECT_TRUE(p->hasSelection());
    EXPECT_EQ(p->getSelectionStartOffset(), 2);
    EXPECT_EQ(p->getSelectionEndOffset(), 7);
    EXPECT_FALSE(p->isAllSelected());
    const tv::FTInsertionOffset all(doc, 0, 0, false), end(doc, 0, 14, false);
    doc->setSelectionRange(&all, &end);
    EXPECT_TRUE(p->isAllSelected());
    EXPECT_EQ(p->getSelectionStartOffset(), 0);
    EXPECT_EQ(p->getSelectionEndOffset(), 14);
}

} // namespace

namespace {

class LineEnds : public ::testing::Test, public tvtest::LayoutKit {};

TEST_F(LineEnds, StartsAndEndsMoveOverSpacesByAlignment) {
    run(QStringLiteral("ab   cd"));
    p->updatePositions(true);
    std::int64_t i = 0, o = 3;   // the first space
    p->trimStartPosition(i, o);
    EXPECT_EQ(p->getPosition(i, o), 6);   // the "c" after the gap
    std::int64_t ei = 0, eo = 3;
    p->trimEndPosition(0, 1, ei, eo);
    EXPECT_EQ(p->getPosition(ei, eo), 5);   // the whole gap stays on the line
    p->pa.edit().alignment = std::int64_t(tv::FTParagraph::Alignment_Type::Right);
    i = 0, o = 4;
    p->trimStartPosition(i, o);
    EXPECT_EQ(p->getPosition(i, o), 3);   // after the "b" before the gap
    ei = 0, eo = 4;
    p->trimEndPosition(0, 1, ei, eo);
    EXPECT_EQ(p->getPosition(ei, eo), 2);   // the line ends at the "b"
}

TEST_F(LineEnds, BaselinesLieAscentAndDescentApart) {
    run(QStringLiteral("aaaa bbbb cccc dddd"));
    compose();
    ASSERT_EQ(p->getLineCount(), 2);
    EXPECT_EQ(p->getBaseLineOffset(1, 1), 2 + 8);
    control->hiDPT = true;
    EXPECT_EQ(p->getBaseLineOffset(1, 1), 20);
    EXPECT_EQ(p->getBaseLineOffset(2, 1), 0);
    std::int64_t line = -1, inLine = -1;
    p->findLine(0, 99, false, line, inLine);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(inLine, 9);
    p->findLine(0, 10, true, line, inLine);
    EXPECT_EQ(line, 1);   // the end of a line with the next preferred
}

} // namespace
