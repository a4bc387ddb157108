// Keys and clicks on a right-to-left line in the control, sent as real
// events. "שלום 2027 Tavro" starts with a Hebrew letter: it stands at the
// right and shows, from the left, "Tavro 2027" and then the Hebrew word. On
// the fixed metrics (the mouse kit's) a 12-point character is 7.2 wide, so
// the line is 108 wide and "Tavro" 36.
#include <gtest/gtest.h>

#include <cmath>

#include <QTest>

#include "framework/core/TextMetrics.h"
#include "richtext/FTDocument.h"
#include "richtext/FTLine.h"
#include "richtext/FTParagraph.h"
#include "tests/richtext/ui/MouseKit.h"

namespace {

class RightToLeftKeys : public ::testing::Test {
protected:
    tvtest::MouseKit kit{QStringLiteral("שלום 2027 Tavro")};

    // The caret's rectangle in the control after the key's redraw.
    QRect caret() {
        kit.refresh();
        return kit.control->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    }
};

TEST_F(RightToLeftKeys, AtTheEndTheCaretStandsAfterTavroWhereTheNextKeyGoes) {
    kit.press(Qt::Key_Home);
    const QRect start = caret();
    kit.press(Qt::Key_End);
    const QRect end = caret();
    // Fault: the caret at the end was drawn at the right edge, beside the
    // Hebrew word, while a key typed there went after "Tavro".
    EXPECT_NEAR(start.x() - end.x(), 108 - 36, 1);
    QTest::keyClicks(kit.control, QStringLiteral("X"));
    EXPECT_EQ(kit.text(), QStringLiteral("שלום 2027 TavroX"));
    // The line grew to the left by the X, which ends where the caret stood.
    EXPECT_NEAR(caret().x(), end.x(), 1);
    EXPECT_NEAR(start.x(), caret().x() + 115.2 - 43.2, 1);
}

TEST_F(RightToLeftKeys, HomeAndFourCharactersHighlightTheHebrewWordAtTheRight) {
    kit.press(Qt::Key_End);
    kit.press(Qt::Key_Home);
    for (int i = 0; i < 4; ++i)
        kit.press(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(kit.selection(), QStringLiteral("0-4"));
    kit.refresh();
    std::int64_t left = 0, top = 0, width = 0, height = 0;
    kit.control->findSelectionRectangle(left, top, width, height);
    // Fault: "Tavr", at the line's left, was highlighted.
    EXPECT_NEAR(double(width), 4 * 7.2, 1.5);
    const auto line = kit.doc()->getParagraph(0)->getLine(0);
    std::int64_t lx = 0, ly = 0, lw = 0, lh = 0;
    ASSERT_TRUE(line->getSelectionDimensions(lx, ly, lw, lh));
    EXPECT_NEAR(double(lx), double(line->xPos) + 108 - 4 * 7.2, 1);
}

TEST_F(RightToLeftKeys, AClickRightOfTheLineGoesToItsStartAndOnTavroToTavro) {
    kit.press(Qt::Key_Home);
    const QRect start = caret();
    kit.press(Qt::Key_End);
    const QPoint beyond(start.x() + 20, start.y() + start.height() / 2);
    kit.click(beyond);
    EXPECT_EQ(kit.caretIndex(), 0);
    // Between "Ta" and "vro": the line's left plus two characters.
    kit.later(100);
    kit.click(QPoint(int(std::lround(start.x() - 108 + 2 * 7.2)), beyond.y()));
    EXPECT_EQ(kit.caretIndex(), 12);
}

} // namespace
