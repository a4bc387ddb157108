/*
 * Drives a splitter bar by calling its mouse handlers directly and checks where it stops, which
 * neighbours it resizes, its cursor and its grip. The fixture sets a bar 6 wide at left 200 in a
 * window of 600 × 400, with controls placed to meet or miss the conditions for following it. A
 * drag is measured from the point of the last press, so a press has to come first.
 */
#include "text/ui/Splitter.h"

#include <gtest/gtest.h>

#include <QImage>

#include "framework/gui/Canvas.h"
#include "framework/core/Graphics.h"
#include "framework/gui/GroupBox.h"
#include "framework/gui/Window.h"
#include "util/ui/CursorU.h"

namespace {

class SplitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = new fw::Window(fw::WindowKind::Document, 600, 400);
        bar = window->add<tv::Splitter>(QStringLiteral("Bar"), 200, 50, 6, 300);
        bar->Minimum = 100;
        bar->Maximum = 150;
        // The left pane ends at 200 where the bar begins, and the right pane begins at 206 where
        // it ends. The tall canvas starts at 40, above the bar's top of 50, and so must stay put.
        leftPane = window->add<fw::Canvas>(QStringLiteral("L"), 10, 50, 190, 300);
        sameLeft = window->add<fw::Canvas>(QStringLiteral("S"), 200, 60, 20, 20);
        rightPane = window->add<fw::Canvas>(QStringLiteral("R"), 206, 60, 300, 290);
        tooTall = window->add<fw::Canvas>(QStringLiteral("T"), 300, 40, 50, 100);
        box = window->add<fw::GroupBox>(QStringLiteral("G"), 400, 360, 150, 35);
    }
    void TearDown() override { delete window; }

    // Presses at (3, 10) and drags to x.
    void dragTo(int x) {
        EXPECT_TRUE(bar->Event_MouseDown(3, 10));
        bar->Event_MouseDrag(x, 10);
    }

    fw::Window* window = nullptr;
    tv::Splitter* bar = nullptr;
    fw::Canvas* leftPane = nullptr;
    fw::Canvas* sameLeft = nullptr;
    fw::Canvas* rightPane = nullptr;
    fw::Canvas* tooTall = nullptr;
    fw::GroupBox* box = nullptr;
};

TEST_F(SplitterTest, DragIsClampedByMinimumAndMaximum) {
    struct Row {
        const char* name;
        int x;
        int left;
    };
    // Minimum bounds the bar's left, Maximum the gap to its right: 600 − 150 − 6 = 444. The free
    // move is 53 − 3 = 50, from 200 to 250.
    const Row rows[] = {
        {"far left stops at Minimum", -150, 100},
        {"far right leaves Maximum to the window edge", 400, 444},
        {"free move", 53, 250},
        {"at the press point nothing moves", 3, 200},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        bar->setLeft(200);
        dragTo(r.x);
        EXPECT_EQ(bar->left(), r.left);
    }
}

TEST_F(SplitterTest, NeighboursWithinTheBarsExtentFollow) {
    auto* inner = new fw::Canvas(box, QStringLiteral("Inner"));
    inner->setBounds(410, 60, 30, 20);   // beside the bar but in another container
    const QRect innerBefore = inner->bounds();
    const QRect tallBefore = tooTall->bounds();
    dragTo(53);   // delta 50
    EXPECT_EQ(bar->left(), 250);
    EXPECT_EQ(leftPane->bounds(), QRect(10, 50, 240, 300));
    EXPECT_EQ(sameLeft->bounds(), QRect(200, 60, 70, 20));   // same Left as the bar: widens
    // The left edge moves by 50 and the width shrinks by 50, so the right edge stays at 506.
    EXPECT_EQ(rightPane->bounds(), QRect(256, 60, 250, 290));
    EXPECT_EQ(tooTall->bounds(), tallBefore);
    EXPECT_EQ(inner->bounds(), innerBefore);
}

TEST_F(SplitterTest, TooSmallAWindowLetsTheGapWin) {
    bar->Minimum = 500;
    dragTo(3);
    // Minimum 500 and a gap of 150 can't both be kept in 600. The gap is, which puts the bar's
    // left at 444, below Minimum.
    EXPECT_EQ(bar->left() + bar->width(), 600 - 150);
}

TEST_F(SplitterTest, OrientationAndCursor) {
    const QImage h = tv::CursorU::SplitterH().pixmap().toImage();
    const QImage v = tv::CursorU::SplitterV().pixmap().toImage();
    bar->PickCursor();
    EXPECT_TRUE(bar->IsVertical());
    EXPECT_EQ(bar->cursor().pixmap().toImage(), v);
    bar->setBounds(2, 4, 32, 32);   // square: horizontal
    bar->Event_MouseEnter();
    EXPECT_FALSE(bar->IsVertical());
    EXPECT_EQ(bar->cursor().pixmap().toImage(), h);

    bar->setBounds(0, 100, 600, 6);
    bar->Minimum = bar->Maximum = 0;
    EXPECT_TRUE(bar->Event_MouseDown(10, 3));
    bar->Event_MouseDrag(10, -20);
    // From the press at 3 to −20 is −23, so the top goes from 100 to 77.
    EXPECT_EQ(bar->top(), 77);
    bar->Event_MouseDrag(10, -500);
    EXPECT_EQ(bar->top(), 0);
}

TEST_F(SplitterTest, GripDots) {
    struct Row {
        const char* name;
        QSize size;
        QList<QPoint> dark;
    };
    const Row rows[] = {
        {"vertical 10 × 100", {10, 100}, {{5, 42}, {5, 46}, {5, 50}, {5, 54}, {5, 58}}},
        {"vertical 7 wide", {7, 100}, {{3, 42}, {3, 46}, {3, 50}, {3, 54}, {3, 58}}},
        {"horizontal", {40, 9}, {{12, 4}, {16, 4}, {20, 4}, {24, 4}, {28, 4}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        bar->setBounds(0, 0, r.size.width(), r.size.height());
        // Two pixels larger each way than the bar, so that dots painted past its edge are counted
        // too.
        QImage img(r.size + QSize(2, 2), QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        {
            fw::Graphics g(&img);
            bar->DrawGrip(g);
        }
        int coloured = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                coloured += img.pixelColor(x, y).alpha() > 0;
        // Five dark pixels and five white ones, each white one a step right and down of its dark
        // one. With all ten places checked below, nothing else can have been painted.
        EXPECT_EQ(coloured, 10);
        for (const QPoint& p : r.dark) {
            EXPECT_EQ(img.pixelColor(p), QColor(51, 51, 51)) << p.x() << "," << p.y();
            EXPECT_EQ(img.pixelColor(p + QPoint(1, 1)), QColor(Qt::white));
        }
    }
}

} // namespace
