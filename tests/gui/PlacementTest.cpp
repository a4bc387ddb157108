// Where new document windows go: staggered inside the screen's available
// area, never running off it, and back where they were after being hidden.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "GuiTestSupport.h"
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
