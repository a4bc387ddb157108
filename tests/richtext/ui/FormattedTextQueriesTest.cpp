// What the control answers about the selection (through its document) and
// how its typing style is made, kept and dropped.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QTest>

#include "framework/core/Exceptions.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyleRun.h"
#include "support/TestSupport.h"
#include "ControlKit.h"

namespace {

// Builds a control with two short paragraphs, formats stretches of them through the document,
// places a selection or a caret there, and compares what the control then reports. Queries that
// take a bool answer for the whole selection when it is false and for some part of it when it is
// true; others return a value and report through a reference whether it is uniform. With nothing
// selected the run at the caret answers, unless a typing style is set, which goes first for bold.
// GoogleTest builds the fixture anew for each test, so formatting does not carry over.
class SelectionQueries : public ::testing::Test {
protected:
    // Opening comes before the text because the document is reached through the opened control.
    // The text gives paragraph 0 the offsets 0 to 10, with "alpha" at 0 to 5, the space at 5 and
    // "beta" at 6 to 10, and paragraph 1 the offsets 0 to 5. The numbers in the tests rest on
    // this.
    void SetUp() override {
        kit.open();
        kit.setText(QStringLiteral("alpha beta\rgamma"));
    }
    tv::FormattedText& text() { return *kit.control; }
    tv::FTDocument& doc() { return *kit.doc(); }
    // Makes a fresh position object on each call. Tests often dereference the returned reference
    // within a call's arguments, which works because the temporary lives until that full statement
    // ends; a pointer taken from it must not be kept longer.
    fw::Ref<tv::FTInsertionOffset> at(std::int64_t paragraph, std::int64_t offset) {
        return doc().newInsertionOffset(paragraph, offset);
    }
    // Takes a start and an end, each as paragraph and offset, so a selection can span paragraphs:
    // (0, 6, 1, 5) runs from "beta" to the end of "gamma".
    void select(std::int64_t p1, std::int64_t o1, std::int64_t p2, std::int64_t o2) {
        doc().selectSegment(at(p1, o1).get(), at(p2, o2).get());
    }

    tvtest::ControlKit kit{400, 300};
};

// The sizes meet at offset 6, so selecting 0 to 10 covers both 12 and 14 and gives 0 for a mixed
// size, while the font is common to all and comes back by name. From "beta" to the end of "gamma"
// there is only 14, also across the paragraph break.
TEST_F(SelectionQueries, MixedAndCommonValuesOfASelection) {
    doc().changeSize(12, *at(0, 0), *at(0, 6));
    doc().changeSize(14, *at(0, 6), *at(1, 5));
    doc().changeFont(QStringLiteral("Times"), *at(0, 0), *at(1, 5));
    doc().changeBoldStyle(*at(0, 0), *at(0, 5), true);
    select(0, 0, 0, 10);
    EXPECT_EQ(text().selectionFontSize(), 0);
    EXPECT_EQ(text().selectionFontName(), QStringLiteral("Times"));
    EXPECT_FALSE(text().selectionBold(false));
    EXPECT_TRUE(text().selectionBold(true));
    select(0, 6, 1, 5);
    EXPECT_EQ(text().selectionFontSize(), 14);
}

// The selection touches only part of each paragraph, yet both alignments count: Center with Right
// gives None, and Right twice gives Right.
TEST_F(SelectionQueries, AlignmentOfTheSelectedParagraphs) {
    using A = tv::FTParagraph::Alignment_Type;
    doc().getParagraph(0)->setAlignment(A::Center);
    doc().getParagraph(1)->setAlignment(A::Right);
    select(0, 2, 1, 2);
    EXPECT_EQ(text().selectionAlignment(), A::None);
    doc().getParagraph(0)->setAlignment(A::Right);
    EXPECT_EQ(text().selectionAlignment(), A::Right);
}

TEST_F(SelectionQueries, BackgroundsThatDifferGiveTheFirstAndAFalseFlag) {
    doc().changeBackgroundColor(*at(0, 0), *at(0, 5), fw::rgb(255, 0, 0));
    doc().changeBackgroundColor(*at(0, 5), *at(0, 10), fw::rgb(0, 255, 0));
    select(0, 0, 0, 10);
    // Starts as true, so the false expected below can only come from the query.
    bool uniform = true;
    EXPECT_EQ(text().selectionBackgroundColor(uniform), fw::rgb(255, 0, 0));
    EXPECT_FALSE(uniform);
}

// The fraction is cut off, not rounded: 37.8 would round to 38, but the answer is 37.
TEST_F(SelectionQueries, OpacityComesBackAsTheDocumentsWholeNumber) {
    doc().changeOpacity(37.8, *at(0, 0), *at(1, 5));
    select(0, 0, 1, 5);
    EXPECT_EQ(text().SelectionOpacity(), 37.0);
}

// "alpha" has the switch, " beta" not: the whole word answers all-or-any,
// a picture alone counts for the switches that every item kind has.
TEST_F(SelectionQueries, EachSwitchAnswersAllWithFalseAndAnyWithTrue) {
    using Apply = std::function<void(tv::FTDocument&, const tv::FTInsertionOffset&, const tv::FTInsertionOffset&)>;
    using Ask = std::function<bool(const tv::FormattedText&, bool)>;
    // Pairs the document call that sets a formatting with the control query that reads it, so one
    // loop can put the same questions to all of them.
    struct Switch {
        const char* name;
        Apply apply;
        Ask ask;
        bool pictureCounts;   // every item kind counts, a picture too
    };
    const Switch switches[] = {
        {"underline", [](auto& d, auto& a, auto& b) { d.changeUnderlineStyle(a, b, true); },
         [](auto& t, bool v) { return t.selectionUnderline(v); }, true},
        {"strike-through", [](auto& d, auto& a, auto& b) { d.changeStrikeThrough(a, b, true); },
         [](auto& t, bool v) { return t.selectionStrikethrough(v); }, true},
        {"superscript", [](auto& d, auto& a, auto& b) { d.changeSuperscript(a, b, true); },
         [](auto& t, bool v) { return t.selectionSuperscript(v); }, false},
        {"subscript", [](auto& d, auto& a, auto& b) { d.changeSubscript(a, b, true); },
         [](auto& t, bool v) { return t.selectionSubscript(v); }, false},
        {"marked", [](auto& d, auto& a, auto& b) { d.changeMark(a, b, fw::rgb(255, 255, 0)); },
         [](auto& t, bool v) { return t.selectionMarked(v); }, true},
    };
    struct Range {
        const char* name;
        std::int64_t from, to;
        // With the switch on "alpha" alone, 0 to 10 also covers plain text, so the "all" answer is
        // false and the "any" answer true.
        bool all, any;   // the answers with false and with true
    };
    const Range ranges[] = {
        {"all of it", 0, 5, true, true},
        {"some of it", 0, 10, false, true},
        {"none of it", 6, 10, false, false},
    };
    for (const Switch& sw : switches) {
        SCOPED_TRACE(sw.name);
        // New text for each switch, since the picture case at the end of the previous round
        // replaced the paragraph's content.
        kit.setText(QStringLiteral("alpha beta"));
        sw.apply(doc(), *at(0, 0), *at(0, 5));
        for (const Range& r : ranges) {
            SCOPED_TRACE(r.name);
            select(0, r.from, 0, r.to);
            EXPECT_EQ(sw.ask(text(), false), r.all);
            EXPECT_EQ(sw.ask(text(), true), r.any);
        }
        // A picture alone with the switch on: counted, or nothing counted.
        text().AllowPictures = true;
        kit.setText(QString());
        auto picture = fw::Ref<tv::FTPicture>::make(text().link(), QImage(6, 6, QImage::Format_ARGB32), true, false);
        // Emptying the paragraph first leaves the picture as its only item, with no text run
        // beside it that could answer instead. The picture takes up one offset, hence the
        // selection 0 to 1.
        doc().getParagraph(0)->clearItems(-1);
        doc().getParagraph(0)->addObject(picture);
        kit.refresh();
        sw.apply(doc(), *at(0, 0), *at(0, 1));
        select(0, 0, 0, 1);
        // True for every switch, even where pictures do not count: "all" over no counted item has
        // nothing to contradict it. "Any" then finds nothing, so superscript and subscript give
        // false there.
        EXPECT_EQ(sw.ask(text(), false), true);
        EXPECT_EQ(sw.ask(text(), true), sw.pictureCounts);
    }
}

TEST_F(SelectionQueries, AMixedBackgroundIsTheFirstRunsAnswerWithAFalseFlag) {
    doc().changeBackgroundColor(*at(0, 0), *at(0, 5), fw::rgb(255, 255, 0));
    struct Case {
        std::int64_t from, to;
        // The first is whether the answering run has a background, the second whether the
        // selection agrees on it. Plain text from 6 to 10 is therefore not defined but still
        // uniform.
        bool defined, uniform;
    };
    for (const Case c : {Case{0, 10, true, false}, Case{6, 10, false, true}, Case{0, 5, true, true}}) {
        SCOPED_TRACE(c.from * 100 + c.to);
        select(0, c.from, 0, c.to);
        // Preset to the opposite of the expected value, so a query that left the flag alone would
        // fail the check.
        bool uniform = !c.uniform;
        EXPECT_EQ(text().selectionHasBackgroundColor(uniform), c.defined);
        EXPECT_EQ(uniform, c.uniform);
    }
    // Nothing selected: the run at the caret.
    doc().deselectAll();
    doc().setInsertionPoint(std::int64_t(0), 2, true);
    bool uniform = false;
    EXPECT_TRUE(text().selectionHasBackgroundColor(uniform));
    EXPECT_TRUE(uniform);
}

TEST_F(SelectionQueries, TheLinkIsTheFirstRunsAndItsColoursTheFirstLinkedRuns) {
    const fw::Color normal = fw::rgb(1, 2, 3), rollover = fw::rgb(4, 5, 6), visited = fw::rgb(7, 8, 9),
                    disabled = fw::rgb(10, 11, 12);
    doc().ChangeHyperLink(*at(0, 6), *at(0, 10), QStringLiteral("https://example.org/b"), true);
    doc().ChangeHyperLinkColor(*at(0, 6), *at(0, 10), normal, rollover, visited, disabled, false, true, false, true);
    struct Colours {
        // Placeholder values that differ from those set on the link: the colours occur nowhere
        // else in the test and each underline flag is the reverse of the link's. This shows both
        // that a found link overwrites all eight and that a missing one leaves them.
        fw::Color c[4] = {fw::rgb(99, 99, 99), fw::rgb(99, 99, 99), fw::rgb(99, 99, 99), fw::rgb(99, 99, 99)};
        bool ul[4] = {true, false, true, false};
    };
    const auto askColours = [&](Colours& k) {
        return text().selectionHyperLinkColor(k.c[0], k.c[1], k.c[2], k.c[3], k.ul[0], k.ul[1], k.ul[2], k.ul[3]);
    };
    // A plain run first: its empty link and new-window flag; the colours
    // pass it over to the linked run.
    select(0, 0, 0, 10);
    // Starts as true to show that the plain run writes false into it; that false then serves as
    // the opposite start for the linked run's true further down.
    bool newWindow = true;
    EXPECT_EQ(text().selectionHyperLink(newWindow), QString());
    EXPECT_FALSE(newWindow);
    Colours found;
    EXPECT_TRUE(askColours(found));
    EXPECT_EQ(found.c[0], normal);
    EXPECT_EQ(found.c[1], rollover);
    EXPECT_EQ(found.c[2], visited);
    EXPECT_EQ(found.c[3], disabled);
    EXPECT_TRUE(!found.ul[0] && found.ul[1] && !found.ul[2] && found.ul[3]);
    // The link alone.
    select(0, 6, 0, 10);
    EXPECT_EQ(text().selectionHyperLink(newWindow), QStringLiteral("https://example.org/b"));
    EXPECT_TRUE(newWindow);
    // No link: false, and the caller's values stay.
    select(0, 0, 0, 5);
    Colours untouched;
    EXPECT_FALSE(askColours(untouched));
    EXPECT_EQ(untouched.c[0], fw::rgb(99, 99, 99));
    EXPECT_TRUE(untouched.ul[0] && !untouched.ul[1]);
}

TEST_F(SelectionQueries, TheShadowOfTheItemThatDecidedComesBack) {
    // The number order here differs from the query's: this call takes offset 3, blur 2,
    // transparency 40, angle 90 and size 1, while SelectionShadow hands back blur, offset, angle,
    // transparency and size. Swapping two of these doubles would still compile.
    doc().changeShadow(true, fw::rgb(0, 0, 200), 3, 2, 40, 90, 1, *at(0, 6), *at(0, 10));
    struct Case {
        const char* name;
        std::int64_t from, to;
        // v is the flag handed to the query: false asks whether all is shadowed and stops at the
        // first plain run, true asks for any and stops at the first shadowed one.
        bool v, result;
        bool shadowed;   // the values are the shadowed run's
    };
    const Case cases[] = {
        {"all: the plain run decides", 0, 10, false, false, false},
        {"any: the shadowed run decides", 0, 10, true, true, true},
        {"all over the shadowed run", 6, 10, false, true, true},
        {"any over the plain run: the last one counted", 0, 5, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select(0, c.from, 0, c.to);
        fw::Color colour = fw::rgb(9, 9, 9);
        // No expected value is -1, so the zeros checked for a plain run prove that its values are
        // written out even when the answer is false.
        double blur = -1, offset = -1, angle = -1, transparency = -1, size = -1;
        EXPECT_EQ(text().SelectionShadow(colour, blur, offset, angle, transparency, size, c.v), c.result);
        if (c.shadowed) {
            EXPECT_EQ(colour, fw::rgb(0, 0, 200));
            EXPECT_EQ(offset, 3);
            EXPECT_EQ(blur, 2);
            EXPECT_EQ(transparency, 40);
            EXPECT_EQ(angle, 90);
            EXPECT_EQ(size, 1);
        } else {
            EXPECT_EQ(offset, 0);
            EXPECT_EQ(blur, 0);
        }
    }
    // Nothing selected: the run at the caret.
    doc().deselectAll();
    doc().setInsertionPoint(std::int64_t(0), 8, true);
    fw::Color colour;
    double blur = 0, offset = 0, angle = 0, transparency = 0, size = 0;
    EXPECT_TRUE(text().SelectionShadow(colour, blur, offset, angle, transparency, size, false));
    EXPECT_EQ(colour, fw::rgb(0, 0, 200));
}

TEST_F(SelectionQueries, AQueryBeforeTheControlOpensFails) {
    // A second control that is never opened, because the fixture's own is already open by now.
    tvtest::ControlKit closed(200, 100);
    bool flag = false;
    EXPECT_THROW(closed.control->selectionBold(false), fw::NilObjectException);
    EXPECT_THROW(closed.control->selectionFontColor(flag), fw::NilObjectException);
    EXPECT_THROW(closed.control->selectionLineSpacing(), fw::NilObjectException);
}

TEST_F(SelectionQueries, TheTypingStyleAnswersTheStyleSwitchesWhileNothingIsSelected) {
    doc().setInsertionPoint(std::int64_t(0), 10, true);   // end of "alpha beta": no word
    EXPECT_FALSE(text().selectionBold(false));
    // With no selection this sets up a typing style and leaves the text unchanged, so the control
    // answers bold while the run at the caret stays plain. Binding an empty reference drops the
    // style and the run answers again.
    text().changeBoldStyle();
    EXPECT_TRUE(text().selectionBold(false));   // though the run at the caret is not bold
    EXPECT_FALSE(doc().getCurrentStyleRun()->bold);
    text().setStyleBinding({});
    EXPECT_FALSE(text().selectionBold(false));
}

TEST_F(SelectionQueries, WithoutARunAtTheCaretOneIsMadeForTheTypingStyle) {
    struct Case {
        const char* name;
        std::int64_t caret;
        std::int64_t runIndex;   // where the new run goes: first at offset 0, else last
    };
    for (const Case c : {Case{"caret at 0", 0, 0}, Case{"caret after the picture", 1, 1}}) {
        SCOPED_TRACE(c.name);
        text().AllowPictures = true;
        // Drops the style left by the previous case, so each caret position has to produce its
        // own.
        text().setStyleBinding({});
        doc().setText(QString());
        const auto p = doc().getParagraph(0);
        p->clearItems(-1);
        p->addObject(fw::Ref<tv::FTPicture>::make(text().link(), QImage(4, 4, QImage::Format_ARGB32), true, false));
        doc().setInsertionPoint(std::int64_t(0), c.caret, true);
        ASSERT_FALSE(doc().getCurrentStyleRun());
        fw::Ref<tv::FTCharacterStyle> style;
        fw::Ref<tv::FTStyleRun> run;
        // Both results come back through the references. As the picture is the only item, a text
        // run has to be added, which brings the item count to 2: before the picture for caret 0,
        // behind it for caret 1. The style handed out is the very object the control keeps as its
        // typing style.
        text().findInsertionReferences(style, run);
        ASSERT_TRUE(run);
        EXPECT_EQ(p->getItemCount(), 2);
        EXPECT_EQ(p->getItem(c.runIndex).get(), run.get());
        ASSERT_TRUE(style);
        EXPECT_EQ(style.get(), text().getCurrentStyleBinding().get());
        // A second call gives the same typing style.
        fw::Ref<tv::FTCharacterStyle> again;
        fw::Ref<tv::FTStyleRun> run2;
        text().findInsertionReferences(again, run2);
        EXPECT_EQ(again.get(), style.get());
    }
}

TEST_F(SelectionQueries, OnlyATextRunReplacesTheTypingStyle) {
    doc().changeBoldStyle(*at(0, 0), *at(0, 5), true);
    // Making "alpha" bold splits it off as a run of its own, which the loop finds by its exact
    // text; items that are not text runs fail the cast and are skipped.
    fw::Ref<tv::FTObject> bold;
    for (const auto& item : doc().getParagraph(0)->items())
        if (const auto run = item.as<tv::FTStyleRun>(); run && run->getText() == QStringLiteral("alpha"))
            bold = item;
    ASSERT_TRUE(bold);
    text().setStyleBinding(bold);
    ASSERT_TRUE(text().getCurrentStyleBinding());
    EXPECT_TRUE(text().getCurrentStyleBinding()->getBold());
    const auto kept = text().getCurrentStyleBinding();
    text().setStyleBinding(
        fw::Ref<tv::FTPicture>::make(text().link(), QImage(2, 2, QImage::Format_ARGB32), true, false));
    // Compares object identity: binding a picture keeps the earlier style object itself, whereas
    // the empty reference below clears it.
    EXPECT_EQ(text().getCurrentStyleBinding().get(), kept.get());
    text().setStyleBinding({});
    EXPECT_FALSE(text().getCurrentStyleBinding());
}

TEST_F(SelectionQueries, TheSelectionsEndGivesTheTypingStyleWhenARunStandsThere) {
    doc().changeBoldStyle(*at(0, 6), *at(0, 10), true);
    text().setSelectStyleBinding();   // nothing selected: nothing
    EXPECT_FALSE(text().getCurrentStyleBinding());
    // The selection ends at 8, inside the bold run that covers 6 to 10, so the style taken over is
    // bold.
    select(0, 6, 0, 8);
    text().setSelectStyleBinding();
    ASSERT_TRUE(text().getCurrentStyleBinding());
    EXPECT_TRUE(text().getCurrentStyleBinding()->getBold());
}

TEST_F(SelectionQueries, TypedTextTakesTheTypingStyleOnceAndDropsIt) {
    kit.window->activateWindow();
    QApplication::setActiveWindow(kit.window.get());
    text().setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    doc().setInsertionPoint(std::int64_t(1), 5, true);   // the end of "gamma"
    text().changeBoldStyle();
    EXPECT_TRUE(text().selectionBold(false));
    QTest::keyClicks(&text(), QStringLiteral("x"));
    EXPECT_EQ(doc().getParagraph(1)->getText(false), QStringLiteral("gammax"));
    EXPECT_FALSE(text().getCurrentStyleBinding());
    // The run at the caret answers now: the bold typed text.
    EXPECT_TRUE(text().selectionBold(false));
    // Offset 3 lies inside the old "gamma", which is still plain: the typing style went to the
    // typed "x" alone.
    doc().setInsertionPoint(std::int64_t(1), 3, true);
    EXPECT_FALSE(text().selectionBold(false));
}

} // namespace
