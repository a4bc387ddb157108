/*
 * Checks the shared cursor objects and the call that puts them on a target. A table pairs the
 * functions that make the cursors with their codes and hot spots, and the first tests walk it
 * through ForCode, comparing addresses because one object serves all calls. The fixture then
 * passes codes to CursorSet with a control, a window, a pane that stores the cursor itself, and no
 * target at all. In that last case the cursor belongs to the application and outlives a test
 * unless it is cleared.
 */
#include "util/ui/CursorU.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include "framework/gui/Canvas.h"
#include "framework/gui/Window.h"
#include "util/GeneralU.h"
#include "util/ui/GeneralUCursors.h"

namespace {

using Maker = const QCursor& (*)();

// Holds the function and not the cursor, because the table is filled before main runs and a bitmap
// cursor needs the GUI application to exist first.
struct Row {
    int code;   // -1: none
    Maker cursor;
    QPoint hot;
};

// The codes have gaps at 4, 5, 11 and 16 to 19, and the test of unassigned codes lists the same
// numbers, so a new cursor in a gap changes both places. Hot spots are not shared by similar
// shapes: ArrowR has {9, 7} but NegArrowR {6, 7}.
const Row kCursors[] = {
    {0, &tv::CursorU::Normal, {0, 0}},          {1, &tv::CursorU::NormalPM, {0, 0}},
    {2, &tv::CursorU::Hand, {6, 3}},            {3, &tv::CursorU::HandPM, {6, 3}},
    {6, &tv::CursorU::TopLeft, {8, 8}},         {7, &tv::CursorU::TopRight, {7, 8}},
    {8, &tv::CursorU::BotLeft, {8, 7}},         {9, &tv::CursorU::BotRight, {7, 7}},
    {10, &tv::CursorU::Button, {7, 7}},         {12, &tv::CursorU::Star, {7, 7}},
    {13, &tv::CursorU::X, {7, 7}},              {14, &tv::CursorU::BigStar, {7, 7}},
    {15, &tv::CursorU::Blob, {7, 7}},           {20, &tv::CursorU::Line, {6, 3}},
    {21, &tv::CursorU::NegLine, {7, 7}},        {22, &tv::CursorU::ArrowR, {9, 7}},
    {23, &tv::CursorU::NegArrowR, {6, 7}},      {24, &tv::CursorU::ArrowL, {9, 7}},
    {25, &tv::CursorU::NegArrowL, {9, 7}},      {26, &tv::CursorU::DoubArrow, {9, 7}},
    {27, &tv::CursorU::NegDoubArrow, {9, 7}},   {28, &tv::CursorU::Eraze, {7, 7}},
    {29, &tv::CursorU::Arrow2, {7, 7}},         {30, &tv::CursorU::StarPM, {0, 0}},
    {31, &tv::CursorU::DiamondR, {6, 7}},       {32, &tv::CursorU::NegDiamondR, {6, 7}},
    {33, &tv::CursorU::DoubDiamond, {9, 7}},    {34, &tv::CursorU::NegDoubDiamond, {9, 7}},
    {35, &tv::CursorU::Diamond2, {7, 7}},       {36, &tv::CursorU::ArrowR2H, {6, 7}},
    {37, &tv::CursorU::NegArrowR2H, {6, 7}},    {38, &tv::CursorU::DoubArrow2H, {8, 7}},
    {39, &tv::CursorU::NegDoubArrow2H, {9, 7}}, {40, &tv::CursorU::Arrow22H, {7, 7}},
    {41, &tv::CursorU::Line2, {7, 7}},          {42, &tv::CursorU::ButtonMid, {7, 7}},
    {43, &tv::CursorU::ButtonSmall, {7, 7}},    {44, &tv::CursorU::ArrowRThick, {0, 6}},
    {-1, &tv::CursorU::SplitterH, {7, 7}},      {-1, &tv::CursorU::SplitterV, {7, 7}},
};

TEST(CursorUTest, EachCursorIsMadeOnceWithItsHotSpotAndCode) {
    for (const Row& r : kCursors) {
        SCOPED_TRACE(r.code);
        const QCursor& c = r.cursor();
        EXPECT_EQ(&r.cursor(), &c);   // the same object every call
        EXPECT_EQ(c.shape(), Qt::BitmapCursor);
        EXPECT_EQ(c.hotSpot(), r.hot);
        // Rows with -1 are left out, since ForCode answers -1 with null.
        if (r.code >= 0) {
            EXPECT_EQ(tv::CursorU::ForCode(r.code), &c);
        }
    }
    // The splitter cursors have no code.
    for (int code = -5; code <= 50; ++code)
        if (const QCursor* c = tv::CursorU::ForCode(code)) {
            EXPECT_NE(c, &tv::CursorU::SplitterH());
            EXPECT_NE(c, &tv::CursorU::SplitterV());
        }
}

TEST(CursorUTest, UnassignedCodesGiveNoCursor) {
    // Besides the gaps this takes 45, the first number after the last code, and values far
    // outside, which must give null and not read beyond the known cursors.
    for (int code : {4, 5, 11, 16, 17, 18, 19, 45, -1, -100, 1000}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(tv::CursorU::ForCode(code), nullptr);
    }
}

// A canvas that is also a CursorKeeper. CursorSet recognises the second base and stores the cursor
// in itsMouseCursor, leaving the widget's own cursor alone.
class KeeperCanvas : public fw::Canvas, public tv::CursorU::CursorKeeper {
public:
    using fw::Canvas::Canvas;
};

class CursorSetTest : public ::testing::Test {
protected:
    // Clears the application's cursor even when an assertion has ended the test early, so that it
    // does not leak into the next one.
    void TearDown() override { tv::GeneralU::CursorSet(nullptr, -1); }
    // Declared before the canvas and the pane because their initialisers add them to it.
    fw::Window* window = new fw::Window(fw::WindowKind::Document, 200, 100);
    fw::Canvas* canvas = window->add<fw::Canvas>(QStringLiteral("C"), 0, 0, 50, 50);
    KeeperCanvas* pane = window->add<KeeperCanvas>(QStringLiteral("P"), 60, 0, 50, 50);
    ~CursorSetTest() override { delete window; }
};

TEST_F(CursorSetTest, ControlsAndWindowsTakeTheCursorOfTheCode) {
    struct Target {
        const char* name;
        QWidget* widget;
    };
    for (const Target& t : {Target{"control", canvas}, Target{"window", window}}) {
        SCOPED_TRACE(t.name);
        tv::GeneralU::CursorSet(t.widget, 13);
        // A widget without a cursor of its own reports its parent's, so the hot spot alone would
        // not prove that this one was set.
        EXPECT_TRUE(t.widget->testAttribute(Qt::WA_SetCursor));
        EXPECT_EQ(t.widget->cursor().hotSpot(), QPoint(7, 7));
        tv::GeneralU::CursorSet(t.widget, 2);
        EXPECT_EQ(t.widget->cursor().hotSpot(), QPoint(6, 3));
        for (int none : {-1, 4, 45}) {
            // Set again in each round, so that the next call has a cursor to take away.
            tv::GeneralU::CursorSet(t.widget, 2);
            tv::GeneralU::CursorSet(t.widget, none);
            // A window falls back to the arrow, a control to its parent's cursor.
            EXPECT_NE(t.widget->cursor().shape(), Qt::BitmapCursor) << none;
        }
    }
}

TEST_F(CursorSetTest, APaneKeepsTheCursorAndItsControlCursorStays) {
    canvas->setCursor(Qt::IBeamCursor);
    pane->setCursor(Qt::IBeamCursor);
    tv::GeneralU::CursorSet(pane, 13);
    // The pane holds a pointer to the shared cursor and not a copy, so the addresses can be
    // compared, and it must not delete it.
    EXPECT_EQ(pane->itsMouseCursor, &tv::CursorU::X());
    EXPECT_EQ(pane->cursor().shape(), Qt::IBeamCursor);
    tv::GeneralU::CursorSet(pane, -1);
    EXPECT_EQ(pane->itsMouseCursor, nullptr);
}

TEST_F(CursorSetTest, NoTargetIsTheApplicationAndOtherObjectsAreLeftAlone) {
    tv::GeneralU::CursorSet(nullptr, 12);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->hotSpot(), QPoint(7, 7));
    // Code 17 has no cursor, and with no target that removes the one set above. Qt stacks these
    // cursors, so null here also means that just one had been pushed.
    tv::GeneralU::CursorSet(nullptr, 17);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QObject plain;
    EXPECT_NO_THROW(tv::GeneralU::CursorSet(&plain, 13));
}

} // namespace
