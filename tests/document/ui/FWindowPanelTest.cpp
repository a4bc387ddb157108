// A document window opens without its style panel, which it makes when the
// style area first shows: made then, the panel shows the document, the
// selection and the settings as they are, with the keyboard order of a panel
// made with the window; and until then the settings a document restores
// and saves, the view mode and the zoom are the ones the panel would have.
#include "document/ui/FWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "app/AppTestSupport.h"
#include "app/MenuBarNormal.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindowStream.h"
#include "document/ui/ccStyles.h"
#include "document/ui/cTabRule.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ComboBox.h"
#include "framework/gui/PopupMenu.h"
#include "support/FocusKeys.h"
#include "support/Soon.h"
#include "util/FileTypes.h"

namespace {

using namespace tv;

class FWindowPanelTest : public tvtest::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        FileTypes::Register();
        MenuBarNormal();
    }
    // The window shown and in front, its pane focused.
    static void front(FWindow& w) {
        if (!w.isVisible())
            w.showWindow();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.ftc()->setFocus(Qt::OtherFocusReason);
    }
    // Ctrl+Y typed into the pane: the style area opens.
    static void openStyleArea(FWindow& w) {
        QTest::keyClick(w.ftc(), Qt::Key_Y, Qt::ControlModifier);
        QApplication::processEvents();
    }
    // "Heading" typed, then selected, made bold and 18 points.
    static void fill(FWindow& w) {
        front(w);
        FPane* pane = w.ftc();
        QTest::keyClicks(pane, QStringLiteral("Heading"));
        QTest::keyClick(pane, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(pane, Qt::Key_B, Qt::ControlModifier);
        pane->changeSize(18);
    }
    // The controls Tab goes through from the panel's bold box, by name, up
    // to the first one outside the panel, the window in front.
    static QString tabOrder(FWindow& w) {
        front(w);
        ccStyles* panel = w.madeStylePanel();
        EXPECT_SOON(!panel->ccStylesTimer->isActive());
        panel->boldCB->qt()->setFocus(Qt::TabFocusReason);
        return tvtest::tabNamesWithin(panel);
    }
    static int widgetsOf(const QWidget& w) { return int(w.findChildren<QWidget*>().size()); }
};

// A report window a script opens holds no panel; Ctrl+Y makes it, showing
// the bold 18-point selection, the stream's "No pagination" view and the
// pane's zoom, and Tab takes its controls as in a window whose panel was
// made with it.
TEST_F(FWindowPanelTest, TheStyleAreaMakesThePanelShowingTheWindowAsItIsNow) {
    const fw::Ref<FWindowStream> stream = FWindowStream::create(QStringLiteral("Report"), QStringLiteral("-0"), 1000);
    auto* lazy = stream->window();
    ASSERT_NE(lazy, nullptr);
    EXPECT_EQ(lazy->madeStylePanel(), nullptr);
    EXPECT_EQ(lazy->modeMenuIndex(), 1);
    EXPECT_EQ(lazy->ftc()->Mode, FormattedText::Display_Mode::Normal);
    auto* eager = new FWindow;
    eager->ccStyl();
    EXPECT_LT(2 * widgetsOf(*lazy), widgetsOf(*eager));

    fill(*lazy);
    FPane* pane = lazy->ftc();
    ASSERT_EQ(lazy->madeStylePanel(), nullptr);
    openStyleArea(*lazy);
    ccStyles* panel = lazy->madeStylePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(lazy->getFTCtop(), FWindow::kSplitStyles);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->boldCB->value(), true);
    EXPECT_EQ(panel->FontSizeCMB->text(), QStringLiteral("18"));
    EXPECT_EQ(panel->ModeMenu->listIndex(), 1);
    EXPECT_TRUE(panel->ScaleCMB->isEnabled());
    EXPECT_EQ(panel->ScaleCMB->text(), QStringLiteral("100"));
    EXPECT_EQ(panel->GetPref(), QStringLiteral("7 1 100"));
    EXPECT_EQ(pane->Mode, FormattedText::Display_Mode::Normal);
    EXPECT_EQ(pane->getDoc()->getText(), QStringLiteral("Heading"));

    fill(*eager);
    openStyleArea(*eager);
    ASSERT_EQ(eager->getFTCtop(), FWindow::kSplitStyles);
    EXPECT_EQ(widgetsOf(*lazy), widgetsOf(*eager));
    const QString order = tabOrder(*lazy);
    EXPECT_GT(order.count(QLatin1Char(' ')), 20) << order.toStdString();
    EXPECT_TRUE(order.endsWith(QStringLiteral(" ftc"))) << order.toStdString();
    EXPECT_EQ(order.toStdString(), tabOrder(*eager).toStdString());
}

// The settings a document restores before the panel is made, one after
// another: saved back, shown by the pane and printed in the page headers as
// by a window whose panel was there all along, and shown by the panel once
// it is made.
TEST_F(FWindowPanelTest, SettingsRestoredBeforeThePanelIsMadeAreTheOnesItWouldHave) {
    FWindow lazy, eager;
    eager.ccStyl();
    const char* const prefs[] = {"3 1 100", "15 2 150", "8 0 0", "4 9 -5", "x y z", "1 3 75", "9 1 600", "6 0 250"};
    for (const char* pref : prefs) {
        SCOPED_TRACE(pref);
        lazy.restoreStylePanel(QString::fromLatin1(pref));
        eager.restoreStylePanel(QString::fromLatin1(pref));
        ASSERT_EQ(lazy.madeStylePanel(), nullptr);
        EXPECT_EQ(lazy.stylePanelPref(), eager.stylePanelPref());
        EXPECT_EQ(lazy.modeMenuIndex(), eager.modeMenuIndex());
        EXPECT_EQ(lazy.ftc()->Mode, eager.ftc()->Mode);
        EXPECT_DOUBLE_EQ(lazy.ftc()->getScale(), eager.ftc()->getScale());
        EXPECT_EQ(lazy.ftc()->ShowInvisibles, eager.ftc()->ShowInvisibles);
        EXPECT_EQ(lazy.ftc()->ShowMarginGuides, eager.ftc()->ShowMarginGuides);
        bool lazySwitches[3], eagerSwitches[3];
        lazy.decorationSwitches(lazySwitches[0], lazySwitches[1], lazySwitches[2]);
        eager.decorationSwitches(eagerSwitches[0], eagerSwitches[1], eagerSwitches[2]);
        EXPECT_TRUE(std::equal(lazySwitches, lazySwitches + 3, eagerSwitches));
    }
    ccStyles* made = lazy.ccStyl();
    ccStyles* there = eager.ccStyl();
    EXPECT_EQ(made->GetPref(), there->GetPref());
    for (auto box : {&ccStyles::chkTitle, &ccStyles::chkPage, &ccStyles::chkTime, &ccStyles::invisCB})
        EXPECT_EQ((made->*box)->value(), (there->*box)->value());
    EXPECT_EQ(made->ModeMenu->listIndex(), there->ModeMenu->listIndex());
    EXPECT_EQ(made->ScaleCMB->isEnabled(), there->ScaleCMB->isEnabled());
    EXPECT_EQ(lazy.ftc()->Mode, eager.ftc()->Mode);
}

// The ruler follows the selection by the panel's refresh: switched on, it
// has the window make the panel.
TEST_F(FWindowPanelTest, TheRulerSwitchedOnHasThePanelMade) {
    FWindow w;
    w.ftc()->setItsText(QStringLiteral("one"));
    w.TabRule()->setUse(true);
    ASSERT_NE(w.madeStylePanel(), nullptr);
    EXPECT_SOON_EQ(w.TabRule()->mState, QStringLiteral("f"));
}

} // namespace
