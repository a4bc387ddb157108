// The tab selector beside the ruler used with real mouse and key events:
// the kind bar's ring and menu, the leader picker over the document's
// leaders, "+" and "–", the style pop-up and where the selector stands.
#include "document/ui/cTabSelect.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QTest>

#include "document/FDocument.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "document/ui/cLeader.h"
#include "document/ui/cTabBar.h"
#include "document/ui/cTabRule.h"
#include "framework/gui/BevelButton.h"
#include "framework/gui/Label.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/TextField.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTTabStop.h"
#include "richtext/items/FTTabLeaders.h"
#include "RulerWindowTest.h"
#include "support/AssistiveClient.h"

namespace {

using namespace tv;

class cTabSelectTest : public tvtest::RulerWindowTest {
protected:
    void SetUp() override {
        RulerWindowTest::SetUp();
        select = w->TabSelect();
    }
    QString kind() const {
        const auto stop = select->getTabStop();
        return QString::number(stop->getType()) + QLatin1Char(' ') + stop->getSubType();
    }
    FTTabLeaders& leaders() const { return w->ftc()->getDoc()->tabLeaders(); }
    // A contextual click as the window delivers it: the press, then the menu's event.
    static void contextClick(QWidget* widget, QPoint at) {
        QTest::mousePress(widget, Qt::RightButton, {}, at);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &menu);
        QTest::mouseRelease(widget, Qt::RightButton, {}, at);
    }
    static void answer(const QString& text) {
        fw::TestHooks::answerPopUp([text](fw::MenuItem& base) -> fw::MenuItem* {
            fw::MenuItem* found = nullptr;
            base.forEach([&](fw::MenuItem& item) {
                if (!found && item.text().startsWith(text))
                    found = &item;
            });
            return found;
        });
    }

    fw::TestHooks::Scope hooks;
    cTabSelect* select = nullptr;
};

TEST_F(cTabSelectTest, ANewSelectorGivesLeftWithoutLeaderOrStyle) {
    EXPECT_EQ(kind(), QStringLiteral("1 "));
    EXPECT_EQ(select->getStyle(), -1);
    EXPECT_EQ(select->width(), 101);
    EXPECT_EQ(select->height(), 40);
    EXPECT_EQ(select->LeaderTF->toolTip(), QStringLiteral("Custom leader text"));
    EXPECT_TRUE(select->isVisible());
    w->TabRule()->setUse(false);
    EXPECT_FALSE(select->isVisible());
}

TEST_F(cTabSelectTest, ClicksOnTheBarWalkTheRingOfKinds) {
    const QStringList forward{"3 ", "2 ", "4 ", "5 ", "5 rl", "5 rr", "5 bl", "5 br", "1 "};
    QStringList seen;
    for (int i = 0; i < 9; ++i) {
        QTest::mouseClick(select->TabBar, Qt::LeftButton, {}, QPoint(7, 5));
        seen << kind();
    }
    EXPECT_EQ(seen, forward);
    seen.clear();
    for (int i = 0; i < 9; ++i) {
        QTest::mouseClick(select->TabBar, Qt::LeftButton, {}, QPoint(6, 5));
        seen << kind();
    }
    EXPECT_EQ(seen, (QStringList{"5 br", "5 bl", "5 rr", "5 rl", "5 ", "4 ", "2 ", "3 ", "1 "}));
    // The leader goes with a tab kind, not with a bar.
    select->Leader->setTabLeader(QStringLiteral("-"));
    EXPECT_EQ(kind(), QStringLiteral("1 -"));
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(select->TabBar, Qt::LeftButton, {}, QPoint(10, 5));
    select->Leader->setTabLeader(QStringLiteral("."));
    EXPECT_EQ(kind(), QStringLiteral("5 rl"));
}

TEST_F(cTabSelectTest, TheBarsMenuChoosesAKindOrALine) {
    const struct {
        const char* choice;
        const char* kind;
    } cases[] = {{"Rule Right", "5 rr"}, {"Left", "1 "}, {"Box Left", "5 bl"}, {"Decimal", "4 "}};
    for (const auto& c : cases) {
        answer(QString::fromLatin1(c.choice));
        contextClick(select->TabBar, QPoint(8, 5));
        EXPECT_EQ(kind(), QString::fromLatin1(c.kind)) << c.choice;
    }
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    // Ctrl with the left button opens the menu too, on the bar and on the picker.
    answer(QStringLiteral("Right"));
    QTest::mouseClick(select->TabBar, Qt::LeftButton, Qt::ControlModifier, QPoint(8, 5));
    EXPECT_EQ(kind(), QStringLiteral("3 "));
    answer(QStringLiteral("_"));
    QTest::mouseClick(select->Leader, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    EXPECT_EQ(select->Leader->getTabLeader(), QStringLiteral("_"));
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
}

TEST_F(cTabSelectTest, ThePickerStepsThroughTheDocumentsLeaders) {
    QStringList seen;
    for (int i = 0; i < 5; ++i) {
        QTest::mouseClick(select->Leader, Qt::LeftButton, {}, QPoint(10, 5));
        seen << select->Leader->getTabLeader();
    }
    EXPECT_EQ(seen, (QStringList{".", "-", "\u00B7", "_", ""}));
    QTest::mouseClick(select->Leader, Qt::LeftButton, {}, QPoint(9, 5));
    EXPECT_EQ(select->Leader->getTabLeader(), QStringLiteral("_"));
    // Its menu: "None", then each leader.
    answer(QStringLiteral("\u00B7"));
    contextClick(select->Leader, QPoint(5, 5));
    EXPECT_EQ(select->Leader->getTabLeader(), QStringLiteral("\u00B7"));
    answer(QStringLiteral("None"));
    contextClick(select->Leader, QPoint(5, 5));
    EXPECT_EQ(select->Leader->getTabLeader(), QString());
}

TEST_F(cTabSelectTest, PlusAndMinusEditTheLeadersOfThisDocumentOnly) {
    FWindow* other = new FWindow;
    const QString before = leaders().encodeLeaders();
    QLineEdit* field = select->LeaderTF->qt();
    QTest::mouseClick(field, Qt::LeftButton);
    // The list's delimiter cannot be typed.
    QTest::keyClicks(field, QStringLiteral(";="));
    EXPECT_EQ(select->LeaderTF->text(), QStringLiteral("="));
    QTest::mouseClick(select->LeaderPlus->qt(), Qt::LeftButton, {}, QPoint(7, 7));
    EXPECT_EQ(leaders().encodeLeaders(), before + QStringLiteral(";="));
    EXPECT_EQ(select->Leader->getTabLeader(), QStringLiteral("="));
    QTest::mouseClick(select->LeaderPlus->qt(), Qt::LeftButton, {}, QPoint(7, 7));
    EXPECT_EQ(leaders().encodeLeaders(), before + QStringLiteral(";="));
    EXPECT_EQ(select->Leader->getTabLeader(), QStringLiteral("="));
    EXPECT_EQ(other->ftc()->getDoc()->tabLeaders().encodeLeaders(), before);

    // A text no stop's leader may hold is refused: list and picker stay.
    const struct {
        const char* text;
    } refused[] = {{"a:b"}, {"a b"}, {"a,b"}, {"x;y"}};
    for (const auto& c : refused) {
        select->LeaderTF->setText(QString::fromUtf8(c.text));
        QTest::mouseClick(select->LeaderPlus->qt(), Qt::LeftButton, {}, QPoint(7, 7));
        EXPECT_EQ(leaders().encodeLeaders(), before + QStringLiteral(";=")) << c.text;
        EXPECT_EQ(select->Leader->getTabLeader(), QStringLiteral("=")) << c.text;
    }
    // An empty field shows no leader.
    select->LeaderTF->setText(QString());
    QTest::mouseClick(select->LeaderPlus->qt(), Qt::LeftButton, {}, QPoint(7, 7));
    EXPECT_EQ(select->Leader->getTabLeader(), QString());

    // "–" removes the shown leader; the next forward click shows the new first.
    select->Leader->setTabLeader(QStringLiteral("."));
    QTest::mouseClick(select->LeaderMinus->qt(), Qt::LeftButton, {}, QPoint(7, 7));
    EXPECT_EQ(select->Leader->getTabLeader(), QString());
    EXPECT_FALSE(leaders().getLeaders().contains(QStringLiteral(".")));
    QTest::mouseClick(select->Leader, Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(select->Leader->getTabLeader(), QStringLiteral("-"));
}

// From the keyboard the bar and the picker step as their clicks do, and a
// screen reader hears each new kind or leader in the control's name.
TEST_F(cTabSelectTest, TheBarAndThePickerStepByKeysAndTellTheirValue) {
    tvtest::AssistiveClient reader;
    w->showWindow();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const struct {
        Qt::Key key;
        const char* kind;
        const char* value;
        const char* leader;
        const char* leaderValue;
    } steps[] = {
        {Qt::Key_Right, "3 ", "Right tab", ".", "dots"},
        {Qt::Key_Down, "2 ", "Center tab", "-", "hyphens"},
        {Qt::Key_Space, "4 ", "Decimal tab", "\u00B7", "middle dots"},
        {Qt::Key_Left, "2 ", "Center tab", "-", "hyphens"},
        {Qt::Key_Up, "3 ", "Right tab", ".", "dots"},
    };
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(select->TabBar);
    QAccessibleInterface* picker = QAccessible::queryAccessibleInterface(select->Leader);
    for (const auto& step : steps) {
        SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
        select->TabBar->setFocus(Qt::TabFocusReason);
        reader.clear();
        QTest::keyClick(select->TabBar, step.key);
        EXPECT_EQ(kind().left(2), QString::fromUtf8(step.kind));
        EXPECT_EQ(bar->text(QAccessible::Value), QString::fromUtf8(step.value));
        EXPECT_EQ(bar->text(QAccessible::Name), QStringLiteral("Select tab or line type, ") + QString::fromUtf8(step.value));
        EXPECT_TRUE(reader.saw(QAccessible::NameChanged, select->TabBar));
        QCoreApplication::processEvents();
        EXPECT_EQ(reader.notices(), QStringList{QString::fromUtf8(step.value)});
        select->Leader->setFocus(Qt::TabFocusReason);
        reader.clear();
        QTest::keyClick(select->Leader, step.key);
        EXPECT_EQ(select->Leader->getTabLeader(), QString::fromUtf8(step.leader));
        EXPECT_EQ(picker->text(QAccessible::Value), QString::fromUtf8(step.leaderValue));
        EXPECT_EQ(picker->text(QAccessible::Name), QStringLiteral("Select tab leader, ") + QString::fromUtf8(step.leaderValue));
        EXPECT_TRUE(reader.saw(QAccessible::NameChanged, select->Leader));
        QCoreApplication::processEvents();
        EXPECT_EQ(reader.notices(), QStringList{QStringLiteral("Leader ") + QString::fromUtf8(step.leaderValue)});
    }
}

// "+" and "–" are buttons a screen reader names and Space presses; each
// says what it did, and a refused leader says why.
TEST_F(cTabSelectTest, PlusAndMinusArePressedBySpaceAndTellWhatTheyDid) {
    tvtest::AssistiveClient reader;
    w->showWindow();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QAccessibleInterface* plus = QAccessible::queryAccessibleInterface(select->LeaderPlus->focusTarget());
    ASSERT_TRUE(plus);
    EXPECT_EQ(plus->role(), QAccessible::Button);
    EXPECT_EQ(plus->text(QAccessible::Name), QStringLiteral("Add leader"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(select->LeaderMinus->focusTarget())->text(QAccessible::Name),
              QStringLiteral("Remove leader"));
    const QString before = leaders().encodeLeaders();
    const struct {
        fw::BevelButton* button;
        const char* field;
        const char* told;
        const char* shown;
    } presses[] = {
        {select->LeaderPlus, "=", "Leader \u201C=\u201D added", "="},
        {select->LeaderPlus, "a b",
         "Leader \u201Ca b\u201D not added: a leader cannot hold a blank, a colon, a comma or a semicolon", "="},
        {select->LeaderPlus, ".", "Leader dots chosen", "."},
        {select->LeaderMinus, "", "Leader dots removed", ""},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.told);
        select->LeaderTF->setText(QString::fromUtf8(p.field));
        p.button->focusTarget()->setFocus(Qt::TabFocusReason);
        reader.clear();
        QTest::keyClick(p.button->focusTarget(), Qt::Key_Space);
        QCoreApplication::processEvents();
        EXPECT_EQ(reader.notices(), QStringList{QString::fromUtf8(p.told)});
        EXPECT_EQ(select->Leader->getTabLeader(), QString::fromUtf8(p.shown));
    }
    EXPECT_EQ(leaders().encodeLeaders(), QString(before).replace(QStringLiteral(";."), QString()) + QStringLiteral(";="));
}

TEST_F(cTabSelectTest, ThePopUpListsTheCharacterStylesByName) {
    const auto doc = w->ftc()->getDoc();
    const struct {
        const char* name;
        std::int64_t id;
    } styles[] = {{"Beta", 2}, {"Alpha", 9}};
    for (const auto& s : styles) {
        auto style = fw::Ref<FTCharacterStyle>::make(w->ftc()->link(), QString::fromLatin1(s.name));
        style->setId(s.id);
        doc->addCharacterStyle(style);
    }
    select->SetupStyles(w->ftc());
    QStringList rows;
    for (int i = 0; i < select->CharStylePM->listCount(); ++i)
        rows << select->CharStylePM->list(i);
    EXPECT_EQ(rows, (QStringList{"None", "-", "Alpha", "Beta"}));
    // Alpha chosen in the opened pop-up.
    QComboBox* box = select->CharStylePM->qt();
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    // The opened list ignores a release that comes within a double click's time.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QRect alpha = view->visualRect(view->model()->index(2, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, alpha.center());
    EXPECT_EQ(select->getStyle(), 9);
    select->SetupStyles(w->ftc());
    EXPECT_EQ(select->getStyle(), -1);
}

// The selector stands left of the page, and never left of the window.
TEST_F(cTabSelectTest, TheSelectorStaysInTheWindowInEveryMode) {
    for (int mode : {0, 1, 2, 3}) {
        w->SetModeMenu(mode);
        w->TabRule()->Update(false);
        EXPECT_GE(select->left(), 0) << mode;
        EXPECT_EQ(select->top(), w->TabRule()->top()) << mode;
        EXPECT_LE(select->left(), std::max(0, int(w->TabRule()->mLeft) - 101) ) << mode;
    }
    select->Relocate(300, 20);
    EXPECT_EQ(select->geometry(), QRect(199, 20, 101, 40));
}

// Fault: in a window of the default width (632) the page had no room to
// its left, and the selector, held in the window, covered the ruler's zero
// with the left margin and first-indent markers.
TEST_F(cTabSelectTest, TheSelectorCoversNoneOfTheRulersScale) {
    const struct {
        int width;
        bool centred;   // the page centred as in any wide window
    } rows[] = {{632, false}, {400, false}, {1000, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.width);
        w->setContentSize(r.width, w->contentHeight());
        w->Resize();
        QApplication::processEvents();
        cTabRule* ruler = w->TabRule();
        FPane* pane = w->ftc();
        ruler->Update(true);
        // The page's left edge and the zero of the scale (at the left margin), in the window.
        const int page = ruler->x() + int(ruler->mLeft);
        const int zero = page + int(pane->getDoc()->getLeftMargin() * 72 * pane->getScale());
        EXPECT_GE(select->left(), 0);
        EXPECT_LE(select->left() + select->width(), page);
        // What the pointer meets there is the ruler, not the selector.
        QWidget* content = w->content();
        const QPoint atZero = ruler->mapTo(content, QPoint(zero - ruler->x(), ruler->height() / 2));
        QWidget* under = content->childAt(atZero);
        EXPECT_TRUE(under == ruler || ruler->isAncestorOf(under)) << (under ? under->objectName().toStdString() : "none");
        if (r.centred) {
            EXPECT_EQ(pane->xDisplayAlignmentOffset,
                      std::int64_t((pane->getDisplayWidth() - pane->getDoc()->getPageWidthLength() * pane->getScale()) / 2));
        }
    }
    // Without the ruler the page takes the room back.
    w->TabRule()->setUse(false);
    EXPECT_EQ(w->ftc()->DisplayLeftRoom, 0);
}

} // namespace
