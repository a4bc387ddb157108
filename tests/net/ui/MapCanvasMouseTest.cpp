// The canvas's gestures, made with real mouse events: selecting, rubber
// bands, moving nodes with their links, drawing and removing links,
// resizing the open node, double clicks, cursors, long presses.
#include "NetCanvasKit.h"

#include "net/Link.h"
#include "util/ui/CursorU.h"

namespace {

using namespace tv;
using nettest::ThreeNodeNetTest;

class NetMouseTest : public ThreeNodeNetTest {
protected:
    QList<std::int64_t> selection() const {
        return {a->sel, b->sel, c->sel};
    }
};

TEST_F(NetMouseTest, ClicksSelectAsTheModifiersSay) {
    const struct {
        const char* name;
        QList<std::int64_t> before;
        Qt::KeyboardModifiers keys;
        bool onNode;
        QList<std::int64_t> after;
    } rows[] = {
        {"an unselected node alone", {1, 0, 1}, {}, true, {0, 1, 0}},
        {"a selected node keeps the others", {1, 1, 0}, {}, true, {1, 1, 0}},
        {"with Command the second way", {0, 0, 0}, Qt::ControlModifier, true, {0, 2, 0}},
        {"Shift adds", {1, 0, 0}, Qt::ShiftModifier, true, {1, 1, 0}},
        {"Shift takes a selected one away", {1, 1, 0}, Qt::ShiftModifier, true, {1, 0, 0}},
        {"empty space deselects", {1, 1, 1}, {}, false, {0, 0, 0}},
        {"empty space with Shift keeps", {1, 1, 1}, Qt::ShiftModifier, false, {1, 1, 1}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        a->sel = r.before[0];
        b->sel = r.before[1];
        c->sel = r.before[2];
        const QString before = text();
        click(r.onNode ? middle(b) : empty(), r.keys);
        EXPECT_EQ(selection(), r.after);
        // Selecting is no edit.
        EXPECT_EQ(text(), before);
        EXPECT_TRUE(canvas->UndoData.isEmpty());
    }
}

TEST_F(NetMouseTest, ARubberBandSelectsWhatLiesWhollyInside) {
    const QPoint from(5, 5);
    // Around Alpha and Gamma, half over Beta.
    const QPoint to(int(b->left + 5 - canvas->oriX), int(c->top + c->height + 10 - canvas->oriY));
    drag(from, to);
    EXPECT_EQ(selection(), QList<std::int64_t>({1, 0, 1}));
    EXPECT_EQ(net->TempRect.active, 0);
    // With Option the second way, added to what is selected.
    a->sel = 0;
    c->sel = 0;
    b->sel = 1;
    drag(from, to, Qt::AltModifier);
    EXPECT_EQ(selection(), QList<std::int64_t>({2, 1, 2}));
    EXPECT_FALSE(net->mPrinter);
}

TEST_F(NetMouseTest, DraggingMovesTheSelectionWithItsLinksAsOneStep) {
    a->sel = 1;
    b->sel = 1;
    const QString before = text();
    const std::int64_t ax = a->left - c->left, bx = b->left - c->left;
    drag(middle(a), middle(a) + QPoint(50, 20), {}, 10);
    // Both moved by the drag; Gamma stayed.
    EXPECT_EQ(a->left - c->left, ax + 50);
    EXPECT_EQ(b->left - c->left, bx + 50);
    // The link between the two moved with them, end for end.
    EXPECT_EQ(net->Links[0]->startNode.get(), a.get());
    ASSERT_EQ(canvas->UndoData.size(), 1);
    EXPECT_EQ(canvas->UndoName(), QStringLiteral("Drag"));
    EXPECT_TRUE(net->XChanged);
    canvas->Undo();
    EXPECT_EQ(text(), before);
}

TEST_F(NetMouseTest, DraggingPastTheLeftEdgeNormalisesAtTheRelease) {
    a->sel = 1;
    const std::int64_t oriX = canvas->oriX;
    const QPoint shown = middle(a);
    // Alpha and Gamma stand at the net's left edge; Alpha goes 30 further left.
    drag(middle(a), middle(a) - QPoint(30, 0));
    EXPECT_EQ(std::min({a->left, b->left, c->left}), 4);
    EXPECT_EQ(a->left, 4);
    EXPECT_EQ(c->left, 34);
    EXPECT_EQ(canvas->oriX, oriX + 30);
    EXPECT_EQ(middle(a), shown - QPoint(30, 0));
    // Undo gives back the positions and the origin of the drag's start.
    canvas->Undo();
    EXPECT_EQ(canvas->oriX, oriX);
}

TEST_F(NetMouseTest, BandsDrawAndRemoveLinks) {
    window->CurrLink = 0;
    const QString before = text();
    // From Gamma's right band onto Beta: a link Gamma → Beta.
    drag(rightBand(c), middle(b));
    ASSERT_EQ(net->Links.count(), 2);
    EXPECT_EQ(net->Links[1]->startNode.get(), c.get());
    EXPECT_EQ(net->Links[1]->endNode.get(), b.get());
    EXPECT_EQ(canvas->UndoName(), QStringLiteral("Change Links"));
    EXPECT_EQ(net->TempRect.active, 0);
    // From Beta's left band onto Alpha: the link between them goes.
    drag(leftBand(b), middle(a));
    ASSERT_EQ(net->Links.count(), 1);
    EXPECT_EQ(net->Links[0]->startNode.get(), c.get());
    EXPECT_EQ(canvas->UndoData.size(), 2);
    // Released on empty space or on the start node: no change, no step.
    drag(rightBand(a), empty());
    drag(rightBand(a), middle(a) + QPoint(-5, 0));
    EXPECT_EQ(canvas->UndoData.size(), 2);
    canvas->Undo();
    canvas->Undo();
    EXPECT_EQ(text(), before);
}

// The left band takes a link away: dragged onto a node it is not linked
// to, it changes nothing, and so leaves no undo step and no changed mark.
TEST_F(NetMouseTest, ALeftBandDragOntoANodeWithoutALinkLeavesNoStep) {
    net->XChanged = false;
    const QString before = text();
    const struct {
        const char* name;
        fw::Ref<Node> from, to;
        Qt::KeyboardModifiers keys;
    } rows[] = {{"Gamma onto Beta", c, b, {}},
                {"Beta onto Gamma", b, c, {}},
                {"Alpha onto Gamma with Shift", a, c, Qt::ShiftModifier}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        drag(leftBand(r.from), middle(r.to), r.keys);
        EXPECT_EQ(net->TempRect.active, 0);
        EXPECT_EQ(net->Links.count(), 1);
        EXPECT_TRUE(canvas->UndoData.isEmpty()) << canvas->UndoName().toStdString();
        EXPECT_FALSE(net->XChanged);
        EXPECT_EQ(text(), before);
    }
    // The same band onto the node it is linked to takes the link away, one step.
    drag(leftBand(a), middle(b));
    EXPECT_EQ(net->Links.count(), 0);
    EXPECT_EQ(canvas->UndoName(), QStringLiteral("Change Links"));
    EXPECT_TRUE(net->XChanged);
}

TEST_F(NetMouseTest, TheLinkLineRunsAlongTheDiagonalOfTheDrag) {
    const struct {
        const char* name;
        QPoint offset;
        std::int64_t active;
    } rows[] = {{"down right", {40, 30}, 2}, {"up left", {-40, -30}, 2}, {"up right", {40, -30}, 3}, {"down left", {-40, 30}, 3}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const QPoint from = rightBand(c);
        hover(from);
        QTest::mousePress(canvas, Qt::LeftButton, {}, from);
        QTest::mouseMove(canvas, from + r.offset);
        EXPECT_EQ(net->TempRect.active, r.active);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, from + r.offset);
        pause();
        EXPECT_EQ(net->TempRect.active, 0);
    }
}

TEST_F(NetMouseTest, ADoubleClickOpensTheNodeAndItsCornersResizeIt) {
    doubleClick(middle(b));
    EXPECT_EQ(canvas->opennode().get(), b.get());
    EXPECT_EQ(b->sel, 3);
    EXPECT_EQ(a->sel, 0);
    // The editors show the node, the label editor last with the focus.
    EXPECT_EQ(window->LabelField()->text(), QStringLiteral("Beta"));
    EXPECT_EQ(window->focusWidget(), window->LabelField()->focusTarget());
    // A press elsewhere closes it.
    click(empty());
    EXPECT_EQ(canvas->opennode(), nullptr);
    EXPECT_EQ(b->sel, 0);

    // Over the open node's band the cursor is a corner; a drag resizes it there.
    doubleClick(middle(b));
    const QString before = text();
    const std::int64_t w = b->width, h = b->height, left = b->left - c->left;
    hover(corner(b));
    EXPECT_EQ(canvas->hitType, 9);
    drag(corner(b), corner(b) + QPoint(30, 20));
    EXPECT_GT(b->width, w);
    EXPECT_GT(b->height, h);
    EXPECT_EQ(b->left - c->left, left);
    EXPECT_EQ(canvas->UndoName(), QStringLiteral("Resize"));
    canvas->Undo();
    EXPECT_EQ(text(), before);
    // The node the undo threw away is no longer open.
    EXPECT_EQ(canvas->opennode(), nullptr);
}

TEST_F(NetMouseTest, TwoPressesWithinTheDoubleClickTimeOpenTheSecondNode) {
    const struct {
        const char* name;
        std::int64_t ticks;
        bool opens;
    } rows[] = {{"32 ticks apart", 32, true}, {"33 ticks apart", 33, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        click(empty());
        hover(empty());
        QTest::mousePress(canvas, Qt::LeftButton, {}, empty());
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, empty());
        pause(r.ticks);
        hover(middle(c));
        QTest::mousePress(canvas, Qt::LeftButton, {}, middle(c));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, middle(c));
        pause();
        EXPECT_EQ(canvas->opennode() == c, r.opens);
    }
}

TEST_F(NetMouseTest, TheCursorFollowsTheZoneUnderThePointer) {
    const struct {
        const char* name;
        QPoint at;
        std::int64_t code;
    } rows[] = {{"empty space", empty(), 1}, {"middle", middle(a), 3}, {"left band", leftBand(a), 28},
                {"right band", rightBand(a), 44}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        hover(r.at);
        EXPECT_EQ(canvas->hitType, r.code);
        EXPECT_EQ(canvas->cursor().pixmap().toImage(), CursorU::ForCode(int(r.code))->pixmap().toImage());
    }
}

TEST_F(NetMouseTest, AContextClickSelectsTheNodeAndDismissingTheMenuChangesNothing) {
    const QString before = text();
    contextMenu(middle(c), QString());
    EXPECT_EQ(c->sel, 1);
    EXPECT_EQ(text(), before);
    EXPECT_TRUE(canvas->UndoData.isEmpty());
    // The next press without a move is dropped.
    EXPECT_TRUE(canvas->mDiscardClick);
    QTest::mousePress(canvas, Qt::LeftButton, {}, empty());
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, empty());
    EXPECT_EQ(c->sel, 1);
    EXPECT_FALSE(canvas->mDiscardClick);
}

} // namespace
