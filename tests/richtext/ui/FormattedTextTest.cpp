// The control's properties, defaults and life cycle: what an opened control
// holds, the setters that mend their values, the open sequence with a host's
// document, closing, and the paint that copies the display picture.
#include <limits>

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>

#include <stdexcept>

#include "richtext/FTDocument.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"
#include "richtext/undo/FTCUndoManager.h"
#include "tests/richtext/ui/ControlKit.h"

namespace {

using tvtest::ControlKit;

// Drives a real control through a ControlKit that each test builds for itself, so no control state
// passes from one test to the next. Building the kit does not open the control: where the opening
// must see a handler or a property, the test sets it first and then calls open(), which gives the
// control its document and undo manager. The checks read the control's public state, the document
// behind it, the link the model reaches it through, or the painted image. Closing is driven from
// three sides: the control's own call, its scrollbar's close event and its window.
TEST(FormattedTextDefaults, AnOpenedControlIsInPageViewOnALetterPage) {
    ControlKit kit(400, 300);
    kit.open();
    auto& c = *kit.control;
    EXPECT_TRUE(c.isInitialized());
    EXPECT_TRUE(c.isPageViewMode());
    EXPECT_DOUBLE_EQ(kit.doc()->getPageWidth(), 8.5);
    EXPECT_DOUBLE_EQ(kit.doc()->getPageHeight(), 11.0);
    const auto m = kit.doc()->getDisplayMargins();
    EXPECT_DOUBLE_EQ(m.left, 0.0);
    EXPECT_DOUBLE_EQ(m.right, 0.0);
    EXPECT_DOUBLE_EQ(m.top, 0.0);
    EXPECT_DOUBLE_EQ(m.bottom, 0.0);
    EXPECT_DOUBLE_EQ(c.getScale(), 1.0);
    EXPECT_EQ(c.UndoLimit, 128);
    // An assertion, not an expectation: the next check dereferences the pointer, and a null one
    // would crash the run.
    ASSERT_NE(c.getUndoManager(), nullptr);
    EXPECT_EQ(c.getUndoManager()->stackLimit(), 128);
    EXPECT_FALSE(c.IsHiDPT);
    // At 72 pixels per inch and scale 1 the 8.5 inch page is 612 pixels wide, wider than this 400
    // pixel control.
    EXPECT_DOUBLE_EQ(c.GetMonitorPixelsPerInch(), 72.0);
    EXPECT_EQ(kit.doc()->getParagraphCount(), 1);
}

// The control is never opened here, so the mending is the setters' own work and needs no document.
TEST(FormattedTextDefaults, SettersMendTheirValues) {
    ControlKit kit(200, 100);
    auto& c = *kit.control;
    struct SizeCase {
        std::int64_t set, read;
    };
    for (const SizeCase& t : {SizeCase{-5, 12}, SizeCase{0, 12}, SizeCase{9, 9}}) {
        c.setDefaultFontSize(t.set);
        // The input is streamed so that a failure inside the loop names its row.
        EXPECT_EQ(c.DefaultFontSize(), t.read) << t.set;
    }
    struct TabCase {
        double set, read;
    };
    // An interval that is no finite number is half an inch; one past the
    // widest page is held to it.
    for (const TabCase& t : {TabCase{0, 0.5}, TabCase{-1, 0.5}, TabCase{0.25, 0.25},
                             TabCase{std::numeric_limits<double>::infinity(), 0.5},
                             TabCase{std::numeric_limits<double>::quiet_NaN(), 0.5}, TabCase{1e300, 50}}) {
        // Infinity must read back 0.5 and not 50, so being finite is decided before the cap is
        // applied; 1e300 is finite and is cut to 50.
        c.setDefaultTabStop(t.set);
        EXPECT_DOUBLE_EQ(c.DefaultTabStop(), t.read) << t.set;
    }
    struct FontCase {
        const char *set, *read;
    };
    // Blanks around a name are dropped before it is judged, and letter case does not matter to the
    // match: " sMaLlSyStEm " still gives Arial, while " Helvetica " only loses its blanks.
    for (const FontCase& t : {FontCase{"", "Arial"}, FontCase{"   ", "Arial"}, FontCase{" System ", "Arial"},
                              FontCase{" sMaLlSyStEm ", "Arial"}, FontCase{" Helvetica ", "Helvetica"}}) {
        c.setDefaultFont(QString::fromUtf8(t.set));
        EXPECT_EQ(c.DefaultFont(), QString::fromUtf8(t.read)) << t.set;
    }
}

TEST(FormattedTextLifeCycle, AHostsDocumentIsTakenAndEmptied) {
    ControlKit kit(300, 200);
    fw::Ref<tv::FTDocument> given;
    // Bound before open(), because the opening is what asks the host for a document. The handler
    // leaves a reference in given, so identity can be compared afterwards.
    kit.control->NewDocument.bind([&] {
        given = tv::FTDocument::make(kit.control->link());
        // Two paragraphs go in, so the count of 1 and the length of 0 below show that opening
        // emptied the document.
        given->setText(QStringLiteral("left over\nfrom before"));
        return given;
    });
    kit.open();
    EXPECT_EQ(kit.doc(), given);
    EXPECT_EQ(kit.doc()->getParagraphCount(), 1);
    EXPECT_EQ(kit.doc()->getParagraph(0)->getLength(), 0);
}

TEST(FormattedTextLifeCycle, OpenRaisesOpenOnceAtTheEndAndOnlyOnce) {
    ControlKit kit(300, 200);
    int opens = 0;
    bool initializedThen = false;
    kit.control->Open.bind([&] {
        ++opens;
        // Read inside the handler: after open() has returned, the flag would be true whatever the
        // order of the steps had been.
        initializedThen = kit.control->isInitialized();
    });
    kit.open();
    kit.control->open();
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(initializedThen);
}

TEST(FormattedTextLifeCycle, ClosingReleasesAndAClosedOrUnopenedControlDoesNothing) {
    ControlKit kit(300, 200);
    int closes = 0;
    kit.control->Close.bind([&] { ++closes; });
    kit.control->closeControl();
    EXPECT_EQ(closes, 0);   // never opened: no document, no event
    kit.open();
    // Taken before the close, while the control is still open, so that the same link can be asked
    // again once the document is gone.
    const auto link = kit.control->link();
    kit.control->closeControl();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(kit.doc().isNil());
    EXPECT_EQ(kit.control->getUndoManager(), nullptr);
    EXPECT_FALSE(kit.control->isInitialized());
    kit.control->closeControl();
    EXPECT_EQ(closes, 1);
    // What the model still holds of the control reads nil.
    EXPECT_TRUE(link->getDoc().isNil());
}

TEST(FormattedTextLifeCycle, TheModelReachesTheControlThroughItsLink) {
    ControlKit kit(300, 200);
    kit.open();
    const auto link = kit.doc()->requireControl();
    EXPECT_EQ(tv::FormattedText::fromInterface(link.get()), kit.control);
    kit.control->ReadOnly = true;
    EXPECT_TRUE(link->ReadOnly());
    // The test's own reference keeps the link alive past the control, which is the state the last
    // two checks need.
    delete kit.control;
    kit.control = nullptr;
    EXPECT_EQ(tv::FormattedText::fromInterface(link.get()), nullptr);
    // ReadOnly was set to true above, so false is the answer of a link without a control and not
    // the last value remembered.
    EXPECT_FALSE(link->ReadOnly());
}

TEST(FormattedTextPaint, AnUnopenedControlShowsWhiteInsideItsFrame) {
    ControlKit kit(120, 80);
    const QImage shown = kit.shown();
    // The middle of the 120 by 80 control, well clear of the frame.
    EXPECT_EQ(shown.pixelColor(60, 40), QColor(255, 255, 255));
    EXPECT_EQ(shown.pixelColor(0, 0), kit.control->BorderColor.toQColor());
}

TEST(FormattedTextPaint, ThePaintShowsTheDisplayPictureAndTheFrame) {
    ControlKit kit(200, 120);
    kit.control->BackgroundColor = fw::rgb(0x10, 0x20, 0x30);
    kit.open();
    kit.refresh();
    const QImage shown = kit.shown();
    ASSERT_FALSE(shown.isNull());
    // Page view: the page (white) from the left edge, the background right of it
    // would need a wider control; the frame is drawn in BorderColor.
    EXPECT_EQ(shown.pixelColor(0, 0), kit.control->BorderColor.toQColor());
    EXPECT_EQ(shown.pixelColor(100, 60), kit.picture().pixelColor(100, 60));
    // Changed without a refresh: the next paint alone must show the picture's own corner pixel
    // where the frame was.
    kit.control->DrawControlBorder = false;
    EXPECT_EQ(kit.shown().pixelColor(0, 0), kit.picture().pixelColor(0, 0));
}

} // namespace

namespace {

TEST(FormattedTextAccessors, OptimizationDataFormatsTheTotalsInSeconds) {
    ControlKit kit(200, 100);
    auto& c = *kit.control;
    c.keyStrokesTotal = 4;
    // 2000000 microseconds are 2 seconds, and shared among 4 key strokes 0.5 seconds each.
    c.keyTimeTotal = 2000000;   // microseconds
    c.updateCallsTotal = 0;
    c.updateTimeTotal = 0;
    // The text ends in a line break, so the split yields two filled lines and an empty third
    // piece.
    const QStringList lines = c.getOptimizationData().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Key strokes = 4 Total time = 2.000000000 Average Time = 0.500000000"));
    // No updates timed: the average is no number.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Updates = 0 Total time = 0.000000000 Average Time = ")));
    // Zero divided by zero. Only the ending is compared, without regard to case, which leaves room
    // for a sign before it.
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("nan"), Qt::CaseInsensitive)) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].isEmpty());
}

TEST(FormattedTextAccessors, AppendFTCAddsTheOtherDocumentAndWordsCount) {
    ControlKit kit(300, 200);
    ControlKit other(300, 200);
    kit.open();
    other.open();
    // The other document's first paragraph continues the last one here.
    kit.setText(QStringLiteral("one two\n"));
    other.setText(QStringLiteral("three"));
    // The text here ends in an empty second paragraph that takes "three", so the count stays at 2
    // instead of becoming 3.
    kit.control->appendFTC(*other.control);
    EXPECT_EQ(kit.doc()->getParagraphCount(), 2);
    EXPECT_EQ(kit.doc()->getParagraph(1)->getText(false), QStringLiteral("three"));
    EXPECT_EQ(kit.control->getWordCount(), 3);
}

TEST(FormattedTextAccessors, TheCaretBlinksOnlyOnAFocusedEditableControlWithoutSelection) {
    ControlKit kit(300, 200);
    kit.open();
    kit.setText(QStringLiteral("blink"));
    auto& c = *kit.control;
    auto* caret = kit.doc()->getInsertionPoint();
    struct Case {
        bool focused, readOnly, selected;
        bool blinks;
    };
    // The first row meets every condition and each later row breaks just one, so a failure points
    // at the condition that was ignored.
    for (const Case& t : {Case{true, false, false, true}, Case{false, false, false, false},
                          Case{true, true, false, false}, Case{true, false, true, false}}) {
        c.m_focusState = t.focused;
        c.ReadOnly = t.readOnly;
        if (t.selected)
            kit.doc()->selectSegment(0, 0, 0, 3);
        else
            kit.doc()->setInsertionPoint(0, 1, true);
        // Switched off first, or a caret left on by the row before could pass for a blink.
        caret->setCaretState(false);
        c.updateFlag = false;
        c.caretBlinked = false;
        c.blinkCaret(true);
        EXPECT_EQ(caret->getCaretState(), t.blinks) << t.focused << t.readOnly << t.selected;
        // A blink alone is drawn at once (its caret's place only): nothing
        // is left for an update tick.
        EXPECT_FALSE(c.caretBlinked) << t.focused << t.readOnly << t.selected;
        EXPECT_FALSE(c.updateFlag);
    }
}

TEST(FormattedTextAccessors, TheInhibitGuardGivesBackTheFlagItFoundEvenOnAnError) {
    ControlKit kit(200, 100);
    auto& c = *kit.control;
    try {
        tv::FormattedText::UpdatesInhibited hold(c);
        EXPECT_FALSE(hold.before());
        EXPECT_TRUE(c.inhibitUpdates());
        {
            // The inner guard finds the flag already set and must put back true; one that simply
            // cleared it would let updates through for the rest of the outer scope.
            tv::FormattedText::UpdatesInhibited inner(c);
            EXPECT_TRUE(inner.before());
        }
        EXPECT_TRUE(c.inhibitUpdates());
        // Thrown while hold is alive, so unwinding has to restore the flag before the last check
        // reads it.
        throw std::runtime_error("bulk work failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(c.inhibitUpdates());
}

TEST(FTScrollbarTest, ItScrollsItsTargetThenTellsItsHostAndForgetsTheTargetOnClose) {
    ControlKit kit(300, 300);
    kit.withBars(false, true);
    kit.open();
    auto* bar = kit.vBar;
    ASSERT_EQ(bar->target(), kit.control);
    int changes = 0, closes = 0;
    bar->ValueChanged.bind([&] { ++changes; });
    bar->Close.bind([&] { ++closes; });
    bar->setValue(25);
    EXPECT_EQ(changes, 1);
    // The display position is the bar's value with its sign turned: 25 on the bar moves the page
    // up to -25.
    EXPECT_EQ(kit.control->getYDisplayPosition(), -25);
    bar->Event_Close();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(bar->target(), nullptr);
    // Without a target the bar only tells its host.
    bar->setValue(30);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(kit.control->getYDisplayPosition(), -25);
}

} // namespace

namespace {

TEST(FormattedTextLifeCycle, ClosingItsWindowClosesTheControlOnce) {
    ControlKit kit(300, 200);
    kit.withBars(false, true);
    kit.open();
    int closes = 0, barCloses = 0;
    kit.control->Close.bind([&] { ++closes; });
    kit.vBar->Close.bind([&] { ++barCloses; });
    // The test never calls closeControl() or the bar's Event_Close() itself, so both counts come
    // from the window's closing.
    ASSERT_TRUE(kit.window->closeWindow());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(barCloses, 1);
    EXPECT_TRUE(kit.doc().isNil());
    EXPECT_EQ(kit.vBar->target(), nullptr);
}

} // namespace
