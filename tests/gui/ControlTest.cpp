/*
 * Checks how a control's events reach their handlers, where an exception thrown by a handler ends
 * up, and how anchors place controls when the window or parent changes size. Plain supplies events
 * with three kinds of result, and ArrayWindow binds three controls of one name to a single method.
 * The anchor tests build a window, resize it or a parent control, and compare bounds in window
 * coordinates.
 */
#include <gtest/gtest.h>

#include "framework/gui/Control.h"
#include "GuiTestSupport.h"
#include "framework/gui/Window.h"

namespace {

using guitest::ReportCatcher;

class Plain : public fw::Control {
public:
    using fw::Control::Control;
    fw::Event<bool(int, int)> MouseDown{this};
    fw::Event<QString()> Label{this};
    fw::Event<void()> Action{this};
};

class ArrayWindow : public fw::Window {
public:
    ArrayWindow() : fw::Window(fw::WindowKind::Document, 300, 200) {
        for (int i = 0; i < 3; ++i) {
            auto* c = add<Plain>(QStringLiteral("AKC"), 10 + 30 * i, 10, 20, 20);
            // The index is all that tells the three controls apart, since they share the name AKC.
            c->setIndex(i);
            bind(c->MouseDown, &ArrayWindow::AKC_MouseDown);
        }
    }
    // Takes the index ahead of the event's own two arguments. Answering true for index 1 alone
    // shows that the result travels back to whoever raised the event.
    bool AKC_MouseDown(int index, int x, int y) {
        last = {index, x, y};
        return index == 1;
    }
    std::tuple<int, int, int> last{-1, -1, -1};
};

TEST(EventTest, UnboundEventAnswersTheDefaultOfItsType) {
    Plain p(nullptr, QStringLiteral("P"));
    EXPECT_FALSE(p.MouseDown(1, 2));
    EXPECT_EQ(p.Label(), QString());
    p.Action();   // nothing happens, nothing throws
    EXPECT_FALSE(p.Action.isBound());
}

TEST(EventTest, AnIndexedHandlerReceivesTheControlsIndex) {
    auto* w = new ArrayWindow;
    // Found although the control was added as "AKC": names are compared without regard to case.
    auto* second = static_cast<Plain*>(w->findControl(QStringLiteral("akc"), 1));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->MouseDown(4, 5));
    EXPECT_EQ(w->last, std::make_tuple(1, 4, 5));
    auto* third = static_cast<Plain*>(w->findControl(QStringLiteral("AKC"), 2));
    EXPECT_FALSE(third->MouseDown(0, 0));
    EXPECT_EQ(std::get<0>(w->last), 2);
    delete w;
}

TEST(EventTest, DispatchReportsAnExceptionInsteadOfPassingItToQt) {
    ReportCatcher catcher;
    fw::dispatch([] { throw fw::IOException(QStringLiteral("disk gone")); });
    ASSERT_EQ(catcher.messages.size(), 1);
    EXPECT_EQ(catcher.messages[0], QStringLiteral("disk gone"));
}

TEST(EventTest, FromCodeCarriesAHandlersExceptionAcrossQtToTheCaller) {
    ReportCatcher catcher;
    // The inner dispatch stands for Qt raising our event during a setter.
    auto setter = [] { fw::dispatch([] { throw fw::OutOfBoundsException(QStringLiteral("row 9")); }); };
    // The exception arrives with its own type, not as a general one, so a caller can catch it
    // selectively.
    EXPECT_THROW(fw::fromCode(setter), fw::OutOfBoundsException);
    EXPECT_TRUE(catcher.messages.isEmpty());
    // Outside a code scope the same dispatch reports.
    setter();
    EXPECT_EQ(catcher.messages.size(), 1);
}

struct AnchorRow {
    const char* name;
    int anchors;
    QRect after;   // bounds after the content grows from 300×200 to 400×260
};

TEST(AnchorTest, ControlsKeepTheirDistancesToAnchoredEdges) {
    const AnchorRow rows[] = {
        {"left top", fw::AnchorLeft | fw::AnchorTop, QRect(20, 30, 100, 40)},
        {"right only moves", fw::AnchorRight | fw::AnchorTop, QRect(120, 30, 100, 40)},
        {"left and right stretch", fw::AnchorLeft | fw::AnchorRight | fw::AnchorTop, QRect(20, 30, 200, 40)},
        {"bottom only moves", fw::AnchorLeft | fw::AnchorBottom, QRect(20, 90, 100, 40)},
        {"all four stretch", fw::AnchorAll, QRect(20, 30, 200, 100)},
    };
    for (const AnchorRow& row : rows) {
        SCOPED_TRACE(row.name);
        auto* w = new fw::Window(fw::WindowKind::Document, 300, 200);
        auto* c = w->add<Plain>(QStringLiteral("C"), 20, 30, 100, 40);
        c->setAnchors(row.anchors);
        // The content grows by 100 × 60. Anchored right only, left goes from 20 to 120; left and
        // right, the width from 100 to 200; bottom only, top from 30 to 90; all four, the height
        // also from 40 to 100.
        w->setContentSize(400, 260);
        EXPECT_EQ(c->bounds(), row.after);
        delete w;
    }
}

TEST(AnchorTest, ChildrenOfAControlUseWindowCoordinatesAndFollowTheirParent) {
    auto* w = new fw::Window(fw::WindowKind::Document, 300, 200);
    auto* box = w->add<Plain>(QStringLiteral("Box"), 50, 40, 200, 120);
    auto* inner = w->add<Plain>(box, QStringLiteral("Inner"), 60, 50, 30, 20);
    EXPECT_EQ(inner->bounds(), QRect(60, 50, 30, 20));
    EXPECT_EQ(inner->geometry().topLeft(), QPoint(10, 10));   // Qt's own, parent-relative
    EXPECT_EQ(inner->parentControl(), box);
    EXPECT_EQ(inner->trueWindow(), w);
    // The box moves by 20 and takes the child along, from 60 to 80 in window coordinates.
    box->setLeft(70);
    EXPECT_EQ(inner->left(), 80);
    inner->setAnchors(fw::AnchorAll);
    // From 200 to 240: the child keeps its distance to both sides, so its width goes from 30 to
    // 70.
    box->setWidth(240);   // the child stretches with its parent
    EXPECT_EQ(inner->width(), 70);
    delete w;
}

} // namespace
