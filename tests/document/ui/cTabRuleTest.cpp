// The ruler above a document window's pane: its scale and bands, the
// markers and stops it draws, what lies under the pointer and the tooltip
// shown there, presses, drags and releases with real mouse events, and the
// contextual menu.
#include "document/ui/cTabRule.h"

#include <cmath>

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <QTimer>

#include "app/MenuBarNormal.h"
#include "document/FDocument.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "document/ui/cLeader.h"
#include "document/ui/cTabBar.h"
#include "document/ui/cTabSelect.h"
#include "document/ui/ccStyles.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Keys.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/TextField.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTTabStop.h"
#include "richtext/FTTabStops.h"
#include "RulerWindowTest.h"
#include "support/AssistiveClient.h"
#include "support/FocusKeys.h"
#include "support/PaintKit.h"
#include "support/Soon.h"

namespace {

using namespace tv;

// A line as the recording surface wrote it.
struct Line {
    double x1, y1, x2, y2;
    int pen;
    QString color;
};

QList<Line> lines(const tvtest::RecordingGraphics& g) {
    QList<Line> out;
    for (const QString& c : g.only(QStringLiteral("line"))) {
        const QStringList f = c.split(QLatin1Char(' '));
        out.append({f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble(), f[5].mid(1).toInt(), f[6]});
    }
    return out;
}

// The first points of the filled triangles: the markers' tips.
QList<QPointF> markerTips(const tvtest::RecordingGraphics& g, QStringList* colors = nullptr) {
    QList<QPointF> out;
    for (const QString& c : g.only(QStringLiteral("fillPath"))) {
        const QStringList f = c.split(QLatin1Char(' '));
        out << QPointF(f[1].toDouble(), f[2].toDouble());
        if (colors)
            *colors << f.last();
    }
    return out;
}

class cTabRuleTest : public tvtest::RulerWindowTest {
protected:
    void SetUp() override {
        RulerWindowTest::SetUp();
        pane = w->ftc();
        rule = w->TabRule();
        panel = w->ccStyl();
        page(8.5, 1, 1);
        // With the page at the window's left edge the selector would cover
        // the ruler's left end, where the pointer is sent.
        w->TabSelect()->setVisible(false);
    }

    // The page (inches) at scale 1 with the pane's page at the ruler's left edge.
    void page(double width, double left, double right, double scale = 1) {
        const auto doc = pane->getDoc();
        doc->setPageWidth(width);
        doc->setLeftMargin(left);
        doc->setRightMargin(right);
        pane->setScale(scale, false);
        pane->xDisplayAlignmentOffset = 0;
        rule->Update(true);
    }
    // The caret paragraph's stops and margins, as the panel hands them over.
    void stops(const QString& script) {
        pane->getDoc()->getParagraph(0)->getTabStops();
        const auto style = fw::Ref<FTParagraphStyle>::make(pane->link());
        auto list = fw::Ref<FTTabStops>::make(pane->link());
        list->decodeXML(script);
        style->setTabStops(list, true);
        pane->changeTabStop(-2, nullptr);
        for (std::int64_t i = 0; i < list->count(); ++i)
            pane->changeTabStop(-1, (*list)[i].get());
        reload();
    }
    // The panel's refresh from the selection, which loads the ruler. The
    // refresh the panel's timer had waiting is the one just done: left
    // waiting, it would come during a later pointer move on a slow run and
    // clear what that move found.
    void reload() {
        panel->UpdateControls();
        panel->ccStylesTimer->stop();
        ASSERT_EQ(rule->mState, QStringLiteral("f"));
    }
    fw::Ref<FTTabStops> paragraphStops() const { return pane->getDoc()->getParagraph(0)->getTabStops(); }
    QString paragraphXML() const {
        const auto s = paragraphStops();
        return s ? s->encodeXML() : QString();
    }
    // The x a stop at inches is drawn at.
    int xOf(double inches) const { return int(rule->mLeft + rule->mMarginL + inches * 72 * rule->mScale); }
    void move(int x, int y) { QTest::mouseMove(rule, QPoint(x, y)); }
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers atRelease = {}) {
        QTest::mousePress(rule, Qt::LeftButton, {}, from);
        QTest::mouseMove(rule, QPoint((from.x() + to.x()) / 2, (from.y() + to.y()) / 2));
        QTest::mouseMove(rule, to);
        QTest::mouseRelease(rule, Qt::LeftButton, atRelease, to);
    }

    FPane* pane = nullptr;
    cTabRule* rule = nullptr;
    ccStyles* panel = nullptr;
};

// --- scale and bands --------------------------------------------------------------------------------

TEST_F(cTabRuleTest, TheScaleCountsInchesFromTheLeftMarginInEighths) {
    const struct {
        double marginL, scale;
        int controlWidth;
        double firstX, firstTick, lastX, lastTick;
        std::vector<double> inchLines;   // the first of them
        double width;
    } cases[] = {
        {1, 1, 632, 1, 18, 603.01, 4, {1, 72.88, 144.76, 216.65, 288.53, 360.41, 432.29, 504.18, 576.06}, 611},
        {1.25, 1, 632, 9.90, 4, 611.91, 6, {18.88, 90.76}, 611},
        {1, 2, 1300, 1, 18, 1206.01, 4, {1, 144.88, 288.76}, 1223},
    };
    for (const auto& c : cases) {
        w->setContentSize(c.controlWidth, 804);
        page(8.5, c.marginL, 1, c.scale);
        ASSERT_EQ(rule->width(), c.controlWidth);
        EXPECT_DOUBLE_EQ(rule->mWidth, c.width);
        EXPECT_DOUBLE_EQ(rule->mLeft, 1);
        tvtest::RecordingGraphics g;
        rule->PaintRulerLeftMargin(g);
        const QList<Line> all = lines(g);
        ASSERT_FALSE(all.isEmpty());
        // The base line across the control, then the marks.
        EXPECT_EQ(all[0].y1, 17);
        EXPECT_EQ(all[0].x2, c.controlWidth);
        const QList<Line> marks = all.mid(1);
        int count = 0;
        if (c.marginL == 1) {
            EXPECT_EQ(marks.size(), 68) << c.scale;
        }
        for (const Line& l : marks)
            count += l.x1 == l.x2 ? 1 : 0;
        EXPECT_EQ(count, marks.size());
        EXPECT_NEAR(marks.first().x1, c.firstX, 0.01) << c.marginL;
        EXPECT_EQ(std::abs(marks.first().y2 - marks.first().y1) + (marks.first().y1 == 0 ? 1 : 0), c.firstTick);
        EXPECT_NEAR(marks.last().x1, c.lastX, 0.01) << c.scale;
        EXPECT_EQ(marks.last().y1 - marks.last().y2, c.lastTick);
        QList<double> inch;
        for (const Line& l : marks)
            if (l.y1 == 0)
                inch << l.x1;
        for (std::size_t i = 0; i < c.inchLines.size(); ++i)
            EXPECT_NEAR(inch.value(qsizetype(i)), c.inchLines[i], 0.01) << c.marginL << " " << i;
        const QStringList label = g.only(QStringLiteral("text")).value(0).split(QLatin1Char(' '));
        EXPECT_EQ(label.value(1), QStringLiteral("-1"));
        EXPECT_NEAR(label.value(2).toDouble(), c.inchLines[0] + 4, 0.01);
        EXPECT_EQ(label.value(3), QStringLiteral("9"));
    }
}

TEST_F(cTabRuleTest, TheBandsAreThePageMarginsAndTheOffsetFollowsTheResolution) {
    tvtest::RecordingGraphics g;
    rule->PaintBackground(g);
    EXPECT_EQ(g.calls, (QStringList{"fillRect 0 0 632 18 #ffffff", "fillRect 1 0 72 18 #dddddd",
                                    "fillRect 540 0 72 18 #dddddd"}));
    pane->IsHiDPT = true;
    pane->xDisplayAlignmentOffset = 200;
    rule->setupParam();
    pane->IsHiDPT = false;
    EXPECT_DOUBLE_EQ(rule->mHiDPT, 2);
    EXPECT_DOUBLE_EQ(rule->mLeft, 101);
}

// A ruler that has read no page (scale or page width 0) draws its base
// line and no marks, and a page wider than the control ends at its edge.
TEST_F(cTabRuleTest, AScaleWithoutAPageDrawsNoMarksAndAWidePageEndsAtTheEdge) {
    const struct {
        double scale, pageW, width;
    } empty[] = {{0, 0, -1}, {1, 0, 611}, {0, 8.5, 611}, {1, 8.5, std::nan("")}};
    for (const auto& c : empty) {
        rule->mScale = c.scale;
        rule->mPageW = c.pageW;
        rule->mWidth = c.width;
        tvtest::RecordingGraphics g;
        rule->PaintRulerLeftMargin(g);
        EXPECT_LE(lines(g).size(), 2) << c.scale << " " << c.pageW;
    }
    page(8.5, 1, 1, 5);
    tvtest::RecordingGraphics g;
    rule->PaintRulerLeftMargin(g);
    const QList<Line> marks = lines(g);
    EXPECT_GT(marks.size(), 10);
    for (const Line& l : marks)
        EXPECT_LE(l.x1, rule->width() + 1);
}

// The other looks: the scale from the page's edge, the page's
// surroundings, and the scope mark.
TEST_F(cTabRuleTest, TheOtherPaintersCountFromThePageEdgeAndMarkTheScope) {
    tvtest::RecordingGraphics edge;
    rule->PaintRulerPageEdge(edge);
    const QList<Line> all = lines(edge);
    ASSERT_GT(all.size(), 2);
    EXPECT_EQ(all[0].x1, 1);
    EXPECT_EQ(all[0].x2, 612);
    EXPECT_EQ(all[1].x1, 1);
    EXPECT_EQ(all[1].y1, 0);
    EXPECT_EQ(edge.only(QStringLiteral("text")).value(0).section(QLatin1Char(' '), 1, 3), QStringLiteral("0 5 9"));
    EXPECT_EQ(all.size(), 1 + 68);

    tvtest::RecordingGraphics only;
    rule->PaintBackgroundOnlyRule(only);
    const QStringList fills = only.only(QStringLiteral("fillRect"));
    ASSERT_EQ(fills.size(), 5);
    EXPECT_EQ(fills[0].section(QLatin1Char(' '), 1, 4), QStringLiteral("0 0 1 18"));
    EXPECT_EQ(fills[1].section(QLatin1Char(' '), 1, 4), QStringLiteral("612 0 20 18"));
    EXPECT_EQ(fills[2], QStringLiteral("fillRect 73 0 467 18 #ffffff"));

    rule->TabUpdate(QStringLiteral("p"), nullptr);
    rule->mCloned = true;
    tvtest::RecordingGraphics state;
    rule->PaintState(state);
    EXPECT_EQ(state.calls, (QStringList{"text *pC 5 12 #000000"}));
}

// Off, the ruler refuses to show but still re-reads the page when asked;
// switching it off again changes nothing and refreshes nothing.
TEST_F(cTabRuleTest, WhileOffTheRulerStaysHidden) {
    rule->setUse(false);
    const int paneTop = pane->top();
    EXPECT_FALSE(rule->isVisible());
    pane->getDoc()->setPageWidth(10);
    rule->setShow(true);
    EXPECT_FALSE(rule->getShow());
    EXPECT_FALSE(rule->isVisible());
    EXPECT_EQ(pane->top(), paneTop);
    EXPECT_DOUBLE_EQ(rule->mPageW, 10);
    panel->ccStylesTimer->stop();
    rule->setUse(false);
    EXPECT_FALSE(panel->ccStylesTimer->isActive());
    // A scroll with the same horizontal offset keeps it; a vertical one is not used.
    rule->Scroll(-40, 0);
    rule->Scroll(-40, -300);
    EXPECT_EQ(rule->mScrollH, -40);
}

// --- markers and stops ---------------------------------------------------------------------------

TEST_F(cTabRuleTest, MarkersAndStopsStandWhereTheParagraphPutsThem) {
    tvtest::RecordingGraphics fresh;
    rule->DoPaint(fresh);
    QStringList colors;
    EXPECT_EQ(markerTips(fresh, &colors), (QList<QPointF>{{73, 8}, {73, 17}, {540, 17}}));
    EXPECT_EQ(colors, (QStringList{"#888888", "#888888", "#888888"}));

    auto style = fw::Ref<FTParagraphStyle>::make(pane->link());
    style->setLeftMargin(0.5);
    style->setFirstIndent(0.25);
    style->setRightMargin(0.5);
    auto list = fw::Ref<FTTabStops>::make(pane->link());
    list->decodeXML(QStringLiteral("1:2"));
    style->setTabStops(list, true);
    rule->TabUpdate(QStringLiteral("f"), style.get());
    EXPECT_EQ(rule->getTabStops().get(), style->getTabStops().get());
    tvtest::RecordingGraphics g;
    rule->DoPaint(g);
    colors.clear();
    EXPECT_EQ(markerTips(g, &colors), (QList<QPointF>{{127, 8}, {109, 17}, {504, 17}}));
    EXPECT_EQ(colors, (QStringList{"#ffffff", "#ffffff", "#ffffff"}));
    const QStringList stop = g.calls.filter(QStringLiteral("#000000"));
    EXPECT_EQ(stop.value(0), QStringLiteral("line 217 17 217 9 p1 #000000"));
    EXPECT_EQ(stop.size(), 4);

    // The stop under the pointer is red, thicker and follows the drag.
    rule->mHitTab = 0;
    rule->mHitdY = 3;
    tvtest::RecordingGraphics lit;
    rule->PaintTabStops(lit);
    EXPECT_EQ(lit.calls.value(0), QStringLiteral("line 217 20 217 12 p2 #ff0000"));
    rule->mHitTab = -1;
    rule->mHitdY = 0;

    // Scope "c" shows the scale only; back in "f" the paragraph shows again.
    rule->TabUpdate(QStringLiteral("c"), nullptr);
    tvtest::RecordingGraphics c;
    rule->DoPaint(c);
    EXPECT_TRUE(c.only(QStringLiteral("fillPath")).isEmpty());
    EXPECT_TRUE(c.calls.filter(QStringLiteral("#000000")).isEmpty());
    rule->TabUpdate(QStringLiteral("f"), nullptr);
    tvtest::RecordingGraphics back;
    rule->DoPaint(back);
    EXPECT_EQ(markerTips(back).size(), 3);
    // A list edited without its positions recomputed draws no stops.
    list->add(1, 3, QString(), 0);
    tvtest::RecordingGraphics stale;
    rule->PaintTabStops(stale);
    EXPECT_TRUE(stale.calls.isEmpty());
}

TEST_F(cTabRuleTest, EachKindAndLineKindHasItsGlyph) {
    const struct {
        std::int64_t kind;
        const char* sub;
        QStringList calls;
    } cases[] = {
        {1, "", {"line 10 17 10 9", "line 10 9 15 9", "line 15 9 13 6", "line 15 9 13 12"}},
        {2, "", {"line 10 17 10 9", "line 10 7 7 10", "line 10 7 13 10"}},
        {3, ".", {"line 10 17 10 9", "line 10 9 5 9", "line 5 9 7 6", "line 5 9 7 12"}},
        {4, "", {"line 10 13 10 9", "line 10 7 7 10", "line 10 7 13 10", "fillOval 9 15 3 3"}},
        {5, "", {"line 10 0 10 11"}},
        {5, "rl", {"line 10 4 10 8", "line 10 6 14 6"}},
        {5, "rr", {"line 10 4 10 8", "line 6 6 10 6"}},
        {5, "bl", {"line 10 0 10 11", "line 15 0 10 0", "line 15 11 10 11"}},
        {5, "br", {"line 10 0 10 11", "line 5 0 10 0", "line 5 11 10 11"}},
        {5, "xx", {}},
        {7, "", {}},
    };
    for (const auto& c : cases) {
        tvtest::RecordingGraphics g;
        const FTTabStop stop(pane->link(), 1, c.kind, QString::fromLatin1(c.sub), 0);
        cTabRule::PaintTabStop(g, stop, 10, 17, 0, true, false);
        QStringList got;
        for (const QString& call : g.calls)
            got << call.section(QLatin1Char(' '), 0, 4);
        EXPECT_EQ(got, c.calls) << c.kind << " " << c.sub;
    }
}

// --- what lies under the pointer ---------------------------------------------------------------

TEST_F(cTabRuleTest, AStopIsHitThreePixelsEitherSideAndBeatsAMarker) {
    stops(QStringLiteral("1:2"));
    const struct {
        int x, y;
        std::int64_t hit = 0;
    } cases[] = {{213, 9}, {214, 9, 4}, {219, 9, 4}, {220, 9}, {73, 2, 1}, {73, 12, 2}, {64, 12, 2},
                 {82, 12}, {540, 12, 3}, {540, 2}, {300, 9}};
    for (const auto& c : cases) {
        rule->FindHit(c.x, c.y);
        EXPECT_EQ(rule->mHit, c.hit) << c.x << ", " << c.y;
        EXPECT_EQ(rule->mHitTab, c.hit == 4 ? 0 : -1) << c.x;
    }
    // Nothing hit: the next edit starts from Left without leader.
    stops(QStringLiteral("3:2:."));
    rule->FindHit(217, 9);
    EXPECT_EQ(rule->mType, 3);
    EXPECT_EQ(rule->mSubType, QStringLiteral("."));
    rule->FindHit(300, 9);
    EXPECT_EQ(rule->mType, 1);
    EXPECT_EQ(rule->mSubType, QString());
    // A stop on the left margin marker is hit rather than the marker.
    stops(QStringLiteral("1:0"));
    rule->FindHit(73, 12);
    EXPECT_EQ(rule->mHit, 4);
}

TEST_F(cTabRuleTest, OfTwoCloseStopsThePointerTakesTheOneItComesFrom) {
    stops(QStringLiteral("1:2 1:2.03"));
    move(240, 9);
    move(218, 9);
    EXPECT_EQ(rule->mHitTab, 1);
    move(190, 9);
    move(218, 9);
    EXPECT_EQ(rule->mHitTab, 0);
    // Leaving the ruler forgets the hit.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(rule, &leave);
    EXPECT_EQ(rule->mHit, 0);
    EXPECT_EQ(rule->mHitTab, -1);
}

TEST_F(cTabRuleTest, HoveringShowsTheValueOrTheHelp) {
    stops(QStringLiteral("1:2:."));
    const QString eol = QStringLiteral("\n");
    const struct {
        int x, y;
        QString tip;
    } cases[] = {
        {162, 9, "90 pt" + eol + "1.25 in"},
        {217, 9, "144 pt" + eol + "2 in" + eol + "Left tab stop" + eol + "Leader ....."},
        {73, 3, "0 pt" + eol + "0 in" + eol + "First line indent"},
        {600, 9, cTabRule::helpText()},
        {162, 1, ""},
        {162, 16, ""},
    };
    for (const auto& c : cases) {
        move(c.x, c.y);
        EXPECT_EQ(rule->tooltip(), c.tip) << c.x << ", " << c.y;
    }
    EXPECT_EQ(cTabRule::helpText().count(QStringLiteral("\n\n")), 6);
    EXPECT_TRUE(cTabRule::helpText().startsWith(QStringLiteral("Page and paragraph left/right margins")));
}

// --- press, drag, release ----------------------------------------------------------------------------

TEST_F(cTabRuleTest, APressOnAnEmptyPlaceSetsAStopOfTheSelectorsKind) {
    QTest::keyClicks(pane, QStringLiteral("a"));
    reload();
    // The bar stepped forward twice: Left, Right, Center.
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(w->TabSelect()->TabBar, Qt::LeftButton, {}, QPoint(10, 5));
    const int steps = int(pane->undoNames().size());
    QTest::mouseClick(rule, Qt::LeftButton, {}, QPoint(200, 9));
    EXPECT_EQ(paragraphXML(), QStringLiteral("2:1.76"));
    EXPECT_EQ(pane->undoNames().size(), steps + 1);
    EXPECT_EQ(pane->undoNames().last(), QStringLiteral("Tab Stop Insert"));
    reload();
    tvtest::RecordingGraphics g;
    rule->PaintTabStops(g);
    EXPECT_EQ(g.calls.value(0).section(QLatin1Char(' '), 0, 4), QStringLiteral("line 199 17 199 9"));
    rule->Scroll(-40, 0);
    tvtest::RecordingGraphics scrolled;
    rule->PaintTabStops(scrolled);
    EXPECT_EQ(scrolled.calls.value(0).section(QLatin1Char(' '), 0, 4), QStringLiteral("line 159 17 159 9"));
}

TEST_F(cTabRuleTest, AStopDraggedAlongMovesAndDraggedOffGoes) {
    const struct {
        QString before;
        int fromX, toX, toY;
        Qt::KeyboardModifiers mods;
        QString after;
    } cases[] = {
        {"1:2", 217, 253, 9, {}, "1:2.5"},
        {"1:1 1:2", 217, 253, 9, Qt::ShiftModifier, "1:1.5 1:2.5"},
        {"1:2", 217, 217, 18, {}, "1:2"},
        {"1:2", 217, 217, 19, {}, ""},
        {"1:2", 217, 217, -1, {}, ""},
        {"1:2 3:4", 217, 120, 9, {}, "1:0.65 3:4"},
    };
    for (const auto& c : cases) {
        stops(c.before);
        drag(QPoint(c.fromX, 9), QPoint(c.toX, c.toY), c.mods);
        EXPECT_EQ(paragraphXML(), c.after) << c.before.toStdString() << " to " << c.toX << ", " << c.toY;
        EXPECT_EQ(rule->mHitdY, 0);
        EXPECT_FALSE(rule->mDragging);
    }
}

// A press and release on a stop without a move is a click: the stop stays
// where it is and no step is recorded, at page margins whose pixels are
// not whole (1.23 and 1.3 inches, where the release's pixel once moved the
// stop at 2 inches to 1.99) as at a whole inch; a drag still moves it.
TEST_F(cTabRuleTest, AClickOnAStopChangesNothingAndADragStillMovesIt) {
    for (const double margin : {1.0, 1.23, 1.3}) {
        SCOPED_TRACE(margin);
        page(8.5, margin, 1);
        stops(QStringLiteral("1:2"));
        const auto steps = pane->undoNames().size();
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(rule, Qt::LeftButton, {}, QPoint(xOf(2), 9));
            reload();
        }
        EXPECT_EQ(paragraphXML(), QStringLiteral("1:2"));
        EXPECT_EQ(pane->undoNames().size(), steps);
        // Half an inch to the right: 36 pixels at scale 1.
        drag(QPoint(xOf(2), 9), QPoint(xOf(2) + 36, 9));
        const auto moved = paragraphStops();
        ASSERT_TRUE(moved && moved->count() == 1);
        EXPECT_NEAR((*moved)[0]->getPosition(), 2.5, 0.02);
        EXPECT_EQ(pane->undoNames().size(), steps + 1);
        EXPECT_EQ(pane->undoNames().last(), QStringLiteral("Tab Stop Change"));
    }
}

// Each ruler edit is one step of the pane's undo: Ctrl+Z puts the stops back
// as they were, Ctrl+Shift+Z makes the edit again, and the ruler shows both.
TEST_F(cTabRuleTest, UndoAndRedoTakeEachRulerEditBackAndAgain) {
    // Undo and Redo are the menu bar's keys, taken in the active window.
    MenuBarNormal();
    w->showWindow();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    stops(QStringLiteral("1:2"));
    drag(QPoint(217, 9), QPoint(253, 9), {});
    ASSERT_EQ(paragraphXML(), QStringLiteral("1:2.5"));
    drag(QPoint(253, 9), QPoint(253, 19), {});
    ASSERT_EQ(paragraphXML(), QString());
    pane->setFocus(Qt::OtherFocusReason);
    const struct {
        Qt::KeyboardModifiers mods;
        QString after;
    } steps[] = {
        {Qt::ControlModifier, "1:2.5"},
        {Qt::ControlModifier, "1:2"},
        {Qt::ControlModifier | Qt::ShiftModifier, "1:2.5"},
        {Qt::ControlModifier | Qt::ShiftModifier, ""},
    };
    for (const auto& step : steps) {
        QTest::keyClick(pane, Qt::Key_Z, step.mods);
        EXPECT_EQ(paragraphXML(), step.after);
        reload();
        EXPECT_EQ(rule->getTabStops() ? rule->getTabStops()->count() : 0, step.after.isEmpty() ? 0 : 1)
            << step.after.toStdString();
    }
}

// A press acts on what lies under it, not on what the last hover found:
// over the help zone the hover test does not run.
TEST_F(cTabRuleTest, APressInTheHelpZoneActsOnItsOwnPlace) {
    stops(QStringLiteral("1:2"));
    move(217, 9);
    ASSERT_EQ(rule->mHit, 4);
    move(600, 9);
    ASSERT_EQ(rule->mHit, 4);
    QTest::mouseClick(rule, Qt::LeftButton, {}, QPoint(600, 9));
    EXPECT_EQ(paragraphXML(), QStringLiteral("1:2 1:7.32"));
}

TEST_F(cTabRuleTest, MarginDragsStopAtThePageAndKeepATextColumn) {
    stops(QString());
    const struct {
        int fromX, fromY, toX;
        fw::TextField* ccStyles::*field;
        QString value;
    } cases[] = {
        {73, 12, 630, &ccStyles::leftTxt, "455"},   // 611 - 72 - 72 - 12
        {73, 12, 0, &ccStyles::leftTxt, "-72"},
        {73, 3, 0, &ccStyles::indentTxt, "-72"},
        {540, 12, 630, &ccStyles::rightTxt, "-72"},
        {540, 12, 0, &ccStyles::rightTxt, "455"},
    };
    for (const auto& c : cases) {
        rule->mParaMarginL = rule->mParaIndent = rule->mParaMarginR = 0;
        QTest::mousePress(rule, Qt::LeftButton, {}, QPoint(c.fromX, c.fromY));
        QTest::mouseMove(rule, QPoint((c.fromX + c.toX) / 2, c.fromY));
        QTest::mouseMove(rule, QPoint(c.toX, c.fromY));
        EXPECT_EQ((panel->*c.field)->text(), c.value) << c.fromX << ", " << c.fromY << " to " << c.toX;
        QTest::mouseRelease(rule, Qt::LeftButton, {}, QPoint(c.toX, c.fromY));
        reload();
    }
}

TEST_F(cTabRuleTest, TheFirstLineFollowsTheLeftMarginUnlessShiftIsHeld) {
    stops(QString());
    const struct {
        Qt::KeyboardModifiers held;
        double indent;
    } cases[] = {{{}, 0}, {Qt::ShiftModifier, -36}};
    for (const auto& c : cases) {
        rule->mParaMarginL = rule->mParaIndent = 0;
        QTest::mousePress(rule, Qt::LeftButton, {}, QPoint(73, 12));
        fw::Keyboard::setFakeModifiers(c.held);
        QTest::mouseMove(rule, QPoint(91, 12));
        QTest::mouseMove(rule, QPoint(109, 12));
        EXPECT_DOUBLE_EQ(rule->mParaMarginL, 36);
        EXPECT_DOUBLE_EQ(rule->mParaIndent, c.indent) << int(c.held);
        // The first line's marker: lit with the margin unless Shift is held.
        tvtest::RecordingGraphics g;
        rule->PaintMargins(g);
        EXPECT_EQ(g.calls.filter(QStringLiteral("#ff0000")).size(), c.held ? 3 : 6);
        QTest::mouseRelease(rule, Qt::LeftButton, {}, QPoint(109, 12));
        fw::Keyboard::resetFake();
        reload();
    }
}

TEST_F(cTabRuleTest, InScopeCAPressChangesNothing) {
    stops(QStringLiteral("1:2"));
    rule->TabUpdate(QStringLiteral("c"), nullptr);
    QTest::mouseClick(rule, Qt::LeftButton, {}, QPoint(300, 9));
    drag(QPoint(217, 9), QPoint(253, 9));
    EXPECT_EQ(paragraphXML(), QStringLiteral("1:2"));
    // A drag step with nothing hit changes nothing.
    rule->mHit = 0;
    rule->mHitX = 100;
    rule->DoMouseDrag(150, 9);
    EXPECT_EQ(rule->mParaMarginL, 0);
}

// --- the keyboard and the screen reader ------------------------------------------------------------

// A key with its modifiers, as the user presses it on the focused ruler.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers mods = {};
};

class cTabRuleKeysTest : public cTabRuleTest {
protected:
    void SetUp() override {
        cTabRuleTest::SetUp();
        w->showWindow();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // The stops, then the focus on the ruler as Tab brings it.
    void focusWith(const QString& script) {
        stops(script);
        pane->setFocus(Qt::OtherFocusReason);
        rule->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(rule->hasFocus());
    }
    void press(const std::vector<Key>& keys) {
        for (const Key& k : keys)
            QTest::keyClick(QApplication::focusWidget(), k.key, k.mods);
    }
    QString lastNotice() {
        QCoreApplication::processEvents();
        return reader.notices().isEmpty() ? QString() : reader.notices().last();
    }
    QAccessibleInterface* face() const { return QAccessible::queryAccessibleInterface(rule); }

    tvtest::AssistiveClient reader;
};

// Each edit by the keys changes the paragraph's stops as the pointer's
// would, one undo step per edit, and is told in words; a key that cannot
// act changes nothing and says why.
TEST_F(cTabRuleKeysTest, KeysPlaceMoveChangeAndRemoveStopsAndTellEach) {
    const Key right{Qt::Key_Right}, shiftRight{Qt::Key_Right, Qt::ShiftModifier},
        shiftLeft{Qt::Key_Left, Qt::ShiftModifier}, up{Qt::Key_Up}, down{Qt::Key_Down}, insert{Qt::Key_Insert},
        del{Qt::Key_Delete}, backspace{Qt::Key_Backspace}, end{Qt::Key_End};
    const struct {
        const char* what;
        QString before;
        std::vector<Key> keys;
        QString after;
        int steps;
        QString told;
    } cases[] = {
        {"Insert on an empty ruler", "", {insert}, "1:0.5", 1, "Placed Left tab at 0.5 in, no leader"},
        {"Insert right of the chosen stop", "1:2", {insert}, "1:2 1:2.5", 1, "Placed Left tab at 2.5 in, no leader"},
        {"Insert passes a place taken", "1:2 1:2.5", {insert}, "1:2 1:2.5 1:3", 1,
         "Placed Left tab at 3 in, no leader"},
        {"Shift+Right to the next eighth", "1:2", {shiftRight}, "1:2.13", 1, "Left tab at 2.13 in, no leader"},
        {"Shift+Right twice keeps to the eighths", "1:2", {shiftRight, shiftRight}, "1:2.25", 2,
         "Left tab at 2.25 in, no leader"},
        {"Shift+Left to the previous eighth", "1:2.13", {shiftLeft}, "1:2", 1, "Left tab at 2 in, no leader"},
        {"a moved stop stays chosen past another", "1:2 1:2.13", {shiftRight, shiftRight, del}, "1:2.13", 3,
         "Removed Left tab at 2.25 in, no leader; 1 tab stop left"},
        {"Down steps the kind, the leader kept", "1:2:.", {down}, "3:2:.", 1, "Right tab at 2 in, leader dots"},
        {"Up steps back into the line kinds", "1:2:.", {up}, "5:2:br", 1, "Box end at 2 in"},
        {"a line kind stepped to a tab kind has no leader", "5:2:br", {down}, "1:2", 1,
         "Left tab at 2 in, no leader"},
        {"Right then Delete removes the second", "1:2 3:4", {right, del}, "1:2", 1,
         "Removed Right tab at 4 in, no leader; 1 tab stop left"},
        {"Backspace removes the last one", "1:2", {backspace}, "", 1,
         "Removed Left tab at 2 in, no leader; no tab stops left"},
        {"the right margin holds a stop", "1:6.5", {shiftRight}, "1:6.5", 0,
         "Left tab at 6.5 in, no leader, at the right margin"},
        {"the left margin holds a stop", "1:0", {shiftLeft}, "1:0", 0, "Left tab at 0 in, no leader, at the left margin"},
        {"no room right of the last stop", "1:6.25", {end, insert}, "1:6.25", 0,
         "No room for a tab stop right of 6.25 in: the right margin is at 6.5 in"},
        {"nothing to remove", "", {del}, "", 0, "No tab stop chosen"},
        {"Return places a stop as Insert does", "1:2", {{Qt::Key_Return}}, "1:2 1:2.5", 1,
         "Placed Left tab at 2.5 in, no leader"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        focusWith(c.before);
        reader.clear();
        const auto steps = pane->undoNames().size();
        press(c.keys);
        EXPECT_EQ(paragraphXML(), c.after);
        EXPECT_EQ(pane->undoNames().size(), steps + c.steps);
        EXPECT_EQ(lastNotice(), c.told);
        EXPECT_TRUE(rule->hasFocus()) << "the keys leave the focus on the ruler, not on "
                                      << QApplication::focusWidget()->objectName().toStdString();
    }
}

// Insert takes the selector's kind and leader; the ruler draws the stop
// the keys act on while it has the focus.
TEST_F(cTabRuleKeysTest, InsertTakesTheSelectorsKindAndLeader) {
    cTabSelect* select = w->TabSelect();
    QTest::mouseClick(select->TabBar, Qt::LeftButton, {}, QPoint(10, 5));   // Right
    select->Leader->setTabLeader(QStringLiteral("-"));
    focusWith(QStringLiteral("1:2"));
    press({{Qt::Key_Insert}});
    EXPECT_EQ(paragraphXML(), QStringLiteral("1:2 3:2.5:-"));
    EXPECT_EQ(lastNotice(), QStringLiteral("Placed Right tab at 2.5 in, leader hyphens"));
    EXPECT_EQ(rule->keyStop(), 1);
    tvtest::RecordingGraphics g;
    rule->PaintTabStops(g);
    // The chosen stop is drawn with the wider pen, the other as usual.
    QList<int> pens;
    for (const Line& l : lines(g))
        if (!pens.contains(l.pen))
            pens << l.pen;
    EXPECT_EQ(pens, (QList<int>{1, 2}));
}

// A screen reader reads the ruler as a list of its stops, each with its
// kind, place and leader, and hears the chosen one as the focused item.
TEST_F(cTabRuleKeysTest, AReaderHearsTheRulerAsAListOfStopsAndFollowsTheChosenOne) {
    pane->getDoc()->tabLeaders();
    focusWith(QStringLiteral("1:2:. 3:4 5:5"));
    QAccessibleInterface* list = face();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Ruler"));
    EXPECT_EQ(list->text(QAccessible::Value), QStringLiteral("3 tab stops"));
    ASSERT_EQ(list->childCount(), 3);
    const QStringList names{"Left tab at 2 in, leader dots", "Right tab at 4 in, no leader", "Bar at 5 in"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list->child(i)->text(QAccessible::Name), names[i]);
    EXPECT_TRUE(reader.saw(QAccessible::Focus, rule, 0)) << "the focus that came by Tab names the first stop";
    const struct {
        Key key;
        int chosen;
    } walk[] = {{{Qt::Key_Right}, 1}, {{Qt::Key_Right}, 2}, {{Qt::Key_Right}, 2}, {{Qt::Key_Home}, 0},
                {{Qt::Key_End}, 2}, {{Qt::Key_Left}, 1}};
    for (const auto& step : walk) {
        SCOPED_TRACE(step.chosen);
        reader.clear();
        press({step.key});
        EXPECT_TRUE(reader.saw(QAccessible::Focus, rule, step.chosen));
        EXPECT_EQ(list->focusChild(), list->child(step.chosen));
        EXPECT_TRUE(list->child(step.chosen)->state().focused);
    }
    EXPECT_EQ(paragraphXML(), QStringLiteral("1:2:. 3:4 5:5")) << "choosing changes nothing";
    // An empty ruler says how to place a stop.
    focusWith(QString());
    reader.clear();
    press({{Qt::Key_Right}});
    EXPECT_EQ(face()->text(QAccessible::Value), QStringLiteral("no tab stops"));
    EXPECT_EQ(lastNotice(), QStringLiteral("No tab stops; Return places one"));
}

// The menu keys open the chosen stop's menu, where its leader, kind, line
// and style are set; with no stop, the menu of an empty place inserts.
TEST_F(cTabRuleKeysTest, TheMenuKeysSetTheChosenStopsLeaderOrPlaceANewOne) {
    fw::TestHooks::Scope hooks;
    const auto answer = [](const QString& sub, const QString& text) {
        fw::TestHooks::answerPopUp([sub, text](fw::MenuItem& base) -> fw::MenuItem* {
            fw::MenuItem* parent = base.find(sub);
            for (fw::MenuItem* item : parent ? parent->items() : QList<fw::MenuItem*>())
                if (item->text().startsWith(text))
                    return item;
            return nullptr;
        });
    };
    for (const tvtest::MenuKey& menuKey : tvtest::kMenuKeys) {
        SCOPED_TRACE(menuKey.name);
        focusWith(QStringLiteral("1:1 1:2"));
        press({{Qt::Key_Right}});
        answer(QStringLiteral("Tab Leader"), QStringLiteral("\u00B7\u00B7\u00B7"));
        reader.clear();
        press({{menuKey.key, menuKey.modifiers}});
        EXPECT_EQ(paragraphXML(), QStringLiteral("1:1 1:2:\u00B7"));
        EXPECT_EQ(lastNotice(), QStringLiteral("Left tab at 2 in, leader middle dots"));
        EXPECT_EQ(rule->keyStop(), 1);

        focusWith(QString());
        answer(QStringLiteral("Tab Type"), QStringLiteral("Center"));
        press({{menuKey.key, menuKey.modifiers}});
        EXPECT_EQ(paragraphXML(), QStringLiteral("2:0.5"));
        EXPECT_EQ(lastNotice(), QStringLiteral("Center tab at 0.5 in, no leader"));
    }
}

// For a character style the ruler shows no stops and its keys change none.
TEST_F(cTabRuleKeysTest, InScopeCTheKeysChangeNothingAndSaySo) {
    focusWith(QStringLiteral("1:2"));
    rule->TabUpdate(QStringLiteral("c"), nullptr);
    for (const Key& k : {Key{Qt::Key_Insert}, Key{Qt::Key_Delete}, Key{Qt::Key_Right, Qt::ShiftModifier},
                         Key{Qt::Key_Down}, Key{Qt::Key_Menu}}) {
        reader.clear();
        press({k});
        EXPECT_EQ(lastNotice(), QStringLiteral("A character style has no tab stops"));
    }
    EXPECT_EQ(paragraphXML(), QStringLiteral("1:2"));
    EXPECT_EQ(face()->childCount(), 0);
}

// The ruler and the selector stand in the Tab order as the eye reads them,
// above the text: Shift+Tab from the text goes back through the selector
// to the ruler, Tab from the ruler through the selector to the text. A
// click on the ruler leaves the focus in the text.
TEST_F(cTabRuleKeysTest, TabAndShiftTabGoThroughTheRulerAndTheSelector) {
    w->TabSelect()->setVisible(true);
    stops(QStringLiteral("1:2"));
    pane->setFocus(Qt::OtherFocusReason);
    const auto focused = [] { return fw::Control::fromWidget(QApplication::focusWidget())->name(); };
    QStringList back;
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        back << focused();
    }
    EXPECT_EQ(back.join(QLatin1Char(' ')).toStdString(), "CharStylePM TabBar Leader LeaderMinus LeaderTF LeaderPlus TabRule");
    QStringList forward;
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << focused();
    }
    EXPECT_EQ(forward.join(QLatin1Char(' ')).toStdString(),
              "LeaderPlus LeaderTF LeaderMinus Leader TabBar CharStylePM " + pane->name().toStdString());
    EXPECT_TRUE(pane->hasFocus());
    drag(QPoint(217, 9), QPoint(217, 9));
    EXPECT_TRUE(pane->hasFocus());
}

// A paragraph style being defined: the ruler edits a copy of the style's
// stops, and what it changes marks the style changed.
class cTabRuleStyleTest : public cTabRuleTest {
protected:
    void SetUp() override {
        cTabRuleTest::SetUp();
        quote = fw::Ref<FTParagraphStyle>::make(pane->link(), QStringLiteral("Quote"));
        quote->setLeftMargin(0.5);
        auto list = fw::Ref<FTTabStops>::make(pane->link());
        list->decodeXML(QStringLiteral("1:1"));
        quote->setTabStops(list, true);
        quote->setId(pane->getDoc()->newStyleId());
        pane->getDoc()->addParagraphStyle(quote);
        pane->setParagraphStyle(quote->getId());
        w->SplitSet(2);
        panel->SetupParaStyleMenu(QStringLiteral("Quote"));
        panel->setupStyleEditor();
        ASSERT_EQ(rule->mState, QStringLiteral("p"));
        ASSERT_FALSE(panel->UpdatePB->isEnabled());
    }
    int leftMarginX() const { return int(rule->mLeft + rule->mMarginL + rule->mParaMarginL); }

    fw::Ref<FTParagraphStyle> quote;
};

TEST_F(cTabRuleStyleTest, AStopSetOnTheRulerLeavesTheStylesOwnListAlone) {
    const int x = int(std::lround(rule->mLeft + rule->mMarginL + 2.5 * 72 * rule->mScale));
    QTest::mouseClick(rule, Qt::LeftButton, {}, QPoint(x, 9));
    EXPECT_EQ(quote->getTabStops()->encodeXML(), QStringLiteral("1:1"));
    EXPECT_EQ(rule->getTabStops()->encodeXML(), QStringLiteral("1:1 1:2.5"));
    EXPECT_NE(rule->getTabStops().get(), quote->getTabStops().get());
    EXPECT_TRUE(panel->TSDefCB->value());
    EXPECT_TRUE(panel->UpdatePB->isEnabled());
}

// Insert in a paragraph style being defined edits the ruler's copy, which
// marks the style changed, and leaves the style's own list alone.
TEST_F(cTabRuleStyleTest, InsertByTheKeysEditsTheCopyOfTheStyle) {
    tvtest::AssistiveClient reader;
    w->showWindow();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    rule->setFocus(Qt::TabFocusReason);
    QTest::keyClick(rule, Qt::Key_Insert);
    QTest::keyClick(rule, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(rule->getTabStops()->encodeXML(), QStringLiteral("1:1 1:1.63"));
    EXPECT_EQ(quote->getTabStops()->encodeXML(), QStringLiteral("1:1"));
    EXPECT_TRUE(panel->UpdatePB->isEnabled());
    QCoreApplication::processEvents();
    EXPECT_EQ(reader.notices().value(reader.notices().size() - 1), QStringLiteral("Left tab at 1.63 in, no leader"));
}

// The left margin box is ticked already (the style sets it): the release
// still rebuilds the style being defined from the new margin.
TEST_F(cTabRuleStyleTest, AMarginDraggedOnTheRulerChangesTheStyleBeingDefined) {
    ASSERT_TRUE(panel->LeftDefCB->value());
    const int from = leftMarginX();
    QTest::mousePress(rule, Qt::LeftButton, {}, QPoint(from, 12));
    QTest::mouseMove(rule, QPoint(from + 18, 12));
    QTest::mouseMove(rule, QPoint(from + 36, 12));
    QTest::mouseRelease(rule, Qt::LeftButton, {}, QPoint(from + 36, 12));
    EXPECT_EQ(panel->leftTxt->text(), QStringLiteral("72"));
    EXPECT_TRUE(panel->LeftDefCB->value());
    EXPECT_TRUE(panel->UpdatePB->isEnabled());
    EXPECT_DOUBLE_EQ(quote->getLeftMargin(), 0.5);
}

// --- the contextual menu ---------------------------------------------------------------------------

class cTabRuleMenuTest : public cTabRuleTest {
protected:
    // The right button at (x, y) on the ruler, the menu answered by choose;
    // the menu shown, or empty when none was.
    QStringList rightClick(int x, int y, std::function<fw::MenuItem*(fw::MenuItem&)> choose,
                           Qt::MouseButton button = Qt::RightButton, Qt::KeyboardModifiers mods = {}) {
        QStringList shown;
        fw::TestHooks::answerPopUp([&](fw::MenuItem& base) -> fw::MenuItem* {
            shown = outline(base);
            return choose(base);
        });
        if (button == Qt::RightButton) {
            // The window sends the menu's event after the press, as on a screen.
            QTest::mousePress(rule, button, mods, QPoint(x, y));
            QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(x, y), rule->mapToGlobal(QPoint(x, y)));
            QApplication::sendEvent(rule, &menu);
            QTest::mouseRelease(rule, button, mods, QPoint(x, y));
        } else {
            QTest::mouseClick(rule, button, mods, QPoint(x, y));
        }
        if (shown.isEmpty())
            fw::TestHooks::reset();
        return shown;
    }
    static QStringList outline(const fw::MenuItem& menu, const QString& indent = {}) {
        QStringList out;
        for (fw::MenuItem* item : menu.items()) {
            const QString tag = item->tag().isValid() ? QStringLiteral(" [") + item->tag().toString() + "]" : QString();
            out << indent + item->text() + tag;
            if (item->count())
                out << outline(*item, indent + QStringLiteral("  "));
        }
        return out;
    }
    static std::function<fw::MenuItem*(fw::MenuItem&)> pick(const QString& sub, const QString& text) {
        return [sub, text](fw::MenuItem& base) -> fw::MenuItem* {
            fw::MenuItem* parent = sub.isEmpty() ? &base : base.find(sub);
            for (fw::MenuItem* item : parent ? parent->items() : QList<fw::MenuItem*>())
                if (item->text() == text)
                    return item;
            return nullptr;
        };
    }
    std::int64_t addCharacterStyle(const QString& name, std::int64_t id) {
        auto s = fw::Ref<FTCharacterStyle>::make(pane->link(), name);
        s->setId(id);
        pane->getDoc()->addCharacterStyle(s);
        return id;
    }

    fw::TestHooks::Scope hooks;
};

TEST_F(cTabRuleMenuTest, OverAnEmptyPlaceTheMenuOffersEveryChoice) {
    stops(QString());
    addCharacterStyle(QStringLiteral("beta"), 2);
    addCharacterStyle(QStringLiteral("Alpha"), 9);
    const QStringList shown = rightClick(300, 9, [](fw::MenuItem&) { return nullptr; });
    QStringList expected{"Clear all [Clear]", "-", "Tab Type", "  Left [Type]", "  Center [Type]", "  Right [Type]",
                         "  Decimal [Type]", "Tab Leader", "  None [L]", "  -"};
    EXPECT_EQ(shown.mid(0, expected.size()), expected);
    const qsizetype line = shown.indexOf(QStringLiteral("Line Type"));
    ASSERT_GT(line, 0);
    EXPECT_EQ(shown[line - 1], QStringLiteral("-"));
    EXPECT_EQ(shown.mid(line, 7), (QStringList{"Line Type", "  Bar [Bar]", "  Rule Left [Bar]", "  Rule Right [Bar]",
                                              "  Box Left [Bar]", "  Box Right [Bar]", "-"}));
    EXPECT_EQ(shown.mid(line + 7), (QStringList{"Style", "  None [S-1]", "  -", "  Alpha [S9]", "  beta [S2]"}));
    EXPECT_EQ(shown.filter(QStringLiteral("[L.]")).size(), 1);
}

TEST_F(cTabRuleMenuTest, OverABarNoLeaderAndOverAMarkerNoMenu) {
    stops(QStringLiteral("5:2"));
    EXPECT_TRUE(rightClick(217, 9, [](fw::MenuItem&) { return nullptr; }).filter(QStringLiteral("Tab Leader")).isEmpty());
    stops(QStringLiteral("1:2"));
    EXPECT_FALSE(rightClick(217, 9, [](fw::MenuItem&) { return nullptr; }).filter(QStringLiteral("Tab Leader")).isEmpty());
    EXPECT_TRUE(rightClick(73, 12, [](fw::MenuItem&) { return nullptr; }).isEmpty());
    EXPECT_TRUE(rightClick(73, 3, [](fw::MenuItem&) { return nullptr; }).isEmpty());
    // The menu acts on the place clicked, whatever the last hover found.
    move(217, 9);
    EXPECT_TRUE(rightClick(73, 12, [](fw::MenuItem&) { return nullptr; }).isEmpty());
}

TEST_F(cTabRuleMenuTest, AChoiceSetsAStopOrChangesTheOneUnderThePointer) {
    addCharacterStyle(QStringLiteral("Lead"), 4);
    const struct {
        QString before;
        int x;
        QString sub, text;
        QString after;
        QString undo;
    } cases[] = {
        {"", 200, "Tab Type", "Center", "2:1.76", "Tab Stop Insert"},
        {"1:2:.", 217, "Tab Type", "Right", "3:2:.", "Tab Stop Change"},
        {"1:2::4", 217, "Style", "None", "1:2", "Tab Stop Change"},
        {"1:2", 217, "Line Type", "Box Left", "5:2:bl", "Tab Stop Change"},
        {"1:2", 217, "Tab Leader", "\u00B7\u00B7\u00B7", "1:2:\u00B7", "Tab Stop Change"},
        {"1:1 3:2", 300, "", "Clear all", "", "Tab Stop Clear All"},
        // A style chosen over an empty place goes to the new stop.
        {"", 200, "Style", "Lead", "1:1.76::4", "Tab Stop Insert"},
    };
    for (const auto& c : cases) {
        stops(c.before);
        const int steps = int(pane->undoNames().size());
        fw::MenuItem* chosen = nullptr;
        rightClick(c.x, 9, [&](fw::MenuItem& base) {
            fw::MenuItem* parent = c.sub.isEmpty() ? &base : base.find(c.sub);
            for (fw::MenuItem* item : parent ? parent->items() : QList<fw::MenuItem*>())
                if (!chosen && item->text().startsWith(c.text))
                    chosen = item;
            return chosen;
        });
        ASSERT_TRUE(chosen) << c.text.toStdString();
        EXPECT_EQ(paragraphXML(), c.after) << c.text.toStdString();
        EXPECT_EQ(pane->undoNames().size(), steps + 1) << c.text.toStdString();
        EXPECT_EQ(pane->undoNames().last(), c.undo) << c.text.toStdString();
        EXPECT_EQ(rule->mHit, 0);
    }
}

TEST_F(cTabRuleMenuTest, CtrlWithTheLeftButtonIsAContextualClick) {
    stops(QString());
    const QStringList shown = rightClick(200, 9, pick(QStringLiteral("Tab Type"), QStringLiteral("Decimal")),
                                         Qt::LeftButton, Qt::ControlModifier);
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(paragraphXML(), QStringLiteral("4:1.76"));
}

TEST_F(cTabRuleMenuTest, InScopeCTheMenuChangesNothing) {
    stops(QStringLiteral("1:2"));
    rule->TabUpdate(QStringLiteral("c"), nullptr);
    rightClick(300, 9, pick(QString(), QStringLiteral("Clear all")));
    rightClick(217, 9, pick(QStringLiteral("Tab Type"), QStringLiteral("Right")));
    EXPECT_EQ(paragraphXML(), QStringLiteral("1:2"));
}

} // namespace
