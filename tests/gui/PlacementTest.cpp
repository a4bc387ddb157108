// Where new document windows go: staggered inside the screen's available
// area, never running off it, and back where they were after being hidden.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "GuiTestSupport.h"
#include "support/Soon.h"
#include "framework/gui/ScreenFit.h"
#include "framework/gui/Window.h"

namespace {

QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

fw::Window* shown(int width, int height) {
    auto* w = new fw::Window(fw::WindowKind::Document, width, height);
    w->showWindow();
    return w;
}

TEST(PlacementTest, NewDocumentWindowsAreStaggeredInsideTheScreen) {
    fw::Window* first = shown(300, 200);
    fw::Window* second = shown(300, 200);
    fw::Window* third = shown(300, 200);
    EXPECT_EQ(second->pos(), first->pos() + QPoint(20, 20));
    EXPECT_EQ(third->pos(), second->pos() + QPoint(20, 20));
    for (fw::Window* w : {first, second, third})
        EXPECT_TRUE(area().contains(w->frameGeometry())) << w->frameGeometry().x();
    delete third;
    delete second;
    delete first;
}

TEST(PlacementTest, WhatWouldStickOutStartsAtTheEdgeAndTooLargeIsCut) {
    const QRect a = area();
    auto* corner = new fw::Window(fw::WindowKind::Document, 200, 150);
    corner->setBounds(a.right() - 210, a.bottom() - 160, 200, 150);
    corner->showWindow();
    fw::Window* next = shown(300, 200);   // 20 right and below would leave the area
    EXPECT_EQ(next->pos(), a.topLeft());
    fw::Window* huge = shown(a.width() + 500, a.height() + 500);
    EXPECT_TRUE(a.contains(huge->frameGeometry()));
    EXPECT_GT(huge->width(), a.width() - 100);   // cut to the area, not shrunk further
    delete huge;
    delete next;
    delete corner;
}

TEST(PlacementTest, AHiddenWindowComesBackWhereItWas) {
    fw::Window* w = shown(300, 200);
    w->move(w->pos() + QPoint(33, 17));
    const QPoint at = w->pos();
    delete shown(100, 100);
    w->hideWindow();
    w->showWindow();
    EXPECT_EQ(w->pos(), at);
    delete w;
}

TEST(PlacementTest, DialogsHaveNoMinimiseOrMaximiseBox) {
    auto* dialog = new fw::Window(fw::WindowKind::Modal, 200, 100);
    dialog->show();
    EXPECT_FALSE(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    delete dialog;
}

} // namespace

namespace {

// A screen of 640 × 400 for the windows (1280 × 800 at a scale of 2).
class SmallScreenPlacement : public ::testing::Test {
protected:
    void SetUp() override {
        fw::gScreens = [] { return QList<fw::ScreenArea>{{QRect(0, 0, 640, 400), QRect(0, 0, 640, 400)}}; };
    }
    void TearDown() override { fw::gScreens = nullptr; }
    // The room the window's frame takes: its own once it has one, else the
    // room kept for one.
    static QSize frameOf(const fw::Window& w) {
        const QSize frame = w.frameGeometry().size() - w.size();
        return w.isVisible() && !frame.isNull() ? frame : fw::kFrameRoom;
    }
    // A window of that least (or fixed) size, not shown yet.
    static fw::Window* sized(bool resizable, QSize least) {
        auto* w = new fw::Window(fw::WindowKind::Document, least.width(), least.height());
        if (resizable)
            w->setMinSize(least.width(), least.height());
        w->setResizable(resizable);
        return w;
    }
    // A field at the far corner of the window's content, and the window shown.
    static QLineEdit* atFarCorner(fw::Window& w, QSize least) {
        auto* field = new QLineEdit(w.content());
        field->setGeometry(least.width() - 104, least.height() - 26, 100, 22);
        w.showWindow();
        QApplication::processEvents();
        return field;
    }
};

// Fault: a window's least size held it taller than the screen, and what
// stood at its bottom could not be reached.
TEST_F(SmallScreenPlacement, AWindowLargerThanTheScreenScrollsItsContentToEveryField) {
    const struct {
        const char* name;
        bool resizable;
        QSize least;
    } rows[] = {{"least size", true, {600, 457}}, {"fixed size", false, {340, 424}}, {"wide and fixed", false, {800, 300}}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto* w = sized(r.resizable, r.least);
        auto* first = new QLineEdit(w->content());
        first->setGeometry(4, 4, 100, 22);
        auto* last = atFarCorner(*w, r.least);
        // The window fits the area with its frame; its content keeps its size.
        EXPECT_LE(w->minimumHeight() + frameOf(*w).height(), 400);
        EXPECT_LE(w->height() + frameOf(*w).height(), 400);
        EXPECT_LE(w->width() + frameOf(*w).width(), 640);
        EXPECT_TRUE(w->contentScrolls());
        EXPECT_EQ(QSize(w->contentWidth(), w->contentHeight()), r.least);
        // Tab takes the focus to the last field, and the content scrolls to it.
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Tab);
        ASSERT_SOON(last->hasFocus());
        // Where the caret stands (its left end) shows, the whole height of the field.
        EXPECT_SOON_EQ(last->visibleRegion().boundingRect().topLeft(), QPoint(0, 0));
        EXPECT_EQ(last->visibleRegion().boundingRect().height(), last->height());
        delete w;
    }
}

// Fault: a window taller than the screen kept its width, its scroll bar
// took the right edge of the content, and the content scrolled across as
// well, cutting the buttons at that edge, though the screen had room.
TEST_F(SmallScreenPlacement, AWindowScrollsOnlyWhereTheScreenIsTooSmall) {
    const struct {
        const char* name;
        bool resizable;
        QSize least;
        bool across, down;
    } rows[] = {{"taller, resizable", true, {610, 500}, false, true},
                {"taller, fixed", false, {340, 424}, false, true},
                {"wider, fixed", false, {800, 300}, true, false},
                {"taller and as wide as the area", false, {632, 424}, true, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto* w = sized(r.resizable, r.least);
        auto* corner = atFarCorner(*w, r.least);
        EXPECT_LE(w->width() + frameOf(*w).width(), 640);
        EXPECT_LE(w->height() + frameOf(*w).height(), 400);
        EXPECT_EQ(QSize(w->contentWidth(), w->contentHeight()), r.least);
        const auto* view = w->content()->parentWidget();
        ASSERT_NE(view, w);
        EXPECT_EQ(w->contentWidth() > view->width(), r.across);
        EXPECT_EQ(w->contentHeight() > view->height(), r.down);
        // The field at the far corner shows whole along an axis that does not scroll.
        const QRect shown(corner->mapTo(view, QPoint(0, 0)), corner->size());
        if (!r.across) {
            EXPECT_LE(shown.right(), view->width() - 1);
        }
        if (!r.down) {
            EXPECT_LE(shown.bottom(), view->height() - 1);
        }
        delete w;
    }
}

TEST(ScreenFit, TheBarOfOneAxisComesOutOfTheRoomOfTheOther) {
    const struct {
        const char* name;
        QSize least, room, allowed;
    } rows[] = {{"fits: as it is", {300, 200}, {632, 340}, {300, 200}},
                {"taller: the bar's width added", {340, 424}, {632, 340}, {354, 340}},
                {"wider: the bar's height added", {800, 300}, {632, 340}, {632, 314}},
                {"taller, the bar's width only as far as the room", {625, 424}, {632, 340}, {632, 340}},
                {"larger both ways: the room", {900, 900}, {632, 340}, {632, 340}},
                {"as wide as the room and taller: the room", {632, 424}, {632, 340}, {632, 340}}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(fw::leastWithinRoom(r.least, r.room, 14), r.allowed);
    }
}

// Fault: a dialog of Qt's whose layout holds it to its own size (the colour
// dialog's does), taller than the screen, kept that size as its most once
// its content moved into the scroll area: the bar's width came out of the
// content, which scrolled across too, though the screen had room for it.
TEST_F(SmallScreenPlacement, ADialogTooTallScrollsDownOnlyWhateverItsLayoutHoldsItTo) {
    const struct {
        const char* name;
        QLayout::SizeConstraint constraint;
    } rows[] = {{"held to its size by its layout", QLayout::SetFixedSize},
                {"free", QLayout::SetDefaultConstraint}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        layout->setSizeConstraint(r.constraint);
        auto* content = new QWidget;
        content->setFixedSize(500, 600);
        layout->addWidget(content);
        layout->addWidget(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
        {
            const fw::DialogsFitScreen fit;
            dialog.show();
        }
        const auto* scroller = dialog.findChild<QScrollArea*>(QStringLiteral("fwDialogScroller"));
        ASSERT_NE(scroller, nullptr);
        ASSERT_SOON(scroller->verticalScrollBar()->isVisibleTo(&dialog));
        EXPECT_LE(dialog.width() + fw::kFrameRoom.width(), 640);
        EXPECT_LE(dialog.height() + fw::kFrameRoom.height(), 400);
        EXPECT_GT(scroller->widget()->height(), scroller->viewport()->height());
        EXPECT_LE(scroller->widget()->width(), scroller->viewport()->width());
        EXPECT_FALSE(scroller->horizontalScrollBar()->isVisibleTo(&dialog));
    }
}

// A window that fits keeps its least size and no scroll area.
TEST_F(SmallScreenPlacement, AWindowThatFitsIsAsItWas) {
    auto* w = new fw::Window(fw::WindowKind::Document, 300, 200);
    w->setResizable(false);
    w->showWindow();
    EXPECT_EQ(w->minimumSize(), w->size());
    EXPECT_FALSE(w->contentScrolls());
    EXPECT_EQ(w->content()->parentWidget(), w);
    delete w;
}

} // namespace
