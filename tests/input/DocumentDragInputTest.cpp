// A document window's text dragged with the mouse: selecting by dragging,
// on below the pane, the selection dragged
// to another place and that move undone in one step, and drops from
// outside that name files to refuse or forge the control's own mark.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include "DocumentInputFixture.h"
#include "app/ManagerWindow.h"
#include "document/ui/FWindow.h"
#include "framework/core/Clock.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/DragItem.h"
#include "framework/gui/Clipboard.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/ui/FTScrollbar.h"
#include "support/DragEvents.h"

namespace {

using namespace tv;

class DocumentDragInputTest : public tvtest::DocumentInputFixture {
protected:
    void SetUp() override {
        DocumentInputFixture::SetUp();
        ASSERT_TRUE(newDocument(false));
    }

    void type(const QString& text) {
        QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(5, 5), 0);
        QTest::keyClicks(pane, text);
        pane->updateDisplay(true, true);
    }
    QString text() const { return pane->getDoc()->getText(); }
    QString selection() const { return offsetSelection(pane); }
    QPoint pointOf(std::int64_t paragraph, std::int64_t offset) const {
        return DocumentInputFixture::pointOf(pane, paragraph, offset);
    }
    void setTicks(std::int64_t ticks) { micros = double(ticks) * 1e6 / 60.0; }

    double micros = 1e9;
    fw::Clock::Override clock{{[this] { return micros; }, {}}};
};

// Held below the pane the pointer selects on past the last line shown
// (the window's scroll bar brings those lines into view).
TEST_F(DocumentDragInputTest, DraggingSelectsAcrossLinesAndOnBelowThePane) {
    QString lines;
    for (int i = 0; i < 80; ++i)
        lines += QStringLiteral("line %1\r").arg(i);
    type(lines);
    setTicks(100000);
    const QPoint from = pointOf(0, 2);
    QTest::mousePress(pane, Qt::LeftButton, {}, from, 0);
    QTest::mouseMove(pane, pointOf(2, 4));
    EXPECT_EQ(selection(), QStringLiteral("(0,2)-(2,4)"));
    const QPoint below(from.x(), pane->height() + 40);
    QTest::mouseMove(pane, below);
    QTest::mouseRelease(pane, Qt::LeftButton, {}, below);
    fw::Ref<FTInsertionOffset> s, e;
    pane->getDoc()->getSelectionRange(s, e);
    EXPECT_EQ(s->paragraph, 0);
    EXPECT_EQ(s->offset, 2);
    EXPECT_GT(e->paragraph, 2);
}

TEST_F(DocumentDragInputTest, TheSelectionDraggedBehindTheTextMovesAndOneUndoTakesItBack) {
    fw::TestHooks::Scope hooks;
    type(QStringLiteral("xyz"));
    setTicks(100000);
    // "x" selected by dragging over it.
    QTest::mousePress(pane, Qt::LeftButton, {}, pointOf(0, 0), 0);
    QTest::mouseMove(pane, pointOf(0, 1));
    QTest::mouseRelease(pane, Qt::LeftButton, {}, pointOf(0, 1));
    ASSERT_EQ(selection(), QStringLiteral("(0,0)-(0,1)"));
    const QPoint behind = pointOf(0, 3);
    QStringList carried;
    fw::TestHooks::answerDrag([&](const QMimeData& data) {
        carried << data.text();
        return tvtest::dropOnto(pane, behind, data);
    });
    // Pressed on it a little later and moved once the drag delay has passed.
    setTicks(100000 + 60);   // no second click of a series, yet a fresh selection
    const QPoint on = pointOf(0, 0) + QPoint(2, 0);
    QTest::mousePress(pane, Qt::LeftButton, {}, on, 0);
    setTicks(100000 + 65);
    QTest::mouseMove(pane, on + QPoint(8, 0));
    EXPECT_EQ(carried, QStringList{QStringLiteral("x")});
    EXPECT_EQ(text(), QStringLiteral("yzx"));
    fw::MenuBar::updateEnabling(window);
    EXPECT_EQ(fw::MenuBar::model().find(QStringLiteral("EditUndo"))->text(), QStringLiteral("&Undo Move"));
    ASSERT_TRUE(choose("EditUndo"));
    EXPECT_EQ(text(), QStringLiteral("xyz"));
    // The press ended with the drag: keys type again.
    setTicks(100000 + 1000);
    QTest::mouseClick(pane, Qt::LeftButton, {}, pointOf(0, 3));
    QTest::keyClicks(pane, QStringLiteral("!"));
    EXPECT_EQ(text(), QStringLiteral("xyz!"));
}

TEST_F(DocumentDragInputTest, ForgedDropsAndHostileFileUrlsChangeNothing) {
    fw::TestHooks::Scope hooks;
    type(QStringLiteral("keep"));
    choose("EditSelectAll");
    const QString before = pane->getDoc()->getXML();
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.txt");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Another program's drop naming the pane's own content: its private mark
    // is gone on the way, and the text it carries goes in as a copy — unless
    // it names only files that hold nothing to read.
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(fifo), QUrl::fromLocalFile(QStringLiteral("/dev/zero")),
                   QUrl::fromLocalFile(dir.path()), QUrl::fromLocalFile(dir.filePath("none.rtf"))});
    tvtest::dropOnto(pane, pointOf(0, 2), files);
    EXPECT_EQ(pane->getDoc()->getXML(), before);
    fw::MenuBar::updateEnabling(window);
    EXPECT_EQ(fw::MenuBar::model().find(QStringLiteral("EditUndo"))->text(), QStringLiteral("&Undo Typing"));

    // A drag of this application's other window carrying the pane's handle
    // and a paragraph that does not exist: a copy at the drop point.
    auto* other = new fw::Window(fw::WindowKind::Document, 100, 100);
    auto* source = other->add<fw::Canvas>(QStringLiteral("Source"), 0, 0, 100, 100);
    const auto d = pane->getDoc();
    fw::DragItem item;
    item.setRawData(QStringLiteral("FTCx"), d->getXML(*d->newInsertionOffset(0, 0), *d->newInsertionOffset(0, 1)).toUtf8());
    item.setPrivateRawData(QStringLiteral("FTCp"), (pane->dragHandle() + "/999/1").toUtf8());
    const QPoint at = pointOf(0, 4);
    fw::TestHooks::answerDrag([&](const QMimeData& data) { return tvtest::dropOnto(pane, at, data); });
    item.drag(source);
    EXPECT_EQ(text(), QStringLiteral("keepk"));
    other->closeWindow();
}

} // namespace
