// A document window worked by its keys as a screen reader's user works it:
// Ctrl+Down and Ctrl+Up go from paragraph start to paragraph start, each
// told as a caret move and the paragraph come to told in words; and the commands
// whose effect no moved caret shows (Select All, Bold, Italic, Undo, Redo,
// the ruler and the style panel) are told in words.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include "app/MenuBarNormal.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "document/ui/cTabRule.h"
#include "richtext/undo/FTCUndoManager.h"
#include "support/AssistiveClient.h"
#include "support/OneScreenTest.h"
#include "support/Soon.h"

namespace {

using namespace tv;

class FWindowToldTest : public tvtest::OneScreenTest {
protected:
    void SetUp() override {
        OneScreenTest::SetUp();
        MenuBarNormal();
        w = new FWindow;
        pane = w->ftc();
        pane->addBasicStyles();
        w->showWindow();
        w->activateWindow();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        pane->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    }
    // The words told since the last clear, once they have shown.
    QStringList told(int expected) {
        EXPECT_SOON(reader.notices().size() >= expected);
        return reader.notices();
    }
    int caret() const {
        return QAccessible::queryAccessibleInterface(pane)->textInterface()->cursorPosition();
    }
    QString paragraphAtCaret() const {
        int start = 0, end = 0;
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(pane)->textInterface();
        return text->textAtOffset(text->cursorPosition(), QAccessible::ParagraphBoundary, &start, &end).trimmed();
    }

    tvtest::AssistiveClient reader;
    FWindow* w = nullptr;
    FPane* pane = nullptr;
};

TEST_F(FWindowToldTest, CtrlDownAndCtrlUpGoToParagraphStartsAndTheReaderFollows) {
    QTest::keyClicks(pane, QStringLiteral("one two"));
    key(Qt::Key_Return);
    QTest::keyClicks(pane, QStringLiteral("three four"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    QTest::keyClicks(pane, QStringLiteral("five"));
    key(Qt::Key_Home, Qt::ControlModifier);
    key(Qt::Key_Right);
    // "one two\nthree four\n\nfive": the paragraphs start at 0, 8, 19 and 20.
    const struct {
        Qt::Key key;
        int caret;
        const char* paragraph;
    } steps[] = {
        {Qt::Key_Down, 8, "three four"}, {Qt::Key_Down, 19, ""},   {Qt::Key_Down, 20, "five"},
        {Qt::Key_Down, 24, "five"},      {Qt::Key_Up, 20, "five"}, {Qt::Key_Up, 19, ""},
        {Qt::Key_Up, 8, "three four"},   {Qt::Key_Up, 0, "one two"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.caret);
        reader.clear();
        key(step.key, Qt::ControlModifier);
        EXPECT_EQ(caret(), step.caret);
        EXPECT_EQ(paragraphAtCaret(), QString::fromUtf8(step.paragraph));
        EXPECT_TRUE(reader.saw(QAccessible::TextCaretMoved, pane));
        // A reader reads no paragraph move by itself: the paragraph is told.
        EXPECT_EQ(told(1), QStringList{*step.paragraph ? QString::fromUtf8(step.paragraph) : QStringLiteral("blank")});
    }
}

TEST_F(FWindowToldTest, CommandsThatMoveNoCaretAreToldInWords) {
    QTest::keyClicks(pane, QStringLiteral("words"));
    const QString typing = pane->getUndoManager()->getUndoName();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QString words;
    } steps[] = {
        {Qt::Key_A, Qt::ControlModifier, "Whole document selected"},
        {Qt::Key_B, Qt::ControlModifier, "Bold on"},
        {Qt::Key_B, Qt::ControlModifier, "Bold off"},
        {Qt::Key_I, Qt::ControlModifier, "Italic on"},
        {Qt::Key_Z, Qt::ControlModifier, "Undone: Italic"},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Redone: Italic"},
        {Qt::Key_R, Qt::ControlModifier, "Ruler shown"},
        {Qt::Key_R, Qt::ControlModifier, "Ruler hidden"},
        {Qt::Key_Y, Qt::ControlModifier, "Style panel shown"},
        {Qt::Key_Y, Qt::ControlModifier, "Style panel hidden"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.words.toStdString());
        pane->setFocus(Qt::OtherFocusReason);
        reader.clear();
        key(step.key, step.mods);
        EXPECT_EQ(told(1), QStringList{step.words});
    }
    // Undo all the way: each step named.
    pane->setFocus(Qt::OtherFocusReason);
    QStringList undone;
    while (pane->getUndoManager()->isUndoable()) {
        reader.clear();
        key(Qt::Key_Z, Qt::ControlModifier);
        undone << told(1);
    }
    EXPECT_EQ(undone.last(), QStringLiteral("Undone: ") + typing);
}

} // namespace
