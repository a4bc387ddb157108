// In a new document window the user types a text, then moves through it and
// selects with the desktop's caret keys: line and document ends, words and
// paragraphs, and Shift for each; what they selected is what Cut takes.
#include "DocumentInputFixture.h"
#include "app/ManagerWindow.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "richtext/FTInsertionOffset.h"

namespace {

using namespace tv;

class DocumentCaretInputTest : public tvtest::DocumentInputFixture {
protected:
    static std::int64_t caret(FPane* p) { return caretIndex(p); }
    static QString selected(FPane* p) { return indexSelection(p); }
};

TEST_F(DocumentCaretInputTest, TheCaretKeysMoveAndSelectInADocumentWindow) {
    FPane* pane = newDocument();
    ASSERT_NE(pane, nullptr);
    QTest::keyClicks(pane, QStringLiteral("one two three"));
    QTest::keyClick(pane, Qt::Key_Return);
    QTest::keyClicks(pane, QStringLiteral("four five"));
    ASSERT_EQ(pane->itsText(), QStringLiteral("one two three\rfour five"));
    const auto key = [pane](Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(pane, k, m); };

    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(caret(pane), 0);
    key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(caret(pane), 3);
    key(Qt::Key_End);
    EXPECT_EQ(caret(pane), 13);
    key(Qt::Key_Home);
    EXPECT_EQ(caret(pane), 0);
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(selected(pane), QStringLiteral("4-13"));
    EXPECT_EQ(caret(pane), 13);
    // Words off the selection's end, then the paragraph's end and the next.
    key(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(selected(pane), QStringLiteral("4-7"));
    key(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(selected(pane), QStringLiteral("4-23"));
    key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(selected(pane), QStringLiteral("none"));
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(caret(pane), 23);
    key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(caret(pane), 14);
    // The page keys leave the caret where it is.
    key(Qt::Key_PageUp);
    key(Qt::Key_PageDown);
    EXPECT_EQ(caret(pane), 14);

    // What the keys selected is what the Edit menu takes.
    key(Qt::Key_End, Qt::ShiftModifier);
    key(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(selected(pane), QStringLiteral("14-18"));
    ASSERT_TRUE(choose("EditCut"));
    EXPECT_EQ(pane->itsText(), QStringLiteral("one two three\r five"));
}

// Keys typed faster than the display's update (it composes what was typed
// at its next tick, 55 ms on): the line keys go by the text as it stands.
// Before, a Down right after a Return went by the lines from before it and
// stayed where it was.
TEST_F(DocumentCaretInputTest, LineKeysTypedAheadGoByTheTextAsItStands) {
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        std::int64_t from, caret;
        const char* selection;
    } rows[] = {{"Down", Qt::Key_Down, {}, 4, 8, "none"},
                {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier, 4, 8, "4-8"},
                {"Up", Qt::Key_Up, {}, 8, 4, "none"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        FPane* pane = newDocument();
        ASSERT_NE(pane, nullptr);
        // No turn of the event loop between the keys.
        QTest::keyClicks(pane, QStringLiteral("one"));
        QTest::keyClick(pane, Qt::Key_Return);
        QTest::keyClicks(pane, QStringLiteral("two"));
        QTest::keyClick(pane, Qt::Key_Return);
        QTest::keyClicks(pane, QStringLiteral("three"));
        if (r.key == Qt::Key_Up) {
            QTest::keyClick(pane, Qt::Key_Home);
        } else {
            QTest::keyClick(pane, Qt::Key_Home, Qt::ControlModifier);
            QTest::keyClick(pane, Qt::Key_Down);
        }
        EXPECT_EQ(caret(pane), r.from);
        QTest::keyClick(pane, r.key, r.mods);
        EXPECT_EQ(caret(pane), r.caret);
        EXPECT_EQ(selected(pane), QString::fromUtf8(r.selection));
        delete window;
        window = nullptr;
    }
}

} // namespace
