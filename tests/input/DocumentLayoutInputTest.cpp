// A document window's layout used as the user uses it: the drag bar pulled
// down to open the style area and the style editor, the size box typed into,
// a tab stop set by a click on the ruler, and a selection dragged below the
// pane, which scrolls the document with the window's scroll bars.
#include <QLineEdit>

#include "DocumentInputFixture.h"
#include "document/ui/ccStyles.h"
#include "document/ui/cTabBar.h"
#include "document/ui/cTabRule.h"
#include "document/ui/cTabSelect.h"
#include "framework/core/Clock.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/Rectangle.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTTabStop.h"
#include "richtext/FTTabStops.h"
#include "richtext/ui/FTScrollbar.h"
#include "support/Soon.h"

namespace {

using namespace tv;

class DocumentLayoutInputTest : public tvtest::DocumentInputFixture {
protected:
    void SetUp() override {
        DocumentInputFixture::SetUp();
        ASSERT_TRUE(newDocument());
    }
    // The drag bar pulled by dy with the left button and let go.
    void pullBar(int dy) {
        fw::Rectangle* bar = window->Splitter();
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(8, 3));
        QTest::mouseMove(bar, QPoint(8, 3 + dy / 2));
        QTest::mouseMove(bar, QPoint(8, 3 + dy - dy / 2));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(8, 3));
    }
    void setTicks(std::int64_t ticks) { micros = double(ticks) * 1e6 / 60.0; }

    double micros = 1e9;
    fw::Clock::Override clock{{[this] { return micros; }, {}}};
};

TEST_F(DocumentLayoutInputTest, TheDragBarOpensTheStyleAreaAndTheEditor) {
    EXPECT_EQ(window->getFTCtop(), 0);
    pullBar(60);
    EXPECT_EQ(window->getFTCtop(), 100);
    EXPECT_EQ(window->SplitGetPref(), 1);
    EXPECT_EQ(QApplication::focusWidget(), pane);
    pullBar(20);
    EXPECT_EQ(window->getFTCtop(), 246);
    EXPECT_TRUE(window->ccStyl()->bEditing);
    EXPECT_EQ(QApplication::focusWidget(), pane);
    pullBar(-140);
    EXPECT_EQ(window->getFTCtop(), 100);
    EXPECT_FALSE(window->ccStyl()->bEditing);
    pullBar(-95);
    EXPECT_EQ(window->getFTCtop(), 0);
}

TEST_F(DocumentLayoutInputTest, TypedTextSizedInTheSizeBoxAndBoldWithCtrlB) {
    QTest::keyClicks(pane, QStringLiteral("Title"));
    QTest::keyClick(pane, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pane, Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(pane->selectionBold(false));
    pullBar(60);
    QLineEdit* field = window->ccStyl()->FontSizeCMB->qt()->lineEdit();
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("18"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(pane->selectionFontSize(), 18);
    EXPECT_TRUE(pane->selectionBold(false));
    EXPECT_EQ(pane->getDoc()->getText(), QStringLiteral("Title"));
}

TEST_F(DocumentLayoutInputTest, AClickOnTheRulerSetsATabStopOfTheChosenKind) {
    QTest::keyClicks(pane, QStringLiteral("a"));
    window->TabRule()->setUse(true);
    ASSERT_TRUE(window->TabRule()->isVisible());
    EXPECT_EQ(pane->top(), cTabRule::kHeight);
    // The panel's refresh hands the ruler the selection's paragraph.
    EXPECT_SOON_EQ(window->TabRule()->mState, QStringLiteral("f"));
    // A click on the bar's right half steps from Left to Right.
    QTest::mouseClick(window->TabSelect()->TabBar, Qt::LeftButton, {}, QPoint(10, 8));
    EXPECT_EQ(window->TabSelect()->getTabStop()->getTabType(), FTTabStop::TabType::Right);
    cTabRule* rule = window->TabRule();
    const int x = int(rule->mLeft + rule->mMarginL + 2.0 * 72 * rule->mScale);
    QTest::mouseClick(rule, Qt::LeftButton, {}, QPoint(x, 9));
    const auto stops = pane->getDoc()->getParagraph(0)->getTabStops();
    ASSERT_TRUE(stops);
    ASSERT_EQ(stops->count(), 1);
    EXPECT_DOUBLE_EQ((*stops)[0]->getPosition(), 2.0);
    EXPECT_EQ((*stops)[0]->getTabType(), FTTabStop::TabType::Right);
    EXPECT_EQ(pane->undoNames().last(), QStringLiteral("Tab Stop Insert"));
    EXPECT_EQ(QApplication::focusWidget(), pane);
}

// Held below the pane, the pointer scrolls the document down through the
// window's vertical bar, and the selection follows.
TEST_F(DocumentLayoutInputTest, DraggingBelowThePaneScrollsTheDocument) {
    QString lines;
    for (int i = 0; i < 120; ++i)
        lines += QStringLiteral("line %1\r").arg(i);
    QTest::keyClicks(pane, lines);
    QTest::keyClick(pane, Qt::Key_Home, Qt::ControlModifier);
    pane->updateDisplay(true, true);
    ASSERT_GT(window->ScrollBarV()->maximum(), 0);
    ASSERT_EQ(pane->getYDisplayPosition(), 0);
    setTicks(100000);
    const QPoint from = pointOf(pane, 0, 2);
    QTest::mousePress(pane, Qt::LeftButton, {}, from, 0);
    const QPoint below(from.x(), pane->height() + 40);
    for (int step = 0; step < 5; ++step) {
        setTicks(100010 + step * 10);
        QTest::mouseMove(pane, below);
    }
    QTest::mouseRelease(pane, Qt::LeftButton, {}, below);
    EXPECT_LT(pane->getYDisplayPosition(), 0);
    EXPECT_GT(window->ScrollBarV()->value(), 0);
    fw::Ref<FTInsertionOffset> s, e;
    pane->getDoc()->getSelectionRange(s, e);
    EXPECT_EQ(s->paragraph, 0);
    EXPECT_GT(e->paragraph, 20);
}

} // namespace
