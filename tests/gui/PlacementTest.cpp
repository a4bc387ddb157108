// Where new document windows go: staggered inside the screen's available
// area, never running off it, and back where they were after being hidden.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QScreen>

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
        auto* w = new fw::Window(fw::WindowKind::Document, r.least.width(), r.least.height());
        if (r.resizable)
            w->setMinSize(r.least.width(), r.least.height());
        w->setResizable(r.resizable);
        auto* first = new QLineEdit(w->content());
        first->setGeometry(4, 4, 100, 22);
        auto* last = new QLineEdit(w->content());
        last->setGeometry(r.least.width() - 104, r.least.height() - 26, 100, 22);
        w->showWindow();
        QApplication::processEvents();
        // The window fits the area with room for a frame; its content keeps its size.
        EXPECT_LE(w->minimumHeight() + fw::kFrameRoom.height(), 400);
        EXPECT_LE(w->height() + fw::kFrameRoom.height(), 400);
        EXPECT_LE(w->width() + fw::kFrameRoom.width(), 640);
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
