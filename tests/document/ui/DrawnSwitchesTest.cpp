// The style panel's two drawn controls: the click switch and the script
// picker, painted on a recording surface and pressed with the mouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "document/ui/ClickSwitch.h"
#include "document/ui/SubSup.h"
#include "framework/core/Graphics.h"
#include "support/PaintKit.h"

namespace {

using namespace tv;

// Paints two small controls through a recording graphics object and compares the calls it logged,
// then presses them with simulated mouse clicks and compares the events they raised. The fixture
// puts both controls on one hidden parent widget, so a test sees the inactive look unless it calls
// activate() first. Events are appended to the two lists in the order they arrive, so a silent
// change shows as a list that did not grow. One test paints on a real image instead, because
// stroke widths can only be measured in pixels.
class DrawnSwitchesTest : public ::testing::Test {
protected:
    void SetUp() override {
        top.resize(100, 100);
        sw = new ClickSwitch(&top, QStringLiteral("sw"));
        sw->setBounds(10, 10, 18, 18);
        pick = new SubSup(&top, QStringLiteral("pick"));
        pick->setBounds(40, 10, 14, 14);
        sw->change.bind([this](bool on) { changes << on; });
        pick->Clicked.bind([this](FTUtilities::FScriptType s) { clicks << int(s); });
    }
    // Activation arrives through the event loop, so the wait is needed before painting in the
    // active look. A failed assertion here leaves only this helper, not the test that called it.
    void activate() {
        top.show();
        QApplication::setActiveWindow(&top);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&top));
    }

    QWidget top;
    ClickSwitch* sw = nullptr;
    SubSup* pick = nullptr;
    QList<bool> changes;
    QList<int> clicks;
};

TEST_F(DrawnSwitchesTest, TheSwitchsTrianglesFollowLookAndState) {
    // The list is x and y in turn, with the first point repeated to close the outline: (0,3),
    // (18,9), (0,15), (0,3) points right. Look 0 turns from right to down when switched on, look 1
    // from down to up.
    EXPECT_EQ(ClickSwitch::Triangle(0, false, 18, 18), (QList<int>{0, 3, 18, 9, 0, 15, 0, 3}));
    EXPECT_EQ(ClickSwitch::Triangle(0, true, 18, 18), (QList<int>{3, 0, 15, 0, 9, 18, 3, 0}));
    EXPECT_EQ(ClickSwitch::Triangle(1, false, 18, 18), (QList<int>{0, 0, 18, 0, 9, 18, 0, 0}));
    EXPECT_EQ(ClickSwitch::Triangle(1, true, 18, 18), (QList<int>{9, 0, 18, 18, 0, 18, 9, 0}));
    // A look other than 0 and 1 has no points; the inactive test relies on this when it expects
    // look 7 to paint nothing.
    EXPECT_TRUE(ClickSwitch::Triangle(2, false, 18, 18).isEmpty());
}

TEST_F(DrawnSwitchesTest, AnActiveSwitchIsFilledInItsColourWithoutOutline) {
    sw->Setup({fw::rgb(54, 86, 251)}, 0, false);
    activate();
    for (bool on : {false, true}) {
        sw->SetSilent(on);
        tvtest::RecordingGraphics g;
        sw->DoPaint(g);
        // Asserted rather than expected, since the next line reads the first entry and would fail
        // on an empty list.
        ASSERT_EQ(g.calls.size(), 1) << g.calls.join('\n').toStdString();
        EXPECT_TRUE(g.calls[0].endsWith(QStringLiteral("#3656fb"))) << g.calls[0].toStdString();
    }
    tvtest::RecordingGraphics g;
    // The loop ended with the switch on, so this is the triangle that points down.
    sw->DoPaint(g);
    EXPECT_EQ(g.calls[0], QStringLiteral("fillPath 3 0 15 0 9 18 3 0 #3656fb"));
}

TEST_F(DrawnSwitchesTest, AnInactiveSwitchIsWhiteWithAGreyOutline) {
    // The parent was never shown, so the switch paints as inactive: one white fill, then one grey
    // line for each side of the triangle.
    sw->Setup({fw::rgb(54, 86, 251)}, 0, false);
    tvtest::RecordingGraphics g;
    sw->DoPaint(g);
    EXPECT_EQ(g.calls, (QStringList{"fillPath 0 3 18 9 0 15 0 3 #ffffff", "line 0 3 18 9 p1 #b8b8b8",
                                    "line 18 9 0 15 p1 #b8b8b8", "line 0 15 0 3 p1 #b8b8b8"}));
    sw->Setup({fw::rgb(54, 86, 251)}, 7, false);
    tvtest::RecordingGraphics none;
    sw->DoPaint(none);
    EXPECT_TRUE(none.calls.isEmpty());
}

TEST_F(DrawnSwitchesTest, PressesToggleAndSetRaisesOnlyForAnotherState) {
    sw->Setup({fw::rgb(54, 86, 251)}, 0, true);
    EXPECT_TRUE(changes.isEmpty());   // Setup is silent
    // Back to off, so that the first click gives true and the second false.
    sw->Setup({fw::rgb(54, 86, 251)}, 0, false);
    top.show();
    QTest::mouseClick(sw, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(sw, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(changes, (QList<bool>{true, false}));
    // Two clicks have brought the state back to off, so setting false again is no change and
    // raises nothing.
    sw->Set(false);
    sw->SetSilent(false);
    EXPECT_EQ(changes.size(), 2);
    // This changes the state without an event, which makes the Set(false) below a real change and
    // the third entry in the list.
    sw->SetSilent(true);
    EXPECT_TRUE(sw->mState);
    EXPECT_EQ(changes.size(), 2);
    sw->Set(false);
    EXPECT_EQ(changes, (QList<bool>{true, false, false}));
}

TEST_F(DrawnSwitchesTest, ThePickersZonesGoByHeightAlone) {
    top.show();
    // The rows sit on the zone edges of the 14-pixel control: 0 to 4 give state 1, 5 to 9 state 0,
    // and 10 to 13 state 2.
    const struct {
        int y;
        int state;
    } cases[] = {{0, 1}, {4, 1}, {5, 0}, {9, 0}, {10, 2}, {13, 2}};
    // The x position differs from row to row, for example 1 + 13 % 12 = 2 for the last, to show
    // that it plays no part.
    for (const auto& c : cases) {
        // Mixed is none of the three zones, so each press counts as a change. The list is cleared
        // afterwards, so only the click is counted.
        pick->SetState(FTUtilities::FScriptType::Mixed);
        clicks.clear();
        // (QTest takes the point (0, 0) for the centre.)
        QTest::mouseClick(pick, Qt::LeftButton, {}, QPoint(1 + c.y % 12, c.y));
        EXPECT_EQ(clicks, (QList<int>{c.state})) << c.y;
    }
    // A press in the zone shown raises nothing.
    clicks.clear();
    // The last row left state 2 showing, and y 13 lies in that same zone.
    QTest::mouseClick(pick, Qt::LeftButton, {}, QPoint(7, 13));
    EXPECT_TRUE(clicks.isEmpty());
}

TEST_F(DrawnSwitchesTest, SetScriptMapsLevelsAndAlwaysRaises) {
    // Levels other than 1, 0 and -1 become the mixed state 3, which reads back as script 0, the
    // same as plain text.
    const struct {
        int level;
        int state;
        int script;
    } cases[] = {{1, 1, 1}, {0, 0, 0}, {-1, 2, -1}, {2, 3, 0}, {-2, 3, 0}, {5, 3, 0}};
    for (const auto& c : cases) {
        clicks.clear();
        // The second call changes nothing and still raises, unlike the switch's Set, so two equal
        // entries are expected.
        pick->SetScript(c.level);
        pick->SetScript(c.level);
        EXPECT_EQ(clicks, (QList<int>{c.state, c.state})) << c.level;
        EXPECT_EQ(pick->GetScript(), c.script) << c.level;
    }
}

TEST_F(DrawnSwitchesTest, ThePickerDrawsArrowsAndTheMixedBar) {
    activate();
    auto marks = [this](int level) {
        pick->SetScript(level);
        tvtest::RecordingGraphics g;
        pick->DoPaint(g);
        return g.only(QStringLiteral("line"));
    };
    // The arrow is a shaft from (6,2) to (6,10) with two short strokes from its tip. Up and down
    // share the shaft; only the end that carries the strokes differs.
    EXPECT_EQ(marks(1), (QStringList{"line 6 2 6 10 p1.5 #ffffff", "line 6 2 3 5 p1 #ffffff", "line 6 2 9 5 p1 #ffffff"}));
    EXPECT_EQ(marks(-1),
              (QStringList{"line 6 2 6 10 p1.5 #ffffff", "line 6 10 3 7 p1 #ffffff", "line 6 10 9 7 p1 #ffffff"}));
    EXPECT_EQ(marks(-2), (QStringList{"line 3 6 9 6 p2 #ffffff"}));
    EXPECT_TRUE(marks(0).isEmpty());
    pick->SetScript(1);
    tvtest::RecordingGraphics g;
    pick->DoPaint(g);
    EXPECT_EQ(g.only(QStringLiteral("fillRoundRect")), (QStringList{"fillRoundRect 0 0 14 14 6 6 #3656fb"}));
    EXPECT_TRUE(g.only(QStringLiteral("roundRect")).isEmpty());
}

// The shaft's pen is one and a half pixels: across a row of the shaft the
// mark's colour adds up to one and a half pixels of it, shared by three
// pixels (a whole one and a quarter either side).
TEST_F(DrawnSwitchesTest, TheShaftIsStrokedOneAndAHalfPixelsWideAndTheBarTwo) {
    for (int level : {1, -1}) {
        SCOPED_TRACE(level);
        pick->SetScript(level);
        QImage image(14, 14, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            // The inner block ends the painting before the pixels are read.
            fw::Graphics g(&image);
            pick->DoPaint(g);
        }
        // Inactive: a black mark on white, so darkness is coverage; the
        // pixels around the shaft (x 6), clear of the arrow heads' ends.
        double covered = 0;
        int touched = 0;
        for (int x = 4; x <= 8; ++x) {
            // Everything here is a shade of grey, so one channel is enough: 255 is no coverage, 0
            // is full, and about 191 is a quarter.
            const double dark = 1 - qRed(image.pixel(x, 6)) / 255.0;
            covered += dark;
            // The threshold keeps faint rounding traces from counting as a touched pixel.
            touched += dark > 0.05 ? 1 : 0;
        }
        EXPECT_NEAR(covered, 1.5, 0.1);
        EXPECT_EQ(touched, 3);
    }
    // The mixed bar is two pixels across a column.
    pick->SetScript(-2);
    QImage image(14, 14, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        fw::Graphics g(&image);
        pick->DoPaint(g);
    }
    double covered = 0;
    // Rows 0, 1, 12 and 13 are left out, because the grey outline there would add to the sum.
    for (int y = 2; y < 12; ++y)
        covered += 1 - qRed(image.pixel(6, y)) / 255.0;
    EXPECT_NEAR(covered, 2.0, 0.1);
}

TEST_F(DrawnSwitchesTest, AnInactivePickerIsWhiteOutlinedWithABlackMark) {
    pick->SetScript(1);
    tvtest::RecordingGraphics g;
    pick->DoPaint(g);
    EXPECT_EQ(g.only(QStringLiteral("fillRoundRect")), (QStringList{"fillRoundRect 0 0 14 14 6 6 #ffffff"}));
    EXPECT_EQ(g.only(QStringLiteral("roundRect")), (QStringList{"roundRect 0 0 14 14 6 6 p1 #b8b8b8"}));
    EXPECT_EQ(g.only(QStringLiteral("line")).first(), QStringLiteral("line 6 2 6 10 p1.5 #000000"));
}

} // namespace
