// The display geometry: the picture's size beside the bars, the bars'
// ranges and steps, scrolling by value and to a target, the alignment of a
// narrow page, keeping the caret in view and the coordinate conversions.
#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScrollBar>
#include <QStringList>
#include <QTest>

#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTLine.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphProxy.h"
#include "tests/richtext/ui/ControlKit.h"

namespace {

using tvtest::ControlKit;

// Lines enough to be taller than any display here.
QString manyLines(int n) {
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines.join(QLatin1Char('\n'));
}

TEST(FormattedTextDisplay, ThePictureLeavesOutTheVisibleBars) {
    ControlKit kit(400, 300);
    kit.withBars(true, true, 15);
    kit.open();
    // Page view: both bars shown; the vertical bar's width, the horizontal bar's height less 1.
    EXPECT_EQ(kit.control->getDisplayWidth(), 400 - 15);
    EXPECT_EQ(kit.control->getDisplayHeight(), 300 - 14);
    EXPECT_EQ(kit.vBar->x(), 400 - 15 - 1);
    EXPECT_EQ(kit.vBar->y(), 7);
    EXPECT_EQ(kit.vBar->height(), 300 - 15 - 6);
    EXPECT_EQ(kit.hBar->x(), 1);
    EXPECT_EQ(kit.hBar->y(), 300 - 15);
    EXPECT_EQ(kit.hBar->width(), 400 - 15);
    EXPECT_EQ(kit.hBar->parentWidget(), kit.control);
}

TEST(FormattedTextDisplay, BarRangesAndPageSteps) {
    // 600 high with only a vertical bar: the display is 600 high and a
    // letter page (792 + the gap) taller.
    ControlKit tall(300, 600);
    tall.withBars(false, true);
    tall.open();
    EXPECT_EQ(tall.control->getDisplayHeight(), 600);
    EXPECT_EQ(tall.vBar->pageStep(), 450);
    EXPECT_EQ(tall.vBar->maximum(), int(tall.doc()->getTotalPageLength()) - 600);

    // A page of 13.75 inches: 990 pixels and the gap of 10 make content 1000 wide.
    ControlKit wide(400, 300);
    wide.control->PageWidth = 13.75;
    wide.withBars(true, false);
    wide.open();
    EXPECT_EQ(wide.hBar->pageStep(), 500);
    EXPECT_EQ(wide.hBar->maximum(), 1000 - wide.control->getDisplayWidth());
}

TEST(FormattedTextDisplay, AutoHideShowsTheVerticalBarOnlyWhileTheTextIsTaller) {
    ControlKit kit(300, 200);
    kit.control->Mode = tv::FormattedText::Display_Mode::Normal;
    kit.control->VScrollbarAutoHide = true;
    kit.withBars(false, true);
    kit.open();
    kit.setText(QStringLiteral("short"));
    EXPECT_FALSE(kit.vBar->isVisibleTo(kit.control));
    EXPECT_EQ(kit.vBar->maximum(), 0);
    EXPECT_EQ(kit.vBar->pageStep(), 0);
    EXPECT_EQ(kit.control->getDisplayWidth(), 300);
    kit.setText(manyLines(60));
    EXPECT_TRUE(kit.vBar->isVisibleTo(kit.control));
    EXPECT_GT(kit.vBar->maximum(), 0);
    EXPECT_EQ(kit.control->getDisplayWidth(), 300 - kit.vBar->width());
}

TEST(FormattedTextDisplay, ScrollToHoldsTheValueToTheBarAndMovesOnlyOnAChange) {
    ControlKit kit(300, 300);
    kit.withBars(false, true);
    kit.open();
    const int max = kit.vBar->maximum();
    ASSERT_GT(max, 100);
    int scrolls = 0;
    kit.control->ScrollChanged.bind([&](std::int64_t, std::int64_t) { ++scrolls; });
    struct Case {
        std::int64_t to;
        int value;
        int scrolls;
    };
    for (const Case& t : {Case{-50, 0, 0}, Case{100, 100, 1}, Case{100, 100, 1}, Case{max + 500, max, 2}}) {
        kit.control->vScrollTo(t.to);
        EXPECT_EQ(kit.vBar->value(), t.value) << t.to;
        EXPECT_EQ(scrolls, t.scrolls) << t.to;
    }
    EXPECT_EQ(kit.control->getYDisplayPosition(), -max);
}

TEST(FormattedTextDisplay, VerticalScrollValueFollowsTheZoomOutsidePageView) {
    struct Case {
        tv::FormattedText::Display_Mode mode;
        std::int64_t stored;
    };
    for (const Case& t : {Case{tv::FormattedText::Display_Mode::Normal, -200},
                          Case{tv::FormattedText::Display_Mode::Page, -100}}) {
        ControlKit kit(300, 200);
        kit.control->Mode = t.mode;
        kit.open();
        kit.control->setScale(0.5, true);
        std::int64_t v = 0, h = 1;
        kit.control->ScrollChanged.bind([&](std::int64_t vv, std::int64_t hh) { v = vv, h = hh; });
        kit.control->vScroll(100);
        EXPECT_EQ(kit.control->getYDisplayPosition(), t.stored);
        EXPECT_EQ(v, t.stored);
        EXPECT_EQ(h, 0);
    }
}

TEST(FormattedTextDisplay, TheBarsValueReachesTheControlBeforeTheBarsHost) {
    ControlKit kit(300, 300);
    kit.withBars(true, true);
    kit.control->PageWidth = 20;
    kit.open();
    std::int64_t seen = 1;
    kit.vBar->ValueChanged.bind([&] { seen = kit.control->getYDisplayPosition(); });
    kit.vBar->setValue(40);
    EXPECT_EQ(seen, -40);
    kit.hBar->setValue(30);
    EXPECT_EQ(kit.control->getXDisplayPosition(), -30);
    EXPECT_TRUE(kit.hBar->horizontalScroll);
    EXPECT_FALSE(kit.vBar->horizontalScroll);
}

TEST(FormattedTextDisplay, AlignmentOffsetOfANarrowPage) {
    ControlKit kit(1000, 300);
    kit.open();
    using A = tv::FormattedText::Display_Alignment;
    struct Case {
        A alignment;
        std::int64_t offset;
    };
    // A letter page is 612 pixels at 72 per inch and zoom 1.
    for (const Case& t : {Case{A::AlignLeft, 0}, Case{A::AlignCentre, 194}, Case{A::AlignRight, 388},
                          Case{A(7), 0}})
        EXPECT_EQ(kit.control->calculateDisplayAlignmentOffset(t.alignment), t.offset) << int(t.alignment);
    kit.control->setDisplayAlignment(A::AlignCentre);
    EXPECT_EQ(kit.control->xDisplayAlignmentOffset, 194);

    ControlKit narrow(400, 300);
    narrow.open();
    EXPECT_EQ(narrow.control->calculateDisplayAlignmentOffset(A::AlignCentre), 0);
    EXPECT_EQ(narrow.control->calculateDisplayAlignmentOffset(A::AlignRight), 0);
}

TEST(FormattedTextDisplay, DisplayAndPageCoordinates) {
    ControlKit kit(400, 300);
    kit.withBars(false, true);
    kit.open();
    kit.setText(manyLines(150));
    ASSERT_GT(kit.doc()->getNumberOfPages(), 1);
    auto& c = *kit.control;
    const std::int64_t unit = kit.doc()->getPageSpace() + kit.doc()->getPageHeightLength();   // 802
    c.vScrollTo(unit + 5);
    std::int64_t page = -1, x = 0, y = 0;
    c.convertDisplayToPageCoordinates(20, 15, page, x, y);
    EXPECT_EQ(page, 1);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 20);
    std::int64_t dx = 0, dy = 0;
    c.convertPageToDisplayCoordinates(1, 20, 20, dx, dy);
    EXPECT_EQ(dx, 20);
    EXPECT_EQ(dy, 15);
    EXPECT_EQ(c.convertDisplayToAbsoluteCoordinates(15), unit + 20);

    // Outside page view everything is on page 0, scaled below zoom 1.
    ControlKit normal(400, 300);
    normal.control->Mode = tv::FormattedText::Display_Mode::Normal;
    normal.open();
    normal.control->setScale(0.5, true);
    normal.control->convertDisplayToPageCoordinates(20, 15, page, x, y);
    EXPECT_EQ(page, 0);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 30);
}

TEST(FormattedTextDisplay, ConstrainToDisplayClipsToTheControlLessItsBars) {
    ControlKit kit(300, 200);
    kit.withBars(true, true, 15);
    kit.open();
    std::int64_t x = -10, y = 50, w = 400, h = 400;
    kit.control->constrainToDisplay(x, y, w, h);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(w, 300 - 15);
    EXPECT_EQ(y, 50);
    EXPECT_EQ(h, 200 - 15 - 50);
}

// A normal view of 60 lines in a display 200 high, scrolled to the 20th line's top.
class CaretScroll : public ::testing::Test {
protected:
    void SetUp() override {
        kit.control->Mode = tv::FormattedText::Display_Mode::Normal;
        kit.withBars(true, true);
        kit.open();
        kit.setText(manyLines(60));
        lineHeight = kit.doc()->getParagraph(1)->getLine(0)->getHeight(1.0);
        ASSERT_GT(lineHeight, 5);
    }
    void caretAt(std::int64_t paragraph) {
        kit.doc()->setInsertionPoint(paragraph, 0, true);
        kit.control->updateDisplay(true, true);
    }
    std::int64_t top() const { return -kit.control->getYDisplayPosition(); }

    ControlKit kit{300, 200};
    double lineHeight = 0;
};

TEST_F(CaretScroll, ALineWellInsideTheDisplayScrollsNothing) {
    caretAt(23);
    const auto slice = kit.doc()->getInsertionPoint()->getCurrentProxyParagraph();
    ASSERT_TRUE(slice);
    // The line 80 pixels below the display's top, in a display 186 high.
    kit.control->vScrollTo(std::int64_t(slice->getYPosition()) - 80);
    const auto before = top();
    kit.control->scrollToCaret();
    EXPECT_EQ(top(), before);
    EXPECT_EQ(kit.control->getXDisplayPosition(), 0);
}

TEST_F(CaretScroll, ALineNearTheTopComesThirtyPixelsBelowIt) {
    caretAt(20);
    const auto slice = kit.doc()->getInsertionPoint()->getCurrentProxyParagraph();
    ASSERT_TRUE(slice);
    const auto lineTop = std::int64_t(slice->getYPosition());
    // The line's bottom 10 pixels below the display's top edge.
    kit.control->vScrollTo(lineTop + std::int64_t(lineHeight) - 10);
    kit.control->scrollToCaret();
    EXPECT_EQ(top(), lineTop - 30);
}

TEST_F(CaretScroll, ALineBelowTheDisplayComesThirtyPixelsAboveItsBottom) {
    caretAt(40);
    const auto slice = kit.doc()->getInsertionPoint()->getCurrentProxyParagraph();
    ASSERT_TRUE(slice);
    const auto lineBottom = std::int64_t(slice->getYPosition()) + std::int64_t(lineHeight);
    kit.control->scrollToCaret();
    EXPECT_EQ(top(), lineBottom + 30 - kit.control->getDisplayHeight());
}

TEST_F(CaretScroll, TheSelectionsStartComesIntoViewAndTheSelectionStays) {
    kit.doc()->setInsertionPoint(std::int64_t(2), 0, true);
    kit.control->scrollToSelection();   // nothing selected: nothing moves
    EXPECT_EQ(top(), 0);
    EXPECT_EQ(kit.doc()->getInsertionOffset()->paragraph, 2);
    kit.doc()->selectSegment(40, 1, 42, 2);
    kit.control->scrollToSelection();
    ASSERT_TRUE(kit.doc()->isSelected());
    fw::Ref<tv::FTInsertionOffset> start, end;
    kit.doc()->getSelectionRange(start, end);
    EXPECT_EQ(QStringLiteral("%1,%2-%3,%4").arg(start->paragraph).arg(start->offset).arg(end->paragraph).arg(end->offset),
              QStringLiteral("40,1-42,2"));
    // Scrolled as for a caret at the start's line.
    kit.doc()->setInsertionPoint(std::int64_t(40), 0, true);
    const auto slice = kit.doc()->getInsertionPoint()->getCurrentProxyParagraph();
    ASSERT_TRUE(slice);
    const auto lineBottom = std::int64_t(slice->getYPosition()) + std::int64_t(lineHeight);
    EXPECT_EQ(top(), lineBottom + 30 - kit.control->getDisplayHeight());
}

TEST(FormattedTextDisplay, EditViewNeverScrollsSideways) {
    ControlKit kit(200, 200);
    kit.control->Mode = tv::FormattedText::Display_Mode::Edit;
    kit.withBars(true, true);
    kit.open();
    kit.setText(QStringLiteral("a rather long line that wraps in a narrow edit field"));
    kit.doc()->setInsertionPoint(0, 40, true);
    kit.control->scrollToCaret();
    EXPECT_EQ(kit.control->getXDisplayPosition(), 0);
    EXPECT_FALSE(kit.hBar->isVisibleTo(kit.control));
}

TEST(FormattedTextDisplay, HorizontalCaretScrollCountsTheMarginsAtTheDisplayScale) {
    // A 20-inch page with a 2-inch left margin at zoom 2: the caret at the
    // start of the text stands at 2 × 72 × 2 = 288 display pixels.
    ControlKit kit(200, 200);
    kit.control->PageWidth = 20;
    kit.control->LeftMargin = 2;
    kit.withBars(true, true);
    kit.open();
    kit.setText(QStringLiteral("x"));
    kit.control->setScale(2, true);
    kit.doc()->setInsertionPoint(0, 0, true);
    kit.control->scrollToCaret();
    const std::int64_t caretX = 288 + std::int64_t(kit.doc()->getInsertionPoint()->getCaretOffset(false));
    const std::int64_t width = kit.control->getDisplayWidth();
    EXPECT_EQ(-kit.control->getXDisplayPosition(), 2 * 30 + caretX - width);
}

// What the control paints at the screen's pixel ratio, over a surface of a
// colour no paint uses: every pixel inside it (bars but the last partial
// row and column, which the next widget shares) is painted, none left as the
// memory held it, which showed as coloured specks on a real screen.
QStringList pixelsLeftUnpainted(QWidget& control) {
    const double ratio = control.devicePixelRatioF();
    const QColor marker(255, 0, 255);
    QImage surface((QSizeF(control.size()) * ratio).toSize() + QSize(1, 1), QImage::Format_RGB32);
    surface.setDevicePixelRatio(ratio);
    surface.fill(marker);
    control.render(&surface, QPoint(), QRegion(), QWidget::DrawChildren);
    QStringList left;
    const int width = int(control.width() * ratio), height = int(control.height() * ratio);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (surface.pixelColor(x, y) == marker && left.size() < 10)
                left << QStringLiteral("%1,%2").arg(x).arg(y);
    return left;
}

// The screens' ratios this test runs at, each fixed when the program starts:
// a second run of the test for each, with the scale factor set.
const char* const kPixelRatios[] = {"2", "1.67"};

TEST(FormattedTextDisplay, OnADenseScreenThePictureHasItsPixelsAndCoversTheControl) {
    const QString ratio = qEnvironmentVariable("QT_SCALE_FACTOR");
    if (std::none_of(std::begin(kPixelRatios), std::end(kPixelRatios),
                     [&](const char* r) { return ratio == QLatin1String(r); })) {
        for (const char* r : kPixelRatios) {
            SCOPED_TRACE(r);
            QProcess child;
            auto env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(r));
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--gtest_filter=FormattedTextDisplay."
                                        "OnADenseScreenThePictureHasItsPixelsAndCoversTheControl")});
            ASSERT_TRUE(child.waitForFinished(60000));
            EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
        }
        return;
    }
    const double dpr = ratio.toDouble();
    // A display of 618 × 109 beside the bars: at 1.67 its picture ends a
    // little way into a pixel on the right and at the foot.
    ControlKit kit(633, 123);
    kit.withBars(true, true, 15);
    kit.open();
    kit.setText(QStringLiteral("Sharp"));
    ASSERT_NEAR(kit.control->devicePixelRatioF(), dpr, 1e-4);
    // The document still works in logical pixels at 72 per inch; the
    // picture has the screen's pixels for the display beside the bars.
    EXPECT_FALSE(kit.control->IsHiDPT);
    const std::int64_t width = kit.control->getDisplayWidth(), height = kit.control->getDisplayHeight();
    EXPECT_EQ(width, 618);
    EXPECT_EQ(height, 109);
    EXPECT_DOUBLE_EQ(kit.control->getDisplayScale(), 1.0);
    EXPECT_NEAR(kit.picture().width(), double(width) * dpr, 1);
    EXPECT_NEAR(kit.picture().height(), double(height) * dpr, 1);
    EXPECT_NEAR(kit.picture().devicePixelRatio(), dpr, 1e-4);
    const QImage shown = kit.shown();
    EXPECT_EQ(shown.size(), (QSizeF(633, 123) * dpr).toSize());
    EXPECT_EQ(shown.pixelColor(150, 90), kit.picture().pixelColor(150, 90));
    // Every pixel painted, the caret's blink's paint too.
    EXPECT_EQ(pixelsLeftUnpainted(*kit.control).join(QLatin1Char(' ')).toStdString(), "");
}

} // namespace

namespace {

TEST(FormattedTextDisplay, AClickOnTheBarsGrooveScrollsTheDisplay) {
    tvtest::ControlKit kit(300, 300);
    kit.withBars(false, true);
    kit.open();
    kit.setText(manyLines(120));
    std::int64_t reported = 0;
    kit.control->ScrollChanged.bind([&](std::int64_t v, std::int64_t) { reported = v; });
    QScrollBar* groove = kit.vBar->qt();
    QTest::mouseClick(groove, Qt::LeftButton, {}, QPoint(groove->width() / 2, groove->height() - 25));
    ASSERT_GT(kit.vBar->value(), 0);
    EXPECT_EQ(kit.control->getYDisplayPosition(), -kit.vBar->value());
    EXPECT_EQ(reported, -kit.vBar->value());
}

TEST(FormattedTextDisplay, AHostsResizeRemakesThePictureAndKeepsTheBarsInside) {
    tvtest::ControlKit kit(300, 200);
    kit.withBars(true, true, 15);
    kit.open();
    kit.control->setBounds(0, 0, 420, 260);
    EXPECT_EQ(kit.control->getDisplayWidth(), 420 - 15);
    EXPECT_EQ(kit.control->getDisplayHeight(), 260 - 14);
    EXPECT_EQ(kit.vBar->x(), 420 - 16);
    EXPECT_EQ(kit.hBar->y(), 260 - 15);
    EXPECT_EQ(kit.vBar->pageStep(), int((260 - 14) * 0.75));
}

// A window laid out at several sizes while hidden (as one is before it
// first shows): its control follows each size, and what it draws, read
// while hidden or painted once shown, is what a control that always had
// the last size draws.
TEST(FormattedTextDisplay, AControlResizedWhileHiddenDrawsAtTheSizeItShowsAt) {
    const QString text = manyLines(60);
    // Hidden and shown again at one size: the caret and focus as the
    // resized one has them.
    tvtest::ControlKit reference(320, 240);
    reference.withBars(true, true, 15);
    reference.open();
    reference.window->hideWindow();
    reference.setText(text);
    reference.window->showWindow();
    QApplication::processEvents();
    const QImage expectedPicture = reference.picture().copy();
    const QImage expectedShown = reference.shown();

    for (const bool readWhileHidden : {false, true}) {
        SCOPED_TRACE(readWhileHidden ? "read while hidden" : "painted once shown");
        tvtest::ControlKit kit(500, 400);
        kit.withBars(true, true, 15);
        kit.open();
        kit.window->hideWindow();
        ASSERT_FALSE(kit.control->isVisible());
        kit.setText(text);
        for (const QSize size : {QSize(200, 150), QSize(640, 480), QSize(300, 260), QSize(320, 240)}) {
            kit.control->setBounds(0, 0, size.width(), size.height());
            EXPECT_EQ(kit.control->getDisplayWidth(), size.width() - 15);
            EXPECT_EQ(kit.control->getDisplayHeight(), size.height() - 14);
        }
        if (readWhileHidden) {
            EXPECT_EQ(kit.picture(), expectedPicture);
        }
        kit.window->showWindow();
        QApplication::processEvents();
        EXPECT_EQ(kit.shown(), expectedShown);
        EXPECT_EQ(kit.picture(), expectedPicture);
    }
}

// The picture stops short of the bars; the paint still covers every pixel
// of the control (it says it does, so nothing is painted under it): what
// the picture leaves beside and below the bars, and the whole control
// before it opens, is white, whatever the surface held before.
TEST(FormattedTextDisplay, ThePaintCoversTheStripsThePictureLeaves) {
    const struct {
        const char* name;
        bool horizontal, vertical, opened;
    } rows[] = {{"both bars", true, true, true},
                {"the vertical bar", false, true, true},
                {"the horizontal bar", true, false, true},
                {"not opened", true, true, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tvtest::ControlKit kit(320, 240);
        kit.withBars(row.horizontal, row.vertical, 15);
        if (row.opened) {
            kit.open();
            kit.setText(manyLines(60));
        }
        QApplication::processEvents();
        QImage onto(kit.control->size(), QImage::Format_ARGB32);
        onto.fill(Qt::red);
        kit.control->render(&onto);
        int red = 0;
        for (int y = 0; y < onto.height(); ++y)
            for (int x = 0; x < onto.width(); ++x)
                red += onto.pixel(x, y) == QColor(Qt::red).rgba();
        EXPECT_EQ(red, 0);
    }
}

} // namespace

namespace {

TEST(FormattedTextDisplay, InPageViewTheCaretOnALaterPageComesIntoView) {
    tvtest::ControlKit kit(300, 300);
    kit.withBars(true, true);
    kit.open();
    kit.setText(manyLines(150));
    ASSERT_GT(kit.doc()->getNumberOfPages(), 1);
    kit.doc()->setInsertionPoint(140, 0, true);
    kit.control->updateDisplay(true, true);
    const auto slice = kit.doc()->getInsertionPoint()->getCurrentProxyParagraph();
    ASSERT_TRUE(slice);
    ASSERT_GE(slice->getAbsolutePage(), 1);
    kit.control->scrollToCaret();
    const double lineTop = slice->getYPosition() + double(kit.doc()->getStartOfPageDistance(slice->getAbsolutePage()));
    const double lineBottom = lineTop + kit.doc()->getParagraph(140)->getLine(0)->getHeight(1.0);
    const double v = double(-kit.control->getYDisplayPosition());
    EXPECT_GE(lineTop, v + 30 - 1);
    EXPECT_LE(lineBottom, v + double(kit.control->getDisplayHeight()) - 30 + 1);
}

} // namespace
