// What the control answers about the selection (through its document) and
// how its typing style is made, kept and dropped.
#include <gtest/gtest.h>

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

class SelectionQueries : public ::testing::Test {
protected:
    void SetUp() override {
        kit.open();
        kit.setText(QStringLiteral("alpha beta\rgamma"));
    }
    tv::FormattedText& text() { return *kit.control; }
    tv::FTDocument& doc() { return *kit.doc(); }
    fw::Ref<tv::FTInsertionOffset> at(std::int64_t paragraph, std::int64_t offset) {
        return doc().newInsertionOffset(paragraph, offset);
    }
    void select(std::int64_t p1, std::int64_t o1, std::int64_t p2, std::int64_t o2) {
        doc().selectSegment(at(p1, o1).get(), at(p2, o2).get());
    }

    tvtest::ControlKit kit{400, 300};
};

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
    bool uniform = true;
    EXPECT_EQ(text().selectionBackgroundColor(uniform), fw::rgb(255, 0, 0));
    EXPECT_FALSE(uniform);
}

TEST_F(SelectionQueries, OpacityComesBackAsTheDocumentsWholeNumber) {
    doc().changeOpacity(37.8, *at(0, 0), *at(1, 5));
    select(0, 0, 1, 5);
    EXPECT_EQ(text().SelectionOpacity(), 37.0);
}

TEST_F(SelectionQueries, AQueryBeforeTheControlOpensFails) {
    tvtest::ControlKit closed(200, 100);
    bool flag = false;
    EXPECT_THROW(closed.control->selectionBold(false), fw::NilObjectException);
    EXPECT_THROW(closed.control->selectionFontColor(flag), fw::NilObjectException);
    EXPECT_THROW(closed.control->selectionLineSpacing(), fw::NilObjectException);
}

TEST_F(SelectionQueries, TheTypingStyleAnswersTheStyleSwitchesWhileNothingIsSelected) {
    doc().setInsertionPoint(std::int64_t(0), 10, true);   // end of "alpha beta": no word
    EXPECT_FALSE(text().selectionBold(false));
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
        text().setStyleBinding({});
        doc().setText(QString());
        const auto p = doc().getParagraph(0);
        p->clearItems(-1);
        p->addObject(fw::Ref<tv::FTPicture>::make(text().link(), QImage(4, 4, QImage::Format_ARGB32), true, false));
        doc().setInsertionPoint(std::int64_t(0), c.caret, true);
        ASSERT_FALSE(doc().getCurrentStyleRun());
        fw::Ref<tv::FTCharacterStyle> style;
        fw::Ref<tv::FTStyleRun> run;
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
    EXPECT_EQ(text().getCurrentStyleBinding().get(), kept.get());
    text().setStyleBinding({});
    EXPECT_FALSE(text().getCurrentStyleBinding());
}

TEST_F(SelectionQueries, TheSelectionsEndGivesTheTypingStyleWhenARunStandsThere) {
    doc().changeBoldStyle(*at(0, 6), *at(0, 10), true);
    text().setSelectStyleBinding();   // nothing selected: nothing
    EXPECT_FALSE(text().getCurrentStyleBinding());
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
    doc().setInsertionPoint(std::int64_t(1), 3, true);
    EXPECT_FALSE(text().selectionBold(false));
}

} // namespace
