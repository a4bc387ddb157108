// The control's key tests (Shift, Option, Command), its single-key entry and
// its command table, driven by real key events on a focused control.
#include <gtest/gtest.h>

#include <QTest>

#include "framework/gui/Keys.h"
#include "richtext/FTDocument.h"
#include "tests/richtext/ui/KeysKit.h"

namespace {

// Records which movement handler ran and what the key tests answered there.
struct KeyProbe : tv::FormattedText {
    using tv::FormattedText::FormattedText;
    void handleLeftArrowKey() override { record("left"); }
    void handleRightArrowKey() override { record("right"); }
    void handleUpArrowKey() override { record("up"); }
    void handleDownArrowKey() override { record("down"); }
    void handleHomeKey() override { record("home"); }
    void handleEndKey() override { record("end"); }
    void record(const char* handler) {
        seen << QStringLiteral("%1%2%3%4")
                    .arg(QString::fromLatin1(handler))
                    .arg(isShiftKeyPressed() ? " shift" : "")
                    .arg(isOptionKeyPressed() ? " option" : "")
                    .arg(isCommandKeyPressed() ? " command" : "");
    }
    QStringList seen;
};

using ProbeKit = tvtest::KeysKit<KeyProbe>;

TEST(FormattedTextKeyState, AKeyOfTheTableGivesTheTestsWhatItsRowCarriesNotTheKeysHeld) {
    struct Row {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* seen;
    };
    const Row rows[] = {
        {"left", Qt::Key_Left, Qt::NoModifier, "left"},
        {"ctrl left is a word: Option, never Command", Qt::Key_Left, Qt::ControlModifier, "left option"},
        {"ctrl shift right", Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, "right shift option"},
        {"home is a line end: Command", Qt::Key_Home, Qt::NoModifier, "left command"},
        {"shift end", Qt::Key_End, Qt::ShiftModifier, "right shift command"},
        {"ctrl end", Qt::Key_End, Qt::ControlModifier, "end command"},
        {"ctrl shift home", Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier, "home shift command"},
        {"ctrl up: by paragraphs", Qt::Key_Up, Qt::ControlModifier, "up option"},
        {"ctrl shift down", Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, "down shift option"},
        {"shift up", Qt::Key_Up, Qt::ShiftModifier, "up shift"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ProbeKit kit(QStringLiteral("one two"));
        kit.press(row.key, row.modifiers);
        EXPECT_EQ(kit.control->seen, QStringList{QString::fromLatin1(row.seen)});
    }
}

TEST(FormattedTextKeyState, ACommandFromCodeGetsWhatItsNameImpliesWhateverIsHeld) {
    struct Row {
        const char* command;
        const char* seen;
    };
    const Row rows[] = {
        {"moveLeft:", "left"},
        {"moveWordLeft:", "left option"},
        {"moveToLeftEndOfLine:", "left command"},
        {"moveToRightEndOfLineAndModifySelection:", "right shift command"},
        {"moveDownAndModifySelection:", "down shift"},
        {"moveToEndOfDocument:", "end command"},
        {"moveToBeginningOfDocumentAndModifySelection:", "home shift command"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        ProbeKit kit(QStringLiteral("one two"));
        // Keys held for something else do not leak into the command.
        fw::Keyboard::setFakeModifiers(Qt::ControlModifier | Qt::AltModifier);
        EXPECT_TRUE(kit.control->callDoCommand(QString::fromLatin1(row.command)));
        const QString seen = QString::fromLatin1(row.seen);
        EXPECT_EQ(kit.control->seen, seen.isEmpty() ? QStringList{} : QStringList{seen});
    }
}

TEST(FormattedTextKeyState, OutsideACommandTheTestsReadTheEventsModifiers) {
    ProbeKit kit(QStringLiteral("one"));
    struct Row {
        Qt::KeyboardModifiers held;
        bool shift, option, command;
    };
    const Row rows[] = {
        {Qt::NoModifier, false, false, false},
        {Qt::ShiftModifier, true, false, false},
        {Qt::AltModifier, false, true, false},
        {Qt::ControlModifier, false, false, true},
        {Qt::MetaModifier, false, false, false},
    };
    for (const Row& row : rows) {
        fw::Keyboard::setFakeModifiers(row.held);
        EXPECT_EQ(kit.control->isShiftKeyPressed(), row.shift);
        EXPECT_EQ(kit.control->isOptionKeyPressed(), row.option);
        EXPECT_EQ(kit.control->isCommandKeyPressed(), row.command);
    }
}

} // namespace
