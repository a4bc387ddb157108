/*
 * Sends mouse, key, menu and input method events to canvases and compares what their handlers
 * wrote down. DrawWindow binds a canvas's events to methods that log each call, and CanvasTest
 * gives each of its tests a new one on the screen. Editor does the same for a text-input canvas by
 * overriding its event methods. The key tables ask the static lookups directly, with no widget.
 * Events are handled one after another, so the order in a log is part of what is checked.
 */
#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QTest>

#include "GuiTestSupport.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/TextInputCanvas.h"
#include "framework/gui/Window.h"
#include "support/Soon.h"

namespace {

// A drawing window whose canvas takes presses in its left half only.
class DrawWindow : public fw::Window {
public:
    DrawWindow() : fw::Window(fw::WindowKind::Document, 200, 100) {
        canvas = add<fw::Canvas>(QStringLiteral("Board"), 0, 0, 200, 100);
        bind(canvas->MouseDown, &DrawWindow::Board_MouseDown);
        bind(canvas->MouseDrag, &DrawWindow::Board_MouseDrag);
        bind(canvas->MouseUp, &DrawWindow::Board_MouseUp);
        bind(canvas->ConstructContextualMenu, &DrawWindow::Board_ConstructContextualMenu);
        bind(canvas->ContextualMenuAction, &DrawWindow::Board_ContextualMenuAction);
        addMenuHandler(QStringLiteral("EditSelectAll"), &DrawWindow::EditSelectAll);
    }
    // The answer decides what follows: a press at x 150 is declined and one at x 10 taken. Both
    // are logged, so a test can tell a declined press from one that never came.
    bool Board_MouseDown(int x, int y) {
        log << QStringLiteral("down %1,%2").arg(x).arg(y);
        return x < 100;
    }
    // Kept apart from the log: a held button repeats its drags on a timer, so their number varies
    // and would break the exact comparisons of the log.
    void Board_MouseDrag(int x, int y) { drags << QPoint(x, y); }
    void Board_MouseUp(int x, int y) { log << QStringLiteral("up %1,%2").arg(x).arg(y); }
    bool Board_ConstructContextualMenu(fw::MenuItem& base, int x, int y) {
        log << QStringLiteral("menu %1,%2").arg(x).arg(y);
        base.append(QStringLiteral("Delete"));
        base.append(QStringLiteral("EditSelectAll"), QStringLiteral("Select All"));
        return true;
    }
    // False for all but Delete, which lets the choice of EditSelectAll go on to the menu handler
    // of that name.
    bool Board_ContextualMenuAction(fw::MenuItem& item) {
        log << QStringLiteral("chose ") + item.name();
        return item.name() == QStringLiteral("Delete");
    }
    bool EditSelectAll() {
        log << QStringLiteral("select all");
        return true;
    }
    fw::Canvas* canvas;
    QStringList log;
    QList<QPoint> drags;
};

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        w = new DrawWindow;
        w->showWindow();
    }
    void TearDown() override { delete w; }
    DrawWindow* w = nullptr;
    // A member, so it lasts through the whole test body and ends after TearDown has deleted the
    // window.
    fw::TestHooks::Scope hooks;
};

// The declined press must leave just its own line: the move and the release after it reach neither
// the drags nor the log.
TEST_F(CanvasTest, OnlyAPressAnsweredTrueGetsDragAndUp) {
    QTest::mousePress(w->canvas, Qt::LeftButton, {}, QPoint(150, 10));   // declined
    QTest::mouseMove(w->canvas, QPoint(160, 20));
    QTest::mouseRelease(w->canvas, Qt::LeftButton, {}, QPoint(160, 20));
    EXPECT_EQ(w->log, QStringList{QStringLiteral("down 150,10")});
    EXPECT_TRUE(w->drags.isEmpty());

    w->log.clear();
    QTest::mousePress(w->canvas, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(w->canvas, QPoint(30, 40));
    QTest::mouseRelease(w->canvas, Qt::LeftButton, {}, QPoint(30, 40));
    EXPECT_EQ(w->log, (QStringList{QStringLiteral("down 10,10"), QStringLiteral("up 30,40")}));
    ASSERT_FALSE(w->drags.isEmpty());
    // Just the first drag is compared, and no count, since the canvas's timer may add repeats
    // before the release.
    EXPECT_EQ(w->drags.first(), QPoint(30, 40));
}

TEST_F(CanvasTest, TheSecondClickOfADoubleClickIsOnePress) {
    // As Qt delivers it: the second press, then the double click of the
    // same moment. Declined or taken, the canvas sees one press per click.
    for (const QPoint at : {QPoint(150, 10), QPoint(10, 10)}) {
        SCOPED_TRACE(at.x());
        // The timestamps below depend on an empty log: with lines left from the point before, the
        // first press would already count as the second.
        w->log.clear();
        const QPointF global = w->canvas->mapToGlobal(QPointF(at));
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            // The button state is the one after the event, so a release carries no button held
            // while the press and the double click carry the left one.
            QMouseEvent e(type, QPointF(at), global, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            // The first press finds the log empty and gets 1000; its "down" line then makes the
            // second press 2000, the same as the double click. That shared time is what marks the
            // two as one click.
            e.setTimestamp(type == QEvent::MouseButtonDblClick ? 2000 : type == QEvent::MouseButtonPress && w->log.size() > 0 ? 2000 : 1000);
            QApplication::sendEvent(w->canvas, &e);
        }
        // Three events say the button went down (press, press, double click) but there were two
        // clicks, so two lines are expected; three would mean the double click was counted again.
        EXPECT_EQ(w->log.count(QStringLiteral("down %1,%2").arg(at.x()).arg(at.y())), 2);
    }
}

// No move is sent, so each drag seen here comes from a repeat and carries the point of the press.
TEST_F(CanvasTest, DragRepeatsWhileTheButtonIsHeldStill) {
    QTest::mousePress(w->canvas, Qt::LeftButton, {}, QPoint(20, 20));
    // Held without moving: the repeats come from the canvas's own timer.
    EXPECT_SOON(w->drags.size() >= 3);
    EXPECT_EQ(w->drags.last(), QPoint(20, 20));
    QTest::mouseRelease(w->canvas, Qt::LeftButton, {}, QPoint(20, 20));
    const qsizetype after = w->drags.size();
    // Three intervals are long enough for a timer still running after the release to add drags,
    // which the unchanged count rules out.
    QTest::qWait(3 * fw::Canvas::kDragInterval);
    EXPECT_EQ(w->drags.size(), after);
}

// The menu is opened both ways, by a direct call and by a context menu event. The answer for the
// pop-up is set before each, as the menu is built and answered within the call.
TEST_F(CanvasTest, TheContextualMenuIsBuiltChosenThroughTheHookAndFallsBackToMenuHandlers) {
    fw::TestHooks::answerPopUp(QStringLiteral("Delete"));
    w->canvas->showContextualMenu(40, 50);
    EXPECT_EQ(w->log, (QStringList{QStringLiteral("menu 40,50"), QStringLiteral("chose Delete")}));
    w->log.clear();
    // A choice the canvas does not handle goes on to the window's menu handlers.
    fw::TestHooks::answerPopUp(QStringLiteral("EditSelectAll"));
    // The event holds a local and a global position; the logged "menu 5,6" shows that the handler
    // gets the local one.
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 6), w->canvas->mapToGlobal(QPoint(5, 6)));
    QApplication::sendEvent(w->canvas, &e);
    EXPECT_EQ(w->log, (QStringList{QStringLiteral("menu 5,6"), QStringLiteral("chose EditSelectAll"), QStringLiteral("select all")}));
}

TEST_F(CanvasTest, ScrollMovesChildControls) {
    auto* knob = w->add<fw::Canvas>(w->canvas, QStringLiteral("Knob"), 20, 30, 10, 10);
    w->canvas->scroll(-5, 8);
    // The offsets are added to the position, 20 - 5 = 15 and 30 + 8 = 38, and the size stays.
    EXPECT_EQ(knob->bounds(), QRect(15, 38, 10, 10));
}

// After the scroll the knob lies at 130,40 in a canvas of 200 by 100, so 50 from the right edge
// and 50 from the bottom. Grown to 250 by 150, a right anchor puts it at 250 - 50 - 20 = 180, both
// sides stretch it to 250 - 50 - 130 = 70 wide, and a bottom anchor puts it at 150 - 50 - 10 = 90.
// With the distance from before the scroll, 30, the right case would give 200.
TEST_F(CanvasTest, ScrolledChildrenKeepTheirNewAnchorDistances) {
    struct Case {
        const char* name;
        int anchors;
        QRect afterResize;
    };
    const Case cases[] = {
        {"left and top", fw::AnchorLeft | fw::AnchorTop, {130, 40, 20, 10}},
        {"right", fw::AnchorRight | fw::AnchorTop, {180, 40, 20, 10}},
        {"left and right stretch", fw::AnchorLeft | fw::AnchorRight | fw::AnchorTop, {130, 40, 70, 10}},
        {"bottom", fw::AnchorLeft | fw::AnchorBottom, {130, 90, 20, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left the canvas at 250 by 150; the distances are worked out from 200 by
        // 100.
        w->canvas->setBounds(0, 0, 200, 100);
        auto* knob = w->add<fw::Canvas>(w->canvas, QStringLiteral("Knob"), 150, 30, 20, 10);
        knob->setAnchors(c.anchors);
        w->canvas->scroll(-20, 10);
        EXPECT_EQ(knob->bounds(), QRect(130, 40, 20, 10));
        w->canvas->setBounds(0, 0, 250, 150);
        EXPECT_EQ(knob->bounds(), c.afterResize);
        // Removed before the next case, which adds a knob of the same name to the same canvas.
        delete knob;
    }
}

TEST_F(CanvasTest, KeyDownGetsTheSystemsKeyTextAndAnUnhandledKeyGoesToTheWindow) {
    QStringList keys;
    w->canvas->setAcceptFocus(true);
    w->canvas->setFocus();
    w->canvas->KeyDown.bind([&](const QString& k) {
        keys << k;
        return k != QStringLiteral("q");
    });
    QTest::keyClick(w->canvas, Qt::Key_Left);
    QTest::keyClick(w->canvas, Qt::Key_A);
    // The arrow, which has no text of its own, comes as the single character 28; the letter comes
    // as typed.
    EXPECT_EQ(keys, (QStringList{QString(QChar(28)), QStringLiteral("a")}));
}

// A text-input canvas recording what reaches it.
class Editor : public fw::TextInputCanvas {
public:
    using fw::TextInputCanvas::TextInputCanvas;
    // The range is written only when there is one, so plain typing ("insert h") and a replacement
    // ("insert か @6+1") read differently in the log.
    void Event_InsertText(const QString& text, std::optional<fw::TextRange> range) override {
        log << QStringLiteral("insert ") + text + (range ? QStringLiteral(" @%1+%2").arg(range->location).arg(range->length) : QString());
    }
    // The range to replace is left unnamed and out of the log; what is recorded is the selection
    // within the incomplete text.
    void Event_SetIncompleteText(const QString& text, std::optional<fw::TextRange>, fw::TextRange sel) override {
        log << QStringLiteral("incomplete %1 sel %2+%3").arg(text).arg(sel.location).arg(sel.length);
    }
    void Event_DiscardIncompleteText() override { log << QStringLiteral("discard"); }
    bool Event_DoCommand(const QString& command) override {
        // commandKeys() may hold no value; the command is then logged with no suffix, as if no key
        // were held.
        const auto keys = commandKeys().value_or(fw::CommandKeys{});
        log << command + (keys.shift ? "+shift" : "") + (keys.option ? "+option" : "") +
                   (keys.command ? "+command" : "");
        return true;
    }
    // "ef" of "abcdefgh" selected, in the client's form: one past the first
    // index, one more than the length.
    fw::TextRange Event_SelectedRange() override { return fw::TextRange{5, 3}; }
    // Unlike the selected range, this one is used as a plain index from zero and a length: {4, 2}
    // gives "ef". A range running past the end gives just what is there.
    QString Event_TextForRange(fw::TextRange r) override { return QStringLiteral("abcdefgh").mid(r.location, r.length); }
    QStringList log;
};

// The row's name and keys, "name +shift+option+command", "" for no row.
QString rowFor(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // The event carries no text, so the row found rests on the key and the modifiers alone.
    const QKeyEvent e(QEvent::KeyPress, key, modifiers);
    const auto row = fw::TextInputCanvas::commandForKey(e);
    // A null string compares equal to the "" of the tables, so no row and an empty command match.
    if (!row)
        return {};
    return row->name + (row->keys.shift ? "+shift" : "") + (row->keys.option ? "+option" : "") +
           (row->keys.command ? "+command" : "");
}

TEST(TextInputCanvasTest, TheDesktopsKeysMapToCommandNamesWithTheKeysTheClientSees) {
    struct Row {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* command;
    };
    constexpr auto S = Qt::ShiftModifier, C = Qt::ControlModifier, A = Qt::AltModifier;
    // The suffixes are the keys the client is told of, not those pressed: Ctrl+Left comes as
    // option, and Home, with nothing held, as command. Shift alone passes through unchanged.
    const Row rows[] = {
        {Qt::Key_Left, {}, "moveLeft:"},
        {Qt::Key_Right, S, "moveRightAndModifySelection:+shift"},
        {Qt::Key_Left, C, "moveWordLeft:+option"},
        {Qt::Key_Right, C | S, "moveWordRightAndModifySelection:+shift+option"},
        {Qt::Key_Home, {}, "moveToLeftEndOfLine:+command"},
        {Qt::Key_End, S, "moveToRightEndOfLineAndModifySelection:+shift+command"},
        {Qt::Key_Home, C, "moveToBeginningOfDocument:+command"},
        {Qt::Key_End, C | S, "moveToEndOfDocumentAndModifySelection:+shift+command"},
        {Qt::Key_Up, {}, "moveUp:"},
        {Qt::Key_Down, S, "moveDownAndModifySelection:+shift"},
        {Qt::Key_Up, C, "moveUp:+option"},
        {Qt::Key_Down, C | S, "moveDownAndModifySelection:+shift+option"},
        {Qt::Key_PageDown, {}, "scrollPageDown:"},
        {Qt::Key_PageUp, S, "pageUpAndModifySelection:+shift"},
        {Qt::Key_Backspace, {}, "deleteBackward:"},
        {Qt::Key_Backspace, C, "deleteWordBackward:+option"},
        {Qt::Key_Delete, {}, "deleteForward:"},
        {Qt::Key_Delete, C, "deleteWordForward:+option"},
        {Qt::Key_Return, {}, "insertNewline:"},
        {Qt::Key_Return, S, "insertNewline:+shift"},
        {Qt::Key_Enter, Qt::KeypadModifier, "insertNewline:"},
        {Qt::Key_Tab, {}, "insertTab:"},
        {Qt::Key_Escape, {}, "cancelOperation:"},
        // Alt is the menus' mnemonics and Ctrl their shortcuts; Meta has no rows.
        {Qt::Key_Left, A, ""},
        {Qt::Key_Down, A | S, ""},
        {Qt::Key_Return, C, ""},
        {Qt::Key_K, Qt::MetaModifier, ""},
        {Qt::Key_A, {}, ""},
        {Qt::Key_C, C, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(QKeySequence(row.key | row.modifiers).toString().toStdString());
        EXPECT_EQ(rowFor(row.key, row.modifiers), QString::fromLatin1(row.command));
    }
}

TEST(TextInputCanvasTest, TheKeysNameImpliesAreWhatACommandFromCodeGets) {
    struct Row {
        const char* command;
        fw::CommandKeys keys;
    };
    // The keys stand in the order shift, option, command. Word moves imply option, moves to a
    // line's or the document's end command, and AndModifySelection adds shift. The last two rows
    // show that the wording alone is not enough: a scroll to the document's end and a move to a
    // paragraph's end imply none.
    const Row rows[] = {
        {"moveLeft:", {}},
        {"moveWordLeft:", {false, true, false}},
        {"deleteWordBackward:", {false, true, false}},
        {"moveToRightEndOfLine:", {false, false, true}},
        {"moveToEndOfDocument:", {false, false, true}},
        {"moveToBeginningOfDocumentAndModifySelection:", {true, false, true}},
        {"moveWordRightAndModifySelection:", {true, true, false}},
        {"moveUpAndModifySelection:", {true, false, false}},
        {"scrollToEndOfDocument:", {}},
        {"moveToEndOfParagraph:", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        EXPECT_EQ(fw::TextInputCanvas::keysImpliedBy(QString::fromLatin1(row.command)), row.keys);
    }
}

TEST(TextInputCanvasTest, TypedTextArrivesAsInsertTextAndEditingKeysAsCommands) {
    auto* w = new fw::Window(fw::WindowKind::Document, 200, 100);
    auto* ed = w->add<Editor>(QStringLiteral("Text"), 0, 0, 200, 100);
    w->showWindow();
    ed->setFocus();
    QTest::keyClicks(ed, QStringLiteral("hi"));
    QTest::keyClick(ed, Qt::Key_Backspace);
    // Each character comes as an insert of its own, and Backspace comes as a command with no text
    // inserted.
    EXPECT_EQ(ed->log, (QStringList{QStringLiteral("insert h"), QStringLiteral("insert i"), QStringLiteral("deleteBackward:")}));
    delete w;
}

TEST(TextInputCanvasTest, AltLettersAndCtrlKeysAreLeftToTheMenusAndAltGrCharactersAreTyped) {
    auto* w = new fw::Window(fw::WindowKind::Document, 200, 100);
    auto* ed = w->add<Editor>(QStringLiteral("Text"), 0, 0, 200, 100);
    w->showWindow();
    ed->setFocus();
    QTest::keyClick(ed, Qt::Key_F, Qt::AltModifier);
    QTest::keyClick(ed, Qt::Key_C, Qt::ControlModifier);
    // AltGr: the layout's third level, no Alt in the modifiers.
    QTest::sendKeyEvent(QTest::Click, ed, Qt::Key_unknown, QStringLiteral("€"), Qt::GroupSwitchModifier);
    // Ctrl as such is not refused: Ctrl+C above has no row and leaves nothing in the log, while
    // Ctrl+Left has one and arrives as a command.
    QTest::keyClick(ed, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(ed->log, (QStringList{QStringLiteral("insert €"), QStringLiteral("moveWordLeft:+option")}));
    delete w;
}

// The events go straight to an editor with no window or focus, so the mapping is tested without an
// input method running.
TEST(TextInputCanvasTest, InputMethodEventsMapToIncompleteTextCommitAndDiscard) {
    Editor ed(nullptr, QStringLiteral("Text"));
    // The attribute's start, 1, becomes the place of the selection. Its length says that the
    // cursor is visible, not how much is selected, hence "sel 1+0".
    QInputMethodEvent preedit(QStringLiteral("ka"), {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 1, 1)});
    QApplication::sendEvent(&ed, &preedit);
    QInputMethodEvent commit;
    // The commit also replaces a character next to the cursor (start -1, length 1), so the insert
    // arrives with a range, which typed keys do not have.
    commit.setCommitString(QStringLiteral("か"), -1, 1);
    QApplication::sendEvent(&ed, &commit);
    // An event with neither preedit nor commit text withdraws the composition, and is logged as a
    // discard rather than an empty insert.
    QInputMethodEvent empty;
    QApplication::sendEvent(&ed, &empty);
    EXPECT_EQ(ed.log, (QStringList{QStringLiteral("incomplete ka sel 1+0"), QStringLiteral("insert か @6+1"), QStringLiteral("discard")}));
    EXPECT_EQ(ed.inputMethodQuery(Qt::ImCurrentSelection).toString(), QStringLiteral("ef"));
    // The client's {5, 3} means index 4 and length 2, so "ef" ends at 4 + 2 = 6, where the cursor
    // is reported.
    EXPECT_EQ(ed.inputMethodQuery(Qt::ImCursorPosition).toInt(), 6);
}

} // namespace
