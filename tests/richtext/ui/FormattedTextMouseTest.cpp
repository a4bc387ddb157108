// Presses on the drawn control with real mouse events and a fake clock:
// click series selecting words and paragraphs, presses on a selection,
// Shift-presses, links, the host's events, and the scroll to a point
// outside the display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>

#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/undo/FTCUndoManager.h"
#include "tests/richtext/ui/MouseKit.h"

namespace {

using tvtest::MouseKit;

TEST(FormattedTextMouse, ADoubleClickSelectsTheWordAroundThePress) {
    struct Case {
        const char* text;
        std::int64_t offset;
        const char* selected;
    };
    const Case cases[] = {
        {"say don't_go", 6, "4-9"},   // the apostrophe belongs to the word
        {"say don't_go", 11, "10-12"},   // the last word ends at the length
        {"say don't_go", 10, "10-12"},   // just after the underscore
        {"x-y", 0, "0-1"},               // from the paragraph's start
        {"caf\u00e9 au", 2, "0-4"},       // an accented letter is a word character
        {"one", 3, "0-3"},
        {"a  b", 2, "none"},                      // between two blanks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + std::string(" at ") + std::to_string(c.offset));
        MouseKit kit(QString::fromUtf8(c.text));
        int doubles = 0;
        kit.control->DoubleClick.bind([&](int, int) { ++doubles; });
        kit.click(0, c.offset);
        kit.later(5);
        kit.click(0, c.offset);
        EXPECT_EQ(kit.selection(), QString::fromLatin1(c.selected));
        EXPECT_EQ(doubles, 1);
        EXPECT_EQ(kit.control->anchorType, std::string(c.selected) == "none" ? 0 : 2);
    }
}

TEST(FormattedTextMouse, AThirdQuickPressSelectsTheParagraphUpToItsLength) {
    MouseKit kit(QStringLiteral("say don't_go\nnext"));
    int triples = 0;
    kit.control->TripleClick.bind([&](int, int) { ++triples; });
    kit.click(0, 6);
    kit.later(5);
    kit.click(0, 6);
    kit.later(5);
    kit.click(0, 6);
    EXPECT_EQ(kit.selection(), QStringLiteral("0-12"));
    EXPECT_EQ(triples, 1);
    EXPECT_EQ(kit.control->anchorType, 3);
    EXPECT_EQ(kit.control->anchorLeft->offset, 0);
    EXPECT_EQ(kit.control->anchorRight->offset, 12);
}

TEST(FormattedTextMouse, ATripleClickInAnEmptyParagraphSelectsNothingYetCounts) {
    MouseKit kit(QStringLiteral("one\n\nthree"));
    int triples = 0;
    kit.control->TripleClick.bind([&](int, int) { ++triples; });
    // The hit test puts a press on an empty line at its paragraph's end mark.
    for (int i = 0; i < 3; ++i) {
        kit.click(1, 1);
        kit.later(3);
    }
    EXPECT_EQ(kit.selection(), QStringLiteral("none"));
    EXPECT_EQ(kit.control->anchorType, 3);
    EXPECT_EQ(triples, 1);
}

TEST(FormattedTextMouse, TheSeriesRunsFromItsFirstPressAtOneTextPosition) {
    MouseKit kit(QStringLiteral("say don't_go"));
    const std::int64_t window = kit.control->getTripleClickTime();
    ASSERT_GT(window, 4);
    // The third press later than the window after the first starts a new series.
    kit.click(0, 6);
    kit.later(window / 2);
    kit.click(0, 6);
    EXPECT_EQ(kit.control->clickCount, 2);
    kit.later(window / 2 + 1);
    kit.click(0, 6);
    EXPECT_EQ(kit.control->clickCount, 1);
    EXPECT_EQ(kit.selection(), QStringLiteral("none"));
    EXPECT_EQ(kit.caretIndex(), 6);
    // A quick press at another position starts a new series too.
    kit.later(window + 1);
    kit.click(0, 6);
    kit.later(2);
    kit.click(0, 2);
    EXPECT_EQ(kit.control->clickCount, 1);
    EXPECT_EQ(kit.caretIndex(), 2);
    // A fourth quick press selects nothing new; a fifth starts over.
    kit.later(window + 1);
    for (int i = 0; i < 4; ++i) {
        kit.click(0, 1);
        kit.later(1);
    }
    EXPECT_EQ(kit.control->clickCount, 4);
    EXPECT_EQ(kit.selection(), QStringLiteral("0-12"));
    kit.click(0, 1);
    EXPECT_EQ(kit.control->clickCount, 1);
}

TEST(FormattedTextMouse, APressInsideAFreshSelectionKeepsItOnlyWhileItCanBeDragged) {
    struct Case {
        const char* name;
        bool dragAndDrop;
        std::int64_t wait;
        const char* afterPress;
    };
    const Case cases[] = {
        {"quick", true, 120, "4-9"},
        {"late", true, 121, "none"},
        {"without drag and drop", false, 5, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MouseKit kit(QStringLiteral("say don't_go"));
        kit.control->DragAndDrop = c.dragAndDrop;
        // The press that found nothing selected starts the wait.
        kit.click(0, 1);
        kit.doc()->selectSegment(0, 4, 0, 9);
        kit.later(c.wait);
        QTest::mousePress(kit.control, Qt::LeftButton, {}, kit.at(0, 6));
        EXPECT_EQ(kit.selection(), QString::fromLatin1(c.afterPress));
        QTest::mouseRelease(kit.control, Qt::LeftButton, {}, kit.at(0, 6));
        // The release of a single click inside the selection ends it.
        EXPECT_EQ(kit.selection(), QStringLiteral("none"));
        EXPECT_EQ(kit.caretIndex(), 6);
    }
}

TEST(FormattedTextMouse, AShiftPressExtendsFromTheFixedEnd) {
    struct Case {
        const char* name;
        std::int64_t caret, selStart, selEnd;   // selStart < 0: the caret alone
        std::int64_t press;
        const char* selected;
        std::int64_t anchor;
    };
    const Case cases[] = {
        {"caret after the point", 8, -1, -1, 2, "2-8", 8},
        {"caret before the point", 2, -1, -1, 10, "2-10", 2},
        {"before the selection", 0, 4, 9, 1, "1-9", 9},
        {"inside the selection", 0, 4, 9, 6, "4-6", 4},
        {"after the selection", 0, 4, 9, 11, "4-11", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MouseKit kit(QStringLiteral("say don't_go"));
        kit.doc()->setInsertionPoint(std::int64_t(0), c.caret, true);
        if (c.selStart >= 0)
            kit.doc()->selectSegment(0, c.selStart, 0, c.selEnd);
        kit.click(0, c.press, Qt::ShiftModifier);
        EXPECT_EQ(kit.selection(), QString::fromLatin1(c.selected));
        EXPECT_EQ(kit.control->anchorOffset->offset, c.anchor);
    }
}

TEST(FormattedTextMouse, ALinkReportsItsPressOnlyWhileNothingIsSelected) {
    MouseKit kit(QStringLiteral("linked plain"));
    kit.makeLink(6, QStringLiteral("https://example.org/a"));
    QStringList links;
    kit.control->HyperlinkClick.bind([&](const QString& link) { links << link; });
    kit.click(0, 3);
    EXPECT_EQ(links, QStringList{QStringLiteral("https://example.org/a")});
    kit.later(100);
    kit.click(0, 10);
    EXPECT_EQ(links.size(), 1);
    kit.later(100);
    kit.doc()->selectSegment(0, 0, 0, 2);
    kit.click(0, 3);
    EXPECT_EQ(links.size(), 1);
}

TEST(FormattedTextMouse, TheHostHearsTheClickTheReleaseAndAMovedCaret) {
    MouseKit kit(QStringLiteral("one two"));
    int singles = 0, ups = 0, changes = 0;
    kit.control->SingleClick.bind([&](int, int) { ++singles; });
    kit.control->MouseUp.bind([&](int, int) { ++ups; });
    kit.control->SelectionChanged.bind([&] { ++changes; });
    kit.click(0, 5);
    EXPECT_EQ(singles, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_GE(changes, 1);
    EXPECT_FALSE(kit.control->inMouseDownEvent);
    // A host that takes the press: no release, the caret stays.
    kit.control->MouseDown.bind([](int, int) { return true; });
    kit.later(100);
    kit.click(0, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(singles, 1);
    EXPECT_EQ(kit.caretIndex(), 5);
}

TEST(FormattedTextMouse, AContextualPressLeavesKeysWorkingOnceItsMenuCloses) {
    MouseKit kit(QStringLiteral("one"));
    kit.doc()->setInsertionPoint(std::int64_t(0), 3, true);
    const QPoint at = kit.at(0, 1);
    QTest::mousePress(kit.control, Qt::RightButton, {}, at);
    // The press hands over to the menu: no caret move, no release to come.
    EXPECT_EQ(kit.caretIndex(), 3);
    // The window sends the menu's event after the press (no menu to show here).
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, kit.control->mapToGlobal(at));
    QApplication::sendEvent(kit.control, &menu);
    QTest::mouseRelease(kit.control, Qt::RightButton, {}, at);
    EXPECT_FALSE(kit.control->inMouseDownEvent);
    QTest::keyClicks(kit.control, QStringLiteral("!"));
    EXPECT_EQ(kit.doc()->getText(), QStringLiteral("one!"));
}

TEST(FormattedTextMouse, APointOutsideTheDisplayScrollsItToTheNearestEdge) {
    MouseKit kit(MouseKit::lines(80), 300, 200, true);
    auto* c = kit.control;
    const std::int64_t h = c->getDisplayHeight();
    struct Case {
        const char* name;
        int x, y;
        std::int64_t expected;
    };
    const Case cases[] = {
        {"above", 10, -5, 95},
        {"below", 10, int(h) + 20, 120},
        {"inside", 10, 50, 100},
        {"left with the view at its left edge", -3, 50, 100},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c->vScrollTo(100);
        ASSERT_EQ(kit.vBar->value(), 100);
        c->scrollToMouse(k.x, k.y);
        EXPECT_EQ(kit.vBar->value(), k.expected);
    }
}

} // namespace
