// The document window's layout: the split between the style area and the
// pane, dragged on the drag bar and snapped to its stops, the ruler's place,
// the sizes when the window is small, and the page size from the page setup.
#include "document/ui/FWindow.h"

#include <gtest/gtest.h>

#include <QTest>

#include "app/App.h"
#include "document/ui/ccStyles.h"
#include "document/ui/cTabRule.h"
#include "document/ui/cTabSelect.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/Printing.h"
#include "framework/gui/Rectangle.h"
#include "richtext/ui/FTScrollbar.h"
#include "support/OneScreenTest.h"

namespace {

using namespace tv;

class FWindowLayoutTest : public tvtest::OneScreenTest {
protected:
    void SetUp() override {
        OneScreenTest::SetUp();
        w = new FWindow;
    }

    // The drag bar pressed, moved down by dy (up when negative) and, when
    // asked, released: real mouse events on the bar, which moves with the pane.
    void dragBar(int dy, bool release = true) {
        fw::Rectangle* bar = w->Splitter();
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(8, 3));
        QTest::mouseMove(bar, QPoint(8, 3 + dy));
        if (release)
            QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(8, 3));
    }

    FWindow* w = nullptr;
};

TEST_F(FWindowLayoutTest, ANewWindowHasItsControlsWithTheStyleAreaClosed) {
    EXPECT_EQ(w->contentWidth(), 632);
    EXPECT_EQ(w->contentHeight(), 804);
    EXPECT_EQ(w->title(), QStringLiteral("Untitled"));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->getFTCtop(), 0);
    EXPECT_EQ(w->Styles()->height(), 0);
    EXPECT_EQ(w->ftc()->bounds(), QRect(0, 0, 632, 804));
    EXPECT_EQ(w->ccStyl()->bounds().size(), QSize(830, 246));
    EXPECT_FALSE(w->TabRule()->getUse());
    EXPECT_FALSE(w->TabRule()->isVisible());
    EXPECT_EQ(w->TabRule()->height(), 18);
    // The pane scrolls with the window's own bars, and the drag bar sits at its top right.
    EXPECT_EQ(w->ftc()->getVScrollbar(), w->ScrollBarV());
    EXPECT_EQ(w->ftc()->getHScrollbar(), w->ScrollBarH());
    EXPECT_EQ(w->Splitter()->parentWidget(), w->ftc());
    EXPECT_EQ(w->Splitter()->bounds(), QRect(617, 0, 16, 6));
    EXPECT_EQ(w->Splitter()->helpTag(), QStringLiteral("Drag down to show text styling controls, up to hide"));
}

TEST_F(FWindowLayoutTest, TheBarReleasedSnapsToTheStopOfItsBand) {
    const struct {
        int released, snapped;
    } cases[] = {{10, 0}, {11, 100}, {110, 100}, {111, 246}, {500, 246}};
    for (const auto& c : cases) {
        w->SplitSet(0);
        dragBar(c.released, false);
        // Between press and release the split follows the pointer, held to 0 … 246.
        EXPECT_EQ(w->getFTCtop(), std::min(c.released, 246)) << c.released;
        EXPECT_EQ(w->Styles()->height(), std::min(c.released, 246)) << c.released;
        QTest::mouseRelease(w->Splitter(), Qt::LeftButton, {}, QPoint(8, 3));
        EXPECT_EQ(w->getFTCtop(), c.snapped) << c.released;
        EXPECT_EQ(w->ftc()->top(), c.snapped) << c.released;
        EXPECT_EQ(w->ftc()->height(), 804 - c.snapped) << c.released;
    }
    // Dragged above the window's top the split stays at 0.
    w->SplitSet(1);
    dragBar(-300, false);
    EXPECT_EQ(w->getFTCtop(), 0);
    QTest::mouseRelease(w->Splitter(), Qt::LeftButton, {}, QPoint(8, 3));
    EXPECT_EQ(w->getFTCtop(), 0);
}

TEST_F(FWindowLayoutTest, SnapRequestsAndSavedCodes) {
    const struct {
        int from, request, to;
    } snaps[] = {{0, -1, 100},  {100, -1, 0}, {246, -1, 0},  {246, -2, 100},
                 {0, -2, 246},  {100, -2, 246}, {100, -5, 0}, {0, 11, 100}};
    for (const auto& s : snaps) {
        w->SplitAdjust(s.from);
        ASSERT_EQ(w->getFTCtop(), s.from);
        w->SplitAdjust(s.request);
        EXPECT_EQ(w->getFTCtop(), s.to) << s.from << " " << s.request;
    }
    const struct {
        int code, split;
    } codes[] = {{1, 100}, {2, 246}, {7, 0}, {0, 0}, {-1, 0}};
    for (const auto& c : codes) {
        w->SplitSet(c.code);
        EXPECT_EQ(w->getFTCtop(), c.split) << c.code;
        EXPECT_EQ(w->SplitGetPref(), c.code == 1 || c.code == 2 ? c.code : 0) << c.code;
    }
    // A split between the stops (mid-drag) saves as closed.
    w->SplitMove(50, false);
    EXPECT_EQ(w->SplitGetPref(), 0);
}

TEST_F(FWindowLayoutTest, TheRulerSitsBetweenTheStyleAreaAndThePane) {
    w->SplitSet(1);
    w->TabRule()->setUse(true);
    EXPECT_TRUE(w->TabRule()->getShow());
    EXPECT_EQ(w->TabRule()->top(), 100);
    EXPECT_EQ(w->TabSelect()->top(), 100);
    EXPECT_EQ(w->ftc()->top(), 118);
    EXPECT_EQ(w->getFTCtop(), 100);
    w->SplitSet(2);
    EXPECT_EQ(w->ftc()->height(), 540);
    EXPECT_EQ(w->TabRule()->top(), 246);
    // Switching it on again changes nothing; off gives the pane its place back.
    w->TabRule()->setUse(true);
    EXPECT_EQ(w->ftc()->top(), 264);
    w->TabRule()->setUse(false);
    EXPECT_FALSE(w->TabRule()->isVisible());
    EXPECT_EQ(w->ftc()->top(), 246);
    EXPECT_EQ(w->ftc()->height(), 558);
    w->SplitSet(1);
    EXPECT_EQ(w->ftc()->top(), 100);
}

TEST_F(FWindowLayoutTest, AWindowLowerThanTheSplitLeavesThePaneNoHeight) {
    w->TabRule()->setUse(true);
    w->setContentSize(632, 200);
    w->SplitSet(2);
    EXPECT_EQ(w->ftc()->top(), 264);
    EXPECT_EQ(w->ftc()->height(), 0);
    // Grown again, the pane takes the room below the split.
    w->setContentSize(632, 804);
    w->SplitSet(2);
    EXPECT_EQ(w->ftc()->height(), 540);
}

TEST_F(FWindowLayoutTest, ThePanelFollowsTheStopItLandsOn) {
    ccStyles* panel = w->ccStyl();
    w->SplitSet(2);
    EXPECT_TRUE(panel->bEditing);
    // In the editing state the caret's moves do not refresh the panel.
    w->ftc_SelectionChanged();
    EXPECT_FALSE(panel->ccStylesTimer->isActive());
    // Closing leaves the state as it was; 100 leaves it and refreshes at once.
    w->SplitSet(0);
    EXPECT_TRUE(panel->bEditing);
    w->SplitSet(1);
    EXPECT_FALSE(panel->bEditing);
    EXPECT_TRUE(panel->ccStylesTimer->isActive());
    EXPECT_EQ(panel->ccStylesTimer->interval(), 0);
    panel->ccStylesTimer->stop();
    w->ftc_SelectionChanged();
    EXPECT_TRUE(panel->ccStylesTimer->isActive());
    EXPECT_EQ(panel->ccStylesTimer->interval(), 20);
}

TEST_F(FWindowLayoutTest, AMoveMadeWhileUpdatesAreHeldKeepsThemHeld) {
    {
        const FormattedText::UpdatesInhibited outer(*w->ftc());
        w->SplitMove(100, false);
        EXPECT_TRUE(w->ftc()->inhibitUpdates());
    }
    w->SplitMove(0, false);
    EXPECT_FALSE(w->ftc()->inhibitUpdates());
}

// The panel (830 wide) is centred over the pane after every snap, while the
// window is resized and when the view mode changes; in page view it keeps
// inside the window's room.
TEST_F(FWindowLayoutTest, ThePanelIsCentredOverThePane) {
    w->SplitSet(1);
    EXPECT_EQ(w->ccStyl()->left(), -136);
    w->SetModeMenu(2);
    EXPECT_EQ(w->ccStyl()->left(), -99);
    w->setContentSize(1000, 804);
    w->Event_Resizing();
    EXPECT_EQ(w->ccStyl()->left(), 85);
    w->SetModeMenu(0);
    EXPECT_EQ(w->ccStyl()->left(), 85);
}

TEST_F(FWindowLayoutTest, TheRulerFollowsOnlyTheHorizontalScrolling) {
    w->TabRule()->setUse(true);
    w->Scroll(-40, 0);
    EXPECT_EQ(w->TabRule()->mScrollH, -40);
    w->Scroll(-40, -300);
    EXPECT_EQ(w->TabRule()->mScrollH, -40);
}

TEST_F(FWindowLayoutTest, ThePageSizeComesFromTheStoredPageSetup) {
    const QString saved = App().PageSetupStr;
    const struct {
        QSizeF points;
        double width, height;
    } cases[] = {{{612, 792}, 8.5, 11}, {{595, 842}, 8.2639, 11.6944}};
    for (const auto& c : cases) {
        fw::PrinterSetup setup;
        setup.setPageSize(c.points);
        App().PageSetupStr = setup.setupString();
        w->setupPageSize(false);
        EXPECT_NEAR(w->ftc()->PageWidth, c.width, 5e-5);
        EXPECT_NEAR(w->ftc()->PageHeight, c.height, 5e-5);
        EXPECT_NEAR(w->ftc()->getDoc()->getPageWidth(), c.width, 5e-5);
    }
    App().PageSetupStr = saved;
}

} // namespace
