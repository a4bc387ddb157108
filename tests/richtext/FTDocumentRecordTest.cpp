// The document record, its paragraph list and its style tables.
#include <gtest/gtest.h>

#include "DocumentKit.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Xml.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/items/FTStyleRun.h"

namespace {

using tv::FTDocument;
using tvtest::documentWith;
using tvtest::texts;

// Builds the record by calling Constructor on a bare reference, which leaves the paragraph list
// empty. A document taken from HeadlessTextControl::make()->getDoc() already holds one paragraph,
// so the two ways of getting a document can't be swapped in this test.
TEST(DocumentRecord, AFreshRecordHoldsTheDefaultsAndNoParagraph) {
    auto control = tv::HeadlessTextControl::make();
    // The font is set on the control before Constructor receives it; the default paragraph style
    // has to report this same name and size further down.
    control->defaultFont = QStringLiteral("Georgia");
    control->defaultFontSize = 14;
    auto doc = fw::Ref<FTDocument>::make();
    doc->Constructor(control);
    EXPECT_EQ(doc->getParagraphCount(), 0);
    EXPECT_EQ(doc->anchor, FTDocument::AnchorTag::None);
    EXPECT_FALSE(doc->isSelected());
    EXPECT_EQ(doc->margins, tv::FTUtilities::DisplayMargins{});
    EXPECT_EQ(doc->docMargins.pageWidth, 8.5);
    EXPECT_EQ(doc->docMargins.pageHeight, 11);
    EXPECT_EQ(doc->pageSpace, 10);
    EXPECT_EQ(doc->MonitorPixelsPerInch, 72);
    EXPECT_EQ(doc->pageBackgroundColor, fw::rgb(255, 255, 255));
    EXPECT_TRUE(doc->threadsRunning());
    EXPECT_TRUE(doc->characterStyles().empty());
    EXPECT_TRUE(doc->paragraphStyles().empty());
    const auto style = doc->getDefaultParagraphStyle();
    EXPECT_EQ(style->getId(), 0);
    EXPECT_EQ(style->getStyleName(), QString());
    EXPECT_EQ(style->getFontName(), QStringLiteral("Georgia"));
    EXPECT_EQ(style->getFontSize(), 14);
    EXPECT_EQ(style->getAfterSpace(), 0.15);
    // Any id or name falls back to it; the table itself does not hold it.
    EXPECT_EQ(doc->getParagraphStyle(42), style);
    EXPECT_EQ(doc->getParagraphStyleByName(QStringLiteral("Heading")), style);
    // The lookups by id and by name hand back the default for a missing style, so a caller can't
    // tell from their result whether the style exists. Only the has form answers that, and it says
    // no even for the default style's own empty name.
    EXPECT_FALSE(doc->hasParagraphStyle(QString()));
    EXPECT_THROW(fw::Ref<FTDocument>::make()->Constructor({}), fw::NilObjectException);
}

// The document adopts the very style object the host supplies, not a copy, and that object's id
// reads 0 afterwards.
TEST(DocumentRecord, TheHostsDefaultStyleBecomesIdZero) {
    auto control = tv::HeadlessTextControl::make();
    control->defaultParagraphStyle = fw::Ref<tv::FTParagraphStyle>::make(control, QStringLiteral("Body"));
    auto doc = FTDocument::make(control);
    EXPECT_EQ(doc->getDefaultParagraphStyle(), control->defaultParagraphStyle);
    EXPECT_EQ(control->defaultParagraphStyle->getId(), 0);
    EXPECT_EQ(tv::HeadlessTextControl::make()->getDoc()->MonitorPixelsPerInch, 72);
}

TEST(DocumentRecord, OpeningLeavesOneEmptyParagraphAndOnePage) {
    auto doc = tv::HeadlessTextControl::make()->getDoc();
    EXPECT_EQ(doc->getParagraphCount(), 1);
    EXPECT_EQ(doc->getParagraph(0)->getLength(), 0);
    EXPECT_EQ(doc->getNumberOfPages(), 1);
    // The dump gives the paragraph index, the offset in it, and the flag that setInsertionPoint
    // takes as its third argument.
    EXPECT_EQ(doc->getInsertionOffset()->dump(), QStringLiteral("(0, 0, True)"));
}

// A copy's paragraphs, items and styles belong to the copy: changing the copy
// leaves the source alone, and the copy's runs find the styles they name.
TEST(DocumentRecord, ACloneBelongsToItsNewControl) {
    auto control = documentWith({QStringLiteral("ab"), QStringLiteral("c")});
    auto doc = control->getDoc();
    auto strong = fw::Ref<tv::FTCharacterStyle>::make(control, QStringLiteral("Strong"));
    strong->setBold(true);
    doc->addCharacterStyle(strong);
    doc->addParagraphStyle(fw::Ref<tv::FTParagraphStyle>::make(control, QStringLiteral("Heading")));
    auto other = tv::HeadlessTextControl::make();
    auto copy = doc->clone(other);
    // Makes the copy the document of its new control, so that the control and the paragraphs
    // checked below refer to one another.
    other->document = copy;
    ASSERT_EQ(copy->getParagraphCount(), 2);
    EXPECT_EQ(texts(*copy), texts(*doc));
    for (std::int64_t i = 0; i < 2; ++i) {
        const auto p = copy->getParagraph(i);
        // Paragraph ids are carried over unchanged, so an id identifies a paragraph within one
        // document only, not across a document and its clone.
        EXPECT_EQ(p->getId(), doc->getParagraph(i)->getId());
        EXPECT_EQ(p->getAbsoluteIndex(), i);
        EXPECT_EQ(p->doc(), copy);
        EXPECT_EQ(p->parentControl(), other);
        EXPECT_EQ(p->getItem(0)->doc(), copy);
        EXPECT_EQ(p->getItem(0)->parentControl(), other);
    }
    ASSERT_EQ(copy->characterStyles().size(), 1u);
    EXPECT_EQ(copy->getCharacterStyle(strong->getId())->getStyleName(), QStringLiteral("Strong"));
    // Both tables answer to the same style id, but with different objects.
    EXPECT_NE(copy->getCharacterStyle(strong->getId()), strong);
    // Added as "Heading" and asked for as "heading": names are matched without regard to case.
    EXPECT_TRUE(copy->hasParagraphStyle(QStringLiteral("heading")));
    copy->getParagraph(0)->getItem(0).as<tv::FTStyleRun>()->setText(QStringLiteral("zz"));
    EXPECT_EQ(doc->getParagraph(0)->getText(false), QStringLiteral("ab"));
    EXPECT_THROW(doc->clone({}), fw::NilObjectException);
}

TEST(DocumentRecord, DumpAndDispose) {
    auto control = documentWith({QStringLiteral("ab"), QStringLiteral("c")});
    auto doc = control->getDoc();
    // Each paragraph's dump ends in a newline and a blank line separates neighbours, so two
    // paragraphs give first, two newlines, second, one newline.
    EXPECT_EQ(doc->dump(), doc->getParagraph(0)->dump() + QStringLiteral("\n\n") + doc->getParagraph(1)->dump() +
                               QStringLiteral("\n"));
    doc->audit();   // composed: every paragraph has its slice
    // Takes the slices from the second paragraph alone; one paragraph without them is enough for
    // audit to throw.
    doc->getParagraph(1)->clearProxies(-1);
    EXPECT_THROW(doc->audit(), fw::OutOfBoundsException);
    // The reference keeps the object alive, so it can still be queried after dispose: counts are
    // 0, the control is empty and the dump is an empty string.
    doc->dispose();
    EXPECT_FALSE(doc->threadsRunning());   // stopped before anything went
    EXPECT_EQ(doc->getParagraphCount(), 0);
    EXPECT_EQ(doc->getNumberOfPages(), 0);
    EXPECT_FALSE(doc->parentControl());
    EXPECT_EQ(doc->dump(), QString());
}

// One document runs through the whole test, and each step starts from the list the step before
// left, so moving or removing a step shifts the indexes and texts expected later.
TEST(DocumentParagraphs, AddingSplittingJoiningAndRemoving) {
    auto control = documentWith({QStringLiteral("abcde"), QStringLiteral("fg"), QStringLiteral("h")});
    auto doc = control->getDoc();
    // An index outside the list, or a neighbour beyond either end, yields an empty reference
    // rather than an exception. combineParagraphs differs: it throws on -1.
    EXPECT_FALSE(doc->getParagraph(-1));
    EXPECT_FALSE(doc->getParagraph(3));
    EXPECT_FALSE(doc->getPreviousParagraph(0));
    EXPECT_FALSE(doc->getNextParagraph(2));
    // Centred here so that the added paragraph, the split and the join below can show whose
    // attributes they take.
    doc->getParagraph(0)->setAlignment(tv::FTParagraph::Alignment_Type::Center);

    // With no paragraph to follow, the new one goes to the end, index 3 after the existing 0 to 2,
    // and gets paragraph style 0.
    const auto appended = doc->addNewParagraph({});
    EXPECT_EQ(appended->getAbsoluteIndex(), 3);
    EXPECT_EQ(appended->pa->paragraphStyle, 0);
    // Goes in directly behind the given paragraph and takes its alignment. The followers are
    // renumbered: "fg" moves from 1 to 2 and the appended paragraph from 3 to 4.
    const auto after = doc->addNewParagraph(doc->getParagraph(0));
    EXPECT_EQ(after->getAbsoluteIndex(), 1);
    EXPECT_EQ(after->getAlignment(), tv::FTParagraph::Alignment_Type::Center);
    EXPECT_EQ(doc->getParagraph(2)->getAbsoluteIndex(), 2);
    EXPECT_EQ(doc->getParagraph(4)->getAbsoluteIndex(), 4);
    // Deletion goes by paragraph id, not by index, so the second call still hits its target
    // although the first one shifted the positions.
    doc->deleteParagraph(after->getId());
    doc->deleteParagraph(appended->getId());
    doc->deleteParagraph(987654321);   // no such id: nothing
    EXPECT_EQ(texts(*doc), (QStringList{"abcde", "fg", "h"}));

    // Split at 2, at the end and at the start.
    auto split = doc->insertNewParagraph(doc->getParagraph(0), 2);
    EXPECT_EQ(texts(*doc), (QStringList{"ab", "cde", "fg", "h"}));
    EXPECT_EQ(split->getAlignment(), tv::FTParagraph::Alignment_Type::Center);
    // The split also moves the caret to the start of the new paragraph.
    EXPECT_EQ(doc->getInsertionOffset()->dump(), QStringLiteral("(1, 0, False)"));
    // Offset 3 is the end of "cde", so nothing follows it and the new paragraph at index 2 is
    // empty.
    doc->insertNewParagraph(doc->getParagraph(1), 3);
    EXPECT_EQ(texts(*doc), (QStringList{"ab", "cde", "", "fg", "h"}));
    // At offset 0 the whole of "fg" moves into the new paragraph at index 4, and the paragraph
    // that was split stays behind empty at index 3.
    doc->insertNewParagraph(doc->getParagraph(3), 0);
    EXPECT_EQ(texts(*doc), (QStringList{"ab", "cde", "", "", "fg", "h"}));
    // There is no paragraph 9: the result is an empty reference and the count stays at 6.
    EXPECT_FALSE(doc->insertNewParagraph(tvtest::at(doc, 9, 0)));
    EXPECT_EQ(doc->getParagraphCount(), 6);

    const auto keptId = doc->getParagraph(0)->getId();
    // Joins paragraph 0 with the one after it, "ab" and "cde" giving "abcde". The first paragraph
    // survives with its id and alignment, and the later ones move down by one.
    doc->combineParagraphs(0);
    EXPECT_EQ(texts(*doc), (QStringList{"abcde", "", "", "fg", "h"}));
    EXPECT_EQ(doc->getParagraph(0)->getId(), keptId);
    EXPECT_EQ(doc->getParagraph(0)->getAlignment(), tv::FTParagraph::Alignment_Type::Center);
    EXPECT_EQ(doc->getParagraph(4)->getAbsoluteIndex(), 4);
    doc->combineParagraphs(4);   // the last: nothing
    EXPECT_EQ(doc->getParagraphCount(), 5);
    EXPECT_THROW(doc->combineParagraphs(-1), fw::OutOfBoundsException);
}

// A split's new paragraph holds exactly what followed the offset (an empty
// run of the same formatting when nothing did) and the first one's
// attributes; a paragraph added afterwards still starts with its empty run.
TEST(DocumentParagraphs, ASplitsNewParagraphHoldsWhatFollowedTheOffset) {
    struct Row {
        const char* name;
        std::int64_t offset;
        QStringList texts;
    };
    const Row rows[] = {
        {"at the start", 0, {"", "abcde"}},
        {"inside the run", 2, {"ab", "cde"}},
        {"at the end", 5, {"abcde", ""}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto control = documentWith({QStringLiteral("abcde")});
        auto doc = control->getDoc();
        const auto first = doc->getParagraph(0);
        first->setAlignment(tv::FTParagraph::Alignment_Type::Right);
        first->getItem(0).as<tv::FTStyleRun>()->bold = true;
        const auto split = doc->insertNewParagraph(first, row.offset);
        EXPECT_EQ(texts(*doc), row.texts);
        // Exactly one item: the moved text must not be preceded by a leftover empty run, which the
        // texts alone would not reveal.
        ASSERT_EQ(split->getItemCount(), 1);
        const auto run = split->getItem(0).as<tv::FTStyleRun>();
        ASSERT_TRUE(run);
        EXPECT_TRUE(run->bold);
        // The run must name the new paragraph as its owner, not the one it was cut from.
        EXPECT_EQ(run->paragraph(), split);
        EXPECT_EQ(split->getAlignment(), tv::FTParagraph::Alignment_Type::Right);
        const auto added = doc->addNewParagraph(split);
        ASSERT_EQ(added->getItemCount(), 1);
        EXPECT_EQ(added->getLength(), 0);
        EXPECT_TRUE(added->getItem(0).as<tv::FTStyleRun>());
    }
}

// checkFirstParagraph puts an empty paragraph in front when the first one carries a page break.
TEST(DocumentParagraphs, AFirstParagraphNeverStartsAPage) {
    auto control = documentWith({QStringLiteral("a")});
    auto doc = control->getDoc();
    doc->getParagraph(0)->setPageBreak(true);
    doc->checkFirstParagraph();
    EXPECT_EQ(texts(*doc), (QStringList{"", "a"}));
    // Both the inserted paragraph and the one it pushed to index 1 are marked for composing again.
    EXPECT_EQ(doc->dirtyIndexes(), (std::set<std::int64_t>{0, 1}));
    // Calling it again changes nothing, because the first paragraph is now the empty one, without
    // a break.
    doc->checkFirstParagraph();
    EXPECT_EQ(doc->getParagraphCount(), 2);
    doc->clearParagraphs();
    EXPECT_EQ(doc->getParagraphCount(), 0);
    // With no paragraphs there is nothing to check, and none is created.
    doc->checkFirstParagraph();
    EXPECT_EQ(doc->getParagraphCount(), 0);
}

// The two tables use different keys. Character styles are replaced by id and may share a name,
// while a paragraph style is also replaced by one whose name differs only in case.
TEST(DocumentStyles, TablesKeepTheirOrderAndReplaceByKey) {
    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    auto a = fw::Ref<tv::FTCharacterStyle>::make(control, QStringLiteral("Quote"));
    auto b = fw::Ref<tv::FTCharacterStyle>::make(control, QStringLiteral("quote"));
    auto c = fw::Ref<tv::FTCharacterStyle>::make(control, QStringLiteral("Other"));
    doc->addCharacterStyle(a);
    doc->addCharacterStyle(b);
    doc->addCharacterStyle(c);
    EXPECT_EQ(doc->getCharacterStyle(QStringLiteral("QUOTE")), a);   // the first of one name
    EXPECT_TRUE(doc->hasCharacterStyle(QStringLiteral("other")));
    auto a2 = fw::Ref<tv::FTCharacterStyle>::make(control, QStringLiteral("Renamed"));
    a2->setId(a->getId());
    doc->addCharacterStyle(a2);   // same id: replaced where it stood
    ASSERT_EQ(doc->characterStyles().size(), 3u);
    EXPECT_EQ(doc->characterStyles().front(), a2);
    // The entry that used to match first is now called "Renamed", so the search reaches the second
    // style of that name.
    EXPECT_EQ(doc->getCharacterStyle(QStringLiteral("quote")), b);

    auto h = fw::Ref<tv::FTParagraphStyle>::make(control, QStringLiteral("Heading"));
    auto h2 = fw::Ref<tv::FTParagraphStyle>::make(control, QStringLiteral("HEADING"));
    doc->addParagraphStyle(h);
    doc->addParagraphStyle(h2);   // same name: replaced
    ASSERT_EQ(doc->paragraphStyles().size(), 1u);
    EXPECT_EQ(doc->getParagraphStyle(h2->getId()), h2);
    EXPECT_EQ(doc->getParagraphStyle(0), doc->getDefaultParagraphStyle());
    doc->clearParagraphStyles();
    doc->clearCharacterStyles();
    EXPECT_TRUE(doc->paragraphStyles().empty());
    EXPECT_TRUE(doc->characterStyles().empty());
    // Clearing the table leaves the default style in place, since it is kept outside it.
    EXPECT_EQ(doc->getDefaultParagraphStyle()->getId(), 0);
    EXPECT_THROW(doc->addCharacterStyle({}), fw::NilObjectException);
    EXPECT_THROW(doc->addParagraphStyle({}), fw::NilObjectException);
}

// A style id read from a file moves the id counter past it, so a style made
// later never takes an id the table already holds.
TEST(DocumentStyles, AnIdReadAtTheTopOfTheRangeIsNotHandedOutAgain) {
    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    // The sid is the largest signed 32-bit integer, so a 32-bit counter could not simply step one
    // past it.
    fw::XmlDocument xml(QStringLiteral("<FTCharacterStyle n=\"Top\" sid=\"2147483647\"/>"));
    auto read = fw::Ref<tv::FTCharacterStyle>::make(control, xml.documentElement());
    doc->addCharacterStyle(read);
    // Made after the reading, since it is the id handed out from then on that is being tested.
    auto made = fw::Ref<tv::FTCharacterStyle>::make(control, QStringLiteral("New"));
    doc->addCharacterStyle(made);
    EXPECT_EQ(read->getId(), 2147483647);
    EXPECT_NE(made->getId(), read->getId());
    // Had both styles shared an id, the second would have replaced the first and the size would be
    // 1.
    EXPECT_EQ(doc->characterStyles().size(), 2u);
}

} // namespace
