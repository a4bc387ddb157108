// The range and paragraph commands, paragraph moves and range deletion,
// text segments and the caret after a soft return, the style-table setters,
// reading aloud, document equality and pictures at positions.
#include <gtest/gtest.h>

#include "DocumentKit.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Graphics.h"
#include "framework/core/Speech.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTTabStop.h"
#include "richtext/FTTabStops.h"

namespace {

using tv::FTDocument;
using tvtest::at;
using tvtest::documentWith;
using tvtest::texts;

// The sizes of the paragraph's runs that hold text, "12:ab".
QString sizedRuns(const FTDocument& doc, std::int64_t paragraph) {
    // Items that aren't style runs fail the cast and empty runs are skipped, so tabs and pictures
    // leave no trace in the string. Neighbouring runs of the same size are not joined: "30:a,30:b"
    // means two runs, so a test can see where the text was cut.
    QStringList out;
    for (const auto& item : doc.getParagraph(paragraph)->items())
        if (const auto r = item.as<tv::FTStyleRun>(); r && !r->getText().isEmpty())
            out << QStringLiteral("%1:%2").arg(r->getFontSize()).arg(r->getText());
    return out.join(QLatin1Char(','));
}

TEST(DocumentCommands, FontStepsChangeOnlyTheRange) {
    auto control = documentWith({QStringLiteral("abcd"), QStringLiteral("e\tf"), QStringLiteral("gh")});
    auto doc = control->getDoc();
    // The selection covers only "b", while the command below gets a range of its own. The length
    // of 1 checked afterwards shows that the command works on its arguments and leaves the user's
    // selection in place.
    doc->setSelectionRange(0, 1, 0, 2);
    const int before = control->selectionChangedCount;
    doc->makeFontBigger(at(doc, 0, 2), at(doc, 2, 1));
    // The range runs from offset 2 of paragraph 0 to offset 1 of paragraph 2, so the first and
    // last runs are cut there. "abcd" becomes "ab" at 12 and "cd" at 13, and the paragraph between
    // changes whole.
    EXPECT_EQ(sizedRuns(*doc, 0), QStringLiteral("12:ab,13:cd"));
    EXPECT_EQ(sizedRuns(*doc, 1), QStringLiteral("13:e,13:f"));
    EXPECT_EQ(doc->getParagraph(1)->getItem(1)->className(), QStringLiteral("FTTab"));
    EXPECT_EQ(sizedRuns(*doc, 2), QStringLiteral("13:g,12:h"));
    EXPECT_GT(control->selectionChangedCount, before);   // selected again
    EXPECT_EQ(doc->getSelectionLength(), 1);
    // A step is relative to each run's own size, so the difference made above survives: "g" goes
    // from 13 to 12 and "h" from 12 to 11.
    doc->makeFontSmaller(at(doc, 0, 0), at(doc, 2, 2));
    EXPECT_EQ(sizedRuns(*doc, 2), QStringLiteral("12:g,11:h"));
    // The bounds hold however often the step repeats.
    for (const auto& [size, bigger] : {std::pair{1000, true}, std::pair{1, false}}) {
        SCOPED_TRACE(size);
        // Every run is first put exactly on the bound, so each of the three steps that follow
        // would leave the range 1 to 1000 if it were carried out.
        doc->changeSize(size, at(doc, 0, 0), at(doc, 2, 2));
        for (int i = 0; i < 3; ++i)
            bigger ? doc->makeFontBigger(at(doc, 0, 0), at(doc, 2, 2))
                   : doc->makeFontSmaller(at(doc, 0, 0), at(doc, 2, 2));
        EXPECT_EQ(doc->getParagraph(0)->getItem(0).as<tv::FTStyleRun>()->getFontSize(), size);
    }
    // An end that names no paragraph changes nothing.
    doc->makeFontBigger(at(doc, 0, 0), at(doc, 7, 0));
    // The document has paragraphs 0 to 2, so position 7 names none. The size is still the 1 left
    // by the last round of the loop; a step that went through would show 2.
    EXPECT_EQ(doc->getParagraph(0)->getItem(0).as<tv::FTStyleRun>()->getFontSize(), 1);
}

TEST(DocumentCommands, LinksGoFromEveryItemAndStylesOnlyReachRuns) {
    auto control = documentWith({QStringLiteral("ab\tcd")});
    auto doc = control->getDoc();
    for (const auto& item : doc->getParagraph(0)->items()) {
        // The link goes on each item, the tab included, since links belong to items and not only
        // to runs of text.
        item->ChangeHyperLink(QStringLiteral("http://x"), true);
        item->editExtras().useCustomHyperLinkColor = true;
        item->editExtras().hyperLinkColor = fw::rgb(1, 1, 1);
    }
    // Offsets 1 to 4 cover "b", the tab and "c". Both runs are cut, which leaves the items "a",
    // "b", tab, "c" and "d"; the loop below therefore starts at 1 and stops before the last item,
    // which lies outside the range.
    doc->removeHyperLink(at(doc, 0, 1), at(doc, 0, 4));
    const auto p = doc->getParagraph(0);
    EXPECT_EQ(p->getItem(0)->hyperLink(), QStringLiteral("http://x"));   // "a" outside the range
    for (std::int64_t i = 1; i < p->getItemCount() - 1; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(p->getItem(i)->hyperLink().isEmpty());
        EXPECT_FALSE(p->getItem(i)->useCustomHyperLinkColor());
        // With the custom colour flag gone, the colour read is the control's link colour and no
        // longer the one set on the item.
        EXPECT_EQ(p->getItem(i)->hyperLinkColor(), control->linkColor);
        // Removing a link empties its address and resets its colour, but the new-window flag set
        // with it stays.
        EXPECT_TRUE(p->getItem(i)->inNewWindow());
    }
    auto style = fw::Ref<tv::FTCharacterStyle>::make(control, QStringLiteral("Big"));
    style->setFontSize(30);
    doc->setSelectionRange(0, 0, 0, 1);
    const int before = control->selectionChangedCount;
    // The range covers the whole paragraph although only "a" is selected. All four runs take size
    // 30 and stay separate, and the selection-changed count stays as it was, unlike after a font
    // step.
    doc->updateWithStyle(at(doc, 0, 0), at(doc, 0, 5), *style);
    EXPECT_EQ(control->selectionChangedCount, before);   // the selection is not touched
    EXPECT_EQ(sizedRuns(*doc, 0), QStringLiteral("30:a,30:b,30:c,30:d"));
}

TEST(DocumentCommands, ParagraphSettingsGoToTheSelectedParagraphsOrTheCaret) {
    auto control = documentWith({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    auto doc = control->getDoc();
    doc->setSelectionRange(1, 0, 2, 1);
    // A spacing of 0 is not stored: the two selected paragraphs read 1 afterwards, the same as
    // paragraph 0, which the selection doesn't reach.
    doc->setLineSpacing(0);
    doc->setParagraphAlignment(tv::FTParagraph::Alignment_Type::Right);
    for (std::int64_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(doc->getParagraph(i)->pa->lineSpacing, 1);
        // Comparing with i > 0 checks both sides at once: paragraphs 1 and 2 must be right-aligned
        // and paragraph 0 must not be.
        EXPECT_EQ(doc->getParagraph(i)->getAlignment() == tv::FTParagraph::Alignment_Type::Right, i > 0);
    }
    doc->deselectAll();
    // With the selection gone, paragraph settings follow the caret, so the spacing of 2 reaches
    // paragraph 0 alone.
    doc->setInsertionPoint(std::int64_t(0), 1, false);
    doc->setLineSpacing(2);
    EXPECT_DOUBLE_EQ(doc->getParagraph(0)->pa->lineSpacing, 2);
    EXPECT_DOUBLE_EQ(doc->getParagraph(1)->pa->lineSpacing, 1);
    // A paragraph style over a selection leaves the same range selected.
    auto style = fw::Ref<tv::FTParagraphStyle>::make(control, QStringLiteral("Wide"));
    style->setLineSpacing(3);
    // setParagraphStyle takes an id and not the style itself, so the style has to be in the
    // document's table before it is applied.
    doc->addParagraphStyle(style);
    doc->setSelectionRange(0, 0, 1, 1);
    doc->setParagraphStyle(style->getId());
    EXPECT_EQ(doc->getParagraph(1)->pa->paragraphStyle, style->getId());
    // Applying the style also brings its settings: the spacing goes from 1 to the style's 3.
    EXPECT_DOUBLE_EQ(doc->getParagraph(1)->pa->lineSpacing, 3);
    EXPECT_NE(doc->getParagraph(2)->pa->paragraphStyle, style->getId());
    fw::Ref<tv::FTInsertionOffset> start, end;
    doc->getSelectionRange(start, end);
    EXPECT_EQ(QStringLiteral("%1:%2-%3:%4").arg(start->paragraph).arg(start->offset).arg(end->paragraph).arg(end->offset),
              QStringLiteral("0:0-1:1"));
}

TEST(DocumentCommands, TheFirstSelectedParagraphsStopsGoToTheWholeSelection) {
    auto control = documentWith({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    auto doc = control->getDoc();
    // The paragraphs start with different stops, at 1.0, 2.0 and 3.0, so the result shows whose
    // list was used.
    for (std::int64_t i = 0; i < 3; ++i)
        doc->getParagraph(i)->addTabStop(1, 1.0 + double(i), QString(), 0);
    const tv::FTTabStop added(control, 0.5, 1, QString(), 0);
    doc->setSelectionRange(0, 0, 2, 1);
    // Index -1 adds a stop. The list is taken from the first selected paragraph and then given to
    // all of them: 1.0 with 0.5 added, in order of position. The 2.0 and 3.0 of the other two
    // paragraphs are replaced, not merged, hence a count of 2 everywhere.
    doc->setParagraphTabStop(-1, &added);
    for (std::int64_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto stops = doc->getParagraph(i)->getTabStops();
        ASSERT_EQ(stops->count(), 2);
        EXPECT_DOUBLE_EQ(stops->Operator_Subscript(0)->getPosition(), 0.5);
        EXPECT_DOUBLE_EQ(stops->Operator_Subscript(1)->getPosition(), 1.0);
    }
    // Copies: a later edit of one leaves the others.
    EXPECT_NE(doc->getParagraph(1)->getTabStops()->Operator_Subscript(0),
              doc->getParagraph(0)->getTabStops()->Operator_Subscript(0));
    // Without a selection the caret's paragraph alone; an index past the end changes nothing.
    doc->deselectAll();
    doc->setInsertionPoint(std::int64_t(2), 0, false);
    // Index -2 removes all stops, so no stop is passed. The call after it uses index 9 on the now
    // empty list and must not add one.
    doc->setParagraphTabStop(-2, nullptr);
    doc->setParagraphTabStop(9, &added);
    EXPECT_EQ(doc->getParagraph(2)->getTabStops()->count(), 0);
    EXPECT_EQ(doc->getParagraph(1)->getTabStops()->count(), 2);
}

TEST(DocumentMoves, AParagraphChangesPlacesWithItsNeighbour) {
    auto control = documentWith({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    auto doc = control->getDoc();
    // This reference follows the paragraph object itself. Its index going from 1 to 0 shows that
    // the object was moved, not rebuilt from its text.
    const auto two = doc->getParagraph(1);
    doc->setInsertionPoint(std::int64_t(1), 2, false);
    // The pages hold slices of the paragraphs before the move, so the count of one slice checked
    // below also shows that no old slice stayed beside the new one.
    doc->compose();
    doc->moveParagraphBackward();
    EXPECT_EQ(texts(*doc), (QStringList{"two", "one", "three"}));
    EXPECT_EQ(two->getAbsoluteIndex(), 0);
    EXPECT_EQ(doc->getParagraph(1)->getAbsoluteIndex(), 1);
    EXPECT_EQ(doc->getInsertionOffset()->dump(), QStringLiteral("(0, 0, True)"));   // a document's start is biased
    EXPECT_EQ(doc->getSelectionLength(), 3);   // the moved paragraph, whole
    EXPECT_EQ(doc->getParagraph(1)->getProxyItemCount(), 1);   // composed again
    // At the first paragraph nothing moves, nothing is selected anew.
    doc->moveParagraphBackward();
    EXPECT_EQ(texts(*doc), (QStringList{"two", "one", "three"}));
    // Paragraph 1 is now "one". Moving it forward takes it past "three" and the caret goes with it
    // to index 2, where a second move finds no neighbour and changes nothing.
    doc->setInsertionPoint(std::int64_t(1), 0, false);
    doc->moveParagraphForward();
    EXPECT_EQ(texts(*doc), (QStringList{"two", "three", "one"}));
    EXPECT_EQ(doc->getInsertionOffset()->paragraph, 2);
    doc->moveParagraphForward();
    EXPECT_EQ(texts(*doc), (QStringList{"two", "three", "one"}));
}

// A document that notes which paragraphs each composition was asked to lay out.
class ComposeWatchDocument : public FTDocument {
public:
    void compose() override {
        // The dirty set is read before the base class composes, so it holds what the composition
        // was asked to do and not what it left behind.
        seen.push_back(dirtyIndexes());
        FTDocument::compose();
    }
    // One entry for each call of compose, in order; the last entry belongs to the latest
    // composition.
    std::vector<std::set<std::int64_t>> seen;
};

// A move once only marked the pages, which a layout that recomposes dirty
// paragraphs alone passed over.
TEST(DocumentMoves, BothParagraphsOfAMoveAreComposedAgain) {
    auto control = tv::HeadlessTextControl::make();
    // The document is put together by hand because it has to be the watching subclass. Constructor
    // and init come first; after them paragraph 0 exists, so only two more are added.
    auto doc = fw::Ref<ComposeWatchDocument>::make();
    doc->Constructor(control);
    doc->init();
    doc->getParagraph(0)->addText(QStringLiteral("one"), -1);
    doc->addNewParagraph({})->addText(QStringLiteral("two"), -1);
    doc->addNewParagraph({})->addText(QStringLiteral("three"), -1);
    // Everything new is laid out here, so that the set seen after the move holds only what the
    // move marked. Without this call paragraph 0 would still be waiting for its first layout.
    doc->compose();
    doc->setInsertionPoint(std::int64_t(2), 0, false);
    doc->moveParagraphBackward();
    ASSERT_FALSE(doc->seen.empty());
    // "three" went from 2 to 1 and "two" from 1 to 2, so both indexes are due. Paragraph 0 kept
    // its place and is not laid out again.
    EXPECT_EQ(doc->seen.back(), (std::set<std::int64_t>{1, 2}));
    EXPECT_EQ(texts(*doc), (QStringList{"one", "three", "two"}));
    // The long page of the normal view holds the slices in the new order.
    const auto page = doc->getPage(0);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->getParagraphCount(), 3);
    for (std::int64_t i = 0; i < 3; ++i)
        EXPECT_EQ(page->getParagraph(i)->getParent(), doc->getParagraph(i)) << i;
}

TEST(DocumentDelete, ARangeOverParagraphsJoinsItsEnds) {
    auto control = documentWith({QStringLiteral("p0"), QStringLiteral("p1"), QStringLiteral("head-2"),
                                 QStringLiteral("p3"), QStringLiteral("p4"), QStringLiteral("five-tail"),
                                 QStringLiteral("p6")});
    auto doc = control->getDoc();
    const auto six = doc->getParagraph(6);
    doc->getParagraph(2)->setAlignment(tv::FTParagraph::Alignment_Type::Center);
    // "head" stays from paragraph 2 and "-tail" from paragraph 5. Paragraphs 3 and 4 go and 5 is
    // joined into 2, so three paragraphs disappear and the old paragraph 6 gets index 3.
    doc->deleteSegment(at(doc, 2, 4), at(doc, 5, 4));
    EXPECT_EQ(texts(*doc), (QStringList{"p0", "p1", "head-tail", "p6"}));
    EXPECT_EQ(six->getAbsoluteIndex(), 3);
    // The joined paragraph keeps the settings of the one where the range starts.
    EXPECT_EQ(doc->getParagraph(2)->getAlignment(), tv::FTParagraph::Alignment_Type::Center);
    EXPECT_EQ(doc->getParagraph(2)->getItemCount(), 1);   // equal runs merged
    // From a paragraph's end to the next one's start joins the two.
    doc->deleteSegment(at(doc, 0, 2), at(doc, 1, 0));
    EXPECT_EQ(texts(*doc), (QStringList{"p0p1", "head-tail", "p6"}));
    // Everything: one paragraph without content.
    doc->deleteSegment(at(doc, 0, 0), at(doc, 2, 2));
    EXPECT_EQ(texts(*doc), QStringList{""});
}

TEST(DocumentSegments, TextsAreCutAtReturnsAndTabs) {
    const QString CR(QChar(13)), TAB(QChar(9)), VT(QChar(11));
    struct Row {
        const char* name;
        QString text;
        QStringList pieces;
    };
    // Each return and each tab is a piece of its own, and no empty piece appears between two
    // returns or at the ends of the text. A soft return does not cut.
    const std::vector<Row> rows = {
        {"plain", QStringLiteral("abc"), {"abc"}},
        {"two words and a tab", "ab" + TAB + "cd", {"ab", TAB, "cd"}},
        {"two returns", "a" + CR + CR + "b", {"a", CR, CR, "b"}},
        {"tabs at both ends", TAB + "ab" + TAB, {TAB, "ab", TAB}},
        {"a tabbed line between returns", "x" + CR + "a" + TAB + "b" + CR + "y", {"x", CR, "a", TAB, "b", CR, "y"}},
        {"a soft return stays in its piece", "a" + VT + "b" + TAB, {"a" + VT + "b", TAB}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FTDocument::segmentString(row.text), row.pieces);
        // Joined again, the pieces give the original text, so no separator is lost or doubled.
        EXPECT_EQ(FTDocument::segmentString(row.text).join(QString()), row.text);
    }
    // The separator may be longer than one character. It is kept as a piece, and nothing empty
    // follows the one at the end.
    EXPECT_EQ(FTDocument::splitString(QStringLiteral("a--b--"), QStringLiteral("--")),
              (QStringList{"a", "--", "b", "--"}));
}

TEST(DocumentSegments, TheCaretRightAfterASoftReturnShowsOnTheNextLine) {
    auto control = documentWith({QStringLiteral("ab\vcd")});
    auto doc = control->getDoc();
    doc->setInsertionPoint(std::int64_t(0), 2, false);   // before the soft return
    // Both carets are set without bias, so a bias found afterwards comes from this call. Offset 2
    // is still the end of the first line and stays as it is; offset 3 belongs to the line after
    // the soft return.
    doc->adjustSoftReturnInsertion();
    EXPECT_FALSE(doc->getInsertionOffset()->bias);
    doc->setInsertionPoint(std::int64_t(0), 3, false);   // right after it
    doc->adjustSoftReturnInsertion();
    EXPECT_TRUE(doc->getInsertionOffset()->bias);
}

TEST(DocumentStyles, TablesAreReplacedWholeAndTheControlRebound) {
    auto control = documentWith({QStringLiteral("a")});
    auto doc = control->getDoc();
    auto heading = fw::Ref<tv::FTParagraphStyle>::make(control, QStringLiteral("Heading"));
    doc->setParagraphStyles({heading});
    // The lookup by name ignores case: "heading" finds "Heading".
    EXPECT_EQ(doc->getParagraphStyleByName(QStringLiteral("heading")), heading);
    auto strong = fw::Ref<tv::FTCharacterStyle>::make(control, QStringLiteral("Strong"));
    doc->setCharacterStyles({strong});
    EXPECT_EQ(doc->getCharacterStyle(strong->getId()), strong);
    // An empty list is a valid table and removes "Strong"; the setter replaces and doesn't add.
    doc->setCharacterStyles({});
    EXPECT_TRUE(doc->characterStyles().empty());
    auto base = fw::Ref<tv::FTParagraphStyle>::make(control, QStringLiteral("Base"));
    doc->setDefaultParagraphStyle(base);
    EXPECT_EQ(doc->getDefaultParagraphStyle(), base);
    // A paragraph added without a style of its own takes the id of the default style current at
    // that moment.
    EXPECT_EQ(doc->addNewParagraph({})->pa->paragraphStyle, base->getId());

    auto other = tv::HeadlessTextControl::make();
    doc->setParentControl(other);
    EXPECT_EQ(doc->parentControl(), other);
    // Only the document is rebound; paragraphs that exist already keep the control they were made
    // with.
    EXPECT_EQ(doc->getParagraph(0)->parentControl(), control);
    // The first control is put back, so the document and its paragraphs name the same control
    // again when the test ends.
    doc->setParentControl(control);
}

class RecordingSpeaker : public fw::Speaker {
public:
    explicit RecordingSpeaker(QStringList& said) : said_(said) {}
    void say(const QString& text, bool interrupt) override {
        // An interrupting call is marked with a leading "!", so one string records both the text
        // and the flag.
        said_ << (interrupt ? QStringLiteral("!") : QString()) + text;
    }

private:
    // The list belongs to the caller and must outlive the speaker.
    QStringList& said_;
};

TEST(DocumentStyles, TheSelectionIsReadAloud) {
    QStringList said;
    // The speaker is shared by the whole program, so the one installed before is kept and put back
    // below. That has to happen before the list goes out of scope, since the recorder writes into
    // it.
    auto previous = fw::setSpeaker(std::make_unique<RecordingSpeaker>(said));
    auto control = documentWith({QStringLiteral("abc"), QStringLiteral("def")});
    auto doc = control->getDoc();
    doc->setInsertionPoint(std::int64_t(0), 1, false);
    doc->Speak();   // only a caret: nothing
    doc->setSelectionRange(0, 1, 1, 2);
    doc->Speak();
    fw::setSpeaker(std::move(previous));
    // A single entry means the caret alone said nothing. The selection gives "bc", a return for
    // the paragraph break and "de", spoken in one interrupting call.
    EXPECT_EQ(said, QStringList{"!bc\rde"});
}

TEST(DocumentEquality, SameTextAndItemsCompareEqualWithoutChangingEither) {
    auto a = documentWith({QStringLiteral("ab"), QStringLiteral("c\td")});
    auto b = documentWith({QStringLiteral("ab"), QStringLiteral("c\td")});
    auto docA = a->getDoc(), docB = b->getDoc();
    // "ab" as two runs of one style (cut by a size step there and back):
    // equal once merged, but merged only in the comparison.
    auto p = docB->getParagraph(0);
    docB->makeFontBigger(at(docB, 0, 1), at(docB, 0, 2));
    docB->makeFontSmaller(at(docB, 0, 1), at(docB, 0, 2));
    const auto items = p->getItemCount();
    // Without a real split the comparison with docB would only repeat the plain case, so the test
    // stops here if the two size steps left one run.
    ASSERT_GT(items, 1);
    // The rows hold plain pointers; the controls declared in this test keep the documents alive
    // while the rows are used.
    struct Row {
        const char* name;
        const FTDocument* other;
        std::int64_t result;
    };
    auto shorter = documentWith({QStringLiteral("ab")});
    auto differs = documentWith({QStringLiteral("ab"), QStringLiteral("c\tx")});
    auto empty1 = documentWith({QString()});
    auto empty2 = documentWith({QString()});
    for (const auto& row : std::vector<Row>{{"none", nullptr, -1},
                                           {"itself", docA.get(), 0},
                                           {"the same split into runs", docB.get(), 0},
                                           {"fewer paragraphs", shorter->getDoc().get(), -1},
                                           {"another character", differs->getDoc().get(), -1}}) {
        SCOPED_TRACE(row.name);
        // The result tells equal from different and gives no order: a null document, a missing
        // paragraph and another character all yield -1.
        EXPECT_EQ(docA->operator_compare(row.other), row.result);
    }
    // The split document is now on the left, so merging for the comparison has to work on either
    // side, again without touching the items.
    EXPECT_EQ(docB->operator_compare(docA.get()), 0);
    EXPECT_EQ(p->getItemCount(), items);   // neither document changed
    EXPECT_EQ(empty1->getDoc()->operator_compare(empty2->getDoc().get()), 0);
}

TEST(DocumentPictures, ThePictureBeforeAndAfterAPosition) {
    auto control = documentWith({QStringLiteral("abc")});
    auto doc = control->getDoc();
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    doc->setInsertionPoint(std::int64_t(0), 3, false);
    doc->insertPicture(image);
    // The picture goes in after "abc" as item 1 and takes one character, from offset 3 to 4. The
    // two lookups therefore differ by one: offset 4 finds it looking back, offset 3 looking ahead.
    const auto picture = doc->getParagraph(0)->getItem(1).as<tv::FTPicture>();
    ASSERT_TRUE(picture);
    EXPECT_EQ(doc->getPictureAtOffset(at(doc, 0, 4)), picture);   // after it: the picture before
    EXPECT_FALSE(doc->getPictureAtOffset(at(doc, 0, 3)));
    EXPECT_EQ(doc->getPictureAfterOffset(at(doc, 0, 3)), picture);
    EXPECT_FALSE(doc->getPictureAfterOffset(at(doc, 0, 4)));
    // A position whose paragraph doesn't exist throws, while a valid position without a picture
    // answers with an empty reference.
    EXPECT_THROW(doc->getPictureAtOffset(at(doc, 3, 0)), fw::NilObjectException);
    // A leading picture is the one at offset 0.
    const auto p = doc->getParagraph(0);
    p->clearItems(-1);
    const auto first = fw::Ref<tv::FTPicture>::make(control, image, true, false);
    p->addObject(first);
    p->addObject(fw::Ref<tv::FTStyleRun>::make(control, QStringLiteral("x"), true));
    // Nothing stands before offset 0, so here the picture that follows is returned, which does not
    // happen at offset 3 above.
    EXPECT_EQ(doc->getPictureAtOffset(at(doc, 0, 0)), first);
}

// A 40 × 30 picture after "ab" with lines after it, composed and page 0
// drawn (so the picture knows where it stands); its place on the page.
struct DrawnPicture {
    fw::Ref<tv::FTPicture> picture;
    // The drawn position is the left and the bottom edge, so a point inside the picture is reached
    // by adding to left and subtracting from bottom.
    std::int64_t left = 0, bottom = 0;
};
DrawnPicture drawPictureAfter(const fw::Ref<tv::FTDocument>& doc, int linesAfter) {
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::green);
    doc->setInsertionPoint(std::int64_t(0), 2, false);
    doc->insertPicture(image);
    for (int i = 0; i < linesAfter; ++i)
        doc->addNewParagraph({})->addText(QStringLiteral("line"), -1);
    doc->markAllParagraphsDirty();
    doc->compose();
    QImage canvas(612, 792, QImage::Format_ARGB32);
    {
        // The block ends the painting on the canvas before the picture is asked where it was
        // drawn.
        fw::Graphics g(&canvas);
        doc->drawPage(g, 0, false, 1);
    }
    DrawnPicture drawn;
    // The picture takes offsets 2 to 3, so offset 3 is the position right after it. If none is
    // found the reference stays empty and the coordinates stay 0; callers check the reference
    // first.
    drawn.picture = doc->getPictureAtOffset(at(doc, 0, 3));
    std::int64_t page = 0;
    if (drawn.picture)
        drawn.picture->getLastDrawnCoordinates(page, drawn.left, drawn.bottom);
    return drawn;
}

TEST(DocumentPictures, ThePictureUnderAPointWhereItWasDrawn) {
    auto control = documentWith({QStringLiteral("ab")});
    auto doc = control->getDoc();
    const auto drawn = drawPictureAfter(doc, 0);
    ASSERT_TRUE(drawn.picture);
    fw::Ref<tv::FTParagraph> paragraph;
    fw::Ref<tv::FTPicture> picture;
    ASSERT_TRUE(doc->isPointInPicture(drawn.left + 5, drawn.bottom - 5, 0, 792, paragraph, picture));
    EXPECT_EQ(picture, drawn.picture);
    EXPECT_EQ(paragraph, doc->getParagraph(0));
    // The picture is 40 wide, so 60 to the right of its left edge is a miss at the same height.
    // The miss also clears the picture found just before.
    EXPECT_FALSE(doc->isPointInPicture(drawn.left + 60, drawn.bottom - 5, 0, 792, paragraph, picture));
    EXPECT_FALSE(picture);
}

// The point's page and the last visible page are the pages at those heights
// in the page view (802 pixels a page with its gap): a point on a page below
// the visible ones answers false and leaves both outputs as they were.
TEST(DocumentPictures, APointBelowTheLastVisiblePageLeavesTheOutputs) {
    auto control = documentWith({QStringLiteral("ab")});
    // The mode is set before the helper composes, so the 80 added lines are cut into pages.
    control->mode = tv::FormattedTextInterface::ViewMode::Page;
    auto doc = control->getDoc();
    const auto drawn = drawPictureAfter(doc, 80);
    ASSERT_TRUE(drawn.picture);
    ASSERT_GE(doc->getNumberOfPages(), 2);
    fw::Ref<tv::FTParagraph> paragraph;
    fw::Ref<tv::FTPicture> picture;
    // Only page 0 visible (100 pixels): its picture is found.
    ASSERT_TRUE(doc->isPointInPicture(drawn.left + 5, drawn.bottom - 5, 0, 100, paragraph, picture));
    EXPECT_EQ(picture, drawn.picture);
    // A point on page 1 lies below the last visible page.
    const auto keptParagraph = doc->getParagraph(1);
    // The hit above left paragraph 0 in this output. Another paragraph is put there so that any
    // write by the next call would show.
    paragraph = keptParagraph;
    // 802 + 5 is five pixels down page 1, while 100 visible pixels end on page 0.
    EXPECT_FALSE(doc->isPointInPicture(5, 802 + 5, 0, 100, paragraph, picture));
    EXPECT_EQ(paragraph, keptParagraph);
    EXPECT_EQ(picture, drawn.picture);
    // With page 1 visible the same point is looked up (and finds no picture).
    EXPECT_FALSE(doc->isPointInPicture(5, 802 + 5, 0, 900, paragraph, picture));
    EXPECT_FALSE(picture);
}

TEST(DocumentPictures, APointOnNoPictureFindsNone) {
    auto control = documentWith({QStringLiteral("abc")});
    auto doc = control->getDoc();
    doc->compose();
    // Both outputs start out filled, so finding them empty afterwards shows that a miss on a
    // visible page clears them.
    fw::Ref<tv::FTParagraph> paragraph = doc->getParagraph(0);
    fw::Ref<tv::FTPicture> picture = fw::Ref<tv::FTPicture>::make(control, QImage(2, 2, QImage::Format_ARGB32), true,
                                                                 false);
    EXPECT_FALSE(doc->isPointInPicture(5, 80, 0, 600, paragraph, picture));
    EXPECT_FALSE(paragraph);
    EXPECT_FALSE(picture);
}

} // namespace
