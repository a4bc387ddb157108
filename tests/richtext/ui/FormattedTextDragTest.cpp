// Dragging out of the drawn control and moving within it: what a drag of
// the selection or of a picture carries, and a drop on the same control
// moving the content or the picture as one undo step "Move".
#include <gtest/gtest.h>

#include <QImage>
#include <QMimeData>

#include "framework/gui/Clipboard.h"
#include "framework/gui/DragItem.h"
#include "framework/gui/TestHooks.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTPicture.h"
#include "richtext/ui/FTTestDragItem.h"
#include "richtext/undo/FTCUndoManager.h"
#include "tests/richtext/ui/DragKit.h"
#include "tests/richtext/ui/MouseKit.h"

namespace {

using tvtest::DragKit;

const QString kXml = QStringLiteral("FTCx");
const QString kRtf = QStringLiteral("RTF ");
const QString kOwn = QStringLiteral("FTCp");

// A picture item of w × h at the caret of the kit's document.
void insertPicture(DragKit& kit, int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    kit.control->insertPicture(image);
}

TEST(FormattedTextDrag, ADragOfTheSelectionCarriesItsForms) {
    DragKit kit(QStringLiteral("say don't_go"));
    kit.select(0, 4, 0, 9);
    const auto item = kit.control->handleContentDrag(0, 0, true);
    ASSERT_TRUE(item);
    // A test item, which started no drag (none is answered) and outlines nothing.
    EXPECT_TRUE(dynamic_cast<tv::FTTestDragItem*>(item.get()));
    EXPECT_TRUE(item->dragRectangle().isNull());
    EXPECT_EQ(item->text(), QStringLiteral("don't"));
    EXPECT_TRUE(item->rawData(kXml).contains("don't"));
    EXPECT_TRUE(item->rawData(kRtf).startsWith("{\\rtf"));
    EXPECT_EQ(item->privateRawData(kOwn), kit.control->dragHandle().toUtf8());
    EXPECT_FALSE(item->pictureAvailable());
    EXPECT_TRUE(kit.control->inDragAndDrop);

    kit.control->DragAndDrop = false;
    EXPECT_FALSE(kit.control->handleContentDrag(0, 0, true));
}

TEST(FormattedTextDrag, ATestDragItemOnlyHoldsWhatItIsGiven) {
    tv::FTTestDragItem item;
    EXPECT_FALSE(item.textAvailable());
    EXPECT_FALSE(item.pictureAvailable());
    EXPECT_FALSE(item.folderItemAvailable());
    EXPECT_FALSE(item.rawDataAvailable(kXml));
    EXPECT_FALSE(item.nextItem());
    item.setRawData(kXml, "abc");
    EXPECT_TRUE(item.rawDataAvailable(kXml));
    EXPECT_EQ(item.rawData(kXml), QByteArray("abc"));
    EXPECT_TRUE(item.privateRawData(kXml).isEmpty());
    item.setRawData(kXml, "def");
    EXPECT_EQ(item.rawData(kXml), QByteArray("def"));
    // Its drag does nothing, not even ask the hooks for an answer.
    fw::TestHooks::Scope hooks;
    QWidget source;
    EXPECT_EQ(item.drag(&source), Qt::IgnoreAction);
}

// The drop of a drag the control started, on the control itself.
struct Carried {
    QStringList types;
    QByteArray own;
};

TEST(FormattedTextDrag, DroppedOnItselfTheSelectionMovesAsOneStep) {
    fw::TestHooks::Scope hooks;
    struct Case {
        const char* text;
        std::int64_t from, to;   // the selection, in paragraph 0
        std::int64_t target;     // where it is dropped
        const char* moved;
        const char* selected;    // where the moved text stands after
    };
    const Case cases[] = {
        {"xyz", 0, 1, 3, "yzx", "2-3"},          // behind the end: down
        {"abc def", 4, 7, 0, "defabc ", "0-3"},  // before it: up
        {"one two", 0, 3, 5, " tonewo", "2-5"},  // inside the next word
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DragKit kit(QString::fromUtf8(c.text));
        kit.select(0, c.from, 0, c.to);
        const QPoint at = kit.at(0, c.target);
        Carried carried;
        fw::TestHooks::answerDrag([&](const QMimeData& data) {
            carried.types = data.formats();
            return kit.dropOn(at, data);
        });
        kit.textChanges = 0;
        kit.control->handleContentDrag(at.x(), at.y(), false);
        EXPECT_EQ(kit.text(), QString::fromUtf8(c.moved));
        EXPECT_EQ(kit.selection(), QString::fromUtf8(c.selected));
        EXPECT_GE(kit.textChanges, 1);
        EXPECT_TRUE(carried.types.contains(fw::Clipboard::privateMimeType(kOwn)));
        EXPECT_EQ(kit.undo().getUndoName(), QStringLiteral("Move"));
        kit.undo().undo();
        EXPECT_EQ(kit.text(), QString::fromUtf8(c.text));
        EXPECT_FALSE(kit.undo().isUndoable());
        // The press ended with the drag.
        EXPECT_FALSE(kit.control->inDragAndDrop);
    }
}

TEST(FormattedTextDrag, DroppedOnItsOwnSelectionNothingHappens) {
    fw::TestHooks::Scope hooks;
    DragKit kit(QStringLiteral("abcdef"));
    kit.select(0, 1, 0, 4);
    for (const std::int64_t target : {1, 2, 4}) {
        const QPoint at = kit.at(0, target);
        fw::TestHooks::answerDrag([&](const QMimeData& data) { return kit.dropOn(at, data); });
        kit.select(0, 1, 0, 4);
        kit.control->handleContentDrag(at.x(), at.y(), false);
        EXPECT_EQ(kit.text(), QStringLiteral("abcdef"));
        EXPECT_FALSE(kit.undo().isUndoable());
    }
}

TEST(FormattedTextDrag, APictureDragCarriesThePictureAndMovesIt) {
    fw::TestHooks::Scope hooks;
    DragKit kit(QStringLiteral("ab cd"));
    kit.doc()->setInsertionPoint(std::int64_t(0), 1, true);
    insertPicture(kit, 12, 10);   // "a▣b cd"
    kit.refresh();
    const auto picture = kit.doc()->getPictureAtOffset(*kit.doc()->newInsertionOffset(0, 2));
    ASSERT_TRUE(picture);
    kit.doc()->setResizePicture(picture, kit.doc()->getParagraph(0));
    kit.doc()->setInsertionPoint(std::int64_t(0), 2, true);
    const QPoint at = kit.at(0, 6);
    QByteArray own;
    bool pictureCarried = false, textCarried = true;
    fw::TestHooks::answerDrag([&](const QMimeData& data) {
        own = data.data(fw::Clipboard::privateMimeType(kOwn));
        pictureCarried = data.hasImage();
        textCarried = data.hasText();
        return kit.dropOn(at, data);
    });
    kit.control->handlePictureDrag(at.x(), at.y());
    EXPECT_EQ(own, (kit.control->dragHandle() + "/0/2").toUtf8());
    EXPECT_TRUE(pictureCarried);
    EXPECT_FALSE(textCarried);
    // At its new place, in resize mode again, no text selected.
    EXPECT_TRUE(kit.doc()->getParagraph(0)->isOffsetPicture(6));
    const auto moved = kit.doc()->getPictureAtOffset(*kit.doc()->newInsertionOffset(0, 6));
    ASSERT_TRUE(moved);
    EXPECT_EQ(kit.doc()->getResizePicture(), moved);
    EXPECT_EQ(kit.selection(), QStringLiteral("5-6"));   // the picture's one position, in resize mode
    EXPECT_EQ(kit.undo().getUndoName(), QStringLiteral("Move"));
    kit.undo().undo();
    EXPECT_TRUE(kit.doc()->getParagraph(0)->isOffsetPicture(2));
}

TEST(FormattedTextDrag, APictureDroppedWhereItStandsStays) {
    DragKit kit(QStringLiteral("ab"));
    kit.doc()->setInsertionPoint(std::int64_t(0), 1, true);
    insertPicture(kit, 12, 10);
    kit.refresh();
    kit.undo().clear();
    const auto d = kit.doc();
    kit.control->handleMovePicture(*d->newInsertionOffset(0, 2), *d->newInsertionOffset(0, 1));
    EXPECT_TRUE(d->getParagraph(0)->isOffsetPicture(2));
    EXPECT_FALSE(kit.undo().isUndoable());
}

TEST(FormattedTextDrag, APictureNotInTheCaretsParagraphIsNotDragged) {
    fw::TestHooks::Scope hooks;
    DragKit kit(QStringLiteral("ab\ncd"));
    kit.doc()->setInsertionPoint(std::int64_t(0), 1, true);
    insertPicture(kit, 12, 10);
    kit.refresh();
    const auto picture = kit.doc()->getPictureAtOffset(*kit.doc()->newInsertionOffset(0, 2));
    kit.doc()->setResizePicture(picture, kit.doc()->getParagraph(0));
    kit.doc()->setInsertionPoint(std::int64_t(1), 1, true);
    // No drag answer is queued: a drag would raise.
    kit.control->handlePictureDrag(0, 0);
    EXPECT_FALSE(kit.control->inDragAndDrop);
}

// --- the drag steps of a press, with real mouse events ------------------------------------------

// "don't" of "say don't_go" selected by dragging over it: a press with
// nothing selected stamps the drag delay's start.
void selectDontByDragging(tvtest::MouseKit& kit) {
    QTest::mousePress(kit.control, Qt::LeftButton, {}, kit.at(0, 4));
    QTest::mouseMove(kit.control, kit.at(0, 9));
    QTest::mouseRelease(kit.control, Qt::LeftButton, {}, kit.at(0, 9));
    ASSERT_EQ(kit.selection(), QStringLiteral("4-9"));
}

TEST(FormattedTextDrag, APressOnTheSelectionDragsItOnlyOnceTheDelayHasPassed) {
    fw::TestHooks::Scope hooks;
    {
        tvtest::MouseKit kit(QStringLiteral("say don't_go"));
        selectDontByDragging(kit);
        kit.later(5);
        QTest::mousePress(kit.control, Qt::LeftButton, {}, kit.at(0, 6));
        EXPECT_EQ(kit.selection(), QStringLiteral("4-9"));   // a quick press in it keeps it
        kit.later(9);                                         // 14 ticks after the stamp
        QTest::mouseMove(kit.control, kit.at(0, 11));
        QTest::mouseRelease(kit.control, Qt::LeftButton, {}, kit.at(0, 11));
        EXPECT_EQ(kit.selection(), QStringLiteral("6-11"));  // selected from the press instead
    }
    tvtest::MouseKit kit(QStringLiteral("say don't_go"));
    selectDontByDragging(kit);
    QStringList formats;
    QString text;
    fw::TestHooks::answerDrag([&](const QMimeData& data) {
        formats = data.formats();
        text = data.text();
        return Qt::IgnoreAction;   // dropped nowhere
    });
    kit.later(5);
    QTest::mousePress(kit.control, Qt::LeftButton, {}, kit.at(0, 6));
    kit.later(10);   // 15 ticks
    QTest::mouseMove(kit.control, kit.at(0, 11));
    EXPECT_EQ(text, QStringLiteral("don't"));
    for (const QString& type : {QStringLiteral("text/plain"), QStringLiteral("text/rtf"),
                                QStringLiteral("application/x-tavro-FTCx"), fw::Clipboard::privateMimeType(kOwn)})
        EXPECT_TRUE(formats.contains(type)) << type.toStdString();
    // The drag took the release: the press is over, the text unchanged.
    EXPECT_FALSE(kit.control->inMouseDownEvent);
    EXPECT_EQ(kit.text(), QStringLiteral("say don't_go"));
    EXPECT_EQ(kit.selection(), QStringLiteral("4-9"));
    QTest::mouseRelease(kit.control, Qt::LeftButton, {}, kit.at(0, 11));
    kit.later(200);
    kit.click(0, 12);
    QTest::keyClicks(kit.control, QStringLiteral("!"));
    EXPECT_EQ(kit.text(), QStringLiteral("say don't_go!"));
}

// What a drag showed under the pointer while it ran, in window coordinates.
struct Shown {
    QImage picture;
    QPoint hotSpot;
    bool any = false;
};

Qt::DropAction noteOutline(Shown& shown) {
    if (const auto* outline = fw::DragItem::outlineBeingCarried())
        shown = {outline->picture, outline->hotSpot, true};
    return Qt::IgnoreAction;
}

// The outline stands where the rectangle stood, moved by the pointer's
// travel from the press: the pointer keeps its place in it.
void expectOutline(const Shown& shown, const QRect& rectangle, QPoint pointer, QPoint travel) {
    ASSERT_TRUE(shown.any);
    EXPECT_EQ(shown.picture.size(), rectangle.size());
    EXPECT_EQ(pointer - shown.hotSpot, rectangle.topLeft() + travel);
    // A frame, clear inside.
    EXPECT_GT(shown.picture.pixelColor(0, 0).alpha(), 0);
    EXPECT_GT(shown.picture.pixelColor(rectangle.width() - 1, rectangle.height() - 1).alpha(), 0);
    EXPECT_EQ(shown.picture.pixelColor(rectangle.width() / 2, rectangle.height() / 2).alpha(), 0);
}

QRect selectionRectangle(tv::FormattedText& control) {
    std::int64_t l = 0, t = 0, w = 0, h = 0;
    control.findSelectionRectangle(l, t, w, h);
    return QRect(int(l), int(t), int(w), int(h));
}

TEST(FormattedTextDrag, TheOutlineOfTheSelectionFollowsThePointer) {
    fw::TestHooks::Scope hooks;
    tvtest::MouseKit kit(QStringLiteral("say don't_go"));
    // Away from the window's corner, so that window and control coordinates differ.
    kit.control->setBounds(30, 20, 460, 260);
    kit.refresh();
    selectDontByDragging(kit);
    const QRect rectangle = selectionRectangle(*kit.control);
    ASSERT_GT(rectangle.width(), 4);
    ASSERT_GT(rectangle.left(), 30);
    Shown shown;
    fw::TestHooks::answerDrag([&](const QMimeData&) { return noteOutline(shown); });
    const QPoint press = kit.at(0, 6), moved = kit.at(0, 11) + QPoint(0, 7);
    kit.later(5);
    QTest::mousePress(kit.control, Qt::LeftButton, {}, press);
    kit.later(10);
    QTest::mouseMove(kit.control, moved);
    EXPECT_FALSE(fw::DragItem::outlineBeingCarried());   // only while the drag runs
    expectOutline(shown, rectangle, moved + QPoint(30, 20), moved - press);
    QTest::mouseRelease(kit.control, Qt::LeftButton, {}, moved);
}

TEST(FormattedTextDrag, TheOutlineOfAPictureFollowsThePointer) {
    fw::TestHooks::Scope hooks;
    DragKit kit(QStringLiteral("ab cd"));
    kit.doc()->setInsertionPoint(std::int64_t(0), 1, true);
    insertPicture(kit, 24, 20);   // "a▣b cd"
    kit.refresh();
    // A click on the picture puts it in resize mode; a press on it that
    // moves after the delay drags it.
    const auto picture = kit.doc()->getPictureAtOffset(*kit.doc()->newInsertionOffset(0, 2));
    ASSERT_TRUE(picture);
    QPoint on;
    for (int y = 0; y < kit.control->height() && on.isNull(); y += 2)
        for (int x = 0; x < kit.control->width() && on.isNull(); x += 2) {
            fw::Ref<tv::FTParagraph> p;
            fw::Ref<tv::FTPicture> found;
            if (kit.doc()->isPointInPicture(x, y, 0, kit.control->getDisplayHeight(), p, found) && found)
                on = QPoint(x + 8, y + 6);
        }
    ASSERT_FALSE(on.isNull());
    kit.click(on);
    ASSERT_EQ(kit.doc()->getResizePicture(), picture);
    const QRect rectangle = selectionRectangle(*kit.control);
    Shown shown;
    fw::TestHooks::answerDrag([&](const QMimeData&) { return noteOutline(shown); });
    kit.later(200);   // a press of its own, no second click
    QTest::mousePress(kit.control, Qt::LeftButton, {}, on);
    kit.later(20);
    const QPoint moved = on + QPoint(40, 3);
    QTest::mouseMove(kit.control, moved);
    expectOutline(shown, rectangle, moved, moved - on);
    EXPECT_EQ(rectangle.size(), QSize(24, 20));
    QTest::mouseRelease(kit.control, Qt::LeftButton, {}, moved);
}

TEST(FormattedTextDrag, WithoutDragsAPressOnTheSelectionExtendsIt) {
    tvtest::MouseKit kit(QStringLiteral("say don't_go"));
    kit.control->DragAndDrop = false;
    selectDontByDragging(kit);
    kit.later(20);
    QTest::mousePress(kit.control, Qt::LeftButton, {}, kit.at(0, 6));
    kit.later(20);
    QTest::mouseMove(kit.control, kit.at(0, 11));
    QTest::mouseRelease(kit.control, Qt::LeftButton, {}, kit.at(0, 11));
    EXPECT_EQ(kit.selection(), QStringLiteral("6-11"));
}

TEST(FormattedTextDrag, AfterADoubleClickDraggingSelectsWholeWords) {
    tvtest::MouseKit kit(QStringLiteral("say don't_go now"));
    kit.click(0, 6);
    kit.later(5);
    QTest::mousePress(kit.control, Qt::LeftButton, {}, kit.at(0, 6));
    ASSERT_EQ(kit.selection(), QStringLiteral("4-9"));
    kit.later(30);   // long after the delay: still no drag of the word
    const struct {
        std::int64_t offset;
        const char* selected;
    } steps[] = {
        {11, "4-12"},   // forward into "go": to its end
        {7, "4-9"},     // back inside "don't": exactly the word
        {1, "0-9"},     // backward into "say": from its start
    };
    for (const auto& step : steps) {
        QTest::mouseMove(kit.control, kit.at(0, step.offset));
        EXPECT_EQ(kit.selection(), QString::fromUtf8(step.selected)) << step.offset;
    }
    QTest::mouseRelease(kit.control, Qt::LeftButton, {}, kit.at(0, 1));
    EXPECT_EQ(kit.selection(), QStringLiteral("0-9"));
}

TEST(FormattedTextDrag, HeldBelowTheViewADragScrollsAndSelectsOn) {
    DragKit kit(tvtest::MouseKit::lines(80), 300, 200, true);
    ASSERT_EQ(kit.control->getYDisplayPosition(), 0);
    QTest::mousePress(kit.control, Qt::LeftButton, {}, kit.at(0, 2));
    const QPoint below(kit.at(0, 2).x(), kit.control->getDisplayHeight() + 30);
    QTest::mouseMove(kit.control, below);
    const auto first = kit.control->getYDisplayPosition();
    EXPECT_LT(first, 0);
    QTest::mouseMove(kit.control, below + QPoint(0, 1));
    EXPECT_LT(kit.control->getYDisplayPosition(), first);   // on each step again
    QTest::mouseRelease(kit.control, Qt::LeftButton, {}, below);
    fw::Ref<tv::FTInsertionOffset> s, e;
    kit.doc()->getSelectionRange(s, e);
    EXPECT_EQ(s->paragraph, 0);
    EXPECT_EQ(s->offset, 2);
    EXPECT_GT(e->paragraph, 5);
}

TEST(FormattedTextDrag, DraggingBackToThePressLeavesOnlyTheCaret) {
    tvtest::MouseKit kit(QStringLiteral("abcdef"));
    QTest::mousePress(kit.control, Qt::LeftButton, {}, kit.at(0, 2));
    QTest::mouseMove(kit.control, kit.at(0, 5));
    EXPECT_EQ(kit.selection(), QStringLiteral("2-5"));
    QTest::mouseMove(kit.control, kit.at(0, 2));
    QTest::mouseRelease(kit.control, Qt::LeftButton, {}, kit.at(0, 2));
    EXPECT_EQ(kit.selection(), QStringLiteral("none"));
    EXPECT_EQ(kit.caretIndex(), 2);
}

} // namespace
