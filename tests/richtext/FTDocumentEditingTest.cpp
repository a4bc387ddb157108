// Positions, the caret, the selection, inserting, deleting and the plain text.
#include <gtest/gtest.h>

#include "DocumentKit.h"
#include "framework/core/Exceptions.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTSegment.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"

namespace {

using tv::FTDocument;
using tv::FTInsertionOffset;
using tvtest::at;
using tvtest::documentWith;
using tvtest::texts;

// Builds a short signature of a paragraph from its items' class names, each without its first two
// letters and joined by commas. A run, a tab and a run give "StyleRun,Tab,StyleRun", so one string
// comparison checks both the kinds and their order.
QString kinds(const tv::FTParagraph& p) {
    QStringList out;
    for (const auto& item : p.items())
        out << item->className().mid(2);
    return out.join(QLatin1Char(','));
}

TEST(DocumentPositions, CharacterIndexesCountNoParagraphEnds) {
    // The lengths 5, 0 and 3 make the starts 0, 5 and 5. The empty middle paragraph shares its
    // index with the paragraph after it, so an absolute index alone cannot tell the two apart.
    auto control = documentWith({QStringLiteral("abcde"), QString(), QStringLiteral("fgh")});
    auto doc = control->getDoc();
    const struct {
        std::int64_t paragraph, offset, index;
    } rows[] = {{-1, 7, 0}, {0, -3, 0}, {1, 0, 5}, {2, 2, 7}, {2, 9, 8}, {3, 4, 8}, {7, 2, 7}};
    // Out-of-range input is clamped rather than refused. (2, 9) stops at that paragraph's end, 5 +
    // 3 = 8. (7, 2) falls back to the last paragraph but keeps its offset, giving 5 + 2 = 7. A
    // negative paragraph gives 0 whatever the offset.
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.paragraph << "," << r.offset);
        EXPECT_EQ(doc->insertionPointToOffset(r.paragraph, r.offset), r.index);
    }
    EXPECT_EQ(doc->getLength(), 8);
    EXPECT_EQ(doc->getParagraphStart(2), 5);
    EXPECT_EQ(doc->getParagraphStart(*doc->getParagraph(2)), 5);
    // A paragraph the document does not hold yields the document's length, not an error, so a
    // result of 8 here does not prove that the paragraph was found.
    EXPECT_EQ(doc->getParagraphStart(*tv::FTParagraph::make(control)), 8);   // not in the document
    // Unlike insertionPointToOffset, the lookup by number does not clamp: a number beyond the
    // paragraphs throws.
    EXPECT_THROW(doc->getParagraphStart(4), fw::OutOfBoundsException);
    EXPECT_EQ(doc->getNextAbsoluteIndex(), 3);
    EXPECT_EQ(doc->newInsertionOffset(-2, -7)->dump(), QStringLiteral("(0, 0, False)"));
    EXPECT_TRUE(doc->isOffsetBetweenLines(at(doc, 0, 0)));
    EXPECT_FALSE(doc->isOffsetBetweenLines(at(doc, 0, 3)));   // no lines composed: only the start
    // A missing paragraph throws a different exception here than in getParagraphStart, so code
    // catching one does not catch the other.
    EXPECT_THROW(doc->isOffsetBetweenLines(at(doc, 5, 1)), fw::NilObjectException);
}

TEST(DocumentPositions, ThreeEmptyParagraphsAreTwoStepsLong) {
    auto control = documentWith({QString(), QString(), QString()});
    auto doc = control->getDoc();
    // Length counts characters only, so it is 0 although the caret can stand in three places. A
    // loop over caret positions cannot be bounded by getLength().
    EXPECT_EQ(doc->getLength(), 0);
    doc->moveInsertionPoint(1, false);
    doc->moveInsertionPoint(1, false);
    EXPECT_TRUE(doc->getInsertionOffset()->isEnd());
    EXPECT_EQ(doc->getInsertionOffset()->paragraph, 2);
    // A move of zero steps must not raise the caret event, even with true as the second argument,
    // so the count is taken just before it and compared just after.
    const int reported = control->caretChangedCount;
    doc->moveInsertionPoint(0, true);
    EXPECT_EQ(control->caretChangedCount, reported);
    doc->moveInsertionPointToBeginning(false);
    // The third field comes out true after the move to the beginning, whereas an offset built by
    // hand for the same place in the test above has it false. Comparing dumps therefore compares
    // more than the position.
    EXPECT_EQ(doc->getInsertionOffset()->dump(), QStringLiteral("(0, 0, True)"));
}

TEST(DocumentCaret, MovesToEndsOfParagraphsAndDocument) {
    auto control = documentWith({QStringLiteral("abc"), QStringLiteral("de")});
    auto doc = control->getDoc();
    doc->setInsertionPoint(std::int64_t(1), 1, false);
    doc->moveInsertionPointToParagraphEnd(false);
    EXPECT_EQ(doc->getInsertionOffset()->offset, 2);
    doc->moveInsertionPointToParagraphStart(false);
    EXPECT_EQ(doc->getInsertionOffset()->dump(), QStringLiteral("(1, 0, False)"));
    doc->moveInsertionPointToEnd(false);
    EXPECT_EQ(doc->getInsertionOffset()->dump(), QStringLiteral("(1, 2, False)"));
    // From (1, 2) the three steps back land on (1, 1), (1, 0) and then (0, 3), the end of the
    // paragraph before.
    doc->moveInsertionPoint(-3, false);   // the paragraph end is one step
    EXPECT_EQ(doc->getInsertionOffset()->dump(), QStringLiteral("(0, 3, False)"));
    doc->moveInsertionPointToLineEnd(false);
    EXPECT_EQ(doc->getInsertionOffset()->offset, 3);
    doc->moveInsertionPointToLineStart(false);
    EXPECT_EQ(doc->getInsertionOffset()->dump(), QStringLiteral("(0, 0, True)"));
}

// A selection's length differs from the text length: crossing from one paragraph into the next
// adds nothing, but an empty paragraph within the range adds one.
TEST(DocumentSelection, LengthsCountEmptyParagraphsAsOne) {
    auto control = documentWith({QStringLiteral("abc"), QString(), QStringLiteral("de")});
    auto doc = control->getDoc();
    const struct {
        std::int64_t p0, o0, p1, o1, length;
    } rows[] = {{0, 1, 0, 3, 2}, {0, 0, 2, 0, 4}, {0, 1, 2, 1, 4}, {0, 0, 1, 0, 4}, {1, 0, 1, 0, 1}};
    // The range (0, 1) to (2, 1) is 2 for "bc", 1 for the empty paragraph and 1 for "d", so 4. The
    // range (0, 0) to (1, 0) is 3 + 1, since an empty paragraph counts even where the range ends
    // in it.
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.p0 << "," << r.o0 << " " << r.p1 << "," << r.o1);
        doc->setSelectionRange(r.p0, r.o0, r.p1, r.o1);
        EXPECT_TRUE(doc->isSelected());
        EXPECT_EQ(doc->getSelectionLength(), r.length);
    }
    doc->setSelectionRange(0, 1, 2, 1);
    // Both ends of the range count as selected positions, so (2, 1) is inside although the
    // character after it is not part of the selected text.
    EXPECT_TRUE(doc->isPositionSelected(at(doc, 0, 1)));
    EXPECT_TRUE(doc->isPositionSelected(at(doc, 2, 1)));
    EXPECT_FALSE(doc->isPositionSelected(at(doc, 2, 2)));
    std::int64_t first = 0, last = 0;
    doc->getSelectedParagraphIndexes(first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(doc->getSelectedParagraphs().size(), 3u);
    // Called without arguments, setSelectionRange clears the selection.
    doc->setSelectionRange();
    EXPECT_FALSE(doc->isSelected());
    EXPECT_EQ(doc->getSelectionLength(), 0);
    fw::Ref<FTInsertionOffset> s, e;
    // With nothing selected the range is still filled in and one paragraph is still returned.
    // Callers must ask isSelected() rather than test these results for being empty.
    doc->getSelectionRange(s, e);
    EXPECT_EQ(s->dump(), QStringLiteral("(0, 0, False)"));
    EXPECT_EQ(doc->getSelectedParagraphs().size(), 1u);
}

// The counts are running totals: 1 for the first selection, 3 after replacing it, still 3 after
// equal ends, and 4 after the reversed range. Listeners can thus be told twice for one
// replacement, with the cleared state in between.
TEST(DocumentSelection, SelectingRaisesSelectionChangedByTheRules) {
    auto control = documentWith({QStringLiteral("abcdef")});
    auto doc = control->getDoc();
    auto a = at(doc, 0, 4), b = at(doc, 0, 1);
    doc->selectSegment(&a, &b);   // reversed: ordered
    EXPECT_EQ(control->selectionChangedCount, 1);
    EXPECT_EQ(doc->getSelectionLength(), 3);
    auto c = at(doc, 0, 2), d = at(doc, 0, 5);
    doc->selectSegment(&c, &d);   // replacing: cleared, then set
    EXPECT_EQ(control->selectionChangedCount, 3);
    auto e = at(doc, 0, 3);
    doc->selectSegment(&e, &e);   // equal ends: nothing at all
    EXPECT_EQ(control->selectionChangedCount, 3);
    EXPECT_EQ(doc->getSelectionLength(), 3);
    // The two entry points treat order differently: selectSegment sorts its ends, while
    // setSelectionRange takes a reversed pair as a request to clear.
    doc->setSelectionRange(&d, &c);   // reversed: cleared, once
    EXPECT_EQ(control->selectionChangedCount, 4);
    EXPECT_FALSE(doc->isSelected());

    doc->setInsertionPoint(std::int64_t(0), 2, false);
    doc->selectSegment(0, 2, 0, 5);
    // The anchor follows from where the caret stands against the selection 2 to 5: at 2 it is
    // Left, at 5 it is Right, and with no selection it is None. The caret must therefore be placed
    // before setAnchor is called.
    doc->setAnchor();
    EXPECT_EQ(doc->anchor, FTDocument::AnchorTag::Left);
    doc->setInsertionPoint(std::int64_t(0), 5, false);
    doc->setAnchor();
    EXPECT_EQ(doc->anchor, FTDocument::AnchorTag::Right);
    const int before = control->selectionChangedCount;
    // Reselecting the same range still raises two events, one for clearing and one for setting,
    // although the range ends up as it was.
    doc->reselect();
    EXPECT_EQ(control->selectionChangedCount, before + 2);
    doc->deselectAll();
    doc->setAnchor();
    EXPECT_EQ(doc->anchor, FTDocument::AnchorTag::None);

    // The selection was cleared above, so finding none after selectAll shows that the control's
    // flag blocked the new one.
    control->inhibitSelections = true;
    doc->selectAll();
    EXPECT_FALSE(doc->isSelected());
}

TEST(DocumentSelection, SelectAllOfOneEmptyParagraphIsOneCharacter) {
    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    // The document's text length is 0 here, yet selecting it must leave something selected. This
    // rests on the rule that an empty paragraph counts as one in a selection.
    doc->selectAll();
    EXPECT_TRUE(doc->isSelected());
    EXPECT_EQ(doc->getSelectionLength(), 1);
}

TEST(DocumentInsert, TextIsCutAtReturnsAndTabs) {
    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    // The tab becomes an item of its own between two runs and takes one position, so the caret
    // ends at 2 + 1 + 2 = 5.
    doc->insertString(QStringLiteral("ab\tcd"), {});
    EXPECT_EQ(kinds(*doc->getParagraph(0)), QStringLiteral("StyleRun,Tab,StyleRun"));
    EXPECT_EQ(doc->getInsertionOffset()->offset, 5);
    EXPECT_EQ(doc->getText(), QStringLiteral("ab\tcd"));

    // The pair of carriage return and line feed has to count as one break. Taken as two, it would
    // leave an empty paragraph between "ab" and "cd".
    for (const QString& end : {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")}) {
        auto c = documentWith({QStringLiteral("abcd")});
        auto d = c->getDoc();
        d->setInsertionPoint(std::int64_t(0), 2, false);
        auto bold = fw::Ref<tv::FTCharacterStyle>::make(c, QStringLiteral("B"));
        bold->setBold(true);
        d->insertString(end, bold);   // a return alone splits once and styles nothing
        EXPECT_EQ(texts(*d), (QStringList{"ab", "cd"}));
        EXPECT_EQ(d->getInsertionOffset()->dump(), QStringLiteral("(1, 0, False)"));
        EXPECT_FALSE(d->getParagraph(1)->getItem(0).as<tv::FTStyleRun>()->bold);
    }
    auto c = tv::HeadlessTextControl::make();
    auto d = c->getDoc();
    // Two returns in a row make an empty paragraph between them, while the vertical tab is a soft
    // return and stays inside its paragraph. The result is three paragraphs, not four.
    d->insertString(QStringLiteral("one\r\rtwo\vthree"), {});
    EXPECT_EQ(texts(*d), (QStringList{"one", "", QStringLiteral("two\vthree")}));
    d->insertString(QString(), {});   // nothing
    EXPECT_EQ(d->getParagraphCount(), 3);
}

// Every item of every paragraph: its kind, its text and whether it is bold
// or a link.
QString structure(const tv::FTDocument& doc) {
    // Commas part the items and bars part the paragraphs. A bold "ab" and a tab, followed by a
    // paragraph "cd", read as StyleRun"ab"b,Tab|StyleRun"cd".
    QStringList out;
    for (std::int64_t i = 0; i < doc.getParagraphCount(); ++i) {
        QStringList items;
        for (const auto& item : doc.getParagraph(i)->items()) {
            QString text = item->className().mid(2);
            // kindRef gives an empty reference for an item that is no style run, so tabs, pictures
            // and soft returns show their kind alone.
            if (const auto run = tv::kindRef<tv::FTStyleRun>(item))
                text += QLatin1Char('"') + run->getText(false) + QLatin1Char('"') +
                        (run->bold ? QStringLiteral("b") : QString()) + (run->isHyperlink() ? QStringLiteral("l") : QString());
            items << text;
        }
        out << items.join(QLatin1Char(','));
    }
    return out.join(QLatin1Char('|'));
}

// A text of many tabs, soft returns and returns goes in as its pieces would
// one at a time, wherever the caret stands: the same items in the same
// styles, the same caret, the same XML before and after composing.
TEST(DocumentInsert, ATextOfManyPiecesGoesInAsItsPiecesOneAtATime) {
    // The starting documents differ in what surrounds the caret: plain text, an empty paragraph, a
    // link, bold text, a picture amid the text and a picture at its end. New text could take on a
    // style or split an item differently in each.
    enum class Start { Plain, Empty, Link, Bold, Picture, PictureLast };
    // Each call builds a new control, so the two documents compared below start equal but share no
    // items or caret.
    const auto make = [](Start start) {
        auto control = start == Start::Empty ? documentWith({QString()})
                                             : documentWith({QStringLiteral("abcd"), QStringLiteral("efg")});
        const auto p = control->getDoc()->getParagraph(0);
        const auto run = p->getItem(0).as<tv::FTStyleRun>();
        if (start == Start::Link)
            run->editExtras().hyperLink = QStringLiteral("https://example.org/");
        if (start == Start::Bold)
            run->bold = true;
        if (start == Start::Picture || start == Start::PictureLast) {
            QImage image(4, 4, QImage::Format_ARGB32);
            image.fill(Qt::red);
            // The picture goes either between "ab" and "cd" or after "abcd". It takes one
            // position, so the first paragraph then has length 5.
            p->insertPicture(start == Start::Picture ? 2 : 4, image);
        }
        return control;
    };
    // 150 repeats of "ab" and a tab make 300 pieces in 450 characters, enough to exercise a long
    // insertion as well as the short ones.
    QString many;
    for (int i = 0; i < 150; ++i)
        many += QStringLiteral("ab\t");
    const QString texts[] = {QStringLiteral("a\tb\tc"),       QStringLiteral("\t\t\t"),
                             QStringLiteral("x\ty\rz\tw\tv"), QStringLiteral("\ta\t\v\tb\t\v\tc\t"),
                             QStringLiteral("p\tq\r\r\tr\t"), QStringLiteral("one\vtwo\tthree\t"),
                             QStringLiteral("\r\t\r\t"),      many};
    // Offset 5 is the end of the first paragraph only when it holds a picture. In the other starts
    // with text the paragraph has length 4, so that row asks for a place beyond the end.
    const struct {
        std::int64_t paragraph, offset;
    } carets[] = {{0, 0}, {0, 2}, {0, 4}, {0, 5}, {1, 0}, {1, 3}};
    for (const auto start : {Start::Plain, Start::Empty, Start::Link, Start::Bold, Start::Picture, Start::PictureLast})
        for (const auto& text : texts)
            for (const auto& caret : carets) {
                // The empty start has just one paragraph and one caret position. With 5 starts of
                // 8 texts and 6 carets, plus 8 texts for the empty one, 248 cases are run.
                if (start == Start::Empty && (caret.paragraph > 0 || caret.offset > 0))
                    continue;
                // The trace names the start, the text and the caret of a failing case. The text is
                // cut to 20 characters so that the long one does not flood the output.
                SCOPED_TRACE(testing::Message() << int(start) << " " << text.left(20).toStdString() << " at "
                                                << caret.paragraph << "," << caret.offset);
                auto whole = make(start);
                auto pieces = make(start);
                whole->getDoc()->setInsertionPoint(caret.paragraph, caret.offset, false);
                pieces->getDoc()->setInsertionPoint(caret.paragraph, caret.offset, false);
                whole->getDoc()->insertString(text, {});
                // segmentString supplies the pieces for the slow way, which serves as the
                // reference: one insertString call for each piece, every call starting where the
                // last one left the caret.
                for (const auto& piece : FTDocument::segmentString(text))
                    pieces->getDoc()->insertString(piece, {});
                // structure() tells apart only bold and links among the styles, so the XML is
                // compared as well. The std::string form makes a mismatch readable in the test
                // output.
                EXPECT_EQ(structure(*whole->getDoc()).toStdString(), structure(*pieces->getDoc()).toStdString());
                EXPECT_EQ(whole->getDoc()->getInsertionOffset()->dump(), pieces->getDoc()->getInsertionOffset()->dump());
                EXPECT_EQ(whole->getDoc()->getXML(), pieces->getDoc()->getXML());
                // Both documents are composed before the second comparison, since composing works
                // on the items and could bring out a difference that the insertion left hidden.
                whole->getDoc()->compose();
                pieces->getDoc()->compose();
                EXPECT_EQ(whole->getDoc()->getXML(), pieces->getDoc()->getXML());
            }
}

TEST(DocumentInsert, AStyleGivenWithTheTextFormatsIt) {
    auto control = documentWith({QStringLiteral("ab")});
    auto doc = control->getDoc();
    doc->setInsertionPoint(std::int64_t(0), 2, false);
    auto bold = fw::Ref<tv::FTCharacterStyle>::make(control, QStringLiteral("B"));
    bold->setBold(true);
    doc->insertString(QStringLiteral("cd"), bold);
    const auto p = doc->getParagraph(0);
    EXPECT_EQ(p->getText(false), QStringLiteral("abcd"));
    // The exact number of items is left open, so the check below takes the last item rather than
    // the second. The assertion keeps first and last from being the same run.
    ASSERT_GE(p->getItemCount(), 2);
    EXPECT_FALSE(p->getItem(0).as<tv::FTStyleRun>()->bold);
    EXPECT_TRUE(p->getItem(p->getItemCount() - 1).as<tv::FTStyleRun>()->bold);
}

// A caret left one past its paragraph's end (where a click below the text
// puts it) is brought back to the end before anything goes in.
TEST(DocumentInsert, ACaretPastTheEndIsClampedFirst) {
    auto control = documentWith({QStringLiteral("ab")});
    auto doc = control->getDoc();
    // The caret is set through the insertion point object itself, which here keeps offset 3 in a
    // paragraph of length 2. The assertion confirms this, as otherwise the test would not reach
    // the clamping.
    doc->getInsertionPoint()->setInsertionPoint(std::int64_t(0), 3, false, false);
    ASSERT_EQ(doc->getInsertionOffset()->offset, 3);
    doc->insertString(QStringLiteral("c"), {});
    EXPECT_EQ(doc->getText(), QStringLiteral("abc"));
    // The offset is 3 as before, but it now means the end: the caret was brought back to 2 and "c"
    // moved it on by one.
    EXPECT_EQ(doc->getInsertionOffset()->offset, 3);
}

TEST(DocumentInsert, ObjectsPicturesAndPageBreaks) {
    auto control = documentWith({QStringLiteral("abcd")});
    auto doc = control->getDoc();
    doc->setInsertionPoint(std::int64_t(0), 2, false);
    doc->insertObject(fw::Ref<tv::FTSoftReturn>::make(control, true));
    // The literal is split because a hexadecimal escape takes in as many hex digits as follow.
    // Written in one piece, the "cd" would become part of the escape.
    EXPECT_EQ(doc->getText(), QStringLiteral("ab\x0B" "cd"));
    EXPECT_EQ(doc->getInsertionOffset()->offset, 3);
    // The break splits the paragraph at the offset, and the paragraph after the split carries the
    // page break mark. The soft return stays at the end of the first one.
    doc->insertPageBreak(*doc->getInsertionOffset());
    EXPECT_EQ(texts(*doc), (QStringList{QStringLiteral("ab\x0B"), "cd"}));
    EXPECT_TRUE(doc->getParagraph(1)->getPageBreak());
    EXPECT_THROW(doc->insertPageBreak(at(doc, 7, 0)), fw::NilObjectException);

    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::red);
    doc->setSelectionRange(0, 0, 1, 1);   // the picture replaces the selection
    doc->insertPicture(image);
    // The selection held "ab", the soft return, the paragraph break and "c", so only "d" is left.
    // The picture reads as a space in plain text, which gives " d".
    EXPECT_EQ(texts(*doc), (QStringList{QStringLiteral(" d")}));
    EXPECT_EQ(doc->getInsertionOffset()->dump(), QStringLiteral("(0, 1, False)"));
    EXPECT_FALSE(doc->isSelected());
}

TEST(DocumentInsert, PicturesAreFittedToTheTextArea) {
    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    const struct {
        int w, h;
        double factor;
    } rows[] = {{468, 648, 1}, {936, 648, 0.5}, {500, 1296, 0.5}};
    // One factor serves both sides, the smaller of the two ratios, so proportions are kept. For
    // 500 by 1296 the width would need 468 / 500 = 0.936 and the height 648 / 1296 = 0.5, so the
    // picture becomes 250 by 648.
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.w << "x" << r.h);
        QImage image(r.w, r.h, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        tv::FTPicture picture(control, image, true, false);
        doc->checkPicture(picture);
        EXPECT_EQ(picture.getWidth(1, 0), std::trunc(r.w * r.factor));
        EXPECT_EQ(picture.getHeight(1), std::trunc(r.h * r.factor));
    }
    // A page read with no size leaves no area: the picture stays as it is.
    doc->docMargins.pageWidth = 0;
    QImage image(50, 40, QImage::Format_ARGB32);
    image.fill(Qt::green);
    tv::FTPicture picture(control, image, true, false);
    doc->checkPicture(picture);
    EXPECT_EQ(picture.getWidth(1, 0), 50);
    EXPECT_EQ(picture.getHeight(1), 40);
}

TEST(DocumentSegment, CopiesARangeParagraphByParagraph) {
    auto control = documentWith({QStringLiteral("abcd"), QStringLiteral("ef"), QStringLiteral("gh")});
    auto doc = control->getDoc();
    const auto s = at(doc, 0, 2), e = at(doc, 2, 1);
    const auto segment = doc->getSegment(&s, &e);
    ASSERT_EQ(segment->getNumberOfParagraphs(), 3);
    EXPECT_EQ(segment->getParagraph(0)->getText(false), QStringLiteral("cd"));
    EXPECT_EQ(segment->getParagraph(1)->getText(false), QStringLiteral("ef"));
    EXPECT_EQ(segment->getParagraph(2)->getText(false), QStringLiteral("g"));
    // A reversed or incomplete range gives a segment with no paragraphs rather than a null
    // reference, so the result can be used without a check.
    EXPECT_EQ(doc->getSegment(&e, &s)->getNumberOfParagraphs(), 0);
    EXPECT_EQ(doc->getSegment(nullptr, &s)->getNumberOfParagraphs(), 0);
}

TEST(DocumentText, ParagraphsJoinedByReturnsAndObjectsAsCodes) {
    EXPECT_EQ(documentWith({QStringLiteral("ab"), QStringLiteral("c")})->getDoc()->getText(), QStringLiteral("ab\rc"));
    EXPECT_EQ(tv::HeadlessTextControl::make()->getDoc()->getText(), QString());
    auto control = documentWith({QStringLiteral("abcd"), QStringLiteral("ef"), QStringLiteral("gh")});
    auto doc = control->getDoc();
    // The end offset is exclusive: the last paragraph gives "g", the one character before offset
    // 1. A paragraph end within the range is written as a single carriage return.
    EXPECT_EQ(doc->getText(at(doc, 0, 2), at(doc, 2, 1)), QStringLiteral("cd\ref\rg"));
    EXPECT_EQ(doc->getText(at(doc, 1, 0), at(doc, 1, 1)), QStringLiteral("e"));
    // An end in a paragraph that does not exist gives an empty string; the range is not cut back
    // to the last paragraph.
    EXPECT_EQ(doc->getText(at(doc, 1, 0), at(doc, 5, 1)), QString());

    auto c2 = documentWith({QStringLiteral("xy")});
    auto d2 = c2->getDoc();
    auto p = d2->getParagraph(0);
    p->appendItem(fw::Ref<tv::FTTab>::make(c2, true));
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::black);
    p->appendItem(fw::Ref<tv::FTPicture>::make(c2, image, true, false));
    p->appendItem(fw::Ref<tv::FTSoftReturn>::make(c2, true));
    // The items were appended directly to the paragraph and not through the document, so its
    // length is invalidated and it is reset before the text is read.
    p->invalidateLength();
    p->reset();
    EXPECT_EQ(d2->getText(), QStringLiteral("xy\t \x0B"));
}

TEST(DocumentDelete, CharactersBackAndForthJoinParagraphs) {
    auto control = documentWith({QStringLiteral("ab"), QStringLiteral("cd")});
    auto doc = control->getDoc();
    // Only the first paragraph is right-aligned, so the alignment after the join tells which of
    // the two paragraphs kept its format.
    doc->getParagraph(0)->setAlignment(tv::FTParagraph::Alignment_Type::Right);
    fw::Ref<tv::FTParagraph> removed;
    doc->setInsertionPoint(std::int64_t(0), 0, false);
    EXPECT_FALSE(doc->deleteCharacter(false, removed));   // the document's start
    doc->setInsertionPoint(std::int64_t(1), 2, false);
    EXPECT_FALSE(doc->deleteCharacter(true, removed));    // the document's end
    EXPECT_EQ(doc->getText(), QStringLiteral("ab\rcd"));

    doc->setInsertionPoint(std::int64_t(1), 0, false);
    // The result is true only when two paragraphs were joined. False covers both a plain character
    // deletion and no deletion at all, so it must not be read as failure.
    EXPECT_TRUE(doc->deleteCharacter(false, removed));
    ASSERT_TRUE(removed);
    // The paragraph handed back is the one taken out, already emptied because its text moved to
    // the end of the paragraph before.
    EXPECT_EQ(removed->getLength(), 0);
    EXPECT_EQ(doc->getText(), QStringLiteral("abcd"));
    EXPECT_EQ(doc->getParagraph(0)->getAlignment(), tv::FTParagraph::Alignment_Type::Right);
    EXPECT_EQ(doc->getInsertionOffset()->dump(), QStringLiteral("(0, 2, False)"));
    EXPECT_FALSE(doc->deleteCharacter(false, removed));
    EXPECT_EQ(doc->getText(), QStringLiteral("acd"));
    EXPECT_EQ(doc->getInsertionOffset()->offset, 1);
    EXPECT_FALSE(doc->deleteCharacter(true, removed));
    EXPECT_EQ(doc->getText(), QStringLiteral("ad"));
    // Deletions that join nothing leave the output reference empty, so the paragraph from the
    // earlier join does not linger in it.
    EXPECT_FALSE(removed);
}

TEST(DocumentDelete, TheSelectionAndEverything) {
    auto control = documentWith({QStringLiteral("abc"), QStringLiteral("def"), QStringLiteral("ghi")});
    auto doc = control->getDoc();
    doc->deleteSelected();   // nothing selected: nothing
    EXPECT_EQ(doc->getParagraphCount(), 3);
    doc->setSelectionRange(0, 1, 2, 2);
    doc->deleteSelected();
    // What is left of the first and last paragraphs, "a" and "i", is joined into one, and the
    // caret goes to where the selection began.
    EXPECT_EQ(texts(*doc), (QStringList{"ai"}));
    EXPECT_FALSE(doc->isSelected());
    EXPECT_EQ(doc->getInsertionOffset()->dump(), QStringLiteral("(0, 1, False)"));
    doc->deleteAll();
    // Deleting everything leaves one empty paragraph on one page, never a document without
    // paragraphs, so the caret still has a place to stand.
    EXPECT_EQ(texts(*doc), (QStringList{""}));
    EXPECT_EQ(doc->getNumberOfPages(), 1);
    EXPECT_EQ(doc->getInsertionOffset()->dump(), QStringLiteral("(0, 0, True)"));
}

// A reversed range once walked back to paragraph 0 and deleted every
// paragraph on the way; it now deletes nothing, and equal ends nothing.
TEST(DocumentDelete, TheLoggedDeletionWritesTwoLinesAndTakesOnlyOrderedRanges) {
    tv::GeneralU::SetLogDestination(tv::GeneralU::LogDestination::Memory);
    auto control = documentWith({QStringLiteral("abcdefg"), QStringLiteral("hij"), QStringLiteral("klm")});
    auto doc = control->getDoc();
    // The log is shared by the whole process and may already hold text, so its size is noted and
    // only what is added after that is examined.
    const auto before = tv::GeneralU::Log().Text().size();
    const auto a = at(doc, 0, 2), b = at(doc, 0, 5);
    doc->deleteSegmentLog(&a, &b);
    EXPECT_TRUE(tv::GeneralU::Log().Text().mid(before).startsWith(QStringLiteral("Doc: pos 2:5")));
    EXPECT_EQ(texts(*doc), (QStringList{"abfg", "hij", "klm"}));
    const auto late = at(doc, 2, 2), early = at(doc, 0, 1);
    doc->deleteSegmentLog(&late, &early);
    EXPECT_EQ(texts(*doc), (QStringList{"abfg", "hij", "klm"}));
    doc->deleteSegmentLog(&a, &a);
    EXPECT_EQ(texts(*doc), (QStringList{"abfg", "hij", "klm"}));
    doc->deleteSegmentLog(nullptr, &a);
    // From the middle of one paragraph to the end of the next: the second goes whole.
    const auto mid = at(doc, 0, 1), end = at(doc, 1, 3);
    // The range takes "bfg" from the first paragraph and all of "hij". The third paragraph is not
    // drawn up into the first, because the range stops before the break between them.
    doc->deleteSegmentLog(&mid, &end);
    EXPECT_EQ(texts(*doc), (QStringList{"a", "klm"}));
    // The plain deletion takes either order.
    doc->deleteSegment(at(doc, 1, 2), at(doc, 0, 0));
    // Sorted, the range runs from (0, 0) to (1, 2). It removes "a", the break and "kl", which
    // leaves "m".
    EXPECT_EQ(texts(*doc), (QStringList{"m"}));
}

TEST(DocumentWords, SearchesCountsAndBoundaries) {
    auto control = documentWith({QStringLiteral("abc def")});
    auto doc = control->getDoc();
    // The lambda holds doc by reference, so assigning another document to doc further down makes
    // the same search run on that one.
    const auto search = [&](std::int64_t from, bool forward, bool skip) {
        doc->setInsertionPoint(std::int64_t(0), from, false);
        return doc->findWordBoundaryAtInsertion(forward, skip)->offset;
    };
    // Without skipping, a search stops at the far edge of the next word: forward from 3 it passes
    // the space and "def" to reach 7, and back from 7 it stops at 4, where "def" begins.
    EXPECT_EQ(search(0, true, false), 3);
    EXPECT_EQ(search(3, true, false), 7);
    EXPECT_EQ(search(7, false, false), 4);
    EXPECT_EQ(search(4, false, false), 0);
    auto c2 = documentWith({QStringLiteral("abc  def")});
    doc = c2->getDoc();
    // With skipping, the spaces beyond the word are crossed too. Forward from 0 the search passes
    // "abc" and both spaces to 5, and back from 8 it passes "def" and both spaces to 3.
    EXPECT_EQ(search(0, true, true), 5);
    EXPECT_EQ(search(8, false, true), 3);

    const struct {
        const char* text;
        std::int64_t count;
    } counts[] = {{"don't", 1}, {"a-b", 2}, {"-- .", 0}};
    // An apostrophe inside a word does not split it, a hyphen does, and punctuation with no
    // letters counts as no word.
    for (const auto& r : counts)
        EXPECT_EQ(documentWith({QString::fromLatin1(r.text)})->getDoc()->getWordCount(), r.count) << r.text;

    auto c3 = documentWith({QStringLiteral("x"), QStringLiteral("hello world")});
    doc = c3->getDoc();
    // The start is given a value in the wrong paragraph and the end is left empty, so the checks
    // below show that the search sets both itself.
    fw::Ref<FTInsertionOffset> start = FTInsertionOffset::make(doc, 0, 0, false), end;
    const auto inWord = at(doc, 1, 2);
    ASSERT_TRUE(doc->findWordBoundaryAtOffset(&inWord, start, end));
    // Both ends name the word's paragraph, not what the caller's start held.
    EXPECT_EQ(start->dump(), QStringLiteral("(1, 0, False)"));
    EXPECT_EQ(end->paragraph, 1);
    EXPECT_EQ(end->offset, 5);
    const auto atSpace = at(doc, 1, 5);
    // Offset 5 is the space after "hello", which belongs to no word, so the search reports false
    // there.
    EXPECT_FALSE(doc->findWordBoundaryAtOffset(&atSpace, start, end));
    EXPECT_TRUE(doc->inSameWord(at(doc, 1, 1), at(doc, 1, 4)));
    EXPECT_FALSE(doc->inSameWord(at(doc, 1, 4), at(doc, 1, 7)));
    // Equal positions count as being in the same word even on a space, where the word search
    // itself finds nothing.
    EXPECT_TRUE(doc->inSameWord(at(doc, 1, 5), at(doc, 1, 5)));
    EXPECT_EQ(doc->getCharacter(at(doc, 1, 0)), QStringLiteral("h"));
    // Offset 11 is the paragraph's end, with no character after it. The answer is an empty string,
    // not an exception or a paragraph break.
    EXPECT_EQ(doc->getCharacter(at(doc, 1, 11)), QString());
}

} // namespace

namespace {

TEST(DocumentObjects, TheItemBeforeAPositionAndThePictureInResizeMode) {
    auto control = tvtest::documentWith({QStringLiteral("abcd")});
    auto doc = control->getDoc();
    // The item is the one before the position: offset 3 gives "c", the third character, cut out of
    // the run as a run of its own.
    const auto c = doc->getObjectAtOffset(tvtest::at(doc, 0, 3)).as<tv::FTStyleRun>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->getText(), QStringLiteral("c"));
    EXPECT_EQ(doc->getText(), QStringLiteral("abcd"));   // a copy: nothing changes
    EXPECT_FALSE(doc->getObjectAtOffset(tvtest::at(doc, 4, 0)));

    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    doc->setInsertionPoint(std::int64_t(0), 2, false);
    doc->insertPicture(image);
    // Here the offset names the item that follows it: the picture went in at 2 and is found at 2.
    // getObjectAtOffset above looks the other way.
    doc->setResizePictureAtOffset(tvtest::at(doc, 0, 2));
    ASSERT_TRUE(doc->isInResizeMode());
    EXPECT_EQ(doc->getResizeParagraph(), doc->getParagraph(0));
    // Resize mode also selects the picture, as a range of length 1.
    EXPECT_TRUE(doc->isSelected());
    EXPECT_EQ(doc->getSelectionLength(), 1);
    // Typing replaces the picture in resize mode.
    doc->insertString(QStringLiteral("X"), {});
    EXPECT_EQ(doc->getText(), QStringLiteral("abXcd"));
    EXPECT_FALSE(doc->isInResizeMode());
    doc->setResizePictureAtOffset(tvtest::at(doc, 0, 0));   // a run there: forgotten
    EXPECT_FALSE(doc->isInResizeMode());
}

} // namespace
