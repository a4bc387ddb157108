// A document window as its user types in it: the desktop's caret and
// selection keys, Return and Shift+Return, Alt and Ctrl left to the menus,
// and keys that a held or lost key must not turn into something else.
#include <QMenu>

#include "DocumentInputFixture.h"
#include "app/ManagerWindow.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/gui/Keys.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"

// Named: the test files of a folder are compiled together.
namespace document_keys_input {

using namespace tv;

class DocumentKeysInputTest : public tvtest::DocumentInputFixture {
protected:
    void SetUp() override {
        DocumentInputFixture::SetUp();
        ASSERT_TRUE(newDocument());
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(pane, key, modifiers); }
    std::int64_t caret() const { return caretIndex(pane); }
    QString selection() const { return indexSelection(pane); }
    QString text() const { return pane->getDoc()->getText(); }

};

TEST_F(DocumentKeysInputTest, TheDesktopsKeysMoveAndSelectAndAltAndCtrlLettersTypeNothing) {
    QTest::keyClicks(pane, QStringLiteral("one two three"));
    press(Qt::Key_Home);
    EXPECT_EQ(caret(), 0);
    press(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(caret(), 3);
    press(Qt::Key_End);
    EXPECT_EQ(caret(), 13);
    press(Qt::Key_Home);
    for (int i = 0; i < 4; ++i)
        press(Qt::Key_Right);
    press(Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(selection(), QStringLiteral("4-13"));
    EXPECT_EQ(caret(), 13);
    press(Qt::Key_Right);
    EXPECT_EQ(selection(), QStringLiteral("none"));

    // Alt+letter is a menu's mnemonic, Ctrl+letter a shortcut: neither is typed.
    press(Qt::Key_F, Qt::AltModifier);
    if (auto* popup = QApplication::activePopupWidget())
        popup->close();
    press(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(text(), QStringLiteral("one two three"));

    // Shift+Return breaks the line inside the paragraph, Return starts one.
    pane->setFocus();
    press(Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(pane, QStringLiteral("four"));
    press(Qt::Key_Return);
    QTest::keyClicks(pane, QStringLiteral("five"));
    EXPECT_EQ(text(), QStringLiteral("one two three") + QChar(11) + "four" + QChar(13) + "five");
    EXPECT_EQ(pane->getDoc()->getParagraphCount(), 2);
    press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(caret(), 0);
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(caret(), text().size());
}

TEST_F(DocumentKeysInputTest, AKeyTypedWhileAnArrowIsHeldOrAfterTheFocusWentIsTypedAsItself) {
    QTest::keyClicks(pane, QStringLiteral("ab"));
    // An arrow pressed and still held: the next key is that key, no arrow.
    QTest::keyPress(pane, Qt::Key_Left);
    EXPECT_EQ(caret(), 1);
    QTest::keyClick(pane, Qt::Key_X);
    QTest::keyClick(pane, Qt::Key_Return);
    QTest::keyRelease(pane, Qt::Key_Left);
    EXPECT_EQ(text(), QStringLiteral("ax") + QChar(13) + "b");
    // An arrow whose release another window got is not held afterwards.
    QTest::keyPress(pane, Qt::Key_Right);
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    other.setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(fw::Keyboard::asyncKeyDown(0x7C));
    activate(window);
    pane->setFocus();
    QTest::keyClick(pane, Qt::Key_Y);
    EXPECT_EQ(text(), QStringLiteral("ax") + QChar(13) + "by");
    QTest::keyClick(pane, Qt::Key_Return);
    EXPECT_EQ(pane->getDoc()->getParagraphCount(), 3);
}

} // namespace document_keys_input
