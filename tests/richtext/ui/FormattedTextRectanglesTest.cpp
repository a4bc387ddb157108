// The rectangle of the selection in the window's coordinates (what a drag
// takes as its outline) and a picture's page and corner. Text is measured
// with the fixed metrics: a 12-point character is 7.2 wide and 12 high.
#include <gtest/gtest.h>

#include <QImage>

#include "framework/core/TextMetrics.h"
#include "richtext/FTDocument.h"
#include "richtext/FTLine.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTPicture.h"
#include "tests/richtext/ui/ControlKit.h"

namespace {

struct Rect {
    std::int64_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.width << " × " << r.height << ")";
}

// A control at (20, 30) in its window, normal view, with fixed metrics.
class SelectionRectangle : public ::testing::Test {
protected:
    fw::FixedTextMetrics fixed;
    fw::ScopedTextMetrics use{fixed};
    tvtest::ControlKit kit{400, 300};

    void SetUp() override {
        kit.control->setBounds(20, 30, 300, 200);
        kit.open();
        kit.control->setNormalViewMode();
    }
    Rect rectangle() {
        Rect r;
        kit.control->findSelectionRectangle(r.left, r.top, r.width, r.height);
        return r;
    }
    void selectAndDraw(std::int64_t p1, std::int64_t o1, std::int64_t p2, std::int64_t o2) {
        kit.doc()->setSelectionRange(p1, o1, p2, o2);
        kit.control->updateDisplay(true, true);
    }
    // The selected part of a line as its items were last drawn.
    Rect lineBox(std::int64_t paragraph, std::int64_t line) {
        Rect r;
        EXPECT_TRUE(kit.doc()->getParagraph(paragraph)->getLine(line)->getSelectionDimensions(r.left, r.top, r.width,
                                                                                              r.height));
        return r;
    }
};

TEST_F(SelectionRectangle, WithNothingSelectedItIsTheControlsBounds) {
    kit.setText(QStringLiteral("one two"));
    EXPECT_EQ(rectangle(), (Rect{20, 30, 300, 200}));
}

// Only the break between two paragraphs is selected: no item of any line
// is, so no line reports a selected part, and the control's bounds stand in
// for the sentinels the lines start from.
TEST_F(SelectionRectangle, ASelectionNoLineReportsGivesTheControlsBounds) {
    kit.setText(QStringLiteral("one\rtwo"));
    selectAndDraw(0, 3, 1, 0);
    ASSERT_TRUE(kit.doc()->isSelected());
    EXPECT_EQ(rectangle(), (Rect{20, 30, 300, 200}));
}

TEST_F(SelectionRectangle, OneLineGivesItsSelectedPartMovedByTheControlsPlace) {
    kit.setText(QStringLiteral("one two three"));
    selectAndDraw(0, 4, 0, 7);   // "two"
    const Rect line = lineBox(0, 0);
    EXPECT_NEAR(double(line.left), 4 * 7.2, 1.0);
    EXPECT_NEAR(double(line.width), 3 * 7.2, 1.5);
    const auto offset = kit.control->xDisplayAlignmentOffset;
    EXPECT_EQ(rectangle(), (Rect{20 + line.left + offset, 30 + line.top, line.width, line.height}));
}

// Three paragraphs, so each line has runs of its own (a run that spans
// lines keeps the box of the line it was drawn on last).
TEST_F(SelectionRectangle, SeveralLinesSpanFromTheFirstLinesTopToTheLastLinesBottom) {
    kit.setText(QStringLiteral("aaaa\rbbbbbbbb\rcc dddd"));
    selectAndDraw(0, 2, 2, 4);   // from inside the first line into the third
    const Rect first = lineBox(0, 0), second = lineBox(1, 0), third = lineBox(2, 0);
    ASSERT_LT(first.top, second.top);
    ASSERT_LT(second.top, third.top);
    const auto left = std::min({first.left, second.left, third.left});
    const auto right = std::max({first.left + first.width, second.left + second.width, third.left + third.width});
    EXPECT_EQ(left, 0);                                  // the whole second line
    EXPECT_EQ(right, second.left + second.width);        // its eight letters the widest
    const auto offset = kit.control->xDisplayAlignmentOffset;
    EXPECT_EQ(rectangle(),
              (Rect{20 + left + offset, 30 + first.top, right - left, third.top + third.height - first.top}));
}

TEST_F(SelectionRectangle, BelowZoomOneThePlaceInsideTheControlAndTheSizeShrink) {
    kit.setText(QStringLiteral("one two three"));
    kit.control->setScale(0.5, true);
    selectAndDraw(0, 4, 0, 13);
    const Rect line = lineBox(0, 0);
    const auto offset = kit.control->xDisplayAlignmentOffset;
    EXPECT_EQ(rectangle(), (Rect{20 + std::int64_t(double(line.left) * 0.5) + offset,
                                 30 + std::int64_t(double(line.top) * 0.5), std::int64_t(double(line.width) * 0.5),
                                 std::int64_t(double(line.height) * 0.5)}));
}

// A page-view control at (20, 30) holding "ab", a 40 × 20 picture and "cd"
// on its first line, one inch below the page's top.
class PlacedPicture : public ::testing::Test {
protected:
    fw::FixedTextMetrics fixed;
    fw::ScopedTextMetrics use{fixed};
    tvtest::ControlKit kit{400, 300};
    fw::Ref<tv::FTPicture> picture;

    void SetUp() override {
        kit.control->setBounds(20, 30, 300, 200);
        kit.control->AllowPictures = true;
        kit.open();
        kit.doc()->setMargins(1, 1, 1, 1);
        kit.setText(QStringLiteral("ab"));
        kit.doc()->setInsertionPoint(0, 2, true);
        QImage image(40, 20, QImage::Format_ARGB32);
        image.fill(Qt::red);
        picture = fw::Ref<tv::FTPicture>::make(kit.control->link(), image, true, false);
        kit.doc()->insertPicture(picture);
        kit.doc()->insertString(QStringLiteral("cd"), {});
        kit.refresh();
    }
};

TEST_F(PlacedPicture, ItsCornerIsItsTopLeftOnItsPage) {
    std::int64_t page = -1, x = 0, y = 0;
    ASSERT_TRUE(kit.control->findPictureCoordinates(*picture, page, x, y));
    EXPECT_EQ(page, 0);
    EXPECT_NEAR(double(x), 72 + 2 * 7.2, 1.0);   // after the margin and "ab"
    // Its bottom stands on the line's baseline, within the first line.
    std::int64_t bottomX = 0, bottom = 0;
    kit.doc()->getPage(0)->findPictureCoordinates(*picture, bottomX, bottom);
    EXPECT_EQ(y, bottom - 20);
    EXPECT_GE(y, 72);
}

TEST_F(PlacedPicture, InResizeModeTheRectangleIsThePicturesBoxInTheWindow) {
    kit.doc()->setResizePicture(picture, kit.doc()->getParagraph(0));
    kit.control->updateDisplay(true, true);
    std::int64_t page = 0, x = 0, bottom = 0;
    picture->getLastDrawnCoordinates(page, x, bottom);
    Rect r;
    kit.control->findSelectionRectangle(r.left, r.top, r.width, r.height);
    const auto offset = kit.control->xDisplayAlignmentOffset;
    EXPECT_EQ(r, (Rect{20 + x + offset, 30 + bottom - 20, 40, 20}));
}

TEST(PictureCoordinates, APictureOnNoPageHasNoPlace) {
    tvtest::ControlKit kit(300, 200);
    kit.open();
    kit.setText(QStringLiteral("text"));
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const auto picture = fw::Ref<tv::FTPicture>::make(kit.control->link(), image, true, false);
    std::int64_t page = 7, x = 7, y = 7;
    EXPECT_FALSE(kit.control->findPictureCoordinates(*picture, page, x, y));
    EXPECT_EQ(page, -1);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

} // namespace
