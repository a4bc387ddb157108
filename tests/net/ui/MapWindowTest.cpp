// The net window as built, and its canvas's painting, scrolling and the
// normalisation after an edit.
#include "NetCanvasKit.h"

#include <QPlainTextEdit>

#include "framework/core/ShapedTexts.h"
#include "framework/core/Timer.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Rectangle.h"
#include "framework/gui/ScrollBar.h"
#include "framework/gui/TextField.h"
#include "util/VersionU.h"

namespace {

using namespace tv;
using nettest::NetCanvasTest;

TEST_F(NetCanvasTest, AFreshWindowHasItsControlsAndAnEmptyNet) {
    // The fixture's SetUp has already run AddDefaults, Init and SplitPosition on its own window,
    // so a second one is made to see what the constructor alone leaves.
    auto* fresh = new MapWindow;
    EXPECT_EQ(fresh->title(), QStringLiteral("Untitled"));
    EXPECT_TRUE(fresh->isVisible());
    // Fatal on failure, since the lines below dereference the net.
    ASSERT_TRUE(fresh->itsMapCanvas().itsMap);
    EXPECT_EQ(fresh->itsMapCanvas().itsMap->CountNodes(), 0);
    // The net knows the canvas that shows it.
    EXPECT_EQ(MapCanvas::Of(*fresh->itsMapCanvas().itsMap), &fresh->itsMapCanvas());
    // QColor::rgb() carries the alpha in its top byte; the mask leaves only red, green and blue to
    // compare.
    EXPECT_EQ(fresh->Splitter()->fillColor().rgb() & 0xFFFFFF, VersionU::gForeCol & 0xFFFFFF);
    EXPECT_EQ(fresh->ScrollBarX()->left(), 0);
    EXPECT_EQ(fresh->ScrollBarX()->width(), fresh->contentWidth() - MapWindow::kBar);
    EXPECT_EQ(fresh->WEDit()->text(), QStringLiteral("100.00"));
    EXPECT_EQ(fresh->LabelField()->textFont(), App().Font);
    EXPECT_EQ(fresh->NoteField()->textFont(), App().Font);
    const struct {
        const char* name;
        QWidget* control;
    } hidden[] = {{"WDown", fresh->WDown()},
                  {"WEDit", fresh->WEDit()},
                  {"WUp", fresh->WUp()},
                  {"LinkLabChk", fresh->LinkLabChk()}};
    for (const auto& h : hidden) {
        SCOPED_TRACE(h.name);
        EXPECT_FALSE(h.control->isVisible());
    }
    // Indexes 0 to 8 each have a box and only the last starts ticked; 9 is past the end and must
    // give null rather than a stray control.
    for (int i = 0; i <= 8; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(fresh->MarkChk(i), nullptr);
        EXPECT_EQ(fresh->MarkChk(i)->value(), i == 8);
    }
    EXPECT_EQ(fresh->MarkChk(9), nullptr);
    EXPECT_EQ(fresh->TimerRefresh()->mode(), fw::Timer::Mode::Off);
}

// The canvas takes no click to make a node: the empty label field says how,
// and does what it says.
TEST_F(NetCanvasTest, TheEmptyLabelFieldSaysHowToMakeTheFirstNodeAndLink) {
    auto* fresh = new MapWindow;
    QPlainTextEdit* field = fresh->LabelField()->qt();
    const QString hint = field->placeholderText();
    EXPECT_TRUE(hint.contains(QStringLiteral("press Return to make a node"))) << hint.toStdString();
    // Which band links and which takes a link away.
    EXPECT_TRUE(hint.contains(QStringLiteral("right edge to another node to link them"))) << hint.toStdString();
    EXPECT_TRUE(hint.contains(QStringLiteral("left edge to unlink them")));
    // The hint is drawn in the empty field.
    const auto darkPixels = [field] {
        // grab() renders the viewport into an image, so this counts what is really painted: a
        // pixel is dark when its grey value, from 0 to 255, is below 200.
        const QImage shot = field->viewport()->grab().toImage();
        int dark = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                dark += qGray(shot.pixel(x, y)) < 200;
        return dark;
    };
    const int withHint = darkPixels();
    // Counting again with the hint cleared leaves the frame, the caret or anything else dark in
    // both counts, so a surplus of more than 20 pixels must come from the hint's text.
    field->setPlaceholderText(QString());
    EXPECT_GT(withHint, darkPixels() + 20);
    field->setPlaceholderText(hint);

    QWidget* keys = fresh->LabelField()->focusTarget();
    keys->setFocus();
    QTest::keyClicks(keys, QStringLiteral("Alpha"));
    QTest::keyClick(keys, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(fresh->itsMapCanvas().itsMap->CountNodes(), 1);
    // Both outcomes are accepted: a field emptied after Return, or one that keeps the words just
    // typed.
    EXPECT_TRUE(field->toPlainText().isEmpty() || field->toPlainText() == QStringLiteral("Alpha"));
}

TEST_F(NetCanvasTest, InitPutsTheCanvasAtTheTopAndTakesTheBackgroundColour) {
    auto* fresh = new MapWindow;
    MapCanvas& c = fresh->itsMapCanvas();
    // Read before Init, because the check is that the lower edge stays put: any change of the top
    // has to be offset by the height.
    const int bottom = c.top() + c.height();
    fresh->Init();
    EXPECT_EQ(c.top() + c.height(), bottom);
    EXPECT_EQ(fresh->LabelRect()->fillColor().rgb() & 0xFFFFFF, VersionU::gBackCol & 0xFFFFFF);
    EXPECT_EQ(fresh->MarkRect()->fillColor().rgb() & 0xFFFFFF, VersionU::gBackCol & 0xFFFFFF);
}

TEST_F(NetCanvasTest, AChangeMovesTheNetToTheOriginWithoutMovingTheView) {
    const auto a = add(QStringLiteral("A"), 100, 50);
    const auto b = add(QStringLiteral("B"), 300, 80);
    canvas->FixChangedMap();
    const struct {
        const char* name;
        std::int64_t dx, dy;
    } moves[] = {{"past the left and top edges", -200, -120}, {"everything to the right", 500, 300}, {"back", -10, 0}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.name);
        // Three positions matter here: before the move, after it, and after FixChangedMap. In the
        // second row the smaller left edge goes from 4 to 504 and is brought back to 4; middle()
        // subtracts oriX, so the node keeps its place on the canvas only if oriX drops by the same
        // 500.
        const QPoint shownA = middle(a), shownB = middle(b);
        a->MoveMeBy(m.dx, m.dy, true);
        b->MoveMeBy(m.dx, m.dy, true);
        const QPoint movedA = middle(a);
        canvas->FixChangedMap();
        // The leftmost and topmost node edges lie at 4 again …
        EXPECT_EQ(std::min(a->left, b->left), 4);
        EXPECT_EQ(std::min(a->top, b->top), 4);
        // … and what the user sees has not jumped: only the dragged amount.
        EXPECT_EQ(middle(a), movedA);
        // Both nodes were moved by the same amounts, so they must also have shifted equally on the
        // canvas.
        EXPECT_EQ(middle(b) - shownB, middle(a) - shownA);
    }
}

TEST_F(NetCanvasTest, ScrollingByMovesTheOriginOnlyScrollingToUpdatesTheBars) {
    // Starting from zero makes the relative steps readable as absolute values; the origin may go
    // negative, as the -7 shows.
    canvas->setOrigin(0, 0);
    canvas->ScrollByX(25);
    canvas->ScrollByY(-7);
    EXPECT_EQ(canvas->oriX, 25);
    EXPECT_EQ(canvas->oriY, -7);
    // An absolute position: from 25 the origin becomes 40, not 65.
    canvas->ScrollToX(40);
    canvas->ScrollToY(3);
    EXPECT_EQ(canvas->oriX, 40);
    EXPECT_EQ(canvas->oriY, 3);
}

TEST_F(NetCanvasTest, PaintingDrawsTheNetFromTheOrigin) {
    const auto a = add(QStringLiteral("Seen"), 40, 40);
    canvas->FixChangedMap();
    // A point inside the node's fill.
    const int x0 = int(a->left - canvas->oriX) + 3, y0 = int(a->top + a->height / 2 - canvas->oriY);
    const QImage before = canvas->grab().toImage();
    // If this pixel were white, the comparisons after the scroll would prove nothing.
    ASSERT_NE(before.pixel(x0, y0), qRgb(255, 255, 255));   // the node's frame
    // Moving the origin 30 to the left shifts the drawing 30 to the right. The node's left edge
    // then lies 27 pixels right of x0, so the old point shows bare background.
    canvas->ScrollByX(-30);
    const QImage after = canvas->grab().toImage();
    EXPECT_EQ(after.pixel(x0 + 30, y0), before.pixel(x0, y0));
    EXPECT_EQ(after.pixel(x0, y0), qRgb(255, 255, 255));
}

TEST_F(NetCanvasTest, TheCanvasDrawsItsLabelsFromTheirKeptShapesAsShapedAfresh) {
    fw::Array<fw::Ref<Node>> nodes;
    // Three columns 110 apart and two rows 80 apart, with types 1 to 3 in turn: i = 4 gives 140,
    // 110 and type 2.
    for (int i = 0; i < 6; ++i)
        nodes.append(add(QStringLiteral("Label %1 fi").arg(i), 30 + 110 * (i % 3), 30 + 80 * (i / 3), 1 + i % 3));
    canvas->FixChangedMap();
    // The reference picture: kept shapes are switched off for this one grab and on again before
    // returning, so that later grabs can use them.
    const auto fresh = [&] {
        fw::ShapedTexts::setEnabled(false);
        const QImage shown = canvas->grab().toImage();
        fw::ShapedTexts::setEnabled(true);
        return shown;
    };
    const QImage shaped = fresh();
    // Read after the reference grab and before the first one with shapes enabled, so the growth
    // measured below belongs to that painting.
    const std::size_t before = fw::ShapedTexts::totalBytes();
    EXPECT_EQ(canvas->grab().toImage(), shaped);   // shapes kept
    const std::size_t kept = fw::ShapedTexts::totalBytes();
    EXPECT_GT(kept, before);
    EXPECT_EQ(canvas->grab().toImage(), shaped);   // drawn from them
    // An unchanged total shows that the second painting added no shapes.
    EXPECT_EQ(fw::ShapedTexts::totalBytes(), kept);
    // A label typed anew and a node moved.
    nodes[1]->label = QStringLiteral("Renamed");
    nodes[1]->CalcRect();
    nodes[4]->MoveMeBy(9, 5, false);
    canvas->FixChangedMap();
    const QImage changed = fresh();
    // The edits must show in the reference picture; otherwise a canvas still drawing the old
    // shapes could pass the last check.
    EXPECT_NE(changed, shaped);
    EXPECT_EQ(canvas->grab().toImage(), changed);
}

} // namespace
