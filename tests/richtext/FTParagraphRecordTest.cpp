// The paragraph record: making, copying, emptying, the dirty and spelling
// flags, positions, attributes with their styles and tab stops, and the
// paragraph's page slices.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "RichTextFixture.h"
#include "framework/core/Xml.h"
#include "richtext/FTLine.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTTabStop.h"
#include "richtext/FTTabStops.h"
#include "richtext/items/FTSoftReturn.h"

namespace {

using tv::FTParagraph;
using Align = FTParagraph::Alignment_Type;

// The style returned is the one the document holds, so a test can go on defining attributes after
// this call and the paragraphs see them. A new style defines nothing until a setter is called.
fw::Ref<tv::FTParagraphStyle> addStyle(const fw::Ref<tv::HeadlessTextControl>& control, std::int64_t id) {
    auto style = fw::Ref<tv::FTParagraphStyle>::make(control, QStringLiteral("S%1").arg(id));
    style->setId(id);
    control->getDoc()->addParagraphStyle(style);
    return style;
}

TEST(FTParagraphRecord, ANewParagraphHoldsOneEmptyRunAndIsDirty) {
    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    // The second argument is the paragraph's index in the document, the third the id of its style.
    auto p = FTParagraph::make(control, 0, 0);
    ASSERT_EQ(p->getItemCount(), 1);
    EXPECT_TRUE(p->getItem(0).as<tv::FTStyleRun>());
    EXPECT_EQ(p->getLength(), 0);
    // Empty means having no items, not having no text: this paragraph has length 0 but still holds
    // a run.
    EXPECT_FALSE(p->isEmpty());
    EXPECT_TRUE(p->isDirty());
    EXPECT_TRUE(p->positionsChanged);
    EXPECT_EQ(p->getAlignment(), Align::Left);
    EXPECT_EQ(p->getLineSpacing(), 1.0);
    EXPECT_FALSE(p->hasBackground());
    // Making the paragraph also enters its index in the document's set of dirty paragraphs.
    EXPECT_TRUE(doc->dirtyIndexes().count(0));
    EXPECT_EQ(p->getLineCount(), 0);
    // No lines exist before the first composition, and an index out of range gives a null
    // reference or 0, so callers can ask without checking the count first.
    EXPECT_FALSE(p->getLine(0));
    EXPECT_FALSE(p->getItem(-1));
    EXPECT_FALSE(p->getItem(1));
    EXPECT_EQ(p->getLineLength(2, 1), 0);
}

TEST(FTParagraphRecord, AParagraphInAStyleTakesWhatTheStyleDefines) {
    auto control = tv::HeadlessTextControl::make();
    auto style = addStyle(control, 7);
    // Alignment is stored as a number, and 3 reads back as Right.
    style->setAlignment(3);
    style->setLeftMargin(0.5);
    style->setFontSize(18);
    auto p = FTParagraph::make(control, 0, 7);
    EXPECT_EQ(p->getParagraphStyle(), 7);
    EXPECT_EQ(p->getAlignment(), Align::Right);
    EXPECT_EQ(p->getLeftMargin(), 0.5);
    // The style never set a right margin, so the paragraph keeps its own default. The font size it
    // did set goes to the run, not to the paragraph.
    EXPECT_EQ(p->getRightMargin(), 0);
    EXPECT_EQ(p->getItem(0).as<tv::FTStyleRun>()->getFontSize(), 18);

    // The source form copies the attributes and a deep copy of the stops.
    p->addTabStop(0, 1.0, QString(), 0);
    // Attribute records can be shared between paragraphs, so a write goes through edit(), which
    // leaves the other holders as they were.
    p->pa.edit().beforeSpace = 0.25;
    auto q = FTParagraph::make(control, 1, *p);
    EXPECT_EQ(q->getParagraphAttributes(), p->getParagraphAttributes());
    EXPECT_NE(q->getId(), p->getId());
    EXPECT_EQ(q->getTabStops()->count(), 1);
    p->addTabStop(0, 2.0, QString(), 0);
    EXPECT_EQ(q->getTabStops()->count(), 1);
}

TEST(FTParagraphRecord, ANewParagraphOfADocumentBeingReadTakesOnlyThatDocumentsStyle) {
    // The control holds a document whose style 0 indents; a document read
    // for the same control (not held by it yet) has a style 0 that defines
    // nothing, so its new paragraphs are not indented.
    auto control = tv::HeadlessTextControl::make();
    auto indented = addStyle(control, 0);
    indented->setLeftMargin(1);
    indented->setFirstIndent(0.5);
    indented->setFontSize(18);
    control->getDoc()->defaultParagraphStyle = indented;
    auto read = tv::FTDocument::make(control);
    // Both default styles have id 0, so a lookup by id through the control would find the indented
    // one. The new paragraphs have to ask the document they are made for.
    read->defaultParagraphStyle = fw::Ref<tv::FTParagraphStyle>::make(control, QStringLiteral("Plain"));
    read->defaultParagraphStyle->setId(0);
    // Without this the test would prove nothing, as both styles would be in the same document.
    ASSERT_NE(control->getDoc(), read);
    const auto first = read->addNewParagraph({});
    // The three ways a document makes a paragraph: added with no source, inserted, and added after
    // the model of another one.
    for (const auto& p : {first, read->insertNewParagraph(), read->addNewParagraph(first)}) {
        EXPECT_EQ(p->getLeftMargin(), 0);
        EXPECT_EQ(p->getFirstIndent(), 0);
        EXPECT_NE(p->getItem(0).as<tv::FTStyleRun>()->getFontSize(), 18);
        EXPECT_EQ(p->doc(), read);
        // The items have to answer to the document being read as well, not to the one the control
        // holds.
        EXPECT_EQ(p->getItem(0)->doc(), read);
    }
}

TEST(FTParagraphRecord, ABatchMarksTheParagraphOnceAsItsLastScopeEnds) {
    auto control = tv::HeadlessTextControl::make();
    auto style = addStyle(control, 7);
    style->setLeftMargin(0.5);
    style->setBeforeSpace(0.25);
    style->setAlignment(2);
    auto p = FTParagraph::make(control, 0, 0);
    // A value put in by hand as a probe: marking the paragraph dirty resets the cache to -1, so 3
    // shows that no mark has come yet.
    p->wordCountCache = 3;
    // The count of marks tells one mark from several, which the dirty flag alone cannot, as the
    // new paragraph is dirty already.
    const auto before = p->dirtyCount();
    {
        const FTParagraph::DirtyBatch outer(*p);
        {
            const FTParagraph::DirtyBatch inner(*p);
            p->setParagraphStyle(7, true);
            p->setAfterSpace(0.5);
        }
        // The inner scope has ended but the outer one is still open, so the mark is held back
        // although both setters have run.
        EXPECT_EQ(p->dirtyCount(), before);
        EXPECT_EQ(p->wordCountCache, 3);
    }
    // Two setters, one of them applying a style with three attributes, add up to a single mark.
    EXPECT_EQ(p->dirtyCount(), before + 1);
    EXPECT_EQ(p->wordCountCache, -1);
    EXPECT_TRUE(p->isDirty());
    EXPECT_EQ(p->getLeftMargin(), 0.5);
    EXPECT_EQ(p->pa->afterSpace, 0.5);
    // A batch in which nothing was marked marks nothing.
    { const FTParagraph::DirtyBatch idle(*p); }
    EXPECT_EQ(p->dirtyCount(), before + 1);
}

TEST(FTParagraphRecord, ApplyingAStyleWithoutItemsLeavesTheRunsAlone) {
    auto control = tv::HeadlessTextControl::make();
    auto style = addStyle(control, 3);
    style->setFontSize(30);
    style->setAlignment(2);
    auto p = FTParagraph::make(control, 0, 0);
    const auto size = p->getItem(0).as<tv::FTStyleRun>()->getFontSize();
    // Set on the paragraph itself, so that the check below can tell an attribute the style leaves
    // alone from one it overwrites.
    p->pa.edit().leftMargin = 1.5;
    // The second argument says whether the items take on the style's font as well; with false only
    // the paragraph attributes change.
    p->setParagraphStyle(3, false);
    EXPECT_EQ(p->getItem(0).as<tv::FTStyleRun>()->getFontSize(), size);
    EXPECT_EQ(p->getAlignment(), Align::Center);
    EXPECT_EQ(p->getLeftMargin(), 1.5);   // not defined by the style
}

TEST(FTParagraphRecord, ACopyHasItsOwnItemsBoundToIt) {
    auto control = tvtest::controlWithParagraphs({4});
    auto p = control->getDoc()->getParagraph(0);
    p->tag = fw::Variant(QStringLiteral("t"));
    for (bool newId : {false, true}) {
        auto copy = p->cloneParagraph(newId);
        // A copy is in no document's list, and index -1 says so.
        EXPECT_EQ(copy->getAbsoluteIndex(), -1);
        // The flag decides only about the id: false keeps the id of the paragraph copied, true
        // gives a new one.
        EXPECT_EQ(copy->getId() == p->getId(), !newId);
        EXPECT_TRUE(copy->isDirty());
        ASSERT_EQ(copy->getItemCount(), p->getItemCount());
        EXPECT_NE(copy->getItem(0).get(), p->getItem(0).get());
        // The copy's items answer to the copy, not to the paragraph copied.
        EXPECT_EQ(copy->getItem(0)->getParagraph().get(), copy.get());
        EXPECT_EQ(copy->tag.toString(), QStringLiteral("t"));
    }
}

TEST(FTParagraphRecord, MakeDirtyOnACopyRegistersNothing) {
    auto control = tvtest::controlWithParagraphs({4});
    auto doc = control->getDoc();
    auto copy = doc->getParagraph(0)->cloneParagraph(true);
    // A snapshot by value, so that a change to the document's set would show up in the comparison.
    const auto before = doc->dirtyIndexes();
    copy->wordCountCache = 5;
    copy->makeDirty();
    EXPECT_EQ(doc->dirtyIndexes(), before);
    // The copy still resets its own caches and sets its own flag; only the entry in the document
    // is left out, as the copy has no index to enter.
    EXPECT_EQ(copy->wordCountCache, -1);
    EXPECT_TRUE(copy->isDirty());
}

TEST(FTParagraphRecord, PositionsRunWithoutGaps) {
    auto control = tv::HeadlessTextControl::make();
    auto p = FTParagraph::make(control, 0, 0);
    // A new paragraph comes with an empty run; -1 drops that one too, so the list below starts at
    // index 0.
    p->clearItems(-1);
    EXPECT_TRUE(p->isEmpty());
    p->addObjectFast(fw::Ref<tv::FTStyleRun>::make(control, QStringLiteral("abc")));
    p->addObjectFast(fw::Ref<tv::FTStyleRun>::make(control, QString()));
    p->addObjectFast(fw::Ref<tv::FTSoftReturn>::make(control, true));
    p->updatePositions(true);
    // Positions count from 1 and include the end, and each item starts one after the end of the
    // item before. An empty run therefore ends before it starts, 4 to 3, and the soft return after
    // it starts at 4 again and takes one position.
    const std::pair<std::int64_t, std::int64_t> expected[] = {{1, 3}, {4, 3}, {4, 4}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p->getItem(i)->getStartPosition(), expected[i].first) << i;
        EXPECT_EQ(p->getItem(i)->getEndPosition(), expected[i].second) << i;
    }
    // A wrong start put in by hand: it would go back to 1 if the positions were worked out again.
    p->getItem(0)->setPosition(9);
    p->updatePositions(false);   // nothing flagged: nothing renumbered
    EXPECT_EQ(p->getItem(0)->getStartPosition(), 9);
}

TEST(FTParagraphRecord, ClearItemsKeepsUpToTheIndexAndDropsTheTexts) {
    auto control = tv::HeadlessTextControl::make();
    auto p = FTParagraph::make(control, 0, 0);
    p->addObjectFast(fw::Ref<tv::FTStyleRun>::make(control, QStringLiteral("a")));
    p->addObjectFast(fw::Ref<tv::FTStyleRun>::make(control, QStringLiteral("b")));
    ASSERT_EQ(p->getText(false), QStringLiteral("ab"));   // cached
    ASSERT_EQ(p->cachedText(false), QStringLiteral("ab"));
    // Three items are there, the run the paragraph was made with and the two added, so index 5
    // keeps them all. The cached text is dropped even so.
    p->clearItems(5);
    EXPECT_EQ(p->getItemCount(), 3);
    EXPECT_TRUE(p->cachedText(false).isEmpty());
    // The index names the last item kept, so 0 leaves one item, while clear() leaves none.
    p->clearItems(0);
    EXPECT_EQ(p->getItemCount(), 1);
    p->clear();
    EXPECT_TRUE(p->isEmpty());
}

TEST(FTParagraphRecord, SpellingIsDueOnlyWithLiveCheckingAndCharacters) {
    auto control = tvtest::controlWithParagraphs({3, 0});
    auto full = control->getDoc()->getParagraph(0);
    auto empty = control->getDoc()->getParagraph(1);
    full->makeSpellingDirty();
    // With live checking off the request is ignored, not stored for later: the flag has to be
    // asked for again once checking is on.
    EXPECT_FALSE(full->isSpellingDirty());   // live checking off
    control->spellCheckWhileTyping = true;
    full->makeSpellingDirty();
    // Neither setting the flag directly nor asking for it makes a paragraph without characters due
    // for checking.
    empty->setSpellingDirty(true);
    empty->makeSpellingDirty();
    EXPECT_TRUE(full->isSpellingDirty());
    EXPECT_FALSE(empty->isSpellingDirty());
}

TEST(FTParagraphRecord, MarginsThatLeaveNoRoomGiveWayByAlignment) {
    struct Case {
        Align alignment;
        double left, right;
        double wantLeft, wantRight;
    };
    // A text area of 6 inches.
    const Case cases[] = {
        {Align::Left, 4, 3, 4, 0},   {Align::Center, 4, 3, 0, 0}, {Align::Right, 4, 3, 0, 3},
        {Align::None, 4, 3, 0, 0},   {Align::Left, 2, 3, 2, 3},   {Align::Left, 7, 0, 0, 0},
    };
    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    doc->docMargins.pageWidth = 8;
    doc->margins.left = doc->margins.right = 1;
    // Margins of 4 and 3 add up to 7 and leave nothing of the 6 inches. Left then keeps its left
    // margin, Right its right one, and the others give up both. Margins of 2 and 3 fit and stay. A
    // left margin of 7 leaves no room even alone, so it goes although the alignment is Left.
    for (const auto& c : cases) {
        auto p = FTParagraph::make(control, 0, 0);
        p->pa.edit().alignment = std::int64_t(c.alignment);
        p->pa.edit().leftMargin = c.left;
        p->pa.edit().rightMargin = c.right;
        p->verifyAttibutes();
        EXPECT_EQ(p->getLeftMargin(), c.wantLeft) << int(c.alignment) << " " << c.left;
        EXPECT_EQ(p->getRightMargin(), c.wantRight) << int(c.alignment) << " " << c.left;
    }
}

// The hold of the reader and the composition: what it gives leaves the text
// and its first line room, within the page, and held again stays the same
// (so a saved paragraph reopens as it was composed), over a grid with every
// corner of the bounds. Fault: with the left margin at minus the area and
// the right one at the area, the indent went to the area, so that the
// first line had no room.
TEST(FTParagraphRecord, TheHoldToThePageLeavesRoomAndHoldsWhatItGave) {
    const double area = 6, height = 9;
    const struct {
        const char* name;
        double left, right, indent;
        double wantLeft, wantRight, wantIndent;
    } corners[] = {
        {"left at minus the area, right at the area", -6, 6, 0, -6, 6, 0},
        {"a first line a whole area left of the margin starts at it", -1, 0, -9, -1, 0, 1},
        {"an indent that leaves the first line no room goes", 2, 2, 2, 2, 2, 0},
        {"so does one put back to the margin with no room", -6, 6, -1, -6, 6, 0},
        {"margins held to the area, then both given up", 7, 7, 1, 0, 0, 1},
    };
    // In the second corner the first line would start at -1 - 9 = -10, beyond a whole area to the
    // left, so the indent becomes 1 and the line starts at -1 + 1 = 0. In the third the room is 6
    // - 2 - 2 - 2 = 0, and the indent goes. In the fourth the indent is first put to 6, which
    // leaves 6 + 6 - 6 - 6 = 0, so it goes as well.
    for (const auto& c : corners) {
        SCOPED_TRACE(c.name);
        tv::FTUtilities::ParagraphAttributes a;
        a.leftMargin = c.left, a.rightMargin = c.right, a.firstIndent = c.indent;
        const auto held = FTParagraph::heldToPage(a, area, height);
        EXPECT_EQ(held.leftMargin, c.wantLeft);
        EXPECT_EQ(held.rightMargin, c.wantRight);
        EXPECT_EQ(held.firstIndent, c.wantIndent);
    }
    // The values hit each bound exactly and go one beyond it on both sides: 6 and 7 for the area,
    // 9 and 10 for the height.
    const double lengths[] = {-7, -6, -4, -0.5, 0, 0.5, 2, 3, 5.5, 6, 7};
    const double spaces[] = {-10, -9, 0, 4, 9, 10};
    for (std::int64_t alignment = 0; alignment <= 3; ++alignment)
        for (const double left : lengths)
            for (const double right : lengths)
                for (const double indent : lengths)
                    for (const double space : spaces) {
                        tv::FTUtilities::ParagraphAttributes a;
                        a.alignment = alignment;
                        a.leftMargin = left, a.rightMargin = right, a.firstIndent = indent;
                        // The space after is the negative of the space before, so one loop tries
                        // both signs on both.
                        a.beforeSpace = space, a.afterSpace = -space;
                        const auto held = FTParagraph::heldToPage(a, area, height);
                        // A lambda, because the message is streamed only when an assertion fails,
                        // and the grid has 4 * 11 * 11 * 11 * 6 = 31944 cases.
                        const auto where = [&] {
                            return QStringLiteral("alignment %1, margins %2 %3, indent %4, space %5")
                                .arg(alignment)
                                .arg(left)
                                .arg(right)
                                .arg(indent)
                                .arg(space)
                                .toStdString();
                        };
                        ASSERT_EQ(FTParagraph::heldToPage(held, area, height), held) << where();
                        // A negative margin widens the lines, so the room may be more than the
                        // area; it must only never reach 0. The next check asks the same of the
                        // first line, which also loses the indent.
                        ASSERT_GT(area - held.leftMargin - held.rightMargin, 0) << where();
                        ASSERT_GT(area - held.leftMargin - held.rightMargin - held.firstIndent, 0) << where();
                        for (const double v : {held.leftMargin, held.rightMargin, held.firstIndent})
                            ASSERT_LE(std::fabs(v), area) << where();
                        ASSERT_LE(std::fabs(held.beforeSpace), height) << where();
                        ASSERT_LE(std::fabs(held.afterSpace), height) << where();
                    }
    // No page: nothing of it is held.
    tv::FTUtilities::ParagraphAttributes wide;
    wide.leftMargin = wide.rightMargin = 100;
    EXPECT_EQ(FTParagraph::heldToPage(wide, 0, 0), wide);
}

TEST(FTParagraphAttributes, SettersStoreAndMarkAsTheySay) {
    auto control = tv::HeadlessTextControl::make();
    auto p = FTParagraph::make(control, 0, 0);
    // Zero and negative spacing are not stored but fall back to single spacing.
    for (double v : {0.0, -2.0}) {
        p->setLineSpacing(v);
        EXPECT_EQ(p->getLineSpacing(), 1.0);
    }
    p->setLineSpacing(1.5);
    EXPECT_EQ(p->getLineSpacing(), 1.5);
    EXPECT_EQ(FTParagraph::GetAlignmentFromValue(2), Align::Center);
    // Numbers outside the known alignments become None instead of an invalid enum value.
    EXPECT_EQ(FTParagraph::GetAlignmentFromValue(4), Align::None);
    EXPECT_EQ(FTParagraph::GetAlignmentFromValue(-1), Align::None);

    // Margins in single view clear the wrap width but mark nothing.
    control->mode = tv::FormattedTextInterface::ViewMode::Single;
    // Both caches are filled by hand to tell two effects apart: the wrap width goes back to -1
    // when a margin changes, the word count only when the paragraph is marked dirty.
    p->wrapWidthCache = 100;
    p->wordCountCache = 3;
    p->setLeftMargin(1);
    EXPECT_EQ(p->wrapWidthCache, -1);
    EXPECT_EQ(p->wordCountCache, 3);
    control->mode = tv::FormattedTextInterface::ViewMode::Page;
    // The margin is 1 already, but the setter marks the paragraph even when the value stays the
    // same.
    p->setLeftMargin(1);
    EXPECT_EQ(p->wordCountCache, -1);
}

// The lines of a text share one attribute record: a change to one line
// (and a copy's change, and undo's exchange) leaves every other as it was.
TEST(FTParagraphAttributes, AChangedParagraphLeavesItsCopyAndItsNeighboursAsTheyWere) {
    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    // The carriage return separates paragraphs, so three of them give four.
    doc->setText(QStringLiteral("one\rtwo\rthree\rfour"));
    ASSERT_EQ(doc->getParagraphCount(), 4);
    // Looks the paragraph up at each call, so that the checks after setXML see the paragraphs the
    // document holds by then.
    const auto p = [&](std::int64_t i) { return doc->getParagraph(i); };
    for (std::int64_t i = 1; i < 4; ++i)
        EXPECT_TRUE(p(i)->pa.shares(p(0)->pa)) << i;
    // A copy by value, which stays as it is whatever happens to the shared record.
    const auto before = p(0)->getParagraphAttributes();
    const auto copy = p(1)->cloneParagraph(false);
    p(1)->setLeftMargin(0.5);
    p(1)->setAlignment(Align::Center);
    p(1)->setPageBreak(true);
    EXPECT_EQ(p(1)->getLeftMargin(), 0.5);
    EXPECT_EQ(p(1)->getAlignment(), Align::Center);
    EXPECT_TRUE(p(1)->getPageBreak());
    EXPECT_EQ(copy->getParagraphAttributes(), before);
    for (const std::int64_t i : {0, 2, 3})
        EXPECT_EQ(p(i)->getParagraphAttributes(), before) << i;
    // The copy changed: the paragraph it was made from keeps its change.
    copy->setRightMargin(0.25);
    EXPECT_EQ(p(1)->getRightMargin(), 0);
    // Undo's exchange gives each its own back, the neighbours untouched.
    p(1)->exchangeAttributes(*copy);
    // Before the exchange the paragraph has margins 0.5 and 0 and the copy 0 and 0.25; after it
    // each has the other's pair.
    EXPECT_EQ(p(1)->getRightMargin(), 0.25);
    EXPECT_EQ(p(1)->getLeftMargin(), 0);
    EXPECT_EQ(copy->getLeftMargin(), 0.5);
    EXPECT_EQ(p(2)->getParagraphAttributes(), before);
    // Read back, paragraphs alike share a record again.
    p(1)->setParagraphAttributes(before);
    // One paragraph is made to differ before the round trip, so that reading back has to share the
    // record among the alike and still keep this one apart.
    p(3)->setFirstIndent(0.125);
    doc->setXML(doc->getXML());
    ASSERT_EQ(doc->getParagraphCount(), 4);
    EXPECT_TRUE(p(1)->pa.shares(p(0)->pa));
    EXPECT_TRUE(p(2)->pa.shares(p(0)->pa));
    EXPECT_EQ(p(3)->getFirstIndent(), 0.125);
    EXPECT_EQ(p(2)->getFirstIndent(), 0);
}

// A length of -0 compares equal to 0 but is kept as it was set, whatever
// record the paragraph could share.
TEST(FTParagraphAttributes, ANegativeZeroIsKeptAsSet) {
    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    doc->setText(QStringLiteral("one\rtwo"));
    doc->getParagraph(1)->setLeftMargin(-0.0);
    // Only the sign bit can show this. A search for an equal record that compared with == would
    // hand the paragraph its neighbour's record, and the sign would be lost.
    EXPECT_TRUE(std::signbit(doc->getParagraph(1)->getLeftMargin()));
    EXPECT_FALSE(std::signbit(doc->getParagraph(0)->getLeftMargin()));
    auto attributes = doc->getParagraph(0)->getParagraphAttributes();
    // The same for a whole record set at once, not just for a single setter.
    attributes.firstIndent = -0.0;
    doc->getParagraph(0)->setParagraphAttributes(attributes);
    EXPECT_TRUE(std::signbit(doc->getParagraph(0)->getFirstIndent()));
}

TEST(FTParagraphAttributes, TheBackgroundFallsBackToTheStyle) {
    auto control = tv::HeadlessTextControl::make();
    auto style = addStyle(control, 4);
    auto p = FTParagraph::make(control, 0, 0);
    // Only the id is written, so nothing of the style is applied to the paragraph and the colour
    // has to come from a lookup.
    p->pa.edit().paragraphStyle = 4;
    // With no colour of its own and none in the style, the paragraph answers opaque white.
    EXPECT_EQ(p->getBackgroundColor().value(), 0xFFFFFFFFu);
    style->setBackgroundColor(fw::rgb(255, 0, 0));
    // The style was changed after the paragraph took its id, so the colour is asked of the style
    // each time and not copied. A colour of the paragraph's own comes before it.
    EXPECT_EQ(p->getBackgroundColor(), fw::rgb(255, 0, 0));
    p->setBackgroundColor(fw::rgb(0, 0, 255));
    EXPECT_EQ(p->getBackgroundColor(), fw::rgb(0, 0, 255));
}

// A paragraph that never held a stop shares the stops it takes later with
// one that took its style sharing, by whichever way they come (its own
// edit, its list, a stored form); one that copied the style stays apart,
// and a tab in either goes to the default stops.
TEST(FTParagraphAttributes, AStopLessParagraphSharesItsLaterStops) {
    const struct {
        const char* way;
        std::function<void(FTParagraph&)> take;
    } ways[] = {
        {"addTabStop", [](FTParagraph& p) { p.addTabStop(1, 2.0, QString(), 0); }},
        {"setTabStop", [](FTParagraph& p) {
             // Index -1 names no stop there is, so the stop is added instead of replacing one.
             const tv::FTTabStop stop({}, {}, 2.0, 1, QString(), 0);
             p.setTabStop(-1, &stop);
         }},
        {"its list", [](FTParagraph& p) { p.getTabStops()->add(1, 2.0, QString(), 0); }},
        {"XML", [](FTParagraph& p) {
             fw::XmlDocument xml;
             auto element = xml.createElement(QStringLiteral("p"));
             // The stored form is the type, a colon and the position, so this is the same stop as
             // the other ways add: type 1 at 2 inches.
             element.setAttribute(QStringLiteral("ts"), QStringLiteral("1:2"));
             p.addXMLTabstops(element);
         }},
    };
    auto control = tv::HeadlessTextControl::make();
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        auto source = FTParagraph::make(control, 0, 0);
        auto shared = FTParagraph::make(control, 0, 0);
        auto copied = FTParagraph::make(control, 0, 0);
        auto made = FTParagraph::make(control, 1, *source);
        // Sharing is set up while the source has no stops at all. The link has to hold from then
        // on, or the stop taken next would reach only the source.
        shared->copyParagraphStyle(*source, false);
        copied->copyParagraphStyle(*source, true);
        w.take(*source);
        ASSERT_EQ(source->getTabStops()->count(), 1);
        EXPECT_EQ(shared->getTabStops()->encodeXML(), QStringLiteral("1:2"));
        EXPECT_EQ(copied->getTabStops()->count(), 0);
        EXPECT_EQ(made->getTabStops()->count(), 0);
        // The search takes this by reference, so it needs a variable. With no stops of its own the
        // paragraph falls back to the default ones, the first at 0.5.
        std::int64_t from = 0;
        EXPECT_DOUBLE_EQ(copied->getTabStops()->find(0, from)->getPosition(), 0.5);
    }
}

TEST(FTParagraphAttributes, TabStopsSharedOrCopiedAndClearedWhenThereAreSome) {
    auto control = tv::HeadlessTextControl::make();
    auto source = FTParagraph::make(control, 0, 0);
    auto shared = FTParagraph::make(control, 0, 0);
    auto copied = FTParagraph::make(control, 0, 0);
    source->addTabStop(0, 1.0, QString(), 0);
    // The flag is the deep copy: false takes the source's own list, true a separate one with the
    // same stops.
    shared->copyParagraphStyle(*source, false);
    copied->copyParagraphStyle(*source, true);
    // Added through the list and not through the paragraph, so it reaches whoever holds that list:
    // two stops for the sharer, still one for the copy.
    source->getTabStops()->add(0, 2.0, QString(), 0);
    EXPECT_EQ(shared->getTabStops()->count(), 2);
    EXPECT_EQ(copied->getTabStops()->count(), 1);
    EXPECT_FALSE(copied->getTabStopsSame(*source->getTabStops()));
    EXPECT_TRUE(shared->getTabStopsSame(*source->getTabStops()));

    auto plain = FTParagraph::make(control, 0, 0);
    plain->wordCountCache = 2;
    // Clearing marks the paragraph only when there was a stop to remove, so the probe value 2
    // stays.
    plain->clearTabStops();   // no stops: nothing marked
    EXPECT_EQ(plain->wordCountCache, 2);
    plain->setTabStop(5, nullptr);   // no such stop: still marked
    EXPECT_EQ(plain->wordCountCache, -1);
    copied->wordCountCache = 2;
    copied->clearTabStops();
    EXPECT_EQ(copied->getTabStops()->count(), 0);
    EXPECT_EQ(copied->wordCountCache, -1);
}

TEST(FTParagraphAttributes, SpaceCountsInTheBoxOnlyWithABackgroundOrBars) {
    auto control = tv::HeadlessTextControl::make();
    auto p = FTParagraph::make(control, 0, 0);
    // The argument is passed on from call to call: checkSpaceApply may turn it to true but does
    // not turn it back, so one paragraph with a background decides for a whole series of calls.
    bool apply = false;
    p->checkSpaceApply(apply);
    EXPECT_FALSE(apply);
    p->setBackgroundColor(fw::rgb(1, 2, 3));
    p->checkSpaceApply(apply);
    EXPECT_TRUE(apply);
    // Called without a colour it takes the background away again.
    p->setBackgroundColor();
    p->checkSpaceApply(apply);   // already true stays true
    EXPECT_TRUE(apply);
}

// --- page slices ---------------------------------------------------------------------------

struct Sliced {
    // Declared before the paragraph, which is taken from it: members are initialised in the order
    // of their declaration.
    fw::Ref<tv::HeadlessTextControl> control = tvtest::controlWithParagraphs({5});
    fw::Ref<FTParagraph> paragraph = control->getDoc()->getParagraph(0);

    // Opening the document laid it out; the slices here are made by hand.
    Sliced() {
        paragraph->clearProxies(-1);
        control->getDoc()->clearPages();
    }

    // Makes a slice of the lines first to last, both included, and enters it in the paragraph and
    // in the page. Both lists are needed, as the paragraph answers which pages it is on and the
    // page which slices it holds. Missing pages are added first: page 2 needs three of them.
    fw::Ref<tv::FTParagraphProxy> slice(std::int64_t page, std::int64_t first, std::int64_t last) {
        auto doc = control->getDoc();
        while (doc->getNumberOfPages() <= page)
            doc->addPage();
        auto s = tv::FTParagraphProxy::make(control, paragraph, page, first, last, 0);
        paragraph->addProxy(s);
        doc->getPage(page)->addProxy(s);
        return s;
    }
};

TEST(FTParagraphSlices, ClearingFromAPageKeepsTheSlicesBeforeIt) {
    Sliced f;
    std::vector<fw::Ref<tv::FTParagraphProxy>> slices;
    for (int page = 0; page < 4; ++page)
        slices.push_back(f.slice(page, page, page));
    EXPECT_EQ(f.paragraph->getFirstProxyPage(), 0);
    EXPECT_EQ(f.paragraph->getLastProxyPage(), 3);
    EXPECT_TRUE(f.paragraph->hasPageProxy(2));
    // The argument is a page number, and the slices on that page and after it go. Here each page
    // has one slice, so pages 2 and 3 lose theirs.
    f.paragraph->clearProxies(2);
    ASSERT_EQ(f.paragraph->getProxyItemCount(), 2);
    EXPECT_EQ(f.paragraph->getProxyItem(0), slices[0]);
    EXPECT_EQ(f.paragraph->getProxyItem(1), slices[1]);
    // The test still holds the slice, so it lives on, but it no longer points to the paragraph. It
    // has to leave its page as well, or the page would go on listing lines that are laid out anew.
    EXPECT_FALSE(slices[2]->getParent());
    EXPECT_EQ(f.control->getDoc()->getPage(3)->getParagraphCount(), 0);
    f.paragraph->clearProxies(-1);
    EXPECT_EQ(f.paragraph->getProxyItemCount(), 0);
    // Without slices the page queries answer -1 instead of reading past the list.
    EXPECT_EQ(f.paragraph->getFirstProxyPage(), -1);
    EXPECT_EQ(f.paragraph->getLastProxyPage(), -1);
}

TEST(FTParagraphSlices, TheSliceRecordAndItsPlaceOnThePage) {
    Sliced f;
    auto lonely = tv::FTParagraphProxy::make(f.control, f.paragraph, -1, 4, 6, 12.5);
    EXPECT_EQ(lonely->getPage(), 0);
    EXPECT_EQ(lonely->getLineCount(), 3);
    EXPECT_EQ(lonely->getComposePosition(), 12.5);
    EXPECT_EQ(lonely->getParentId(), f.paragraph->getId());
    EXPECT_FALSE(lonely->isFirstParagraphOnPage());   // no page yet

    auto only = f.slice(0, 0, 0);
    EXPECT_TRUE(only->isFirstParagraphOnPage());
    EXPECT_TRUE(only->isLastParagraphOnPage());
    // A slice added behind another on the same page takes over the last place, so these answers
    // come from the page's present list and not from the time the slice was made.
    auto second = f.slice(0, 1, 1);
    EXPECT_FALSE(only->isLastParagraphOnPage());
    EXPECT_TRUE(second->isLastParagraphOnPage());
    EXPECT_NE(only->getProxyId(), second->getProxyId());
    EXPECT_EQ(f.paragraph->getProxyById(second->getProxyId()), second);
    f.paragraph->removeProxy(12345678);   // no such slice
    // Two and not three, as the first slice was never entered; removing an unknown id changes
    // nothing.
    EXPECT_EQ(f.paragraph->getProxyItemCount(), 2);
}

} // namespace
