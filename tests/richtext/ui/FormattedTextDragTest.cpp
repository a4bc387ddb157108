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
    EXPECT_EQ(item->text(), QStringLiteral("don't"));
    EXPECT_TRUE(item->rawData(kXml).contains("don't"));
    EXPECT_TRUE(item->rawData(kRtf).startsWith("{\\rtf"));
    EXPECT_EQ(item->privateRawData(kOwn), kit.control->dragHandle().toUtf8());
    EXPECT_FALSE(item->pictureAvailable());
    EXPECT_TRUE(kit.control->inDragAndDrop);

    kit.control->DragAndDrop = false;
    EXPECT_FALSE(kit.control->handleContentDrag(0, 0, true));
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
