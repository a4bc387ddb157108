/*
 * Checks three helpers against the values they must give: key presses turned into one-character
 * texts, keys turned into virtual key codes, and font names turned into installed families. The
 * table tests are pure look-ups, each row named through SCOPED_TRACE so that a failure tells which
 * one broke. The held-key tests share static keyboard state, so they call install first, feed it
 * by events sent to a shown widget, and read it back by virtual code. Faked keys live in the test
 * hooks and end when those are reset.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "GuiTestSupport.h"
#include "framework/core/Fonts.h"
#include "framework/gui/Keys.h"
#include "framework/gui/TestHooks.h"

namespace {

TEST(KeyTextTest, KeysBecomeTheSystemsOneCharacterTexts) {
    struct Row {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* eventText;
        int expected;   // the character code; -1: no text
    };
    // The text the event carries is not enough to tell the answer. Return and keypad Enter both
    // bring "\r" but must give 13 and 3, arrows bring nothing and must give 28 to 31, and Control
    // with S brings "\x13" but must give 's'. That is why key, modifiers and event text are all
    // passed in.
    const Row rows[] = {
        {"backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
        {"forward delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", 127},
        {"return", Qt::Key_Return, Qt::NoModifier, "\r", 13},
        {"shift return stays 13", Qt::Key_Return, Qt::ShiftModifier, "\r", 13},
        {"keypad enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", 3},
        {"tab", Qt::Key_Tab, Qt::NoModifier, "\t", 9},
        {"escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", 27},
        {"left", Qt::Key_Left, Qt::NoModifier, "", 28},
        {"right", Qt::Key_Right, Qt::NoModifier, "", 29},
        {"up", Qt::Key_Up, Qt::NoModifier, "", 30},
        {"down", Qt::Key_Down, Qt::NoModifier, "", 31},
        {"letter", Qt::Key_A, Qt::NoModifier, "a", 'a'},
        {"shifted letter", Qt::Key_A, Qt::ShiftModifier, "A", 'A'},
        {"command letter gives the letter", Qt::Key_S, Qt::ControlModifier, "\x13", 's'},
        {"function key", Qt::Key_F5, Qt::NoModifier, "", 16},
        {"page up is no line break", Qt::Key_PageUp, Qt::NoModifier, "", -1},
        {"page down", Qt::Key_PageDown, Qt::NoModifier, "", -1},
        {"modifier alone", Qt::Key_Shift, Qt::ShiftModifier, "", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString text = fw::keyText(row.key, row.modifiers, QString::fromLatin1(row.eventText));
        // The -1 rows are settled before QChar is built, since -1 is no character code.
        if (row.expected < 0)
            EXPECT_TRUE(text.isEmpty());
        else
            EXPECT_EQ(text, QString(QChar(row.expected)));
    }
}

TEST(KeyboardTest, VirtualKeyCodesOfTheKeysTheSystemTests) {
    struct Row {
        const char* name;
        int key;
        int code;
    };
    // The letter A has code 0, so 0 is a real answer and a key without a code has to be told by
    // -1.
    const Row rows[] = {
        {"left", Qt::Key_Left, 0x7B}, {"right", Qt::Key_Right, 0x7C}, {"down", Qt::Key_Down, 0x7D},
        {"up", Qt::Key_Up, 0x7E},     {"keypad enter", Qt::Key_Enter, 0x4C}, {"home", Qt::Key_Home, 0x73},
        {"end", Qt::Key_End, 0x77},   {"page up", Qt::Key_PageUp, 0x74}, {"page down", Qt::Key_PageDown, 0x79},
        {"F1", Qt::Key_F1, 0x7A},     {"F16", Qt::Key_F16, 0x6A}, {"help", Qt::Key_Help, 0x72},
        {"clear", Qt::Key_Clear, 0x47}, {"letter a", Qt::Key_A, 0x00}, {"no code", Qt::Key_Launch0, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fw::Keyboard::virtualKeyCode(row.key), row.code);
    }
}

TEST(KeyboardTest, HeldKeysAreTrackedFromEventsAndCanBeFaked) {
    fw::Keyboard::install();
    QWidget target;
    target.show();
    QTest::keyPress(&target, Qt::Key_Left);
    EXPECT_TRUE(fw::Keyboard::asyncKeyDown(0x7B));
    QTest::keyRelease(&target, Qt::Key_Left);
    EXPECT_FALSE(fw::Keyboard::asyncKeyDown(0x7B));

    // The real key is released by now, so what is read down from here comes from the fakes alone.
    fw::TestHooks::Scope hooks;
    fw::Keyboard::setFakeKeyDown(0x4C, true);
    fw::Keyboard::setFakeModifiers(Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_TRUE(fw::Keyboard::asyncKeyDown(0x4C));
    EXPECT_TRUE(fw::Keyboard::asyncShiftKey());
    EXPECT_TRUE(fw::Keyboard::optionKey());
    EXPECT_FALSE(fw::Keyboard::commandKey());
    // The reset takes the faked key away at once, while the scope object is still alive.
    fw::TestHooks::reset();
    EXPECT_FALSE(fw::Keyboard::asyncKeyDown(0x4C));
}

TEST(KeyboardTest, AKeyHeldWhenTheFocusOrTheWindowGoesIsNoLongerHeld) {
    fw::Keyboard::install();
    // Each way of leaving gets its own widget and a fresh key press, because the event before it
    // has already cleared the held key.
    for (const QEvent::Type leaving : {QEvent::FocusOut, QEvent::WindowDeactivate, QEvent::ApplicationDeactivate}) {
        QWidget target;
        target.show();
        QTest::keyPress(&target, Qt::Key_Left);
        // Without this stop, the last check would also pass if the press had never been noticed.
        ASSERT_TRUE(fw::Keyboard::asyncKeyDown(0x7B));
        // The release goes to whatever has the keyboard then, never here.
        if (leaving == QEvent::FocusOut) {
            // A focus event has to be a real QFocusEvent, since QWidget casts to that class when
            // it handles the type.
            QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(&target, &out);
        } else {
            QEvent out(leaving);
            // Deactivation of the application is delivered to the application object, that of a
            // window to the widget.
            QApplication::sendEvent(leaving == QEvent::ApplicationDeactivate ? static_cast<QObject*>(qApp) : &target,
                                    &out);
        }
        EXPECT_FALSE(fw::Keyboard::asyncKeyDown(0x7B)) << leaving;
    }
}

TEST(FontsTest, NamesMapToInstalledFamiliesAndSizesArePixels) {
    struct Row {
        const char* name;
        const char* font;
        const char* family;
    };
    const Row rows[] = {
        {"system", "System", "DejaVu Sans"},
        {"empty", "", "DejaVu Sans"},
        {"sans", "Helvetica", "DejaVu Sans"},
        {"serif", "Times New Roman", "DejaVu Serif"},
        {"fixed", "Monaco", "DejaVu Sans Mono"},
        {"case ignored", "courier", "DejaVu Sans Mono"},
        {"installed as named", "DejaVu Serif", "DejaVu Serif"},
        {"unknown falls back", "Zapf Chancery Nowhere", "DejaVu Sans"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fw::fontFamily(QString::fromLatin1(row.font)), QString::fromLatin1(row.family));
    }
    // Geneva is asked for in pixels, so the size is read with pixelSize and not pointSize. A size
    // of 0 below means the default for that name: 10 for SmallSystem, 12 for System.
    const QFont f = fw::makeFont(QStringLiteral("Geneva"), 18, true);
    EXPECT_EQ(f.pixelSize(), 18);
    EXPECT_TRUE(f.bold());
    EXPECT_EQ(fw::makeFont(QStringLiteral("SmallSystem"), 0).pixelSize(), 10);
    EXPECT_EQ(fw::makeFont(QStringLiteral("System"), 0).pixelSize(), 12);
    // Metrics come from DejaVu: the same on every machine that has it.
    EXPECT_EQ(QFontInfo(fw::makeFont(QStringLiteral("Arial"), 12)).family(), QStringLiteral("DejaVu Sans"));
}

} // namespace
