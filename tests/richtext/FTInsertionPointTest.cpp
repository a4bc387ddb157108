/*
 * Checks the caret, FTInsertionPoint, and the two timers that blink it and redraw the control. A
 * placement is repaired against the document, compared with the previous place and reported to the
 * control only if it moved; RecordingControl overrides that notification and the blink call, so
 * tests can read both back as lists. The blink timer is ticked by hand, while the update timer is
 * left to run and waited for.
 */
#include "richtext/FTInsertionPoint.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include "RichTextFixture.h"
#include "richtext/FTControlTimers.h"
#include "richtext/FTParagraphProxy.h"
#include "support/Soon.h"
#include "support/TestSupport.h"

using tv::FTInsertionPoint;

namespace {

// A control that records the caret notifications and the blink phases.
class RecordingControl : public tv::HeadlessTextControl {
public:
    QStringList moves;
    QList<bool> blinks;
    void callInsertionPointChangedEvent(const tv::FTInsertionOffset& previous, const tv::FTInsertionOffset& now) override {
        moves << previous.dump() + QStringLiteral(" -> ") + now.dump();
    }
    void blinkCaret(bool show) override { blinks << show; }
};

class CaretTest : public ::testing::Test {
protected:
    // The document comes from a second control and is rebound to the recording one, which has to
    // happen before the caret is made, since the caret is given control->document. The member keep
    // holds the second control for as long as the test runs.
    CaretTest() {
        control = fw::Ref<RecordingControl>::make();
        auto plain = tvtest::controlWithParagraphs({5, 3, 0, 4});
        // The fixture's document, bound to the recording control.
        control->document = plain->getDoc();
        plain->getDoc()->setParentControl(control);
        caret = fw::Ref<FTInsertionPoint>::make(control, control->document, true);
        keep = plain;
    }
    fw::Ref<RecordingControl> control;
    fw::Ref<tv::HeadlessTextControl> keep;
    fw::Ref<FTInsertionPoint> caret;

    QString place(std::int64_t p, std::int64_t o, bool bias) {
        caret->setInsertionPoint(p, o, false, bias);
        return caret->getOffset()->dump();
    }
};

// Unlike FTInsertionOffset::set(), a placement at offset 0 of paragraph 1 or 2 leaves the bias
// False when the caller passed False. The ends of the document override the caller: a negative
// paragraph, or (0, 0) itself, gives True, and a paragraph past the last gives (3, 4, False).
TEST_F(CaretTest, PlacementRepairsTheSpotButKeepsTheCallersBias) {
    struct Row {
        std::int64_t p, o;
        bool bias;
        const char* expected;
    } rows[] = {
        {-2, 7, false, "(0, 0, True)"}, {9, 1, true, "(3, 4, False)"}, {2, 5, false, "(2, 0, False)"},
        {1, -4, false, "(1, 0, False)"}, {0, 0, false, "(0, 0, True)"}, {0, 9, true, "(0, 6, True)"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(place(r.p, r.o, r.bias), QString::fromLatin1(r.expected)) << r.p << "," << r.o;
}

TEST_F(CaretTest, OnlyARealMoveNotifies) {
    place(1, 2, false);
    // The first placement only sets a known starting point, so whatever it reported is dropped.
    control->moves.clear();
    place(1, 3, false);
    EXPECT_EQ(control->moves, QStringList{QStringLiteral("(1, 2, False) -> (1, 3, False)")});
    place(1, 3, false);
    place(1, 3, true);   // the bias alone is no move
    EXPECT_EQ(control->moves.size(), 1);
    EXPECT_TRUE(caret->getBias());
}

// After reset() the offset reads (0, 0), but a new placement is still compared with the old (1,
// 3). Returning there therefore counts as no move and sends no notification.
TEST_F(CaretTest, ResetForgetsThePlaceButNotThePreviousCopy) {
    place(1, 3, false);
    control->moves.clear();
    caret->reset();
    EXPECT_TRUE(caret->getCurrentParagraph().isNil());
    EXPECT_TRUE(caret->getCurrentProxyParagraph().isNil());
    EXPECT_FALSE(caret->isAtEndOfParagraph());
    EXPECT_EQ(caret->getHeightToOffset(), 0);
    EXPECT_EQ(caret->getOffset()->dump(), QStringLiteral("(0, 0, False)"));
    EXPECT_EQ(place(1, 3, false), QStringLiteral("(1, 3, False)"));
    EXPECT_TRUE(control->moves.isEmpty());
}

// Paragraph 1 has three characters, so offset 3 is not yet its end for the caret and 4 is.
// FTInsertionOffset::isEnd() is looser and accepts the length itself.
TEST_F(CaretTest, EndOfParagraphIsLengthPlusOne) {
    place(1, 3, false);
    EXPECT_FALSE(caret->isAtEndOfParagraph());
    place(1, 4, false);
    EXPECT_TRUE(caret->isAtEndOfParagraph());
}

TEST_F(CaretTest, APlaceThroughASliceKeepsThatSlice) {
    // One slice is taken without looking for the caret's line (there are no lines).
    const auto p = control->document->getParagraph(1);
    const auto only = tv::FTParagraphProxy::make(control, p, 0, 0, 0, 0);
    p->addProxy(only);
    place(1, 2, false);
    EXPECT_EQ(caret->currentProxyId(), only->getProxyId());
    // A second slice named by the placement is kept although the line search
    // (line 0, in the first slice) would choose the other.
    const auto second = tv::FTParagraphProxy::make(control, p, 1, 0, 0, 0);
    p->addProxy(second);
    // This overload takes the paragraph from the slice, so only an offset within paragraph 1 is
    // passed.
    caret->setInsertionPoint(*second, 1, false, false);
    EXPECT_EQ(caret->currentProxyId(), second->getProxyId());
    EXPECT_EQ(caret->getCurrentProxyParagraph().get(), second.get());
    EXPECT_EQ(caret->getOffset()->dump(), QStringLiteral("(1, 1, False)"));
}

TEST_F(CaretTest, TheDocumentsCaretTracksAndHandsOutCopies) {
    auto doc = control->document;
    auto spot = doc->newInsertionOffset(3, 2);
    doc->setInsertionPoint(spot.get(), false);
    auto copy = doc->getInsertionOffset();
    copy->offset = 0;
    EXPECT_EQ(doc->getInsertionOffset()->dump(), QStringLiteral("(3, 2, False)"));
}

// Five calls give five phases: start() shows, the three ticks show, hide and show, and stop()
// hides. The list would shift if start() no longer counted as the first showing.
TEST_F(CaretTest, BlinkTimerShowsTwiceBeforeHiding) {
    tv::FTInsertionPointTimer blink(control);
    EXPECT_EQ(blink.period(), 333);
    blink.start();
    blink.Event_Action();
    blink.Event_Action();
    blink.Event_Action();
    blink.stop();
    EXPECT_EQ(control->blinks, (QList<bool>{true, true, false, true, false}));
    EXPECT_EQ(blink.mode(), fw::Timer::Mode::Off);
}

// The update timer ticks once at its start and then only when asked, one
// tick for requests made before it; stopped, it hears no requests.
TEST_F(CaretTest, UpdateTimerRunsFullUpdatesAtStartAndStopAndTicksOnlyWhenAsked) {
    tv::FTUpdateTimer update(control);
    EXPECT_EQ(update.period(), 55);
    update.request();
    EXPECT_EQ(update.mode(), fw::Timer::Mode::Off);
    update.start();
    EXPECT_TRUE(update.isStarted());
    // Waiting for Off as well as for the draw matters, because the next check must see the
    // requests themselves switch the mode to Single.
    ASSERT_SOON(control->updateDrawCount == 1 && update.mode() == fw::Timer::Mode::Off);
    update.request();
    update.request();
    EXPECT_EQ(update.mode(), fw::Timer::Mode::Single);
    ASSERT_SOON(update.mode() == fw::Timer::Mode::Off);
    EXPECT_EQ(control->updateDrawCount, 2);
    update.stop();
    update.request();
    EXPECT_EQ(update.mode(), fw::Timer::Mode::Off);
    // The two full updates come from start() and stop(); the ticks are counted apart, in
    // updateDrawCount.
    EXPECT_EQ(control->updateCount, 2);
}

// The control's only named reference ends with the block, before the timer is used. Nothing is
// left to observe, so getting through start, tick and stop is the whole check.
TEST(CaretTimers, AGoneControlMakesATickDoNothing) {
    std::unique_ptr<tv::FTInsertionPointTimer> blink;
    {
        auto control = tv::HeadlessTextControl::make();
        blink = std::make_unique<tv::FTInsertionPointTimer>(control);
    }
    blink->start();
    blink->Event_Action();
    blink->stop();
    SUCCEED();
}

} // namespace
