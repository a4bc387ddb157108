// The common format of a selection, gathered on the headless control: one
// value per attribute where the selection has one, undefined where it
// differs or where nothing gave it.
#include <gtest/gtest.h>

#include "DocumentReportKit.h"
#include "document/cStylesSelection.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"

namespace {

using namespace tv;

// Holds a hosted document and short ways to select in it. Positions are a paragraph and an offset
// within it, both counted from 0.
struct Selection {
    Selection() : control(tvtest::hostedDocument()) {}
    FDocument& doc() const { return control->fdoc(); }
    fw::Ref<FTDocument> docRef() const { return control->document; }
    FTInsertionOffset at(std::int64_t paragraph, std::int64_t offset) const {
        return FTInsertionOffset(docRef(), paragraph, offset, false);
    }
    void select(std::int64_t p0, std::int64_t o0, std::int64_t p1, std::int64_t o1) {
        doc().selectSegment(p0, o0, p1, o1);
    }
    // Makes a new object for each call, so that nothing found in an earlier selection carries over
    // when a test gathers twice.
    fw::Ref<cStylesSelection> gather() const {
        auto s = fw::Ref<cStylesSelection>::make(control);
        s->getSelectionStyle();
        return s;
    }
    fw::Ref<tvtest::DocumentHostControl> control;
};

// Hello is bold and the rest is not, so the selection from 0 to 11 spans two runs that disagree on
// bold alone. That must clear bold and nothing else: italic stays defined, with the value false.
TEST(cStylesSelection, RunsThatDifferOnlyInBoldLeaveBoldUndefined) {
    Selection k;
    k.doc().setText(QStringLiteral("Hello world"));
    k.doc().changeBoldStyle(k.at(0, 0), k.at(0, 5), true);
    k.select(0, 0, 0, 11);
    const auto s = k.gather();
    EXPECT_FALSE(s->isBoldDefined());
    EXPECT_TRUE(s->isItalicDefined());
    EXPECT_FALSE(s->getItalic());
    EXPECT_TRUE(s->isFontSizeDefined());
    EXPECT_TRUE(s->isFontNameDefined());
    EXPECT_TRUE(s->shadowHasDefined);
    EXPECT_TRUE(s->characterStyleDefined);
    EXPECT_TRUE(s->isAlignmentDefined());
    // Within the bold run alone, bold is defined too.
    k.select(0, 1, 0, 4);
    const auto inside = k.gather();
    EXPECT_TRUE(inside->isBoldDefined());
    EXPECT_TRUE(inside->getBold());
}

TEST(cStylesSelection, ParagraphsWithOtherStylesButTheSameMarginsKeepTheMarginsDefined) {
    Selection k;
    k.doc().setText(QStringLiteral("one\rtwo"));
    ASSERT_EQ(k.doc().getParagraphCount(), 2);
    // No style 77 exists in the document, so the paragraphs differ in the id they carry. That is
    // enough to leave the paragraph style undefined, while the margins are compared by their
    // values.
    k.doc().getParagraph(1)->setParagraphStyle(77, false);
    k.doc().getParagraph(0)->setLeftMargin(0.5);
    k.doc().getParagraph(1)->setLeftMargin(0.5);
    // The selection starts and ends inside a paragraph, yet both paragraphs count in full for
    // paragraph attributes.
    k.select(0, 1, 1, 2);
    const auto s = k.gather();
    EXPECT_FALSE(s->paragraphStyleDefined);
    EXPECT_TRUE(s->isLeftMarginDefined());
    EXPECT_DOUBLE_EQ(s->getLeftMargin(), 0.5);
}

TEST(cStylesSelection, SpacingsCompareExactly) {
    Selection k;
    k.doc().setText(QStringLiteral("one\rtwo"));
    k.doc().getParagraph(0)->setLineSpacing(1.5);
    // Differs from 1.5 by one ten-millionth, far less than anyone could see. The comparison has no
    // tolerance, so the spacing counts as mixed until both values are equal.
    k.doc().getParagraph(1)->setLineSpacing(1.5000001);
    k.select(0, 0, 1, 3);
    EXPECT_FALSE(k.gather()->isLineSpacingDefined());
    k.doc().getParagraph(1)->setLineSpacing(1.5);
    EXPECT_TRUE(k.gather()->isLineSpacingDefined());
}

// A caret selects no text, so there are no runs to compare. The character attributes come from the
// style bound to the control, and each is defined because there is a single source; the paragraph
// attributes still come from the paragraph around the caret.
TEST(cStylesSelection, ACaretTakesTheBoundStyleWholeAndTheRunsStyleId) {
    Selection k;
    k.doc().setText(QStringLiteral("Hello"));
    k.doc().setInsertionPoint(std::int64_t(0), 2, false);
    auto bound = fw::Ref<FTCharacterStyle>::make(k.control, QStringLiteral("bound"));
    bound->setBold(true);
    // Bold is set here and not in the text, so a bold result below can have come only from the
    // bound style.
    k.control->styleBinding = bound;
    const auto s = k.gather();
    for (bool defined : {s->isFontNameDefined(), s->isFontSizeDefined(), s->isCharacterSpacingDefined(),
                         s->isBoldDefined(), s->isItalicDefined(), s->isUnderlineDefined(), s->isStrikeThroughDefined(),
                         s->isScriptLevelDefined(), s->isTextColorDefined(), s->isOpacityDefined(),
                         s->isBackgroundColorDefined(), s->shadowHasDefined, s->shadowSizeDefined,
                         s->shadowColorDefined})
        EXPECT_TRUE(defined);
    EXPECT_TRUE(s->getBold());
    // The shadow is off: its colour is the transparent white, its numbers 0.
    EXPECT_FALSE(s->shadowHas);
    EXPECT_EQ(s->shadowColor.value(), 0xFFFFFFFFu);
    // Having a shadow, its size and its colour are each defined, yet the shadow as a whole is not
    // reported as defined while it is switched off.
    EXPECT_FALSE(s->isShadowDefined());
    EXPECT_TRUE(s->characterStyleDefined);
    EXPECT_TRUE(s->isLeftMarginDefined());
}

// Gathering without a document must return quietly and leave the attributes undefined, as nothing
// gave them a value.
TEST(cStylesSelection, AControlWithoutDocumentGathersNothing) {
    auto control = tv::HeadlessTextControl::make();
    // The headless control may come with a document, so the reference is emptied here to be sure
    // of the case.
    control->document = {};
    auto s = fw::Ref<cStylesSelection>::make(control);
    s->getSelectionStyle();
    EXPECT_FALSE(s->isBoldDefined());
    EXPECT_FALSE(s->isAlignmentDefined());
}

} // namespace
