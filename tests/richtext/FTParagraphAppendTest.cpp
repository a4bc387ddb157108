// Appending content: items, lists, another paragraph, plain text.
#include <QImage>

#include <gtest/gtest.h>

#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/items/FTMarker.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"

namespace {

using tv::FTParagraph;

// Style 1 is switched on for bold, which makes the run differ from a plain one and so keeps the
// two from joining.
fw::Ref<tv::FTStyleRun> run(const fw::Ref<tv::HeadlessTextControl>& c, const QString& text, bool bold = false) {
    auto r = fw::Ref<tv::FTStyleRun>::make(c, text, true);
    if (bold)
        r->changeStyle(1, true);
    return r;
}

// Answers a marker text for an item that is no run, so a wrong item shows up as a failed
// comparison and not as a null dereference.
QString textOf(const FTParagraph& p, std::int64_t i) {
    const auto r = p.getItem(i).as<tv::FTStyleRun>();
    return r ? r->getText() : QStringLiteral("<not a run>");
}

TEST(FTParagraphAppend, ARunOfTheSameStyleJoinsTheLastRun) {
    auto c = tv::HeadlessTextControl::make();
    auto p = FTParagraph::make(c, 0, 0);
    p->addObject(run(c, QStringLiteral("ab")));
    ASSERT_EQ(p->getItemCount(), 1);   // the empty run took the text
    p->updatePositions(true);
    auto joining = run(c, QStringLiteral("cd"));
    // Taken before the append, because joining must leave the flag as it was, whichever value it
    // had.
    const bool dirty = p->isDirty();
    p->addObject(joining);
    EXPECT_EQ(p->getItemCount(), 1);
    EXPECT_EQ(textOf(*p, 0), QStringLiteral("abcd"));
    // Only the text moved: the paragraph keeps its own run and the appended object does not become
    // an item.
    EXPECT_NE(p->getItem(0), joining);
    EXPECT_EQ(p->isDirty(), dirty);
    EXPECT_EQ(p->getLength(), 4);
}

// A new paragraph already holds one empty run. A bold run replaces it, so the count stays 1; a tab
// goes after it, which makes 2; and a run that has text stays beside one of another style.
TEST(FTParagraphAppend, ALoneEmptyRunGivesWayOnlyToARunOfAnotherStyle) {
    auto c = tv::HeadlessTextControl::make();
    auto p = FTParagraph::make(c, 0, 0);
    p->addObject(run(c, QStringLiteral("x"), true));
    ASSERT_EQ(p->getItemCount(), 1);
    EXPECT_EQ(textOf(*p, 0), QStringLiteral("x"));

    auto q = FTParagraph::make(c, 0, 0);
    q->addObject(fw::Ref<tv::FTTab>::make(c, true));
    EXPECT_EQ(q->getItemCount(), 2);

    auto r = FTParagraph::make(c, 0, 0);
    r->addObject(run(c, QStringLiteral("a")));
    r->addObject(run(c, QStringLiteral("b"), true));
    EXPECT_EQ(r->getItemCount(), 2);
}

TEST(FTParagraphAppend, LineEndsGoAndRefusedPicturesChangeNothing) {
    auto c = tv::HeadlessTextControl::make();
    auto p = FTParagraph::make(c, 0, 0);
    p->addObject(run(c, QStringLiteral("a\rb\nc\r\n"), true));
    // Carriage returns and line feeds are dropped wherever they stand, so only three characters
    // are counted below.
    EXPECT_EQ(textOf(*p, 0), QStringLiteral("abc"));
    c->allowPictures = false;
    EXPECT_EQ(p->getLength(), 3);
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    p->addObject(fw::Ref<tv::FTPicture>::make(c, image, true, true));
    EXPECT_EQ(p->getItemCount(), 1);
}

TEST(FTParagraphAppend, TextIsSplitAtTabsIntoTheParagraphsRuns) {
    auto c = tv::HeadlessTextControl::make();
    auto p = FTParagraph::make(c, 0, 0);
    p->addText(QStringLiteral("x\ty"), -1);
    // The text before the tab goes into the empty run that was there, so the items are "x", the
    // tab and "y", with no empty run left in front.
    ASSERT_EQ(p->getItemCount(), 3);
    EXPECT_EQ(textOf(*p, 0), QStringLiteral("x"));
    EXPECT_TRUE(p->getItem(1).as<tv::FTTab>());
    EXPECT_EQ(textOf(*p, 2), QStringLiteral("y"));
}

TEST(FTParagraphAppend, AnotherParagraphsItemsArriveAsCopies) {
    auto c = tv::HeadlessTextControl::make();
    auto p = FTParagraph::make(c, 0, 0);
    p->addText(QStringLiteral("ab"), -1);
    auto other = FTParagraph::make(c, 0, 0);
    other->addText(QStringLiteral("cd\tef"), -1);
    p->addParagraph(*other);
    // "cd" joins the run "ab", then the tab and "ef" follow: three items, and a length of 4 + 1 +
    // 2 = 7.
    ASSERT_EQ(p->getItemCount(), 3);
    EXPECT_EQ(textOf(*p, 0), QStringLiteral("abcd"));
    EXPECT_EQ(p->getLength(), 7);
    // The other paragraph keeps items of its own.
    EXPECT_EQ(other->getItemCount(), 3);
    EXPECT_NE(p->getItem(1), other->getItem(1));
    // An item knows one paragraph only, so an item shared by both would point to the wrong owner
    // in one of them.
    EXPECT_EQ(p->getItem(1)->getParagraph(), p);
    EXPECT_EQ(other->getItem(1)->getParagraph(), other);
    EXPECT_EQ(textOf(*other, 0), QStringLiteral("cd"));
}

TEST(FTParagraphAppend, TheFilteredFormAndAnEmptyList) {
    auto c = tv::HeadlessTextControl::make();
    auto p = FTParagraph::make(c, 0, 0);
    p->addObject(fw::Ref<tv::FTTab>::make(c, true));
    // addObject1() leaves out an empty run even when its style differs: the count stays at the
    // first empty run and the tab. A marker passes the filter.
    p->addObject1(run(c, QString(), true));
    EXPECT_EQ(p->getItemCount(), 2);
    p->addObject1(fw::Ref<tv::FTMarker>::make(c, 0));
    EXPECT_EQ(p->getItemCount(), 3);

    auto q = FTParagraph::make(c, 0, 0);
    q->updatePositions(true);
    // Appending nothing still marks the paragraph dirty, but leaves the positions valid.
    q->addObjects({});
    EXPECT_TRUE(q->isDirty());
    EXPECT_FALSE(q->positionsChanged);
}

} // namespace
