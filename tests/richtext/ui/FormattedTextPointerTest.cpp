// The pointer over the drawn control with real mouse and wheel events: its
// shape over text, links and resize handles, leaving the control, and the
// wheel moving the bars.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTCustom.h"
#include "richtext/items/FTPicture.h"
#include "richtext/undo/FTCUndoManager.h"
#include "tests/richtext/ui/MouseKit.h"

namespace {

using tvtest::MouseKit;

Qt::CursorShape pointerShapeOf(const QWidget* w) {
    return w->testAttribute(Qt::WA_SetCursor) ? w->cursor().shape() : Qt::ArrowCursor;
}

void hoverTo(QWidget* w, QPoint p) {
    QTest::mouseMove(w, p);
    QApplication::processEvents();
}

TEST(FormattedTextPointer, ItsShapeFollowsWhatLiesUnderIt) {
    MouseKit kit(QStringLiteral("linked plain"));
    kit.makeLink(6, QStringLiteral("https://example.org/a"));
    auto* c = kit.control;
    hoverTo(c, kit.at(0, 9));
    EXPECT_EQ(pointerShapeOf(c), Qt::IBeamCursor);
    hoverTo(c, kit.at(0, 3));
    EXPECT_EQ(pointerShapeOf(c), Qt::PointingHandCursor);
    // Leaving drops the control's own shape.
    c->callMouseExit();
    EXPECT_EQ(pointerShapeOf(c), Qt::ArrowCursor);
    // Without the focus the shape stays as it was.
    c->callMouseMove(kit.at(0, 9).x(), kit.at(0, 9).y());
    EXPECT_EQ(pointerShapeOf(c), Qt::IBeamCursor);
    // Losing the focus drops it too, and over a link the pointer stays so.
    c->callLostFocus();
    EXPECT_EQ(pointerShapeOf(c), Qt::ArrowCursor);
    const QPoint link = kit.at(0, 3);
    c->callMouseMove(link.x(), link.y());
    EXPECT_EQ(pointerShapeOf(c), Qt::ArrowCursor);
}

// "ab", a 40 × 20 picture (red, or what make gives) and "cd" in an editable control.
struct PictureKit : MouseKit {
    using Maker = std::function<fw::Ref<tv::FTPicture>(const fw::Ref<tv::FormattedTextInterface>&)>;
    explicit PictureKit(const Maker& make = {}) : MouseKit(QStringLiteral("ab")) {
        control->AllowPictures = true;
        doc()->setInsertionPoint(std::int64_t(0), 2, true);
        if (make) {
            picture = make(control->link());
        } else {
            QImage image(40, 20, QImage::Format_ARGB32);
            image.fill(Qt::red);
            picture = fw::Ref<tv::FTPicture>::make(control->link(), image, true, false);
        }
        doc()->insertPicture(picture);
        doc()->insertString(QStringLiteral("cd"), {});
        refresh();
    }
    // A point on the handle of the picture in resize mode.
    QPoint handle(std::int64_t which) {
        for (int y = 0; y < control->height(); ++y)
            for (int x = 0; x < control->width(); ++x) {
                doc()->findResizeModePicture(x, y);
                if (doc()->getResizeHandle() == which)
                    return QPoint(x, y);
            }
        ADD_FAILURE() << "no handle " << which;
        return {};
    }
    // The middle of the area where a press takes that handle.
    QPoint handleMiddle(std::int64_t which) {
        QPoint sum;
        int n = 0;
        for (int y = 0; y < control->height(); ++y)
            for (int x = 0; x < control->width(); ++x) {
                doc()->findResizeModePicture(x, y);
                if (doc()->getResizeHandle() == which)
                    sum += QPoint(x, y), ++n;
            }
        if (n == 0)
            ADD_FAILURE() << "no handle " << which;
        return n ? sum / n : QPoint();
    }
    // The middle of the picture.
    QPoint body() {
        for (int y = 0; y < control->height(); y += 2)
            for (int x = 0; x < control->width(); x += 2) {
                fw::Ref<tv::FTParagraph> p;
                fw::Ref<tv::FTPicture> found;
                if (doc()->isPointInPicture(x, y, 0, control->getDisplayHeight(), p, found) && found)
                    return QPoint(x + 10, y + 5);
            }
        ADD_FAILURE() << "no picture";
        return {};
    }
    fw::Ref<tv::FTPicture> picture;
};

TEST(FormattedTextPointer, APressOnAPictureChoosesItAndAHandleShowsItsArrowUntilTheRelease) {
    PictureKit kit;
    auto* c = kit.control;
    kit.click(kit.body());
    ASSERT_TRUE(kit.doc()->isInResizeMode());
    EXPECT_EQ(kit.doc()->getResizePicture(), kit.picture);
    // Merely hovering a handle shows the default pointer.
    const QPoint corner = kit.handle(8);
    hoverTo(c, corner);
    EXPECT_EQ(pointerShapeOf(c), Qt::ArrowCursor);
    struct Case {
        std::int64_t handle;
        Qt::CursorShape shape;
    };
    for (const auto& k : {Case{5, Qt::SizeHorCursor}, Case{7, Qt::SizeVerCursor}, Case{8, Qt::SizeFDiagCursor}}) {
        SCOPED_TRACE(k.handle);
        kit.later(200);
        const QPoint at = kit.handle(k.handle);
        QTest::mousePress(c, Qt::LeftButton, {}, at);
        EXPECT_EQ(pointerShapeOf(c), k.shape);
        EXPECT_EQ(kit.doc()->getResizeHandle(), k.handle);
        QTest::mouseRelease(c, Qt::LeftButton, {}, at);
        EXPECT_EQ(pointerShapeOf(c), Qt::ArrowCursor);
        EXPECT_TRUE(kit.doc()->isInResizeMode());
    }
    // A press beside the picture ends resize mode; the text shows the I-beam again.
    kit.later(200);
    kit.click(0, 1);
    EXPECT_FALSE(kit.doc()->isInResizeMode());
    hoverTo(c, kit.at(0, 1));
    EXPECT_EQ(pointerShapeOf(c), Qt::IBeamCursor);
}

TEST(FormattedTextPointer, AnItemSetsItsPointerThroughTheControl) {
    using Cursor = tv::FormattedTextInterface::Cursor;
    PictureKit kit;
    auto* c = kit.control;
    kit.click(kit.body());
    ASSERT_TRUE(kit.doc()->isInResizeMode());
    const auto link = c->link();
    // An item's own shapes are the control's: the standard one the default arrow.
    struct Case {
        Cursor cursor;
        Qt::CursorShape shape;
    };
    for (const Case k : {Case{Cursor::EastWest, Qt::SizeHorCursor}, Case{Cursor::Standard, Qt::ArrowCursor},
                         Case{Cursor::NorthWestSouthEast, Qt::SizeFDiagCursor}}) {
        kit.picture->setCursor(k.cursor);
        EXPECT_EQ(pointerShapeOf(c), k.shape);
        EXPECT_EQ(link->mouseCursor(), k.cursor);
    }
    // While typing keeps the pointer hidden, an item's shape waits for it to show.
    QCursor::setPos(c->mapToGlobal(QPoint(50, 50)));
    c->setVisibleCursorState(false);
    ASSERT_EQ(c->cursor().shape(), Qt::BlankCursor);
    kit.picture->setCursor(Cursor::NorthSouth);
    EXPECT_EQ(c->cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(link->mouseCursor(), Cursor::NorthSouth);
    c->setVisibleCursorState(true);
    EXPECT_EQ(pointerShapeOf(c), Qt::SizeVerCursor);
}

// Only a size that changed changes the document: a click that chooses the
// picture, or a press and release on a handle, marks nothing changed.
TEST(FormattedTextPointer, AResizeEndsWithOneImageResizeStepOnlyWhenTheSizeChanged) {
    for (const bool changed : {true, false}) {
        SCOPED_TRACE(changed);
        PictureKit kit;
        auto* c = kit.control;
        int textChanges = 0;
        c->TextChanged.bind([&] { ++textChanges; });
        kit.click(kit.body());
        ASSERT_TRUE(kit.doc()->isInResizeMode());
        EXPECT_EQ(textChanges, 0) << "a click that chose the picture changed the document";
        kit.later(200);
        kit.click(kit.body());
        EXPECT_EQ(textChanges, 0) << "a second click on the chosen picture changed the document";
        kit.later(200);
        kit.control->getUndoManager()->clear();
        const QPoint corner = kit.handle(8);
        QTest::mousePress(c, Qt::LeftButton, {}, corner);
        // What the drag steps leave: the size before, where the picture stands, the new size.
        c->imageResizeWidthOld = 40;
        c->imageResizeHeightOld = 20;
        c->imageResizeOffset = kit.doc()->newInsertionOffset(0, 2);
        if (changed)
            kit.picture->setPictureSize(60, 30);
        QTest::mouseRelease(c, Qt::LeftButton, {}, corner);
        EXPECT_EQ(textChanges, changed ? 1 : 0);
        EXPECT_EQ(c->getUndoManager()->getUndoName(), changed ? QStringLiteral("Image Resize") : QString());
        if (changed) {
            c->getUndoManager()->undo();
            EXPECT_EQ(int(kit.picture->getWidth(1.0, 0.0)), 40);
        }
    }
}

// Dragging a handle (the right edge's, the bottom edge's, the corner's) out
// from its middle resizes the picture as the pointer goes, keeping its
// proportions (Option is not held); the release records one "Image Resize"
// step that Undo takes back.
TEST(FormattedTextPointer, DraggingAHandleResizesThePictureAsOneUndoableStep) {
    struct Row {
        std::int64_t handle;
        bool wider, taller;
    };
    for (const Row r : {Row{5, true, true}, Row{7, true, true}, Row{8, true, true}}) {
        SCOPED_TRACE(r.handle);
        PictureKit kit;
        auto* c = kit.control;
        kit.click(kit.body());
        ASSERT_TRUE(kit.doc()->isInResizeMode());
        kit.later(200);
        c->getUndoManager()->clear();
        const QPoint from = kit.handleMiddle(r.handle);
        QTest::mousePress(c, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step) {
            kit.later(2);
            QTest::mouseMove(c, from + QPoint(6 * step, 3 * step));
        }
        QTest::mouseRelease(c, Qt::LeftButton, {}, from + QPoint(24, 12));
        std::int64_t w = 0, h = 0;
        kit.picture->getCurrentSize(w, h);
        EXPECT_EQ(w > 40, r.wider) << w;
        EXPECT_EQ(h > 20, r.taller) << h;
        EXPECT_EQ(c->getUndoManager()->getUndoName(), QStringLiteral("Image Resize"));
        c->getUndoManager()->undo();
        kit.picture->getCurrentSize(w, h);
        EXPECT_EQ(w, 40);
        EXPECT_EQ(h, 20);
    }
}

TEST(FormattedTextPointer, ADoubleClickOnThePictureInResizeModeSelectsNothing) {
    PictureKit kit;
    int doubles = 0;
    kit.control->DoubleClick.bind([&](int, int) { ++doubles; });
    kit.click(kit.body());
    ASSERT_TRUE(kit.doc()->isInResizeMode());
    kit.later(3);
    kit.click(kit.body());
    EXPECT_EQ(kit.control->clickCount, 2);
    EXPECT_EQ(doubles, 0);
    EXPECT_EQ(kit.control->anchorType, 0);
    EXPECT_TRUE(kit.doc()->isInResizeMode());
}

TEST(FormattedTextPointer, OverAScrollBarTheDefaultPointerShows) {
    MouseKit kit(MouseKit::lines(80), 300, 200, true);
    auto* c = kit.control;
    ASSERT_FALSE(kit.vBar->isHidden());
    c->callMouseMove(c->width() - kit.vBar->width() + 1, 20);
    EXPECT_EQ(pointerShapeOf(c), Qt::ArrowCursor);
    c->callMouseMove(20, 20);
    EXPECT_EQ(pointerShapeOf(c), Qt::IBeamCursor);
}

// A custom object that counts what reaches it and takes the wheel.
struct Counter : tv::FTCustom {
    using FTCustom::FTCustom;
    int downs = 0, ups = 0, wheels = 0;
    void Custom_MouseDown(std::int64_t, std::int64_t) override { ++downs; }
    void Custom_MouseUp(std::int64_t, std::int64_t) override { ++ups; }
    bool Custom_MouseWheel(std::int64_t, std::int64_t, std::int64_t, std::int64_t) override {
        ++wheels;
        return true;
    }
};

TEST(FormattedTextPointer, ACustomObjectGetsItsPressItsReleaseAndInResizeModeTheWheel) {
    fw::Ref<Counter> counter;
    PictureKit kit([&](const fw::Ref<tv::FormattedTextInterface>& link) {
        counter = fw::Ref<Counter>::make(link, 40, 20, true);
        counter->open();
        return counter;
    });
    int hostWheels = 0;
    kit.control->MouseWheel.bind([&](int, int, int, int) {
        ++hostWheels;
        return false;
    });
    kit.click(kit.body());
    EXPECT_EQ(counter->downs, 1);
    EXPECT_EQ(counter->ups, 1);
    ASSERT_TRUE(kit.doc()->isInResizeMode());
    EXPECT_TRUE(kit.control->callMouseWheel(10, 10, 0, 1));
    EXPECT_EQ(counter->wheels, 1);
    EXPECT_EQ(hostWheels, 0);
}

void turnWheel(QWidget* w, int angleY) {
    QWheelEvent e(QPointF(50, 50), w->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, angleY), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

TEST(FormattedTextPointer, AWheelUnitMovesTheBarFourUnitsAndHalfTurnsAddUp) {
    MouseKit kit(MouseKit::lines(80), 300, 200, true);
    auto* c = kit.control;
    struct Case {
        const char* name;
        std::vector<int> angles;
        int from, expected;
    };
    const Case cases[] = {
        {"one notch toward the user", {-120}, 0, 4},
        {"two half notches", {-60, -60}, 0, 4},
        {"a half notch alone", {-60}, 0, 0},
        {"away from the user scrolls up", {120}, 20, 16},
        {"up at the top stays", {120}, 0, 0},
    };
    int wheels = 0;
    c->MouseWheel.bind([&](int, int, int, int) {
        ++wheels;
        return true;
    });
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c->vScrollTo(k.from);
        for (const int a : k.angles)
            turnWheel(c, a);
        EXPECT_EQ(kit.vBar->value(), k.expected);
        // What is left of a half turn goes with the case.
        if (k.angles.size() == 1 && k.angles[0] == -60)
            turnWheel(c, 60);
    }
    EXPECT_EQ(wheels, 4);
}

TEST(FormattedTextPointer, WithoutAWheelHandlerTheControlScrollsAndReportsItUnhandled) {
    MouseKit kit(MouseKit::lines(80), 300, 200, true);
    EXPECT_FALSE(kit.control->callMouseWheel(10, 10, 0, 2));
    EXPECT_EQ(kit.vBar->value(), 8);
    // A missing bar is skipped; a zero delta leaves its bar alone.
    EXPECT_FALSE(kit.control->callMouseWheel(10, 10, 3, 0));
    EXPECT_EQ(kit.vBar->value(), 8);
}

} // namespace
